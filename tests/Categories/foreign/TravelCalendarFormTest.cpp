// The travel calendar as a user works it: the host country asked for on
// opening, days marked by click and drag, undo, countries added, edited
// and removed, the year view, and Close saving what a second opening reads.

#include "Categories/foreign/ForeignDataRules.h"
#include "Categories/foreign/frmcalder.h"
#include "KivControls/PicCommand.h"
#include "PLPrint/PrintOut.h"
#include "platform/gdi/PdfDestination.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/Categories/foreign/CountryAnswers.h"
#include "tests/Categories/formkit/StandInShellWindow.h"
#include "Categories/protocol/ShellState.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/DiscardQuestion.h"
#include "tests/support/ThrowAway.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TestProgramFolder.h"

#include "platform/ui/MonthCalendar.h"
#include "platform/ui/YearCalendar.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Works the real form through mouse, key and button events and then looks at the day faces, the
// stored rows or the printed pages. A test that expects a prompt sets up its answers before
// calling Open, because the prompt comes up while Open waits.
class TravelCalendarFormTest : public StoreTest {
protected:
    void TearDown() override
    {
        // The form was given the store by reference, so it goes before the base class tears down.
        form.reset();
        StoreTest::TearDown();
    }

    // Opens the calendar of person 1 and lets its first activation run.
    void Open(CalendarOpener opener = {.entity = 1})
    {
        // On a second opening the new form is built before the assignment destroys the earlier
        // one, so for a moment both exist on the same store.
        form = std::make_unique<frmcalder>(*store, opener);
        // Set before show, so the button is known by the time the first activation runs.
        form->OpenerButton = &button;
        form->show();
        // The first activation includes the host-country prompt. A failed assertion here leaves
        // only this helper; the test itself goes on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->FirstActivationDone(); }));
    }

    void ShowMonth(const QDate &day) { form->SSMonth1->SetDate(day); }

