#include "KivControls/DateBox.h"
#include "platform/values/VbError.h"
#include "tests/KivControls/BoxTestHost.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"

#include <gtest/gtest.h>

namespace {

struct DateTypingCase {
    int style;
    bool allowVarious;
    const char *keys;
    const char *textAfterLeaving;
    const char *value;
    const char *message; // nullptr: valid
};

void PrintTo(const DateTypingCase &c, std::ostream *os)
{
    *os << "style " << c.style << (c.allowVarious ? " various" : "") << " keys \"" << c.keys << '"';
}

const char *const kPeriodMessage = "Please enter a date within the period 01/01/1905 - 12/31/2004.";

class DateBoxTyping : public testing::TestWithParam<DateTypingCase> {};

TEST_P(DateBoxTyping, LeavingNormalisesAndIsValidInputChecks)
{
    const DateTypingCase &c = GetParam();
    BoxTestHost<DateBox> host;
    host.box->SetStyle(c.style);
    host.box->SetAllowVarious(c.allowVarious);
    host.box->SetValue(Variant::null());
    host.Enter();
    host.Type(QString::fromLatin1(c.keys));
    host.Leave();

    EXPECT_EQ(host.box->Text(), QString::fromLatin1(c.textAfterLeaving));
    EXPECT_EQ(Shown(host.box->Value()), QString::fromLatin1(c.value));
    EXPECT_EQ(ValidityProblems(*host.box, host.box->DateTextBox(), c.message), "");
}

INSTANTIATE_TEST_SUITE_P(
    Styles, DateBoxTyping,
    testing::Values(
        DateTypingCase{1, false, "", "__/__/__", "Null", nullptr},
        // A missing year is 2001; 99 is 1999; 04 is 2004 and 05 is 1905, both in the period.
        DateTypingCase{1, false, "0315", "03/15/01", "03/15/01", nullptr},
        DateTypingCase{1, false, "3/5/99", "03/05/99", "03/05/99", nullptr},
        DateTypingCase{1, false, "123104", "12/31/04", "12/31/04", nullptr},
        DateTypingCase{1, false, "010105", "01/01/05", "01/01/05", nullptr},
        DateTypingCase{1, false, "022901", "02/29/01", "Null", "'02/29/01' is not a valid date."},
        DateTypingCase{1, false, "022900", "02/29/00", "02/29/00", nullptr},
        DateTypingCase{1, false, "1", "1_/__/__", "Null", "'1_/__/__' is not a valid date."},
        // A real date whose year two places cannot hold is outside their period.
        DateTypingCase{1, false, "06152010", "06/15/2010", "Null", kPeriodMessage},
        // An impossible month or day is no date, whatever year was typed.
        DateTypingCase{1, false, "13452001", "13/45/2001", "Null", "'13/45/2001' is not a valid date."},
        DateTypingCase{1, true, "13452001", "13/45/2001", "Null", "'13/45/2001' is not a valid date."},
        DateTypingCase{1, true, "02302010", "02/30/2010", "Null", "'02/30/2010' is not a valid date."},
        DateTypingCase{2, false, "031501", "03/15/2001", "03/15/2001", nullptr},
        DateTypingCase{2, false, "03151850", "03/15/1850", "03/15/1850", kPeriodMessage},
        DateTypingCase{0, false, "0301", "03/01", "03/01", nullptr},
        DateTypingCase{6, false, "032001", "03/2001", "03/2001", nullptr},
        DateTypingCase{3, false, "0229", "02/29", "Null", "'02/29' is not a valid date."},
        DateTypingCase{4, false, "7", "07", "07", nullptr},
        DateTypingCase{5, false, "99", "1999", "1999", nullptr},
        DateTypingCase{7, false, "//01", "__/__/01", "__/__/01", nullptr},
        DateTypingCase{7, false, "03//01", "03/__/01", "Null", "'03/__/01' is not a valid date."},
        DateTypingCase{1, true, "999999", "99/99/99", "99/99/99", nullptr},
        DateTypingCase{1, false, "999999", "99/99/99", "Null", "'99/99/99' is not a valid date."},
        // Letters, Enter-less punctuation and the like are never typed.
        DateTypingCase{1, false, "a0b3-1.5", "03/15/01", "03/15/01", nullptr}));

// What the box hands its data control: never an entry it refuses; the value
// it was given, or the last entry it took, stays.
TEST(DateBox, ItsDataControlNeverTakesARefusedEntry)
{
    BoxTestHost<DateBox> host;
    host.box->setBoundValue(Variant(QDate(2001, 12, 15)));
    host.box->setDataChanged(false);
    const QString kept = Shown(host.box->boundValue());
    for (const char *refused : {"12012010", "13452001", "03151850"}) {
        host.Enter();
        host.Type(QStringLiteral("{ALL}") + QLatin1String(refused));
        host.Leave();
        EXPECT_EQ(Shown(host.box->boundValue()), kept) << refused;
    }
    host.Enter();
    host.Type(QStringLiteral("{ALL}041201"));
    host.Leave();
    EXPECT_EQ(Shown(host.box->boundValue()), "04/12/01");
    host.Enter();
    host.Type(QStringLiteral("{ALL}13452001"));
    host.Leave();
    EXPECT_EQ(Shown(host.box->boundValue()), "04/12/01");
    // A blank passed on the way to a refused entry is not taken, read as it
    // shows (the completion rules read the box as the client types).
    host.Enter();
    host.Type(QStringLiteral("{ALL}{DEL}"));
    EXPECT_EQ(Shown(host.box->boundValue()), "Null");
    host.Type(QStringLiteral("13452001"));
    host.Leave();
    EXPECT_EQ(Shown(host.box->boundValue()), "04/12/01");
}

struct CaretCase {
    const char *keys;
    const char *text;
    int caret;
};

void PrintTo(const CaretCase &c, std::ostream *os)
{
    *os << "keys \"" << c.keys << '"';
}

class DateBoxCaret : public testing::TestWithParam<CaretCase> {};

TEST_P(DateBoxCaret, KeysKeepThePattern)
{
    const CaretCase &c = GetParam();
    BoxTestHost<DateBox> host;
    host.Enter();
    host.Type(QString::fromLatin1(c.keys));
    EXPECT_EQ(host.box->Text(), QString::fromLatin1(c.text));
    EXPECT_EQ(host.box->DateTextBox()->cursorPosition(), c.caret);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DateBoxCaret,
    testing::Values(
        CaretCase{"1/", "1_/__/__", 3},           // "/" jumps past the next slash
        CaretCase{"12/31//", "12/31/__", 8},      // after the last slash: to the end
        CaretCase{"123", "12/3_/__", 4},          // a digit before a slash lands after it
        CaretCase{"123120019", "12/31/2001", 10}, // the year's century is taken, then a digit is dropped
        CaretCase{"12312001{BS}{BS}", "12/31/20", 8}, // Backspace takes the century back
        CaretCase{"{BS}", "__/__/__", 0},         // Backspace at the start does nothing
        CaretCase{"12{BS}", "1_/__/__", 1},
        CaretCase{"1231{ALL}{BS}", "__/__/__", 0}, // Backspace only blanks the selection
        CaretCase{"12{DEL}", "1_/__/__", 1},       // Delete before a slash blanks the digit in front
        CaretCase{"1231{HOME}{DEL}", "_2/31/__", 0},
        CaretCase{"12 4", "12/_4/__", 5}));        // a space blanks a place

TEST(DateBox, CutBlanksAndPasteTakesANormalisedDate)
{
    BoxTestHost<DateBox> host;
    host.Enter();
    host.Type("1231");
    host.box->DateTextBox()->setSelection(3, 2);
    host.Type("{^X}");
    EXPECT_EQ(host.Clipboard(), "31");
    EXPECT_EQ(host.box->Text(), "__/__/__");

    host.SetClipboard("3/5/2001");
    host.Type("{^V}");
    EXPECT_EQ(host.box->Text(), "03/05/01");
}

// A paste that is no date is refused in words, once, the entry as it was,
// and the next keys land.
TEST(DateBox, APasteThatIsNoDateIsRefusedInWords)
{
    BoxTestHost<DateBox> host;
    host.box->SetStyle(2);
    host.box->SetValue(Variant::null());
    host.Enter();
    host.Type("0305");
    const struct {
        const char *pasted, *told;
    } refused[] = {
        {"13/45/1980", "'13/45/1980' is not a valid date."},
        {"abc", "'abc' is not a valid date."},
        {"01/02/1980\r\n03/04/1990", "'01/02/1980 03/04/1990' is not a valid date."},
    };
    for (const auto &paste : refused) {
        SCOPED_TRACE(paste.pasted);
        host.SetClipboard(QString::fromLatin1(paste.pasted));
        DialogScript script;
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { host.Type("{^V}"); }), QStringList{paste.told});
        EXPECT_EQ(host.box->Text(), "03/05/____");
    }
    host.Type("1980");
    EXPECT_EQ(host.box->Text(), "03/05/1980");
}

