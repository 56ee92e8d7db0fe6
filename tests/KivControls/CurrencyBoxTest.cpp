#include "KivControls/CurrencyBox.h"
#include "platform/values/VbError.h"
#include "tests/KivControls/BoxTestHost.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

struct CurrencyTypingCase {
    const char *setup; // "norounding", "int3", "dec0", "max100" or ""
    const char *keys;
    const char *editText;  // after leaving
    const char *labelText; // after leaving
    const char *value;
    bool parked;
    const char *told = ""; // the refusals told as the keys were typed, "|" between
};

void PrintTo(const CurrencyTypingCase &c, std::ostream *os)
{
    *os << c.setup << " keys \"" << c.keys << '"';
}

class CurrencyBoxTyping : public testing::TestWithParam<CurrencyTypingCase> {};

TEST_P(CurrencyBoxTyping, KeysThenLeaving)
{
    const CurrencyTypingCase &c = GetParam();
    BoxTestHost<CurrencyBox> host;
    CurrencyBox &box = *host.box;
    const QString setup = QString::fromLatin1(c.setup);
    if (setup == "norounding")
        box.SetAllowRounding(false);
    if (setup == "int3")
        box.SetNumIntDigits(3);
    if (setup == "dec0")
        box.SetNumDecDigits(0);
    if (setup == "max100")
        box.SetMaxValue(Currency::fromLong(100));
    host.Enter();
    EXPECT_FALSE(box.EditBoxParked());
    const QStringList told = *c.told ? QString::fromLatin1(c.told).split(QLatin1Char('|')) : QStringList();
    DialogScript script;
    EXPECT_EQ(BoxesShownBy(script, int(told.size()), [&] { host.Type(QString::fromLatin1(c.keys)); }), told);
    host.Leave();
    EXPECT_EQ(box.EditTextBox()->text(), QString::fromLatin1(c.editText));
    EXPECT_EQ(box.DisplayLabel()->text(), QString::fromLatin1(c.labelText));
    EXPECT_EQ(Shown(box.Value()), QString::fromLatin1(c.value));
    EXPECT_EQ(box.EditBoxParked(), c.parked);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CurrencyBoxTyping,
    testing::Values(
        CurrencyTypingCase{"", "1234.56", "1235", "1,235", "1235", true},
        CurrencyTypingCase{"norounding", "1234", "1234", "1,234", "1234", true},
        CurrencyTypingCase{"norounding", "1234.5", "1234.5", "1,234.50", "1234.5", true},
        // Two decimals at most, before the point too; one point.
        CurrencyTypingCase{"norounding", "12.345{HOME}9.", "12.34", "12.34", "12.34", true,
                           "This field takes no more digits once 2 decimal places are typed.|"
                           "This field takes no more digits once 2 decimal places are typed."},
        CurrencyTypingCase{"dec0", "12.5", "125", "125", "125", true},
        // Three integer digits, the sign counts; with a point the digit count is not checked.
        // A digit with no room is refused in words: over the limit as a grid
        // cell says it, else for its place.
        CurrencyTypingCase{"int3", "1234", "123", "123", "123", true, "'1234' is more than 999.99."},
        CurrencyTypingCase{"int3", "-123", "-12", "-12", "-12", true, "'-123' has more digits than this field takes (3)."},
        CurrencyTypingCase{"", "12345678901234567890", "12345678901234", "12,345,678,901,234", "12345678901234", true,
                           "'123456789012345' is more than 99999999999999.|'123456789012346' is more than 99999999999999.|"
                           "'123456789012347' is more than 99999999999999.|'123456789012348' is more than 99999999999999.|"
                           "'123456789012349' is more than 99999999999999.|'123456789012340' is more than 99999999999999."},
        CurrencyTypingCase{"norounding", "123456789012.56", "123456789012.5", "123,456,789,012.50", "123456789012.5",
                           true, "'123456789012.56' is longer than this field takes (14 characters)."},
        CurrencyTypingCase{"int3", "12.4{HOME}9", "912", "912", "912", true},
        // Every character is taken as typed and the whole entry judged as
        // the box is left, by the typed amounts' rule: brackets make an
        // amount negative, a "$" and grouping commas are dropped; an entry
        // that is no amount stays in view, its Value Null, never read as
        // another amount ("12ab+" is not 12, "1e3" not 13).
        CurrencyTypingCase{"", "5{HOME}-", "-5", "-5", "-5", true},
        CurrencyTypingCase{"", "(75)", "-75", "-75", "-75", true},
        CurrencyTypingCase{"", "$1,234", "1234", "1,234", "1234", true},
        CurrencyTypingCase{"", "5-{HOME}-{HOME}-", "--5-", "", "Null", false},
        CurrencyTypingCase{"", "12ab+", "12ab+", "", "Null", false},
        CurrencyTypingCase{"", "1e3", "1e3", "", "Null", false},
        CurrencyTypingCase{"", "12,34", "12,34", "", "Null", false},
        // A lone point is cleared and the edit box stays in view.
        CurrencyTypingCase{"", ".", "", "", "Null", false},
        // Outside the limits: stays in the edit box, the label keeps its text.
        CurrencyTypingCase{"max100", "150", "150", "", "150", false},
        // Up and Down do nothing.
        CurrencyTypingCase{"", "1{UP}{DOWN}2", "12", "12", "12", true}));