    void Mouse(QEvent::Type type, const QDate &day, Qt::MouseButtons held)
    {
        // The month is brought up first, since the rectangle asked for next must be that of a day
        // on view.
        ShowMonth(day);
        const QPointF at = form->SSMonth1->DayRect(day).center();
        // The held buttons are the state after the event: left for a press or move, none for a
        // release.
        QMouseEvent event(type, at, form->SSMonth1->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        // sendEvent returns after the widget has handled the event, so a test can check the day at
        // once.
        QApplication::sendEvent(form->SSMonth1, &event);
    }
    void Drag(const QDate &from, const QList<QDate> &through)
    {
        // Moves go only to the days listed. A drag from 7 to 11 May sends one move, to the 11th,
        // and the calendar must fill in the 8th to the 10th itself.
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (const QDate &day : through)
            Mouse(QEvent::MouseMove, day, Qt::LeftButton);
        // With no days to pass through, press and release fall on the same day, which is a click.
        Mouse(QEvent::MouseButtonRelease, through.isEmpty() ? from : through.last(), Qt::NoButton);
    }
    void Click(const QDate &day) { Drag(day, {}); }

    QString Style(const QDate &day) const { return form->SSMonth1->Day(day).StyleSet(); }
    // This is the text on the face, which may be shortened, so it does not prove which country a
    // day holds.
    QString Caption(const QDate &day) const { return form->SSMonth1->Day(day).Caption(); }

    void Choose(QRadioButton *option)
    {
        // A click made by program does not move the focus as a user's click does, so the window is
        // activated and the option focused first.
        QApplication::setActiveWindow(option->window());
        option->setFocus();
        option->click();
    }

    QStringList Rows(const char *sql) { return Column(QString::fromLatin1(sql)); }

    // The Foreign category printed: the words of its pages.
    QList<PdfWord> PrintedWords()
    {
        // The folder and what is in it are deleted on return, so the words are read out before
        // then.
        QTemporaryDir pdfDir;
        const QString pdfPath = pdfDir.filePath(QStringLiteral("organizer.pdf"));
        const QString definitions = pdfDir.filePath(QStringLiteral("plprnt01.mst"));
        // The job opens a copy of the definitions in the temporary folder, not the one in the
        // program folder.
        EXPECT_TRUE(QFile::copy(TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst"), definitions));
        {
            // The block ends the destination before the PDF is read. The job is declared after it
            // and so is destroyed first, while the destination it points to still exists.
            Gdi::PdfDestination pdf(pdfPath);
            PrintOut job;
            job.Initialize(definitions, store->GetDatabase(), store.get());
            job.SetDestination(&pdf);
            job.PrintReturn(QStringLiteral("Foreign\t"));
            job.Terminate();
        }
        QString error;
        const QList<PdfWord> words = ReadPdfWords(pdfPath, &error);
        // An ASSERT cannot be used in a function that returns a value, so callers that need words
        // check for them again.
        EXPECT_FALSE(words.isEmpty()) << error.toStdString();
        return words;
    }
    // The lines of words (left to right) in a box of a page, in points.
    static QStringList Lines(const QList<PdfWord> &words, int page, const QRectF &box)
    {
        // Sorted maps put the words in reading order, rows from the top and words from the left,
        // whatever order the PDF gives them in.
        QMap<int, QMap<double, QString>> rows;
        // A word counts when its top left corner is in the box, even if it runs out of it. Rows
        // are steps of 3 points: tops at 100 and 100.4 both round to 33 and share a line, while
        // 101 rounds to 34.
        for (const PdfWord &w : words)
            if (w.page == page && box.contains(QPointF(w.xMin, w.yMin)))
                rows[qRound(w.yMin / 3)][w.xMin] = w.text;
        QStringList found;
        for (const auto &row : rows)
            found << QStringList(row.values()).join(QLatin1Char(' '));
        return found;
    }
    // The first page holding the title; 0 when none does.
    static int Titled(const QList<PdfWord> &words, const QString &title)
    {
        // The last word's page serves as the page count, which needs the words in page order; the
        // empty check comes first because last() needs an element.
        for (int page = 1; !words.isEmpty() && page <= words.last().page; ++page) {
            // The words are joined with single blanks, so a title is found even where it breaks
            // over two lines.
            QString text;
            for (const PdfWord &w : words)
                if (w.page == page)
                    text += w.text + QLatin1Char(' ');
            if (text.contains(title))
                return page;
        }
        return 0;
    }

    // Declared before the form that points to it, so it is destroyed after it.
    PicCommand button;
    std::unique_ptr<frmcalder> form;
};

TEST_F(TravelCalendarFormTest, TheFirstCountryIsTheHostWithItsWeekdaysWorking)
{
    CountryAnswers answers{QStringLiteral("France")};
    Open();
    ASSERT_EQ(answers.prompts, QStringList{"Enter the name of your host country:"});
    EXPECT_EQ(form->cmbCountry->itemText(0), QStringLiteral("France (host)"));
    // The first opening stores this entry, whose value a later opening can read.
    EXPECT_EQ(store->GetMiscEntry(QStringLiteral("Dont Show Calendar Help")).toBool(), true);
    int working = 0, resting = 0;
    // The whole of 2001 is filled from the one answer, without a single click.
    for (QDate day(2001, 1, 1); day.year() == 2001; day = day.addDays(1)) {
        ASSERT_EQ(Caption(day), QStringLiteral("France"));
        const bool weekend = day.dayOfWeek() >= 6;
        ASSERT_EQ(Style(day), weekend ? QStringLiteral("IN") : QStringLiteral("IW")) << day.toString().toStdString();
        // The year view must carry the same style for each day as the month view.
        ASSERT_EQ(form->SSYear1->Day(day).StyleSet(), Style(day));
        (weekend ? resting : working) += 1;
    }
    // 2001 is 52 weeks and one day, starting on a Monday: 52 times 5 plus 1 weekdays, and 52 times
    // 2 weekend days.
    EXPECT_EQ(working, 261);
    EXPECT_EQ(resting, 104);
    // The filling stops at the period's end although the window goes on through 2002.
    EXPECT_EQ(Style(QDate(2002, 1, 1)), QStringLiteral("OC"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Travel and Work Day Information"));
}

// A first use where no help is installed asks for no help (the main window
// would say "Help is not installed."), and the host-country prompt opens
// laid out, its prompt shown whole, with typing going to the name box.
TEST_F(TravelCalendarFormTest, AFirstUseWithoutHelpInstalledAsksForTheHostCountryOnly)
{
    // Takes the main window's place and records the help keys asked for, so the list can be shown
    // to be empty.
    StandInShellWindow main;
    Shell::SetMainWindow(&main);
    QSize dialogSize, dialogHint;
    int promptWidth = 0, promptHint = 0;
    bool typedIntoName = false;
    QTimer look;
    // Open does not return while the prompt waits for an answer, so the prompt is measured and
    // answered from a timer that runs meanwhile.
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // The cast gives null for other top-level windows, and the flag stops a second pass
            // once the name has been typed.
            auto *dialog = qobject_cast<frmCalderDialog *>(widget);
            if (!dialog || !dialog->isVisible() || typedIntoName)
                continue;
            dialogSize = dialog->size();
            dialogHint = dialog->sizeHint();
            promptWidth = dialog->lblPrompt->width();
            promptHint = dialog->lblPrompt->sizeHint().width();
            // The keys go to whatever has the focus, not to the name box by name; otherwise the
            // text would arrive even if the prompt opened with the focus elsewhere.
            QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, QStringLiteral("Peru"));
            typedIntoName = dialog->txtCountry->text() == QStringLiteral("Peru");
            // Accepting the prompt lets the opening go on, so the sizes had to be taken before
            // this.
            dialog->cmdOK->click();
        }
    });
    // Started before Open, as nothing after Open runs until the prompt is gone.
    look.start(5);
    Open();
    look.stop();
    // The window is local to this test, so the shell's pointer is cleared before it goes out of
    // scope.
    Shell::SetMainWindow(nullptr);
    EXPECT_EQ(main.helpKeys, QStringList());
    EXPECT_TRUE(typedIntoName);
    EXPECT_GE(dialogSize.width(), dialogHint.width());
    EXPECT_GE(dialogSize.height(), dialogHint.height());
    EXPECT_GE(promptWidth, promptHint);
    EXPECT_EQ(form->cmbCountry->itemText(0), QStringLiteral("Peru (host)"));
}

// The country's name goes back to the accountant: a character the returned
// files cannot hold is refused as every text entry refuses it, typed or
// pasted, each time, and the name stays as it was; the keys after it land.
TEST_F(TravelCalendarFormTest, TheCountryNameRefusesCharactersTheReturnedFilesCannotHold)
{
    // The %1 is filled with the refused character when the boxes are compared.
    const QString refusal = QStringLiteral("'%1' cannot be kept: the files returned to your accountant hold only "
                                           "the letters and signs of Western European languages.");
    DialogScript script;
    QStringList told;
    QString kept;
    bool done = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<frmCalderDialog *>(widget);
            if (!dialog || !dialog->isVisible() || done)
                continue;
            // Set before any typing: the boxes shown below can let the timer fire again while the
            // prompt is still open, and the typing would start over.
            done = true;
            QLineEdit *name = dialog->txtCountry;
            QTest::keyClicks(name, QStringLiteral("Po"));
            // A second round shows that the refusal is not given only once.
            for (int twice = 0; twice < 2; ++twice) {
                told << BoxesShownBy(script, 1, [&] {
                    // The character travels as the event's text with key code 0, so it does not
                    // depend on the keyboard layout.
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u0141"));
                    QApplication::sendEvent(name, &press);
                });
                // Only the first and last of the four characters are outside the Western European
                // set, but the paste is refused whole and one box names the first.
                QApplication::clipboard()->setText(QStringLiteral("\u0141\u00f3d\u017a"));
                told << BoxesShownBy(script, 1, [&] { QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier); });
            }
            // Read after both rounds and before the rest is typed, to catch any part of the paste
            // that got in.
            kept = name->text();
            QTest::keyClicks(name, QStringLiteral("land"));
            dialog->cmdOK->click();
        }
    });
    look.start(5);
    Open();
    look.stop();
    EXPECT_EQ(kept, QStringLiteral("Po"));
    // One box for each try, typed and pasted in both rounds, and each names the same character.
    EXPECT_EQ(told, (QStringList{refusal.arg(QStringLiteral("\u0141")), refusal.arg(QStringLiteral("\u0141")),
                                 refusal.arg(QStringLiteral("\u0141")), refusal.arg(QStringLiteral("\u0141"))}));
    EXPECT_EQ(form->cmbCountry->itemText(0), QStringLiteral("Poland (host)"));
}

