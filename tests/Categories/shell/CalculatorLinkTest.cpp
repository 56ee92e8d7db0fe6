// Under an X display, with no window manager (ctest
// categories_shell_calculator_x11) and with one (categories_shell_calculator_openbox):
// the calculator as a client uses it, a program of its own that takes the
// keyboard. Its Apply fills the box the client left for it, the keys typed
// for it after another command go to it, and one that has ended starts
// again; one that never comes up is told, the keys typed for it dropped.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "KivControls/CurrencyBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "PLGlobal/utilities/Calculator.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/spread/Spread.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/Trials.h"
#include "tests/support/X11Keys.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using X11Keys::Pace;
using KeyList = std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>>;

constexpr X11Keys::KeySym KeypadAdd = 0xffab;

// Alt+T C: the Tools menu's Calculator.
const KeyList AskForTheCalculator = {{X11Keys::AltL, 't'}, {0, 'c'}};
// 12+3= and Apply.
const KeyList TwelvePlusThreeApplied = {{0, '1'}, {0, '2'}, {0, KeypadAdd}, {0, '3'}, {0, '='}, {0, 'a'}};

KeyList operator+(KeyList first, const KeyList &then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Whether the X server sends the keys to the calculator's window.
bool AnotherProgramHasTheKeyboard()
{
    const X11Keys::Keyboard k = X11Keys::Keyboard::open();
    static void *xlib = dlopen("libX11.so.6", RTLD_NOW);
    using GetFocus = int (*)(Display *, unsigned long *, int *);
    using FetchName = int (*)(Display *, unsigned long, char **);
    using Free = int (*)(void *);
    static const auto get = xlib ? reinterpret_cast<GetFocus>(dlsym(xlib, "XGetInputFocus")) : nullptr;
    static const auto name = xlib ? reinterpret_cast<FetchName>(dlsym(xlib, "XFetchName")) : nullptr;
    static const auto release = xlib ? reinterpret_cast<Free>(dlsym(xlib, "XFree")) : nullptr;
    if (!k.display || !get || !name || !release)
        return false;
    unsigned long focus = 0;
    int revert = 0;
    get(k.display, &focus, &revert);
    if (focus <= 1) // None, PointerRoot
        return false;
    char *title = nullptr;
    if (!name(k.display, focus, &title) || !title)
        return false;
    const bool calculator = QByteArray(title) == "Marlune Calculator";
    release(title);
    return calculator;
}

// Whether the calculator's window exists on the X server (mapped or not).
bool TheCalculatorsWindowExists()
{
    const X11Keys::Keyboard k = X11Keys::Keyboard::open();
    static void *xlib = dlopen("libX11.so.6", RTLD_NOW);
    using Tree = int (*)(Display *, unsigned long, unsigned long *, unsigned long *, unsigned long **,
                         unsigned int *);
    using FetchName = int (*)(Display *, unsigned long, char **);
    using Free = int (*)(void *);
    using Root = unsigned long (*)(Display *);
    static const auto tree = xlib ? reinterpret_cast<Tree>(dlsym(xlib, "XQueryTree")) : nullptr;
    static const auto name = xlib ? reinterpret_cast<FetchName>(dlsym(xlib, "XFetchName")) : nullptr;
    static const auto release = xlib ? reinterpret_cast<Free>(dlsym(xlib, "XFree")) : nullptr;
    static const auto root = xlib ? reinterpret_cast<Root>(dlsym(xlib, "XDefaultRootWindow")) : nullptr;
    if (!k.display || !tree || !name || !release || !root)
        return false;
    // Top-level windows and, under a window manager, the windows inside its frames.
    std::vector<unsigned long> windows{root(k.display)};
    for (int depth = 0; depth < 4; ++depth) {
        std::vector<unsigned long> next;
        for (unsigned long window : windows) {
            unsigned long rootOut = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (!tree(k.display, window, &rootOut, &parent, &children, &count))
                continue;
            next.insert(next.end(), children, children + count);
            if (children)
                release(children);
        }
        for (unsigned long window : next) {
            char *title = nullptr;
            if (name(k.display, window, &title) && title) {
                const bool calculator = QByteArray(title) == "Marlune Calculator";
                release(title);
                if (calculator)
                    return true;
            }
        }
        windows = std::move(next);
    }
    return false;
}

// Whether the calculator has the keyboard, as the X server and the organizer
// both know (a click back before the organizer has seen the keyboard go
// finds it still its own, and asks for nothing).
bool TheCalculatorHasTheKeyboard()
{
    return AnotherProgramHasTheKeyboard() && !QGuiApplication::focusWindow();
}

// Moves the pointer to the screen's top left corner, off every window of the
// organizer: keys the X server sends to no window in particular go nowhere.
void PointerOffTheWindows()
{
    const X11Keys::Keyboard k = X11Keys::Keyboard::open();
    static void *xtest = dlopen("libXtst.so.6", RTLD_NOW);
    using Motion = int (*)(Display *, int, int, int, unsigned long);
    static const auto motion = xtest ? reinterpret_cast<Motion>(dlsym(xtest, "XTestFakeMotionEvent")) : nullptr;
    if (!k.display || !motion)
        return;
    motion(k.display, -1, 0, 0, 0);
    k.flush(k.display);
}

// Whether the amount box holds `amount`.
bool Holds(const CurrencyBox &box, long amount)
{
    const Variant value = box.Value();
    return value.isNumber() && value.toCurrency() == Currency::fromLong(amount);
}

class CalculatorLinkTest : public OrganizerFormsTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs under an X display (categories_shell_calculator_x11)";
        OrganizerFormsTest::SetUp();
        window->CloseForStop();
        ASSERT_NE(NewFilesPersonalForm(), nullptr);
    }
    void TearDown() override
    {
        // A stopped calculator goes on, to end with the organizer.
        if (Calculator *calculator = Shell::gUtilities() ? Shell::gUtilities()->Calculator() : nullptr;
            calculator && calculator->processId() > 0)
            ::kill(pid_t(calculator->processId()), SIGCONT);
        OrganizerFormsTest::TearDown();
    }

    // The main window in front with the keyboard again as a client takes
    // it back, by a click on it (the calculator's window stays open over
    // it), `box` clicked into. The click is handled before the next keys:
    // a window manager holds it while it moves the keyboard, and a press
    // it let through later closed the menu Alt+T had opened.
    void BackIn(QWidget *box)
    {
        window->raise();
        ASSERT_TRUE(ClientKeys::Click(window, QPoint(2, window->height() - 2)));
        ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
        ASSERT_TRUE(X11Keys::WaitUntil([this] { return QApplication::activeWindow() == window; }, 5000));
        QWidget *text = box;
        for (QLineEdit *edit : box->findChildren<QLineEdit *>())
            if (edit->isVisible())
                text = edit;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
        ASSERT_TRUE(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
    }

    // The calculator's program ended (killed), and the organizer has seen it go.
    void EndTheCalculator()
    {
        Calculator *calculator = Shell::gUtilities()->Calculator();
        if (const qint64 running = calculator->processId(); running > 0) {
            ::kill(pid_t(running), SIGCONT);
            ::kill(pid_t(running), SIGKILL);
        }
        ASSERT_TRUE(X11Keys::WaitUntil([&] { return calculator->processId() == 0; }, 5000));
        X11Keys::WaitUntil([] { return false; }, 50);
    }

    // The values the calculator applies from now on.
    QList<Currency> &Applied()
    {
        Calculator *calculator = Shell::gUtilities()->Calculator();
        if (!m_recording) {
            m_recording = true;
            QObject::connect(calculator, &Calculator::Apply, calculator,
                             [this](Currency value) { m_applied.append(value); });
        }
        return m_applied;
    }

    // The Retirement form's IRA amount box, its panel in use.
    CurrencyBox *IraAmount()
    {
        FormKit::DeclaredCategoryForm *form = Category(CategoryCatalog::Retirement, "oppContribIRA", 1);
        return form ? form->ControlAs<CurrencyBox>(QStringLiteral("sicrAmtIRA96TP")) : nullptr;
    }

private:
    bool m_recording = false;
    QList<Currency> m_applied;
};

