/*
 * Turns a Variant and a pattern into text. Format first settles Empty, Null and the patterns that
 * are not pictures, then expands a named pattern, splits it into sections and lets the first
 * section decide how the value is read. Numbers are handled as decimal digits, tokenized, scaled,
 * rounded and then written into the placeholders. Dates are split into parts and the picture is
 * walked run by run, and texts are poured into their placeholders. Quotes and backslashes are
 * parsed anew at each stage, so splitting must leave them in place.
 */
#include "platform/values/DateText.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbFunctions.h"

#include <QDate>
#include <QList>
#include <QStringList>

// Format: VB format pictures under United States settings. A picture with digit
// placeholders formats a number, one with date letters a date, one with "@"/"&"
// a text; the value is read as the picture needs it, and a text that cannot be
// read that way comes back unchanged.

namespace {

// Indexed by month minus one. The names are fixed in English, and the three-letter forms are cut
// from them.
const char *const MonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"};
// Indexed with Sunday as 0, the numbering formatDate and weekOfYear get from a day of week modulo
// 7.
const char *const DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The whole pattern must match a name, in any case; anything else is returned as it came and is
// read as a picture.
QString namedPicture(const QString &pattern)
{
    static const struct {
        const char *name;
        const char *picture;
    } named[] = {
        {"currency", "$#,##0.00;($#,##0.00)"},
        {"fixed", "0.00"},
        {"standard", "#,##0.00"},
        {"percent", "0.00%"},
        {"scientific", "0.00E+00"},
        {"long date", "dddd, mmmm d, yyyy"},
        {"medium date", "dd-mmm-yy"},
        {"short date", "m/d/yyyy"},
        {"long time", "h:mm:ss AM/PM"},
        {"medium time", "hh:mm AM/PM"},
        {"short time", "hh:mm"},
    };
    const QString lower = pattern.toLower();
    for (const auto &entry : named)
        if (lower == QLatin1String(entry.name))
            return QString::fromLatin1(entry.picture);
    return pattern;
}

// Splits at ";" outside quotes and escapes.
QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            // The backslash is kept with its character, because the section is parsed again later
            // and must still see the escape.
            current += c;
            current += pattern[++i];
            continue;
        } else if (c == u';' && !quoted) {
            // Empty sections are kept, so "0;;" gives three with the second empty. formatNumber
            // uses that to fall back on the first section.
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // The last section is added even when empty, so the list has at least one entry and
    // sections[0] exists for every pattern.
    sections.append(current);
    return sections;
}

enum class Picture { Number, Date, Text };

// The first unquoted "0" or "#" settles on Number, even after date letters. Otherwise a text mark
// outranks date letters, and a section with neither, such as "%", is a Number.
Picture classify(const QString &section)
{
    bool date = false;
    bool text = false;
    bool quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\') {
            // Steps over the escaped character so that "\d" does not count as a date letter.
            ++i;
        } else if (c == u'0' || c == u'#') {
            return Picture::Number;
        } else if (c == u'@' || c == u'&' || c == u'<' || c == u'>' || c == u'!') {
            text = true;
        } else if (QStringLiteral("dmyhnswqctDMYHNSWQCT").contains(c) ||
                   section.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0 ||
                   section.mid(i, 4).compare(u"ampm", Qt::CaseInsensitive) == 0) {
            date = true;
        }
    }
    if (text)
        return Picture::Text;
    return date ? Picture::Date : Picture::Number;
}

// ---- numbers ----

struct NumberToken {
    // The integer placeholders are later addressed by their index in the token list, so literals
    // standing between them keep their place.
    enum Kind { Zero, Hash, Point, Comma, Percent, Exponent, Literal } kind;
    QString text;        // Literal: the text; Exponent: "E+", "e-", ...
    int exponentDigits = 0; // Exponent: the "0" placeholders after it
};

