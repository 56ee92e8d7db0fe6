/*
 * Converts dates between text, Qt's types and serials: days from December 30, 1899, with the time
 * of day as a fraction. ParseDateText works in stages on one token list: tokenize splits the text,
 * extractTime cuts the time out, and extractDate must then account for all that is left, so the
 * order matters. SerialToParts serves the other direction, for DateSerialToText and for Year,
 * Month and Day. Below zero the fraction still counts forward from midnight: -1.25 is December 29,
 * 1899, 6:00 AM.
 */
#include "platform/values/DateText.h"

#include "platform/values/TaxYear.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QDate>
#include <QList>
#include <cmath>

namespace {

const QDate &epoch()
{
    static const QDate base(1899, 12, 30);
    return base;
}

constexpr double MinSerial = -657434.0;          // 1/1/100
constexpr double MaxSerial = 2958465.0 + 86399.0 / 86400.0; // 12/31/9999 23:59:59
constexpr int DefaultYear = TaxYear;

// What `value` means depends on the kind: the number itself, the month from 1 to 12, 1 for PM and
// 0 for AM, or 1 for a comma and 0 for other separators. `length` is the count of digits typed,
// set for numbers only; it tells 99 from 0099.
struct Token {
    enum Kind { Number, MonthName, AmPm, Colon, Separator } kind;
    int value = 0;
    int length = 0;
};

int monthFromName(const QString &word)
{
    static const char *const names[] = {"january", "february", "march", "april", "may", "june",
                                        "july", "august", "september", "october", "november", "december"};
    const QString lower = word.toLower();
    if (lower.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        const QString name = QString::fromLatin1(names[m]);
        // Takes the full name, its first three letters or "sept"; "janu" is no month.
        if (name == lower || name.left(3) == lower || (m == 8 && lower == u"sept"))
            return m + 1;
    }
    return 0;
}

bool tokenize(const QString &text, QList<Token> &tokens)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            qsizetype j = i;
            while (j < text.size() && text[j].unicode() >= '0' && text[j].unicode() <= '9')
                ++j;
            // Nine digits always fit an int; ten might not.
            if (j - i > 9)
                return false;
            tokens.append({Token::Number, text.mid(i, j - i).toInt(), int(j - i)});
            i = j;
        } else if (c.isLetter()) {
            qsizetype j = i;
            while (j < text.size() && text[j].isLetter())
                ++j;
            const QString word = text.mid(i, j - i);
            const QString upper = word.toUpper();
            if (upper == u"AM" || upper == u"A") {
                tokens.append({Token::AmPm, 0, 0});
            } else if (upper == u"PM" || upper == u"P") {
                tokens.append({Token::AmPm, 1, 0});
            } else if (upper == u"T" && i > 0 && text[i - 1].isDigit() && j < text.size() && text[j].isDigit()) {
                // The T between date and time, as in 2001-01-05T10:30, counts as a blank.
                tokens.append({Token::Separator, 0, 0});
            } else if (const int month = monthFromName(word)) {
                tokens.append({Token::MonthName, month, 0});
            } else {
                return false;
            }
            i = j;
        } else if (c == u':') {
            tokens.append({Token::Colon, 0, 0});
            ++i;
        } else if ((c == u'.' || c == u',') && !tokens.isEmpty() &&
                   (tokens.last().kind == Token::MonthName || c == u',')) {
            // "Jan. 5, 2001": a point only after a month name; a comma only where a month name is.
            tokens.append({Token::Separator, c == u',' ? 1 : 0, 0});
            ++i;
        } else if (c == u'/' || c == u'-' || c == u' ' || c == u'\t') {
            tokens.append({Token::Separator, 0, 0});
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// Index of the next token after k that is not a blank, slash, dash or point. It stops at a comma,
// and gives the list's size when nothing follows.
int tokenAfter(const QList<Token> &tokens, qsizetype k)
{
    qsizetype j = k + 1;
    while (j < tokens.size() && tokens[j].kind == Token::Separator && tokens[j].value == 0)
        ++j;
    return int(j);
}

// Takes the time (h:mm[:ss] [AM|PM], or h AM|PM) out of the tokens.
bool extractTime(QList<Token> &tokens, bool &found, int &seconds)
{
    found = false;
    qsizetype start = -1;
    for (qsizetype k = 0; k + 1 < tokens.size(); ++k) {
        // The colon must follow the number directly. In "10 :30" no time is found, and the colon
        // left over makes extractDate refuse the text.
        if (tokens[k].kind == Token::Number && tokens[k + 1].kind == Token::Colon) {
            start = k;
            break;
        }
    }
    int parts[3] = {0, 0, 0};
    qsizetype end = 0;
    if (start >= 0) {
        int count = 0;
        qsizetype k = start;
        while (count < 3 && k < tokens.size() && tokens[k].kind == Token::Number) {
            parts[count++] = tokens[k].value;
            if (k + 2 < tokens.size() && tokens[k + 1].kind == Token::Colon && tokens[k + 2].kind == Token::Number)
                k += 2;
            else
                break;
        }
        end = k + 1;
        // A colon with no number after it, as in "10:" or "10:30:", is an error.
        if (end < tokens.size() && tokens[end].kind == Token::Colon)
            return false;
    } else {
        for (qsizetype k = 0; k < tokens.size(); ++k) {
            // Without a colon, an hour needs its marker: "5 PM" takes the 5, looking back over the
            // separators between them.
            if (tokens[k].kind == Token::AmPm) {
                qsizetype n = k - 1;
                while (n >= 0 && tokens[n].kind == Token::Separator)
                    --n;
                if (n < 0 || tokens[n].kind != Token::Number)
                    return false;
                start = n;
                parts[0] = tokens[n].value;
                end = n + 1;
                break;
            }
        }
        // Neither a colon nor a marker: the text has no time, which is no error, and `found` stays
        // false.
        if (start < 0)
            return true;
    }
    bool hasAmPm = false;
    bool pm = false;
    // `end` is one past the time's last token, so the search starts right behind it.
    const qsizetype next = tokenAfter(tokens, end - 1);
    if (next < tokens.size() && tokens[next].kind == Token::AmPm) {
        hasAmPm = true;
        pm = tokens[next].value == 1;
        end = next + 1;
    }
    int hour = parts[0];
    if (hasAmPm) {
        if (hour > 12)
            return false;
        // 12 AM becomes 0, 12 PM stays 12 and 5 PM becomes 17.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    // Only the date's tokens may remain, since extractDate would take the hour and minutes for a
    // day or year.
    tokens.remove(start, end - start);
    found = true;
    seconds = hour * 3600 + parts[1] * 60 + parts[2];
    return true;
}

int fullYear(const Token &t)
{
    // The digits typed decide, not the value: "99" is 1999, while "0099" stays 99 and is refused
    // by makeDate.
    if (t.length <= 2)
        return ExpandTwoDigitYear(t.value);
    return t.value;
}

// Writes `date` only when it returns true, so extractDate can try one reading and then another.
bool makeDate(int year, int month, int day, QDate &date)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    if (day > QDate(year, month, 1).daysInMonth())
        return false;
    date = QDate(year, month, day);
    return true;
}

bool extractDate(const QList<Token> &tokens, bool &found, QDate &date)
{
    QList<Token> numbers;
    int month = 0;
    for (const Token &t : tokens) {
        if (t.kind == Token::Number) {
            numbers.append(t);
        } else if (t.kind == Token::MonthName) {
            if (month != 0)
                return false;
            month = t.value;
        } else if (t.kind != Token::Separator) {
            // A colon or an AM/PM still here belongs to no time that extractTime took, so the text
            // is refused.
            return false;
        }
    }
    // A comma needs a month name: "Jan 5, 2001" passes and "1,5,2001" does not.
    for (const Token &t : tokens)
        if (t.kind == Token::Separator && t.value == 1 && month == 0)
            return false;
    // From here on a number has one, two or four digits, so isYear below means exactly four.
    for (const Token &t : numbers)
        if (t.length == 3 || t.length > 4)
            return false;
    found = month != 0 || !numbers.isEmpty();
    if (!found)
        return true;
    const auto isYear = [](const Token &t) { return t.length >= 3; };
    if (month != 0) {
        if (numbers.size() == 1) {
            // "Jan 2001" and "Jan 45" are the first of the month, in 2001 and 1945; "Jan 31" is a
            // day in the default year.
            if (isYear(numbers[0]) || numbers[0].value > 31)
                return makeDate(fullYear(numbers[0]), month, 1, date);
            return makeDate(DefaultYear, month, numbers[0].value, date);
        }
        if (numbers.size() == 2) {
            // "2001 Jan 5" has its year first; otherwise the day comes first, as in "Jan 5, 2001"
            // and "5 Jan 2001".
            if (isYear(numbers[0]))
                return makeDate(numbers[0].value, month, numbers[1].value, date);
            return makeDate(fullYear(numbers[1]), month, numbers[0].value, date);
        }
        return false;
    }
    if (numbers.size() == 3) {
        // A four-digit number in front means year, month, day; otherwise the order is month, day,
        // year.
        if (isYear(numbers[0]))
            return makeDate(numbers[0].value, numbers[1].value, numbers[2].value, date);
        if (isYear(numbers[1]))
            return false;
        return makeDate(fullYear(numbers[2]), numbers[0].value, numbers[1].value, date);
    }
    if (numbers.size() == 2) {
        if (isYear(numbers[0]))
            return makeDate(numbers[0].value, numbers[1].value, 1, date);
        // Month and day are tried first: "1/5" is January 5 of the default year. "2/30" is no such
        // day, so it is read as month and year, February 1, 1930.
        if (makeDate(DefaultYear, numbers[0].value, numbers[1].value, date))
            return true;
        return makeDate(fullYear(numbers[1]), numbers[0].value, 1, date);
    }
    return false;
}

} // namespace

