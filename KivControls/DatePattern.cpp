/*
 * Reads, normalises and edits date text for the styles in kStyles. parseEntry does the reading: it
 * splits the entry at the slashes, moves the parts to month, day and year as the style needs,
 * completes the year, checks the result, and returns both a month/day/year text and the entry in
 * the style's own form. parse runs it strictly, and yearBeyondPlaces runs it again leniently to
 * recognise a real date whose year does not fit. Key handling works on the same mask through
 * MaskedEntry, so setStyle has to supply the mask and format first.
 */
#include "KivControls/DatePattern.h"

#include "KivControls/KeyCodes.h"
#include "KivControls/MaskedEntry.h"
#include "platform/values/DateText.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

namespace {

struct StyleRow {
    const char *emptyMask;
    const char *displayFormat;
};

// The style number is the index, so the order of rows must follow the style constants. Two rows
// hold the same mm/dd/yy texts; parseEntry tells those styles apart by number, not by format.
constexpr StyleRow kStyles[] = {
    {"__/__", "mm/yy"},      {"__/__/__", "mm/dd/yy"}, {"__/__/____", "mm/dd/yyyy"},
    {"__/__", "mm/dd"},      {"__", "yy"},             {"____", "yyyy"},
    {"__/____", "mm/yyyy"},  {"__/__/__", "mm/dd/yy"},
};

// A number here is a run of decimal digits: all a date place can hold.
bool isNumber(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Pads or cuts to the last n characters: with "00" and n = 2, "5" gives "05" and "2003" gives
// "03".
QString lastChars(const QString &zeros, const QString &s, int n)
{
    return (zeros + s).right(n);
}

// A typed four-digit year in a two-digit place is kept only when its last
// two digits give it back.
bool keepsCentury(const QString &year)
{
    if (year.size() <= 2)
        return true;
    // With the years 1905 to 2004 that DateBox names for two places, 2003 shortens to 03 and comes
    // back as 2003, so it is kept; 2010 would come back as 1910, so it is not.
    return isNumber(year) && DatePattern::completeTwoDigitYear(year).toInt() == year.toInt();
}

bool isLeapYear(int y)
{
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

} // namespace

void DatePattern::setStyle(int style)
{
    // A number outside the table changes nothing: the previous mask and format stay in force.
    if (style < 0 || style >= int(std::size(kStyles)))
        return;
    m_style = style;
    m_emptyMask = QString::fromLatin1(kStyles[style].emptyMask);
    m_displayFormat = QString::fromLatin1(kStyles[style].displayFormat);
}

bool DatePattern::takesCentury() const
{
    // A format ending in "yyyy" also ends in "yy", so the second test is needed to leave only the
    // two-place years.
    return m_displayFormat.endsWith(QLatin1String("yy")) && !m_displayFormat.endsWith(QLatin1String("yyyy"));
}

// A text without a slash lands in part2, and one with a single slash fills part1 and part2. So
// "03/2003" leaves the year in part2, and parseEntry has to move it. Any slash after the second
// stays in part3, which then fails as a number.
void DatePattern::split(const QString &entry, QString &part1, QString &part2, QString &part3)
{
    QString rest = entry;
    part1.clear();
    const int first = int(entry.indexOf(QLatin1Char('/')));
    if (first >= 0) {
        part1 = MaskedEntry::blanksTrimmed(entry.left(first));
        rest = entry.mid(first + 1);
    }
    const int second = int(rest.indexOf(QLatin1Char('/')));
    if (second >= 0) {
        part2 = MaskedEntry::blanksTrimmed(rest.left(second));
        part3 = MaskedEntry::blanksTrimmed(rest.mid(second + 1));
    } else {
        part2 = MaskedEntry::blanksTrimmed(rest);
        part3.clear();
    }
}

bool DatePattern::isValidDateParts(const QString &month, const QString &day, const QString &year)
{
    if (!isNumber(month) || !isNumber(day) || !isNumber(year))
        return false;
    // Longer texts than a date place holds are out of range anyway.
    if (month.size() > 4 || day.size() > 4 || year.size() > 4)
        return false;
    const int m = month.toInt();
    const int d = day.toInt();
    const int y = year.toInt();
    // The month must be in range before it indexes kDays below.
    if (m < 1 || m > 12 || d < 1)
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int days = m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
    return d <= days;
}

QString DatePattern::completeTwoDigitYear(const QString &year)
{
    const QString two = lastChars(QStringLiteral("00"), year, 2);
    if (!isNumber(two))
        return QStringLiteral("20") + two; // not a year; the check of the parts refuses it
    return QString::number(ExpandTwoDigitYear(two.toInt()));
}

// On false the entry is untouched. On true it is normalised, and dateText is empty when the entry
// stands for no single date.
bool DatePattern::parse(QString &entry, QString &dateText, bool allowVarious) const
{
    return parseEntry(entry, dateText, allowVarious, false);
}

QString DatePattern::yearBeyondPlaces(const QString &entry) const
{
    // Gives a text only when the strict reading fails and the lenient one succeeds. By the window
    // above, 05/01/2010 is refused strictly but returned here, so DateBox can call it out of
    // period instead of no date. Each reading gets its own copy because parseEntry rewrites its
    // argument.
    if (!takesCentury())
        return QString();
    QString strict = entry;
    QString dateText;
    if (parseEntry(strict, dateText, false, false))
        return QString();
    QString lenient = entry;
    return parseEntry(lenient, dateText, false, true) ? dateText : QString();
}

bool DatePattern::parseEntry(QString &entry, QString &dateText, bool allowVarious, bool anyFullYear) const
{
    dateText.clear();
    if (entry == m_emptyMask)
        return true;

    const QString text = MaskedEntry::blanksTrimmed(entry);

    QString p1, p2, p3;
    split(text, p1, p2, p3);

    // split left the year of these shorter styles in p2. It moves to p3, and the missing day or
    // month becomes 1, so 03/2003 is checked as 3/1/2003.
    switch (m_style) {
    case MonthYear2:
    case MonthYear4:
        p3 = p2;
        p2 = QStringLiteral("1");
        break;
    case Year2:
    case Year4:
        p3 = p2;
        p2 = QStringLiteral("1");
        p1 = QStringLiteral("1");
        break;
    case Date2OnlyYearRequired:
        // Without a day, a single number in either the first or the last place is taken as the
        // year: 98 in the first place becomes "__/__/98". Numbers in both places are refused.
        // dateText stays empty, so no period test follows.
        if (p2.isEmpty()) {
            const QString yearOnly = QStringLiteral("__/__/");
            if (!keepsCentury(p1) || !keepsCentury(p3))
                return false;
            if (p3.isEmpty() && isNumber(p1)) {
                entry = yearOnly + lastChars(QStringLiteral("00"), p1, 2);
                return true;
            }
            if (p1.isEmpty() && isNumber(p3)) {
                entry = yearOnly + lastChars(QStringLiteral("00"), p3, 2);
                return true;
            }
            return false;
        }
        break;
    default:
        break;
    }

    const QString nines = QStringLiteral("99");
    // This must come before the check of the parts, which would refuse month 99. dateText stays
    // empty here too.
    if (allowVarious && p1 == nines && p2 == nines && p3 == nines) {
        entry = text;
        return true;
    }

    // A four-digit year the two places keep is already complete.
    const bool fullYear = p3.size() == 4 && isNumber(p3);
    if (takesCentury() && !keepsCentury(p3) && !(anyFullYear && fullYear))
        return false;

    // Date2 fills an empty year from YearCaption(), and MonthDay always takes its year there.
    // Date2OnlyYearRequired has no case, so a month and day without a year go on with an empty p3
    // and fail the check of the parts.
    switch (m_style) {
    case MonthYear2:
    case Year2:
        p3 = fullYear ? p3 : completeTwoDigitYear(p3);
        break;
    case Date2:
        p3 = p3.isEmpty() ? YearCaption() : fullYear ? p3 : completeTwoDigitYear(p3);
        break;
    case MonthDay:
        p3 = YearCaption();
        break;
    case Date4:
    case Year4:
    case MonthYear4:
        // A four-digit place completes a short year the same way.
        if (p3.size() < 3 && isNumber(p3))
            p3 = completeTwoDigitYear(p3);
        break;
    default:
        break;
    }

    if (!isValidDateParts(p1, p2, p3))
        return false;

    dateText = p1 + QLatin1Char('/') + p2 + QLatin1Char('/') + p3;

    // Only the places the format shows are rebuilt, so under mm/dd/yy 3/5/2003 becomes 03/05/03
    // while dateText keeps the full year. "yyyy" is tested before "yy" because it contains it.
    QString rebuilt;
    auto add = [&rebuilt](const QString &place) {
        if (!rebuilt.isEmpty())
            rebuilt += QLatin1Char('/');
        rebuilt += place;
    };
    if (m_displayFormat.contains(QLatin1String("mm")))
        add(lastChars(QStringLiteral("00"), p1, 2));
    if (m_displayFormat.contains(QLatin1String("dd")))
        add(lastChars(QStringLiteral("00"), p2, 2));
    if (m_displayFormat.contains(QLatin1String("yyyy")))
        add(lastChars(QStringLiteral("0000"), p3, 4));
    else if (m_displayFormat.contains(QLatin1String("yy")))
        add(lastChars(QStringLiteral("00"), p3, 2));
    entry = rebuilt;
    return true;
}

// The edit is made on s by the mask, so every key except the copy, paste and cut codes is set to 0
// at the end; otherwise the box would insert the character as well. A space writes the blank sign
// over a place, and a character with no branch does nothing.
void DatePattern::keyPress(EditState &s, int &keyAscii) const
{
    if (keyAscii == KeyAscii::CtrlC || keyAscii == KeyAscii::CtrlV || keyAscii == KeyAscii::CtrlX)
        return;
    const MaskedEntry mask(m_emptyMask, QLatin1Char('/'));
    // Styles with two year places let digits run on up to entryLength(), so that a four-digit year
    // can be typed and then judged by keepsCentury.
    if (keyAscii >= '0' && keyAscii <= '9' && takesCentury())
        mask.typeBeyond(s, QChar(keyAscii), entryLength());
    else if (keyAscii >= '0' && keyAscii <= '9')
        mask.type(s, QChar(keyAscii));
    else if (keyAscii == ' ')
        mask.type(s, QLatin1Char('_'));
    else if (keyAscii == KeyAscii::Backspace)
        mask.backspace(s);
    else if (keyAscii == '/')
        mask.skipPastSeparator(s, maxLength());
    keyAscii = 0;
}

// Delete is carried out by the mask and then cancelled, so the box cannot remove a separator
// itself. Other keys pass unchanged.
void DatePattern::keyDown(EditState &s, int &keyCode) const
{
    if (keyCode != KeyCode::Delete)
        return;
    MaskedEntry(m_emptyMask, QLatin1Char('/')).deleteForward(s);
    keyCode = 0;
}