// Splits a section into tokens without judging them: a comma may still mean grouping or scaling,
// which formatNumberSection decides from its position.
QList<NumberToken> tokenizeNumber(const QString &section)
{
    QList<NumberToken> tokens;
    bool pointSeen = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            // An unclosed quote takes the rest of the section as its literal.
            const qsizetype stop = end < 0 ? section.size() : end;
            tokens.append({NumberToken::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                tokens.append({NumberToken::Literal, QString(section[++i])});
        } else if (c == u'0') {
            tokens.append({NumberToken::Zero, QString()});
        } else if (c == u'#') {
            tokens.append({NumberToken::Hash, QString()});
        } else if (c == u'.' && !pointSeen) {
            pointSeen = true;
            tokens.append({NumberToken::Point, QString()});
        } else if (c == u',') {
            tokens.append({NumberToken::Comma, QString()});
        } else if (c == u'%') {
            tokens.append({NumberToken::Percent, QString()});
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size() &&
                   (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            NumberToken exp{NumberToken::Exponent, section.mid(i, 2)};
            i += 2;
            while (i < section.size() && (section[i] == u'0' || section[i] == u'#')) {
                ++exp.exponentDigits;
                ++i;
            }
            // The inner loop stops on the first character after the exponent, and the outer loop
            // will add one, so it steps back here.
            --i;
            tokens.append(exp);
        } else {
            tokens.append({NumberToken::Literal, QString(c)});
        }
    }
    return tokens;
}

bool isPlaceholder(const NumberToken &t) { return t.kind == NumberToken::Zero || t.kind == NumberToken::Hash; }

// Integer and fraction digits of a rounded number: value = int.frac.
void splitDigits(const DecimalText &n, int decimals, QString &integer, QString &fraction)
{
    // The exponent says where the point falls. Digits "1250125" with exponent -3 give "1250" and
    // "125"; "5" with -3 has a negative intLength of -2, so two zeros go in front and the fraction
    // is "005". A whole part of zero is left empty, which lets a "#" print nothing.
    const QString digits = QString::fromLatin1(n.digits);
    if (n.digits.isEmpty()) {
        integer.clear();
    } else if (n.exponent >= 0) {
        integer = digits + QString(n.exponent, u'0');
    } else {
        const qsizetype intLength = digits.size() + n.exponent;
        integer = intLength > 0 ? digits.left(intLength) : QString();
        const QString frac = intLength >= 0 ? digits.mid(intLength) : QString(-intLength, u'0') + digits;
        fraction = frac;
    }
    // Pads or cuts to exactly `decimals` characters, so the caller can index the fraction by
    // placeholder.
    fraction = fraction.leftJustified(decimals, u'0', true);
}

// Formats a magnitude by one section. It works in passes: find the point and exponent, count the
// placeholders, scale and round the value, then write the tokens in order. The sign is not looked
// at here; the caller adds it, and allZero tells it whether anything is left after rounding.
QString formatNumberSection(DecimalText value, const QString &section, bool &allZero)
{
    const QList<NumberToken> tokens = tokenizeNumber(section);
    qsizetype pointAt = -1;
    qsizetype exponentAt = -1;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == NumberToken::Point && pointAt < 0)
            pointAt = k;
        if (tokens[k].kind == NumberToken::Exponent && exponentAt < 0)
            exponentAt = k;
    }
    // The integer part ends at the point, else at the exponent, else at the end of the section.
    const qsizetype integerEnd = pointAt >= 0 ? pointAt : (exponentAt >= 0 ? exponentAt : tokens.size());
    const qsizetype fractionEnd = exponentAt >= 0 ? exponentAt : tokens.size();

    // Placeholders, grouping and scaling.
    QList<qsizetype> integerSlots;
    QList<bool> fractionZero;
    for (qsizetype k = 0; k < integerEnd; ++k)
        if (isPlaceholder(tokens[k]))
            integerSlots.append(k);
    for (qsizetype k = integerEnd; k < fractionEnd; ++k)
        if (isPlaceholder(tokens[k]))
            fractionZero.append(tokens[k].kind == NumberToken::Zero);
    // A comma between two integer placeholders groups the digits. Commas directly after the last
    // one divide by a thousand each, provided nothing else follows them before the integer part
    // ends: "#,##0," shows 1234567 as "1,235".
    bool grouping = false;
    int scaling = 0;
    if (!integerSlots.isEmpty()) {
        for (qsizetype k = integerSlots.first() + 1; k < integerSlots.last(); ++k)
            grouping = grouping || tokens[k].kind == NumberToken::Comma;
        qsizetype k = integerSlots.last() + 1;
        while (k < integerEnd && tokens[k].kind == NumberToken::Comma) {
            ++scaling;
            ++k;
        }
        if (k != integerEnd)
            scaling = 0;
    }
    int percents = 0;
    for (const NumberToken &t : tokens)
        percents += t.kind == NumberToken::Percent ? 1 : 0;
    // Scaling moves only the exponent, so the digits stay exact: 0.125 with "0.0%" goes from 125
    // at -3 to 125 at -1 and prints "12.5%".
    if (!value.digits.isEmpty())
        value.exponent += 2 * percents - 3 * scaling;

    const int decimals = int(fractionZero.size());
    int exponentValue = 0;
    if (exponentAt >= 0 && !value.digits.isEmpty()) {
        // The integer placeholders say how many digits stand before the point. For 12345 and
        // "0.00E+00", wanted is 1 and lead is 4, so the exponent is 4 and the mantissa 1.2345
        // prints as "1.23E+04".
        const int wanted = std::max<int>(1, int(integerSlots.size()));
        const int lead = value.exponent + int(value.digits.size()) - 1;
        exponentValue = lead - (wanted - 1);
        DecimalText mantissa = value;
        mantissa.exponent -= exponentValue;
        DecimalText rounded = RoundDecimal(mantissa, decimals, Rounding::HalfAwayFromZero);
        // Rounding can carry into one more digit: 9.996 becomes 10.00. The exponent is then raised
        // and the unrounded mantissa is rounded again as 0.9996, giving "1.00E+01".
        if (int(rounded.digits.size()) + rounded.exponent > wanted) {
            ++exponentValue;
            mantissa.exponent -= 1;
            rounded = RoundDecimal(mantissa, decimals, Rounding::HalfAwayFromZero);
        }
        value = rounded;
    } else {
        // Halves go away from zero here, unlike the default of RoundDecimal: 2.5 with "0" prints
        // "3".
        value = RoundDecimal(value, decimals, Rounding::HalfAwayFromZero);
    }
    // Taken after rounding, so that a value such as -0.004 shown as "0.00" carries no minus sign.
    allZero = value.digits.isEmpty();

    QString integer;
    QString fraction;
    splitDigits(value, decimals, integer, fraction);
    const qsizetype slotCount = integerSlots.size();
    // From the leftmost "0" onwards every integer placeholder must show a digit. "000" shows 7 as
    // "007", while "#" shows zero as nothing.
    qsizetype firstZero = -1;
    for (qsizetype j = 0; j < slotCount; ++j) {
        if (tokens[integerSlots[j]].kind == NumberToken::Zero) {
            firstZero = j;
            break;
        }
    }
    const qsizetype minimum = firstZero >= 0 ? slotCount - firstZero : 0;
    if (integer.size() < minimum)
        integer = QString(minimum - integer.size(), u'0') + integer;
    // Finds the last decimal to print: "0.0#" shows 2.5 as "2.5" and 2.05 as "2.05". It stays -1
    // when none is needed, so "0.##" shows 3 as "3.", with the point still written.
    qsizetype lastFraction = -1;
    for (qsizetype j = 0; j < decimals; ++j)
        if (fractionZero[j] || fraction[j] != u'0')
            lastFraction = j;
    // Trailing zeros after the last non-zero digit only where "0" asks for them.
    for (qsizetype j = decimals - 1; j > lastFraction && j >= 0; --j)
        if (fraction[j] != u'0')
            lastFraction = j;

    QString out;
    qsizetype emitted = 0;
    // Separators are placed by the number of digits still to come, not by where the picture has
    // its comma. The running count `emitted` is shared by all calls, so each digit is written
    // once.
    const auto emitDigits = [&](qsizetype count) {
        for (qsizetype c = 0; c < count; ++c, ++emitted) {
            out += integer[emitted];
            const qsizetype fromRight = integer.size() - 1 - emitted;
            if (grouping && fromRight > 0 && fromRight % 3 == 0)
                out += u',';
        }
    };
    qsizetype slot = 0;
    qsizetype fractionSlot = 0;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const NumberToken &t = tokens[k];
        if (k < integerEnd && isPlaceholder(t)) {
            // The first placeholder also takes the digits that have no place of their own: "0"
            // with 1234 writes three extra digits and then its own. With too few digits, the
            // leading placeholders get a negative index and write nothing.
            const qsizetype extra = integer.size() - slotCount; // digits beyond the slotCount go to the first one
            if (slot == 0 && extra > 0)
                emitDigits(extra);
            const qsizetype index = slot - (slotCount - integer.size());
            if (index >= 0 && emitted <= index)
                emitDigits(1);
            ++slot;
            continue;
        }
        switch (t.kind) {
        case NumberToken::Zero:
        case NumberToken::Hash:
            if (k < fractionEnd) {
                // Beyond lastFraction nothing is written, but the slot is still counted so that
                // later placeholders keep matching their digits.
                if (fractionSlot <= lastFraction)
                    out += fraction[fractionSlot];
                ++fractionSlot;
            }
            break;
        case NumberToken::Point:
            // With no integer placeholder the whole part is written just before the point: ".00"
            // shows 12.5 as "12.50".
            if (slotCount == 0 && !integer.isEmpty())
                emitDigits(integer.size());
            out += u'.';
            break;
        // A comma is never copied itself; its effect was settled above as grouping or scaling.
        case NumberToken::Comma:
            break;
        case NumberToken::Percent:
            out += u'%';
            break;
        case NumberToken::Exponent: {
            const bool negative = exponentValue < 0;
            // The letter keeps the case it has in the picture. "E+" writes a plus sign and "E-"
            // writes only a minus. The exponent is padded to its placeholders but never cut.
            out += t.text[0];
            if (negative)
                out += u'-';
            else if (t.text[1] == u'+')
                out += u'+';
            out += QString::number(std::abs(exponentValue)).rightJustified(t.exponentDigits, u'0');
            break;
        }
        case NumberToken::Literal:
            out += t.text;
            break;
        }
    }
    // With neither an integer placeholder nor a point, no token wrote the digits, so they go in
    // front: "%" shows 0.5 as "50%".
    if (slotCount == 0 && pointAt < 0 && !integer.isEmpty())
        out = integer + out;
    return out;
}

