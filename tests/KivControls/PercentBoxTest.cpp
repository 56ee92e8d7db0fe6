#include "KivControls/PercentBox.h"
#include "platform/values/VbError.h"
#include "KivControls/PropertyBag.h"
#include "tests/KivControls/BoxTestHost.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

struct PercentTypingCase {
    const char *setup; // "complement", "fraction", "dec0" or ""
    const char *keys;
    const char *shown; // edit text and label after leaving
    const char *value;
    bool parked;
};

void PrintTo(const PercentTypingCase &c, std::ostream *os)
{
    *os << c.setup << " keys \"" << c.keys << '"';
}

class PercentBoxTyping : public testing::TestWithParam<PercentTypingCase> {};

TEST_P(PercentBoxTyping, KeysThenLeaving)
{
    const PercentTypingCase &c = GetParam();
    BoxTestHost<PercentBox> host;
    PercentBox &box = *host.box;
    const QString setup = QString::fromLatin1(c.setup);
    box.SetComplement(setup == "complement");
    box.SetDisplayPercent(setup != "fraction");
    if (setup == "dec0")
        box.SetMaxDecimals(0);
    host.Enter();
    host.Type(QString::fromLatin1(c.keys));
    host.Leave();
    EXPECT_EQ(box.EditTextBox()->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(box.Text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(Shown(box.Value()), QString::fromLatin1(c.value));
    EXPECT_EQ(box.EditBoxParked(), c.parked);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PercentBoxTyping,
    testing::Values(
        PercentTypingCase{"", "12.5", "12.5", "0.125", true},
        PercentTypingCase{"", "100", "100", "1.", true},
        PercentTypingCase{"", "25.50", "25.5", "0.255", true},
        PercentTypingCase{"complement", "75", "75", "0.25", true},
        PercentTypingCase{"fraction", "0.5", "0.5", "0.5", true},
        // One point, no point without decimals. A sign, a comma or a "$"
        // is taken as typed, never dropped: "-1.25" and "1,5" are no
        // percentage the box takes (its Value Null) and are refused as
        // the entry is judged.
        PercentTypingCase{"", "1.2.5", "1.25", "0.0125", true},
        PercentTypingCase{"", "-1.2.5", "-1.25", "Null", true},
        PercentTypingCase{"", "1,5", "1,5", "Null", true},
        PercentTypingCase{"", "$5", "$5", "Null", true},
        PercentTypingCase{"dec0", "1.5", "15", "0.15", true},
        // Outside the limits: shown like any other entry, Value Null.
        PercentTypingCase{"", "150", "150", "Null", true},
        // A lone point reads Null, is cleared, and the edit box stays.
        PercentTypingCase{"", ".", "", "Null", false}));

TEST(PercentBox, ValueLetShowsDisplayUnits)
{
    BoxTestHost<PercentBox> host;
    PercentBox &box = *host.box;
    box.SetValue(Variant(0.125));
    EXPECT_EQ(box.EditTextBox()->text(), "12.5");
    EXPECT_EQ(box.Text(), "12.5");
    EXPECT_EQ(Shown(box.Value()), "0.125");
    box.SetValue(Variant(0.0525));
    EXPECT_EQ(box.Text(), "5.25");
    box.SetComplement(true);
    box.SetValue(Variant(0.125));
    EXPECT_EQ(box.Text(), "87.5");
    box.SetComplement(false);
    box.SetDisplayPercent(false);
    box.SetValue(Variant(0.5));
    EXPECT_EQ(box.Text(), "0.5");
    for (const Variant &blank : {Variant::null(), Variant(), Variant("abc")}) {
        box.SetValue(Variant(0.5));
        box.SetValue(blank);
        EXPECT_EQ(box.EditTextBox()->text(), "");
        EXPECT_EQ(box.Text(), "");
    }
}

TEST(PercentBox, RangeMessageAndLoneDot)
{
    BoxTestHost<PercentBox> host;
    host.Enter();
    host.Type("150");
    EXPECT_EQ(ValidityProblems(*host.box, host.box->EditTextBox(),
                               "Please enter a value within the range 0 to 100."),
              "");
    EXPECT_EQ(host.box->EditTextBox()->selectedText(), "150");

    host.Type("{ALL}{BS}.");
    EXPECT_TRUE(host.box->IsValidInput(true));
    EXPECT_EQ(Shown(host.box->Value()), "Null");
}

TEST(PercentBox, BackspaceDeletesTheSelectionOnly)
{
    struct Case {
        int start, length;
        QString text;
        int caret;
    };
    for (const Case &c : {Case{2, 2, "12", 2}, Case{0, 2, "34", 0}, Case{1, 1, "134", 1}, Case{4, 0, "123", 3}}) {
        BoxTestHost<PercentBox> host;
        host.box->SetMaxDigits(4);
        host.Enter();
        host.Type("1234");
        host.box->EditTextBox()->setSelection(c.start, c.length);
        if (c.length == 0)
            host.box->EditTextBox()->setCursorPosition(c.start);
        host.Type("{BS}");
        EXPECT_EQ(host.box->EditTextBox()->text(), c.text) << c.start << "," << c.length;
        EXPECT_EQ(host.box->EditTextBox()->cursorPosition(), c.caret) << c.start << "," << c.length;
    }
}

TEST(PercentBox, PasteTakesDisplayUnits)
{
    BoxTestHost<PercentBox> host;
    host.box->SetMaxValue(40);
    host.Enter();
    host.SetClipboard("50");
    host.Type("{^V}");
    EXPECT_EQ(host.box->EditTextBox()->text(), "");
    host.SetClipboard("12.5");
    host.Type("{^V}");
    EXPECT_EQ(Shown(host.box->Value()), "0.125");
    EXPECT_EQ(host.box->Text(), "12.5");
}

// A digit past the box's digits or decimal places (a box as a form makes
// it, whose text box alone would take 14 characters), and a paste over or
// under its limits, that is no number or has more places, are refused in
// words before they change the entry, once each, with the limit where one
// is passed; the entry and its value stay, and the next keys land.
TEST(PercentBox, DigitsPastItsPlacesAndPastesItCannotTakeWholeAreRefusedInWords)
{
    BoxTestHost<PercentBox> host;
    host.box->SetMaxValue(40);
    TextBox *edit = host.box->EditTextBox();
    const QString places = QStringLiteral("This field takes no more digits once 4 decimal places are typed.");
    const struct {
        const char *typed;  // into an empty box, or over the selection
        QString told;       // as the last key is refused
        const char *kept, *value;
    } typing[] = {
        {"12.34567", places, "12.3456", "0.123456"},
        {"0.51234", places, "0.5123", "0.005123"},
        {"9999", "'9999' is more than 40.", "999", "Null"},
        {"01{HOME}0", "'001' has more digits than this field takes (2).", "01", "0.01"},
        // Over a selection: the digit replaces it.
        {"12.3456{ALL}7", "", "7", "0.07"},
    };
    for (const auto &t : typing) {
        SCOPED_TRACE(t.typed);
        host.box->SetValue(Variant::null());
        host.box->SetMaxDigits(QByteArray(t.typed).contains("{HOME}") ? 2 : 3);
        host.Enter();
        const QString typed = QString::fromLatin1(t.typed);
        host.Type(typed.chopped(1));
        DialogScript script;
        EXPECT_EQ(BoxesShownBy(script, t.told.isEmpty() ? 0 : 1, [&] { host.Type(typed.right(1)); }),
                  t.told.isEmpty() ? QStringList{} : QStringList{t.told});
        EXPECT_EQ(edit->text(), QString::fromLatin1(t.kept));
        EXPECT_EQ(Shown(host.box->Value()), QString::fromLatin1(t.value));
        if (t.told.isEmpty())
            continue;
        host.Type("{END}{BS}1");
        EXPECT_EQ(edit->text(), QString::fromLatin1(t.kept).chopped(1) + QLatin1Char('1'));
    }
    host.box->SetMaxDigits(3);
    host.box->SetValue(Variant(0.125));
    host.Enter();
    const struct {
        const char *pasted, *told;
    } refused[] = {
        {"50", "'50' is more than 40."},
        {"-5", "'-5' is less than 0."},
        {"12x", "'12x' is not a number as written: type digits and a point before the decimals (12.5)."},
        {"1,5", "'1,5' is not a number as written: a comma stands only between groups of three digits (1,234.56)."},
        {"12.345678", "'12.345678' has more decimal places than this field takes (4)."},
    };
    for (const auto &paste : refused) {
        SCOPED_TRACE(paste.pasted);
        host.SetClipboard(paste.pasted);
        DialogScript script;
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { host.Type("{^V}"); }), QStringList{paste.told});
        EXPECT_EQ(edit->text(), "12.5");
        EXPECT_EQ(host.box->Value(), Variant(QStringLiteral("0.125")));
    }
    host.SetClipboard("25");
    host.Type("{^V}");
    EXPECT_EQ(edit->text(), "25");
    host.SetClipboard("12.34560");
    host.Type("{^V}");
    EXPECT_EQ(edit->text(), "12.3456");
}

TEST(PercentBox, LimitsAndLoadedLength)
{
    PercentBox box;
    EXPECT_EQ(ErrorOf([&] { box.SetMaxValue(101); }), 380);
    EXPECT_EQ(ErrorOf([&] { box.SetMinValue(-1); }), 380);
    EXPECT_EQ(ErrorOf([&] { box.SetMaxDigits(7); }), 380);
    EXPECT_EQ(ErrorOf([&] { box.SetMaxDecimals(7); }), 380);
    box.SetMaxDigits(2);
    EXPECT_EQ(ErrorOf([&] { box.SetMaxValue(100); }), 380);
    box.SetMaxValue(50);
    EXPECT_EQ(ErrorOf([&] { box.SetMinValue(50); }), 380);

    PercentBox loaded;
    loaded.ReadProperties(PropertyBag());
    EXPECT_EQ(loaded.EditTextBox()->MaxLength(), 8);
}

} // namespace
