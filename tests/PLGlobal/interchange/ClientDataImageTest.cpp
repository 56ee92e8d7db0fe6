#include "tests/PLGlobal/clientdata/ClientDataFixture.h"
#include "ImageTestDatabase.h"

#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/LibraryVersion.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/interchange/ImageTables.h"
#include "platform/dao/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QMap>
#include "tests/support/QStringPrinter.h"
#include "tests/support/FileBytes.h"


namespace {

using Table = QList<QList<Variant>>;

class ClientImageTest : public ClientDataTest {
protected:
    // Every client data table of the open file, row for row.
    QMap<QString, Table> Snapshot()
    {
        Database &db = *store->GetDatabase();
        QMap<QString, Table> tables;
        for (const TableDef &def : db.TableDefs()) {
            if (!ImageTables::IsClientDataTable(def.Name()))
                continue;
            Table rows;
            auto rs = db.OpenRecordset(def.Name(), dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext()) {
                QList<Variant> row;
                for (int i = 0; i < rs->FieldCount(); ++i) {
                    // An image writes the empty text and Null alike.
                    const Variant value = rs->value(i);
                    row << (value == Variant(QString()) ? Variant::null() : value);
                }
                rows << row;
            }
            tables.insert(def.Name(), rows);
        }
        return tables;
    }

    // A closed client file with taxpayer, spouse, dependents, notes with
    // apostrophes, TABs and line breaks, and Nulls.
    QString MakeClient()
    {
        store->FileNew();
        Database &db = *store->GetDatabase();
        db.Execute("DELETE * FROM [Form 101]");
        const QStringList rows{
            "'Taxpayer', 1, 1, 'Pat', 'O''Brien', '123-45-6789', 'NY', Null, '2'",
            "'Spouse', 1, 1, 'Lee', 'O''Brien', '987-65-4321', Null, 'X', Null",
            "'Dependents', 2, 1, 'Kim', 'O''Brien', Null, Null, Null, Null",
            "'Dependents', 2, 2, 'Al', Null, Null, Null, Null, Null"};
        for (const QString &row : rows)
            db.Execute("INSERT INTO [Form 101] ([Group Name], [Group ID], [Dependent Number], [First Name], [Last Name], "
                       "[SSN], [State], [Deceased Flag], [Filing Status]) VALUES (" + row + ")");
        db.Execute("UPDATE [General] SET [Client ID] = 'C-17', [Office Group ID] = 'North'");
        store->SetTpName("Pat", "O'Brien");
        store->SetTpSSN("123-45-6789");
        db.Execute("INSERT INTO [Notes] ([Category #], [Panel #], [Caption], [Notes]) VALUES (?, ?, ?, ?)",
                   {2, 0, "Pat's note", "Line one\r\nline\ttwo\rlone cr\nlone lf"});
        db.Execute("INSERT INTO [Notes] ([Category #], [Panel #], [Caption], [Notes]) VALUES (3, Null, Null, Null)");
        const QString file = store->FileName();
        store->FileClose(true);
        return file;
    }

    // The image of a closed client file, written into folder, and the
    // snapshot of the file as it was written.
    QMap<QString, Table> WriteImage(const QString &client, const QString &folder, const QString &extension = "d1i")
    {
        EXPECT_TRUE(store->FileOpen(client));
        const QMap<QString, Table> tables = Snapshot();
        EXPECT_TRUE(store->SaveAsDataImage(folder, extension));
        store->FileClose(true);
        return tables;
    }

