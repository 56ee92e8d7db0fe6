#pragma once

#include "PLGlobal/clientdata/OpenFileFacts.h"
#include "PLGlobal/clientdata/ClientIdentity.h"
#include "PLGlobal/clientdata/FilingStatus.h"
#include "PLGlobal/clientdata/FormInfoTable.h"
#include "PLGlobal/clientdata/TxfTables.h"
#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CProcessingInfo;
class Data;
class QComboBox;
class QWidget;
class Spread;
class DBEngine;
class Database;
class Recordset;
class ExchangeTextReader;
class RecallSectionReader;
class VbError;
struct ClientHeaderRecord;

// One field/value pair of a criteria text, as ParseCriteria finds it.
struct CriteriaPair {
    QString CriteriaField; // with its brackets, as written
    QString CriteriaValue; // without quotes
};

// The client data store: holds at most one open client database, opens,
// saves and closes client files with their backup copy and closed-file mark,
// keeps the cached taxpayer and firm facts, and offers the record access that
// forms, dialogs, interchange and print-out use. One instance per process,
// made by Utilities.
class CClientData : public QObject, public OpenFileFacts {
    Q_OBJECT

public:
    explicit CClientData(QObject *parent = nullptr);
    ~CClientData() override;

    // --- Object and file life cycle -----------------------------------------
    // Sets the data and temporary folders and loads a waiting firm customization.
    void Initialize();
    // Creates and opens the next numbered client file.
    void FileNew();
    // Opens a client file, or imports a data image or recall file. With
    // editMode False the client file itself stays unchanged (a working copy
    // is opened). True when a file is open afterwards.
    bool FileOpen(const QString &openFileName, bool editMode = true);
    // Closes the open file, keeping its changes (saveFlag) or returning it to
    // its state at the open or the last save.
    void FileClose(bool saveFlag, bool saveAsProforma = false);
    // Before a close without saving: the saved state the close returns the
    // file to, written beside the file while it is still open, so that a disk
    // too full to take it keeps the file open, told as a failed save, with
    // nothing left behind. False when it was told.
    bool ReadyToCloseWithoutSaving(const QString &procedure);
    // Makes the current state the one a close without saving returns to, and
    // keeps the file open. False when nothing was saved.
    bool FileSave();
    // A save of the open file that failed, told; a full disk is named by
    // where it is mounted (the disk of written, else of the file the error
    // names, else of the open database), so that the user knows where to
    // free space. With no file open (an open or a new file given up), the
    // file the error names is the one named.
    void ReportSaveFailure(const QString &procedure, const VbError &error, const QString &written = QString()) const;
    // The status record the last WriteStatusFile could not write told as a
    // failed save of it (its disk full named); False when it was told.
    bool StatusRecordWritten(const QString &procedure) const;

    // In the client file the open has just made of a returned image or
    // recall file, or opened as its last import left it, keeps what a
    // person can change in it as the open left it, so that a later return
    // over it asks only about a person's change since; the caller that
    // writes more as it opens (the main window's forms) records it again
    // once it is done. Nothing for any other open.
    void RecordImportedContent();

    // --- Default customization ----------------------------------------------
    bool ReadDefaultCustomization(bool initialization = false);

    // --- Master template ------------------------------------------------------
    // The template client files are made from: the program folder's, or in
    // a batch run the run's copy of it (empty when it could not be read or
    // is damaged, which was told as the run began).
    QString MasterTemplateFile() const;

