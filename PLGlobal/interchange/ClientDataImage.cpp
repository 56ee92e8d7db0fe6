// The data image members of the client data store: writing the open client
// database as an image, and building a new client database from the text of
// an image or a recall file being opened.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/ClientFileKinds.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/LibraryVersion.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/interchange/DataImageReader.h"
#include "PLGlobal/interchange/DataImageSaver.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/RecallFormat.h"
#include "PLGlobal/interchange/RecallSectionReader.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlQuote.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

bool CClientData::SaveAsDataImage(const QString &destination, const QString &extension, bool *existed)
{
    QString folder = destination.isEmpty() ? m_databasePath : destination;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString target =
        folder + StringUtilities::ChangeExtension(StringUtilities::FileNameFromPath(m_fileName),
                                                  extension.isEmpty() ? QStringLiteral("d1i") : extension);
    ClientHeaderRecord header;
    header.ClientId = m_cachedClientID;
    header.LastName = m_tpLast;
    header.FirstName = m_tpFirst;
    DataImageSaver saver(*m_database, header, m_tpSSN, target, !existed);
    const bool saved = saver.Save();
    if (existed)
        *existed = saver.Existed();
    return saved;
}

namespace {

// Where a client file made by an import keeps the digest of the file it was
// made from, that file's time of change, and the digest of what a person
// can change in the content the import and its open left.
const QString kImportedFile = QStringLiteral("Imported File");
const QString kImportedFileTime = QStringLiteral("Imported File Time");
const QString kImportedContent = QStringLiteral("Imported Content");

QString FileDigest(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

namespace {

QString MiscEntry(Database &db, const QString &keyword)
{
    QString value;
    try {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Value] FROM [Miscellaneous] WHERE [Keyword] = ") +
                                       SqlQuoteText(keyword),
                                   dbOpenSnapshot);
        value = rs->Eof() ? QString() : FieldText(rs->value(0));
        rs->Close();
    } catch (const VbError &) {
        // A file without the table was made from no image.
    }
    return value;
}

// The digest of what a person can change in a client file: every value of
// its tables as a reader sees it, a blank one blank whether it is stored
// as Null or as empty text (the forms store an unanswered question so), in
// stored order. Left out: a row of blanks alone (a save makes the address
// copy so where a recall file brought none), the import's own record (the
// "Imported" entries of [Miscellaneous]), the processing record every save
// writes, and the system tables. Only read: a file on a read-only or full
// disk gives its digest as any other.
QString PersonsContentDigest(Database &db)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto add = [&hash](const QString &text) {
        const QByteArray bytes = text.toUtf8();
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    };
    for (TableDef &table : db.TableDefs()) {
        const QString name = table.Name();
        if (name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) ||
            name.compare(QLatin1String("Return Processing Info"), Qt::CaseInsensitive) == 0)
            continue;
        const bool miscellaneous = name.compare(QLatin1String("Miscellaneous"), Qt::CaseInsensitive) == 0;
        add(name);
        auto rows = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + SqlQuoteName(name), dbOpenSnapshot);
        const int columns = int(rows->Fields().size());
        for (; !rows->Eof(); rows->MoveNext()) {
            if (miscellaneous && FieldText(rows->value(QStringLiteral("Keyword"))).startsWith(QLatin1String("Imported ")))
                continue;
            QStringList values;
            for (int column = 0; column < columns; ++column)
                values << FieldText(rows->value(column));
            if (std::all_of(values.cbegin(), values.cend(), [](const QString &value) { return value.isEmpty(); }))
                continue;
            hash.addData(QByteArrayView("\n"));
            for (const QString &value : values)
                add(value);
        }
        rows->Close();
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

QString CClientData::ImportEntryOf(const QString &clientFile, const QString &keyword)
{
    // Looked into through a copy: the file is not touched.
    auto db = OpenDatabaseQuietly(clientFile);
    if (!db)
        return {};
    const QString value = MiscEntry(*db, keyword);
    db->Close();
    return value;
}

