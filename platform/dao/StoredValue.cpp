/*
 * Carries Variant values into SQLite and back, for statement parameters, result columns, and the
 * arguments and results of SQL functions. Going in, coerce fits a value to a field type, while
 * bind goes by the value's own type alone and does not call coerce. Coming out, read looks at the
 * stored kind first and then at the field type; fromArgument has just the stored kind. Dates share
 * one text form, written by DateTextBytes and read by parseDateBytes. No state is kept between
 * calls: bad values raise, but bind hands SQLite's result code back to its caller.
 */
#include "platform/dao/StoredValue.h"

#include "platform/dao/JetErrors.h"
#include "platform/values/DateText.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace StoredValue {
namespace {

// Takes digits alone, so a sign or blank inside a date is refused. The caller must have checked
// the length first, and *value stays untouched on false.
bool digitsAt(const char *s, int from, int count, int *value)
{
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    *value = v;
    return true;
}

bool parseDateBytes(const char *s, qsizetype size, double *serial)
{
    // Checked before any indexing, because the fixed positions below rely on it: 10 bytes are a
    // date, 19 a date and time. No terminating zero is needed.
    if (size != 10 && size != 19)
        return false;
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (s[4] != '-' || s[7] != '-' || !digitsAt(s, 0, 4, &y) || !digitsAt(s, 5, 2, &m) || !digitsAt(s, 8, 2, &d))
        return false;
    if (size == 19
        && ((s[10] != ' ' && s[10] != 'T') || s[13] != ':' || s[16] != ':' || !digitsAt(s, 11, 2, &hh)
            || !digitsAt(s, 14, 2, &mm) || !digitsAt(s, 17, 2, &ss)))
        return false;
    // QDate turns down days that do not exist, such as 2023-02-29. The time parts need an upper
    // bound only, as digitsAt cannot give a negative number.
    const QDate date(y, m, d);
    if (!date.isValid() || hh > 23 || mm > 59 || ss > 59)
        return false;
    const double days = DateToSerial(date);
    // Before day 0 the time of day counts away from zero. 1899-12-29 06:00 is day -1 with 21600 /
    // 86400 = 0.25, so the serial is -1.25; adding would give -0.75, a time on another day.
    const double fraction = (hh * 3600 + mm * 60 + ss) / 86400.0;
    *serial = days < 0 ? days - fraction : days + fraction;
    return true;
}

QString textOf(const unsigned char *text, int bytes)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text), bytes);
}

Variant wholeNumber(double d, double low, double high)
{
    const double rounded = std::nearbyint(d); // halves to even
    // The range is tested after rounding: for a Byte, 255.4 becomes 255 and passes, 255.5 becomes
    // 256 and raises. Written as a negation so that NaN, which fails both comparisons, is refused
    // before the cast.
    if (!(rounded >= low && rounded <= high))
        raiseJetError(JetError::NumericOverflow);
    return Variant(static_cast<long long>(rounded));
}

} // namespace

namespace {

struct DateBytes {
    char text[32];
    int length = 0;
};

// Fills the places from the right, padding with zeros: 7 in two places gives "07". The value must
// not be negative or need more places, or characters would be wrong or lost.
void PutDigits(DateBytes &out, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        out.text[out.length + i] = char('0' + value % 10);
    out.length += digits;
}

// dateText's form as bytes, its digits written without printf where every
// part fits its places.
DateBytes DateTextBytes(double serial)
{
    const DateParts p = SerialToParts(serial);
    const bool time = p.hour != 0 || p.minute != 0 || p.second != 0;
    auto fits = [](int value, int limit) { return value >= 0 && value <= limit; };
    DateBytes out;
    // PutDigits would cut year 12000 to "2000" and make non-digits of a negative part, so such
    // values go through snprintf, which widens the field instead.
    if (!fits(p.year, 9999) || !fits(p.month, 99) || !fits(p.day, 99) || !fits(p.hour, 99) ||
        !fits(p.minute, 99) || !fits(p.second, 99)) {
        out.length = std::snprintf(out.text, sizeof out.text, "%04d-%02d-%02d", p.year, p.month, p.day);
        if (time)
            out.length += std::snprintf(out.text + out.length, sizeof out.text - out.length, " %02d:%02d:%02d",
                                        p.hour, p.minute, p.second);
        return out;
    }
    PutDigits(out, p.year, 4);
    out.text[out.length++] = '-';
    PutDigits(out, p.month, 2);
    out.text[out.length++] = '-';
    PutDigits(out, p.day, 2);
    // Serial 45000 gives "2023-03-15" and 45000.25 gives "2023-03-15 06:00:00", the two lengths
    // parseDateBytes accepts.
    if (time) {
        out.text[out.length++] = ' ';
        PutDigits(out, p.hour, 2);
        out.text[out.length++] = ':';
        PutDigits(out, p.minute, 2);
        out.text[out.length++] = ':';
        PutDigits(out, p.second, 2);
    }
    return out;
}

} // namespace