    // --- Cached taxpayer and firm facts -------------------------------------
    QString FirmName1() const { return m_firm.name1; }
    QString FirmInternetAddress() const { return m_firm.internetAddress; }
    QString FirmPassword() const { return m_firmPassword; }
    void GetFirmInfo(QString &firmName1, QString &firmName2, QString &firmAddress1,
                     QString &firmAddress2, QString &firmCityStateZIP, QString &firmPhone,
                     QString &firmFax, QString &firmInternetAddress, QString &firmContact) const;
    bool IsFacsimile() const { return m_isFacsimile; }
    void SetHomeState(const QString &value);
    QString HomeState() const { return m_homeState; }
    bool IsImport() const { return m_isImport; }
    void SetInhibit(bool value) { m_inhibit = value; }
    bool IsDataImage() const { return m_isDataImage; }
    bool MarriedStatusChanged();
    // Whether MarriedStatusChanged would say so, without taking the change.
    bool MarriedStatusChangePending() const;
    QString TSJ() const;
    QString DatabasePath() const { return m_databasePath; }
    QString TpFirst() const;
    QString SpFirst() const;
    QString TPName() const { return m_tpFirst + QLatin1Char(' ') + m_tpLast; }
    QString TpSSN() const { return m_tpSSN; }
    void SetSpName(const QString &first, const std::optional<QString> &last = std::nullopt);
    void SetTpSSN(const QString &ssn) { m_tpSSN = ssn; }
    void SetTpName(const QString &first, const QString &last);
    std::shared_ptr<Database> GetDatabase() const { return m_database; }
    QString FileName() const { return m_fileName; }
    QString DatabaseName() const { return m_databaseName; }
    bool FromR6i(); // reading clears it
    bool IsMarried() const { return FilingStatus::IsMarried(m_filingStatus); }
    bool IsProforma() const { return m_isProforma; }
    void SetFilingStatus(int value);
    int FilingStatus() const { return m_filingStatus; }

    // The next client file "plNNNNNN.pl1" of the database folder after the
    // highest number in use, into name; a number that another file of the
    // folder carries already (an image waiting to be opened) is passed over.
    // False when no number is left or a file of that name is there already.
    bool NextClientFileName(QString &name) const;
    // After an open that imported a data image or recall file under another
    // name than its own (the client file of that name holds another client):
    // what was done, naming the new file. Empty otherwise.
    QString ImportNote() const { return m_importNote; }
    // After an open that imported a recall file: each value of it that was
    // not imported, with what was left out with it (said once, as the
    // import ended; the file opened for editing is then kept). Empty when
    // everything was imported.
    const QStringList &NotImported() const { return m_notImported; }

    // --- Client file summary ------------------------------------------------
    // Reads the identity of a client database that is not the open one; the
    // result is the status letter, empty when the file could not be opened.
    // A copy is read, the file left as it is, byte and time. Not quietly, a
    // file the copy cannot show (a change left half done, damage) is opened
    // through the engine, which may mend it; quietly (a scan of files that
    // may be anyone's), nothing more is done and nothing shown.
    QString GetDatabaseClientInfo(const QString &dbFileName, QString &lastName, QString &firstName,
                                  QString &ssn, QString &fileDate, QString &clientId, bool quietly = false);
    // What keeps a client database from being opened for changes here:
    // another user holding it, or a file or folder that cannot be written;
    // empty when none of these does.
    QString OpenObstacle(const QString &fileName) const;
    // A file found damaged beyond repair as it was opened has been told so
    // (since ClearToldOpenFailure): what refuses it says nothing more.
    bool OpenFailureTold(const QString &fileName) const;
    void ClearToldOpenFailure() { m_toldOpenFailure.clear(); }
    // The taxpayer a client database names; empty when it cannot be read.
    // Asked of a file that may be anyone's: nothing is shown, and a file the
    // engine cannot read is left as it is (no repair).
    ClientIdentity DatabaseClientIdentity(const QString &dbFileName);

    // --- Settings entries ---------------------------------------------------
    // A keyword "master/<column>" addresses the master template's [Options].
    Variant GetOptionsEntry(const QString &keyword);
    void SetOptionsEntry(const QString &keyword, const Variant &entryValue);
    Variant GetMiscEntry(const QString &keyword);
    void SetMiscEntry(const QString &keyword, const Variant &value);

