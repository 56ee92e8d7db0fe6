// Text that reaches an input box by other paths than typed keys (Alt
// combinations, an input method, the middle button, the box's own menu) goes
// through the same rules as typing and pasting, in every input box.

#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PercentBox.h"
#include "tests/KivControls/BoxTestHost.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

template <class Box>
class EditBoxInput : public testing::Test {
protected:
    // The box's text box, while the box has the focus.
    static QLineEdit *Edit(BoxTestHost<Box> &host)
    {
        auto *edit = qobject_cast<QLineEdit *>(host.Focused());
        EXPECT_NE(edit, nullptr);
        return edit;
    }

    // The box's text after typing `keys` into a fresh box.
    static QString TypedText(const QString &keys)
    {
        BoxTestHost<Box> host;
        host.Enter();
        host.Type(keys);
        return Edit(host)->text();
    }
};

using Boxes = testing::Types<NumberBox, DateBox, CurrencyBox, PercentBox>;
TYPED_TEST_SUITE(EditBoxInput, Boxes);

TYPED_TEST(EditBoxInput, AltCombinationsTypeNothing)
{
    const QString expected = this->TypedText("1");
    BoxTestHost<TypeParam> host;
    host.Enter();
    QLineEdit *edit = this->Edit(host);
    host.Type("1");
    for (const auto &[key, text] : {std::pair{Qt::Key_A, "a"}, {Qt::Key_5, "5"}, {Qt::Key_Period, "."}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString::fromLatin1(text));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), expected);
}

TYPED_TEST(EditBoxInput, InputMethodTextIsTypedThroughTheRules)
{
    const QString empty = this->TypedText("");
    const QString typed = this->TypedText("1a2.x3");
    BoxTestHost<TypeParam> host;
    host.Enter();
    QLineEdit *edit = this->Edit(host);
    QInputMethodEvent preedit(QStringLiteral("9"), {});
    QApplication::sendEvent(edit, &preedit);
    EXPECT_EQ(edit->text(), empty);

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("1a2.x3"));
    QApplication::sendEvent(edit, &commit);
    EXPECT_EQ(edit->text(), typed);
}

// Whether a box takes a paste of `text` (a date, a number or an amount).
template <class Box>
bool Takes(const QString &text)
{
    if constexpr (std::is_same_v<Box, NumberBox>)
        return text == QLatin1String("123-45-6789");
    else if constexpr (std::is_same_v<Box, DateBox>)
        return text == QLatin1String("3/4/2001");
    else
        return text == QLatin1String("12.5");
}

// Needs a platform with a selection clipboard (X11): ctest runs it once more
// under Xvfb.
TYPED_TEST(EditBoxInput, MiddleButtonPastesTheSelectionAsCtrlVPastesTheClipboard)
{
    QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection())
        GTEST_SKIP() << "no selection clipboard on this platform";
    BoxTestHost<TypeParam> host;
    host.Enter();
    QLineEdit *edit = this->Edit(host);
    for (const QString &text : {QStringLiteral("12x"), QStringLiteral("123-45-6789"), QStringLiteral("3/4/2001"),
                                QStringLiteral("12.5")}) {
        // Every box refuses in words a paste it does not take.
        const int refusals = Takes<TypeParam>(text) ? 0 : 1;
        DialogScript script;
        host.box->SetValue(Variant::null());
        clipboard->setText(text, QClipboard::Clipboard);
        const QStringList told = BoxesShownBy(script, refusals, [&host] { host.Type("{^V}"); });
        const QString pastedText = edit->text();
        const QString pastedValue = Shown(host.box->Value());

        host.box->SetValue(Variant::null());
        clipboard->setText(QStringLiteral("not this"), QClipboard::Clipboard);
        clipboard->setText(text, QClipboard::Selection);
        const QPoint inside(2, edit->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, inside, edit->mapToGlobal(inside), Qt::MiddleButton,
                          Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, edit->mapToGlobal(inside), Qt::MiddleButton,
                            Qt::NoButton, Qt::NoModifier);
        EXPECT_EQ(BoxesShownBy(script, refusals, [&] { QApplication::sendEvent(edit, &release); }), told);
        EXPECT_EQ(edit->text(), pastedText) << text.toStdString();
        EXPECT_EQ(Shown(host.box->Value()), pastedValue) << text.toStdString();
    }
}