// The box the focus was in as a message took the keyboard, with the focus
// moved on while the message had it (to the refused box before), is left
// as the window comes back: it shows its amount, not what was typed.
TEST(CurrencyBox, LeftWhileAnotherWindowHadTheKeyboard)
{
    BoxTestHost<CurrencyBox> host;
    CurrencyBox &box = *host.box;
    host.Enter();
    host.Type("3000");
    QWidget *window = box.window();
    ASSERT_TRUE(ThroughAnotherWindow(window, [&host] { host.other->setFocus(Qt::OtherFocusReason); }));
    ASSERT_EQ(host.Focused(), host.other);
    EXPECT_TRUE(box.EditBoxParked());
    EXPECT_EQ(box.DisplayLabel()->text(), QStringLiteral("3,000"));

    // Back in the box that had the focus (a calculator's result typed in).
    host.Enter();
    ASSERT_TRUE(ThroughAnotherWindow(window));
    EXPECT_FALSE(box.EditBoxParked());
}

TEST(CurrencyBox, ValueLetFormatsTheEditTextAndTheLabel)
{
    BoxTestHost<CurrencyBox> host;
    CurrencyBox &box = *host.box;
    box.SetAllowRounding(false);
    box.SetValue(Variant(1234.5));
    EXPECT_EQ(box.EditTextBox()->text(), "1234.50");
    EXPECT_EQ(box.DisplayLabel()->text(), "1,234.50");
    box.SetValue(Variant(0.5));
    EXPECT_EQ(box.EditTextBox()->text(), ".50");
    EXPECT_EQ(box.Text(), ".50");
    box.SetAllowRounding(true);
    box.SetValue(Variant(Currency::fromDouble(2.5)));
    EXPECT_EQ(box.EditTextBox()->text(), "3");

    for (const Variant &blank : {Variant::null(), Variant(), Variant("abc")}) {
        box.SetValue(Variant(7));
        box.SetValue(blank);
        EXPECT_EQ(box.EditTextBox()->text(), "");
        EXPECT_EQ(box.DisplayLabel()->text(), "");
        EXPECT_EQ(Shown(box.Value()), "Null");
        EXPECT_TRUE(box.IsValidInput(true));
    }
}

TEST(CurrencyBox, RangeMessageSelectsTheEntry)
{
    BoxTestHost<CurrencyBox> host;
    host.box->SetMaxValue(Currency::fromLong(100));
    host.Enter();
    host.Type("150");
    host.Leave();
    EXPECT_EQ(ValidityProblems(*host.box, host.box->EditTextBox(),
                               "Please enter a value between -99999999999999 and 100"),
              "");
    EXPECT_EQ(host.box->EditTextBox()->selectedText(), "150");
}