// Nothing cut or overlapping in the month view or the year view (run with
// QT_SCALE_FACTOR=2 to look at twice the scale).
TEST_F(TravelCalendarFormTest, BothViewsShowWhole)
{
    // A name far wider than a day's face or the usual list entry strains both layouts.
    CountryAnswers answers{QStringLiteral("Federated States of Micronesia")};
    Open({.entity = 1, .person = QStringLiteral("Kim")});
    EXPECT_EQ(LayoutFaults(form.get()), QStringList());
    form->cmdYearView->click();
    // The switch of view posts layout events; they are handled before anything is measured.
    QApplication::processEvents();
    EXPECT_EQ(LayoutFaults(form.get()), QStringList());
    form->cmdMonthView->click();
}

// The month view's title reads the same as the calendar opens and after a
// look at the year view, with and without the person's name.
TEST_F(TravelCalendarFormTest, TheMonthViewKeepsItsTitle)
{
    for (const QString &person : {QString(), QStringLiteral("Kim")}) {
        SCOPED_TRACE(person.toStdString());
        // Made anew in each round, since each opening asks for the host country again.
        CountryAnswers answers{QStringLiteral("France")};
        Open({.entity = 1, .person = person});
        // Kept as read, so the title after the year view is compared with what was really shown at
        // the start.
        const QString opened = form->windowTitle();
        EXPECT_EQ(opened, person.isEmpty() ? QStringLiteral("Travel and Work Day Information")
                                           : QStringLiteral("Travel and Workday Information - [Kim]"));
        QTest::mouseClick(form->cmdYearView, Qt::LeftButton);
        EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("Year View")));
        QTest::mouseClick(form->cmdMonthView, Qt::LeftButton);
        EXPECT_EQ(form->windowTitle(), opened);
        // The form goes before its table is emptied.
        form.reset();
        Run("DELETE * FROM [Calendar Settings]");
    }
}

TEST_F(TravelCalendarFormTest, NoHostCountryClosesWithoutSaving)
{
    // An empty answer stands for a prompt left without a name.
    CountryAnswers answers{QString()};
    Open();
    // The window is hidden but the object lives on in the fixture, so its state can still be
    // asked.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Saved());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [Calendar Settings]"), QStringList{"0"});
}

