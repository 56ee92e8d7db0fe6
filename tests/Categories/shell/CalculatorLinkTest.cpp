// Under an X display, with no window manager (ctest
// categories_shell_calculator_x11) and with one (categories_shell_calculator_openbox):
// the calculator as a client uses it, a program of its own that takes the
// keyboard. Its Apply fills the box the client left for it, the keys typed
// for it after another command go to it, and one that has ended starts
// again; one that never comes up is told, the keys typed for it dropped.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "KivControls/CurrencyBox.h"
#include "PLGlobal/utilities/Calculator.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/spread/Spread.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/X11Keys.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

#include <csignal>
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

// Whether the X server sends the keys to a window of another program (none
// of this program's).
bool AnotherProgramHasTheKeyboard()
{
    const X11Keys::Keyboard k = X11Keys::Keyboard::open();
    static void *xlib = dlopen("libX11.so.6", RTLD_NOW);
    using GetFocus = int (*)(Display *, unsigned long *, int *);
    static const auto get = xlib ? reinterpret_cast<GetFocus>(dlsym(xlib, "XGetInputFocus")) : nullptr;
    if (!k.display || !get)
        return false;
    unsigned long focus = 0;
    int revert = 0;
    get(k.display, &focus, &revert);
    if (focus <= 1) // None, PointerRoot
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow *window : windows)
        if (window->handle() && window->winId() == focus)
            return false;
    return true;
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
    // it), `box` clicked into.
    void BackIn(QWidget *box)
    {
        window->raise();
        ASSERT_TRUE(X11Keys::ClickAt(window, QPoint(2, window->height() - 2)));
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
        ASSERT_TRUE(AnotherProgramHasTheKeyboard());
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

} // namespace