// An amount box left for the calculator (Alt+T C), 12+3= and Apply typed
// into the calculator's window once it has the keyboard: the box holds 15.
// (The organizer looked for the focus while the calculator's window was
// the active one, found none, and the box stayed empty.)
TEST_F(CalculatorLinkTest, ApplyFillsTheBoxTheClientLeftForIt)
{
    CurrencyBox *amount = IraAmount();
    ASSERT_NE(amount, nullptr);
    BackIn(amount);
    ASSERT_TRUE(X11Keys::Send(AskForTheCalculator, Pace::Hand));
    ASSERT_TRUE(X11Keys::WaitUntil(AnotherProgramHasTheKeyboard, 20000)) << "the calculator never had the keyboard";
    ASSERT_TRUE(X11Keys::Send(TwelvePlusThreeApplied, Pace::Hand));
    EXPECT_TRUE(X11Keys::WaitUntil([&] { return Holds(*amount, 15); }, 10000))
        << amount->EditTextBox()->text().toStdString();
    EXPECT_TRUE(AnotherProgramHasTheKeyboard()) << "the calculator stays, with the keyboard";
}

// The calculator left open over the organizer, the client clicks back into
// the box (the organizer takes the keyboard at the click's time, later than
// anything the calculator saw) and asks for it again: it comes to the front
// with the keyboard and applies 12+3= to the box, each time. (With no
// window manager its request for the keyboard carried the time of the last
// key it had seen, which the X server ignores: "The calculator did not
// open", the keys dropped.)
TEST_F(CalculatorLinkTest, TheCalculatorAskedForAgainAfterAClickBackTakesTheKeys)
{
    CurrencyBox *amount = IraAmount();
    ASSERT_NE(amount, nullptr);
    BackIn(amount);
    for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        Applied().clear();
        RealBoxes::OnScreen none([](QMessageBox &) { X11Keys::Press(X11Keys::Return); });
        ASSERT_TRUE(X11Keys::Send(AskForTheCalculator + TwelvePlusThreeApplied, Pace::Hand));
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return !Applied().isEmpty() || !none.texts().isEmpty(); }, 20000));
        EXPECT_EQ(none.texts(), QStringList());
        EXPECT_EQ(Applied(), QList<Currency>{Currency::fromLong(15)});
        ASSERT_TRUE(X11Keys::WaitUntil(TheCalculatorHasTheKeyboard, 10000));
        // A hand's while later, a click back on the organizer.
        X11Keys::WaitUntil([] { return false; }, 300);
        BackIn(amount);
    }
    EXPECT_TRUE(Holds(*amount, 15)) << amount->EditTextBox()->text().toStdString();
}