TEST_F(TravelCalendarFormTest, DraggingMarksTheDaysBetweenAndRestoresThoseLeft)
{
    CountryAnswers answers{QStringLiteral("France"), QStringLiteral("Germany")};
    Open();
    // Adding a country also chooses it, so the drag below marks for Germany.
    form->cmdAddCountry->click();
    ASSERT_EQ(form->cmbCountry->currentText(), QStringLiteral("Germany"));
    Choose(form->optNonWorking);

    // The drag runs backwards in time, from the 10th to the 5th, and must still mark the six days
    // as one range.
    Mouse(QEvent::MouseButtonPress, QDate(2001, 3, 10), Qt::LeftButton);
    Mouse(QEvent::MouseMove, QDate(2001, 3, 5), Qt::LeftButton);
    for (QDate day(2001, 3, 5); day <= QDate(2001, 3, 10); day = day.addDays(1)) {
        // One move event was sent for the whole range, so the days between are the calendar's own
        // work, weekdays included.
        EXPECT_EQ(Caption(day), QStringLiteral("Germany"));
        EXPECT_EQ(Style(day), QStringLiteral("IN"));
    }
    // Pulling back to the 7th shortens the range to 7 to 10. The 5th and 6th must get back what
    // they held before the press, not become empty.
    Mouse(QEvent::MouseMove, QDate(2001, 3, 7), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QDate(2001, 3, 7), Qt::NoButton);
    // 3/5 and 3/6 are France's working days again.
    EXPECT_EQ(Caption(QDate(2001, 3, 5)), QStringLiteral("France"));
    // The tag is 1, working, and the style still shows C: the tag is the day's own, while the
    // style depends on the country chosen.
    EXPECT_EQ(form->SSMonth1->Day(QDate(2001, 3, 6)).TagVariant(), 1);
    EXPECT_EQ(Style(QDate(2001, 3, 6)), QStringLiteral("IC")); // not Germany's
    EXPECT_EQ(Caption(QDate(2001, 3, 7)), QStringLiteral("Germany"));
    // 10 March was a weekend day of France already, so its tag 2 comes out the same; only its
    // country changed.
    EXPECT_EQ(form->SSMonth1->Day(QDate(2001, 3, 10)).TagVariant(), 2);

    // Undo takes the whole drag back.
    form->cmdUndo->click();
    // The 8th was in the range at release. One undo covers it all, however many moves the drag
    // had, so none is left and the button goes dim.
    EXPECT_EQ(Caption(QDate(2001, 3, 8)), QStringLiteral("France"));
    EXPECT_FALSE(form->cmdUndo->isEnabled());
}

TEST_F(TravelCalendarFormTest, AClickMarksAClearDayASecondClearsItAndUndoBringsItBack)
{
    CountryAnswers answers{QStringLiteral("France")};
    Open();
    // A Monday outside the period, which the host's filling does not reach.
    const QDate day(2002, 2, 4);
    ASSERT_EQ(Style(day), QStringLiteral("OC"));
    Click(day);
    EXPECT_EQ(Caption(day), QStringLiteral("France"));
    EXPECT_EQ(Style(day), QStringLiteral("OW"));
    // A day that already has the chosen country and kind is cleared by a click, not marked again.
    Click(day);
    EXPECT_EQ(Caption(day), QString());
    EXPECT_EQ(form->SSMonth1->Day(day).TagVariant(), 0);
    EXPECT_EQ(Style(day), QStringLiteral("OC"));
    // Each click is an undo step of its own: this takes back the clearing and leaves the first
    // mark.
    form->cmdUndo->click();
    EXPECT_EQ(Caption(day), QStringLiteral("France"));
    EXPECT_EQ(Style(day), QStringLiteral("OW"));

    // Space on the focused day is a click.
    const QDate next = day.addDays(1);
    form->SSMonth1->setFocus();
    // The key acts on the focused date, so that is set as well as the widget's focus.
    form->SSMonth1->SetFocusDate(next);
    QTest::keyClick(form->SSMonth1, Qt::Key_Space);
    EXPECT_EQ(Caption(next), QStringLiteral("France"));
    // The face must not stay selected after the key has marked it.
    EXPECT_FALSE(form->SSMonth1->Day(next).Selected());
}

TEST_F(TravelCalendarFormTest, DaysOfTheProFormaStaysCannotBeMarked)
{
    // Written straight to the tables, as the form itself has no way here to make a pro forma stay.
    Run("INSERT INTO [Form 296] ([Group Name], [Group ID], [Entity], [Name of Country], [Date Arrived], [Date Left], "
        "[Proformaed]) VALUES ('Days Present', 2962, 1, 'Japan', '01/01/01', '03/31/01', True)");
    // With a country already stored no host prompt comes up, so this test needs no answers.
    Run("INSERT INTO [Calendar Countries] ([Entity], [Name]) VALUES (1, 'Japan (host)')");
    Run("INSERT INTO [Miscellaneous] ([Keyword], [Value]) VALUES ('Dont Show Calendar Help', 'True')");
    Open();
    // The day after the stay's last day, 03/31/01.
    EXPECT_EQ(form->FirstEditableDay(), QDate(2001, 4, 1));
    EXPECT_EQ(Style(QDate(2001, 3, 30)), QStringLiteral("IWP"));
    Choose(form->optClearDays);
    // Choosing to clear days is no way round the lock: the country stays on the face.
    Click(QDate(2001, 3, 30));
    EXPECT_EQ(Caption(QDate(2001, 3, 30)), QStringLiteral("Japan"));
    Click(QDate(2001, 4, 2));
    EXPECT_EQ(Style(QDate(2001, 4, 2)), QStringLiteral("IC"));
}

