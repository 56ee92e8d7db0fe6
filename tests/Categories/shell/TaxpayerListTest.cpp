// The taxpayer list's scan of the data folder, the single-client rule and
// the Social Security Number login.

#include "Categories/shell/taxpayers/ClientCheckOut.h"
#include "Categories/shell/taxpayers/Password.h"
#include "Categories/shell/taxpayers/Returns.h"
#include "Categories/shell/taxpayers/SsnLogin.h"
#include "Categories/shell/taxpayers/TaxpayerScan.h"
#include "Categories/shell/window/ClientFolder.h"
#include "KivControls/NumberBox.h"
#include "PLGlobal/clientdata/FirmCode.h"
#include "platform/dao/Database.h"
#include "platform/registry/Registry.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScreenShots.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/FileBytes.h"
#include "tests/support/X11Keys.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QPushButton>

namespace {

// Adds to the shell fixture a ready pair of clients and a way to compare a scan's rows as plain
// strings.
class TaxpayerListTest : public ShellFixture {
protected:
    // Two client files with their status records (a record alone is dropped).
    void TwoClients()
    {
        folder.newClientDatabase(QStringLiteral("pl000001.pl1"));
        WriteStatus("pl000001.sta", "Lee", "Ann", "123-45-6789");
        folder.newClientDatabase(QStringLiteral("pl000002.pl1"));
        WriteStatus("pl000002.sta", "Kim", "Bo", "222-33-4444");
    }
    // Runs a fresh scan on each call and gives the rows as "file|text". A scan also changes the
    // folder, dropping lone status records and writing missing ones, so the number and order of
    // calls matter to a test.
    QStringList RowTexts()
    {
        QStringList texts;
        for (const Returns::TaxpayerRow &row : Returns::ScanDataDirectory(folder.databasePath()))
            texts << row.FileName + QLatin1Char('|') + row.Text;
        return texts;
    }
};

TEST_F(TaxpayerListTest, ScanGroupsClientsAndKeepsTheStrongestFile)
{
    // WriteImage takes the first name before the last, WriteStatus the last before the first. The
    // image and the status record of client 1 differ on purpose, so the row shows which of them
    // supplied the name.
    WriteImage(Data("pl000001.c1i"), "Ann", "Image", "111-11-1111");
    folder.newClientDatabase("pl000001.pl1");
    WriteStatus("pl000001.sta", "Lee", "Ann", "123-45-6789");
    WriteStatus("pl000002.sta", "Lone", "Ray", "222-22-2222");
    WriteImage(Data("pl000003.c1i"), "Bo", "Kim", "333-33-3333");
    WriteImage(Data("default.c1i"), "Firm", "Data", "");

    const QStringList rows = RowTexts();
    // Five names go in and two rows come out: the image and database of pl000001 merge into one,
    // pl000002 has a record but no data, and default.c1i is not listed as a client.
    ASSERT_EQ(rows.size(), 2) << rows.join(' ').toStdString();
    // The database wins over the image as the row's file, and the name comes from the status
    // record: "Lee, Ann", not "Image, Ann".
    EXPECT_EQ(rows.at(0), QStringLiteral("pl000001.pl1|Lee, Ann\t03/04/02"));
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("pl000003.c1i|Kim, Bo\t"))) << rows.at(1).toStdString();
    // The scan deletes a status record that has no client file beside it.
    EXPECT_FALSE(QFile::exists(Data("pl000002.sta")));
    // The image's client got a status record, read by the next scan.
    ASSERT_TRUE(QFile::exists(Data("pl000003.sta")));
    ClientFileFacts facts;
    ASSERT_TRUE(Returns::GetClientFileInfo(Data("pl000003.sta"), facts));
    EXPECT_EQ(facts.LastName, QStringLiteral("Kim"));
    EXPECT_EQ(facts.SSN, QStringLiteral("333-33-3333"));
    EXPECT_EQ(facts.ClientId, QStringLiteral("ID7"));

    // Without the client database the row stands for the image.
    QFile::remove(Data("pl000001.pl1"));
    // The status record outlives the database, so name and date stay the same and only the file
    // name in the row changes to the image.
    EXPECT_EQ(RowTexts().value(0), QStringLiteral("pl000001.c1i|Lee, Ann\t03/04/02"));
}