QString CClientData::ImportedImageOf(const QString &clientFile)
{
    return ImportEntryOf(clientFile, kImportedFile);
}

void CClientData::RecordImportedContent()
{
    if (!m_asImported || !m_database)
        return;
    try {
        SetMiscEntry(kImportedContent, Variant(PersonsContentDigest(*m_database)));
    } catch (const VbError &) {
        // The import's own digest stays (a full disk): it differs from this
        // one in nothing a person changed.
    }
}

bool CClientData::OpenFileAsImported()
{
    if (!m_database)
        return false;
    try {
        const QString made = MiscEntry(*m_database, kImportedContent);
        return !made.isEmpty() && PersonsContentDigest(*m_database) == made;
    } catch (const VbError &) {
        return false;
    }
}

bool CClientData::ChangedSinceImport(const QString &clientFile)
{
    auto db = OpenDatabaseQuietly(clientFile);
    if (!db)
        return false;
    const QString made = MiscEntry(*db, kImportedContent);
    if (made.isEmpty())
        return false;
    try {
        return PersonsContentDigest(*db) != made;
    } catch (const VbError &) {
        return true; // not known unchanged
    }
}

QString CClientData::OwnClientFile(const ClientIdentity &client, const QString &passedOver, QStringList &alsoHolding)
{
    alsoHolding.clear();
    QFileInfoList holding;
    const QDir folder(m_databasePath);
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.pl1")}, QDir::Files)) {
        if (file != QFileInfo(passedOver) && client.SameNumberAs(DatabaseClientIdentity(file.filePath())))
            holding << file;
    }
    if (holding.isEmpty())
        return {};
    // Files of one client made before returns were found by number: the one
    // this very file made, else the one worked on last.
    const QString digest = FileDigest(m_fileName);
    auto own = std::find_if(holding.cbegin(), holding.cend(), [&](const QFileInfo &file) {
        return !digest.isEmpty() && ImportedImageOf(file.filePath()) == digest;
    });
    if (own == holding.cend())
        own = std::max_element(holding.cbegin(), holding.cend(), [](const QFileInfo &a, const QFileInfo &b) {
            return std::pair(a.lastModified(), a.fileName()) < std::pair(b.lastModified(), b.fileName());
        });
    const QString chosen = own->filePath();
    for (const QFileInfo &file : std::as_const(holding))
        if (file.filePath() != chosen)
            alsoHolding << file.fileName().toUpper();
    return chosen;
}

bool CClientData::TakeUpFileLeftOpen(const QString &clientFile)
{
    const QString journal = clientFile + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return true;
    // Opened as any open opens it (which tells why it cannot be), and
    // closed again.
    auto db = OpenClientDatabase(clientFile, true, false, true);
    if (!db)
        return false;
    db->Close();
    db.reset();
    ClosedFileMark::SetFileMark(clientFile, true);
    // What the engine keeps of a journal after a close in exclusive mode
    // holds nothing to play back.
    if (!FileUtilities::FileIsLocked(clientFile))
        FileUtilities::DeleteFile(journal);
    return true;
}