// A grid's amount cell with an edit open (5 typed), Alt+T C (the menu
// takes the focus for a moment) and 12+3= with Apply: the edit stays open
// and holds 15 as if typed, the focus in it as the client comes back; Tab
// stores it as a typed entry, saved. (The menu's focus closed the edit,
// storing 5; the value went nowhere, nothing said, and the focus came back
// to the form's tabs.)
TEST_F(CalculatorLinkTest, AnAmountCellsOpenEditTakesTheValueAsTyped)
{
    FormKit::DeclaredCategoryForm *deductions = Category(CategoryCatalog::Deductions, "oppMedExp", 3);
    ASSERT_NE(deductions, nullptr);
    auto *grid = deductions->findChild<Spread *>(QStringLiteral("ssMedicalExp"));
    ASSERT_TRUE(grid && grid->isVisible());
    const int amount = 4; // the taxpayer's amount on a single return
    SpreadKeys::TypeAt(*grid, 9, 1, QStringLiteral("Pharmacy\t"));
    SpreadKeys::Click(*grid, 9, amount);
    ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("5")));
    ASSERT_EQ(grid->TypedEdit(), QStringLiteral("5"));
    Applied().clear();
    ASSERT_TRUE(X11Keys::Send(AskForTheCalculator + TwelvePlusThreeApplied, Pace::Hand));
    ASSERT_TRUE(X11Keys::WaitUntil([&] { return !Applied().isEmpty(); }, 20000)) << "nothing applied";
    EXPECT_EQ(grid->TypedEdit(), QStringLiteral("15"));
    // The client comes back once the calculator is there.
    ASSERT_TRUE(X11Keys::WaitUntil(TheCalculatorHasTheKeyboard, 10000));
    window->raise();
    ASSERT_TRUE(X11Keys::ClickAt(window, QPoint(2, window->height() - 2)));
    ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
    ASSERT_TRUE(X11Keys::WaitUntil([&] { return grid->isAncestorOf(QApplication::focusWidget()); }, 5000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
    ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
    EXPECT_TRUE(X11Keys::WaitUntil([&] { return SpreadCellText(*grid, 9, amount) == QLatin1String("15"); }, 5000))
        << SpreadCellText(*grid, 9, amount).toStdString();
    // Saved (the taxpayer named, so the save asks nothing).
    cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    cd->SetTpSSN(QStringLiteral("123-45-6789"));
    ASSERT_TRUE(ClientKeys::Control('s'));
    EXPECT_EQ(QueryRows(cd->CurrentDatabase(),
                        QStringLiteral("SELECT [Amount - T] FROM [3 Column TSJ] WHERE [Description] = 'Pharmacy'")),
              QStringList{"15"});
}

// A box holding a name, then Ctrl+S (the file saved), Ctrl+PgDn or Ctrl+PgUp
// (another panel shown) and at once Alt+T C and 12+3= with Apply: the keys
// the command held are given back, and those after the calculator's C go
// to its window: no box of the form takes any, the calculator applies 15
// to the control the focus is in. (The box read Welder12+3=a.)
TEST_F(CalculatorLinkTest, KeysTypedForTheCalculatorAfterAnotherCommandGoToIt)
{
    auto *personal = dynamic_cast<FormKit::DeclaredCategoryForm *>(Shell::gCategories().Form(0)->Loaded());
    ASSERT_NE(personal, nullptr);
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("Ann\tLee")));
    auto *ssn = personal->ControlAs<QWidget>(QStringLiteral("sitxTpSSN"));
    ASSERT_NE(ssn, nullptr);
    ASSERT_TRUE(ClientKeys::Click(ssn->findChild<QLineEdit *>(), QPoint(4, 4)));
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("123456789")));
    const QPointer<QLineEdit> occupation = personal->ControlAs<QLineEdit>(QStringLiteral("txtTpOccup"));
    ASSERT_NE(occupation, nullptr);
    ASSERT_TRUE(ClientKeys::Click(occupation, QPoint(4, 4)));
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("Welder")));
    ASSERT_TRUE(ClientKeys::Control('s'));
    const struct {
        const char *name;
        KeyList keys;
    } commands[] = {
        {"Ctrl+S", {{X11Keys::ControlL, 's'}}},
        {"Ctrl+PgDn", {{X11Keys::ControlL, X11Keys::PageDown}}},
        {"Ctrl+PgUp", {{X11Keys::ControlL, X11Keys::PageUp}}},
    };
    for (const auto &command : commands) {
        SCOPED_TRACE(command.name);
        ASSERT_TRUE(personal->tabCategory()->RequestActiveTab(0));
        BackIn(occupation);
        QHash<QLineEdit *, QString> before;
        for (QLineEdit *box : window->findChildren<QLineEdit *>())
            before.insert(box, box->text());
        Applied().clear();
        ASSERT_TRUE(X11Keys::Send(command.keys + AskForTheCalculator + TwelvePlusThreeApplied, Pace::AtOnce));
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return !Applied().isEmpty(); }, 20000)) << "nothing applied";
        EXPECT_EQ(Applied(), QList<Currency>{Currency::fromLong(15)});
        // The one box changed is the one applied to.
        QWidget *target = window->focusWidget();
        for (auto box = before.cbegin(); box != before.cend(); ++box) {
            if (box.key() == target)
                EXPECT_EQ(box.key()->text(), QStringLiteral("15")) << box.key()->objectName().toStdString();
            else
                EXPECT_EQ(box.key()->text(), box.value()) << box.key()->objectName().toStdString();
        }
        if (occupation && occupation != target)
            occupation->setText(QStringLiteral("Welder"));
    }
}