// A file under a client database's name that is no client's is left out of
// the list without a word and as it is: the scan neither shows the damage,
// nor rebuilds the file, nor marks another program's database as closed.
TEST_F(TaxpayerListTest, ScanLeavesAStrangersFileOutQuietlyAndUntouched)
{
    WriteStatus("pl000001.sta", "Lee", "Ann", "123-45-6789");
    folder.newClientDatabase("pl000001.pl1");
    const QStringList strangers{"pl000007.pl1", "pl000008.pl1", "pl000009.pl1"};
    // The bytes are taken before the scan so that any write to these files, however small, shows
    // up in the comparison afterwards.
    const QList<QByteArray> before = WriteStrangers(strangers);
    // No answer is prepared, since no message is expected; the script is there to count any that
    // appear.
    DialogScript script;
    EXPECT_EQ(RowTexts(), QStringList{"pl000001.pl1|Lee, Ann\t03/04/02"});
    EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
    for (int i = 0; i < strangers.size(); ++i) {
        EXPECT_EQ(Bytes(Data(strangers.at(i))), before.at(i)) << strangers.at(i).toStdString();
        // The first eight characters are the base name, such as pl000007. The wildcard would
        // therefore also find a status record or any other file the scan left beside the stranger.
        EXPECT_EQ(QDir(folder.databasePath()).entryList({strangers.at(i).left(8) + "*"}, QDir::Files),
                  QStringList{strangers.at(i)});
    }
}

TEST_F(TaxpayerListTest, DatabaseWithoutStatusRecordNeedsNamesOutsideNormalMode)
{
    folder.newClientDatabase("pl000005.pl1");
    // A client database alone gives no row while it has no status record.
    EXPECT_TRUE(RowTexts().isEmpty());
    // A record with blank names is enough to bring the same database into the list, where "(No
    // Name)" takes the place of the name.
    WriteStatus("pl000005.sta", "", "", "");
    EXPECT_EQ(RowTexts(), QStringList{QStringLiteral("pl000005.pl1|(No Name)\t03/04/02")});
}

// Stands in for the check-out library: it reports every client as checked out and keeps what it
// was asked, so a test can check the exact bytes passed.
struct FakeCheckOut : ClientCheckOut {
    int PlClientChkOut(const QByteArray &fileName, const QByteArray &clientId, bool) override
    {
        asked << fileName + '|' + clientId;
        return 1;
    }
    QList<QByteArray> asked;
};

TEST_F(TaxpayerListTest, CheckedOutClientCannotBeChosen)
{
    FakeCheckOut library;
    // The pointer refers to a local object, so it has to be cleared again before the test ends. A
    // failed ASSERT in the modal handler still returns here and reaches that line.
    ClientCheckOut::SetCurrent(&library);
    WriteImage(Data("pl000004.c1i"), "", "", "");
    WriteStatus("pl000004.sta", "", "", "");
    OnNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<frmReturns *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("List of Taxpayers"));
        ASSERT_EQ(dialog->lstReturns->count(), 1);
        EXPECT_EQ(dialog->lstReturns->item(0)->text(), QStringLiteral("(No Name)\tchk'd out"));
        // The row is shown but can be neither opened nor deleted, which leaves Cancel as the way
        // out.
        EXPECT_FALSE(dialog->cmdOK->isEnabled());
        EXPECT_FALSE(dialog->cmdDelete->isEnabled());
        dialog->cmdCancel->click();
    });
    Returns::Display();
    ClientCheckOut::SetCurrent(nullptr);
    EXPECT_TRUE(Returns::LastChosen().FileName.isEmpty());
    ASSERT_EQ(library.asked.size(), 1);
    // Both arguments arrive with a closing zero byte. The length must be given, because a literal
    // read without it would end at the first zero: 12 + 1 for the file name, 1 for the bar, 10 + 1
    // for the client id make 25.
    EXPECT_EQ(library.asked.first(), QByteArray("pl000004.c1i\0|C-pl000004\0", 25));
}

TEST_F(TaxpayerListTest, OkChoosesTheRowsFileAndClient)
{
    WriteImage(Data("pl000006.c1i"), "Di", "Moe", "444-55-6666");
    OnNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<frmReturns *>(modal);
        ASSERT_NE(dialog, nullptr);
        // Nothing has been selected by the test, so OK being enabled means the list opens with its
        // row already chosen.
        EXPECT_TRUE(dialog->cmdOK->isEnabled());
        dialog->cmdOK->click();
    });
    Returns::Display();
    const Returns::Chosen &chosen = Returns::LastChosen();
    // The choice holds the full path, while the scan's rows carry the bare file name.
    EXPECT_EQ(chosen.FileName, Data("pl000006.c1i"));
    EXPECT_EQ(chosen.LastName, QStringLiteral("Moe"));
    EXPECT_EQ(chosen.SSN, QStringLiteral("444-55-6666"));
}