    // An image file made from a text as it stands.
    void PackImage(const QString &image, const QByteArray &text)
    {
        const QString textFile = appPath + "text.txt";
        QFile f(textFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QString failure;
        ASSERT_EQ(CompressionLibrary::ImplodeImage(textFile, image, ClientHeaderRecord(), failure), 0);
        QFile::remove(textFile);
    }

    QStringList DatabaseFiles() const { return QDir(DatabasePath()).entryList(QDir::Files); }
    QStringList ClientFiles() const { return QDir(DatabasePath()).entryList({"*.pl1"}, QDir::Files); }

    // A return of Wei Chen (555-66-7777) made from the closed client file
    // by his own organizer's name, pl000001, into folder: the image or
    // recall file, with first as his first name.
    QString ReturnOfChen(const QString &client, const QString &first, const QString &folder, const QString &extension)
    {
        QDir().mkpath(folder);
        EXPECT_TRUE(store->FileOpen(client, false));
        const QString set = " SET [First Name] = '" + first + "', [Last Name] = 'Chen', [SSN] = '555-66-7777'";
        store->GetDatabase()->Execute("UPDATE [Form 101]" + set + " WHERE [Group Name] = 'Taxpayer'");
        store->GetDatabase()->Execute("UPDATE [General]" + set);
        store->SetTpName(first, "Chen");
        store->SetTpSSN("555-66-7777");
        EXPECT_TRUE(extension == "d1i" ? store->SaveAsDataImage(folder, extension)
                                       : store->WriteRecallFile(folder, extension, false));
        store->FileClose(false);
        return folder + StringUtilities::ChangeExtension(StringUtilities::FileNameFromPath(client), extension);
    }
};

} // namespace

TEST_F(ClientImageTest, ImageOpensAsANewClientFileEqualToTheOriginal)
{
    const QString client = MakeClient();
    const auto original = WriteImage(client, DatabasePath());
    const QString image = DatabasePath() + "pl000001.d1i";
    ASSERT_TRUE(QFileInfo::exists(image));
    QFile::rename(image, DatabasePath() + "SMITHSON.d1i");

    QStringList status;
    QList<int> progress;
    QObject::connect(store.get(), &CClientData::StatusChanged, [&](const QString &s) { status << s; });
    QObject::connect(store.get(), &CClientData::ProgressChanged, [&](int p) { progress << p; });
    ASSERT_TRUE(store->FileOpen(DatabasePath() + "SMITHSON.d1i"));
    EXPECT_EQ(store->FileName(), DatabasePath() + "SMITHSON.pl1");
    EXPECT_FALSE(QFileInfo::exists(DatabasePath() + "SMITHSON.d1i"));
    EXPECT_EQ(status.mid(0, 2), (QStringList{"Preparing file...", "Reading file..."}));
    EXPECT_TRUE(progress.contains(98));
    EXPECT_TRUE(progress.mid(0, 2) == (QList<int>{0, 1}));

    auto imported = Snapshot();
    // Beside the stamps, the file made knows the image it was made from,
    // its time and the content the import left.
    auto &misc = imported["Miscellaneous"];
    QStringList entries;
    while (!misc.isEmpty() && misc.last().value(0).toString().startsWith("Imported "))
        entries.prepend(misc.takeLast().value(0).toString());
    EXPECT_EQ(entries, (QStringList{"Imported File", "Imported File Time", "Imported Content"}));
    EXPECT_EQ(imported.keys(), original.keys());
    for (const QString &table : original.keys()) {
        if (table != "Options") {
            EXPECT_EQ(imported.value(table), original.value(table)) << table.toStdString();
        }
    }
    EXPECT_EQ(store->GetOptionsEntry("PL Version"), Variant(LibraryVersionText()));
    EXPECT_EQ(store->GetOptionsEntry("File Date Time"), Variant(StringUtilities::FormatMMDDYY(QDate::currentDate())));
    EXPECT_EQ(store->TpFirst(), "Pat");
    store->FileClose(true);
    EXPECT_TRUE(ClosedFileMark::IsMarked(DatabasePath() + "SMITHSON.pl1"));
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(' ').toStdString();
}

TEST_F(ClientImageTest, ImageHeaderCarriesTheClientAndNoFileDate)
{
    const QString client = MakeClient();
    WriteImage(client, appPath + "temp/", "c1i");
    const QByteArray image = Bytes(appPath + "temp/pl000001.c1i");
    const ClientHeaderRecord header = ClientHeaderRecord::FromBytes(image);
    EXPECT_EQ(header.ClientId, "C-17");
    EXPECT_EQ(header.LastName, "O'Brien");
    EXPECT_EQ(header.FirstName, "Pat");
    EXPECT_EQ(header.SsnText(), "123-45-6789");
    EXPECT_EQ(image.mid(21, 11), QByteArray(11, '\0'));
    EXPECT_EQ(image.mid(128, 2), QByteArray("\x01\x06", 2));
}

TEST_F(ClientImageTest, ViewModeLeavesTheImageAndTheDataFolderAlone)
{
    const QString client = MakeClient();
    WriteImage(client, DatabasePath());
    QFile::remove(client);
    QFile::remove(StringUtilities::ChangeExtension(client, "sta"));
    const QStringList before = DatabaseFiles();

    ASSERT_TRUE(store->FileOpen(DatabasePath() + "pl000001.d1i", false));
    EXPECT_FALSE(store->DatabaseName().startsWith(DatabasePath()));
    EXPECT_EQ(store->TpFirst(), "Pat");
    store->FileClose(true);
    EXPECT_EQ(DatabaseFiles(), before + QStringList{"pl000001.sta"}); // only the status record beside it
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(' ').toStdString();
}

TEST_F(ClientImageTest, TeamModeKeepsWorkingOnTheImage)
{
    const QString client = MakeClient();
    WriteImage(client, DatabasePath());
    QFile::remove(client);
    UseTeamMode();
    const QString image = DatabasePath() + "pl000001.d1i";

    ASSERT_TRUE(store->FileOpen(image));
    EXPECT_TRUE(store->IsDataImage());
    EXPECT_EQ(store->FileName(), image);
    EXPECT_FALSE(store->DatabaseName().startsWith(DatabasePath()));
    store->SetMiscEntry("Edited", Variant("yes"));
    store->FileClose(true); // writes the image again
    EXPECT_FALSE(QFileInfo::exists(client));

    ASSERT_TRUE(store->FileOpen(image));
    EXPECT_EQ(store->GetMiscEntry("Edited"), Variant("yes"));
    store->FileClose(false);
}

TEST_F(ClientImageTest, ProformaAndViewingImagesOpenTheSameWay)
{
    const QString client = MakeClient();
    WriteImage(client, DatabasePath(), "c1i");
    WriteImage(client, DatabasePath(), "z1i");
    QFile::remove(client);

    // A pro forma image becomes the client file and goes away.
    ASSERT_TRUE(store->FileOpen(DatabasePath() + "pl000001.c1i"));
    EXPECT_EQ(store->FileName(), client);
    EXPECT_FALSE(store->IsDataImage());
    store->FileClose(true);
    EXPECT_FALSE(QFileInfo::exists(DatabasePath() + "pl000001.c1i"));
    QFile::remove(client);

    // In team mode only a returned image (d1i) stays the open file; others
    // are imported beside themselves and kept.
    UseTeamMode();
    ASSERT_TRUE(store->FileOpen(DatabasePath() + "pl000001.z1i"));
    EXPECT_FALSE(store->IsDataImage());
    EXPECT_EQ(store->DatabaseName(), client);
    EXPECT_EQ(store->TpFirst(), "Pat");
    store->FileClose(true);
    EXPECT_TRUE(QFileInfo::exists(DatabasePath() + "pl000001.z1i"));
}

TEST_F(ClientImageTest, ProformaCloseWritesTheImageIntoTheTemporaryFolder)
{
    const QString client = MakeClient();
    ASSERT_TRUE(store->FileOpen(client));
    store->FileClose(true, true);
    EXPECT_GT(QFileInfo(appPath + "temp/pl000001.c1i").size(), 130);
    const QByteArray recall = Bytes(appPath + "temp/pl000001.r1i");
    EXPECT_TRUE(recall.startsWith("\\@101\r\n\\:1\r\n\\;North\r\n\\.C-17\r\n\\&1\r\n")) << recall.left(80).toStdString();
    EXPECT_TRUE(recall.endsWith("\r\n\\**\r\n"));
}

TEST_F(ClientImageTest, DamagedOrEmptyFilesCreateNothing)
{
    const QString damaged = DatabasePath() + "BROKEN.d1i";
    PackImage(damaged, "/T GENERAL\r\n/R C-1\r\n");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() - 4); // truncated
    }
    const QString empty = DatabasePath() + "EMPTY.r1i";
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList before = DatabaseFiles();

    script.answer(vbOK).answer(vbOK);
    EXPECT_FALSE(store->FileOpen(damaged));
    EXPECT_FALSE(store->FileOpen(empty));
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_TRUE(script.shown()[0].text.startsWith("An error occurred attempting to open the file " +
                                                   damaged + ".\n\nError "));
    EXPECT_EQ(script.shown()[1].text, "File '" + empty + "' does not contain valid data.");
    EXPECT_EQ(script.shown()[1].icon, vbExclamation);
    EXPECT_EQ(DatabaseFiles(), before);
    EXPECT_TRUE(store->FileName().isEmpty());
}

