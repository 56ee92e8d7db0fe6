// Installing clients and the firm customization from a folder of the
// accountant's files.

#include "Categories/shell/install/InstallSource.h"
#include "Categories/shell/install/Installer.h"
#include "Categories/shell/install/frmInstallPL.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/taxpayers/ClientFileInfo.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Runs the install dialog and the functions under it against a scratch source folder, then checks
// which files of the data folder appear, change or stay. A test writes images or archives into the
// source, has them listed by the dialog or by InstallSource::ScanFolder, and installs through
// cmdOK or Installer::CopyOrExplode. Boxes go to a DialogScript, which has to exist before the
// click or listing that raises them. The image built here is a header record with the client's
// names followed by filler text: enough to be listed and copied out of an archive, with no
// database inside.
QByteArray ClientImage(const QString &last, const QString &first)
{
    ClientHeaderRecord header;
    header.LastName = last;
    header.FirstName = first;
    return header.ToBytes() + QByteArray("image text");
}

// The source is a subfolder of the temporary directory, not the directory itself, so a file
// written to "../x" still lands where Escaped() can look for it and where the clean-up removes it.
class InstallTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(QDir(sourceParent.path()).mkpath(QStringLiteral("src")));
        source.setPath(sourceParent.filePath(QStringLiteral("src")));
    }
    QString Source(const QString &name) const { return source.filePath(name); }
    // Installs every client the source folder lists, the one box answered;
    // the boxes shown.
    QList<DialogRecord> InstallAll(int answer)
    {
        frmInstallPL dialog;
        dialog.SetSourceFolder(source.path());
        dialog.cmdSelAll->click();
        // Created after the folder is listed, so the records returned are those of the click on OK
        // alone. They are returned by value and outlive the script and the dialog.
        DialogScript script;
        script.answer(answer);
        dialog.cmdOK->click();
        return script.shown();
    }
    // Where a name "../x" of the source would land.
    QString Escaped() const { return sourceParent.filePath(QStringLiteral("x")); }

    QTemporaryDir sourceParent;
    QDir source;
};

TEST_F(InstallTest, ImagesOfAFolderAreListedAndInstalled)
{
    WriteImage(Source("pl000001.c1i"), "Ann", "Lee", "111-11-1111");
    WriteImage(Source("pl000002.c1i"), "Bo", "Kim", "222-22-2222");
    WriteFile(Source("pl000003.d1i"), "returned image, not listed");
    frmInstallPL dialog;
    dialog.SetSourceFolder(source.path());
    ASSERT_EQ(dialog.lstTaxpayers->count(), 2);
    QStringList rows{dialog.lstTaxpayers->item(0)->text(), dialog.lstTaxpayers->item(1)->text()};
    // The order of the rows is not part of what is tested; sorting puts "Kim, Bo" ahead of "Lee,
    // Ann" whichever file was listed first.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"Kim, Bo", "Lee, Ann"}));
    // Listing selects nothing by itself, and OK stays disabled until a row is selected.
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    dialog.cmdSelAll->click();
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    DialogScript script;
    script.answer(vbOK);
    dialog.cmdOK->click();
    EXPECT_EQ(script.shown().at(0).text,
              QStringLiteral("To access the Pelory data just installed, select Open from the File Menu."));
    EXPECT_TRUE(QFile::exists(Data("pl000001.c1i")));
    EXPECT_TRUE(QFile::exists(Data("pl000002.c1i")));
}