bool CClientData::ReplaceChangedClientFile(const QString &clientFile)
{
    const QString client = StringUtilities::FileNameFromPath(clientFile).toUpper();
    const QString image = m_shortFileName.toUpper();
    const QString digest = FileDigest(m_fileName);
    const QDateTime madeFrom =
        QDateTime::fromString(ImportEntryOf(clientFile, kImportedFileTime), Qt::ISODateWithMs);
    const QString file = QStringLiteral("The client file ") + client;
    QString why;
    QString loss;
    bool again = false;
    if (!digest.isEmpty() && ImportedImageOf(clientFile) == digest) {
        again = true;
        why = file + QStringLiteral(" was made from ") + image + QStringLiteral(" before");
        loss = QStringLiteral("importing it again replaces the client file, and what was changed in it since is lost.");
    } else {
        // Each reason that holds is named: an older return, the firm's
        // work since the last import, or both.
        const bool older = madeFrom.isValid() && QFileInfo(m_fileName).lastModified() < madeFrom;
        const bool changed = ChangedSinceImport(clientFile);
        if (older && changed) {
            why = file + QStringLiteral(" was made from a return newer than ") + image +
                  QStringLiteral(" and was changed since the client's last return was imported");
            loss = QStringLiteral("importing it replaces the client file with older data, and what was changed in it is "
                                  "lost.");
        } else if (changed) {
            why = file + QStringLiteral(" was changed since the client's last return was imported");
            loss = QStringLiteral("importing ") + image +
                   QStringLiteral(" replaces the client file, and what was changed in it is lost.");
        } else if (older) {
            why = file + QStringLiteral(" was made from a return newer than ") + image;
            loss = QStringLiteral("importing it replaces the client file with older data.");
        } else {
            return true;
        }
    }
    Utility::BusyCursor(3);
    bool replace = false;
    if (Dialogs::unattended()) {
        MsgBox(why + QStringLiteral(": '") + m_fileName + QStringLiteral("' was not imported") +
                   (again ? QStringLiteral(" again") : QString()) + QStringLiteral(", and ") + client +
                   QStringLiteral(" is kept as it is."),
               vbExclamation);
    } else {
        replace = MsgBox(why + QStringLiteral(": ") + loss + QStringLiteral("\n\nDo you want to replace ") + client +
                             QStringLiteral(" with ") + image + QLatin1Char('?'),
                         vbYesNo | vbQuestion | vbDefaultButton2) == vbYes;
        if (!replace)
            m_keptClientFile = clientFile;
    }
    Utility::BusyCursor(2);
    return replace;
}