// The focus a window gives its box when it opens, or back when a message
// closes, enters the field: the whole entry is selected, so that typing
// The box's own menu pastes and cuts as Ctrl+V and Ctrl+X do, and offers no
// Undo: a paste the box refuses changes nothing.
TYPED_TEST(EditBoxInput, TheMenusPasteAndCutGoThroughTheRulesAsTheKeysDo)
{
    const auto byMenu = [](QLineEdit *edit, const char *name) {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &event);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("QMenu") && w->isVisible()) {
                for (QAction *action : w->actions()) {
                    const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
                    if (text == QLatin1String(name))
                        action->trigger();
                    EXPECT_FALSE(text == QLatin1String("&Undo") && action->isVisible());
                }
                w->close();
            }
    };
    for (const QString &text : {QStringLiteral("12x"), QStringLiteral("123-45-6789"), QStringLiteral("3/4/2001"),
                                QStringLiteral("12.5"), QStringLiteral("99999999999999999")}) {
        SCOPED_TRACE(text.toStdString());
        // Every box refuses in words a paste it does not take: no number or
        // date, over its limit, longer than it, incomplete.
        const int refusals = Takes<TypeParam>(text) ? 0 : 1;
        DialogScript script;
        BoxTestHost<TypeParam> keys;
        keys.Enter();
        keys.Type("1");
        keys.SetClipboard(text);
        const QStringList told = BoxesShownBy(script, refusals, [&keys] { keys.Type("{^V}"); });
        EXPECT_EQ(told.size(), refusals);
        const QString pasted = this->Edit(keys)->text();
        keys.Type("{ALL}{^X}");
        const QString cut = this->Edit(keys)->text();

        BoxTestHost<TypeParam> host;
        host.Enter();
        QLineEdit *edit = this->Edit(host);
        host.Type("1");
        host.SetClipboard(text);
        EXPECT_EQ(BoxesShownBy(script, refusals, [&] { byMenu(edit, "&Paste"); }), told);
        EXPECT_EQ(edit->text(), pasted);
        host.Type("{ALL}");
        byMenu(edit, "Cu&t");
        EXPECT_EQ(edit->text(), cut);
    }
}

// The focus coming back from another window (a message closed) or from a
// menu leaves the caret where it was; an entry the program set anew while
// the window was away is entered as on a window's first focus (selected),
// so the digits typed next replace it.
TYPED_TEST(EditBoxInput, FocusBackFromAWindowOrAMenuKeepsTheCaret)
{
    BoxTestHost<TypeParam> host;
    host.Enter();
    host.Type("12");
    const Variant twelve = host.box->Value();
    host.Type("3");
    QLineEdit *edit = this->Edit(host);
    QWidget *window = edit->window();
    edit->setCursorPosition(1);

    ASSERT_TRUE(ThroughAnotherWindow(window));
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_FALSE(edit->hasSelectedText()) << "back after a message";
    EXPECT_EQ(edit->cursorPosition(), 1) << "back after a message";

    ASSERT_TRUE(ThroughAnotherWindow(window, [&] { host.box->SetValue(twelve); }));
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_FALSE(edit->text().isEmpty());
    EXPECT_EQ(edit->selectedText(), edit->text()) << "back after a message, the entry set anew";

    edit->setCursorPosition(1);
    QFocusEvent menuOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(edit, &menuOut);
    QFocusEvent menuIn(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(edit, &menuIn);
    EXPECT_FALSE(edit->hasSelectedText()) << "back after a menu";

    // A new window whose first focus is the box.
    QWidget dialog;
    auto *first = new TypeParam(&dialog);
    first->SetValue(host.box->Value());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *firstEdit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(firstEdit && first->isAncestorOf(firstEdit));
    EXPECT_FALSE(firstEdit->text().isEmpty());
    EXPECT_EQ(firstEdit->selectedText(), firstEdit->text()) << "a window's first focus";
}

// A click into a filled box from another field enters it as any other way
// in does: the whole entry is selected wherever the click fell, and the
// digits typed next replace it. A click into the box that has the focus
// puts the caret where it fell.
TYPED_TEST(EditBoxInput, AClickIntoAFilledBoxSelectsTheEntry)
{
    BoxTestHost<TypeParam> host;
    host.Enter();
    host.Type("12");
    QLineEdit *edit = this->Edit(host);
    const QString filled = edit->text();
    host.Leave();
    const QPoint inside(edit->width() / 3, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, inside);
    ASSERT_EQ(host.Focused(), edit);
    EXPECT_EQ(edit->selectedText(), edit->text()) << "was " << filled.toStdString();

    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_FALSE(edit->hasSelectedText()) << "a second click";
}

// Ctrl+A selects the whole entry wherever a second click put the caret:
// the digit typed next replaces it.
TYPED_TEST(EditBoxInput, CtrlASelectsTheWholeEntry)
{
    const QString expected = this->TypedText("5");
    BoxTestHost<TypeParam> host;
    host.Enter();
    host.Type("12");
    QLineEdit *edit = this->Edit(host);
    const QPoint inside(edit->width() / 3, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, inside);
    ASSERT_FALSE(edit->hasSelectedText());
    host.Type("{^A}");
    EXPECT_EQ(edit->selectedText(), edit->text());
    host.Type("5");
    EXPECT_EQ(edit->text(), expected);
}

TEST(EditBoxInput, AltDigitLeavesTheNumberMaskAsItIs)
{
    BoxTestHost<NumberBox> host;
    host.Enter();
    host.Type("1");
    QKeyEvent altFive(QEvent::KeyPress, Qt::Key_5, Qt::AltModifier, QStringLiteral("5"));
    QApplication::sendEvent(host.Focused(), &altFive);
    EXPECT_EQ(host.box->NumberTextBox()->text(), "1__-__-____");
}

} // namespace
