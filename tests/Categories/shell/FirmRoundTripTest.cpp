// The firm's side end to end: its customization left in the program folder
// is installed when the program starts, clients return their years as data
// images, and the firm opens them.

#include "Categories/shell/install/Installer.h"
#include "Categories/shell/returning/ReturnDialogs.h"
#include "Categories/shell/returning/ReturnToAccountant.h"
#include "Categories/shell/taxpayers/Password.h"
#include "Categories/shell/taxpayers/frmGetTPName.h"
#include "KivControls/NumberBox.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "tests/Categories/shell/MainWindowFixture.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FilePermissionsApply.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The firm's files as the program names them.
QString FirmFile(const QString &extension)
{
    return Installer::ProgramName().toLower() + QLatin1Char('.') + extension;
}

// Loose compressed firm files in the program folder, found by a start in
// the accountant's mode.
class LooseFirmFilesTest : public MainWindowTest {
protected:
    void BeforeStart() override
    {
        Shell::gModes().BrandelMode = true;
        ASSERT_FALSE(PackedBytes(folder.path() + FirmFile("~tf"), "{\\rtf1 Dear client}").isEmpty());
    }
};

TEST_F(LooseFirmFilesTest, AreUnpackedAtTheStartAndDisappear)
{
    EXPECT_EQ(Bytes(folder.path() + FirmFile("rtf")), QByteArray("{\\rtf1 Dear client}"));
    EXPECT_FALSE(QFile::exists(folder.path() + FirmFile("~tf")));
}

// A firm file that cannot be put in place (a folder of its name stands in
// the program folder) is named, and its packed file stays for another try.
TEST_F(LooseFirmFilesTest, AFirmFileThatCannotBePutInPlaceIsNamedAndItsPackedFileKept)
{
    const QString program = Shell::gModes().AppPath;
    ASSERT_TRUE(QDir().mkpath(program + FirmFile("bm2")));
    ASSERT_FALSE(PackedBytes(program + FirmFile("~m2"), "the firm's logo").isEmpty());
    DialogScript script;
    script.answer(vbOK);
    Installer::InstallFirmCustomization(program);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("The firm's file '") + program + FirmFile("bm2") +
                                                  QStringLiteral("' could not be installed: ")))
        << script.shown()[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(program + FirmFile("bm2")).isDir());
    EXPECT_TRUE(QFile::exists(program + FirmFile("~m2")));
    EXPECT_EQ(QDir(program).entryList({QStringLiteral("*.new")}, QDir::Files), QStringList());
}

// Whatever a client's program asks while the year is returned.
struct HouseholdSteps : ReturnToAccountant::Steps {
    QString AskSsn(CClientData &) override { return {}; }
    bool ReturnIncomplete(CClientData &, const QStringList &) override { return true; }
    void ShowChecklist() override {}
    void Comments(CClientData &) override {}
};

// The firm's archive in the program folder.
class FirmRoundTripTest : public OrganizerFormsTest {
protected:
    void BeforeStart() override
    {
        const QString firmImage = folder.tempPath() + QStringLiteral("default.c1i");
        WriteFirmImage(firmImage, QStringLiteral("Kiv & Co"));
        WriteFile(folder.path() + InstallSource::FirmArchiveName(), ArchiveEntry("default.c1i", Bytes(firmImage)));
        QFile::remove(firmImage);
    }

    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A household's year: File > New, its names typed where the program
    // asks for them, saved, and returned into the inbox; its machine's data
    // folder is then left empty, as another household's is.
    QString ReturnedYear(const QString &first, const QString &last, const QString &ssn, const QString &inbox)
    {
        window->FileNew();
        const QString file = cd->FileName();
        OnNextModal([&](QWidget *modal) {
            auto *names = qobject_cast<frmGetTPName *>(modal);
            ASSERT_NE(names, nullptr);
            names->txtTpFirst->setText(first);
            names->txtTpLast->setText(last);
            names->sitxTpSSN->SetText(ssn);
            names->cmdOK->click();
        });
        window->FileSave();
        window->FileClose(); // nothing changed since the save: no question
        QDir().mkpath(inbox);
        HouseholdSteps steps;
        const ReturnToAccountant::Outcome outcome = ReturnToAccountant::ReturnFiles({file}, inbox, steps);
        EXPECT_EQ(outcome.Written.size(), 1);
        for (const QString &name : QDir(folder.databasePath()).entryList({QStringLiteral("pl*")}, QDir::Files))
            QFile::remove(folder.databasePath() + name);
        return outcome.Written.value(0);
    }