bool CClientData::ConvertFileToDatabase(const QString &textFileName)
{
    Utility::BusyCursor(1);
    const QString suffix = FileMode == fmNormal ? QStringLiteral("...")
                                                : QLatin1Char(' ') + m_shortFileName.toUpper();
    emit StatusChanged(QStringLiteral("Preparing file") + suffix);
    emit ProgressChanged(0);

    // Read as a TXF file is. A recall file may come with LF or CR line ends
    // alone; image text ends its lines only at CR LF (its first line tells
    // which it is).
    ExchangeTextReader text;
    try {
        text.Open(textFileName, ExchangeTextReader::BroughtIn());
    } catch (const VbError &) {
        // An unreadable text counts as an empty one.
    }
    // Messages name the file opened as it is on disk: an image's text is
    // a working file of its own.
    if (text.AtEnd()) {
        MsgBox(QStringLiteral("File '") + m_fileName + QStringLiteral("' does not contain valid data."),
               vbExclamation);
        return false;
    }

    // The new database: the client file itself when opened in place, else a
    // working file. It is built from a fresh copy of the master template
    // under a working name (in the data folder when opened in place) and
    // takes the client file's place only once complete: a failure leaves a
    // file of that name as it was.
    const bool inPlace = m_openInPlace && !m_isDataImage;
    const QString clientFile =
        inPlace ? m_databasePath + StringUtilities::ChangeExtension(m_shortFileName, QStringLiteral("pl1")) : QString();
    // No template (a batch run's that could not be read, told as it
    // began): nothing is built.
    const QString masterTemplate = MasterTemplateFile();
    if (masterTemplate.isEmpty())
        return false;
    m_databaseName = FileUtilities::TempFileName(inPlace ? m_databasePath : QString());
    if (m_databaseName.isEmpty() || !FileUtilities::CopyFile(masterTemplate, m_databaseName, true)) {
        FileUtilities::DeleteFile(m_databaseName);
        m_databaseName.clear();
        return false;
    }
    // From here a failure removes the half-built database.
    auto fail = [&] {
        text.Close();
        CloseDatabase();
        FileUtilities::DeleteFile(m_databaseName);
        m_databaseName.clear();
        m_fromR6i = false;
        m_notImported.clear();
        return false;
    };
    auto goOn = [&](const VbError &error) {
        Utility::BusyCursor(3);
        const bool yes = ReportProcedureError(QStringLiteral("An error occurred attempting to process the file ") +
                                                  m_fileName + QLatin1Char('.'),
                                              QStringLiteral("ConvertFileToDatabase"), error, true);
        Utility::BusyCursor(2);
        return yes;
    };

    emit StatusChanged(QStringLiteral("Reading file") + suffix);
    emit ProgressChanged(1);
    m_database = OpenClientDatabase(m_databaseName, !LibraryState::DebugMode(), false, false);
    if (!m_database)
        return fail();

    try {
        m_formInfo.Invalidate();
        LoadFormInfo();
    } catch (const VbError &error) {
        if (!goOn(error))
            return fail();
    }

    // Tables of an image and sections of a recall file, in one pass.
    QString line = text.ReadLine();
    m_fromR6i = !line.startsWith(QLatin1String("/T"), Qt::CaseInsensitive);
    if (!m_fromR6i)
        text.EndLinesOnlyAtCrLf();
    RecallSectionReader sections(text);
    sections.onError = goOn;
    std::unique_ptr<DataImageReader> tables;
    const double size = double(text.Size());
    const double scale = m_fromR6i ? 100 : 98;
    // What a recall file holds besides its sections: its end line, and
    // other lines that are no part of any section.
    bool endLine = false;
    bool strayLines = false;
    auto noteLine = [&] {
        if (line.trimmed() == RecallFormat::EndLine)
            endLine = true;
        else if (!line.trimmed().isEmpty() && !line.startsWith(RecallFormat::FormTag, Qt::CaseInsensitive))
            strayLines = true;
    };
    try {
        while (!text.AtEnd()) {
            noteLine();
            if (line.startsWith(RecallFormat::FormTag, Qt::CaseInsensitive)) {
                sections.ReadRecallSection(line);
            } else if (line.startsWith(QLatin1String("/T"), Qt::CaseInsensitive)) {
                if (!tables) {
                    tables = std::make_unique<DataImageReader>(*m_database, Engine().Workspaces(0), text);
                    tables->onSkippedTable = [this](const QString &note) { emit StatusChanged(note); };
                }
                tables->LoadTableFromImage(line);
                // An image is imported whole or not at all.
                if (tables->Failed())
                    return fail();
            } else {
                line = text.ReadLine();
                continue;
            }
            emit ProgressChanged(int(std::nearbyint(double(text.BytesRead()) / size * scale)));
            QCoreApplication::processEvents();
        }
    } catch (const RecallSectionReader::Stopped &) {
        return fail();
    } catch (const VbError &error) {
        if (!goOn(error))
            return fail();
    }
    noteLine();
    text.Close();

    // A recall file that gave no section (unless it holds the end line
    // alone: a client without data), or that stops before its end line, was
    // not read whole: it is kept and nothing is built from it.
    if (m_fromR6i) {
        endLine = endLine || sections.EndLineRead();
        if (sections.Entities().isEmpty() && (strayLines || !endLine)) {
            fail();
            MsgBox(QStringLiteral("File '") + m_fileName + QStringLiteral("' does not contain valid data."),
                   vbExclamation);
            return false;
        }
        if (!endLine) {
            fail();
            MsgBox(QStringLiteral("File '") + m_fileName +
                       QStringLiteral("' ends before its end line: it may be incomplete, and it was not opened."),
                   vbExclamation);
            return false;
        }
    }

    if (m_fromR6i && !ApplyRecallFile(sections, suffix, goOn))
        return fail();

    const QDate changed = QFileInfo(textFileName).lastModified().date();
    const QList<std::pair<QString, Variant>> stamps{
        {QStringLiteral("PL Version"), Variant(LibraryVersionText())},
        {QStringLiteral("File Date Time"), Variant(StringUtilities::FormatMMDDYY(changed))}};
    for (const auto &[keyword, value] : stamps) {
        try {
            SetOptionsEntry(keyword, value);
        } catch (const VbError &error) {
            if (!goOn(error))
                return fail();
        }
    }
    // A client file made in place knows the file it was made from, its time
    // and the content the import left, so that the same file opened again,
    // an older return or one over the firm's work since is asked about.
    if (inPlace) {
        try {
            SetMiscEntry(kImportedFile, Variant(FileDigest(m_fileName)));
            SetMiscEntry(kImportedFileTime,
                         Variant(QFileInfo(m_fileName).lastModified().toUTC().toString(Qt::ISODateWithMs)));
            SetMiscEntry(kImportedContent, Variant(PersonsContentDigest(*m_database)));
        } catch (const VbError &error) {
            if (!goOn(error))
                return fail();
        }
    }

    CloseDatabase();
    ClosedFileMark::SetFileMark(m_databaseName, true);
    if (inPlace) {
        // The same client coming back replaces its own file. Another
        // client's file of this name is kept (every organizer begun with
        // File > New is pl000001): the import goes into the client's own
        // file found by its number, else takes the next number. So does a
        // file whose client file the lists of client files would not show
        // ("pl000001 (2).d1i", "Delaney return.d1i").
        const bool listed = KivBrandel || ClientFileKinds::ListsShow(clientFile);
        QString target = clientFile;
        const bool exists = listed && QFileInfo::exists(clientFile);
        const ClientIdentity client = DatabaseClientIdentity(m_databaseName);
        bool sameClient = exists && client.SameClientAs(DatabaseClientIdentity(clientFile));
        QStringList alsoHolding;
        const QString own = (exists || !listed) && !sameClient
                                ? OwnClientFile(client, listed ? clientFile : QString(), alsoHolding)
                                : QString();
        if (!own.isEmpty()) {
            target = own;
            sameClient = true;
        }
        // The client's own file, written after the image was made (the
        // firm's work since its import), goes only when the user says so.
        if (sameClient && !ReplaceChangedClientFile(target)) {
            fail();
            return false;
        }
        if ((exists || !listed) && !sameClient) {
            if (!NextClientFileName(target)) {
                fail();
                MsgBox(QStringLiteral("Unable to create a new file."), vbCritical);
                return false;
            }
        }
        // A client file that is a link takes the import in the file it
        // names; through the one writer, which keeps that file's mode, owner
        // and group.
        const QString resolved = FileUtilities::ResolvedFile(target);
        if (!TakeUpFileLeftOpen(resolved) || !FileUtilities::PutFileInPlace(m_databaseName, resolved, true))
            return fail();
        m_databaseName = resolved;
        m_importedAs = target;
        if (target != clientFile) {
            const QString taken = StringUtilities::FileNameFromPath(target).toUpper();
            const QString ownFile = own.isEmpty() ? QString() : QStringLiteral(", this client's own file");
            m_importNote = listed ? StringUtilities::FileNameFromPath(clientFile).toUpper() +
                                        QStringLiteral(" holds another client: ") + m_shortFileName.toUpper() +
                                        QStringLiteral(" was imported as ") + taken + ownFile + QLatin1Char('.')
                                  : m_shortFileName.toUpper() + QStringLiteral(" was imported as ") + taken + ownFile +
                                        QLatin1Char('.');
            if (!alsoHolding.isEmpty()) {
                const bool one = alsoHolding.size() == 1;
                m_importNote += QLatin1Char(' ') + alsoHolding.join(QStringLiteral(", ")) +
                                (one ? QStringLiteral(" also holds this client and is kept.")
                                     : QStringLiteral(" also hold this client and are kept."));
            }
        }
    }
    if (!m_notImported.isEmpty()) {
        // Said once, whatever was left out.
        QString told = QStringLiteral("Not everything in the file '") + m_fileName +
                       QStringLiteral("' could be imported:\n") + m_notImported.join(QLatin1Char('\n'));
        if (inPlace)
            told += QStringLiteral("\n\nEverything else was imported, and the file is kept.");
        Utility::BusyCursor(3);
        MsgBox(told, vbExclamation);
        Utility::BusyCursor(2);
    }
    Utility::BusyCursor(0);
    return true;
}