// Keys typed at once for a calculator whose program starts for them (its
// first use), and that is killed or stopped a while at every moment between
// the call and its window: before its program runs, while its window maps,
// after it shows. Each time the sum is the sum typed, applied once to the
// box the client left, and no key lands in a box of the organizer; killed,
// it starts again once and takes the keys typed for it; killed again, the
// client is told, the keys not used, and the box keeps what it held. (Keys
// typed for a calculator killed as it was asked for went into the box:
// 274; the first calculator of a run summed 27+4= as 274 or 4.)
TEST_F(CalculatorLinkTest, KeysTypedAtOnceReachACalculatorKilledOrStoppedAtAnyMomentInOrder)
{
    CurrencyBox *amount = IraAmount();
    ASSERT_NE(amount, nullptr);
    QLineEdit *text = amount->EditTextBox();
    const KeyList keys = AskForTheCalculator + KeyList{{0, '2'}, {0, '7'}, {0, KeypadAdd}, {0, '4'}, {0, '='}, {0, 'a'}};
    enum class Moment { BeforeItRuns, WhileItMaps, AfterItShows };
    const char *const moments[] = {"before its program runs", "while its window maps", "after it shows"};
    const auto reached = [](Moment moment, qint64 process) {
        switch (moment) {
        case Moment::BeforeItRuns:
            return process > 0;
        case Moment::WhileItMaps:
            return TheCalculatorsWindowExists();
        case Moment::AfterItShows:
            return AnotherProgramHasTheKeyboard();
        }
        return false;
    };
    for (Moment moment : {Moment::BeforeItRuns, Moment::WhileItMaps, Moment::AfterItShows}) {
        for (const bool killed : {true, false}) {
            for (int trial = 0; trial < Trials(20); ++trial) {
                SCOPED_TRACE(std::string(killed ? "killed " : "stopped ") + moments[int(moment)] + ", trial " +
                             std::to_string(trial));
                EndTheCalculator();
                BackIn(amount);
                QHash<QLineEdit *, QString> before;
                for (QLineEdit *box : window->findChildren<QLineEdit *>())
                    before.insert(box, box->text());
                Applied().clear();
                Calculator *calculator = Shell::gUtilities()->Calculator();
                RealBoxes::OnScreen none([](QMessageBox &) { X11Keys::Press(X11Keys::Return); });
                ASSERT_TRUE(X11Keys::Send(keys, Pace::AtOnce));
                ASSERT_TRUE(X11Keys::WaitUntil([&] { return reached(moment, calculator->processId()); }, 20000))
                    << "never came";
                const qint64 first = calculator->processId();
                if (killed) {
                    ::kill(pid_t(first), SIGKILL);
                } else {
                    ::kill(pid_t(first), SIGSTOP);
                    X11Keys::WaitUntil([] { return false; }, 300);
                    ::kill(pid_t(first), SIGCONT);
                }
                // The calculator with the keyboard, or (killed once it had used
                // the keys) gone, the organizer's again.
                EXPECT_TRUE(X11Keys::WaitUntil(
                    [&] {
                        return !Applied().isEmpty() &&
                               (TheCalculatorHasTheKeyboard() ||
                                (calculator->processId() == 0 && X11Keys::OnScreenWithKeyboard(window)));
                    },
                    20000))
                    << "nothing applied, or no window has the keyboard";
                EXPECT_EQ(none.texts(), QStringList());
                EXPECT_EQ(Applied(), QList<Currency>{Currency::fromLong(31)});
                EXPECT_TRUE(Holds(*amount, 31)) << text->text().toStdString();
                for (auto box = before.cbegin(); box != before.cend(); ++box) {
                    if (box.key() != text) {
                        EXPECT_EQ(box.key()->text(), box.value()) << box.key()->objectName().toStdString();
                    }
                }
            }
        }
    }

    // Killed as it starts, and again as it starts again: the client is told.
    EndTheCalculator();
    BackIn(amount);
    const QString shown = text->text();
    Applied().clear();
    Calculator *calculator = Shell::gUtilities()->Calculator();
    QStringList told;
    {
        RealBoxes::OnScreen answer([](QMessageBox &) { X11Keys::Press(X11Keys::Return); });
        ASSERT_TRUE(X11Keys::Send(keys, Pace::AtOnce));
        ASSERT_TRUE(X11Keys::WaitUntil([&] { return calculator->processId() > 0; }, 20000));
        const qint64 first = calculator->processId();
        ::kill(pid_t(first), SIGKILL);
        ASSERT_TRUE(X11Keys::WaitUntil([&] { return calculator->processId() > 0 && calculator->processId() != first; },
                                       20000));
        ::kill(pid_t(calculator->processId()), SIGKILL);
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return !answer.texts().isEmpty() && !QApplication::activeModalWidget(); },
                                       20000));
        told = answer.texts();
    }
    EXPECT_EQ(told, QStringList{"The calculator did not open. The keys typed for it were not used."});
    EXPECT_EQ(text->text(), shown);
    EXPECT_TRUE(Applied().isEmpty());
}

