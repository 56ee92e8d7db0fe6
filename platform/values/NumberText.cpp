/*
 * Reads numbers from text into DecimalText, a string of decimal digits with a power-of-ten
 * exponent and a sign, and does exact arithmetic, rounding and conversion on that form. The loose
 * readers accept radix prefixes and exponents, while the strict ones for files and typed amounts
 * refuse them. The readers strip outer zeros through normalize, and the arithmetic and conversions
 * rely on that form, in which zero is an empty digit string. Separately, decimals keeps how many
 * places were written, which ExactAmount checks. Doubles and Currency enter only at the final
 * conversions.
 */
#include "platform/values/NumberText.h"

#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// ASCII digits only, unlike QChar::isDigit, because callers narrow the character to char and
// subtract '0' from it.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Brings n to its one canonical form: no zeros at either end of digits, with trailing ones moved
// into the exponent. "01500" with exponent -2 becomes "15" with exponent 0. Zero ends as no
// digits, exponent 0 and not negative, so "-0" loses its sign. The decimals field is left alone
// and still tells how many places were written.
void normalize(DecimalText &n)
{
    int lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0')
        ++lead;
    n.digits.remove(0, lead);
    int trail = 0;
    while (trail < n.digits.size() && n.digits[n.digits.size() - 1 - trail] == '0')
        ++trail;
    n.digits.chop(trail);
    n.exponent += trail;
    if (n.digits.isEmpty()) {
        n.exponent = 0;
        n.negative = false;
    }
}

DecimalText fromInteger(qint64 value)
{
    DecimalText n;
    n.negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest qint64, whose magnitude does not
    // fit a qint64.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    n.digits = QByteArray::number(magnitude);
    normalize(n);
    return n;
}

// "&H1F" / "&O17" / "&17" starting at pos; VB gives 16-bit values up to &HFFFF and
// 32-bit values beyond, both signed. Returns the index after the number, or -1.
int parseRadix(const QString &text, int pos, qint64 &value)
{
    if (pos + 1 >= text.size() || text[pos] != u'&')
        return -1;
    // A bare "&" means octal, so 8 stands unless an H follows; an O is merely skipped.
    int radix = 8;
    int i = pos + 1;
    const QChar kind = text[i].toUpper();
    if (kind == u'H') {
        radix = 16;
        ++i;
    } else if (kind == u'O') {
        ++i;
    }
    quint64 magnitude = 0;
    const int start = i;
    for (; i < text.size(); ++i) {
        const char c = text[i].toLatin1();
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digit >= radix)
            break;
        magnitude = magnitude * radix + quint64(digit);
        // Checked after each digit, so magnitude stays within 32 bits before the next
        // multiplication and cannot wrap. A longer number raises an overflow instead of returning
        // -1.
        if (magnitude > 0xFFFFFFFFull)
            RaiseOverflow();
    }
    if (i == start)
        return -1;
    // The size of the value, not the count of digits, picks the width: &HFFFF gives -1, &H10000
    // gives 65536 and &HFFFFFFFF gives -1 again.
    value = magnitude <= 0xFFFF ? qint64(qint16(quint16(magnitude))) : qint64(qint32(quint32(magnitude)));
    return i;
}

// Digits, an optional fraction and exponent from pos; commas between integer
// digits are skipped when allowed, an exponent read when allowed. Returns the
// index after the number.
int parseDigits(const QString &text, int pos, bool allowGrouping, DecimalText &n, bool &any, bool allowExponent = true)
{
    int i = pos;
    any = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            n.digits.append(char(text[i].unicode()));
            // A comma is skipped only once a digit has been seen, and its position is not checked:
            // "1,2,3" reads as 123. Grouping is enforced in ungrouped, for ParseAmountText.
            any = true;
        } else if (allowGrouping && any && text[i] == u',') {
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            n.digits.append(char(text[i].unicode()));
            // The digits run on without the point, so each fraction digit lowers the exponent by
            // one: "1.50" gives digits "150", exponent -2 and decimals 2. After normalize the
            // exponent is -1, but decimals is still 2.
            --n.exponent;
            ++n.decimals;
            any = true;
        }
    }
    if (allowExponent && any && i < text.size()) {
        const QChar e = text[i].toUpper();
        if (e == u'E' || e == u'D') {
            int j = i + 1;
            bool negativeExp = false;
            if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
                negativeExp = text[j] == u'-';
                ++j;
            }
            // The exponent letter is consumed only when a digit follows. In "12E" the index stays
            // at the E, so a whole-text read fails while a leading read still gives 12.
            if (j < text.size() && isDigit(text[j])) {
                int exp = 0;
                // The cap keeps a long run of exponent digits from overflowing the int.
                for (; j < text.size() && isDigit(text[j]); ++j)
                    exp = std::min(exp * 10 + text[j].digitValue(), 100000);
                n.exponent += negativeExp ? -exp : exp;
                i = j;
            }
        }
    }
    return i;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0xA0); }

} // namespace