TEST(DateBox, ValueLet)
{
    BoxTestHost<DateBox> host;
    DateBox &box = *host.box;
    box.SetValue(Variant(QDate(2001, 3, 15)));
    EXPECT_EQ(box.Text(), "03/15/01");
    box.SetValue(Variant("4/1/2002"));
    EXPECT_EQ(box.Text(), "04/01/02");
    box.SetValue(Variant::null());
    EXPECT_EQ(box.Text(), "__/__/__");
    // A date outside the period blanks the box without an error.
    box.SetStyle(2);
    box.SetValue(Variant(QDate(1850, 1, 1)));
    EXPECT_EQ(box.Text(), "__/__/____");
    box.SetStyle(1);

    EXPECT_EQ(ErrorOf([&] { box.SetValue(Variant("99/99/99")); }), 380);
    box.SetAllowVarious(true);
    box.SetValue(Variant("99/99/99"));
    EXPECT_EQ(Shown(box.Value()), "99/99/99");

    box.SetStyle(7);
    box.SetValue(Variant("__/__/03"));
    EXPECT_EQ(Shown(box.Value()), "__/__/03");
}

TEST(DateBox, PeriodKeepsWhatTheStyleShows)
{
    BoxTestHost<DateBox> host;
    // Beyond two year places: their last day, not the same day a century back.
    host.box->SetMaxDate(QDate(2100, 12, 31));
    EXPECT_EQ(host.box->MaxDate(), QDate(2004, 12, 31));
    host.box->SetMaxDate(QDate(2002, 12, 31));
    EXPECT_EQ(host.box->MaxDate(), QDate(2002, 12, 31));
    host.box->SetStyle(0);
    host.box->SetMinDate(QDate(1990, 6, 15));
    EXPECT_EQ(host.box->MinDate(), QDate(1990, 6, 1));
}

