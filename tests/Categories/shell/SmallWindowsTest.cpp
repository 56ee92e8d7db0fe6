// The welcome letter, the year viewer and the product's version text.

#include "Categories/shell/about/AboutFirm.h"
#include "Categories/shell/about/AboutProduct.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/small/ProgressWindows.h"
#include "Categories/shell/small/frmCalendar.h"
#include "Categories/shell/small/frmSplash.h"
#include "Categories/shell/team/TeamTools.h"
#include "Categories/shell/window/WelcomeLetter.h"
#include "platform/registry/Registry.h"
#include "platform/ui/YearView.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/DialogScriptGTest.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

using SmallWindowsTest = ShellFixture;

// The folder and the name are joined with no separator in between, so the letter lands inside the
// folder as long as path() ends in one.
QString LetterOfProgramFolder(const TestProgramFolder &folder)
{
    return folder.path() + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
           QStringLiteral(".rtf");
}

TEST_F(SmallWindowsTest, WelcomeLetterReadsTheFirmsRtfAndKeepsTheCheckBox)
{
    // QFile::copy returns false when it can't write or the target already exists, so the assertion
    // stops the test before a letter other than the corpus one could be shown.
    ASSERT_TRUE(QFile::copy(QStringLiteral(RTF_CORPUS_DIR "/welcome.rtf"), LetterOfProgramFolder(folder)));
    // The handler has to be registered before ShowLetter, because the modal window blocks that
    // call until something closes it. An ASSERT inside the lambda leaves the lambda, not the test.
    OnNextModal([](QWidget *modal) {
        auto *letter = qobject_cast<frmWelcome *>(modal);
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->windowTitle(), QStringLiteral("Pelory"));
        EXPECT_TRUE(letter->RTF->toPlainText().startsWith(QStringLiteral("Smith & Jones\nDear client,")));
        EXPECT_FALSE(letter->chkDontShow->isHidden());
        EXPECT_TRUE(letter->chkDontShow->isChecked());
        // The box starts checked, so clearing it before the close gives the registry check below a
        // changed value to look for.
        letter->chkDontShow->setChecked(false);
        letter->cmdClose->click();
    });
    // An empty name stands for the program's own letter, which is the file copied above.
    WelcomeLetter::ShowLetter(QString());
    // The fallback is 1, so a result of 0 proves that closing the letter wrote the value; a
    // missing entry would read as 1 and fail.
    EXPECT_EQ(ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(),
                                         QStringLiteral("Show Intro Screen"), Variant(1))
                  .toLong(),
              0);
}