namespace {

// The whole text as a number, as CDbl reads it.
bool parseNumber(const QString &input, DecimalText &number)
{
    number = DecimalText();
    int begin = 0;
    int end = int(input.size());
    while (begin < end && isBlank(input[begin]))
        ++begin;
    while (end > begin && isBlank(input[end - 1]))
        --end;
    const QString text = input.mid(begin, end - begin);
    if (text.isEmpty())
        return false;

    qint64 radixValue = 0;
    // The prefix number must fill the whole text. With "&H1F x" the index stops short, and the
    // loop below then fails on the "&".
    if (parseRadix(text, 0, radixValue) == int(text.size())) {
        number = fromInteger(radixValue);
        return true;
    }

    int i = 0;
    bool negative = false;
    bool parenthesized = false;
    bool signSeen = false;
    bool currencySeen = false;
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    // Each mark is accepted once, and a sign and a bracket exclude each other, so "(-5)" is
    // refused. The first character that is none of these ends the loop and is left to parseDigits.
    for (;;) {
        if (i >= text.size())
            return false;
        if (text[i] == u'(' && !parenthesized && !signSeen) {
            parenthesized = true;
        } else if ((text[i] == u'-' || text[i] == u'+') && !signSeen && !parenthesized) {
            signSeen = true;
            negative = text[i] == u'-';
        } else if (text[i] == u'$' && !currencySeen) {
            currencySeen = true;
        } else {
            break;
        }
        ++i;
        skipBlanks();
    }
    bool any = false;
    i = parseDigits(text, i, true, number, any);
    if (!any)
        return false;
    skipBlanks();
    if (i < text.size() && text[i] == u'$' && !currencySeen) {
        ++i;
        skipBlanks();
    }
    if (parenthesized) {
        if (i >= text.size() || text[i] != u')')
            return false;
        ++i;
        negative = true;
    }
    if (i != text.size())
        return false;
    number.negative = negative;
    normalize(number);
    return true;
}

} // namespace

bool ParseNumericText(const QString &text, DecimalText &number)
{
    return parseNumber(text, number);
}

// Reads as much of a number as the text begins with and ignores the rest; with no digits the
// result is zero. Spaces, tabs and line feeds are dropped everywhere first, so "1 2 3x" reads as
// 123. Grouping is off, so "1,234" gives 1.
DecimalText ParseLeadingNumber(const QString &input)
{
    QString text;
    text.reserve(input.size());
    for (QChar c : input)
        if (c != u' ' && c != u'\t' && c != u'\n')
            text.append(c);

    qint64 radixValue = 0;
    if (parseRadix(text, 0, radixValue) > 0)
        return fromInteger(radixValue);

    DecimalText number;
    int i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        number.negative = text[i] == u'-';
        ++i;
    }
    bool any = false;
    parseDigits(text, i, false, number, any);
    normalize(number);
    return number;
}

// Writes the number without an exponent and pads the fraction to at least minDecimals places; it
// never rounds or cuts digits. The sign is not written, so a caller that needs it must add it.
// Digits "12345" with exponent -1 and minDecimals 2 give "1234.50".
QString PlainDecimalText(const DecimalText &n, int minDecimals)
{
    const qsizetype digits = n.digits.size();
    const qsizetype places = n.exponent < 0 ? -qsizetype(n.exponent) : 0;
    const qsizetype wholeDigits = n.exponent >= 0 ? digits : std::max<qsizetype>(digits - places, 0);
    const qsizetype trailingZeros = n.exponent > 0 ? n.exponent : 0;
    const qsizetype fraction = std::max<qsizetype>(places, minDecimals);
    const char *d = n.digits.constData();
    QString text;
    text.reserve(wholeDigits + trailingZeros + 1 + (fraction > 0 ? fraction + 1 : 0));
    const auto zeros = [&text](qsizetype count) {
        for (; count > 0; --count)
            text += QLatin1Char('0');
    };
    if (wholeDigits + trailingZeros == 0)
        text += QLatin1Char('0');
    text += QLatin1StringView(d, wholeDigits);
    zeros(trailingZeros);
    if (fraction > 0) {
        text += QLatin1Char('.');
        // Zeros between the point and the first digit, for values below a tenth: "5" with exponent
        // -3 has 3 places and 1 digit, so two zeros give "0.005". A negative count writes nothing.
        zeros(places - digits);
        text += QLatin1StringView(d + wholeDigits, digits - wholeDigits);
        zeros(fraction - places);
    }
    return text;
}

