// What the main window shows on the screen: the cover, the category tabs and their marks, the Personal form, real keys.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "Categories/protocol/Category.h"
#include "Categories/protocol/TabPictures.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/ScreenChecks.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScreenShots.h"
#include "tests/support/X11Keys.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Under a real X display (scripts/xvfb-check): the screen shows the cover,
// then, with a file open, the nine category tabs in their colours.
TEST_F(MainWindowTest, TheScreenShowsTheCoverAndTheNineTabs)
{
    // The checks read pixels grabbed from a real screen, so a run on another platform, offscreen
    // for one, skips here. The fixture's TearDown still follows.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Settle(window);
    QImage cover = window->screen()->grabWindow(window->winId()).toImage();
    cover.save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("main-window-cover"), window));
    EXPECT_EQ(LayoutFaults(window), QStringList());
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
        << "the window runs off the screen";
    // The probe point lies a quarter of the window's width left of the centre: in a window 800
    // wide, 200 to the left. The central widget's geometry is in the window's coordinates, which
    // start at the same corner as the shot.
    const QPoint middle = window->centralWidget()->geometry().center() - QPoint(window->width() / 4, 0);
    const QColor leather = cover.pixelColor(middle);
    EXPECT_GT(leather.red(), leather.blue() + 30) << "no cover at the window's middle";

    window->FileNew();
    Settle(window);
    QImage tabs = window->screen()->grabWindow(window->winId()).toImage();
    tabs.save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("main-window-tabs"), window));
    EXPECT_EQ(LayoutFaults(window), QStringList());
    TabFolder *folder = window->tabfolvane();
    const QPoint origin = folder->mapTo(window, QPoint(0, 0));
    // The shot is in the screen's pixels: a tab's left edge, scaled.
    const qreal scale = window->devicePixelRatioF();
    // Samples a tab three units in from its left edge, at half its height. With the tab's left at
    // 100 in the window and a scale of 2, the pixel read is at x (100 + 3) * 2 = 206.
    const auto tabEdge = [&](int i) {
        const QRect tab = folder->TabRect(i).translated(origin);
        return tabs.pixelColor(qRound((tab.left() + 3) * scale), qRound(tab.center().y() * scale));
    };
    // Starts at 1 because tab 0 is current and white. Comparing rgb() weighs the channel values
    // alone, where QColor's own == would also weigh how the colour is stored.
    for (int i = 1; i < CategoryCatalog::CategoryCount; ++i)
        EXPECT_EQ(tabEdge(i).rgb(), CategoryCatalog::Color(i).rgb()) << "tab " << i;
    EXPECT_EQ(tabEdge(0), QColor(Qt::white)); // the current category

    // Completion marks on the current and on coloured tabs.
    for (int i = 0; i < CategoryCatalog::CategoryCount; ++i)
        Shell::gCategories().SetPanelCompletion(nullptr, i, i % 3 == 2 ? 0 : 2 - i % 3);
    // The completions just set run 2, 1, 0 and over again: tab 0 is complete, tab 1 partial, tab 2
    // blank, tab 3 complete. Passing no form makes the index a category, not a panel.
    Settle(window);
    const QImage marks = window->screen()->grabWindow(window->winId()).toImage();
    marks.save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("main-window-marks"), window));
    EXPECT_EQ(LayoutFaults(window), QStringList());
}