TEST_F(SmallWindowsTest, AMissingLetterIsReportedWithNoWindowAndNotOfferedAtOpening)
{
    const QString missing = folder.path() + QStringLiteral("gone.rtf");
    bool windowShown = false;
    // The handler records whether a letter window came up. The warning itself is answered by the
    // DialogScript below.
    OnNextModal([&windowShown](QWidget *modal) { windowShown = qobject_cast<frmWelcome *>(modal) != nullptr; });
    {
        DialogScript script;
        script.answer(vbOK);
        WelcomeLetter::ShowLetter(missing);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).text, QStringLiteral("Can't find the welcome letter file (") + missing +
                                                 QStringLiteral(")."));
        EXPECT_EQ(script.shown().at(0).icon, vbExclamation);
    }
    // Events still waiting in the queue run here, so a letter window opened late would set the
    // flag before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(windowShown);
    // Closing a named letter writes nothing.
    EXPECT_FALSE(Registry::readValue(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Show Intro Screen")));

    // Opening a file asks for no letter the program folder does not hold.
    DialogScript quiet;
    // This precondition gives the next check its meaning: silence from ShowIntroLetter counts as
    // the missing-file case once the program folder is known to hold no letter.
    ASSERT_FALSE(QFileInfo::exists(WelcomeLetter::ProgramLetter()));
    WelcomeLetter::ShowIntroLetter();
    EXPECT_TRUE(quiet.shown().isEmpty());
}

// The letter installed with the program reads as a letter.
TEST_F(SmallWindowsTest, TheProgramShipsAWelcomeLetter)
{
    const QString shipped = TestProgramFolder::builtProgramFolder() + QStringLiteral("pelrik01.rtf");
    ASSERT_TRUE(QFileInfo::exists(shipped)) << shipped.toStdString();
    // The form is built directly and never shown, so no modal handler is needed; Loaded() tells
    // whether the RTF was read.
    frmWelcome letter(shipped);
    ASSERT_TRUE(letter.Loaded());
    EXPECT_TRUE(letter.RTF->toPlainText().contains(QStringLiteral("Dear client,")));
    EXPECT_TRUE(letter.RTF->toPlainText().contains(QStringLiteral("File > Return to Accountant")));
}

TEST(YearViewerTest, StepsWrapInsideTheCenturyWindow)
{
    // The years run from 1914 to 2013 and wrap at both ends: one step past 2013 gives 1914, and
    // one step back from 1914 gives 2013. Month and day are kept where the target year has them;
    // 29 February 2000 stepped back becomes 28 February 1999.
    const struct {
        QDate from;
        int step;
        QDate to;
    } cases[] = {
        {QDate(2013, 6, 1), 1, QDate(1914, 6, 1)},
        {QDate(1914, 6, 1), -1, QDate(2013, 6, 1)},
        {QDate(1999, 2, 1), 1, QDate(2000, 2, 1)},
        {QDate(2000, 2, 29), -1, QDate(1999, 2, 28)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frmCalendar::StepYear(c.from, c.step), c.to) << c.from.toString().toStdString();
    frmCalendar calendar;
    // The same wrap is driven through the button, to show that the click reaches the control and
    // that its caption follows the new year.
    calendar.yearControl->SetDate(QDate(2013, 1, 5));
    calendar.cmdYearForward->click();
    EXPECT_EQ(calendar.yearControl->Date(), QDate(1914, 1, 5));
    EXPECT_EQ(calendar.yearControl->Caption(), QStringLiteral("1914"));
}

TEST(AboutFirmTest, NameLinesShareTheLargestSizeThatFitsBoth)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    // Widths are measured with the same bold font that is passed to FirmNameFontSize, so the
    // expected sizes hold whichever font the system substitutes for the named one.
    const auto widthAt = [&](int size, const QString &line) {
        QFont sized = font;
        sized.setPointSize(size);
        return QFontMetrics(sized).horizontalAdvance(line);
    };
    const QString shortLine = QStringLiteral("Lee & Co");
    // The width given is exactly that of the line at 24 points, so an exact fit must count as
    // fitting.
    EXPECT_EQ(AboutFirm::FirmNameFontSize(font, shortLine, shortLine, widthAt(24, shortLine)), 24);
    const QString longLine = QStringLiteral("Smith, Jones, Brown and Partners LLP");
    // The short line would fit at a larger size here; the long one decides, and both lines get 12.
    EXPECT_EQ(AboutFirm::FirmNameFontSize(font, longLine, shortLine, widthAt(12, longLine)), 12);
    // One pixel less than the long line needs at 8 points drops the result to 6, not 7.
    EXPECT_EQ(AboutFirm::FirmNameFontSize(font, longLine, shortLine, widthAt(8, longLine) - 1), 6);
}

TEST_F(SmallWindowsTest, DebugOptionsSetTheFirmOptionsAndReachTheSettingsAtTheEnd)
{
    // This is set before the dialog opens, because its check box is expected to show the firm
    // option's current value.
    cd->FirmShowDetail = true;
    frmOptions &options = frmOptions::Instance();
    OnNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<frmOptions *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->chkShowDetail->isChecked());
        dialog->chkShowDetail->setChecked(false);
        dialog->chkTimer->setChecked(true);
        dialog->close();
    });
    options.exec();
    EXPECT_FALSE(cd->FirmShowDetail);
    // This tests presence alone, whatever the value, so it can tell an option that was never
    // written from one stored as 0.
    const auto stored = [](const char *name) {
        return Registry::readValue(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(), QString::fromLatin1(name))
            .has_value();
    };
    // Closing the dialog has already changed cd->FirmShowDetail, but the registry must still be
    // untouched at this point.
    EXPECT_FALSE(stored("Enable Timer"));
    // Release is the step that writes the options to the registry; the checks after it depend on
    // this order.
    frmOptions::Release();
    EXPECT_EQ(ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(),
                                         QStringLiteral("Enable Timer"), Variant(0))
                  .toLong(),
              1);
    EXPECT_TRUE(stored("Show Detail"));
}