// Chooses the section from the value before rounding: the third for zero, the second for a
// negative number, else the first. An empty section counts as absent.
QString formatNumber(const DecimalText &value, const QStringList &sections)
{
    const bool negative = value.negative;
    const bool zero = value.digits.isEmpty();
    QString section = sections[0];
    bool sign = false;
    if (zero && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
    } else if (negative && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
    } else if (negative) {
        // Only a negative number shown by the first section gets a minus sign. A section for
        // negatives carries its own mark: -1234.5 with "$#,##0.00;($#,##0.00)" gives
        // "($1,234.50)".
        sign = true;
    }
    DecimalText magnitude = value;
    magnitude.negative = false;
    bool allZero = false;
    const QString text = formatNumberSection(magnitude, section, allZero);
    return sign && !allZero ? u'-' + text : text;
}

// ---- dates ----

int weekOfYear(QDate date)
{
    // Week 1 is the one holding January 1, and weeks start on Sunday. In 2001 January 1 was a
    // Monday, so January 6 gives (5 + 1) / 7 + 1 = 1 and January 7 gives (6 + 1) / 7 + 1 = 2.
    const QDate first(date.year(), 1, 1);
    const int firstWeekday = first.dayOfWeek() % 7; // Sunday 0
    return (date.dayOfYear() - 1 + firstWeekday) / 7 + 1;
}