// A source folder's files that are no client's images are only read: the
// listing opens no database, names the image it cannot unpack (and lists
// no row for it), and leaves every file as it was.
TEST_F(InstallTest, StrangersFilesOfTheSourceAreOnlyRead)
{
    WriteImage(Source("pl000001.c1i"), "Ann", "Lee", "111-11-1111");
    WriteStranger(folder, Source("pl000002.c1i"), Stranger::OtherProgramsDatabase);
    WriteStranger(folder, Source("pl000003.pl1"), Stranger::DamagedDatabase);
    const QByteArray image = Bytes(Source("pl000002.c1i"));
    const QByteArray database = Bytes(Source("pl000003.pl1"));
    // Here the script comes before SetSourceFolder, because the listing itself raises the box
    // about the image that cannot be unpacked.
    DialogScript script;
    script.answer(vbOK);
    frmInstallPL dialog;
    dialog.SetSourceFolder(source.path());
    ASSERT_EQ(dialog.lstTaxpayers->count(), 1);
    EXPECT_EQ(dialog.lstTaxpayers->item(0)->text(), QStringLiteral("Lee, Ann"));
    // Two of the three files are strangers but only one box is due: the .c1i is tried as an image
    // and reported, while the .pl1 is passed over without a word.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown().at(0).text.startsWith(QStringLiteral("An error occurred attempting to open the file ") +
                                                     Source("pl000002.c1i") + "."));
    EXPECT_EQ(Bytes(Source("pl000002.c1i")), image);
    EXPECT_EQ(Bytes(Source("pl000003.pl1")), database);
    // The exact list also catches a file left beside the sources, such as an unpacked copy, which
    // comparing the bytes of the two strangers would miss.
    EXPECT_EQ(source.entryList(QDir::Files), (QStringList{"pl000001.c1i", "pl000002.c1i", "pl000003.pl1"}));
}

TEST_F(InstallTest, DataFolderIsReserved)
{
    frmInstallPL dialog;
    dialog.SetSourceFolder(folder.databasePath());
    EXPECT_EQ(dialog.lblHelp->text(), QStringLiteral("** This is a RESERVED directory for Pelory **"));
    // The dialog is never shown, so isVisible() would be false for any of its children; isHidden()
    // is true only if the list itself was hidden.
    EXPECT_TRUE(dialog.lstTaxpayers->isHidden());
}

TEST_F(InstallTest, ArchiveEntriesAreInstalledAloneAndAPlantedPathRefusesTheArchive)
{
    // Of the four entries only the two client images become rows. The apostrophe in the last name
    // is U+2019, which Latin-1 lacks, so reading the header as Latin-1 could not give the expected
    // text.
    WriteFile(Source("clients.g1i"), ArchiveEntry("pl000004.c1i", ClientImage("Moe", "Di")) +
                                         ArchiveEntry("default.c1i", "firm") +
                                         ArchiveEntry("evil.so", "code") +
                                         ArchiveEntry("pl000005.c1i", ClientImage(QString::fromUtf8("O’Ng"), "Al")));
    WriteFile(Source("planted.x1i"), ArchiveEntry("pl000006.c1i", ClientImage("Ox", "Cy")) +
                                         ArchiveEntry("../x", "escaped"));
    const InstallSource::Scan scan = InstallSource::ScanFolder(source.path());
    ASSERT_EQ(scan.Entries.size(), 2);
    EXPECT_EQ(scan.Entries.at(0).Text, QStringLiteral("Moe, Di"));
    EXPECT_EQ(scan.Entries.at(0).EntryName, QStringLiteral("pl000004.c1i"));
    // Names read in the header's own code page, as the taxpayer list reads them.
    EXPECT_EQ(scan.Entries.at(1).Text, QString::fromUtf8("O’Ng, Al"));
    // The first entry of this archive is a proper client image, yet none is listed: one path
    // leading out of the folder rules out the whole archive.
    EXPECT_TRUE(InstallSource::ArchiveEntries(Source("planted.x1i")).isEmpty());

    ASSERT_TRUE(Installer::CopyOrExplode(source.path(), scan.Entries.at(0), folder.databasePath(), false));
    // The archive holds pl000004 and pl000005, and only the chosen entry may arrive.
    EXPECT_EQ(QDir(folder.databasePath()).entryList({"pl00000*"}, QDir::Files), QStringList{"pl000004.c1i"});
    // The firm's data image comes along by its own name, where the
    // customization step imports it from.
    EXPECT_EQ(Bytes(folder.path() + QStringLiteral("default.c1i")), QByteArray("firm"));
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("evil.so")));
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("pl000005.c1i")));
    EXPECT_FALSE(QFile::exists(Escaped()));

    // Unpacking the planted archive itself fails and writes nothing.
    InstallSource::Entry planted{QStringLiteral("Ox, Cy"), QStringLiteral("planted.x1i"), QStringLiteral("pl000006.c1i"), {}};
    EXPECT_FALSE(Installer::CopyOrExplode(source.path(), planted, folder.databasePath(), false));
    // pl000006.c1i stands ahead of "../x" in the archive, so its absence shows that a bad path
    // further on also keeps out the entries before it.
    EXPECT_FALSE(QFile::exists(Data("pl000006.c1i")));
    EXPECT_FALSE(QFile::exists(Escaped()));
}