// An image is imported whole or not at all: one W-2 amount the client file
// cannot keep as written (told with its table, field and value) leaves no
// client file, and the image opened for editing stays.
TEST_F(ClientImageTest, AnImageWithAValueThatCannotBeStoredIsNotImportedAtAll)
{
    // Arabic digits in an image that is UTF-8 throughout are told as written.
    for (const QByteArray amount : {"5120.123456", "1448.5x", "1234,56", "\xd9\xa1\xd9\xa2\xd9\xa3"}) {
        SCOPED_TRACE(amount.toStdString());
        const QString image = DatabasePath() + "pl000004.d1i";
        PackImage(image, "/T GENERAL\r\n/R C-4\r\n"
                         "/T Form 352\r\n/R Wages\t3521\tT\tAcme Tools\t\t\t\t52000\r\n"
                         "/R Wages\t3521\tS\tBeta Co\t\t\t\t" + amount + "\r\n"
                         "/R Wages\t3521\tS\tGamma Inc\t\t\t\t300\r\n"
                         "/T State Tax Info\r\n/R Ohio\tOH\r\n\r\n");
        const QByteArray bytes = Bytes(image);
        const QStringList before = DatabaseFiles();
        DialogScript boxes;
        boxes.answer(vbOK);
        EXPECT_FALSE(store->FileOpen(image));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith("An error occurred attempting to process table Form 352.\n"));
        EXPECT_TRUE(boxes.shown()[0].text.contains("\nField: \t\tTaxable Wages\nValue: \t\t" + amount + "\n"))
            << boxes.shown()[0].text.toStdString();
        EXPECT_EQ(DatabaseFiles(), before);
        EXPECT_EQ(Bytes(image), bytes);
        EXPECT_TRUE(store->FileName().isEmpty());
        EXPECT_EQ(TempFiles(), QStringList());
        QFile::remove(image);
    }
}