// Counts equal letters in either case; c must be lower case. Called with the character at i it
// gives at least 1, which is what moves the loop in formatDate forward.
qsizetype runLength(const QString &s, qsizetype i, QChar c)
{
    qsizetype j = i;
    while (j < s.size() && s[j].toLower() == c)
        ++j;
    return j - i;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Walks the picture once, taking literals first, then AM/PM markers, then runs of one letter whose
// length selects the form. It calls itself for the long runs of "d" and "t", with fixed pictures
// that hold no such run, so the nesting ends after one level.
QString formatDate(double serial, const QString &picture)
{
    const DateParts p = SerialToParts(serial);
    const QDate date(p.year, p.month, p.day);
    const int weekday = p.dayOfWeek % 7; // Sunday 0

    // The AM/PM marker decides the 12-hour clock for the whole picture.
    bool twelveHour = false;
    for (const char *marker : {"am/pm", "a/p", "ampm"})
        twelveHour = twelveHour || picture.contains(QLatin1String(marker), Qt::CaseInsensitive);

    QString out;
    // Remembers an hour token so that a following "m" is read as minutes.
    bool lastWasHour = false;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i];
        const QChar lower = c.toLower();
        if (c == u'"') {
            const qsizetype end = picture.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? picture.size() : end;
            out += picture.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < picture.size())
                out += picture[i + 1];
            i += 2;
            continue;
        }
        // The markers are tested before the letter runs, or the "m" in "am/pm" would be read as a
        // month. The case of the marker's first letter sets the case of the result; "ampm" gives
        // capitals either way.
        if (picture.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            const bool upper = picture[i].isUpper();
            const QString marker = p.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += upper ? marker : marker.toLower();
            i += 5;
            continue;
        }
        if (picture.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            const QString marker = p.hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += picture[i].isUpper() ? marker : marker.toLower();
            i += 3;
            continue;
        }
        if (picture.mid(i, 4).compare(u"ampm", Qt::CaseInsensitive) == 0) {
            out += p.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
            continue;
        }
        const qsizetype n = runLength(picture, i, lower);
        bool hourToken = false;
        // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
        const int hour = twelveHour ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;
        switch (lower.unicode()) {
        case 'd':
            if (n >= 6)
                out += formatDate(serial, QStringLiteral("dddd, mmmm d, yyyy"));
            else if (n == 5)
                out += formatDate(serial, QStringLiteral("m/d/yyyy"));
            else if (n == 4)
                out += QLatin1String(DayNames[weekday]);
            else if (n == 3)
                out += QLatin1String(DayNames[weekday]).left(3);
            else
                out += n == 2 ? twoDigits(p.day) : QString::number(p.day);
            break;
        case 'm': {
            // Minutes right after an hour or right before seconds.
            qsizetype next = i + n;
            while (next < picture.size() && picture[next] == u':')
                ++next;
            // "h:mm" gives minutes because an hour came before, and "mm:ss" because a colon and an
            // "s" follow. "mm/dd" gives the month, and three or more letters mean the month
            // everywhere.
            const bool minutes = n <= 2 && (lastWasHour || (next > i + n && next < picture.size() && picture[next].toLower() == u's'));
            if (minutes)
                out += n == 2 ? twoDigits(p.minute) : QString::number(p.minute);
            else if (n >= 4)
                out += QLatin1String(MonthNames[p.month - 1]);
            else if (n == 3)
                out += QLatin1String(MonthNames[p.month - 1]).left(3);
            else
                out += n == 2 ? twoDigits(p.month) : QString::number(p.month);
            break;
        }
        case 'y':
            // The run length changes the meaning: "yyyy" gives the year, "yy" its last two digits
            // (2001 as "01"), and "y" the day of the year.
            if (n >= 3)
                out += QString::number(p.year).rightJustified(4, u'0');
            else if (n == 2)
                out += twoDigits(p.year % 100);
            else
                out += QString::number(date.dayOfYear());
            break;
        case 'h':
            out += n >= 2 ? twoDigits(hour) : QString::number(hour);
            hourToken = true;
            break;
        case 'n':
            out += n >= 2 ? twoDigits(p.minute) : QString::number(p.minute);
            break;
        case 's':
            out += n >= 2 ? twoDigits(p.second) : QString::number(p.second);
            break;
        case 'w':
            // "ww" is the week of the year, a single "w" the weekday from 1 for Sunday to 7.
            out += n >= 2 ? QString::number(weekOfYear(date)) : QString::number(weekday + 1);
            break;
        case 'q':
            // May gives (5 - 1) / 3 + 1 = 2.
            out += QString::number((p.month - 1) / 3 + 1);
            break;
        case 'c':
            out += DateSerialToText(serial);
            break;
        case 't':
            if (n >= 5)
                out += formatDate(serial, QStringLiteral("h:mm:ss AM/PM"));
            else
                out += picture.mid(i, n);
            break;
        default:
            out += picture.mid(i, n);
            break;
        }
        // Colons and blanks leave the memory of an hour alone, so "h:mm" and "h mm" both work; any
        // other run replaces it. Literals and AM/PM markers continue the loop earlier and leave it
        // alone too.
        if (lower != u':' && lower != u' ')
            lastWasHour = hourToken;
        i += n;
    }
    return out;
}

