// A single-line box holds the text it shows: pasted line breaks become spaces;
// a text set longer than its limit is kept whole; a paste it would cut is
// refused with a word.

#include "platform/ui/SingleLineBox.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/RealBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(SingleLineBoxTest, PastedLineBreaksBecomeTheSpacesTheBoxShows)
{
    const struct {
        const char *pasted, *held;
    } cases[] = {
        {"Ann\r\nMarie", "Ann Marie"},
        {"Ann\nMarie\n", "Ann Marie "},
        {"Ann\rMarie", "Ann Marie"},
        {"Ann Marie", "Ann Marie"},
    };
    for (const auto &c : cases) {
        QLineEdit box;
        KeepOnOneLine(&box);
        box.show();
        box.setText(QStringLiteral("<>"));
        box.setCursorPosition(1);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        const QString expected = QStringLiteral("<") + QString::fromLatin1(c.held) + QStringLiteral(">");
        EXPECT_EQ(box.text(), expected) << c.pasted;
        EXPECT_EQ(box.cursorPosition(), expected.size() - 1) << c.pasted;
    }
}

// An Alt combination no menu takes types nothing, in a box of one line and
// in one of one kind of entry; AltGr (Ctrl+Alt on some keyboards) still
// types its character.
TEST(SingleLineBoxTest, AnAltCombinationTypesNothing)
{
    QLineEdit text;
    KeepOnOneLine(&text);
    QLineEdit number;
    CheckPastes(&number, QStringLiteral("'%1' is not a number."));
    for (QLineEdit *box : {&text, &number}) {
        box->show();
        QTest::keyClicks(box, QStringLiteral("7"));
        QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_5, Qt::AltModifier);
        QTest::keyClicks(box, QStringLiteral("8"));
        EXPECT_EQ(box->text(), QStringLiteral("78"));
        QKeyEvent altGr(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("é"));
        QApplication::sendEvent(box, &altGr);
        EXPECT_EQ(box->text(), QStringLiteral("78é"));
    }
}

// The limit stays on typing: a longer text set is whole and grows no
// further; a shorter text set next takes typing up to the limit again.
TEST(SingleLineBoxTest, ATextSetLongerThanTheLimitIsKeptWholeAndTheLimitStaysOnTyping)
{
    QLineEdit box;
    box.setMaxLength(5);
    box.show();
    SetWholeText(&box, QStringLiteral("Lexington"));
    EXPECT_EQ(box.text(), QStringLiteral("Lexington"));
    box.setCursorPosition(int(box.text().size()));
    QTest::keyClicks(&box, QStringLiteral("KY"));
    EXPECT_EQ(box.text(), QStringLiteral("Lexington"));
    SetWholeText(&box, QStringLiteral("Ky"));
    box.setCursorPosition(2);
    QTest::keyClicks(&box, QStringLiteral("oto Japan"));
    EXPECT_EQ(box.text(), QStringLiteral("Kyoto"));
}

