#pragma once

#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class Calculator;
class QComboBox;
class CChecklist;
class CClientData;
class CGenericSS;
class CGraph;
class CNotes;
class CVarious;
class Database;
class FormsCollection;
class QWidget;

// What InvokeFunction hands back: a value, or the database object that
// "OpenBackupDatabase" opens.
struct InvokeResult {
    Variant Value;
    std::shared_ptr<Database> DatabaseObject;
};

// The detail status: the completion of a panel, a detail button or a
// repeated item.
enum DetailStatus : int { StatusBlank = 0, StatusPartial = 1, StatusComplete = 2 };

// The creatable root of the library: receives the application's parameters,
// creates the library's shared objects and hands them out, and tears them
// down at shutdown. It is also the library's route back into the main
// window (IPLQMain) and holds the panel completion rules.
//
// Forms are any QWidget. The completion rules walk a form's controls in the
// order the form created them (IFormControls, else the widget tree) and
// read, by name and without regard to case:
//   - each control's Tag: a kind letter (I, Z, M, N, E; R for a repeater
//     list), the panel number, optionally "_" and anything;
//   - "tabCategory" (the panel tabs, PanelTabs), "picNotes" (the notes
//     button: visible when the spot has a note; its Tag a detail number),
//     the form's property ImComplete;
//   - the completion check box "chc" / "chc" & panel & Form / "chc1" & Form,
//     the repeater list "rpt" / "rpt" & panel (a ChkCombo), the completion
//     picture "pch" / "pch" & Form / "pch" & panel & Form (a QLabel, or a
//     control with a Picture property), where Form is the form's objectName
//     without its first three characters.
class Utilities : public QObject {
    Q_OBJECT

public:
    // Loads the library's resource tables once per process.
    explicit Utilities(QObject *parent = nullptr);
    ~Utilities() override;

    // The first call: the program folder, the default title of every box,
    // Brandel mode and team mode.
    void SetGlobalParameters(const QString &aAppPath, const QString &aAppTitle, bool aKivBrandel,
                             bool aDebugMode);
    // Creates the shared objects in the order CVarious, CChecklist, CNotes,
    // the graph request, CGenericSS, CClientData (the objects are children
    // of this object, in that order), then keeps the main window (a QWidget
    // that implements IPLQMain). Without a forms collection (batch modes)
    // only the client data store is made and no main window kept.
    void InitializeObjects(QWidget *objFrmMain, FormsCollection *objForms);
    // Releases, in this order: the spreadsheet dialog, notes, the graph
    // request, the checklist, the various-date object, the main window and
    // active category form, the client data store, the calculator.
    void Terminate();

    // The shared objects; null before InitializeObjects (and, but for the
    // client data store, after a windowless one).
    CNotes *Notes() const;
    CGenericSS *GenericSS() const;
    CVarious *Various() const;
    CChecklist *Checklist() const;
    CClientData *ClientData() const;
    // The calculator, started on the first call and kept; it gets the help
    // file set by "SetAppHelpFile" at that moment. Raises 429 when the
    // calculator cannot be started.
    ::Calculator *Calculator();
    CGraph *Graph() const;

    // Runs a function of the library chosen by name (any case): the graph
    // request's "SetGraphTitle", "SetGraphBottomNote", "SetGraphBottomTitle",
    // "SetGraphType", "CallGraphAdd" (legend, amount), "CallGraphDisplay";
    // "SetAppHelpFile", "ShowCompletionControls", "OpenBackupDatabase",
    // "SecureBackupDatabase", "GetDeceasedPerson" (0 none, 1 taxpayer,
    // 2 spouse). Another name does nothing and gives Empty.
    InvokeResult InvokeFunction(const QString &functionName, const QList<Variant> &params = {});

    // The active window when it is one of the library's dialogs; else null.
    QWidget *ActiveForm() const;
    // Shows top-level menu subMenuIndex of the main window's menu bar (as it
    // shows at that moment) at the mouse and runs the chosen item through
    // IPLQMain::InvokeMenuItem (item index = place in the menu's actions,
    // separators and hidden items counted). Tools > Graphs while the
    // spreadsheet dialog is shown opens its two-year graph instead.
    void PopupMenu(int subMenuIndex = 0);
    // A key pressed in a library dialog, passed on to the main window.
    void CtlKey(int keyCode, int ctrlMask, bool enableAll = false);
    // Whether the main window acts on such a key (false with none).
    bool TakesCtlKey(int keyCode, int ctrlMask, bool enableAll = false) const;
    // The main window reports each newly active category form.
    void NotifyActiveCategoryForm(QWidget *frm, int catIx);
    void SetHelpFileName(const QString &helpFileName);
    QString HelpFileName() const { return m_helpFileName; }
    // Centres the form in the screen area the task bar leaves free.
    void CenterForm(QWidget *objForm);
    // Focus to the control only when it is visible and enabled (its own flags).
    void SafeFocusChange(QWidget *objCtl);
    // A message box owned by the focused window; the application title when
    // no title is given. Returns the button pressed.
    int MsgBox(const QString &prompt, int buttons = 0, const std::optional<QString> &title = std::nullopt);