void CheckDateSerial(double serial)
{
    // Written as a negation so that NaN raises the error too. The extra half second admits serials
    // that still round to 23:59:59 on the last day.
    if (!(serial >= MinSerial && serial < MaxSerial + 0.5 / 86400.0))
        RaiseOverflow();
}

DateParts SerialToParts(double serial)
{
    CheckDateSerial(serial);
    DateParts parts;
    const double whole = std::trunc(serial);
    qint64 seconds = std::llround(std::fabs(serial - whole) * 86400.0);
    qint64 days = qint64(whole);
    // Both flags come from the serial as given, before rounding: a fraction too small to make one
    // second still counts as a time.
    parts.hasDate = days != 0;
    parts.hasTime = serial != whole;
    // A time within half a second of midnight rounds up to a full day: 1.999999 gives 86400
    // seconds, which becomes day 2 at 0:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        days += 1;
    }
    const QDate date = epoch().addDays(days);
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.dayOfWeek = date.dayOfWeek();
    parts.hour = int(seconds / 3600);
    parts.minute = int(seconds / 60 % 60);
    parts.second = int(seconds % 60);
    return parts;
}

bool ParseDateText(const QString &text, double &serial)
{
    QList<Token> tokens;
    if (!tokenize(text.trimmed(), tokens))
        return false;
    bool hasTime = false;
    int seconds = 0;
    if (!extractTime(tokens, hasTime, seconds))
        return false;
    bool hasDate = false;
    QDate date;
    if (!extractDate(tokens, hasDate, date))
        return false;
    // Empty text ends here: it has no tokens, so both steps above accept it without finding
    // anything.
    if (!hasDate && !hasTime)
        return false;
    const double days = hasDate ? double(epoch().daysTo(date)) : 0.0;
    const double fraction = seconds / 86400.0;
    // Before day zero the time is subtracted, as SerialToParts reads it back: December 29, 1899 at
    // 6:00 AM is -1 - 0.25.
    serial = days < 0 ? days - fraction : days + fraction;
    return true;
}