// A paste longer than the room left is refused whole, by the keys and by
// the box's menu, the message naming its start, its length and the limit;
// one that fits is taken.
TEST(SingleLineBoxTest, APasteTheBoxWouldCutIsRefusedWithAWord)
{
    QLineEdit box;
    box.setMaxLength(12);
    KeepOnOneLine(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    const auto menuPaste = [&box] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &event);
        QMenu *menu = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
                menu = m;
        ASSERT_NE(menu, nullptr);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QStringLiteral("&Paste")))
                paste = action;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
    };
    const struct {
        const char *name;
        std::function<void()> paste;
    } ways[] = {
        {"Ctrl+V", [&box] { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [&box] { QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the menu", menuPaste},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        box.setText(QStringLiteral("Apt "));
        box.setCursorPosition(4);
        DialogScript script;
        QApplication::clipboard()->setText(QStringLiteral("12 Elm Street"));
        EXPECT_EQ(BoxesShownBy(script, 1, way.paste),
                  QStringList{"'12 Elm Street' is 13 characters long; this field takes at most 12, and has room for 8 "
                              "more."});
        EXPECT_EQ(box.text(), QStringLiteral("Apt "));
        QApplication::clipboard()->setText(QStringLiteral("12 Elm"));
        EXPECT_TRUE(BoxesShownBy(script, 0, way.paste).isEmpty());
        EXPECT_EQ(box.text(), QStringLiteral("Apt 12 Elm"));
    }
    box.clear();
    DialogScript script;
    QApplication::clipboard()->setText(QString(50, QLatin1Char('x')));
    EXPECT_EQ(BoxesShownBy(script, 1, [&box] { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); }),
              QStringList{"'" + QString(40, QLatin1Char('x')) + "...' is 50 characters long; this field takes at most 12."});
    EXPECT_EQ(box.text(), QString());
}

// A character typed where the box has no room left is refused with a word,
// the box holding what it held, and the next keys land; over a selection,
// or with room made, it is taken. A text the file brought longer than the
// limit names the limit typing has. A character a box of one kind of entry
// does not take drops as before.
TEST(SingleLineBoxTest, ACharacterTypedPastTheRoomIsRefusedWithAWord)
{
    QLineEdit box;
    box.setMaxLength(17);
    KeepOnOneLine(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    DialogScript script;
    QTest::keyClicks(&box, QStringLiteral("12345678901234567"));
    EXPECT_EQ(BoxesShownBy(script, 1, [&box] { QTest::keyClicks(&box, QStringLiteral("8")); }),
              QStringList{"'123456789012345678' is longer than this field takes (17 characters)."});
    EXPECT_EQ(box.text(), QStringLiteral("12345678901234567"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("9"));
    EXPECT_EQ(box.text(), QStringLiteral("12345678901234569"));
    box.setSelection(0, 2);
    QTest::keyClicks(&box, QStringLiteral("x"));
    EXPECT_EQ(box.text(), QStringLiteral("x345678901234569"));

    SetWholeText(&box, QStringLiteral("Friends of the Pima County Library"));
    box.setCursorPosition(int(box.text().size()));
    EXPECT_EQ(BoxesShownBy(script, 1, [&box] { QTest::keyClicks(&box, QStringLiteral("!")); }),
              QStringList{"'Friends of the Pima County Library!' is longer than this field takes (17 characters)."});
    EXPECT_EQ(box.text(), QStringLiteral("Friends of the Pima County Library"));

    QLineEdit date;
    date.setMaxLength(10);
    date.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9/]*$")), &date));
    CheckPastes(&date, QStringLiteral("'%1' is not a valid date."));
    date.show();
    QTest::keyClicks(&date, QStringLiteral("12/31/2001"));
    EXPECT_TRUE(BoxesShownBy(script, 0, [&date] { QTest::keyClicks(&date, QStringLiteral("x")); }).isEmpty());
    EXPECT_EQ(BoxesShownBy(script, 1, [&date] { QTest::keyClicks(&date, QStringLiteral("5")); }),
              QStringList{"'12/31/20015' is longer than this field takes (10 characters)."});
    EXPECT_EQ(date.text(), QStringLiteral("12/31/2001"));
}

// A box that takes one kind of text refuses with its word a character
// typed or a paste it does not take, the text as it was; what it takes,
// and what may still become it as typing goes on, lands.
TEST(SingleLineBoxTest, ABoxOfOneKindOfTextRefusesWhatItDoesNotTakeWithAWord)
{
    QLineEdit box;
    KeepOnOneLine(&box);
    TakeOnly(&box, QRegularExpression(QStringLiteral(R"(^[0-9 ()\-]*((x|ext\.?) *[0-9]*)?$)")),
             QStringLiteral("'%1' is not a phone number."));
    box.show();
    QApplication::setActiveWindow(&box);
    DialogScript script;
    QTest::keyClicks(&box, QStringLiteral("(555) 12"));
    EXPECT_EQ(BoxesShownBy(script, 1, [&box] { QTest::keyClicks(&box, QStringLiteral("a")); }),
              QStringList{"'(555) 12a' is not a phone number."});
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    EXPECT_EQ(BoxesShownBy(script, 1, [&box] { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); }),
              QStringList{"'abc' is not a phone number."});
    EXPECT_EQ(box.text(), QStringLiteral("(555) 12"));
    EXPECT_TRUE(BoxesShownBy(script, 0, [&box] { QTest::keyClicks(&box, QStringLiteral("3-4567 ext. 12")); }).isEmpty());
    EXPECT_EQ(box.text(), QStringLiteral("(555) 123-4567 ext. 12"));
}

} // namespace

namespace {

// A character the returned files cannot hold is refused as it is typed or
// pasted, named, the box keeping what it held; accented Western letters and
// the euro sign are taken.
TEST(SingleLineBoxTest, ACharacterTheReturnedFilesCannotHoldIsRefusedWithAWord)
{
    QLineEdit box;
    KeepOnOneLine(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    // Keys typed as a keyboard gives them, accents and all.
    const auto type = [&box](const QString &text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&box, &press);
        }
    };
    DialogScript script;
    type(QStringLiteral("Zoë €5"));
    EXPECT_EQ(box.text(), QStringLiteral("Zoë €5"));
    box.clear();
    type(QStringLiteral("Ann"));
    EXPECT_EQ(BoxesShownBy(script, 1, [&] { type(QStringLiteral("Ł")); }),
              QStringList{"'Ł' cannot be kept: the files returned to your accountant hold only the letters and "
                          "signs of Western European languages."});
    EXPECT_EQ(box.text(), QStringLiteral("Ann"));
    type(QStringLiteral("e"));
    EXPECT_EQ(box.text(), QStringLiteral("Anne"));
    box.setCursorPosition(0);
    QApplication::clipboard()->setText(QStringLiteral("Nguyễn "));
    EXPECT_EQ(BoxesShownBy(script, 1, [&box] { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); }),
              QStringList{"'ễ' cannot be kept: the files returned to your accountant hold only the letters and "
                          "signs of Western European languages."});
    EXPECT_EQ(box.text(), QStringLiteral("Anne"));
    EXPECT_EQ(box.cursorPosition(), 0);
    // One the file brought stays as the client edits around it, and goes.
    SetWholeText(&box, QStringLiteral("Łódź"));
    box.setCursorPosition(4);
    type(QStringLiteral("!"));
    EXPECT_EQ(box.text(), QStringLiteral("Łódź!"));
    box.setCursorPosition(1);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("ódź!"));
    EXPECT_EQ(script.shown().size(), 2);
}