TEST(CurrencyBox, WholeSelectionAsLongAsTheDigitsEmptiesOnAnyKey)
{
    BoxTestHost<CurrencyBox> host;
    host.box->SetNumIntDigits(3);
    host.Enter();
    host.Type("123{ALL}{^C}");
    EXPECT_EQ(host.box->EditTextBox()->text(), "");
}

// A paste outside the limits, or no number, is refused in words and leaves
// the entry as it was; one within them replaces it.
TEST(CurrencyBox, PasteGoesThroughValue)
{
    BoxTestHost<CurrencyBox> host;
    host.box->SetMaxValue(Currency::fromLong(100));
    host.Enter();
    host.Type("7");
    const struct {
        const char *pasted, *told;
    } refused[] = {
        {"500", "'500' is more than 100."},
        {"-123456789012345", "'-123456789012345' is less than -99999999999999."},
        {"12abc", "'12abc' is not an amount as written: type digits, a point before the cents and a minus sign or "
                  "brackets for an amount below zero (1,234.56, -75 or (75))."},
        {"1,2,3", "'1,2,3' is not an amount as written: a comma stands only between groups of three digits "
                  "(1,234.56)."},
    };
    for (const auto &paste : refused) {
        host.SetClipboard(paste.pasted);
        DialogScript script;
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { host.Type("{^V}"); }), QStringList{paste.told});
        EXPECT_EQ(host.box->EditTextBox()->text(), "7") << paste.pasted;
    }
    host.SetClipboard("25");
    host.Type("{^V}");
    EXPECT_EQ(host.box->EditTextBox()->text(), "25");
    EXPECT_EQ(host.box->DisplayLabel()->text(), "25");
    // Brackets are a negative amount, as typed.
    host.SetClipboard("(40)");
    host.Type("{^V}");
    EXPECT_EQ(Shown(host.box->Value()), "-40");
}

TEST(CurrencyBox, Limits)
{
    CurrencyBox box;
    EXPECT_EQ(ErrorOf([&] { box.SetMaxValue(box.MinValue()); }), 380);
    EXPECT_EQ(ErrorOf([&] { box.SetNumIntDigits(15); }), 380);
    EXPECT_EQ(ErrorOf([&] { box.SetNumIntDigits(0); }), 380);
    EXPECT_EQ(ErrorOf([&] { box.SetNumDecDigits(5); }), 380);
    EXPECT_EQ(ErrorOf([&] { box.SetMaxValue(Currency::fromRaw(999999999999999999LL + 1)); }), 380);
    box.SetNumIntDigits(5);
    box.SetNumDecDigits(2);
    EXPECT_EQ(box.MaxValue().toString(), "99999.99");
    EXPECT_EQ(box.MinValue().toString(), "-99999.99");
    box.SetNumIntDigits(2);
    EXPECT_EQ(ErrorOf([&] { box.SetMaxValue(Currency::fromLong(100)); }), 380);
    // A reset the current minimum does not allow reports it, with the maximum already set.
    box.SetNumIntDigits(5);
    box.SetMaxValue(Currency::fromLong(900));
    box.SetMinValue(Currency::fromLong(500));
    EXPECT_EQ(ErrorOf([&] { box.SetNumIntDigits(2); }), 380);
    EXPECT_EQ(box.NumIntDigits(), 2);
    EXPECT_EQ(box.MaxValue().toString(), "99.99");
    EXPECT_EQ(box.MinValue().toString(), "500");
}

TEST(CurrencyBox, HostSeesUpAndDownAndDesignModeRefusesValue)
{
    BoxTestHost<CurrencyBox> host;
    QList<int> codes;
    QObject::connect(host.box, &CurrencyBox::KeyDown, [&codes](int *keyCode, int *) { codes << *keyCode; });
    host.Enter();
    host.Type("{UP}{DOWN}");
    EXPECT_EQ(codes, QList<int>({38, 40}));
    host.box->SetAmbientUserMode(false);
    EXPECT_EQ(ErrorOf([&] { host.box->Value(); }), 383);
}

} // namespace