    // --- Form records and queries -------------------------------------------
    // fieldValuePairs alternates field names and values. The group name
    // "Other Data" works on the [Other Data] rows of the form. parameters
    // fill otherCriteria's "?" marks in order; a new row takes the value of
    // each "[Field] = ?" as it takes a written one.
    bool SetFormRecord(int formNumber, const QString &groupName, const QList<Variant> &fieldValuePairs,
                       const QString &otherCriteria = QString(), const QList<Variant> &parameters = {});
    bool GetFormRecord(int formNumber, const QString &groupName, QList<Variant> &fieldValuePairs,
                       const QString &otherCriteria = QString(), const QList<Variant> &parameters = {});
    int DeleteFormRecord(int formNumber, const QString &groupName,
                         const QString &otherCriteria = QString(), const QList<Variant> &parameters = {});
    qint32 GetNextNumber(int formNumber, const QString &fieldName);
    QString GetFieldList(const QString &tableName, const QString &startField, const QString &endField);
    // sqlString follows "FROM "; parameters fill its "?" marks in order.
    Currency GetTotal(const QString &sqlString, const QString &fieldName,
                      const QList<Variant> &parameters = {});
    // obj is a data control or a recordset.
    // True when a field from startField to endField of the current record
    // holds data; for a data control, of its recordset's current record.
    bool FieldsExist(Recordset &rs, const QString &startField, const QString &endField);
    bool FieldsExist(Data &dataControl, const QString &startField, const QString &endField);
    bool RecordsExist(const QString &sqlString, const QList<Variant> &parameters = {});
    int GetGroupID(int formNumber, const QString &groupName);
    QString GetEnumText(const QString &stateCode, const QString &tableName, const QString &enumCode);

    // --- Panel status and stored control values -----------------------------
    // A form's check boxes, yes/no questions and detail buttons whose
    // DataField is "*" keep their values in [Cmp/YN] under the form's Tag.
    void LoadCmpYNStatus(QWidget *objForm);
    void SaveCmpYNStatus(QWidget *objForm);
    // Null when nothing is stored.
    Variant GetControlValue(const QString &formName, const QString &controlName);
    void SetControlValue(const QString &formName, const QString &controlName, const QString &value);
    // Answers the panel whose question controlName (with its "opp" prefix) is.
    void SetGeneralQuestion(const QString &controlName, const QString &value);
    void PreAnswerPanel(int categoryIx, int panelIx);

    // --- Bound data controls ------------------------------------------------
    // The data control's group (its identifier and name) is kept in its
    // dynamic property "GroupText" as "id,name".
    void InitializeDataControl(Data *objData, bool checkRecord = false);
    void AddDataRecord(Data *objData, bool oneOnly = false, bool updateRecord = true);
    // fieldValuePairs alternates field names and values.
    void EditDataRecord(Data *objData, const QList<Variant> &fieldValuePairs);
    void EditDataRecord(Recordset &rs, const QList<Variant> &fieldValuePairs);
    void DeleteDataRecord(Data *objData);
    bool RecordsAvailable(Data *objData);
    void UpdateAllDataControls(QWidget *objForm);

    // --- Repeated items -----------------------------------------------------
    // objChkCombo is a repeated-item list (reached by name: AddItem,
    // ListCount, NewIndex, ListIndex, PreviousIndex, ListCompletionStatus).
    int FillRptCombo(QWidget *objChkCombo, const QString &defaultText, Data *objData, const QString &fieldName);
    void UpdateRepeater(QWidget *objChkCombo, Data *objData);
    void UpdateRptCompletion(QWidget *objChkCombo, Data *objData);
    void LoadRptInfo(QWidget *objForm, int panel, int rptIx);
    void SaveRptInfo(QWidget *objForm, int panel, int rptIx);
    void DeleteRptInfo(QWidget *objForm, int panel, int listIx);
    void DeleteRptInfo(const QString &formId, int panel, int listIx);

    // --- Dependents and data links ------------------------------------------
    void LoadChildNames(QComboBox *objComboBox, const QString &qualification = QString());
    QString DepNameFromNumber(int depNumber);
    // A link combo keeps its linked form number in its property "LinkedForm".
    void LoadDataLinkCombo(QComboBox *objCombo, int linkedForm);
    void SetDataLink(QComboBox *objCombo, const QString &location, int repeaterIndex);
    void DeleteDataLink(QComboBox *objCombo, int repeaterIndex);