// Dates are split and joined without QDateTime, whose local-time rules cost a
// time zone lookup per value.
QString dateText(double serial)
{
    const DateBytes bytes = DateTextBytes(serial);
    return QString::fromLatin1(bytes.text, bytes.length);
}

bool parseDateText(QStringView s, double *serial)
{
    if (s.size() != 10 && s.size() != 19)
        return false;
    char bytes[20];
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Must come before the narrowing to char: U+0130 cut to one byte is 0x30, which would pass
        // as the digit 0.
        if (s[i].unicode() > 127)
            return false;
        bytes[i] = char(s[i].unicode());
    }
    return parseDateBytes(bytes, s.size(), serial);
}

// Goes by the first word alone and ignores case, so "varchar(50)" is looked up as VARCHAR and
// gives dbText.
int typeFromDeclared(const char *declared)
{
    if (!declared)
        return 0;
    // The first word, before a blank or "(", in capitals; no known word is longer than 8.
    char word[10];
    int length = 0;
    for (const char *c = declared; *c && *c != ' ' && *c != '('; ++c) {
        // Nine letters and the closing zero fill the buffer; a tenth letter cannot belong to a
        // known word, so the search ends here instead of writing past the end.
        if (length == int(sizeof word) - 1)
            return 0;
        word[length++] = (*c >= 'a' && *c <= 'z') ? char(*c - 'a' + 'A') : *c;
    }
    word[length] = '\0';
    static const struct {
        const char *word;
        int type;
    } known[] = {{"YESNO", dbBoolean},   {"BIT", dbBoolean},      {"BOOLEAN", dbBoolean}, {"BYTE", dbByte},
                 {"SHORT", dbInteger},   {"SMALLINT", dbInteger}, {"LONG", dbLong},       {"INTEGER", dbLong},
                 {"INT", dbLong},        {"CURRENCY", dbCurrency}, {"MONEY", dbCurrency},  {"SINGLE", dbSingle},
                 {"DOUBLE", dbDouble},   {"REAL", dbDouble},      {"FLOAT", dbDouble},    {"DATETIME", dbDate},
                 {"DATE", dbDate},       {"TEXT", dbText},        {"VARCHAR", dbText},    {"CHAR", dbText},
                 {"MEMO", dbMemo},       {"LONGTEXT", dbMemo}};
    for (const auto &entry : known)
        if (std::strcmp(word, entry.word) == 0)
            return entry.type;
    return 0;
}

// The first word of each result must be one typeFromDeclared maps back to the same type, or a
// column would change type when its declaration is read again.
QString declaredType(DataTypeEnum type)
{
    switch (type) {
    case dbBoolean: return QStringLiteral("YESNO");
    case dbByte: return QStringLiteral("BYTE");
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return QStringLiteral("LONG");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbText: return QStringLiteral("TEXT COLLATE NOCASE");
    // MEMO is what typeFromDeclared sees; the TEXT after it gives the column SQLite's text
    // affinity. With MEMO alone the affinity would be numeric, and "007" would be stored as 7.
    case dbMemo: return QStringLiteral("MEMO TEXT COLLATE NOCASE");
    }
    raiseJetError(JetError::InvalidArgument);
}

bool isTextType(int type) { return type == dbText || type == dbMemo; }

namespace {

// VB's conversion; its errors become the engine's.
template <typename Convert>
auto converted(Convert convert)
{
    try {
        return convert();
    } catch (const VbError &error) {
        // Number 6 is VB's Overflow; any other conversion error is reported as a type mismatch.
        if (error.number() == 6)
            raiseJetError(JetError::NumericOverflow);
        raiseJetError(JetError::TypeConversion);
    }
}

} // namespace

Variant coerce(const Variant &value, DataTypeEnum type)
{
    // Tested before the conversions, so that Empty becomes Null and not the 0, False or "" VB
    // would make of it.
    if (value.isNull() || value.isEmpty())
        return Variant::null();
    switch (type) {
    case dbBoolean: return Variant(converted([&] { return CBool(value); }));
    // The range check sits outside converted, so its overflow error reaches the caller as raised
    // and is not caught and mapped a second time.
    case dbByte: return wholeNumber(converted([&] { return CDbl(value); }), 0, 255);
    case dbInteger: return wholeNumber(converted([&] { return CDbl(value); }), -32768, 32767);
    case dbLong: return wholeNumber(converted([&] { return CDbl(value); }), -2147483648.0, 2147483647.0);
    case dbCurrency: return Variant(converted([&] { return CCur(value); }));
    case dbSingle:
    case dbDouble: return Variant(converted([&] { return CDbl(value); }));
    case dbDate: return converted([&] { return CDate(value); });
    case dbText:
    case dbMemo: return Variant(converted([&] { return CStr(value); }));
    }
    raiseJetError(JetError::TypeConversion);
}