// Contrast of two colours as the eye weighs them (1 to 21).
double Contrast(const QColor &a, const QColor &b)
{
    // Relative luminance, from 0 for black to 1 for white: the channels are first made linear,
    // then weighted, with green counting most. Averaging raw channels would misjudge how bright a
    // strong colour looks.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21, two equal colours give 1; the 0.05 also keeps
    // black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every category's partial and complete marks stand out from the tab, active
// (white) or not (the category's colour), and the tabs keep their row and
// their places as marks come and go.
TEST_F(MainWindowTest, CompletionMarksAreClearOnEveryTabAndMoveNoTab)
{
    window->FileNew();
    TabFolder *tabs = window->tabfolvane();
    Category &categories = Shell::gCategories();
    QList<QRect> places;
    for (int i = 0; i < tabs->TabCount(); ++i)
        places << tabs->TabRect(i);
    for (int i = 0; i < tabs->TabCount(); ++i)
        EXPECT_EQ(places.at(i).top(), places.at(0).top()) << "tab " << i << " stands in a second row";
    const int stripHeight = tabs->StripGeometry().height();
    for (int completion : {1, 2}) {
        for (int i = 0; i < tabs->TabCount(); ++i) {
            categories.SetPanelCompletion(nullptr, i, completion);
            // The flag chooses the picture's look without making the tab current, so both looks of
            // a category are checked while the shown tab stays put.
            for (bool active : {false, true}) {
                SetTabPicture(tabs, i, active);
                const QImage mark = tabs->TabPicture(i);
                const QColor back = tabs->TabBackColor(i);
                ASSERT_FALSE(mark.isNull()) << i;
                // Counts the mark's pixels that reach a contrast of 3 against the tab's own back
                // colour. Judging by a count lets soft edge pixels fall short, as long as 15
                // others stand out.
                int clear = 0;
                for (int y = 0; y < mark.height(); ++y)
                    for (int x = 0; x < mark.width(); ++x)
                        clear += Contrast(mark.pixelColor(x, y), back) >= 3 ? 1 : 0;
                EXPECT_GE(clear, 15) << "category " << i << " completion " << completion << " active " << active;
            }
            // The inner loop ends with the active look, so the picture is set again to suit
            // whether the tab is really the current one.
            SetTabPicture(tabs, i, i == tabs->ActiveTab());
        }
        for (int i = 0; i < tabs->TabCount(); ++i)
            EXPECT_EQ(tabs->TabRect(i), places.at(i)) << "tab " << i;
        EXPECT_EQ(tabs->StripGeometry().height(), stripHeight);
    }
    // The strip paints the mark in the tab's picture room.
    const QImage strip = tabs->grab(tabs->TabRect(3)).toImage();
    // Tab 3 is not current after FileNew, so white is not its background, and the last round above
    // gave it completion 2. The left third is searched: of a tab 90 wide, x from 0 to 29. Because
    // grab() renders the widget itself, this needs no X display.
    int marked = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width() / 3; ++x)
            marked += strip.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GE(marked, 10);
}

// Under a real X display: the organizer's Personal form inside its tab.
TEST_F(OrganizerFormsTest, TheScreenShowsThePersonalForm)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->FileNew();
    Settle(window);
    QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    shot.save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("main-window-personal"), window));
    RegisteredForm *personal = Shell::gCategories().Form(0);
    ASSERT_TRUE(personal && personal->IsLoaded());
    EXPECT_TRUE(personal->Loaded()->Widget()->isVisible());
    EXPECT_EQ(LayoutFaults(window), QStringList());
    // At the start size the whole Taxpayer panel shows, where the screen has room.
    if (window->devicePixelRatioF() < 1.5) {
        const QRect screen = window->screen()->availableGeometry();
        QWidget *page = personal->Loaded()->tabCategory()->Page(0);
        auto *scroll = page->findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        // On a smaller screen the panel may rightly need its scroll bars, so the check is passed
        // over. A maximum of 0 means the bar has nowhere to go: the content fits its view.
        if (screen.width() >= 1200 && screen.height() >= 900) {
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        }
    }
    // The answer is laid ready before FileClose, because the question comes up inside that call
    // and could not be answered from here afterwards.
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