TEST_F(TravelCalendarFormTest, CountryNamesAreRefusedTwiceEditedAndShownShort)
{
    DialogScript script;
    // The one message box expected, for the duplicate name, is answered with OK.
    script.answer(vbOK);
    // Used in order: the host, the duplicate that is refused, the name that is taken, and the new
    // name given on editing.
    CountryAnswers answers{QStringLiteral("France"), QStringLiteral("fRANCE"), QStringLiteral("Switzerland"),
                           QStringLiteral("Helvetic Confederation")};
    Open();
    form->cmdAddCountry->click();
    // One click on the button used two answers: after the box the prompt came up again by itself.
    // The names match without regard to case.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("You have entered a duplicate country.  Please try again."));
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    // The first prompt was the host's and has its own wording, so it is skipped.
    EXPECT_EQ(answers.prompts.mid(1), (QStringList{"Enter the name of the next foreign country:",
                                                  "Enter the name of the next foreign country:"}));
    Choose(form->optWorking);
    Click(QDate(2002, 6, 3));
    const QString shortName = Caption(QDate(2002, 6, 3));
    // Only the dots and a greatest length are checked, as the exact cut depends on the width of
    // the letters.
    EXPECT_TRUE(shortName.endsWith(QLatin1String(".."))) << shortName.toStdString();
    EXPECT_LE(shortName.size(), 9);

    form->cmdEditCountry->click();
    EXPECT_EQ(answers.prompts.last(), QStringLiteral("Enter the new name of this foreign country:"));
    EXPECT_EQ(form->cmbCountry->currentText(), QStringLiteral("Helvetic Confederation"));
    // The day was marked before the name was changed, so the marks follow the edit.
    EXPECT_TRUE(Caption(QDate(2002, 6, 3)).startsWith(QLatin1String("Helvet")));
    form->cmdCalendarClose->click();
    // The stored name is the whole one although the face shows it cut.
    EXPECT_EQ(Rows("SELECT [Name of Country] FROM [Form 296] WHERE [Date Arrived] = '06/03/02'"),
              QStringList{"Helvetic Confederation"});
}

TEST_F(TravelCalendarFormTest, TheYearViewIsDisplayOnly)
{
    DialogScript script;
    script.answer(vbOK);
    CountryAnswers answers{QStringLiteral("France")};
    Open();
    form->cmdYearView->click();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("2001 Year View - [France (host)]"));
    EXPECT_TRUE(form->SSYear1->isVisible());
    EXPECT_FALSE(form->SSMonth1->isVisible());
    const QDate day(2001, 7, 4);
    // The click goes to the centre of the day's rectangle in the year view, which differs from
    // that in the month view.
    QTest::mouseClick(form->SSYear1, Qt::LeftButton, Qt::NoModifier, form->SSYear1->DayRect(day).center());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Year View is display only."));
    // The day keeps its value and is not left selected after the message.
    EXPECT_EQ(Caption(day), QStringLiteral("France"));
    EXPECT_FALSE(form->SSYear1->Day(day).Selected());

    form->cmdNextYear->click();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("2002 Year View - [France (host)]"));
    // 2002 is the last year of the window, so there is no next one.
    EXPECT_FALSE(form->cmdNextYear->isEnabled());
    Choose(form->optYearAllCountries);
    // With all countries shown the title names none.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("2002 Year View - All Countries"));
    form->cmdMonthView->click();
    EXPECT_TRUE(form->SSMonth1->isVisible());
    // The month view opens in the year last looked at, not the one it was left in.
    EXPECT_EQ(form->SSMonth1->Date().year(), 2002);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Travel and Work Day Information"));
}

TEST_F(TravelCalendarFormTest, CloseSavesTheDaysAndTheChoicesThatTheNextOpeningReads)
{
    CountryAnswers answers{QStringLiteral("France"), QStringLiteral("Italy")};
    Open({.entity = 1, .person = QStringLiteral("Kim")});
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Travel and Workday Information - [Kim]"));
    form->cmdAddCountry->click();
    Choose(form->optUS);
    // Monday to Friday, which gives the five business days stored below.
    Drag(QDate(2001, 5, 7), {QDate(2001, 5, 11)});
    // The drag left May on view, so this moves to June, the month the second opening must show.
    form->cmdNextMonth->click();
    // The tick is what turns the opener's button to complete on closing.
    form->chc1Calder->setChecked(true);
    form->cmdCalendarClose->click();

    EXPECT_TRUE(form->Saved());
    EXPECT_EQ(button.DetailStatus(), KivControls::Complete);
    EXPECT_EQ(Rows("SELECT [Date Arrived] & ' ' & [Date Left] & ' ' & [Number Of Days In US on Business] FROM [Form 296] "
                   "WHERE [Group Name] = 'Days Present US'"),
              QStringList{"05/07/01 05/11/01 5"});
    EXPECT_EQ(Rows("SELECT [Name] FROM [Calendar Countries]"), (QStringList{"France (host)", "Italy"}));

    // Both answers are used up; the stored countries are read, so no prompt comes. The name is
    // left out here because the stored rows belong to the person's number.
    Open();
    EXPECT_TRUE(form->optUS->isChecked());
    // The country list is hidden under the U.S. choice but keeps its entry, so Italy is there when
    // the user goes back to foreign days.
    EXPECT_FALSE(form->cmbCountry->isVisible());
    EXPECT_EQ(form->cmdRemoveCountry->text(), QStringLiteral("Remove All U.S. Days"));
    EXPECT_EQ(form->cmbCountry->currentText(), QStringLiteral("Italy"));
    EXPECT_EQ(form->SSMonth1->Date().month(), 6);
    EXPECT_TRUE(form->chc1Calder->isChecked());
    EXPECT_EQ(Caption(QDate(2001, 5, 8)), QStringLiteral("U.S."));
    EXPECT_EQ(Style(QDate(2001, 5, 8)), QStringLiteral("IW"));
    // A working day of France, shown as C because the U.S. is chosen.
    EXPECT_EQ(Style(QDate(2001, 5, 14)), QStringLiteral("IC"));
}