TEST_F(ClientImageTest, FailedTemplateCopyLeavesAnOlderClientFileAlone)
{
    const QString client = MakeClient();
    WriteImage(client, DatabasePath());
    const QByteArray older = Bytes(client);
    QFile::rename(MasterTemplate(), DatabasePath() + "elsewhere.mst");

    script.answer(vbCancel);
    EXPECT_FALSE(store->FileOpen(DatabasePath() + "pl000001.d1i"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith("The following error occurred while copying file "));
    EXPECT_EQ(Bytes(client), older);
    EXPECT_TRUE(QFileInfo::exists(DatabasePath() + "pl000001.d1i"));
}

TEST_F(ClientImageTest, FailedImportLeavesAnOlderClientFileByteForByte)
{
    const QString client = MakeClient();
    WriteImage(client, DatabasePath());
    const QByteArray older = Bytes(client);
    const QByteArray master = Bytes(MasterTemplate());
    Write(MasterTemplate(), QByteArray(4096, 'x')); // copies, but opens as no database
    const QStringList before = DatabaseFiles();

    script.answer(vbOK);
    EXPECT_FALSE(store->FileOpen(DatabasePath() + "pl000001.d1i"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.endsWith(" was corrupt and could not be repaired.")) << script.shown()[0].text.toStdString();
    EXPECT_EQ(Bytes(client), older);
    EXPECT_EQ(DatabaseFiles(), before);

    // Once the import completes, the new file takes the old one's place.
    Write(MasterTemplate(), master);
    ASSERT_TRUE(store->FileOpen(DatabasePath() + "pl000001.d1i"));
    EXPECT_EQ(store->FileName(), client);
    EXPECT_EQ(store->TpFirst(), "Pat");
    store->FileClose(true);
    EXPECT_TRUE(DatabaseFiles().filter("plq").isEmpty()) << DatabaseFiles().join(' ').toStdString();
}

TEST_F(ClientImageTest, CustomizationImageLoadsClientTablesIntoTheTemplate)
{
    PackImage(appPath + "default.c1i", "/T FIRM INFO\r\n"
                                       "/R Kiv & Co\r\n"
                                       "/T Form Info\r\n"
                                       "/R 9999\tInjected\r\n"
                                       "/T Questions\r\n"
                                       "/R Personal\t700\tY\r\n"
                                       "\r\n");
    store = std::make_unique<CClientData>();
    store->Initialize();
    EXPECT_EQ(store->FirmName1(), "Kiv & Co");
    EXPECT_FALSE(QFileInfo::exists(appPath + "default.c1i"));

    store->FileNew();
    Database &db = *store->GetDatabase();
    auto questions = db.OpenRecordset("SELECT [TextFormID] FROM [Questions]", dbOpenSnapshot);
    ASSERT_FALSE(questions->Eof());
    EXPECT_EQ(questions->value(0), Variant("Personal"));
    EXPECT_TRUE(db.OpenRecordset("SELECT * FROM [Form Info] WHERE [Form Number] = 9999", dbOpenSnapshot)->Eof());
    store->FileClose(false);
}

// A file of the client file's name that is no client file at all is
// another client's: looking at it shows nothing and changes nothing, and
// the import takes the next number with the usual note.
TEST_F(ClientImageTest, AnUnreadableFileOfTheClientsNameIsKeptWithoutAWord)
{
    const QString client = MakeClient();
    const QString inbox = appPath + "inbox/";
    QDir().mkpath(inbox);
    ASSERT_TRUE(store->FileOpen(client));
    ASSERT_TRUE(store->WriteRecallFile(inbox, "r1i", false));
    store->FileClose(false);
    ASSERT_TRUE(QFile::remove(client)); // the client has no file here
    ASSERT_TRUE(QFile::rename(inbox + "pl000001.r1i", inbox + "hostiles.r1i"));
    const QByteArray hostile("\x01SQLite format 3 in name only, then nothing a database holds");
    Write(DatabasePath() + "hostiles.pl1", hostile);

    ASSERT_TRUE(store->FileOpen(inbox + "hostiles.r1i"));
    EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
    EXPECT_EQ(store->FileName(), DatabasePath() + "pl000002.pl1");
    EXPECT_EQ(store->TpFirst(), "Pat");
    EXPECT_EQ(store->ImportNote(), "HOSTILES.PL1 holds another client: HOSTILES.R1I was imported as PL000002.PL1.");
    store->FileClose(true);
    EXPECT_EQ(Bytes(DatabasePath() + "hostiles.pl1"), hostile);
}

// Every organizer begun with File > New is pl000001: a returned image or
// recall file of another client under that name is imported beside the
// client file of that name, never over it; the same client coming back
// replaces its own file. Either file is made as File > New makes one.
TEST_F(ClientImageTest, AnotherClientUnderTheSameNameIsImportedBesideIt)
{
    const QString client = MakeClient(); // Pat O'Brien, 123-45-6789
    store->FileNew();
    const QFileDevice::Permissions newFileMode = QFileInfo(store->FileName()).permissions();
    store->FileClose(false);
    const QString inbox = appPath + "inbox/";
    QDir().mkpath(inbox);

    for (const QString extension : {"d1i", "r1i"}) {
        SCOPED_TRACE(extension.toStdString());
        // Another household's return under the same name.
        ASSERT_TRUE(store->FileOpen(client));
        store->GetDatabase()->Execute("UPDATE [Form 101] SET [First Name] = 'Wei', [Last Name] = 'Chen', "
                                      "[SSN] = '555-66-7777' WHERE [Group Name] = 'Taxpayer'");
        store->GetDatabase()->Execute("UPDATE [General] SET [First Name] = 'Wei', [Last Name] = 'Chen', "
                                      "[SSN] = '555-66-7777'");
        store->SetTpName("Wei", "Chen");
        store->SetTpSSN("555-66-7777");
        ASSERT_TRUE(extension == "d1i" ? store->SaveAsDataImage(inbox, extension)
                                       : store->WriteRecallFile(inbox, extension, false));
        store->FileClose(false);
        const QByteArray pat = Bytes(client);
        const QString returned = inbox + "pl000001." + extension;

        ASSERT_TRUE(store->FileOpen(returned));
        EXPECT_EQ(store->FileName(), DatabasePath() + "pl000002.pl1");
        EXPECT_EQ(store->TpFirst(), "Wei");
        EXPECT_EQ(store->ImportNote(), "PL000001.PL1 holds another client: PL000001." + extension.toUpper() +
                                           " was imported as PL000002.PL1.");
        store->FileClose(true);
        EXPECT_EQ(Bytes(client), pat);
        EXPECT_FALSE(QFileInfo::exists(returned));
        EXPECT_EQ(QFileInfo(DatabasePath() + "pl000002.pl1").permissions(), newFileMode);

        // Chen comes back: his own file is replaced, Pat's stays.
        ASSERT_TRUE(store->FileOpen(DatabasePath() + "pl000002.pl1"));
        ASSERT_TRUE(extension == "d1i" ? store->SaveAsDataImage(inbox, extension)
                                       : store->WriteRecallFile(inbox, extension, false));
        store->FileClose(false);
        ASSERT_TRUE(store->FileOpen(inbox + "pl000002." + extension));
        EXPECT_EQ(store->FileName(), DatabasePath() + "pl000002.pl1");
        EXPECT_TRUE(store->ImportNote().isEmpty());
        store->FileClose(true);
        EXPECT_EQ(Bytes(client), pat);
        EXPECT_EQ(QFileInfo(DatabasePath() + "pl000002.pl1").permissions(), newFileMode);
        EXPECT_FALSE(QFileInfo::exists(DatabasePath() + "pl000003.pl1"));
        QFile::remove(DatabasePath() + "pl000002.pl1");
        QFile::remove(DatabasePath() + "pl000002.sta");
    }
}

// A return of a name the lists of client files do not show (saved again by
// the household's mail program as "pl000001 (2).d1i", or named by hand)
// becomes a client file of the organizer's own names: the next number, or
// the client's own file; the note says where it went.
TEST_F(ClientImageTest, AReturnOfAnotherNameBecomesAClientFileTheListsShow)
{
    const QString client = MakeClient(); // Pat O'Brien
    const QString chens = DatabasePath() + "pl000002.pl1";
    for (const QString extension : {"d1i", "r1i"}) {
        SCOPED_TRACE(extension.toStdString());
        const QString inbox = appPath + "inbox/";
        const QString copy = inbox + "pl000001 (2)." + extension;
        ASSERT_TRUE(QFile::rename(ReturnOfChen(client, "Wei", inbox, extension), copy));
        ASSERT_TRUE(store->FileOpen(copy));
        EXPECT_EQ(store->FileName(), chens);
        EXPECT_EQ(store->ImportNote(), "PL000001 (2)." + extension.toUpper() + " was imported as PL000002.PL1.");
        store->FileClose(true);
        EXPECT_FALSE(QFileInfo::exists(copy));

        const QString named = inbox + "Chen return." + extension;
        ASSERT_TRUE(QFile::rename(ReturnOfChen(client, "Wen", inbox, extension), named));
        ASSERT_TRUE(store->FileOpen(named));
        EXPECT_EQ(store->FileName(), chens);
        EXPECT_EQ(store->TpFirst(), "Wen");
        EXPECT_EQ(store->ImportNote(), "CHEN RETURN." + extension.toUpper() +
                                           " was imported as PL000002.PL1, this client's own file.");
        store->FileClose(true);
        EXPECT_EQ(ClientFiles(), (QStringList{"pl000001.pl1", "pl000002.pl1"}));
        QFile::remove(chens);
        QFile::remove(DatabasePath() + "pl000002.sta");
    }
}

// A client file that is a link is the file it names: a return imported
// into it goes into that file (its mode kept), the link stays, and the file
// opened through the link, typed into and closed without saving, is that
// file as it was.
TEST_F(ClientImageTest, AClientFileThatIsALinkIsTheFileItNames)
{
    const QString client = MakeClient(); // Pat O'Brien
    const QString inbox = appPath + "inbox/";
    QDir().mkpath(inbox);
    WriteImage(client, inbox);
    QDir().mkpath(appPath + "share");
    const QString shared = appPath + "share/real.pl1";
    ASSERT_TRUE(QFile::rename(client, shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(QFile::link(shared, client));

    ASSERT_TRUE(store->FileOpen(inbox + "pl000001.d1i"));
    EXPECT_EQ(store->FileName(), client);
    EXPECT_EQ(store->DatabaseName(), shared);
    store->SetMiscEntry("Occupation", Variant("Pilot"));
    store->FileClose(true);
    EXPECT_TRUE(QFileInfo(client).isSymLink());
    EXPECT_EQ(QFileInfo(shared).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther),
              QFileDevice::ReadGroup);
    const QByteArray imported = Bytes(shared);

    ASSERT_TRUE(store->FileOpen(client));
    EXPECT_EQ(store->GetMiscEntry("Occupation"), Variant("Pilot"));
    store->SetMiscEntry("Occupation", Variant("Typed, not kept"));
    store->FileClose(false);
    EXPECT_TRUE(QFileInfo(client).isSymLink());
    EXPECT_TRUE(Bytes(shared) == imported);
    EXPECT_EQ(ClientFiles(), QStringList{"pl000001.pl1"});
}

// Every organizer begun with File > New is pl000001, so another client's
// image or recall file lies beside the client file of that name: looking at
// it, processing it or working on it in team mode never writes its names
// into that client file's status record. Alone, an image gets its own.
TEST_F(ClientImageTest, AFileBesideAClientFileOfItsNameLeavesThatFilesStatusRecord)
{
    const QString client = MakeClient(); // Pat O'Brien
    ASSERT_TRUE(store->FileOpen(client, false));
    store->SetTpName("Wei", "Chen");
    for (const QString table : {"[Form 101]", "[General]"})
        store->GetDatabase()->Execute("UPDATE " + table + " SET [First Name] = 'Wei', [Last Name] = 'Chen'");
    ASSERT_TRUE(store->SaveAsDataImage(DatabasePath(), "d1i"));
    ASSERT_TRUE(store->WriteRecallFile(DatabasePath(), "r1i", false));
    store->FileClose(false);
    const QString record = StringUtilities::ChangeExtension(client, "sta");
    const QByteArray pats = Bytes(record);
    ASSERT_TRUE(pats.contains("O'Brien"));

    for (const bool team : {false, true}) {
        if (team)
            UseTeamMode();
        for (const QString extension : {"d1i", "r1i"}) {
            SCOPED_TRACE(extension.toStdString() + (team ? " team" : ""));
            ASSERT_TRUE(store->FileOpen(DatabasePath() + "pl000001." + extension, team));
            EXPECT_EQ(store->TpFirst(), "Wei");
            ASSERT_TRUE(store->FileSave());
            store->FileClose(true);
            EXPECT_EQ(ClientHeaderRecord::FromBytes(Bytes(record)).LastName, "O'Brien");
            EXPECT_TRUE(Bytes(record) == pats);
        }
    }

    QFile::remove(client);
    ASSERT_TRUE(store->FileOpen(DatabasePath() + "pl000001.d1i", false));
    store->FileClose(true);
    EXPECT_TRUE(Bytes(record).contains("Chen"));
}

// A household's every organizer is pl000001, and so is the firm's own client
// file: each return of the household goes into the one file its first
// return made, found by the Social Security Number, with the newer data; the
// very return opened once more is asked about that file. The firm's file is
// never touched.
TEST_F(ClientImageTest, AHouseholdReturnedAgainGoesIntoItsOwnFileFoundByNumber)
{
    const QString client = MakeClient(); // Pat O'Brien, 123-45-6789
    const QString chens = DatabasePath() + "pl000002.pl1";
    for (const QString extension : {"d1i", "r1i"}) {
        SCOPED_TRACE(extension.toStdString());
        const QString first = ReturnOfChen(client, "Wei", appPath + "first/", extension);
        const QString second = ReturnOfChen(client, "Wen", appPath + "second/", extension);
        const QByteArray secondBytes = Bytes(second);
        const QByteArray pat = Bytes(client);
        const QString returned = "PL000001." + extension.toUpper();

        ASSERT_TRUE(store->FileOpen(first));
        EXPECT_EQ(store->FileName(), chens);
        store->FileClose(true);

        ASSERT_TRUE(store->FileOpen(second));
        EXPECT_EQ(store->FileName(), chens);
        EXPECT_EQ(store->TpFirst(), "Wen");
        EXPECT_EQ(store->ImportNote(), "PL000001.PL1 holds another client: " + returned +
                                           " was imported as PL000002.PL1, this client's own file.");
        store->SetMiscEntry("Occupation", Variant("Engineer")); // the firm's work since
        store->FileClose(true);

        Write(second, secondBytes);
        {
            DialogScript boxes;
            boxes.answer(vbNo);
            ASSERT_TRUE(store->FileOpen(second));
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown()[0].text,
                      "The client file PL000002.PL1 was made from " + returned +
                          " before: importing it again replaces the client file, and what was changed in it since "
                          "is lost.\n\nDo you want to replace PL000002.PL1 with " + returned + "?");
        }
        EXPECT_EQ(store->FileName(), chens);
        EXPECT_EQ(store->GetMiscEntry("Occupation"), Variant("Engineer"));
        store->FileClose(false);

        EXPECT_EQ(ClientFiles(), (QStringList{"pl000001.pl1", "pl000002.pl1"}));
        EXPECT_EQ(Bytes(client), pat);
        QFile::remove(chens);
        QFile::remove(DatabasePath() + "pl000002.sta");
        QFile::remove(second);
    }
}

// A return older than the one the client's file was last made from, or one
// over the firm's work since that import, is asked about: No (the default)
// keeps the client file and opens it, Yes replaces it; a run without a
// person refuses it, named, and keeps the client file byte for byte.
TEST_F(ClientImageTest, AnOlderReturnOrOneOverTheFirmsWorkIsAskedAbout)
{
    const QString client = MakeClient(); // Pat O'Brien, 123-45-6789
    const QString chens = DatabasePath() + "pl000002.pl1";
    const QString older = ReturnOfChen(client, "Wei", appPath + "older/", "d1i");
    const QString newer = ReturnOfChen(client, "Wen", appPath + "newer/", "d1i");
    const auto madeAt = [](const QString &file, const QDateTime &time) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    };
    madeAt(older, QDateTime::currentDateTime().addDays(-2));
    madeAt(newer, QDateTime::currentDateTime().addDays(-1));
    ASSERT_TRUE(store->FileOpen(newer));
    ASSERT_EQ(store->FileName(), chens);
    store->FileClose(true);
    const auto open = [this](const QString &file, int answer, bool unattended) {
        DialogScript boxes;
        boxes.answer(answer);
        Dialogs::setUnattended(unattended);
        const bool opened = store->FileOpen(file);
        Dialogs::setUnattended(false);
        return std::pair{opened, boxes.shown()};
    };
    const QString question = "\n\nDo you want to replace PL000002.PL1 with PL000001.D1I?";

    const QByteArray newest = Bytes(chens);
    auto [opened, shown] = open(older, vbNo, false);
    ASSERT_TRUE(opened);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "The client file PL000002.PL1 was made from a return newer than PL000001.D1I: "
                             "importing it replaces the client file with older data." + question);
    EXPECT_EQ(shown[0].defaultButton, 2);
    EXPECT_EQ(store->FileName(), chens);
    EXPECT_EQ(store->TpFirst(), "Wen");
    store->FileClose(false);
    EXPECT_EQ(Bytes(chens), newest);

    // The firm's work on the client file, then the client's next return.
    ASSERT_TRUE(store->FileOpen(chens));
    store->GetDatabase()->Execute(
        "UPDATE [Form 101] SET [Occupation] = 'Teacher FIRM' WHERE [Group Name] = 'Taxpayer'");
    store->FileClose(true);
    const QByteArray firms = Bytes(chens);
    const QString next = ReturnOfChen(client, "Wu", appPath + "next/", "d1i");
    const QString changed = "The client file PL000002.PL1 was changed since the client's last return was imported";
    std::tie(opened, shown) = open(next, vbNo, false);
    ASSERT_TRUE(opened);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text,
              changed + ": importing PL000001.D1I replaces the client file, and what was changed in it is lost." +
                  question);
    EXPECT_EQ(shown[0].defaultButton, 2);
    EXPECT_EQ(store->TpFirst(), "Wen");
    store->FileClose(false);
    EXPECT_EQ(Bytes(chens), firms);

    std::tie(opened, shown) = open(next, vbOK, true);
    EXPECT_FALSE(opened);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, changed + ": '" + next + "' was not imported, and PL000002.PL1 is kept as it is.");
    EXPECT_EQ(Bytes(chens), firms);
    EXPECT_TRUE(QFileInfo::exists(next));

    std::tie(opened, shown) = open(next, vbYes, false);
    ASSERT_TRUE(opened);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(store->FileName(), chens);
    EXPECT_EQ(store->TpFirst(), "Wu");
    store->FileClose(true);
}