    // --- Spreadsheet grids --------------------------------------------------
    // tableName: the table with its brackets; empty means "[Form n]", and a
    // given variable receives that text. parameters: the values of the "?"
    // in otherCriteria, in order; an added row takes the value of each
    // "[Field] = ?" there.
    int LoadSS(Spread *objSpread, int formNumber, const QString &groupNames, const QString &fields,
               const QString &otherCriteria = QString(), bool showCanned = true, QString *tableName = nullptr,
               const QString &lockedColumns = QString(), const QList<Variant> &parameters = {});
    void SaveSS(Spread *objSpread, int formNumber, const QString &groupNames, const QString &fields,
                const QString &otherCriteria = QString(), bool showCanned = true, QString *tableName = nullptr,
                const QList<Variant> &parameters = {});
    int LoadSSWithAlias(Spread *objSpread, int formNumber, const QString &groupNames, const QString &fields,
                        const QString &otherCriteria = QString(), const QList<Variant> &parameters = {});
    void SaveSSWithAlias(Spread *objSpread, int formNumber, const QString &groupNames, const QString &fields,
                         int otherGroupID, const QString &otherCriteria = QString(),
                         const QList<Variant> &parameters = {});

    // --- Interchange --------------------------------------------------------
    // The status record beside fileName (none in the accountant's edit
    // modes, none where a stronger file of its name lies beside it).
    void WriteStatusFile(const QString &fileName, const QString &lastName, const QString &firstName,
                         const QString &ssn, const QString &clientId,
                         const std::optional<Variant> &fileDate = std::nullopt);
    // Why the status record the last WriteStatusFile was to write could not
    // be written ("Error 75, Path/File access error"); empty when it was,
    // or when none was due.
    QString StatusRecordFault() const { return m_statusRecordFault; }
    // With existed given, an image already at the target (one another run
    // wrote a moment ago included) is never replaced: *existed tells it,
    // and nothing was written.
    bool SaveAsDataImage(const QString &destination = QString(), const QString &extension = QString(),
                         bool *existed = nullptr);
    // Writes the recall file of the open client database: beside the client
    // file with extension "t1i" unless told otherwise. The file appears only
    // when complete; False when it could not be written.
    bool WriteRecallFile(const QString &destination = QString(), const QString &extension = QString(),
                         bool updateProgressPerForm = true);
    // The same, written from a copy of the open database (the passes that
    // prepare the data for the file change the copy only): the open file
    // and the forms showing it stay as they are.
    bool WriteRecallFileOfCopy(const QString &destination);

    // Passes that move rows between paired tax forms around a recall
    // import (Combine) and export (Split). Each runs in one transaction; a
    // failure is shown ("Error in " name ": " description), undone, and
    // gives False.
    bool CombineSocSec();
    bool SplitSocSec();
    // True when no [Form 190] row is marked as made by the organizer.
    bool CheckSocSec();
    bool CombineInterest();
    bool SplitInterest();
    bool CombineDividend();
    bool SplitDividend();

    // The cached facts the recall file writes: [General] Client ID and
    // Office Group ID, and the status letter of box 298 of form 236.
    QString CachedClientID() const { return m_cachedClientID; }
    QString CachedOfficeGroupID() const { return m_cachedOfficeGroupID; }
    QString RecallStatusCode() const { return m_statusLetter; }

    // --- TXF import -----------------------------------------------------------
    // Builds a new client file, named as FileNew names one, from the TXF
    // file's records (and those of a second file of capital gains) and leaves
    // it open. True when the new file is open.
    bool ImportTXF(const QString &fileName, const QString &capGainsFileName = QString());
    // True when every reference of the file is a capital gain (321 or 323)
    // and it has at least one.
    bool TXFIsCapitalGains(const QString &fileName);
    // True while ImportTXF runs; a second call meanwhile is refused, and the
    // main window keeps its commands off (TXFImportRunningChanged).
    bool TXFImportRunning() const { return m_txfImportRunning; }
    // Asked after each record whether the import is to stop (the program
    // told to stop, its window closed): it then ends, nothing imported.
    void SetTXFStopCheck(std::function<bool()> stopAsked) { m_txfStopAsked = std::move(stopAsked); }