// Its first use: a calculator that starts for the keys typed for it, the
// client typing on at a hand's pace as its window comes up and takes the
// keyboard; the keys typed before that moment reach it through the
// organizer, those after from the window system: the sum is the one typed.
// (The keys the organizer held were sent on through the window system and
// reached the calculator after keys typed later: 12+3= showed 312.)
TEST_F(CalculatorLinkTest, KeysTypedAsTheCalculatorTakesTheKeyboardKeepTheirOrder)
{
    CurrencyBox *amount = IraAmount();
    ASSERT_NE(amount, nullptr);
    const QString sum = QStringLiteral("1+2+3+4+5+6+7+8+9+10=a");
    for (int trial = 0; trial < Trials(20); ++trial) {
        SCOPED_TRACE(trial);
        EndTheCalculator();
        BackIn(amount);
        Applied().clear();
        RealBoxes::OnScreen none([](QMessageBox &) { X11Keys::Press(X11Keys::Return); });
        ASSERT_TRUE(X11Keys::Send(AskForTheCalculator, Pace::AtOnce));
        bool keyboardMoved = false;
        for (const QChar c : sum) {
            X11Keys::WaitUntil([] { return false; }, 60);
            keyboardMoved = keyboardMoved || AnotherProgramHasTheKeyboard();
            ASSERT_TRUE(X11Keys::Send(KeyList{{0, c == QLatin1Char('+') ? KeypadAdd : X11Keys::KeySym(c.unicode())}},
                                      Pace::AtOnce));
        }
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return !Applied().isEmpty(); }, 20000)) << "nothing applied";
        EXPECT_EQ(none.texts(), QStringList());
        EXPECT_EQ(Applied(), QList<Currency>{Currency::fromLong(55)});
        EXPECT_TRUE(Holds(*amount, 55)) << amount->EditTextBox()->text().toStdString();
        if (!keyboardMoved)
            std::fprintf(stderr, "(trial %d: every key typed before the calculator took the keyboard)\n", trial);
    }
}