TEST_F(InstallTest, FailedUnpackOverwritesNothing)
{
    folder.newClientDatabase("pl000007.pl1");
    WriteStatus("pl000007.sta", "Old", "Client", "");
    // The entry claims more data than the archive holds.
    WriteFile(Source("clients.g1i"), ArchiveEntry("pl000007.c1i", ClientImage("New", "Client"), 100000));
    frmInstallPL dialog;
    dialog.SetSourceFolder(source.path());
    // The header can still be read from the short entry, so the client is listed and the shortage
    // only shows when it is unpacked.
    ASSERT_EQ(dialog.lstTaxpayers->count(), 1);
    dialog.lstTaxpayers->item(0)->setSelected(true);
    // click() does nothing on a disabled button, so OK is enabled outright and does not depend on
    // the selection's signal.
    dialog.cmdOK->setEnabled(true);
    DialogScript script;
    // The answers are used in order: Yes to the overwrite question, then Cancel to the box about
    // the failed copy.
    script.answer(vbYes).answer(vbCancel);
    dialog.cmdOK->click();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("The data file for 'New, Client' is already installed in your "
                                                        "Pelory data directory.\n\nDo you wish to overwrite it?"));
    EXPECT_TRUE(script.shown().at(1).text.startsWith(QStringLiteral("Unable to successfully copy file '")));
    // Yes was answered, yet both old files must remain: the installed client may be removed only
    // after the new copy is complete, and the partial copy must not stay.
    EXPECT_TRUE(QFile::exists(Data("pl000007.pl1")));
    EXPECT_TRUE(QFile::exists(Data("pl000007.sta")));
    EXPECT_FALSE(QFile::exists(Data("pl000007.c1i")));
}

TEST_F(InstallTest, OverwriteReplacesTheClientsFilesOnceTheCopyIsComplete)
{
    folder.newClientDatabase("pl000008.pl1");
    WriteStatus("pl000008.sta", "Old", "Client", "");
    // Another client, whose name runs on past a dot.
    folder.newClientDatabase("pl000008.2001.pl1");
    WriteImage(Source("pl000008.c1i"), "New", "Client", "");
    const InstallSource::Scan scan = InstallSource::ScanFolder(source.path());
    ASSERT_EQ(scan.Entries.size(), 1);
    ASSERT_TRUE(Installer::IsInstalled(scan.Entries.at(0), folder.databasePath()));
    ASSERT_TRUE(Installer::CopyOrExplode(source.path(), scan.Entries.at(0), folder.databasePath(), true));
    // The client's old .pl1 and .sta are gone and the new image is in their place. The pattern
    // also matches pl000008.2001.pl1, which has to survive: taking the name only up to its first
    // dot would delete that other client.
    EXPECT_EQ(QDir(folder.databasePath()).entryList({"pl000008*"}, QDir::Files),
              (QStringList{"pl000008.2001.pl1", "pl000008.c1i"}));
}

TEST_F(InstallTest, FirmArchiveGivesOnlyTheFirmsFiles)
{
    const QString program = Installer::ProgramName().toLower();
    WriteFile(Source("Pelrik01.g1i"), ArchiveEntry((program.left(9) + ".rtf").toLatin1(), "{\\rtf1 letter}") +
                                          ArchiveEntry("evil.so", "code"));
    frmInstallPL dialog;
    dialog.SetSourceFolder(source.path());
    // No client is listed or selected here; the firm's archive alone is enough to enable OK.
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    EXPECT_TRUE(dialog.lblHelp->text().startsWith(QStringLiteral("This drive/directory contains customization data")));
    Installer::InstallFirmCustomization(source.path() + QLatin1Char('/'));
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("evil.so")));
}