// Under a real X display, with the keyboard's own events: a dependent's
// name typed after "Add Another Dependent" renames its captions, but the
// boxes of the Dependents panel stay where they stand.
TEST_F(OrganizerFormsTest, TheScreenShowsTheDependentsBoxesStillWhileANameIsTyped)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    // Null when the window never became active or the form did not load. Keys sent through X go to
    // the active window, so the typing below depends on this.
    QWidget *form = NewFilesPersonalForm();
    ASSERT_NE(form, nullptr);
    TabFolder *tab = Shell::gCategories().Form(0)->Loaded()->tabCategory();
    tab->SetActiveTab(3);
    Settle(window);
    auto *dependents = form->findChild<YesNo *>(QStringLiteral("oppDependents"));
    ASSERT_NE(dependents, nullptr);
    for (QWidget *w = dependents->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(dependents);
    Settle(window);
    // Half of YesRight() lies in the Yes part of the control: with Yes ending at 40 and a height
    // of 20, the click lands on (20, 10). The Yes comes before panel 4 is opened, where the
    // dependent's boxes are.
    QTest::mouseClick(dependents, Qt::LeftButton, {}, QPoint(dependents->YesRight() / 2, dependents->height() / 2));
    ASSERT_EQ(dependents->Value(), KivControls::Yes);
    tab->SetActiveTab(4);
    Settle(window);
    auto *add = form->findChild<PicCommand *>(QStringLiteral("cmdDepadd"));
    ASSERT_TRUE(add && add->isVisible());
    QTest::mouseClick(add->findChild<QPushButton *>(), Qt::LeftButton);
    Settle(window);
    const char *const boxes[] = {"txtDepFirst", "txtDepLast", "cmdDepInfo"};
    QList<int> before;
    // Positions are taken relative to the form, so a shift of any container between the box and
    // the form shows too, not just a move inside the direct parent.
    for (const char *box : boxes)
        before << form->findChild<QWidget *>(QLatin1String(box))->mapTo(form, QPoint()).x();
    // Keys typed through X land in whatever has the focus, so the first-name box must have it
    // before Emily is typed.
    ASSERT_EQ(QApplication::focusWidget(), form->findChild<QWidget *>(QStringLiteral("txtDepFirst")));
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("Emily")));
    ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
    Settle(window);
    QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    shot.save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("main-window-dependents"), window));
    EXPECT_EQ(form->findChild<QGroupBox *>(QStringLiteral("fraDependent"))->title(), QStringLiteral("Emily Information"));
    for (int i = 0; i < int(std::size(boxes)); ++i)
        EXPECT_EQ(form->findChild<QWidget *>(QLatin1String(boxes[i]))->mapTo(form, QPoint()).x(), before[i]) << boxes[i];
    EXPECT_EQ(LayoutFaults(window), QStringList());
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