// Deleting a return deletes that client's files and no other client's.
TEST_F(TaxpayerListTest, DeleteTakesOnlyTheClientsOwnFiles)
{
    WriteImage(Data("pl000006.c1i"), "Di", "Moe", "444-55-6666");
    WriteStatus("pl000006.sta", "Moe", "Di", "444-55-6666");
    // This name begins like the client's but has a longer base name, so it belongs to another
    // client. It has no status record and therefore adds no row to the list.
    folder.newClientDatabase("pl000006.2001.pl1");
    DialogScript script;
    // The delete asks once for confirmation; without a Yes there would be nothing to compare
    // afterwards.
    script.answer(vbYes);
    OnNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<frmReturns *>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->lstReturns->count(), 1);
        dialog->lstReturns->setCurrentRow(0);
        dialog->cmdDelete->click();
        // The row must go at once, while the dialog is still open.
        EXPECT_EQ(dialog->lstReturns->count(), 0);
        dialog->cmdCancel->click();
    });
    Returns::Display();
    ASSERT_EQ(script.shown().size(), 1);
    // The pattern takes in all names with the shared prefix, so this checks both halves: the
    // client's image and status record are gone, and the longer-named database is still there.
    EXPECT_EQ(QDir(folder.databasePath()).entryList({"pl000006*"}, QDir::Files), QStringList{"pl000006.2001.pl1"});
}

TEST_F(TaxpayerListTest, OnlyOneClient)
{
    // Three results are told apart: the word "none" for an empty folder, a path for exactly one
    // client, and an empty string for more than one.
    EXPECT_EQ(ClientFolder::OnlyOneDB(folder.databasePath()), QStringLiteral("none"));
    folder.newClientDatabase("pl000001.pl1");
    WriteFile(Data("pl000001.c1i"), "x");
    // An image and a database with the same base name count as one client, and the database's path
    // is the one returned.
    EXPECT_EQ(ClientFolder::OnlyOneDB(folder.databasePath()), Data("pl000001.pl1"));
    WriteFile(Data("pl000002.c1i"), "x");
    EXPECT_EQ(ClientFolder::OnlyOneDB(folder.databasePath()), QString());
    // The database of client 1 and the image of client 2 remain. Clients are counted across both
    // file types, so the answer is still empty.
    QFile::remove(Data("pl000001.c1i"));
    EXPECT_EQ(ClientFolder::OnlyOneDB(folder.databasePath()), QString()); // two clients
}

TEST(SsnLoginTest, StoredNumbersThatMeanNone)
{
    // A blank text, an unfilled mask, a number starting with 000, and zero or less all mean that
    // no number is stored. 001-00-0000 below is the near miss that does count as one.
    for (const char *none : {"", "___-__-____", "000-12-3456", "0", "-1"})
        EXPECT_TRUE(SsnLogin::HasNoNumber(QString::fromLatin1(none))) << none;
    for (const char *some : {"123-45-6789", "001-00-0000"})
        EXPECT_FALSE(SsnLogin::HasNoNumber(QString::fromLatin1(some))) << some;
    // Hyphens are dropped and the leading zero disappears in the number, so 012-34-5678 gives
    // 12345678.
    EXPECT_EQ(SsnLogin::EnteredNumber(QStringLiteral("012-34-5678")), 12345678);
}

TEST(SsnLoginTest, OverrideCodes)
{
    // The day is passed in rather than read from the clock, which keeps the day's code the same on
    // each run.
    const QDate day(2002, 3, 4);
    const QString stored = QStringLiteral("123-45-6789");
    EXPECT_TRUE(SsnLogin::Accepts(stored, stored, QString(), 0, day));
    EXPECT_FALSE(SsnLogin::Accepts(QStringLiteral("123-45-6780"), stored, QString(), 0, day));
    // The firm's code, typed as the number.
    const QString firm = EncodeFirmCode(98765432, true);
    // The entry has nine digits, so the eight-digit firm number is typed with a leading zero:
    // 98765432 becomes 098-76-5432.
    EXPECT_TRUE(SsnLogin::Accepts(QStringLiteral("098-76-5432"), stored, firm, 0, day));
    EXPECT_FALSE(SsnLogin::Accepts(QStringLiteral("098-76-5433"), stored, firm, 0, day));
    // The code of the day works only with a multiplier set.
    const qint64 serial = QDate(1899, 12, 30).daysTo(day);
    // The padding to nine digits keeps the cuts on the next line at 3, 2 and 4 digits even when
    // the encoded number is short.
    const QString code = EncodeFirmCode(std::int32_t(serial * 7), false).rightJustified(9, QLatin1Char('0'));
    const QString typed = code.left(3) + '-' + code.mid(3, 2) + '-' + code.mid(5);
    EXPECT_TRUE(SsnLogin::Accepts(typed, stored, QString(), 7, day));
    EXPECT_FALSE(SsnLogin::Accepts(typed, stored, QString(), 0, day));
    // The same entry fails a day later, because the serial number it was built from has moved on
    // by one.
    EXPECT_FALSE(SsnLogin::Accepts(typed, stored, QString(), 7, day.addDays(1)));
}