// ---- texts ----

QString formatText(QString value, const QStringList &sections)
{
    QString section = sections[0];
    // A second section, when there is one, is used for the empty text.
    if (value.isEmpty() && sections.size() >= 2)
        section = sections[1];
    bool leftToRight = false;
    int placeholders = 0;
    // Runs before any output, because the filling below needs the number of placeholders, and "<"
    // or ">" changes the whole value wherever it stands in the section.
    for (QChar c : section) {
        if (c == u'!')
            leftToRight = true;
        else if (c == u'<')
            value = value.toLower();
        else if (c == u'>')
            value = value.toUpper();
        else if (c == u'@' || c == u'&')
            ++placeholders;
    }
    // Characters beyond the placeholders stay with the first (or, left to right, the last) one.
    QString out;
    const qsizetype surplus = std::max<qsizetype>(0, value.size() - placeholders);
    qsizetype slot = 0;
    qsizetype taken = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            out += c;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                out += section[++i];
        } else if (c == u'@' || c == u'&') {
            QString chars;
            // From left to right, the last placeholder also takes the surplus: "!@-@" with "abcd"
            // gives "a-bcd".
            if (leftToRight) {
                if (slot < value.size())
                    chars = value.mid(slot, 1);
                if (slot == placeholders - 1 && surplus > 0)
                    chars += value.mid(placeholders);
            } else {
                // Otherwise the text is aligned to the right. "@-@" with "abcd" gives the first
                // placeholder the surplus of 2 and its own character, "abc-d". "@@@@" with "ab"
                // leaves the first two placeholders without a character.
                const qsizetype missing = placeholders - value.size();
                if (slot == 0 && surplus > 0) {
                    chars = value.left(surplus + 1);
                    taken = surplus + 1;
                } else if (slot >= missing) {
                    chars = value.mid(taken, 1);
                    ++taken;
                }
            }
            // A placeholder without a character shows a blank for "@" and nothing for "&".
            if (chars.isEmpty() && c == u'@')
                chars = QStringLiteral(" ");
            out += chars;
            ++slot;
        } else if (c != u'!' && c != u'<' && c != u'>') {
            out += c;
        }
    }
    // A section without placeholders still shows the value, after its literals: ">" with "abc"
    // gives "ABC".
    if (placeholders == 0)
        out += value;
    return out;
}