    // The firm's "/preparer /edit" of a returned image: the number asked
    // for is typed, and the file closed for later editing.
    void EditReturned(const QString &image, const QString &ssn)
    {
        OnNextModal([ssn](QWidget *modal) {
            auto *login = qobject_cast<Password *>(modal);
            ASSERT_NE(login, nullptr);
            login->KivtxSSNEntry->SetText(ssn);
            login->cmdOk->click();
        });
        ASSERT_TRUE(window->OpenClientFile(image));
    }
    void CloseForEditing()
    {
        OnNextModal([](QWidget *modal) {
            auto *options = qobject_cast<frmSaveOptions *>(modal);
            ASSERT_NE(options, nullptr);
            options->cmdOK->click();
        });
        window->FileClose();
        ASSERT_TRUE(cd->FileName().isEmpty());
    }

    // A household's two returns, each its own image: the year begun with
    // File > New and returned, then worked on (its occupation) and returned
    // again, the first image made a day older. The household's machine is
    // then left empty.
    std::pair<QString, QString> TwoReturns(const QString &first, const QString &last, const QString &ssn)
    {
        window->FileNew();
        const QString file = cd->FileName();
        OnNextModal([&](QWidget *modal) {
            auto *names = qobject_cast<frmGetTPName *>(modal);
            EXPECT_NE(names, nullptr);
            if (!names)
                return;
            names->txtTpFirst->setText(first);
            names->txtTpLast->setText(last);
            names->sitxTpSSN->SetText(ssn);
            names->cmdOK->click();
        });
        window->FileSave();
        window->FileClose();
        HouseholdSteps steps;
        QStringList images;
        for (const QString &inbox : {folder.path() + QStringLiteral("first/"), folder.path() + QStringLiteral("second/")}) {
            QDir().mkpath(inbox);
            images << ReturnToAccountant::ReturnFiles({file}, inbox, steps).Written.value(0);
            EXPECT_FALSE(images.last().isEmpty());
            EXPECT_TRUE(cd->FileOpen(file));
            cd->CurrentDatabase().Execute(QStringLiteral("UPDATE [Form 101] SET [Occupation] = 'Nurse' "
                                                         "WHERE [Group Name] = 'Taxpayer'"));
            cd->FileClose(true);
        }
        QFile older(images.first());
        EXPECT_TRUE(older.open(QIODevice::ReadWrite));
        EXPECT_TRUE(older.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        older.close();
        for (const QString &name : QDir(folder.databasePath()).entryList({QStringLiteral("pl*")}, QDir::Files))
            QFile::remove(folder.databasePath() + name);
        return {images.first(), images.last()};
    }

    // The taxpayer's occupation the client file holds, read from a copy.
    static QString StoredOccupation(const QString &client)
    {
        const QString copy = ClosedFileMark::ReadOnlyCopy(client);
        auto db = DBEngine::Default().Workspaces(0).OpenDatabase(copy, false, true);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT [Occupation] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"));
        const QString value = rs->Eof() ? QString() : FieldText(rs->value(0));
        rs->Close();
        db->Close();
        ClosedFileMark::RemoveCopy(copy);
        return value;
    }

    // The firm's "/preparer /edit" from here on.
    static void FirmEdits()
    {
        Shell::Modes &modes = Shell::gModes();
        modes.BrandelMode = true;
        modes.FileMode = fmEdit;
        modes.SavePrompt = true;
        Shell::gClientData()->FileMode = fmEdit;
    }
};

TEST_F(FirmRoundTripTest, TwoClientsReturnedUnderOneNameAreBothKept)
{
    // The customization was installed at the start: the firm's name shows,
    // its data image is used up, its archive stays.
    EXPECT_EQ(cd->FirmName1(), QStringLiteral("Kiv & Co"));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblFirmName"))->text(), QStringLiteral("Kiv & Co"));
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("default.c1i")));
    EXPECT_TRUE(QFile::exists(folder.path() + InstallSource::FirmArchiveName()));

    // Three households, each begun with File > New; Park's organizer holds
    // a number that asks for no login.
    const QString inbox = folder.path() + QStringLiteral("inbox");
    const QString delaney = ReturnedYear("Ann", "Delaney", "123-45-6789", inbox + QStringLiteral("A/"));
    const QString chen = ReturnedYear("Wei", "Chen", "555-66-7777", inbox + QStringLiteral("B/"));
    const QString park = ReturnedYear("Li", "Park", "000-12-3456", inbox + QStringLiteral("C/"));
    for (const QString &image : {delaney, chen, park})
        EXPECT_EQ(QFileInfo(image).fileName(), QStringLiteral("pl000001.d1i"));

    // The firm edits them.
    Shell::Modes &modes = Shell::gModes();
    modes.BrandelMode = true;
    modes.FileMode = fmEdit;
    modes.SavePrompt = true;
    cd->FileMode = fmEdit;
    EditReturned(delaney, "123-45-6789");
    EXPECT_EQ(cd->FileName(), folder.databasePath() + QStringLiteral("pl000001.pl1"));
    EXPECT_EQ(cd->FirmName1(), QStringLiteral("Kiv & Co"));
    CloseForEditing();
    // Delaney's file listed once, its record beside it; Chen's image lands
    // beside them, as the firm's system puts returned images.
    ClientHeaderRecord record;
    record.LastName = QStringLiteral("Delaney");
    record.FirstName = QStringLiteral("Ann");
    const QString delaneysRecord = folder.databasePath() + QStringLiteral("pl000001.sta");
    WriteFile(delaneysRecord, record.ToBytes());
    const QByteArray delaneysFile = Bytes(folder.databasePath() + QStringLiteral("pl000001.pl1"));
    const QString here = folder.databasePath() + QStringLiteral("pl000001.d1i");
    ASSERT_TRUE(QFile::rename(chen, here));
    const QByteArray chensImage = Bytes(here);

    // Run by the firm's script: nobody there can type Chen's number, so the
    // image is refused, saying why, and stays as it came.
    struct Unattended {
        Unattended() { Dialogs::setUnattended(true); }
        ~Unattended() { Dialogs::setUnattended(false); }
    };
    {
        DialogScript script;
        script.answer(vbOK);
        {
            Unattended run;
            EXPECT_FALSE(window->OpenClientFile(here));
        }
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).text,
                  QStringLiteral("The file '") + here +
                      QStringLiteral("' asks for its client's Social Security Number, which a run without a person "
                                     "cannot give: it was not opened."));
    }
    EXPECT_TRUE(cd->FileName().isEmpty());
    EXPECT_EQ(Bytes(here), chensImage);
    EXPECT_FALSE(QFile::exists(folder.databasePath() + QStringLiteral("pl000002.pl1")));

    // The accountant types it: the status line tells where the import went.
    EditReturned(here, "555-66-7777");
    EXPECT_EQ(cd->FileName(), folder.databasePath() + QStringLiteral("pl000002.pl1"));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblStatus2"))->text(),
              QStringLiteral("PL000001.PL1 holds another client: PL000001.D1I was imported as PL000002.PL1."));
    CloseForEditing();

    // Park's image asks for no number: the firm's script opens it, and the
    // note is a message too (on the error stream).
    ASSERT_TRUE(QFile::rename(park, here));
    const QString note =
        QStringLiteral("PL000001.PL1 holds another client: PL000001.D1I was imported as PL000003.PL1.");
    {
        DialogScript script;
        script.answer(vbOK);
        {
            Unattended run;
            ASSERT_TRUE(window->OpenClientFile(here));
        }
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).text, note);
    }
    EXPECT_EQ(cd->FileName(), folder.databasePath() + QStringLiteral("pl000003.pl1"));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblStatus2"))->text(), note);
    CloseForEditing();

    EXPECT_EQ(Bytes(folder.databasePath() + QStringLiteral("pl000001.pl1")), delaneysFile);
    const QStringList lastNames{QStringLiteral("Delaney"), QStringLiteral("Chen"), QStringLiteral("Park")};
    for (int i = 0; i < lastNames.size(); ++i)
        EXPECT_EQ(cd->DatabaseClientIdentity(folder.databasePath() + QStringLiteral("pl00000%1.pl1").arg(i + 1))
                      .LastName,
                  lastNames.at(i));
    EXPECT_FALSE(QFile::exists(delaney));
    EXPECT_FALSE(QFile::exists(here));
    EXPECT_EQ(Bytes(delaneysRecord), record.ToBytes());
}

