/*
 * Types keys into a NumberBox as a user would and checks the entry, the value read from it and the
 * messages. The styles differ in pattern and rules: 0 groups digits 3-2-4, 1 groups them 2-7, 2
 * takes a nine-digit routing number and 3 takes a length set by the host. A parameterised table
 * covers plain typing; the separate tests cover assignment from code, style changes, paste and
 * cut, refused digits and host hooks. BoxTestHost supplies the control, keyboard and clipboard,
 * and DialogScript answers message boxes.
 */
#include "KivControls/NumberBox.h"
#include "platform/values/VbError.h"
#include "tests/KivControls/BoxTestHost.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"

#include <gtest/gtest.h>

namespace {

const char *const kDigitsMessage = "Please enter all digits in this field.";
const char *const kRoutingMessage = "Please enter a valid RTN.\nA valid RTN is a nine digit number in which the "
                                    "first two digits are 01 through 12 or 21 through 32.";

// boxText is what the edit field displays, blanks included; text is what Text() returns, with a
// space for an inner blank and the trailing blanks dropped, so "12_-45-____" reads as "12 -45-".
// An incomplete or invalid entry has the value "Null".
struct NumberTypingCase {
    int style;
    int maxLength; // style 3 only
    const char *keys;
    const char *boxText;
    const char *text;
    const char *value;
    const char *message; // nullptr: valid
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing case; without
// it the struct would be shown as raw bytes.
void PrintTo(const NumberTypingCase &c, std::ostream *os)
{
    *os << "style " << c.style << " keys \"" << c.keys << '"';
}

class NumberBoxTyping : public testing::TestWithParam<NumberTypingCase> {};

TEST_P(NumberBoxTyping, TypedEntryReadsAndChecks)
{
    const NumberTypingCase &c = GetParam();
    BoxTestHost<NumberBox> host;
    host.box->SetStyle(c.style);
    // The other styles fix their own length, so the setting is applied for style 3 only.
    if (c.style == 3)
        host.box->SetMaxLength(c.maxLength);
    host.Enter();
    host.Type(QString::fromLatin1(c.keys));

    // hwnd() gives the text box that the current style uses, so the same check serves both the
    // masked and the routing box.
    TextBox *current = static_cast<TextBox *>(host.box->hwnd());
    EXPECT_EQ(current->text(), QString::fromLatin1(c.boxText));
    EXPECT_EQ(host.box->Text(), QString::fromLatin1(c.text));
    EXPECT_EQ(Shown(host.box->Value()), QString::fromLatin1(c.value));
    EXPECT_EQ(ValidityProblems(*host.box, current, c.message), "");
}

// Some rows need tracing. In "12345{HOME}{RIGHT}{RIGHT}{RIGHT}{DEL}" the caret stops just before
// the first dash and Delete takes the 3 in front of it. In "0110000159{BS}{BS}{HOME}{DEL}" the
// tenth digit is dropped, two backspaces leave 0110000, and Delete at the start leaves 110000. For
// routing numbers the first two digits decide: 01, 21 and 32 pass, while 00, 13 and 33 fail
// despite nine digits.
INSTANTIATE_TEST_SUITE_P(
    Styles, NumberBoxTyping,
    testing::Values(
        NumberTypingCase{0, 0, "", "___-__-____", "", "Null", nullptr},
        NumberTypingCase{0, 0, "12345678", "123-45-678_", "123-45-678", "Null", kDigitsMessage},
        NumberTypingCase{0, 0, "123456789", "123-45-6789", "123-45-6789", "123-45-6789", nullptr},
        // Letters and the space are ignored; a tenth digit is dropped.
        NumberTypingCase{0, 0, "12 3a45x6789", "123-45-6789", "123-45-6789", "123-45-6789", nullptr},
        NumberTypingCase{0, 0, "1234567890", "123-45-6789", "123-45-6789", "123-45-6789", nullptr},
        // Backspace blanks back to the start and does nothing there.
        NumberTypingCase{0, 0, "1234{BS}{BS}{BS}{BS}{BS}{BS}", "___-__-____", "", "Null", nullptr},
        // Delete before a dash blanks the digit in front of it.
        NumberTypingCase{0, 0, "12345{HOME}{RIGHT}{RIGHT}{RIGHT}{DEL}", "12_-45-____", "12 -45-", "Null", kDigitsMessage},
        // Backspace with a selection only blanks the selection.
        NumberTypingCase{0, 0, "123456789{ALL}{BS}", "___-__-____", "", "Null", nullptr},
        NumberTypingCase{1, 0, "123456789", "12-3456789", "12-3456789", "12-3456789", nullptr},
        NumberTypingCase{2, 0, "011000015", "011000015", "011000015", "011000015", nullptr},
        NumberTypingCase{2, 0, "2110000150", "211000015", "211000015", "211000015", nullptr},
        NumberTypingCase{2, 0, "321000015", "321000015", "321000015", "321000015", nullptr},
        NumberTypingCase{2, 0, "001000015", "001000015", "001000015", "Null", kRoutingMessage},
        NumberTypingCase{2, 0, "131000015", "131000015", "131000015", "Null", kRoutingMessage},
        NumberTypingCase{2, 0, "331000015", "331000015", "331000015", "Null", kRoutingMessage},
        NumberTypingCase{2, 0, "01100001", "01100001", "01100001", "Null", kRoutingMessage},
        NumberTypingCase{2, 0, "0110000159{BS}{BS}{HOME}{DEL}", "110000", "110000", "Null", kRoutingMessage},
        NumberTypingCase{2, 0, "", "", "", "Null", nullptr},
        NumberTypingCase{3, 5, "12a345", "12345", "12345", "12345", nullptr},
        NumberTypingCase{3, 0, "1", "1", "1", "Null", kDigitsMessage}));

TEST(NumberBox, ValueLetTakesOnlyCompleteEntries)
{
    BoxTestHost<NumberBox> host;
    NumberBox &box = *host.box;
    box.SetValue(Variant("123-45-6789"));
    EXPECT_EQ(box.NumberTextBox()->text(), "123-45-6789");
    // Assignment wants the dashes in place: nine bare digits raise error 380 and the earlier entry
    // stays as it was.
    EXPECT_EQ(ErrorOf([&] { box.SetValue(Variant("123456789")); }), 380);
    EXPECT_EQ(box.NumberTextBox()->text(), "123-45-6789");
    box.SetText("");
    EXPECT_EQ(box.NumberTextBox()->text(), "___-__-____");
    box.SetValue(Variant("987-65-4321"));
    // Null is accepted and blanks the pattern, unlike a malformed string.
    box.SetValue(Variant::null());
    EXPECT_EQ(box.NumberTextBox()->text(), "___-__-____");

    box.SetStyle(3);
    box.SetMaxLength(5);
    // Six digits exceed the custom length of 5 and are refused; a numeric 12345 fits and reads
    // back as text.
    EXPECT_EQ(ErrorOf([&] { box.SetValue(Variant("123456")); }), 380);
    box.SetValue(Variant(12345));
    EXPECT_EQ(Shown(box.Value()), "12345");
}

TEST(NumberBox, StyleSwitchesTheTextBoxAndMaxLengthOnlyInCustom)
{
    BoxTestHost<NumberBox> host;
    NumberBox &box = *host.box;
    int changes = 0;
    QObject::connect(&box, &NumberBox::Change, [&changes] { ++changes; });
    // Outside style 3 the setting has no effect: the length stays 11, the size of "___-__-____"
    // with its dashes.
    box.SetMaxLength(20);
    EXPECT_EQ(box.MaxLength(), 11);

    box.SetStyle(2);
    // isHidden() reports the explicit hide state, so it tells the two boxes apart whether or not
    // the parent window is on screen.
    EXPECT_TRUE(box.NumberTextBox()->isHidden());
    EXPECT_FALSE(box.RoutingTextBox()->isHidden());
    EXPECT_EQ(box.hwnd(), box.RoutingTextBox());
    EXPECT_EQ(box.RoutingTextBox()->text(), "");
    EXPECT_EQ(box.MaxLength(), 9);

    box.SetStyle(1);
    EXPECT_EQ(box.hwnd(), box.NumberTextBox());
    EXPECT_EQ(box.NumberTextBox()->text(), "__-_______");
    // Only asks that Change was raised at all; the number of signals per style switch is left
    // open.
    EXPECT_GE(changes, 1);
}

// A paste is taken only whole: anything else is refused in words before it
// changes the entry (longer than the box, no number, incomplete), and the
// entry stays. Cut blanks the pattern.
TEST(NumberBox, PasteTakesOnlyAWholeEntryAndCutBlanks)
{
    BoxTestHost<NumberBox> host;
    host.Enter();
    TextBox *edit = host.box->NumberTextBox();

    const struct {
        const char *pasted, *told;
    } refused[] = {
        {"123456789", "Please enter all digits in this field."},
        {"123-45-67890", "'123-45-67890' is longer than this field takes (11 characters)."},
        {"12a-45-6789", "'12a-45-6789' is not a number."},
    };
    for (const auto &paste : refused) {
        SCOPED_TRACE(paste.pasted);
        host.SetClipboard(paste.pasted);
        DialogScript script;
        // The script holds one answer, and comparing the full list of boxes shows that the refusal
        // appears exactly once.
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { host.Type("{^V}"); }), QStringList{paste.told});
        EXPECT_EQ(edit->text(), "___-__-____");
    }
    host.SetClipboard("123-45-6789");
    host.Type("{^V}");
    EXPECT_EQ(edit->text(), "123-45-6789");

