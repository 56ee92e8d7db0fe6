/*
 * Runs Jet's built-in functions and its Like inside SQLite. One table of names and argument counts
 * drives both the translator's name check and the registration, which binds a C++ function to each
 * name and count. When a query calls one, the SQLite values become Variants, the function runs,
 * and its result goes back to SQLite. An exception is parked in a slot shared by the connection's
 * functions while SQLite gets a plain error, so the slot must live as long as the registrations.
 * Like takes a path of its own, working on text and a parsed pattern.
 */
#include "platform/dao/JetFunctions.h"

#include "platform/dao/StoredValue.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <sqlite3.h>

#include <QHash>

#include <vector>

namespace JetFunctions {
namespace {

using Args = std::vector<Variant>;
using Function = Variant (*)(const Args &);

// For Left, Right and Mid a Null in any argument, the lengths included, makes the result Null.
bool anyNull(const Args &a)
{
    for (const Variant &v : a)
        if (v.isNull())
            return true;
    return false;
}

qsizetype count(const Variant &v)
{
    const qint32 n = CLng(v);
    // A negative length must be stopped here: QString::left, right and mid would take it as "the
    // whole rest" and return text instead of an error.
    if (n < 0)
        RaiseInvalidProcedureCall();
    return n;
}

Variant fnLeft(const Args &a) { return anyNull(a) ? Variant::null() : Variant(CStr(a[0]).left(count(a[1]))); }
Variant fnRight(const Args &a) { return anyNull(a) ? Variant::null() : Variant(CStr(a[0]).right(count(a[1]))); }
Variant fnMid(const Args &a)
{
    if (anyNull(a))
        return Variant::null();
    const qint32 start = CLng(a[1]);
    if (start < 1)
        RaiseInvalidProcedureCall();
    // Jet counts characters from 1 and QString from 0, so Mid("abcdef", 2, 3) takes mid(1, 3),
    // "bcd". Without a third argument, -1 takes the rest of the text.
    return Variant(CStr(a[0]).mid(start - 1, a.size() > 2 ? count(a[2]) : -1));
}
// Val of Null is Null here, so "IsNull([x]) Or Val([x]) = 1" can run over empty fields.
Variant fnVal(const Args &a) { return a[0].isNull() ? Variant::null() : Variant(Val(CStr(a[0]))); }
Variant fnInt(const Args &a) { return Int(a[0]); }
Variant fnFix(const Args &a) { return Fix(a[0]); }
Variant fnIsNull(const Args &a) { return Variant(a[0].isNull()); }
Variant fnIsDate(const Args &a) { return Variant(IsDate(a[0])); }
Variant fnCDate(const Args &a) { return a[0].isNull() ? Variant::null() : CDate(a[0]); }
Variant fnFormat(const Args &a)
{
    if (a[0].isNull())
        return Variant::null();
    return Variant(Format(a[0], a.size() > 1 ? CStr(a[1]) : QString()));
}
// A Null condition picks the third argument. SQLite has worked out both values before the call, so
// an error in the one not picked still fails the statement.
Variant fnIIf(const Args &a) { return (!a[0].isNull() && CBool(a[0])) ? a[1] : a[2]; }
Variant fnYear(const Args &a) { return a[0].isNull() ? Variant::null() : Variant(Year(a[0])); }
Variant fnMonth(const Args &a) { return a[0].isNull() ? Variant::null() : Variant(Month(a[0])); }
Variant fnDay(const Args &a) { return a[0].isNull() ? Variant::null() : Variant(Day(a[0])); }

// Strips spaces alone, where QString::trimmed would also take tabs and line breaks. Text of
// nothing but spaces stops with from equal to to and gives an empty result.
QString trimmed(const QString &s, bool front, bool back)
{
    qsizetype from = 0, to = s.size();
    while (front && from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (back && to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

Variant fnTrim(const Args &a) { return a[0].isNull() ? Variant::null() : Variant(trimmed(CStr(a[0]), true, true)); }
Variant fnLTrim(const Args &a) { return a[0].isNull() ? Variant::null() : Variant(trimmed(CStr(a[0]), true, false)); }
Variant fnRTrim(const Args &a) { return a[0].isNull() ? Variant::null() : Variant(trimmed(CStr(a[0]), false, true)); }
Variant fnUCase(const Args &a) { return a[0].isNull() ? Variant::null() : Variant(CStr(a[0]).toUpper()); }
Variant fnLCase(const Args &a) { return a[0].isNull() ? Variant::null() : Variant(CStr(a[0]).toLower()); }
Variant fnCStr(const Args &a) { return Variant(CStr(a[0])); }
Variant fnStr(const Args &a) { return Str(a[0]); }
Variant fnLen(const Args &a) { return a[0].isNull() ? Variant::null() : Variant(int(CStr(a[0]).size())); }
Variant fnCLng(const Args &a) { return Variant(CLng(a[0])); }
Variant fnCDbl(const Args &a) { return Variant(CDbl(a[0])); }
// Not in the table below, since Jet SQL writes it as "&" and not as a function name; registerAll
// adds it by hand as jet_cat.
Variant fnCat(const Args &a) { return Concat(a[0], a[1]); }

// The name must be in lower case, as isJetFunction compares it exactly with a lowered word. The
// functions index their arguments unchecked, so minArgs has to cover every argument read without a
// size test.
struct Entry {
    const char *name;
    int minArgs;
    int maxArgs;
    Function function;
};

const Entry entries[] = {
    {"left", 2, 2, fnLeft},     {"right", 2, 2, fnRight},   {"mid", 2, 3, fnMid},       {"val", 1, 1, fnVal},
    {"int", 1, 1, fnInt},       {"fix", 1, 1, fnFix},       {"isnull", 1, 1, fnIsNull}, {"isdate", 1, 1, fnIsDate},
    {"cvdate", 1, 1, fnCDate},  {"cdate", 1, 1, fnCDate},   {"format", 1, 2, fnFormat}, {"iif", 3, 3, fnIIf},
    {"year", 1, 1, fnYear},     {"month", 1, 1, fnMonth},   {"day", 1, 1, fnDay},       {"trim", 1, 1, fnTrim},
    {"ltrim", 1, 1, fnLTrim},   {"rtrim", 1, 1, fnRTrim},   {"ucase", 1, 1, fnUCase},   {"lcase", 1, 1, fnLCase},
    {"cstr", 1, 1, fnCStr},     {"str", 1, 1, fnStr},       {"len", 1, 1, fnLen},       {"clng", 1, 1, fnCLng},
    {"cdbl", 1, 1, fnCDbl},
};

// Made anew for each registration and freed by SQLite through destroyBinding; pending is borrowed,
// not owned.
struct Binding {
    Function function;
    std::exception_ptr *pending;
};

// Call it from inside a catch block only: outside one, current_exception() is empty and the error
// would be lost. A later failure replaces the one already in the slot.
void fail(sqlite3_context *context, std::exception_ptr *pending, const char *message)
{
    *pending = std::current_exception();
    sqlite3_result_error(context, message, -1);
}

void call(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    auto *binding = static_cast<Binding *>(sqlite3_user_data(context));
    // SQLite's C frames cannot be unwound by a C++ exception, so conversion, function and result
    // all run inside the try.
    try {
        Args args;
        args.reserve(argc);
        for (int i = 0; i < argc; ++i)
            args.push_back(StoredValue::fromArgument(argv[i]));
        StoredValue::setResult(context, binding->function(args));
    } catch (const VbError &error) {
        fail(context, binding->pending, error.what());
    } catch (const std::exception &error) {
        fail(context, binding->pending, error.what());
    }
}

void callLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    (void)argc;
    // SQLite calls like(pattern, value) for "value LIKE pattern", hence the pattern in argv[0].
    // Null on either side gives Null and not false, so NOT LIKE does not select such rows either.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    const QString value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])));
    sqlite3_result_int(context, like(value, pattern) ? 1 : 0);
}

void destroyBinding(void *p) { delete static_cast<Binding *>(p); }

// One element of a Like pattern: "*", or a test of exactly one character.
struct LikeElement {
    enum Kind { Star, Any, Digit, Char, List } kind;
    QChar c;                          // Char: the character, case-folded
    // Half-open positions in the pattern, not a copy, so matching needs the same pattern string
    // that was parsed.
    qsizetype from = 0, to = 0;       // List: the pattern's list text
    bool negate = false;
};

std::vector<LikeElement> likeElements(const QString &pattern)
{
    std::vector<LikeElement> elements;
    for (qsizetype p = 0; p < pattern.size();) {
        const QChar pc = pattern[p];
        if (pc == QLatin1Char('*')) {
            // Neighbouring stars mean the same as one and are merged.
            if (elements.empty() || elements.back().kind != LikeElement::Star)
                elements.push_back({LikeElement::Star, {}});
            ++p;
        } else if (pc == QLatin1Char('?')) {
            elements.push_back({LikeElement::Any, {}});
            ++p;
        } else if (pc == QLatin1Char('#')) {
            elements.push_back({LikeElement::Digit, {}});
            ++p;
        } else if (const qsizetype close = pc == QLatin1Char('[') ? pattern.indexOf(QLatin1Char(']'), p + 2) : -1;
                   close >= 0) {
            // The search for "]" began two places on, so a list holds at least one character. "[]"
            // and a "[" without a close fall through to the last branch and match literally.
            LikeElement list{LikeElement::List, {}, p + 1, close};
            // In "[!]" there is nothing left to negate, so the "!" is a member of the list.
            if (pattern[list.from] == QLatin1Char('!') && close > list.from + 1) {
                list.negate = true;
                ++list.from;
            }
            elements.push_back(list);
            p = close + 1;
        } else {
            elements.push_back({LikeElement::Char, pc.toCaseFolded()});
            ++p;
        }
    }
    return elements;
}

// c is case-folded.
bool likeMatchesOne(const LikeElement &e, const QString &pattern, QChar c)
{
    switch (e.kind) {
    case LikeElement::Star:
    // likeMatch handles a star before it asks here, so this case only completes the switch.
    case LikeElement::Any: return true;
    case LikeElement::Digit: return c.isDigit();
    case LikeElement::Char: return e.c == c;
    case LikeElement::List: break;
    }
    bool found = false;
    for (qsizetype i = e.from; i < e.to; ++i) {
        // A "-" makes a range only with a character on both sides within the list: "[a-cx]" tests
        // a to c and then x, while in "[a-]" the dash stands for itself.
        if (i + 2 < e.to && pattern[i + 1] == QLatin1Char('-')) {
            if (c >= pattern[i].toCaseFolded() && c <= pattern[i + 2].toCaseFolded())
                found = true;
            i += 2;
        } else if (pattern[i].toCaseFolded() == c) {
            found = true;
        }
    }
    // For "[!abc]" and "d", found is false and negate true, so the test passes.
    return found != e.negate;
}

// Every element but "*" takes exactly one character, so on a mismatch only
// the last "*" need take one more character: time is at most the product of
// the two lengths, never exponential.
bool likeMatch(const QString &value, const QString &pattern)
{
    const std::vector<LikeElement> elements = likeElements(pattern);
    const qsizetype count = qsizetype(elements.size());
    // For "abcbd" against "a*bd", the star first takes nothing and "b" matches, but "c" is not
    // "d"; the star then takes "b", then "c", and "bd" fits the end.
    qsizetype v = 0, e = 0;
    qsizetype starElement = -1, starValue = 0;
    while (v < value.size()) {
        if (e < count && elements[e].kind == LikeElement::Star) {
            starElement = e++;
            starValue = v;
        } else if (e < count && likeMatchesOne(elements[e], pattern, value[v].toCaseFolded())) {
            ++e;
            ++v;
        } else if (starElement >= 0) {
            // Go back to the element after the last star and let that star swallow one more
            // character.
            e = starElement + 1;
            v = ++starValue;
        } else {
            return false;
        }
    }
    // The value is used up, and a star may match nothing: "a" fits "a*" but not "a?", whose
    // element is left over.
    while (e < count && elements[e].kind == LikeElement::Star)
        ++e;
    return e == count;
}

} // namespace

bool isJetFunction(const QString &lowerName)
{
    for (const Entry &e : entries)
        if (lowerName == QLatin1String(e.name))
            return true;
    return false;
}

// The prefix keeps Jet's versions apart from SQLite functions of the same name, such as trim.
QString sqlName(const QString &lowerName) { return QStringLiteral("jet_") + lowerName; }

bool like(const QString &value, const QString &pattern) { return likeMatch(value, pattern); }

void registerAll(sqlite3 *db, std::exception_ptr *pending)
{
    for (const Entry &e : entries) {
        const QByteArray name = sqlName(QLatin1String(e.name)).toUtf8();
        // SQLite finds functions by name and argument count, so mid is registered for 2 and for 3.
        // Each registration needs its own Binding because each one deletes its own.
        for (int n = e.minArgs; n <= e.maxArgs; ++n)
            sqlite3_create_function_v2(db, name.constData(), n, SQLITE_UTF8, new Binding{e.function, pending}, call,
                                       nullptr, nullptr, destroyBinding);
    }
    sqlite3_create_function_v2(db, "jet_cat", 2, SQLITE_UTF8, new Binding{fnCat, pending}, call, nullptr, nullptr,
                               destroyBinding);
    // Replacing the two-argument like() changes what the LIKE operator runs. LIKE with ESCAPE
    // calls the three-argument form, which is not replaced here.
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, callLike, nullptr, nullptr,
                               nullptr);
}

} // namespace JetFunctions