// The calculator closed by Esc, or its program ended, with the keyboard:
// the organizer takes it back, the keys typed next land in the box the
// client left, with or without a window manager. (With none, they went
// nowhere until a click.)
TEST_F(CalculatorLinkTest, TheKeyboardComesBackAsTheCalculatorClosesOrEnds)
{
    auto *personal = dynamic_cast<FormKit::DeclaredCategoryForm *>(Shell::gCategories().Form(0)->Loaded());
    ASSERT_NE(personal, nullptr);
    auto *occupation = personal->ControlAs<QLineEdit>(QStringLiteral("txtTpOccup"));
    ASSERT_NE(occupation, nullptr);
    for (const bool ends : {false, true}) {
        SCOPED_TRACE(ends ? "its program ends" : "Esc");
        BackIn(occupation);
        occupation->setCursorPosition(int(occupation->text().size()));
        const QString before = occupation->text();
        ASSERT_TRUE(X11Keys::Send(AskForTheCalculator, Pace::Hand));
        ASSERT_TRUE(X11Keys::WaitUntil(TheCalculatorHasTheKeyboard, 20000));
        PointerOffTheWindows();
        if (ends) {
            EndTheCalculator();
        } else {
            ASSERT_TRUE(X11Keys::Send(KeyList{{0, X11Keys::Escape}}, Pace::Hand));
            ASSERT_TRUE(X11Keys::WaitUntil([] { return !AnotherProgramHasTheKeyboard(); }, 10000));
        }
        ASSERT_TRUE(X11Keys::WaitUntil([&] { return X11Keys::OnScreenWithKeyboard(window); }, 5000))
            << "the organizer never took the keyboard back";
        ASSERT_TRUE(X11Keys::Send(QStringLiteral("Zed")));
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return occupation->text() == before + QStringLiteral("Zed"); }, 5000))
            << occupation->text().toStdString();
    }
}