// A household's second return is taken as newer without a question when
// the firm opened and saved its first (File > Save, or only the Save
// Options' OK): what the open writes itself is no change. The firm's typed
// change since is asked about as one, and an older return after a newer
// one as older; No (the default) keeps the client file.
TEST_F(FirmRoundTripTest, AHouseholdsSecondReturnIsTakenAsNewerUnlessTheFirmChangedIt)
{
    const auto [first, second] = TwoReturns(QStringLiteral("Ann"), QStringLiteral("Delaney"), QStringLiteral("123-45-6789"));
    const QByteArray firstBytes = Bytes(first);
    const QByteArray secondBytes = Bytes(second);
    const QDateTime firstTime = QFileInfo(first).lastModified();
    const QString client = folder.databasePath() + QStringLiteral("pl000001.pl1");
    FirmEdits();
    const auto storedOccupation = [&client] { return StoredOccupation(client); };
    const auto putBack = [&](const QString &image, const QByteArray &bytes, const QDateTime &time) {
        Write(image, bytes);
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "File > Save" : "the Save Options' OK alone");
        putBack(first, firstBytes, firstTime);
        putBack(second, secondBytes, QDateTime::currentDateTime());
        QFile::remove(client);
        EditReturned(first, QStringLiteral("123-45-6789"));
        ASSERT_EQ(cd->FileName(), client);
        if (saved)
            window->FileSave();
        CloseForEditing();
        DialogScript script;
        EditReturned(second, QStringLiteral("123-45-6789"));
        EXPECT_TRUE(script.shown().isEmpty()) << script.shown().value(0).text.toStdString();
        EXPECT_EQ(cd->FileName(), client);
        CloseForEditing();
        EXPECT_EQ(storedOccupation(), QStringLiteral("Nurse"));
        EXPECT_FALSE(QFileInfo::exists(second));
    }

    // The first return's session stopped (its open's writes not kept), the
    // client file opened again later and saved (or its open killed, which
    // leaves the open's writes): the open's own writes are no change then
    // either.
    putBack(first, firstBytes, firstTime);
    putBack(second, secondBytes, QDateTime::currentDateTime());
    QFile::remove(client);
    EditReturned(first, QStringLiteral("123-45-6789"));
    EXPECT_EQ(window->CloseForStop(), client);
    EditReturned(client, QStringLiteral("123-45-6789"));
    window->FileSave();
    CloseForEditing();
    {
        DialogScript script;
        EditReturned(second, QStringLiteral("123-45-6789"));
        EXPECT_TRUE(script.shown().isEmpty()) << script.shown().value(0).text.toStdString();
        CloseForEditing();
    }
    EXPECT_EQ(storedOccupation(), QStringLiteral("Nurse"));

    // From a folder the firm may not write (a read-only share) likewise:
    // the image stays there, named, and the return is taken as newer.
    putBack(first, firstBytes, firstTime);
    putBack(second, secondBytes, QDateTime::currentDateTime());
    QFile::remove(client);
    EditReturned(first, QStringLiteral("123-45-6789"));
    CloseForEditing();
    {
        const QString inbox = QFileInfo(second).absolutePath();
        ASSERT_TRUE(QFile::setPermissions(inbox, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const auto writable = qScopeGuard([&inbox] {
            QFile::setPermissions(inbox, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        const FilePermissionsApply bits;
        DialogScript script;
        script.answer(vbOK);
        EditReturned(second, QStringLiteral("123-45-6789"));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("The file '") + second + QStringLiteral("' was imported as PL000001.PL1 but could not be removed: the folder '") + inbox + QStringLiteral("' cannot be written to."));
        CloseForEditing();
    }
    EXPECT_EQ(storedOccupation(), QStringLiteral("Nurse"));

    // The firm's change typed since the last import is asked about as one;
    // No keeps the client file with the change, and the return.
    putBack(first, firstBytes, firstTime);
    QFile::remove(second);
    putBack(second, secondBytes, QDateTime::currentDateTime());
    QFile::remove(client);
    EditReturned(first, QStringLiteral("123-45-6789"));
    auto *occupationBox = Shell::gCategories().Form(0)->Loaded()->Widget()->findChild<QLineEdit *>(QStringLiteral("txtTpOccup"));
    ASSERT_NE(occupationBox, nullptr);
    occupationBox->setFocus();
    QTest::keyClick(occupationBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(occupationBox, QStringLiteral("Teacher"));
    CloseForEditing();
    // The return's question, answered No (the default): the client file is
    // opened in its place.
    const auto askedNo = [&](const QString &image) {
        DialogScript script;
        script.answer(vbNo);
        EditReturned(image, QStringLiteral("123-45-6789"));
        EXPECT_EQ(cd->FileName(), client);
        CloseForEditing();
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().value(0).defaultButton, 2);
        return script.shown().value(0).text;
    };
    const QString question = QStringLiteral("\n\nDo you want to replace PL000001.PL1 with PL000001.D1I?");
    EXPECT_EQ(askedNo(second), QStringLiteral("The client file PL000001.PL1 was changed since the client's last return "
                                              "was imported: importing PL000001.D1I replaces the client file, and what "
                                              "was changed in it is lost.") + question);
    EXPECT_EQ(storedOccupation(), QStringLiteral("Teacher"));
    EXPECT_EQ(Bytes(second), secondBytes);

    // An older return after a newer one is asked about as older, and No
    // keeps the newer data.
    QFile::remove(client);
    EditReturned(second, QStringLiteral("123-45-6789"));
    CloseForEditing();
    putBack(first, firstBytes, firstTime);
    EXPECT_EQ(askedNo(first), QStringLiteral("The client file PL000001.PL1 was made from a return newer than "
                                             "PL000001.D1I: importing it replaces the client file with older data.") +
                                  question);
    EXPECT_EQ(storedOccupation(), QStringLiteral("Nurse"));
    EXPECT_EQ(Bytes(first), firstBytes);
}

// A client's recall files from the accountant's system hold no address
// copy: the first save of the client file made from one writes it, blank,
// and that is no change either. The next recall file is taken as newer
// without a question (File > Save, or only the Save Options' OK).
TEST_F(FirmRoundTripTest, ANewerRecallFileIsTakenAfterTheFirmOpenedAndSavedTheFirst)
{
    const QString recall = folder.path() + QStringLiteral("pl000001.r1i");
    const QString client = folder.databasePath() + QStringLiteral("pl000001.pl1");
    const auto recallOf = [](const QByteArray &occupation) {
        return "\\@101\r\n\\:1\r\n\\&1\r\n\\F49999\r\n\\O1\r\n.30  Frank\r\n.31  Moss\r\n.32  " + occupation +
               "\r\n.33  111-11-1111\r\n\\**\r\n";
    };
    FirmEdits();
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "File > Save" : "the Save Options' OK alone");
        QFile::remove(client);
        Write(recall, recallOf("Baker"));
        ASSERT_TRUE(window->OpenClientFile(recall));
        ASSERT_EQ(cd->FileName(), client);
        if (saved)
            window->FileSave();
        CloseForEditing();
        Write(recall, recallOf("Butcher"));
        DialogScript script;
        ASSERT_TRUE(window->OpenClientFile(recall));
        EXPECT_TRUE(script.shown().isEmpty()) << script.shown().value(0).text.toStdString();
        CloseForEditing();
        EXPECT_EQ(StoredOccupation(client), QStringLiteral("Butcher"));
    }
}

} // namespace