// Under a real X display, with the keyboard's own events: typing starts in
// the shown panel after File > New, Ctrl+PgDn and Ctrl+PgUp move one panel
// in use, an invalid date refuses the move with its message, and Esc closes
// a detail form.
TEST_F(OrganizerFormsTest, TheScreenTakesRealKeys)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    QWidget *form = NewFilesPersonalForm();
    ASSERT_NE(form, nullptr);
    CategoryForm *personal = Shell::gCategories().Form(0)->Loaded();
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("txtTpName"));
    ASSERT_NE(name, nullptr);
    // The test sets no focus itself: the text arriving in txtTpName shows that File > New put it
    // there.
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("Ann")));
    EXPECT_EQ(name->text(), QStringLiteral("Ann"));

    TabFolder *tab = personal->tabCategory();
    const int next = tab->NeighbourInUse(0, 1);
    ASSERT_TRUE(X11Keys::Press(X11Keys::PageDown, true));
    EXPECT_EQ(tab->ActiveTab(), next);
    ASSERT_TRUE(X11Keys::Press(X11Keys::PageUp, true));
    EXPECT_EQ(tab->ActiveTab(), 0);

    auto *born = form->findChild<DateBox *>(QStringLiteral("sidtTpDOB"));
    ASSERT_NE(born, nullptr);
    born->DateTextBox()->setFocus(Qt::TabFocusReason);
    // The box takes month, day, year: 13451990 reads as month 13, day 45, which no calendar has.
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("13451990")));
    {
        DialogScript script;
        script.answer(vbOK);
        // The key would leave the panel, and leaving makes the date box judge its entry. The
        // message comes up and is answered before the next line looks at the script.
        ASSERT_TRUE(X11Keys::Press(X11Keys::PageDown, true));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown()[0].text.endsWith(QStringLiteral("' is not a valid date.")));
    }
    EXPECT_EQ(tab->ActiveTab(), 0);
    // The bad entry must go, or it would stand in the way of the later moves as well.
    born->SetValue(Variant(QStringLiteral("04/01/1960")));

    auto *disabled = form->findChild<YesNo *>(QStringLiteral("oppTpTotallyDisabled"));
    ASSERT_NE(disabled, nullptr);
    QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(disabled->YesRight() / 2, disabled->height() / 2));
    auto *details = form->findChild<PicCommand *>(QStringLiteral("cmdTpDisabledMore"));
    ASSERT_TRUE(details && details->isVisible());
    bool closedByEsc = false;
    // Set before the click that opens the form, because the click does not return until the modal
    // form is closed. An assertion that fails in here leaves just this function, and closedByEsc
    // then stays false.
    OnNextModal([&closedByEsc](QWidget *modal) {
        ASSERT_NE(modal, nullptr);
        ASSERT_TRUE(X11Keys::WaitForKeyboard(modal));
        // Typing starts in its first control.
        QWidget *first = modal->findChild<QWidget *>(QStringLiteral("oppTpStatementTp"));
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isAncestorOf(QApplication::focusWidget()) || first == QApplication::focusWidget());
        X11Keys::Press(X11Keys::Escape);
        closedByEsc = !modal->isVisible();
    });
    QTest::mouseClick(details->findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_TRUE(closedByEsc);
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

// Under a real X display, with the keyboard's own events: a detail form's
// refused date with its message standing over it, and Notes opened from the
// Tools menu, each whole on the screen, typing where its focus starts.
TEST_F(OrganizerFormsTest, TheScreenShowsARefusedDatesMessageAndNotes)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    QWidget *form = NewFilesPersonalForm();
    ASSERT_NE(form, nullptr);
    auto *disabled = form->findChild<YesNo *>(QStringLiteral("oppTpTotallyDisabled"));
    ASSERT_NE(disabled, nullptr);
    QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(disabled->YesRight() / 2, disabled->height() / 2));
    auto *details = form->findChild<PicCommand *>(QStringLiteral("cmdTpDisabledMore"));
    ASSERT_TRUE(details && details->isVisible());
    bool seen = false;
    WhenOpen<QWidget>([&seen](QWidget &detail) {
        seen = true;
        ScreenChecks::LookAt(detail, QStringLiteral("frmDisabled"), detail.findChild<QWidget *>(QStringLiteral("oppTpStatementTp")));
        auto *date = detail.findChild<DateBox *>(QStringLiteral("sidtDateDisabled"));
        ASSERT_NE(date, nullptr);
        QTest::mouseClick(date->DateTextBox(), Qt::LeftButton);
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("13452001")));
        // For the rest of this handler messages come up as real boxes instead of being answered by
        // a script, so that one can be looked at on the screen.
        const ScriptsSuspended real;
        bool told = false;
        WhenOpen<QMessageBox>([&](QMessageBox &box) {
            told = true;
            ScreenChecks::LookAt(box, QStringLiteral("refused-date-message"), box.defaultButton());
            // The message and the refused box beneath it, as the screen shows them.
            box.screen()->grabWindow(0).save(
                ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("refused-date-over-its-form"), &box));
            EXPECT_TRUE(box.frameGeometry().intersects(detail.frameGeometry()));
            X11Keys::Press(X11Keys::Return);
        });
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_TRUE(told);
        // The keyboard may come back a little after the box has closed; without the wait the next
        // date could be typed into nothing.
        EXPECT_TRUE(X11Keys::WaitForKeyboard(&detail)) << "the form never took the keyboard back";
        // Typed with no click first: the refused box must still have the focus and take the new
        // digits in place of the old, 03012001 becoming 03/01/2001.
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("03012001")));
        EXPECT_EQ(date->Text(), QStringLiteral("03/01/2001"));
        ScreenChecks::Escape(detail);
    }, QStringLiteral("frmDisabled"));
    QTest::mouseClick(details->findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_TRUE(seen);
    ScreenChecks::ExpectKeyboardBack(*window, "frmDisabled");

    seen = false;
    WhenOpen<QDialog>([&seen](QDialog &notes) {
        seen = true;
        auto *text = notes.findChild<QPlainTextEdit *>(QStringLiteral("txtNotes"));
        ScreenChecks::LookAt(notes, QStringLiteral("frmNotes"), text);
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("Call Bob")));
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Call Bob"));
        QTest::mouseClick(notes.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    }, QStringLiteral("frmNotes"));
    // Alt+T opens the Tools menu and n picks Notes from it. The handler above is set first because
    // it has to act while Notes is open.
    ASSERT_TRUE(X11Keys::PressWith(X11Keys::AltL, 't'));
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("n")));
    EXPECT_TRUE(seen);
    ScreenChecks::ExpectKeyboardBack(*window, "frmNotes");
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

} // namespace