TEST_F(TravelCalendarFormTest, ARemovedCountryLeavesNoNonWorkDaysBehind)
{
    DialogScript script;
    script.answer(vbYes);
    CountryAnswers answers{QStringLiteral("France"), QStringLiteral("Spain")};
    Open();
    form->cmdAddCountry->click();
    Choose(form->optNonWorking);
    // A working week in 2002, where the host has no days, so each non-work period found there
    // would be Spain's.
    Drag(QDate(2002, 3, 4), {QDate(2002, 3, 8)});
    form->cmdRemoveCountry->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Are you sure you want to remove Spain and associated data from the list of countries?"));
    // The second button is the default, so a bare Enter does not give the first answer.
    EXPECT_EQ(script.shown()[0].defaultButton, 2);
    EXPECT_EQ(Caption(QDate(2002, 3, 5)), QString());
    form->cmdCalendarClose->click();
    // France's weekends only: nothing of the removed country's week.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [Form 237] WHERE [Non-Work Start] >= 37319"), QStringList{"0"});
    // One row for each Saturday and Sunday pair of 2001: 104 days in 52 periods.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [Form 237]"), QStringList{"52"});
}

TEST_F(TravelCalendarFormTest, RemovingTheLastCountryWithoutANewOneDeletesTheCalendar)
{
    DialogScript script;
    script.answer(vbYes);
    // The second answer is for the prompt that follows the removal of the only country; empty, it
    // means no new one.
    CountryAnswers answers{QStringLiteral("France"), QString()};
    Open();
    // Ticked and saved first, so the removal has a complete calendar to undo.
    form->chc1Calder->setChecked(true);
    form->cmdCalendarClose->click();
    ASSERT_EQ(Rows("SELECT COUNT(*) FROM [Calendar Countries]"), QStringList{"1"});

    Run("UPDATE [Miscellaneous] SET [Value] = 'True' WHERE [Keyword] = 'Dont Show Calendar Help'");
    Open();
    form->cmdRemoveCountry->click();
    // The form closes itself; no click on Close is needed for the tables to be emptied.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->chc1Calder->isChecked());
    // The tick is gone too, so the button goes back to blank instead of keeping its earlier
    // complete state.
    EXPECT_EQ(button.DetailStatus(), KivControls::Blank);
    for (const char *table : {"Form 296", "Form 237", "Calendar Settings", "Calendar Countries"})
        EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(table))), QStringList{"0"}) << table;
}

TEST_F(TravelCalendarFormTest, ClosingTheWindowOtherwiseSavesNothing)
{
    CountryAnswers answers{QStringLiteral("France")};
    Open();
    Click(QDate(2002, 2, 4));
    ThrowingAway([&] { form->close(); });
    EXPECT_FALSE(form->Saved());
    // The days filled for the host on opening are unsaved as well, not just the one clicked.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [Form 296]"), QStringList{"0"});
}

// Esc and the close box after days were marked ask before the marks go: No
// (Enter, Esc or a click) keeps the window and its days, the day clicked
// next marked too; Yes closes it saving nothing. With nothing changed it
// closes at once.
TEST_F(TravelCalendarFormTest, EscOrTheCloseBoxAfterMarkingAsksFirst)
{
    CountryAnswers answers{QStringLiteral("France")};
    Open();
    // Saved once, so the openings in the loops find a stored country, ask nothing and start
    // unchanged.
    form->cmdCalendarClose->click();
    const QDate first(2002, 2, 4);
    // Counts the host's days in the week from 4 to 10 February 2002, which is empty at each
    // opening.
    const auto marked = [&] {
        int n = 0;
        for (QDate day = first; day < first.addDays(7); day = day.addDays(1))
            n += Caption(day) == QStringLiteral("France");
        return QString::number(n);
    };
    for (const DiscardQuestion::Way &way : DiscardQuestion::Ways()) {
        SCOPED_TRACE(way.first);
        Open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The keys below go through the window system, so they would be lost before the window has
        // the keyboard.
        EXPECT_TRUE(X11Keys::WaitForKeyboard(form.get()));
        ShowMonth(first);
        form->SSMonth1->setFocus();
        form->SSMonth1->SetFocusDate(first);
        ClientKeys::Type(QStringLiteral(" ")); // Space marks the day
        // Each refusal to discard is followed by a click on the next day: the 5th, then the 6th,
        // then the 7th.
        int next = 1;
        const DiscardQuestion::Left left =
            DiscardQuestion::Leave(*form, way, [&] { Click(first.addDays(next++)); }, marked);
        // Three times the answer is No and the fourth time Yes, so the question is seen four
        // times.
        EXPECT_EQ(left.texts, QStringList(4, QStringLiteral("Discard the changes to Travel and Work Day Information?")));
        // The first day was marked by the space bar, so the count after each No is 2, 3 and 4.
        EXPECT_EQ(left.kept, (QStringList{"2", "3", "4"}));
        EXPECT_TRUE(left.closed);
        EXPECT_FALSE(form->Saved());
        // Checked in each round, as a leftover mark would also spoil the next round's counts.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM [Form 296] WHERE [Date Arrived] LIKE '02/%/02'"), QStringList{"0"});
    }
    // Openings with nothing marked, closed in the same ways, must not bring up the question.
    for (const DiscardQuestion::Way &way : DiscardQuestion::Ways()) {
        Open();
        EXPECT_TRUE(DiscardQuestion::ClosesAtOnce(*form, way)) << way.first;
    }
}