TEST_F(SmallWindowsTest, DataBindingsOfTheShownPanel)
{
    QWidget form;
    // The list is built from the object name and the DataField and Tag properties, so plain
    // widgets carrying these are enough. The form is their parent and deletes them.
    const auto bound = [&form](const char *name, const char *field, const char *tag) {
        auto *box = new QWidget(&form);
        box->setObjectName(QString::fromLatin1(name));
        box->setProperty("DataField", QString::fromLatin1(field));
        box->setProperty("Tag", QString::fromLatin1(tag));
    };
    bound("txtName", "Name", "I2");
    bound("txtCity", "City", "I1");
    bound("lblNote", "", "I2");
    // Panel 2 matches the tag I2. txtCity is on panel 1, and lblNote is left out because its
    // DataField is empty, so one row remains.
    frmDataBindings bindings(&form, 2);
    ASSERT_EQ(bindings.lstDataBindings->count(), 1);
    EXPECT_EQ(bindings.lstDataBindings->item(0)->text(), QStringLiteral("txtName\tName\t\tI2"));
    // A panel of -1 lifts the panel filter but not the need for a field: txtName and txtCity are
    // listed, lblNote still is not.
    frmDataBindings all(&form, -1);
    EXPECT_EQ(all.lstDataBindings->count(), 2);
}

TEST(CommandWindowTest, ShowsTheCommandLineReadOnly)
{
    // The quotes around the file name must survive, since the window shows the command line as it
    // was given.
    frmPeloran command(QStringLiteral("/peloranteam \"my file.pl1\""));
    EXPECT_EQ(command.windowTitle(), QStringLiteral("Pelory Simulator"));
    EXPECT_EQ(command.txtCommand->toPlainText(), QStringLiteral("/peloranteam \"my file.pl1\""));
    EXPECT_TRUE(command.txtCommand->isReadOnly());
}

TEST(ProgressWindowTest, ValuesAreLimitedAndTheWindowShows)
{
    frmProgress progress;
    progress.Display(QStringLiteral("Printing"), QStringLiteral("Starting"), false, true);
    EXPECT_TRUE(progress.shpProgress->isHidden());
    // Values are held between 0 and 100: -5 shows as 0 % and 150 as 100 %, in the label and the
    // bar alike.
    progress.SetProgress(-5);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.lblProgress->text(), QStringLiteral("0 %"));
    progress.SetProgress(150);
    EXPECT_EQ(progress.lblProgress->text(), QStringLiteral("100 %"));
    EXPECT_EQ(progress.shpProgress->value(), 100);
    // The click is remembered for the caller to read through Cancelled(); Done() is what the test
    // relies on to take the window down.
    progress.cmdCancel->click();
    EXPECT_TRUE(progress.Cancelled());
    progress.Done();
    EXPECT_FALSE(progress.isVisible());
}

TEST(SplashTest, EachStepAddsADot)
{
    // Two calls must leave exactly two dots after the text, so the dots accumulate from call to
    // call.
    frmSplash splash;
    splash.AdvanceProgress();
    splash.AdvanceProgress();
    EXPECT_EQ(splash.Label1->text(), QStringLiteral("Loading .."));
}

TEST(AboutProductTest, VersionText)
{
    // The second number is padded to three digits, so 17 becomes 017 and 5 becomes 005.
    EXPECT_EQ(AboutProduct::VersionText(2, 17), QStringLiteral("Version  2.017"));
    EXPECT_EQ(AboutProduct::VersionText(1, 5), QStringLiteral("Version  1.005"));
}

} // namespace