double DecimalToDouble(const DecimalText &number)
{
    if (number.digits.isEmpty())
        return 0.0;
    // Builds text such as "-125e-1" and lets from_chars do the conversion, so the value is rounded
    // once, to the nearest Double, and the process locale plays no part.
    QByteArray text;
    if (number.negative)
        text.append('-');
    text.append(number.digits);
    text.append('e');
    text.append(QByteArray::number(number.exponent));
    double value = 0;
    const auto result = std::from_chars(text.constData(), text.constData() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small is zero; too large does not fit a Double.
        if (number.exponent < 0)
            return 0.0;
        RaiseOverflow();
    }
    return value;
}

// Currency holds a 64-bit count of ten-thousandths, so the amount is rounded to four places and
// scaled by 10000: 12.5 is digits "125" with exponent -1, shift 3, raw 125000. Returns false, with
// amount untouched, when the result does not fit.
bool DecimalToCurrency(const DecimalText &number, Currency &amount)
{
    const DecimalText rounded = RoundDecimal(number, 4);
    if (rounded.digits.isEmpty()) {
        amount = Currency();
        return true;
    }
    const int shift = rounded.exponent + 4; // >= 0 after rounding
    // Bounding the total at 19 digits first keeps the 128-bit magnitude from overflowing and stops
    // a huge exponent from running the loop below for long. Nineteen digits can still exceed a
    // qint64, hence the second check against limit.
    if (rounded.digits.size() + shift > 19)
        return false;
    unsigned __int128 magnitude = 0;
    for (char d : rounded.digits)
        magnitude = magnitude * 10 + unsigned(d - '0');
    for (int k = 0; k < shift; ++k)
        magnitude *= 10;
    using u128 = unsigned __int128;
    // The negative side of a qint64 reaches one further than the positive side, and the unsigned
    // negation below can produce that lowest value.
    const u128 limit = u128(std::numeric_limits<qint64>::max()) + (rounded.negative ? 1 : 0);
    if (magnitude > limit)
        return false;
    const qint64 raw = rounded.negative ? qint64(0 - quint64(magnitude)) : qint64(magnitude);
    amount = Currency::fromRaw(raw);
    return true;
}

