/*
 * Exercises the YesNo control, which holds Yes, No or Neither, through code, mouse, keyboard and
 * stored properties. User input first raises Click with the new value already readable; a handler
 * may refuse it, which restores the old value, and Change follows only when the answer stands.
 * Assignments from code raise Change without Click. The fixture records both events, so tests can
 * compare the sequence of answers as well as the final one.
 */
#include "KivControls/OleColor.h"
#include "KivControls/YesNo.h"
#include "tests/KivControls/ControlTestSupport.h"
#include "tests/support/DialogScriptGTest.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace KivControls;

namespace {

class YesNoEvents : public ::testing::Test {
protected:
    // The control gets the focus after the host is activated, because mouse releases count only
    // while it has the focus. The spy and the Click handler are attached last and see only what
    // the test itself does.
    void SetUp() override
    {
        yn = new YesNo(&host);
        yn->setGeometry(10, 10, 120, 20);
        host.Activate();
        yn->setFocus();
        spy = std::make_unique<QSignalSpy>(yn, &YesNo::Change);
        QObject::connect(yn, &YesNo::Click, [this](bool *cancel) {
            // Stores the value as the handler sees it, before a refusal can put the old one back.
            clickValues.append(yn->Value());
            *cancel = refuse;
        });
    }
    int Changes() const { return spy->count(); }
    // Sends the press straight to the control, wherever the focus is. Key and text are given
    // separately, so a test can pair a modifier with the text that arrives with it.
    void Key(Qt::Key key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(yn, &press);
    }
    void ClickAt(int x, int y = 10) { QTest::mouseClick(yn, Qt::LeftButton, Qt::NoModifier, QPoint(x, y)); }
    // Five pixels in from the left edge lies in the Yes part, and five in from the right edge in
    // the No part.
    int YesX() const { return 5; }
    int NoX() const { return yn->width() - 5; }