// Files of one client by number made before returns were found by it: the
// return goes into the one changed last and names the others, kept as they
// are; the very image that made an older one is asked about that one.
TEST_F(ClientImageTest, AReturnOfAClientWithTwoFilesGoesIntoTheOneChangedLast)
{
    const QString client = MakeClient(); // Pat O'Brien, 123-45-6789
    const QString made = ReturnOfChen(client, "Wei", appPath + "made/", "d1i");
    const QByteArray madeBytes = Bytes(made);
    ASSERT_TRUE(store->FileOpen(made));
    ASSERT_EQ(store->FileName(), DatabasePath() + "pl000002.pl1");
    store->FileClose(true);
    // The older one's copy, worked on since: no longer what the image made.
    ASSERT_TRUE(QFile::copy(DatabasePath() + "pl000002.pl1", DatabasePath() + "pl000003.pl1"));
    ASSERT_TRUE(store->FileOpen(DatabasePath() + "pl000003.pl1"));
    store->SetMiscEntry("Imported File", Variant(QString()));
    store->GetDatabase()->Execute("UPDATE [Form 101] SET [Occupation] = 'Firm' WHERE [Group Name] = 'Taxpayer'");
    ASSERT_TRUE(store->FileSave());
    store->FileClose(true);
    QFile older(DatabasePath() + "pl000002.pl1");
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    older.close();
    const QByteArray olderBytes = Bytes(older.fileName());
    const QByteArray pat = Bytes(client);

    // The copy worked on since is asked about; Yes replaces it.
    const QString again = ReturnOfChen(client, "Wen", appPath + "again/", "d1i");
    script.answer(vbYes);
    ASSERT_TRUE(store->FileOpen(again));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith("The client file PL000003.PL1 was changed since"));
    EXPECT_EQ(store->FileName(), DatabasePath() + "pl000003.pl1");
    EXPECT_EQ(store->TpFirst(), "Wen");
    EXPECT_EQ(store->ImportNote(), "PL000001.PL1 holds another client: PL000001.D1I was imported as PL000003.PL1, "
                                   "this client's own file. PL000002.PL1 also holds this client and is kept.");
    store->FileClose(true);
    EXPECT_EQ(Bytes(older.fileName()), olderBytes);

    Write(made, madeBytes);
    script.answer(vbNo);
    ASSERT_TRUE(store->FileOpen(made));
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_TRUE(script.shown()[1].text.startsWith("The client file PL000002.PL1 was made from PL000001.D1I before"));
    EXPECT_EQ(store->FileName(), older.fileName());
    store->FileClose(false);
    EXPECT_EQ(ClientFiles(), (QStringList{"pl000001.pl1", "pl000002.pl1", "pl000003.pl1"}));
    EXPECT_EQ(Bytes(client), pat);
}