    // --- Library-internal members -------------------------------------------
    // The backup copy of the open file; empty when there is none.
    QString WorkingFileName() const { return m_workingFileName; }
    // The open database; raises error 91 while none is open.
    Database &CurrentDatabase() const;
    // After a recall import: the kinds of income of each 'Miscellaneous
    // Income' row of [Form 291] into groups of their own. Errors pass to
    // the caller, with nothing changed.
    void ProcessMiscIncome();
    // Before a recall export: those groups take the group ID of
    // 'Miscellaneous Income'.
    void RenumberSocSecGroups();
    // The in-memory form table and its lookup.
    void LoadFormInfo();
    std::int16_t FindFormInfo(std::int16_t formNumber, std::int16_t &aliasFormNumber,
                              QVector<FormInfoEntry> &groups, const QString &groupNames,
                              bool showCanned) const;

signals:
    void ProgressChanged(int progress);
    void StatusChanged(const QString &status);
    // The data of store's database is to be prepared for a recall file:
    // this store's, or the own store of the copy WriteRecallFileOfCopy
    // writes from.
    void PreExportProcessingNeeded(CClientData *store);
    void PostImportProcessingNeeded();
    void TXFImportRunningChanged(bool running);

private:
    // Database file
    static DBEngine &Engine(); // the engine every client database is opened through
    // shownFile: the file the messages name (the user's, where fileName is a
    // working copy of it); fileName when empty.
    std::shared_ptr<Database> OpenClientDatabase(const QString &fileName, bool exclusive,
                                                 bool readOnly, bool showInUseMessage,
                                                 const QString &shownFile = QString());
    // A look into a file that may be anyone's: a copy of it in the
    // temporary folder, opened read-only and removed with the last holder of
    // the database, so that the file keeps its bytes and its time (its
    // closed-file mark is never cleared in place); nothing is shown and
    // nothing repaired. Null when the engine cannot read it, or when another
    // holds the file or a journal beside it tells of a change left half done.
    // With writable the copy may be written (never the file).
    std::shared_ptr<Database> OpenDatabaseQuietly(const QString &fileName, bool writable = false);
    // False for a database file that holds no client's organizer (another
    // program's), looked into through a copy; True where it cannot be told.
    bool HoldsClientOrganizer(const QString &fileName);
    void CloseDatabase();
    // The database of an [Options] keyword and its column name; for a
    // "master/" keyword the master template, opened (master set) or null.
    std::shared_ptr<Database> OptionsDatabase(const QString &keyword, QString &column, bool &master);

    // Life cycle steps
    void ClearOpenState();
    void FailOpen(const QString &createdBackup);
    bool BackUp(const QString &source, const QString &backup);
    bool BackUpOpenDatabase();
    QString CopyOfOpenDatabase(const QString &procedure);
    bool ImportForOpen(const QString &createdBackup);
    // A store of a copy's own: the facts of the other's open file, no
    // database yet.
    void TakeFactsOf(const CClientData &other);
    bool LoadOpenedFile();
    void RestoreBackup();
    bool IsClientDatabaseExtension() const;

    // Cached facts
    void LoadClientState();
    void SyncClientAddress();

    // Form records
    int ParseCriteria(const QString &criteria, QList<CriteriaPair> &pairs) const;
    bool SetOtherDataRecord(int formNumber, const QList<Variant> &fieldValuePairs,
                            const QString &otherCriteria, const QList<Variant> &parameters);

    // Interchange passes: a pass in a transaction, its failure shown.
    bool RunPass(const QString &name, const std::function<void(Database &)> &pass);

    // Default customization
    void ReadFirmFacts(Database &db, bool scrambleCode);
    void ApplyBrandelDefaults();

    // Master template. A batch run's copy of the program folder's, read
    // as it was last stored; a template that cannot be read or is damaged
    // is told, naming it, and the run goes on without one.
    void TakeTemplateCopy();
    // The template opened (null, told, when it cannot be), and closed again
    // as it was: the program folder's marked closed.
    std::shared_ptr<Database> OpenMasterTemplate(bool readOnly);
    void CloseMasterTemplate(std::shared_ptr<Database> &master);