// The country name typed into its prompt goes only when the client says so.
TEST_F(TravelCalendarFormTest, TheCountryPromptAsksBeforeTheTypedNameGoes)
{
    CountryAnswers answers{QStringLiteral("France")};
    Open();
    // The prompt is described by how to open it, where to type and what to read, so the shared
    // routine can leave it in each way and type on after each No.
    const DiscardQuestion::Typing<frmCalderDialog> prompt{
        .open = [&] { form->cmdAddCountry->click(); },
        .box = [](frmCalderDialog &w) -> QWidget * { return w.txtCountry; },
        .typed = QStringLiteral("Spai"),
        .next = QStringLiteral("n"),
        .held = [](frmCalderDialog &w) { return w.txtCountry->text(); }};
    // The prompt has a Cancel button, which is added to the ways of leaving and must ask as well.
    const auto ways =
        DiscardQuestion::Ways([](QWidget &w) -> QAbstractButton * { return static_cast<frmCalderDialog &>(w).cmdCancel; });
    for (const DiscardQuestion::Left &left : DiscardQuestion::LeaveEveryWay(prompt, ways)) {
        EXPECT_EQ(left.texts, QStringList(4, QStringLiteral("Discard the changes to Foreign Country Name?")));
        // One n is typed after each No: Spai becomes Spain, and the next two only show that the
        // box still takes keys.
        EXPECT_EQ(left.kept, (QStringList{"Spain", "Spainn", "Spainnn"}));
        EXPECT_TRUE(left.closed);
    }
    EXPECT_TRUE(DiscardQuestion::EveryWayClosesUntouched(prompt, ways));
    // Only the host is left: none of the abandoned names reached the list.
    EXPECT_EQ(form->cmbCountry->count(), 1);
}

// Two countries whose first seven letters match stay two: a day keeps its
// country by its whole name (its face shows the short caption), so with
// the Emirates chosen a United Kingdom day shows as another country's and
// a click marks it for the Emirates; the stays are stored by the whole
// names, read back so, and the print-out's legend and days tell them apart.
TEST_F(TravelCalendarFormTest, CountriesOfOnePrefixAreStoredShownAndPrintedApart)
{
    // The print-out works from the person's rows, which the calendar alone does not make, and the
    // answer Y puts its period on calendar 2001.
    Foreign::EnsurePersonRows(*store, false);
    Run("UPDATE [Form 295] SET [Were You On assignment For The Entire Year?] = 'Y'");
    CountryAnswers answers{QStringLiteral("United Kingdom"), QStringLiteral("United Arab Emirates")};
    Open();
    form->cmdAddCountry->click();
    ASSERT_EQ(form->cmbCountry->currentText(), QStringLiteral("United Arab Emirates"));
    Drag(QDate(2001, 3, 12), {QDate(2001, 3, 14)});
    EXPECT_EQ(Style(QDate(2001, 3, 13)), QStringLiteral("IW"));
    EXPECT_EQ(Style(QDate(2001, 3, 15)), QStringLiteral("IC")); // the United Kingdom's
    // By its caption this day would pass for the Emirates' own and the click would clear it.
    // Compared by whole name it is the other country's and is marked.
    Click(QDate(2001, 3, 15));
    EXPECT_EQ(Style(QDate(2001, 3, 15)), QStringLiteral("IW"));
    EXPECT_EQ(Caption(QDate(2001, 3, 15)), Caption(QDate(2001, 3, 16))); // one caption on the face
    form->cmdCalendarClose->click();
    // The four days cut the host's year in two: its stay ends on 03/11 and a new one starts on
    // 03/16.
    const QStringList stays{"United Kingdom 01/01/01 03/11/01", "United Arab Emirates 03/12/01 03/15/01",
                            "United Kingdom 03/16/01 12/31/01"};
    // The dates are text, so they are converted to be put in order.
    const char *stored = "SELECT [Name of Country] & ' ' & [Date Arrived] & ' ' & [Date Left] FROM [Form 296] "
                         "WHERE [Group Name] = 'Days Present' ORDER BY CVDate([Date Arrived])";
    EXPECT_EQ(Rows(stored), stays);

    // Read back: the United Kingdom chosen, its days are its own.
    Open();
    // The second entry was chosen at the last save, and the choice comes back with the days.
    ASSERT_EQ(form->cmbCountry->currentIndex(), 1);
    Choose(form->optForeign);
    form->cmbCountry->setFocus();
    // The arrow key moves the list up one entry and must restyle the days like a choice made by
    // mouse.
    QTest::keyClick(form->cmbCountry, Qt::Key_Up);
    ASSERT_EQ(form->cmbCountry->currentText(), QStringLiteral("United Kingdom (host)"));
    EXPECT_EQ(Style(QDate(2001, 3, 13)), QStringLiteral("IC"));
    EXPECT_EQ(Style(QDate(2001, 3, 16)), QStringLiteral("IW")); // its working Friday
    form->cmdCalendarClose->click();
    // Saving again with nothing marked must give the same three stays, which shows the whole names
    // survived the reading.
    EXPECT_EQ(Rows(stored), stays);

    const QList<PdfWord> words = PrintedWords();
    const int calendar = Titled(words, QStringLiteral("2001 Foreign Travel Calendar: "));
    ASSERT_GT(calendar, 0);
    // The page is 612 points wide, and the legend lies in its top 215.
    const QStringList legend = Lines(words, calendar, QRectF(0, 0, 612, 215));
    // Both names shorten to the same three letters, so a number is added to tell them apart.
    EXPECT_TRUE(legend.contains(QStringLiteral("Uni1 - United Kingdom"))) << legend.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(legend.contains(QStringLiteral("Uni2 - United Arab Emirates"))) << legend.join(QLatin1Char('|')).toStdString();
    // Counted on the 2001 page alone, so days or legends printed elsewhere do not enter the sums.
    int emirates = 0, kingdom = 0;
    for (const PdfWord &w : words)
        if (w.page == calendar) {
            emirates += w.text == QLatin1String("Uni2");
            kingdom += w.text == QLatin1String("Uni1");
        }
    EXPECT_EQ(emirates, 4 + 1); // the four days and the legend
    // The rest of the 365 days, and again one for the legend.
    EXPECT_EQ(kingdom, 365 - 4 + 1);
}