TEST_F(TaxpayerListTest, LoginAsksForTheStoredNumber)
{
    // Validate is given the path of the status record, which holds both the name shown in the
    // prompt and the number to compare.
    WriteStatus("pl000009.sta", "Lee", "Ann", "123-45-6789");
    const QString file = Data("pl000009.sta");
    // Wrong, then right.
    DialogScript script;
    script.answer(vbOK);
    OnNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<Password *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Social Security Number Verification"));
        // The record stores last name and first name in that order; the prompt turns them round.
        EXPECT_EQ(dialog->lblGenText->text(), QStringLiteral("Please enter the Social Security Number for Ann Lee."));
        dialog->KivtxSSNEntry->SetText(QStringLiteral("123-45-6780"));
        dialog->cmdOk->click();
        // A refused number leaves the window open and empties the entry, so the second try starts
        // clean within the same Validate call.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Password::LastValidateState(), Password::Refused);
        EXPECT_TRUE(dialog->KivtxSSNEntry->Text().isEmpty());
        dialog->KivtxSSNEntry->SetText(QStringLiteral("123-45-6789"));
        dialog->cmdOk->click();
    });
    EXPECT_TRUE(Password::Validate(file));
    // One message for two tries: the wrong number raised it and the right one passed silently.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("Invalid Social Security Number entered.  Please try again."));
    EXPECT_EQ(script.shown().at(0).icon, vbExclamation);

    OnNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<Password *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->cmdCancel->click();
    });
    EXPECT_FALSE(Password::Validate(file));

    // No number stored, or team mode: no login.
    WriteStatus("pl000009.sta", "Lee", "Ann", "");
    // No modal handler is waiting here, so Validate has to return true without opening its window.
    EXPECT_TRUE(Password::Validate(file));
    // The number is put back first, so that team mode is the one thing that can explain the login
    // being skipped.
    WriteStatus("pl000009.sta", "Lee", "Ann", "123-45-6789");
    Shell::gModes().TeamMode = true;
    EXPECT_TRUE(Password::Validate(file));
}

// The first dark pixel of `band` in `shot`, from the left; -1 when none.
int FirstInk(const QImage &shot, const QRect &band)
{
    // Columns form the outer loop, so the first hit is the leftmost one at any height in the band.
    // QRect::right() and bottom() are the last pixels inside the rectangle, hence the "<=".
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (qGray(shot.pixel(x, y)) < 110)
                return x;
    return -1;
}

// The column captions over the list and the rows' dates, in logical pixels.
std::pair<int, int> DateColumnStarts(frmReturns &dialog)
{
    QListWidget *list = dialog.lstReturns;
    QWidget *captions = dialog.findChild<QWidget *>(QStringLiteral("lblColumns"));
    // The second row is needed for measuring, so a list with fewer than two is turned away
    // together with a missing caption. The negative results can't be mistaken for positions.
    if (!captions || list->count() < 2)
        return {-1, -2};
    QImage shot = dialog.grab().toImage();
    shot.setDevicePixelRatio(1);
    // Widgets are measured in logical pixels and the image in device pixels, so rectangles are
    // multiplied by the scale and results divided by it. At a scale of 1.5, a band starting at 100
    // is searched from 150, and ink found at 300 is returned as 200.
    const qreal scale = dialog.devicePixelRatioF();
    const auto device = [scale](const QRect &r) {
        return QRect(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale), qRound(r.height() * scale));
    };
    // Right of the names: from the middle of the first column on.
    const int from = list->viewport()->mapTo(&dialog, QPoint(list->viewport()->width() / 3, 0)).x();
    // Both bands share the same left edge and are mapped into the dialog's coordinates, which
    // makes the two results directly comparable.
    const QRect captionBand(from, captions->mapTo(&dialog, QPoint(0, 0)).y(), dialog.width() - from, captions->height());
    // The second row is measured because the callers select the first, whose highlight could be
    // dark enough to count as ink.
    const QRect row = list->visualItemRect(list->item(1));
    const QRect rowBand(from, list->viewport()->mapTo(&dialog, row.topLeft()).y(), dialog.width() - from, row.height());
    return {qRound(FirstInk(shot, device(captionBand)) / scale), qRound(FirstInk(shot, device(rowBand)) / scale)};
}