TEST(DateBox, ChangeThenValueNotification)
{
    BoxTestHost<DateBox> host;
    QStringList seen;
    QObject::connect(host.box, &DateBox::Change, [&seen] { seen << "Change"; });
    QObject::connect(host.box, &KivControl::PropertyChanged, [&seen](const QString &name) { seen << name; });
    host.Enter();
    host.Type("1");
    EXPECT_EQ(seen, QStringList({"Change", "Value"}));
}

} // namespace

namespace {

TEST(DateBox, PropertiesRoundTripThroughABag)
{
    DateBox box;
    box.ReadProperties(PropertyBag{{"Style", 2}, {"MinDate", "1/1/1990"}, {"AllowVarious", true}});
    EXPECT_EQ(box.Style(), 2);
    EXPECT_EQ(box.Text(), "__/__/____");
    EXPECT_EQ(box.MinDate(), QDate(1990, 1, 1));
    EXPECT_EQ(box.MaxDate(), QDate(2004, 12, 31));
    EXPECT_TRUE(box.AllowVarious());

    PropertyBag written;
    box.WriteProperties(written);
    EXPECT_EQ(written.Names(), QStringList({"AllowVarious", "Style", "MinDate"}));
    EXPECT_EQ(written.ReadProperty("MinDate").toDate(), QDate(1990, 1, 1));
}

} // namespace