// The calculator's program ended (killed): Alt+T C and 12+3= with Apply
// typed at once start it again, and 15 is applied. Stopped, so that its
// window never comes: after ten seconds a word, the box unchanged, the
// keys typed for it dropped with a beep. (Nothing came and the box took
// the keys.)
TEST_F(CalculatorLinkTest, ACalculatorEndedStartsAgainAndOneThatNeverComesIsTold)
{
    CurrencyBox *amount = IraAmount();
    ASSERT_NE(amount, nullptr);
    QLineEdit *text = amount->EditTextBox();
    Calculator *calculator = Shell::gUtilities()->Calculator();
    const qint64 first = calculator->processId();
    ASSERT_GT(first, 0);
    ::kill(pid_t(first), SIGKILL);
    ASSERT_TRUE(X11Keys::WaitUntil([&] { return calculator->processId() == 0; }, 5000));

    BackIn(amount);
    Applied().clear();
    {
        RealBoxes::OnScreen none([](QMessageBox &) { X11Keys::Press(X11Keys::Return); });
        ASSERT_TRUE(X11Keys::Send(AskForTheCalculator + TwelvePlusThreeApplied, Pace::AtOnce));
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return !Applied().isEmpty() || !none.texts().isEmpty(); }, 20000))
            << "nothing applied";
        EXPECT_EQ(none.texts(), QStringList());
    }
    EXPECT_EQ(Applied(), QList<Currency>{Currency::fromLong(15)});
    EXPECT_NE(calculator->processId(), first);
    EXPECT_TRUE(Holds(*amount, 15)) << text->text().toStdString();

    // Once it is there, stopped.
    ASSERT_TRUE(X11Keys::WaitUntil(TheCalculatorHasTheKeyboard, 10000));
    ASSERT_GT(calculator->processId(), 0);
    ::kill(pid_t(calculator->processId()), SIGSTOP);
    BackIn(amount);
    const QString shown = text->text();
    X11Keys::Bells bells;
    QStringList told;
    {
        RealBoxes::OnScreen answer([](QMessageBox &) { X11Keys::Press(X11Keys::Return); });
        ASSERT_TRUE(X11Keys::Send(AskForTheCalculator + KeyList{{0, '1'}, {0, '2'}, {0, '3'}, {0, '4'}}, Pace::AtOnce));
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return !answer.texts().isEmpty() && !QApplication::activeModalWidget(); },
                                       20000));
        told = answer.texts();
    }
    EXPECT_EQ(told, QStringList{"The calculator did not open. The keys typed for it were not used."});
    EXPECT_EQ(text->text(), shown);
    EXPECT_GE(bells.rung(), 1);
    // Typing goes on in the box.
    ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
    EXPECT_EQ(QApplication::focusWidget(), text);
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("7")));
    EXPECT_NE(text->text(), shown);
}

// A sheet's amount cell left for the calculator by a click on the sheet's
// Tools button (the button takes the focus) and its menu's Calculator, and
// 12+3= with Apply typed: the cell takes 15, stored by OK. (Apply
// found the button focused and put the value nowhere, saying nothing.)
// Kept last: the calculator asked for again from the main window after one
// asked for from a sheet's menu is not given its keys yet.
TEST_F(CalculatorLinkTest, ApplyFromASheetsToolsButtonFillsTheCellLeft)
{
    FormKit::DeclaredCategoryForm *form = Category(CategoryCatalog::Deductions, "oppCharCont", 2);
    ASSERT_NE(form, nullptr);
    EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppCashCont")), true);
    QPushButton *details = form->ControlAs<PicCommand>(QStringLiteral("cmdCashCont"))->findChild<QPushButton *>();
    ASSERT_NE(details, nullptr);
    Applied().clear();
    WhenOpen<frmGenericSS>([&](frmGenericSS &sheet) {
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&sheet)) << "the sheet never took the keyboard";
        SpreadKeys::Click(*sheet.ss, 1, 1);
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("United Way\t")));
        // The menu runs its own loop: the calculator's item is chosen there,
        // as the client sees the menu.
        QTimer menu;
        QObject::connect(&menu, &QTimer::timeout, [&menu] {
            if (QApplication::activePopupWidget()) {
                menu.stop();
                X11Keys::Send(KeyList{{0, 'c'}} + TwelvePlusThreeApplied, Pace::Hand);
            }
        });
        menu.start(20);
        ASSERT_TRUE(ClientKeys::Click(sheet.cmdTools, sheet.cmdTools->rect().center()));
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return !Applied().isEmpty(); }, 20000)) << "nothing applied";
        EXPECT_EQ(Applied(), QList<Currency>{Currency::fromLong(15)});
        ASSERT_TRUE(ClientKeys::Click(sheet.cmdOK, sheet.cmdOK->rect().center()));
    });
    QTest::mouseClick(details, Qt::LeftButton);
    EXPECT_EQ(QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT [Description], [Amount] FROM [Form 133]")),
              QStringList{"United Way|15"});
}

} // namespace