// Reads the value through its text form, so rounding works on the decimal digits a user would see.
// The Double 1.005 is read as exactly 1.005 and "0.00" shows "1.01", although its binary value
// lies slightly below.
bool readNumber(const Variant &value, DecimalText &number)
{
    switch (value.type()) {
    case Variant::Type::Boolean:
    case Variant::Type::Long:
        return ParseNumericText(QString::number(value.toLong()), number);
    case Variant::Type::Currency:
        return ParseNumericText(value.toCurrency().toString(), number);
    case Variant::Type::Double:
    case Variant::Type::Date:
        return ParseNumericText(DoubleToText(value.toDouble()), number);
    case Variant::Type::String:
        return ParseNumericText(value.toString(), number);
    default:
        return false;
    }
}

// A text is tried as a date first and then as a number taken for a serial; other types use their
// numeric value as the serial. False means that the caller should show the value unchanged.
bool readDate(const Variant &value, double &serial)
{
    if (value.type() == Variant::Type::String) {
        if (ParseDateText(value.toString(), serial))
            return true;
        DecimalText number;
        if (!ParseNumericText(value.toString(), number))
            return false;
        serial = DecimalToDouble(number);
        return true;
    }
    serial = value.toDouble();
    return true;
}

} // namespace

QString Format(const Variant &value, const QString &pattern)
{
    if (value.isEmpty())
        return QString();
    const QString lower = pattern.toLower();
    // Null shows only through a fourth section of a number picture: "0;;;\"none\"" gives "none".
    // The section is formatted with a zero, and without it the result is empty.
    if (value.isNull()) {
        const QStringList sections = splitSections(pattern);
        if (sections.size() >= 4 && classify(sections[0]) == Picture::Number) {
            bool allZero = false;
            return formatNumberSection(DecimalText(), sections[3], allZero);
        }
        return QString();
    }
    // These names must be caught before the pictures, because letters such as the "y" and "s" of
    // "yes/no" would make them a date picture.
    if (value.type() == Variant::Type::Boolean || (value.isNumber() && !pattern.isEmpty())) {
        static const char *const yesNo[][3] = {{"yes/no", "Yes", "No"}, {"true/false", "True", "False"}, {"on/off", "On", "Off"}};
        for (const auto &entry : yesNo)
            if (lower == QLatin1String(entry[0]))
                return QLatin1String(value.toDouble() != 0.0 ? entry[1] : entry[2]);
    }
    if (pattern.isEmpty())
        return value.toString();
    // The two general patterns are no pictures and are missing from namedPicture, so they are
    // answered before it is called.
    if (lower == u"general date") {
        double serial = 0;
        return readDate(value, serial) ? DateSerialToText(serial) : value.toString();
    }
    if (lower == u"general number") {
        DecimalText number;
        return readNumber(value, number) ? DoubleToText(DecimalToDouble(number)) : value.toString();
    }
    const QStringList sections = splitSections(namedPicture(pattern));
    // The first section alone decides the kind, so later sections are read as the same kind. A
    // date uses no section but the first.
    switch (classify(sections[0])) {
    case Picture::Number: {
        DecimalText number;
        if (!readNumber(value, number))
            return value.toString();
        return formatNumber(number, sections);
    }
    case Picture::Date: {
        double serial = 0;
        if (!readDate(value, serial))
            return value.toString();
        return formatDate(serial, sections[0]);
    }
    case Picture::Text:
        return formatText(value.toString(), sections);
    }
    return value.toString();
}