QString DateSerialToText(double serial)
{
    const DateParts p = SerialToParts(serial);
    const QString datePart = QStringLiteral("%1/%2/%3").arg(p.month).arg(p.day).arg(p.year);
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    const QString timePart = QStringLiteral("%1:%2:%3 %4")
                                 .arg(hour12)
                                 .arg(p.minute, 2, 10, QLatin1Char('0'))
                                 .arg(p.second, 2, 10, QLatin1Char('0'))
                                 .arg(p.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    // Day zero shows as a time alone, so 0.25 reads "6:00:00 AM" and 0 reads "12:00:00 AM".
    if (!p.hasDate)
        return timePart;
    if (!p.hasTime)
        return datePart;
    return datePart + u' ' + timePart;
}

int ExpandTwoDigitYear(int year)
{
    if (year < 0 || year > 99)
        return year;
    // The window runs from 1905 to 2004: 4 gives 2004 and 5 gives 1905.
    return year > 4 ? 1900 + year : 2000 + year;
}

double DateToSerial(QDate date)
{
    return double(epoch().daysTo(date));
}

double DateTimeToSerial(const QDateTime &at)
{
    const double days = double(epoch().daysTo(at.date()));
    // Milliseconds are kept, and SerialToDateTime rounds to them, whereas SerialToParts rounds to
    // whole seconds.
    const double fraction = at.time().msecsSinceStartOfDay() / 86400000.0;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime SerialToDateTime(double serial)
{
    CheckDateSerial(serial);
    const double whole = std::trunc(serial);
    qint64 msecs = std::llround(std::fabs(serial - whole) * 86400000.0);
    qint64 days = qint64(whole);
    // The same carry as in SerialToParts; a full day of milliseconds is outside what QTime
    // accepts.
    if (msecs >= 86400000) {
        msecs -= 86400000;
        days += 1;
    }
    // A clock reading, not an instant: UTC spares the time-zone lookups and shifts.
    return QDateTime(epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(int(msecs)), Qt::UTC);
}

Variant DateSerial(int year, int month, int day)
{
    const int fullYearValue = ExpandTwoDigitYear(year);
    const QDate first(fullYearValue, 1, 1);
    if (!first.isValid())
        RaiseInvalidProcedureCall();
    // Months and days out of range roll over: month 13 is next January, and day 0 is the last day
    // of the month before. Starting from the first of a month keeps addMonths from shortening the
    // day: February 30, 2001 becomes March 2.
    const QDate date = first.addMonths(month - 1).addDays(day - 1);
    const double serial = DateToSerial(date);
    // Rolling over can leave the range of serials even when the year given was valid.
    CheckDateSerial(serial);
    return Variant::fromDateSerial(serial);
}

// These share SerialToParts' rounding, so a time that rounds up to midnight gives the next day's
// date.
int Year(const Variant &date) { return SerialToParts(date.toDateSerial()).year; }
int Month(const Variant &date) { return SerialToParts(date.toDateSerial()).month; }
int Day(const Variant &date) { return SerialToParts(date.toDateSerial()).day; }