// Every organizer begun with File > New is pl000001: another household's
// image of that name is installed under the next client number, without the
// overwrite question and without touching the installed client; the same
// client coming back is asked about as before.
TEST_F(InstallTest, AnotherClientUnderAnInstalledName)
{
    cd->FileNew();
    // Clears the table so that the Taxpayer row inserted next is the only one.
    cd->CurrentDatabase().Execute(QStringLiteral("DELETE * FROM [Form 101]"));
    cd->CurrentDatabase().Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], "
                                                 "[Last Name], [SSN]) VALUES ('Taxpayer', 1, 'Ann', 'Delaney', "
                                                 "'123-45-6789')"));
    cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Delaney"));
    cd->SetTpSSN(QStringLiteral("123-45-6789"));
    const QString installed = cd->FileName();
    // The mode of a file the program created itself, kept to compare with the installed image: a
    // plain copy would carry over the mode of the source file instead.
    const QFileDevice::Permissions newFileMode = QFileInfo(installed).permissions();
    cd->FileClose(true);
    // Read after FileClose, so that whatever closing writes is already in the bytes compared
    // later.
    const QByteArray delaney = Bytes(installed);

    WriteImage(Source("pl000001.c1i"), "Wei", "Chen", "555-66-7777");
    QList<DialogRecord> shown = InstallAll(vbOK);
    // One box means that no overwrite question came before the closing message, although pl000001
    // is taken.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).text,
              QStringLiteral("To access the Pelory data just installed, select Open from the File Menu."));
    EXPECT_EQ(Bytes(installed), delaney);
    EXPECT_FALSE(QFile::exists(Data("pl000001.c1i")));
    ClientFileFacts facts;
    // The number after pl000001 is free, so the image arrives as pl000002.c1i, and its header must
    // name Chen.
    ASSERT_TRUE(Returns::GetClientFileInfo(Data("pl000002.c1i"), facts));
    EXPECT_EQ(facts.LastName, QStringLiteral("Chen"));
    EXPECT_EQ(QFileInfo(Data("pl000002.c1i")).permissions(), newFileMode);

    // Delaney's own image: the question, and No keeps her file.
    WriteImage(Source("pl000001.c1i"), "Ann", "Delaney", "123-45-6789");
    shown = InstallAll(vbNo);
    // After No the question is the only box; a second one would mean that the install went on.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).text.startsWith(QStringLiteral("The data file for 'Delaney, Ann' is already")));
    EXPECT_EQ(Bytes(installed), delaney);
    EXPECT_FALSE(QFile::exists(Data("pl000001.c1i")));
}

// Installing the firm's customization alone keeps the start-up's offer to
// install clients; it is noted in the program's INI file.
TEST_F(InstallTest, ACustomizationOnlyInstallKeepsTheStartUpOffer)
{
    // Points the INI file into the test's own folder, where the install's note is written and read
    // back.
    Shell::gModes().IniFile = folder.path() + QStringLiteral("pelrik01.ini");
    ShellUtility::WriteRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Prompt For Disk"),
                                Variant(1));
    WriteFirmImage(Source("default.c1i"), "Kiv & Co");
    frmInstallPL dialog;
    dialog.SetSourceFolder(source.path());
    DialogScript script;
    script.answer(vbOK);
    dialog.cmdOK->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("Customization data successfully installed."));
    // The default given is 0, so reading 1 proves that the value set above is still stored, and
    // not merely that it is missing.
    EXPECT_EQ(ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(),
                                         QStringLiteral("Prompt For Disk"), Variant(0))
                  .toLong(),
              1);
    // With an empty default, "0" can only come from a value the install wrote.
    EXPECT_EQ(ShellUtility::ReadIniString(QStringLiteral("General"), QStringLiteral("Prompt For Disk"), QString()),
              QStringLiteral("0"));
}

// The folder's caption reads "Directory:" with its access key, which takes
// the focus to the folder box.
TEST_F(InstallTest, TheFolderCaptionHasItsAccessKey)
{
    frmInstallPL dialog;
    QLabel *caption = nullptr;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->text() == QStringLiteral("&Directory:"))
            caption = label;
    ASSERT_NE(caption, nullptr);
    // Qt gives the focus to a label's buddy when its access key is pressed, so checking the buddy
    // is enough and the dialog need not be shown.
    EXPECT_EQ(caption->buddy(), dialog.Dir1);
}

} // namespace
