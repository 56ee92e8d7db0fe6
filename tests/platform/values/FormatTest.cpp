/*
 * Runs Format over tables of value, picture and expected text, one table each for numbers, dates
 * and text. The tables share expectFormats, which compares every row and names the value and
 * picture of one that differs. The value's type matters as much as the picture: numeric text is
 * formatted as a number, date text as a date, and text that is neither comes back unchanged.
 */
#include "platform/values/VbFunctions.h"
#include "tests/platform/values/ValuesTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    Variant value;
    const char *pattern;
    const char *text;
};

// EXPECT_EQ lets the remaining rows run after a mismatch. A Null is named by a word in the
// message, without toString being called on it.
void expectFormats(std::initializer_list<FormatCase> cases)
{
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
            << (c.value.isNull() ? std::string("Null") : c.value.toString().toStdString()) << " with " << c.pattern;
}

TEST(Format, NumberPictures)
{
    // A # shows nothing for a missing digit, so 0 under "#,###" is empty, while a 0 pads: 7 under
    // "000#" is 0007. Rounding may carry into a new group (999.5 gives 1,000), and a result
    // rounded to zero loses its minus sign. A trailing comma divides by a thousand, so 1234567
    // gives 1,235. Sections after semicolons serve negative, zero and Null values in that order,
    // and a negative section supplies its own sign, as in (5).
    expectFormats({
        {Variant(1234567), "#,###", "1,234,567"},
        {Variant(0), "#,###", ""},
        {Variant(""), "#,###", ""},
        {Variant("1500"), "#,###", "1,500"},
        {Variant(999.5), "#,###", "1,000"},
        {Variant(1234.5), "#,##0.00", "1,234.50"},
        {Variant(-3.456), "#,##0.00", "-3.46"},
        {Variant(0.5), "#,###.00", ".50"},
        {Variant(2.5), "#,##0", "3"},          // half away from zero
        {Variant(-2.5), "#,##0", "-3"},
        {Variant(0.125), "0.00", "0.13"},
        {Variant(-0.001), "0.00", "0.00"},
        {Variant(12345), "$#,##0", "$12,345"},
        {Variant(-12345), "$#,##0", "-$12,345"},
        {Variant(7.25), "0.0", "7.3"},
        {Variant(5), "0#", "05"},
        {Variant(2001), "000#", "2001"},
        {Variant(7), "000#", "0007"},
        {Variant(0.256), "0 %", "26 %"},
        {Variant(50.0), "#,##0.0 K", "50.0 K"},
        {Variant(1.234567), "#,##0.00 M", "1.23 M"},
        {Variant(0.25), "0.####", "0.25"},
        {Variant(100), "0.####", "100."},
        {Variant(1.2), "##0.00", "1.20"},
        {Variant(11299), "00/00/00", "01/12/99"},
        {Variant("011299"), "00/00/00", "01/12/99"},
        {Variant(1234567), "#,##0,", "1,235"},
        {Variant(12345.678), "0.00E+00", "1.23E+04"},
        {Variant(0.00012), "0.0E-00", "1.2E-04"},
        {Variant(-5), "0;(0)", "(5)"},
        {Variant(0), "0;(0);\"zero\"", "zero"},
        {Variant::null(), "0;(0);0;\"none\"", "none"},
        {Variant(Currency::fromRaw(12345678)), "#,##0.00", "1,234.57"},
        {Variant(true), "0", "-1"},
        {Variant(1234.5), "Standard", "1,234.50"},
        {Variant(-1234.5), "Currency", "($1,234.50)"},
        {Variant(0.5), "Percent", "50.00%"},
        {Variant(1), "Yes/No", "Yes"},
        {Variant("abc"), "#,##0", "abc"},
    });
}

TEST(Format, DatePictures)
{
    // A Monday in the first quarter with an afternoon time: "w" gives 2 because Sunday is 1, and
    // hour 14 tells the 12-hour and 24-hour clocks apart.
    const Variant d(QDateTime(QDate(2001, 3, 5), QTime(14, 7, 9)));
    // "mm" means the month, 03, in a date picture but the minutes, 07, after an hour. AM/PM
    // switches the hour to the 12-hour clock and keeps the case it is written in.
    expectFormats({
        {d, "mm/dd/yy", "03/05/01"},
        {d, "mm/dd/yyyy", "03/05/2001"},
        {d, "m/d/yyyy", "3/5/2001"},
        {d, "mmmm", "March"},
        {d, "mmm d, yyyy", "Mar 5, 2001"},
        {d, "yyyy", "2001"},
        {d, "mmddyy", "030501"},
        {d, "dddd", "Monday"},
        {d, "h:nn AM/PM", "2:07 PM"},
        {d, "hh:mm:ss", "14:07:09"},
        {d, "h:mm am/pm", "2:07 pm"},
        {d, "q", "1"},
        {d, "w", "2"},
        {d, "\"Date: \"m/d", "Date: 3/5"},
        {d, "Long Date", "Monday, March 5, 2001"},
        {d, "Short Date", "3/5/2001"},
        {d, "General Date", "3/5/2001 2:07:09 PM"},
        {Variant("1/12/99"), "mm/dd/yy", "01/12/99"},
        {Variant("1/12/99"), "mmddyy", "011299"},
        {Variant(36892), "mm/dd/yyyy", "01/01/2001"},
        {Variant("12/31/2100"), "mm/dd/yy", "12/31/00"},
        {Variant("not a date"), "mm/dd/yy", "not a date"},
        {Variant::null(), "mm/dd/yy", ""},
    });
}

TEST(Format, TextPicturesAndNoPicture)
{
    // Each @ takes one character, filled from the right, so "ab" under four of them gets two
    // leading spaces; a leading ! fills from the left instead.
    expectFormats({
        {Variant("abc"), ">", "ABC"},
        {Variant("123456789"), "@@@-@@-@@@@", "123-45-6789"},
        {Variant("ab"), "@@@@", "  ab"},
        {Variant("ab"), "!@@@@", "ab  "},
        {Variant(1.5), "", "1.5"},
        {Variant(QDate(2001, 3, 5)), "", "3/5/2001"},
        {Variant(), "0.00", ""},
    });
}

} // namespace