    // Offset 4, length 2 selects "45" in "123-45-6789". Cut puts just those digits on the
    // clipboard but blanks the whole entry.
    edit->setSelection(4, 2);
    host.Type("{^X}");
    EXPECT_EQ(host.Clipboard(), "45");
    EXPECT_EQ(edit->text(), "___-__-____");
}

// A digit past the box's room is refused in words, once, with the box's
// length; the entry and its value stay and the next keys land.
TEST(NumberBox, ADigitPastItsRoomIsRefusedInWords)
{
    const struct {
        int style, maxLength;
        const char *typed, *told, *kept, *next, *after;
    } cases[] = {
        {0, 0, "1234567890", "'123-45-67890' is longer than this field takes (11 characters).", "123-45-6789", "{BS}8",
         "123-45-6788"},
        {2, 0, "0123456789", "'0123456789' is longer than this field takes (9 characters).", "012345678", "{BS}9",
         "012345679"},
        {3, 4, "12345", "'12345' is longer than this field takes (4 characters).", "1234", "{BS}7", "1237"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        BoxTestHost<NumberBox> host;
        host.box->SetStyle(c.style);
        if (c.maxLength)
            host.box->SetMaxLength(c.maxLength);
        host.Enter();
        const QString typed = QString::fromLatin1(c.typed);
        // Everything but the last digit is typed before the script starts, so the one box expected
        // below can only come from the digit that does not fit.
        host.Type(typed.chopped(1));
        DialogScript script;
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { host.Type(typed.right(1)); }), QStringList{c.told});
        EXPECT_EQ(host.box->Value(), Variant(QString::fromLatin1(c.kept)));
        // Shows that the refusal leaves the caret usable: Backspace removes the last accepted
        // digit and the new one takes its place, turning 123-45-6789 into 123-45-6788.
        host.Type(QString::fromLatin1(c.next));
        EXPECT_EQ(host.box->Value(), Variant(QString::fromLatin1(c.after)));
    }
}

TEST(NumberBox, HostSeesKeysFirstAndMayChangeThem)
{
    BoxTestHost<NumberBox> host;
    // The handler gets a pointer to the key code and may overwrite it before the box filters it.
    // The letter a would be ignored, but as 7 it is entered, so "a1" gives 71.
    QObject::connect(host.box, &NumberBox::KeyPress, [](int *keyAscii) {
        if (*keyAscii == 'a')
            *keyAscii = '7';
    });
    host.Enter();
    host.Type("a1");
    EXPECT_EQ(host.box->NumberTextBox()->text(), "71_-__-____");
}

TEST(NumberBox, EnteringSelectsAllAndDesignModeRefusesValue)
{
    BoxTestHost<NumberBox> host;
    host.box->SetValue(Variant("123-45-6789"));
    host.Enter();
    // The whole entry is selected on entering, so the next key replaces it.
    EXPECT_EQ(host.box->NumberTextBox()->selectedText(), "123-45-6789");

    // Outside user mode, reading Value raises error 383 even though the box holds a complete
    // entry.
    host.box->SetAmbientUserMode(false);
    EXPECT_EQ(ErrorOf([&] { host.box->Value(); }), 383);
}

} // namespace