namespace {

// An amount is stored as a real, the one form SQL compares, orders and adds
// right; one a real cannot give back to the ten-thousandth (cents beyond
// about 550 billion) raises 3349 rather than being stored changed.
int bindAmount(sqlite3_stmt *stmt, int index, Currency amount)
{
    if (!amount.survivesDouble())
        raiseJetError(JetError::NumericOverflow);
    return sqlite3_bind_double(stmt, index, amount.toDouble());
}

int bindUtf8(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy during the call; the bytes are a local that
    // is gone when this returns, before the statement is stepped.
    return sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

} // namespace

int bind(sqlite3_stmt *stmt, int index, const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null: return sqlite3_bind_null(stmt, index);
    // True is stored as -1, VB's own number for it, so SQL that compares with -1 finds it.
    case Variant::Type::Boolean: return sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0);
    case Variant::Type::Long: return sqlite3_bind_int64(stmt, index, value.toLong());
    case Variant::Type::Double: return sqlite3_bind_double(stmt, index, value.toDouble());
    case Variant::Type::Currency: return bindAmount(stmt, index, value.toCurrency());
    case Variant::Type::Date: {
        const DateBytes bytes = DateTextBytes(value.toDateSerial());
        return sqlite3_bind_text(stmt, index, bytes.text, bytes.length, SQLITE_TRANSIENT);
    }
    case Variant::Type::String: return bindUtf8(stmt, index, value.toString());
    }
    return SQLITE_MISUSE;
}

Variant read(sqlite3_stmt *stmt, int column, int type)
{
    // Asked before any column_text call, since a conversion may leave the reported type undefined.
    const int stored = sqlite3_column_type(stmt, column);
    if (stored == SQLITE_NULL)
        return Variant::null();
    if (stored == SQLITE_TEXT || stored == SQLITE_BLOB) {
        const auto *bytes = sqlite3_column_text(stmt, column);
        // Follows column_text so that the size is that of the UTF-8 form just fetched.
        const int size = sqlite3_column_bytes(stmt, column);
        // An untyped column has nothing but the form of its text to go by, so "2023-03-15" comes
        // back as a Date. In a text or memo field the same characters stay a String.
        if (type == dbDate || type == 0) {
            double serial;
            if (parseDateBytes(reinterpret_cast<const char *>(bytes), size, &serial))
                return Variant::fromDateSerial(serial);
        }
        const QString text = textOf(bytes, size);
        if (type == 0 || isTextType(type))
            return Variant(text);
        try {
            return coerce(Variant(text), DataTypeEnum(type));
        } catch (const VbError &) {
            return Variant(text); // what SQL stored that the type cannot hold
        }
    }
    if (stored == SQLITE_INTEGER) {
        const qint64 n = sqlite3_column_int64(stmt, column);
        switch (type) {
        case dbBoolean: return Variant(n != 0);
        case dbCurrency: return Variant(Currency::fromLong(n));
        case dbSingle:
        case dbDouble: return Variant(double(n));
        case dbDate: return Variant::fromDateSerial(double(n));
        case dbText:
        case dbMemo: return Variant(QString::number(n));
        // Byte, Integer, Long and untyped columns take the stored number as it is, with no range
        // check on reading.
        default: return Variant(static_cast<long long>(n));
        }
    }
    const double d = sqlite3_column_double(stmt, column);
    switch (type) {
    case dbBoolean: return Variant(d != 0);
    case dbCurrency: return Variant(Currency::fromDouble(d));
    case dbDate: return Variant::fromDateSerial(d);
    case dbText:
    case dbMemo: return Variant(CStr(Variant(d)));
    case dbByte:
    case dbInteger:
    case dbLong:
        // A whole real comes back as a Long, 3.0 as 3, while 3.5 stays a Double. Below 9e15 a
        // double holds whole numbers exactly, so the cast loses nothing.
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            return Variant(static_cast<long long>(d));
        return Variant(d);
    default: return Variant(d);
    }
}

// No field type is known here, so a Boolean argument arrives as the Long -1 or 0 and a Currency as
// a Double. Text and blobs share the default branch.
Variant fromArgument(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return Variant::null();
    case SQLITE_INTEGER: return Variant(static_cast<long long>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(value));
    default: {
        const QString text = textOf(sqlite3_value_text(value), sqlite3_value_bytes(value));
        double serial;
        if (parseDateText(text, &serial))
            return Variant::fromDateSerial(serial);
        return Variant(text);
    }
    }
}

// Mirrors the storage forms of bind, so a function's result compares with column values: -1 for
// True, a real for Currency, date text for Date.
void setResult(sqlite3_context *context, const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null: sqlite3_result_null(context); return;
    case Variant::Type::Boolean: sqlite3_result_int(context, value.toBool() ? -1 : 0); return;
    case Variant::Type::Long: sqlite3_result_int64(context, value.toLong()); return;
    case Variant::Type::Double: sqlite3_result_double(context, value.toDouble()); return;
    case Variant::Type::Currency: sqlite3_result_double(context, value.toCurrency().toDouble()); return;
    case Variant::Type::Date: {
        const QByteArray text = dateText(value.toDateSerial()).toUtf8();
        sqlite3_result_text(context, text.constData(), text.size(), SQLITE_TRANSIENT);
        return;
    }
    case Variant::Type::String: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_result_text(context, text.constData(), text.size(), SQLITE_TRANSIENT);
        return;
    }
    }
}

} // namespace StoredValue