    // Builds a new client database from the text of a data image or recall
    // file being opened; DatabaseName names it, closed and marked, when True.
    // A failure removes it.
    bool ConvertFileToDatabase(const QString &textFileName);
    // Writes the sections of a recall file into the new database and runs
    // the passes after an import. goOn asks whether to go on after an
    // error; False when the user stopped.
    bool ApplyRecallFile(const RecallSectionReader &sections, const QString &statusSuffix,
                         const std::function<bool(const VbError &)> &goOn);
    // Stores the "/R " rows after a "/T" table line into db; line is left
    // holding the first line that is not a row. False when the table failed
    // (the user has been told, after about when given, the rest of its rows
    // left unread).
    bool LoadTableFromImage(Database &db, ExchangeTextReader &text, QString &line, const QString &about = QString());
    // Whether the import may replace the client's own file: asked (No the
    // default) when the file was made from this very image before, when it
    // was changed since the import that made it, or when it was made from a
    // newer return than this one, so that nothing is undone or lost without
    // a word; refused, named, in a run without a person.
    bool ReplaceChangedClientFile(const QString &clientFile);
    // A client file a killed program left open (its journal beside it, no
    // one holding it) taken up as an open takes it up: the change it left
    // half done rolled back, the file marked closed and its journal gone,
    // so that nothing of that journal is ever played into a file put in its
    // place. False, told, when it cannot be opened.
    bool TakeUpFileLeftOpen(const QString &clientFile);
    // Whether the client file's content is no longer what the import that
    // made it left (the firm's work since); False for a file no import made.
    bool ChangedSinceImport(const QString &clientFile);
    // Whether the open database holds what its last import left, as that
    // import recorded it (False for a file no import made).
    bool OpenFileAsImported();
    // The image a client file was last made from, as its digest (empty:
    // none, or not readable).
    QString ImportedImageOf(const QString &clientFile);
    // One entry the import left in a client file (empty: none, or not
    // readable).
    QString ImportEntryOf(const QString &clientFile, const QString &keyword);
    // The client file of the data folder, other than passedOver, that holds
    // this client by Social Security Number: the one made from the file
    // being opened, else the one changed last. The others of that number
    // go into alsoHolding. Empty when none does.
    QString OwnClientFile(const ClientIdentity &client, const QString &passedOver, QStringList &alsoHolding);

    // Reads one TXF file into the open database. False when its header was
    // refused, or the user chose not to go on after a bad record (told).
    bool ReadTXFFile(const QString &fileName);
    void SetTXFImportRunning(bool running);

    // Life cycle state
    QString m_databaseName;
    std::shared_ptr<Database> m_database;
    QString m_workingFileName;
    // The saved state written beside the file for a close without saving.
    QString m_savedStateCopy;
    // The file is open in place with a backup copy, rather than as a working
    // copy. Not to be confused with the start-up mode fmEdit of FileMode.
    bool m_openInPlace = false;
    // The open file is as an import left it: made by this open of a
    // returned file, or opened unchanged since its last import.
    bool m_asImported = false;
    // The client file an import in place went into, as the data folder
    // names it (DatabaseName is the file it stands for, a link resolved).
    QString m_importedAs;
    QString m_importNote;
    QStringList m_notImported;
    QString m_statusRecordFault;
    std::shared_ptr<VbError> m_statusRecordError;
    // The firm's customization image that could not be loaded in this
    // process (its name, size and time of change): told once, not tried
    // again until it changes.
    QString m_refusedCustomization;
    // The client file the user kept over the image being opened: opened
    // in its place.
    QString m_keptClientFile;
    // A batch run's copy of the master template.
    QString m_templateCopy;
    // The file told damaged beyond repair.
    QString m_toldOpenFailure;

    FormInfoTable m_formInfo;

    // TXF import
    Txf::TxfTables m_txfTables;
    bool m_txfImportRunning = false;
    std::function<bool()> m_txfStopAsked;
};