namespace {

// The text without the blanks around it.
QStringView withoutBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Decimal digits with at most one point, and at least one digit: the whole
// text, nothing before or after.
bool readDigits(QStringView text, DecimalText &number)
{
    bool point = false;
    bool any = false;
    for (const QChar c : text) {
        if (isDigit(c)) {
            number.digits.append(char(c.unicode()));
            any = true;
            if (point) {
                --number.exponent;
                ++number.decimals;
            }
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return any;
}

// A whole part grouped by commas: one to three digits not led by a zero,
// then groups of three each after a comma ("1,234,567"). The digits
// without their commas; false for any other comma.
bool ungrouped(QStringView whole, QString &digits)
{
    digits.clear();
    if (!whole.contains(u','))
        return false;
    const QList<QStringView> groups = whole.split(u',');
    const QStringView first = groups.first();
    // The leading-zero test refuses "0,123", and the empty test refuses ",123".
    if (first.isEmpty() || first.size() > 3 || first.front() == u'0')
        return false;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QStringView group = groups.at(g);
        if ((g > 0 && group.size() != 3) || !std::all_of(group.begin(), group.end(), isDigit))
            return false;
        digits += group;
    }
    return true;
}

} // namespace

// The strict form: blanks around, one optional sign, digits and at most one point, with no commas,
// "$", brackets or exponent. ".5" and "5." pass, "." does not. On failure number is reset to zero,
// since readDigits may have filled part of it.
bool ParseFileNumber(const QString &input, DecimalText &number)
{
    number = DecimalText();
    QStringView text = withoutBlanks(input);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (!readDigits(text, number)) {
        number = DecimalText();
        return false;
    }
    number.negative = negative;
    normalize(number);
    return true;
}

// Peels off sign, brackets and "$", checks and removes the grouping commas, then hands the bare
// digits to ParseFileNumber. "(1,234.50)" becomes "1234.50" and comes back negative. Unlike
// parseNumber it refuses misplaced commas, exponents, radix numbers and a "$" after the digits.
bool ParseAmountText(const QString &input, DecimalText &number)
{
    number = DecimalText();
    const QStringView text = withoutBlanks(input);
    // A sign or brackets and a "$", in either order, blanks between; then
    // the digits, and the closing bracket.
    qsizetype i = 0;
    bool negative = false;
    bool parenthesized = false;
    bool signSeen = false;
    bool currencySeen = false;
    for (;;) {
        if (i >= text.size())
            return false;
        const QChar c = text[i];
        if (c == u'(' && !parenthesized && !signSeen)
            parenthesized = true;
        else if ((c == u'-' || c == u'+') && !signSeen && !parenthesized) {
            signSeen = true;
            negative = c == u'-';
        } else if (c == u'$' && !currencySeen)
            currencySeen = true;
        else
            break;
        ++i;
        while (i < text.size() && isBlank(text[i]))
            ++i;
    }
    QStringView digits = text.mid(i);
    if (parenthesized) {
        if (!digits.endsWith(u')'))
            return false;
        digits = withoutBlanks(digits.chopped(1));
        negative = true;
    }
    // Commas only between groups of three digits of the whole part.
    const qsizetype point = digits.indexOf(u'.');
    const QStringView whole = point < 0 ? digits : digits.left(point);
    QString plain;
    if (whole.contains(u',')) {
        if (!ungrouped(whole, plain))
            return false;
        plain += digits.mid(whole.size());
    } else {
        plain = digits.toString();
    }
    // The rest is a number as a file writes it, without a sign of its own.
    if (plain.isEmpty() || plain.front() == u'-' || plain.front() == u'+' || !ParseFileNumber(plain, number))
        return false;
    // Set after the call because ParseFileNumber resets the number. The digit test keeps "-0" and
    // "(0)" from becoming a negative zero.
    number.negative = negative && !number.digits.isEmpty();
    return true;
}

namespace {

// What a refusal calls a number of the kind, and an example of one.
QString TypedNoun(TypedKind kind)
{
    switch (kind) {
    case TypedKind::Amount:
        return QStringLiteral("an amount");
    case TypedKind::Number:
        return QStringLiteral("a number");
    case TypedKind::Whole:
        break;
    }
    return QStringLiteral("a whole number");
}

QString TypedForm(TypedKind kind)
{
    switch (kind) {
    case TypedKind::Amount:
        return QStringLiteral("digits, a point before the cents and a minus sign or brackets for an amount below "
                              "zero (1,234.56, -75 or (75))");
    case TypedKind::Number:
        return QStringLiteral("digits and a point before the decimals (12.5)");
    case TypedKind::Whole:
        break;
    }
    return QStringLiteral("digits alone (12)");
}

// Relies on a normalized number: "12.0" has exponent 0 and counts as whole, "12.5" has exponent
// -1.
bool HasFraction(const DecimalText &number) { return number.exponent < 0; }

} // namespace

// Gives one of three results: blank for empty input, a number with no refusal, or a refusal worded
// for the user. A "$" is accepted only for the Amount kind; brackets and grouping commas pass for
// the other kinds too. When a whole number is refused for its fraction, the number read stays
// filled in, so look at refusal before using it.
TypedNumber ReadTypedNumber(const QString &typed, TypedKind kind)
{
    TypedNumber read;
    const QString text = withoutBlanks(typed).toString();
    if (text.isEmpty()) {
        read.blank = true;
        return read;
    }
    const QString shown = QLatin1Char('\'') + typed + QLatin1Char('\'');
    const bool dollar = text.contains(u'$');
    if ((kind == TypedKind::Amount || !dollar) && ParseAmountText(text, read.number)) {
        if (kind == TypedKind::Whole && HasFraction(read.number))
            read.refusal = shown + QStringLiteral(" is not a whole number.");
        return read;
    }
    read.number = DecimalText();
    DecimalText ungrouped;
    // Tries again without commas to find the cause. "1,23" reads as 123 once the comma is gone, so
    // the message is about grouping; "1,2x" still fails and gets the general advice for the kind.
    const bool commaAlone = text.contains(u',') && (kind == TypedKind::Amount || !dollar) &&
                            ParseAmountText(QString(text).remove(u','), ungrouped);
    read.refusal = shown + QStringLiteral(" is not ") + TypedNoun(kind) + QStringLiteral(" as written: ") +
                   (commaAlone ? QStringLiteral("a comma stands only between groups of three digits (1,234.56).")
                               : QStringLiteral("type ") + TypedForm(kind) + QLatin1Char('.'));
    return read;
}

// Reads strict file text as an integer within min..max, both included. Text that is no number or
// has a fraction raises a type mismatch, and a value out of range raises an overflow. "12.000"
// passes, because normalize leaves it no fraction.
qint64 FileWholeNumber(const QString &text, qint64 min, qint64 max)
{
    DecimalText number;
    if (!ParseFileNumber(text, number))
        RaiseTypeMismatch();
    // A fraction is no whole number: nothing is rounded ("12.50000", ".5").
    if (number.exponent < 0)
        RaiseTypeMismatch();
    const DecimalText &whole = number;
    // Eighteen digits always fit a qint64, so the loops below cannot overflow. The limit holds
    // even when the caller's range is wider.
    if (whole.digits.size() + whole.exponent > 18)
        RaiseOverflow();
    qint64 value = 0;
    for (const char d : whole.digits)
        value = value * 10 + (d - '0');
    for (int k = 0; k < whole.exponent; ++k)
        value *= 10;
    if (whole.negative)
        value = -value;
    if (value < min || value > max)
        RaiseOverflow();
    return value;
}

std::optional<qint64> FileWholeNumberOrNone(const QString &text, qint64 min, qint64 max)
{
    try {
        return FileWholeNumber(text, min, max);
    } catch (const VbError &) {
        return std::nullopt;
    }
}

Currency ExactAmount(const QString &text)
{
    DecimalText number;
    if (!ParseAmountText(text, number))
        RaiseTypeMismatch();
    return ExactAmount(number);
}

Currency ExactAmount(const DecimalText &number)
{
    Currency amount;
    // Amounts are refused, never rounded. The exponent test catches a fifth significant place such
    // as 1.00005, and the decimals test also refuses "1.00000", where only zeros were written.
    // DecimalToCurrency must come before survivesDouble, since it fills amount.
    if (number.exponent < -4 || number.decimals > 4 || !DecimalToCurrency(number, amount) || !amount.survivesDouble())
        RaiseOverflow();
    return amount;
}

namespace {

// The digits of n as a count of units of 10^exponent (exponent <= n's own).
QByteArray scaledDigits(const DecimalText &n, int exponent)
{
    return n.digits + QByteArray(n.exponent - exponent, '0');
}

// a >= b as digit strings without leading zeros.
bool notSmaller(const QByteArray &a, const QByteArray &b)
{
    // Without leading zeros the longer string is the larger number, and at equal length byte order
    // is numeric order.
    return a.size() != b.size() ? a.size() > b.size() : a >= b;
}

QByteArray addDigits(const QByteArray &a, const QByteArray &b)
{
    QByteArray sum;
    int carry = 0;
    // Testing carry in the condition allows one more round after both strings run out, so 99 + 1
    // gets its third digit.
    for (qsizetype i = a.size() - 1, j = b.size() - 1; i >= 0 || j >= 0 || carry; --i, --j) {
        const int d = (i >= 0 ? a[i] - '0' : 0) + (j >= 0 ? b[j] - '0' : 0) + carry;
        sum.prepend(char('0' + d % 10));
        carry = d / 10;
    }
    return sum;
}

// a - b for a >= b.
QByteArray subtractDigits(const QByteArray &a, const QByteArray &b)
{
    QByteArray difference;
    int borrow = 0;
    for (qsizetype i = a.size() - 1, j = b.size() - 1; i >= 0; --i, --j) {
        int d = (a[i] - '0') - (j >= 0 ? b[j] - '0' : 0) - borrow;
        borrow = d < 0;
        // Adding 10 before the remainder turns a negative column into the borrowed digit. For 125
        // - 30 the middle column is -1, which writes 9 and borrows 1, giving "095"; the caller's
        // normalize drops the zero.
        difference.prepend(char('0' + (d + 10) % 10));
    }
    return difference;
}

} // namespace

DecimalText AddDecimal(const DecimalText &a, const DecimalText &b)
{
    if (a.digits.isEmpty())
        return b;
    if (b.digits.isEmpty())
        return a;
    const int exponent = std::min(a.exponent, b.exponent);
    const QByteArray x = scaledDigits(a, exponent);
    const QByteArray y = scaledDigits(b, exponent);
    DecimalText sum;
    sum.exponent = exponent;
    if (a.negative == b.negative) {
        sum.digits = addDigits(x, y);
        sum.negative = a.negative;
    } else if (notSmaller(x, y)) {
        sum.digits = subtractDigits(x, y);
        sum.negative = a.negative;
    } else {
        sum.digits = subtractDigits(y, x);
        sum.negative = b.negative;
    }
    normalize(sum);
    // Computed results carry only the places they need, not those the operands were written with.
    sum.decimals = std::max(0, -sum.exponent);
    return sum;
}

// Long multiplication with the carries left to the end. For 1.2 * 0.5 the columns hold 0, 5, 10,
// which carry to 0, 6, 0; with exponent -2 that normalizes to 0.6.
DecimalText MultiplyDecimal(const DecimalText &a, const DecimalText &b)
{
    if (a.digits.isEmpty() || b.digits.isEmpty())
        return DecimalText();
    std::vector<int> columns(size_t(a.digits.size() + b.digits.size()), 0);
    for (qsizetype i = a.digits.size() - 1; i >= 0; --i)
        for (qsizetype j = b.digits.size() - 1; j >= 0; --j)
            columns[size_t(i + j + 1)] += (a.digits[i] - '0') * (b.digits[j] - '0');
    // Column 0 needs no carry of its own, because a product never has more digits than its two
    // factors together.
    for (size_t k = columns.size() - 1; k > 0; --k) {
        columns[k - 1] += columns[k] / 10;
        columns[k] %= 10;
    }
    DecimalText product;
    for (int d : columns)
        product.digits.append(char('0' + d));
    product.exponent = a.exponent + b.exponent;
    product.negative = a.negative != b.negative;
    normalize(product);
    product.decimals = std::max(0, -product.exponent);
    return product;
}

// Counts the zeros the exponent stands for: 1200, kept as "12" with exponent 2, gives 4. A
// fraction's leading zeros are not counted, so 0.05 gives 1, and zero gives 0.
int SignificantDigits(const DecimalText &number)
{
    return int(number.digits.size()) + std::max(0, number.exponent);
}

// Rounds on the decimal digits themselves, so a tie is an exact tie. A tie goes to the even
// neighbour unless rounding is HalfAwayFromZero: at 0 decimals 2.5 gives 2 or 3, and 3.5 gives 4
// either way.
DecimalText RoundDecimal(const DecimalText &number, int decimals, Rounding rounding)
{
    DecimalText n = number;
    if (n.digits.isEmpty() || n.exponent >= -decimals)
        return n;
    // Number of digits to drop from the right.
    const qsizetype drop = qsizetype(-decimals - n.exponent);
    // More places to drop than digits means the value is below a tenth of the last kept place, as
    // 0.04 at 0 decimals, so it is zero. When the counts are equal, kept is empty but 0.6 must
    // still round up to 1.
    if (drop > n.digits.size())
        return DecimalText();
    const QByteArray kept = n.digits.left(n.digits.size() - drop);
    const QByteArray gone = n.digits.right(drop);
    bool up = false;
    if (gone[0] > '5') {
        up = true;
    } else if (gone[0] == '5') {
        bool rest = false;
        for (qsizetype k = 1; k < gone.size(); ++k)
            rest = rest || gone[k] != '0';
        const bool lastOdd = !kept.isEmpty() && ((kept.back() - '0') % 2 == 1);
        up = rest || lastOdd || rounding == Rounding::HalfAwayFromZero;
    }
    n.digits = kept;
    n.exponent = -decimals;
    if (up) {
        qsizetype k = n.digits.size() - 1;
        while (k >= 0 && n.digits[k] == '9') {
            n.digits[k] = '0';
            --k;
        }
        // The carry ran past the first digit, or kept was empty. 9.96 at one decimal keeps "99",
        // which turns to "00" and then "100" with exponent -1, that is 10.
        if (k < 0)
            n.digits.prepend('1');
        else
            n.digits[k] = char(n.digits[k] + 1);
    }
    const bool negative = n.negative;
    normalize(n);
    if (!n.digits.isEmpty())
        n.negative = negative;
    return n;
}

QString DoubleToText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    if (std::isnan(value) || std::isinf(value))
        RaiseOverflow();
    // to_chars, unlike printf, ignores the process locale.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // to_chars writes no terminating zero, so the length must come from result.ptr.
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    return text.replace(u'e', u'E');
}