// A refused character typed or pasted again is refused again, each refusal
// answered in a real box (closed by a click on OK, and by Enter) between:
// the box's text is never changed, so nothing it remembers goes stale.
TEST(SingleLineBoxTest, ACharacterRefusedTwiceIsNeverKept)
{
    using RealBoxes::Close;
    QApplication::clipboard()->setText(QStringLiteral("ł"));
    for (const Close close : {Close::ClickOk, Close::Enter}) {
        SCOPED_TRACE(RealBoxes::CloseName(close));
        QWidget window;
        auto *box = new QLineEdit(&window);
        KeepOnOneLine(box);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Anna"));
        RealBoxes::Answers answers(close);
        const auto focus = [box] { return QApplication::focusWidget() ? QApplication::focusWidget() : box; };
        for (int twice = 0; twice < 2; ++twice) {
            RealBoxes::FromEventLoop([&] {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ł"));
                QApplication::sendEvent(focus(), &press);
            });
            EXPECT_EQ(box->text(), QStringLiteral("Anna"));
            RealBoxes::FromEventLoop([&] { QTest::keyClick(focus(), Qt::Key_V, Qt::ControlModifier); });
            EXPECT_EQ(box->text(), QStringLiteral("Anna"));
        }
        EXPECT_EQ(answers.texts().size(), 4);
        RealBoxes::FromEventLoop([&] { QTest::keyClicks(focus(), QStringLiteral("s")); });
        EXPECT_EQ(box->text(), QStringLiteral("Annas"));
    }
}

// A refusal read in one batch with the Esc that closed its window is not
// told over the window below: a refusal waits to be told only while its box
// is still shown.
TEST(SingleLineBoxTest, ARefusalIsNotToldOnceItsWindowClosed)
{
    QDialog dialog;
    auto *box = new QLineEdit(&dialog);
    box->setMaxLength(5);
    KeepOnOneLine(box);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    box->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("12 Elm Street"));
    DialogScript script;
    EXPECT_EQ(BoxesShownBy(script, 0,
                           [box] {
                               QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                               QTest::keyClick(box, Qt::Key_Escape);
                           }),
              QStringList{});
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace

namespace {

// A paste of several lines is one step of the box's Undo, as any paste: the
// box's menu offers Undo after it, and Undo gives back what was typed.
TEST(SingleLineBoxTest, APasteOfSeveralLinesIsOneStepOfUndo)
{
    QLineEdit box;
    KeepOnOneLine(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    QTest::keyClicks(&box, QStringLiteral("Apt "));
    QApplication::clipboard()->setText(QStringLiteral("12\nElm"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(box.text(), QStringLiteral("Apt 12 Elm"));
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QAction *undo = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().startsWith(QStringLiteral("&Undo")))
            undo = action;
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(box.text(), QStringLiteral("Apt "));
    // Over a selection too: Undo gives the selected text back.
    box.setSelection(0, 3);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(box.text(), QStringLiteral("12 Elm "));
    box.undo();
    EXPECT_EQ(box.text(), QStringLiteral("Apt "));
}

// A box of one kind of entry takes a paste on one line, the blanks at its
// ends dropped; one its validator refuses is refused with a word, told once
// the paste's handler has returned, the box keeping what was typed.
TEST(SingleLineBoxTest, ABoxOfOneKindOfEntryRefusesAPasteItDoesNotTakeWithAWord)
{
    QLineEdit box;
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9,]*\\.?[0-9]*$")), &box));
    CheckPastes(&box, QStringLiteral("'%1' is not a number."));
    box.show();
    QApplication::setActiveWindow(&box);
    const struct {
        const char *pasted, *refusal, *held;
    } cases[] = {
        {"34\r\n", nullptr, "1234"},
        {"3\n4", "'3 4' is not a number.", "12"},
        {"abc", "'abc' is not a number.", "12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pasted);
        box.setText(QStringLiteral("12"));
        box.setCursorPosition(2);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        DialogScript script;
        const QStringList told =
            BoxesShownBy(script, c.refusal ? 1 : 0, [&box] { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); });
        EXPECT_EQ(told, c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList{});
        EXPECT_EQ(box.text(), QString::fromLatin1(c.held));
    }
}

} // namespace