TEST_F(TaxpayerListTest, DatesStandUnderTheirCaption)
{
    TwoClients();
    frmReturns dialog;
    dialog.show();
    // The list must be laid out before its row rectangles and its picture mean anything.
    QApplication::processEvents();
    ASSERT_EQ(dialog.lstReturns->count(), 2);
    dialog.lstReturns->setCurrentRow(0);
    const auto [caption, date] = DateColumnStarts(dialog);
    // This check has to come before the comparison: the failure values -1 and -2 lie within the
    // tolerance of 3 and would pass as aligned.
    ASSERT_GT(caption, 0);
    EXPECT_NEAR(caption, date, 3);
    EXPECT_EQ(LayoutFaults(&dialog), QStringList());
}

// The login box takes the digits typed when it opens and after a wrong try,
// and is laid out from its font: nothing cut, nothing under the buttons.
TEST_F(TaxpayerListTest, TheLoginTakesTypedDigitsAtOnceAndAfterAWrongTry)
{
    WriteStatus("pl000009.sta", "Lee", "Ann", "123-45-6789");
    DialogScript script;
    script.answer(vbOK);
    OnNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<Password *>(modal);
        ASSERT_NE(dialog, nullptr);
        // Key presses go to the widget with the focus, and there is none until the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        EXPECT_EQ(LayoutFaults(dialog), QStringList());
        NumberBox *entry = dialog->KivtxSSNEntry;
        EXPECT_GE(entry->height(), entry->NumberTextBox()->minimumSizeHint().height());
        for (QPushButton *button : {dialog->cmdOk, dialog->cmdCancel})
            EXPECT_FALSE(entry->geometry().intersects(button->geometry())) << button->text().toStdString();
        // The test never clicks into the entry, so the focus must be there from the start.
        ASSERT_EQ(QApplication::focusWidget(), entry->NumberTextBox());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123456780"));
        // Nine bare digits were typed; the entry puts in the hyphens itself.
        EXPECT_EQ(entry->Text(), QStringLiteral("123-45-6780"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(dialog->isVisible());
        // Typing goes on with no click and no clearing. The expected text comes out right only if
        // the refusal emptied the entry and left the focus in it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123456789"));
        EXPECT_EQ(entry->Text(), QStringLiteral("123-45-6789"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(Password::Validate(Data("pl000009.sta")));
    EXPECT_EQ(script.shown().size(), 1);
}

// Under a real X display (scripts/xvfb-check, at each screen scale): the
// taxpayer list and the login as shown, and a login typed on the keyboard.
TEST_F(TaxpayerListTest, TheScreenShowsTheTaxpayerListAndTheLogin)
{
    // The keys at the end are sent through the X server, which other platforms, such as Qt's
    // offscreen one, do not have.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    TwoClients();
    {
        frmReturns list;
        list.show();
        // The picture is taken from a window that is really on the screen, so the test waits until
        // it is exposed before grabbing it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        Settle(&list);
        list.grab().save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("taxpayer-list"), &list));
        list.lstReturns->setCurrentRow(0);
        const auto [caption, date] = DateColumnStarts(list);
        EXPECT_NEAR(caption, date, 3);
        EXPECT_EQ(LayoutFaults(&list), QStringList());
    }
    // Stays false if the login never opens or an assertion leaves the handler early, so the last
    // check also covers a handler that did not run to its end.
    bool typed = false;
    OnNextModal([&typed](QWidget *modal) {
        auto *dialog = qobject_cast<Password *>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        Settle(dialog);
        dialog->grab().save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("ssn-login"), dialog));
        EXPECT_EQ(LayoutFaults(dialog), QStringList());
        // The closing carriage return submits the number, so the login ends without a click on OK.
        typed = TypeThroughX11(QStringLiteral("123456789\r"));
    });
    // This is Ann Lee's record from TwoClients, whose stored number is the one typed in the
    // handler.
    EXPECT_TRUE(Password::Validate(Data("pl000001.sta")));
    EXPECT_TRUE(typed);
}

} // namespace