    // --- Panel completion ----------------------------------------------------
    // Completion of the panel shown on the form (its tabCategory's active
    // tab, or the whole form without one); also sets the current entry's
    // icon of the panel's repeater list and the completion picture. Null
    // clears the one-entry cache of participating controls and gives Blank.
    int GetPanelCompletion(QWidget *objForm);
    bool IsComplete(QWidget *objForm);
    // True when the panel holds nothing. A given rptCount other than 1
    // decides alone (0 blank); without noNotes a visible picNotes is data.
    bool IsPanelBlank(QWidget *objForm, int panelNumber, std::optional<int> rptCount = std::nullopt,
                      bool noNotes = false);
    // Clears the inputs tagged I, N or Z of one panel.
    void BlankPanel(QWidget *objForm, int panelNumber);
    // The panel number a Tag carries: "I5_0.2" 5, "I12" 12, "" 0. The part
    // before an underscore must be a number (else VbError 13).
    static int PanelInTag(const QString &arg);

    // --- States ---------------------------------------------------------------
    // A combo of the 62 states with an empty first item (item = state
    // index), each item's data its form series number.
    void LoadStateCodes(QComboBox *objCombo);
    void LoadStateCodeNames(QComboBox *objCombo);
    // The lists as stored: TAB-separated with an empty first entry.
    QString StateNames() const;
    QString StateCodeNames() const;
    QString StateFromIndex(int stateIndex, bool abbreviated = false) const;
    int IndexOfState(const QString &stateName, bool abbreviated = false) const;
    QString ToggleStateCode(const QString &stateCodeName) const;
    int GetFormSeries(const QString &stateCode) const;

    // --- Taxpayer, spouse and joint combos -------------------------------------
    // Items: the taxpayer's first name (data 1); on a joint return the
    // spouse's (2) and, with loadJ, "Joint" (3); with loadB an empty item (0).
    void LoadTSJBCombo(QComboBox *objCombo, bool loadJ = false, bool loadB = false);
    void LoadTSBCombo(QComboBox *objCombo);
    void LoadTSCombo(QComboBox *objCombo);
    // Selects the item of "T", "S", "J" (any other code: the empty item);
    // does nothing unless the return is joint.
    void SetTSJComboCode(QComboBox *objCombo, const QString &tsjCode);
    QString GetTSJComboCode(QComboBox *objCombo);

    // --- Combos whose item data hold a code ------------------------------------
    // Adds an item whose data is the code packed as characters.
    void LoadComboDataString(QComboBox *objCombo, const QString &text, const QString &data);
    // Selects the first item whose data is the value (packed as characters
    // with treatAsChar); Null or empty selects nothing.
    void SetComboIndex(QComboBox *objCombo, const Variant &value, bool treatAsChar = false);
    // Null for no selection or data -1, " " for data 0, else the code.
    Variant GetComboValue(QComboBox *objCombo, bool treatAsChar = false);

    // --- Validation --------------------------------------------------------------
    // For a date, number, percent or amount box with invalid input: the box's own
    // message, the focus back to it, and True.
    bool ValidateDateField(QWidget *objDateField);
    // True, after the message, when the detail button holds data.
    bool ValidateYNChange(QWidget *objPicCommand, const QString &formName);
    // A month/day/year text as a date (missing month or day 1, year 2001;
    // two-digit years below 5 are 20nn). Raises 13 for no date.
    QDate GetDateValue(const QString &dateString) const;

    // --- Grid routines (SpreadRoutines) on a grid passed as any object; an
    // object that is no grid raises 13 ------------------------------------
    float HeaderHeightFromHeight(QObject *objSpread, int height);
    int HeightToRows(QObject *objSpread, int height);
    int RowsToHeight(QObject *objSpread, int rows);
    void FormatSS(QObject *objSpread, int cellType, int firstRow, int startCol, int endCol,
                  const std::optional<Variant> &other = std::nullopt);
    void AdjustRowCount(QObject *objSpread, qint32 curRow, qint32 newRow, int minRows);
    bool ClearSSData(QObject *objSpread, int firstRow, int firstCol, int lastCol, int minRows,
                     bool showPrompt = true);
    bool TestSSBlock(QObject *objSpread, int startRow, int startCol, const std::optional<int> &endRow = std::nullopt,
                     const std::optional<int> &endCol = std::nullopt);
    Currency GetSSTotal(QObject *objSpread, const QString &columns, const QString &ignoreRows = QString(),
                        const QString &subtractRows = QString(), const QString &onlyRows = QString());
    QString GetSSPriorData(QObject *objSpread, const QString &colString, qint32 row, qint32 col);
    bool MarkSSPriorData(QObject *objSpread, const QString &colString);
    bool ValidateCell(QObject *objSpread);
    bool LeaveCell(QObject *objSpread, qint32 row, qint32 newRow, int minRows, bool *cancel);

private:
    std::shared_ptr<Database> OpenBackupDatabase();
    void SecureBackupDatabase();
    int GetDeceasedPerson();
    void m_PLCalc_Apply(Currency value);

    // The completion cache: one form and panel, and that form's
    // participating controls in the form's order.
    struct CompletionCache {
        QString formName;
        QPointer<QWidget> form;
        int panel = -1;
        QList<QPointer<QWidget>> controls;
    };
    void RebuildCompletionCache(QWidget *objForm, int panel);

    QPointer<CNotes> m_notes;
    QPointer<CGenericSS> m_genericSS;
    QPointer<CClientData> m_clientData;
    QPointer<CChecklist> m_checklist;
    QPointer<CVarious> m_various;
    QPointer<CGraph> m_graph;
    QString m_calculatorHelpFile;
    bool m_showCompletionControls = false;
    CompletionCache m_completionCache;
    QPointer<::Calculator> m_PLCalc;

    QString m_helpFileName;
};