    HostWindow host;
    YesNo *yn = nullptr;
    std::unique_ptr<QSignalSpy> spy;
    QList<AnswerEnums> clickValues;
    // Copied into the cancel flag at each Click; a test sets it to true to refuse the answer.
    bool refuse = false;
};

TEST_F(YesNoEvents, TextFollowsValueAndSelectsByExactText)
{
    EXPECT_TRUE(yn->Text().isNull());

    struct Case {
        const char *yesText, *noText;
        AnswerEnums start;
        Variant text;
        AnswerEnums expected;
        int changes;
    } cases[] = {
        {"Y", "N", Neither, Variant("N"), No, 1},
        {"Y", "N", Neither, Variant("Y"), Yes, 1},
        {"Y", "N", Neither, Variant("n"), Neither, 0}, // exact comparison
        {"Y", "N", Yes, Variant("n"), Neither, 1},
        {"Y", "N", Neither, Variant::null(), Neither, 0},
        {"Y", "N", No, Variant::null(), Neither, 1},
        {"Y", "N", Yes, Variant(1), Neither, 1},
        {"X", "X", Neither, Variant("X"), No, 1}, // equal texts: No wins
        {"X", " ", Yes, Variant(" "), No, 1},
        {"X", "", Yes, Variant(), No, 1}, // Empty equals an empty text
    };
    for (const Case &c : cases) {
        yn->SetYesText(c.yesText);
        yn->SetNoText(c.noText);
        yn->SetValue(c.start);
        // Setting the start value may itself have raised Change, so the count begins again here.
        // From Yes, the text "n" matches neither "Y" nor "N", which leaves Neither and one Change.
        spy->clear();
        yn->SetText(c.text);
        EXPECT_EQ(yn->Value(), c.expected) << c.yesText << "/" << c.noText;
        EXPECT_EQ(Changes(), c.changes) << c.yesText << "/" << c.noText;
    }
    yn->SetYesText("X");
    yn->SetNoText(" ");
    yn->SetValue(No);
    EXPECT_EQ(yn->Text(), Variant(" "));
    yn->SetValue(Yes);
    EXPECT_EQ(yn->Text(), Variant("X"));
}

TEST_F(YesNoEvents, ValueLetNotifiesValueAndTextAndRaisesChangeOnlyOnChange)
{
    QSignalSpy notified(yn, &KivControl::PropertyChanged);
    yn->SetValue(Yes);
    yn->SetValue(Yes);
    EXPECT_EQ(Changes(), 1);
    // The second assignment of Yes adds nothing: one real change gives two notifications, Value
    // and then Text.
    ASSERT_EQ(notified.count(), 2);
    EXPECT_EQ(notified[0][0].toString(), "Value");
    EXPECT_EQ(notified[1][0].toString(), "Text");
    EXPECT_EQ(clickValues.size(), 0); // code changes raise no Click
}

TEST_F(YesNoEvents, ClickingAnswersAndClickingTheChosenOptionUnselects)
{
    ClickAt(NoX());
    EXPECT_EQ(yn->Value(), No);
    ClickAt(YesX());
    EXPECT_EQ(yn->Value(), Yes);
    ClickAt(YesX());
    EXPECT_EQ(yn->Value(), Neither);
    EXPECT_EQ(clickValues, QList<AnswerEnums>({No, Yes, Neither})); // Click sees the new value
    EXPECT_EQ(Changes(), 3);
}

TEST_F(YesNoEvents, RefusedClickPutsTheOldValueBackWithoutChange)
{
    yn->SetValue(Yes);
    spy->clear();
    refuse = true;
    ClickAt(NoX());
    // The handler saw No although the value ends as Yes. Change must therefore wait until the
    // Click handlers have returned.
    EXPECT_EQ(clickValues, QList<AnswerEnums>({No}));
    EXPECT_EQ(yn->Value(), Yes);
    EXPECT_EQ(Changes(), 0);
}

// While a handler judges a click (its message up), the control still shows
// the old answer: clicking the chosen Yes to unselect it does not draw both
// boxes empty behind the message.
TEST_F(YesNoEvents, TheOldAnswerStaysDrawnWhileAClickIsJudged)
{
    // The box is 14 pixels high and centred: (20 - 14) / 2 = 3, so the dot is looked for at (6,
    // 9).
    const int top = (yn->height() - 14) / 2;
    yn->SetValue(Yes);
    QImage during;
    // This handler is connected after the fixture's and so runs after it. Its true overwrites the
    // false that the fixture's handler has just stored.
    QObject::connect(yn, &YesNo::Click, [&](bool *cancel) {
        during = Shot(*yn);
        *cancel = true;
    });
    ClickAt(YesX());
    // A null image would mean that the handler never ran.
    ASSERT_FALSE(during.isNull());
    EXPECT_EQ(clickValues, QList<AnswerEnums>({Neither}));
    EXPECT_EQ(during.pixel(6, top + 6), qRgb(0, 0, 0)) << "the Yes box was drawn empty while the click was judged";
    EXPECT_EQ(yn->Value(), Yes);
    EXPECT_EQ(Shot(*yn).pixel(6, top + 6), qRgb(0, 0, 0));
}

TEST_F(YesNoEvents, ReleaseInTheGapOutsideOrWithoutFocusChangesNothing)
{
    const int gap = (yn->YesRight() + yn->NoLeft()) / 2;
    ASSERT_GT(gap, yn->YesRight());
    ASSERT_LT(gap, yn->NoLeft());
    ClickAt(gap);
    // Releases without a press, first past the right edge, then above the top, and last over Yes
    // while another widget has the focus.
    QTest::mouseRelease(yn, Qt::LeftButton, Qt::NoModifier, QPoint(yn->width() + 3, 10));
    QTest::mouseRelease(yn, Qt::LeftButton, Qt::NoModifier, QPoint(YesX(), -2));
    host.other->setFocus();
    QTest::mouseRelease(yn, Qt::LeftButton, Qt::NoModifier, QPoint(YesX(), 10));
    EXPECT_EQ(yn->Value(), Neither);
    EXPECT_TRUE(clickValues.isEmpty());
}

TEST_F(YesNoEvents, KeysAnswerMoveTheFocusAndUnselect)
{
    Key(Qt::Key_Y, "y");
    EXPECT_EQ(yn->Value(), Yes);
    Key(Qt::Key_Y, "Y"); // already Yes: no event
    EXPECT_EQ(clickValues.size(), 1);
    // Arrow keys move only the focus option; the answer stays Yes until Space is pressed.
    Key(Qt::Key_Right);
    EXPECT_EQ(yn->FocusOption(), No);
    EXPECT_EQ(yn->Value(), Yes);
    Key(Qt::Key_Space, " "); // focus on No, value Yes: choose No
    EXPECT_EQ(yn->Value(), No);
    Key(Qt::Key_Space, " "); // focus on the chosen option: unselect
    EXPECT_EQ(yn->Value(), Neither);
    Key(Qt::Key_Left);
    EXPECT_EQ(yn->FocusOption(), Yes);
    // Accented letters whose code And 95 is that of Y or N act like them.
    Key(Qt::Key_Ugrave, QString(QChar(217)));
    EXPECT_EQ(yn->Value(), Yes);
    Key(Qt::Key_Icircumflex, QString(QChar(206)));
    EXPECT_EQ(yn->Value(), No);
    EXPECT_EQ(yn->FocusOption(), No);
    Key(Qt::Key_A, "a");
    EXPECT_EQ(yn->Value(), No);
    // The repeated Y, the arrows and the A left no entry, so five Clicks remain.
    EXPECT_EQ(clickValues, QList<AnswerEnums>({Yes, No, Neither, Yes, No}));
}

TEST_F(YesNoEvents, AltAndCtrlCombinationsAreNoAnswer)
{
    // Under X11 Alt+Y arrives with the text "y".
    Key(Qt::Key_Y, "y", Qt::AltModifier);
    Key(Qt::Key_N, "n", Qt::AltModifier);
    Key(Qt::Key_Space, " ", Qt::AltModifier);
    Key(Qt::Key_Y, "y", Qt::ControlModifier);
    EXPECT_EQ(yn->Value(), Neither);
    EXPECT_TRUE(clickValues.isEmpty());
    // Shift must not be shut out with Alt and Ctrl, as capital letters are typed with it.
    Key(Qt::Key_N, "N", Qt::ShiftModifier);
    EXPECT_EQ(yn->Value(), No);
}

TEST_F(YesNoEvents, PropertiesRestoreTheValueWithoutChange)
{
    // The stored value 2 is No. Loading sets it without raising Change.
    yn->ReadProperties(PropertyBag{{"Value", 2}, {"YesText", "X"}, {"NoText", " "}});
    EXPECT_EQ(yn->Value(), No);
    EXPECT_EQ(yn->Text(), Variant(" "));
    EXPECT_EQ(Changes(), 0);

    PropertyBag written;
    yn->WriteProperties(written);
    EXPECT_EQ(written.Names(), QStringList({"YesText", "NoText", "Value"}));
    YesNo fresh;
    fresh.InitProperties();
    PropertyBag defaults;
    fresh.WriteProperties(defaults);
    EXPECT_TRUE(defaults.IsEmpty());
}

TEST_F(YesNoEvents, LayoutFollowsTheCaptionWidths)
{
    yn->SetFont(CrispFont(10));
    const QFontMetrics metrics(yn->font());
    // Yes is measured from the left edge and No back from the right edge of the 120 pixels.
    // Captions 18 and 13 pixels wide would give YesRight 38 and NoLeft 88, and a size hint of 18 +
    // 20 + 16 + 13 + 19 = 86.
    EXPECT_EQ(yn->YesRight(), metrics.horizontalAdvance("Yes") + 20);
    EXPECT_EQ(yn->NoLeft(), 120 - metrics.horizontalAdvance("No") - 19);
    EXPECT_EQ(yn->sizeHint().width(),
              metrics.horizontalAdvance("Yes") + 20 + 16 + metrics.horizontalAdvance("No") + 19);
}

TEST_F(YesNoEvents, PaintsTheChosenBoxAndTheFocusRectangleOnlyInRunMode)
{
    const int top = (yn->height() - 14) / 2;
    const QRgb face = SystemColor(SysColor::ButtonFace).rgb();
    yn->SetValue(Yes);
    QImage shot = Shot(*yn);
    EXPECT_EQ(shot.pixel(6, top + 6), qRgb(0, 0, 0));               // dot of the chosen box
    EXPECT_EQ(shot.pixel(yn->NoLeft() + 6, top + 6), qRgb(255, 255, 255)); // empty box
    EXPECT_EQ(shot.pixel(0, top), face);                              // outside the round box
    EXPECT_NE(shot.pixel(0, 0), face);                                // focus rectangle (inverted)

    yn->SetValue(No);
    shot = Shot(*yn);
    EXPECT_EQ(shot.pixel(6, top + 6), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(yn->NoLeft() + 6, top + 6), qRgb(0, 0, 0));

    yn->SetAmbientUserMode(false); // design surface
    EXPECT_EQ(Shot(*yn).pixel(0, 0), face);
    // Run mode is restored before the focus moves, so that only the lost focus can explain the
    // missing rectangle.
    yn->SetAmbientUserMode(true);
    host.other->setFocus();
    EXPECT_EQ(Shot(*yn).pixel(0, 0), face);
}

TEST_F(YesNoEvents, AboutBox)
{
    DialogScript script;
    // The answer is set up first, since the box has been shown and closed by the time ShowAboutBox
    // returns.
    script.answer(vbOK);
    yn->ShowAboutBox();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              "Yes/No custom control that will let you unselect an option after you have selected it.");
    EXPECT_EQ(script.shown()[0].icon, 0);
}

} // namespace