// What the calendar saves is what the print-out's calendar and totals
// pages show: the person's year with the host's working and weekend days,
// a U.S. business week, and the twelve-month totals.
TEST_F(TravelCalendarFormTest, AFilledCalendarPrintsAsTheTravelCalendarAndItsTotals)
{
    Foreign::EnsurePersonRows(*store, false);
    Run("UPDATE [Form 295] SET [Were You On assignment For The Entire Year?] = 'Y'");
    CountryAnswers answers{QStringLiteral("Japan")};
    Open();
    Choose(form->optUS);
    // These five days are taken from the host's working days, which is why the totals for all
    // countries below do not change.
    Drag(QDate(2001, 5, 7), {QDate(2001, 5, 11)});
    form->cmdCalendarClose->click();
    ASSERT_TRUE(form->Saved());

    const QList<PdfWord> words = PrintedWords();
    ASSERT_FALSE(words.isEmpty());
    const auto lines = [&](int page, const QRectF &box) { return Lines(words, page, box); };
    const auto titled = [&](const QString &title) { return Titled(words, title); };
    // Two calendar pages (2001 and 2002), the host in the legend, and the
    // summary of 2001, the only year with travel days.
    const int calendar = titled(QStringLiteral("2001 Foreign Travel Calendar: "));
    ASSERT_GT(calendar, 0);
    // A lone country needs no number after its three letters.
    EXPECT_TRUE(lines(calendar, QRectF(0, 0, 612, 215)).contains(QStringLiteral("Jap - Japan")))
        << lines(calendar, QRectF(0, 0, 612, 215)).join(QLatin1Char('|')).toStdString();
    // The calendar has a page for each year of the window, and the summary follows straight after
    // them.
    EXPECT_EQ(titled(QStringLiteral("2002 Foreign Travel Calendar: ")), calendar + 1);
    EXPECT_EQ(titled(QStringLiteral("2002 Foreign Travel Calendar Summary")), 0);
    const int summary = titled(QStringLiteral("2001 Foreign Travel Calendar Summary: "));
    ASSERT_EQ(summary, calendar + 2);
    // May (left column, third row): the U.S. week, the host's other 18
    // weekdays and its 8 weekend days.
    const PdfWord *may = FindPdfWord(words, QStringLiteral("May"), summary);
    ASSERT_NE(may, nullptr);
    // From just above the heading, so its own line is caught, and over the left half of the 612
    // points, which keeps the neighbouring month out.
    const QStringList mayTable = lines(summary, QRectF(0, may->yMin - 1, 306, 80));
    for (const char *line : {"U.S. 5 0", "Host country 18 8", "Other countries 0 0", "Totals 23 8"})
        EXPECT_TRUE(mayTable.contains(QLatin1String(line))) << line << " in " << mayTable.join(QLatin1Char('|')).toStdString();
    // The twelve months: 261 weekdays less the U.S. week, 104 weekend days.
    const PdfWord *period = FindPdfWord(words, QStringLiteral("qualifying"), summary);
    ASSERT_NE(period, nullptr);
    // Starts 5 points below the word, which leaves that heading line out of the table.
    const QStringList periodTable = lines(summary, QRectF(0, period->yMin + 5, 306, 200));
    for (const char *line : {"U.S. 5 0", "Host country 256 104", "Totals 261 104"})
        EXPECT_TRUE(periodTable.contains(QLatin1String(line)))
            << line << " in " << periodTable.join(QLatin1Char('|')).toStdString();
}

} // namespace
