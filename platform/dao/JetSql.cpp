/*
 * Translates Jet's SQL to SQLite's by editing a flat list of tokens, without a syntax tree. The
 * tokenizer already puts literals and bracketed names in SQLite's form; the passes for words,
 * DELETE, "&" and collation then run in a fixed order, since later ones look for what earlier ones
 * produced. Those passes find operands by walking outward from an operator over parentheses, calls
 * and dotted names. At the end the tokens are joined again, and a whole statement is scanned once
 * more for its shape: the tables and kind of a SELECT, or the target and fields of an append. The
 * offsets returned count characters of the translated text, not of the Jet text.
 */
#include "platform/dao/JetSql.h"

#include "platform/dao/JetErrors.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/SqlQuote.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/StoredValue.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QSet>

#include <vector>

namespace JetSql {
namespace {

// Word is bare text and Name is bracketed text. Keeping them apart lets a field written [Order]
// pass where the bare word would be taken for the keyword.
enum class Kind { Space, Word, Name, Number, String, Punct };

struct Token {
    Kind kind;
    QString text; // in SQLite's form
    QString raw;  // a Name's bare text
};

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Reads a quoted run starting at i (the opening quote); doubled quotes stand for one.
QString readQuoted(const QString &s, qsizetype &i)
{
    qsizetype end = -1;
    QString value = SqlUnquoteText(s, i, &end);
    // A negative end is taken as a quote that is not closed, and the whole statement goes into the
    // message. Otherwise i moves on to where the quoted run ended.
    if (end < 0)
        raiseJetError(JetError::SyntaxError, s);
    i = end;
    return value;
}

QString dateLiteral(const QString &body, const QString &whole)
{
    // A date becomes quoted text in the form StoredValue gives dates. A failed conversion is
    // raised again as a syntax error, so the message shows the whole statement and not just the
    // date.
    try {
        const Variant date = CDate(Variant(body.trimmed()));
        return SqlQuoteText(StoredValue::dateText(date.toDateSerial()));
    } catch (const VbError &) {
        raiseJetError(JetError::SyntaxError, whole);
    }
}

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    // Each branch moves i forward or raises, which is what ends the loop.
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < s.size() && s[j].isSpace())
                ++j;
            tokens.push_back({Kind::Space, QStringLiteral(" "), {}});
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Jet takes both quote marks for text, but in SQLite double quotes mark a name, so
            // both come out through SqlQuoteText.
            tokens.push_back({Kind::String, SqlQuoteText(readQuoted(s, i)), {}});
        } else if (c == QLatin1Char('[')) {
            // The name runs to the first "]"; there is no way to write that character inside it.
            const qsizetype end = s.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                raiseJetError(JetError::SyntaxError, s);
            const QString name = s.mid(i + 1, end - i - 1);
            tokens.push_back({Kind::Name, SqliteConnection::quoteName(name), name});
            i = end + 1;
        } else if (c == QLatin1Char('#')) {
            const qsizetype end = s.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                raiseJetError(JetError::SyntaxError, s);
            tokens.push_back({Kind::String, dateLiteral(s.mid(i + 1, end - i - 1), s), {}});
            i = end + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < s.size() && s[i + 1].isDigit())) {
            // A sign is not part of a number: "-5" gives a Punct and a Number, and the later
            // passes step over the sign themselves.
            qsizetype j = i;
            while (j < s.size() && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            if (j < s.size() && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < s.size() && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-')))
                    ++k;
                // The exponent is taken only when digits follow. "1e-5" must be one token, or its
                // "-" would look like an operator; "2e" stays the number 2 followed by a word.
                if (k < s.size() && s[k].isDigit()) {
                    while (k < s.size() && s[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            tokens.push_back({Kind::Number, s.mid(i, j - i), {}});
            i = j;
        } else if (isWordStart(c)) {
            qsizetype j = i;
            while (j < s.size() && isWordChar(s[j]))
                ++j;
            const QString word = s.mid(i, j - i);
            tokens.push_back({Kind::Word, word, word});
            i = j;
        } else {
            // Two-character comparisons stay in one token, so that rewriteCollation sees one
            // operator and not two.
            const QString two = s.mid(i, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
                tokens.push_back({Kind::Punct, two, {}});
                i += 2;
            } else {
                tokens.push_back({Kind::Punct, QString(c), {}});
                ++i;
            }
        }
    }
    return tokens;
}

bool isWord(const Token &t, const char *word)
{
    // Tests bare words only, so [select] in brackets does not match "select".
    return t.kind == Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token &t, const char *p) { return t.kind == Kind::Punct && t.text == QLatin1String(p); }

bool isKeyword(const Token &t)
{
    // These words cannot be an operand or a function name. "left" and "right" are here for joins
    // although Jet has functions of those names; that works because rewriteWords has already
    // renamed "Left(" to jet_left when operands are looked for.
    static const QSet<QString> keywords = {
        QStringLiteral("select"), QStringLiteral("from"),  QStringLiteral("where"),   QStringLiteral("and"),
        QStringLiteral("or"),     QStringLiteral("not"),   QStringLiteral("is"),      QStringLiteral("in"),
        QStringLiteral("like"),   QStringLiteral("between"), QStringLiteral("on"),    QStringLiteral("set"),
        QStringLiteral("order"),  QStringLiteral("by"),    QStringLiteral("group"),   QStringLiteral("having"),
        QStringLiteral("as"),     QStringLiteral("when"),  QStringLiteral("then"),    QStringLiteral("else"),
        QStringLiteral("end"),    QStringLiteral("case"),  QStringLiteral("values"),  QStringLiteral("union"),
        QStringLiteral("all"),    QStringLiteral("distinct"), QStringLiteral("join"), QStringLiteral("inner"),
        QStringLiteral("left"),   QStringLiteral("right"), QStringLiteral("outer"),   QStringLiteral("asc"),
        QStringLiteral("desc"),   QStringLiteral("into"),  QStringLiteral("update"),  QStringLiteral("delete"),
        QStringLiteral("insert"), QStringLiteral("escape"), QStringLiteral("exists"), QStringLiteral("intersect"),
        QStringLiteral("except"), QStringLiteral("cross"), QStringLiteral("natural"), QStringLiteral("using"),
        QStringLiteral("limit"),
    };
    return t.kind == Kind::Word && keywords.contains(t.text.toLower());
}

bool isArithmetic(const Token &t)
{
    // "%" belongs here because Mod has become "%" by the time this is asked.
    return t.kind == Kind::Punct
        && (t.text == QLatin1String("+") || t.text == QLatin1String("-") || t.text == QLatin1String("*")
            || t.text == QLatin1String("/") || t.text == QLatin1String("%"));
}

// The search starts before i, so passing an end position gives the last token in front of it that
// is not a space.
qsizetype prevSig(const std::vector<Token> &t, qsizetype i)
{
    for (--i; i >= 0; --i)
        if (t[i].kind != Kind::Space)
            return i;
    return -1;
}

// The search starts after i, so -1 means from the beginning. A failed search passed on unchecked
// therefore starts over at the first token.
qsizetype nextSig(const std::vector<Token> &t, qsizetype i)
{
    for (++i; i < qsizetype(t.size()); ++i)
        if (t[i].kind != Kind::Space)
            return i;
    return -1;
}

// Word-level rewrites: constants, Mod, Jet function names, "/" as a real division.
void rewriteWords(std::vector<Token> &tokens)
{
    // Builds a new list, as a division adds tokens.
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        Token t = tokens[i];
        if (t.kind == Kind::Word) {
            const QString lower = t.text.toLower();
            // Jet's True is -1, not 1. The bare word is replaced wherever it stands, so a field
            // called Yes or No has to be written in brackets.
            if (lower == QLatin1String("true") || lower == QLatin1String("yes"))
                t = {Kind::Number, QStringLiteral("-1"), {}};
            else if (lower == QLatin1String("false") || lower == QLatin1String("no"))
                t = {Kind::Number, QStringLiteral("0"), {}};
            else if (lower == QLatin1String("mod"))
                t = {Kind::Punct, QStringLiteral("%"), {}};
            else if (lower == QLatin1String("distinctrow"))
                t = {Kind::Word, QStringLiteral("DISTINCT"), QStringLiteral("DISTINCT")};
            else {
                // The "(" must follow: the LEFT of "LEFT JOIN" and a field called Year stay as
                // they are.
                const qsizetype next = nextSig(tokens, i);
                if (next >= 0 && isPunct(tokens[next], "(") && JetFunctions::isJetFunction(lower))
                    t = {Kind::Word, JetFunctions::sqlName(lower), {}};
            }
        } else if (isPunct(t, "/")) {
            // Jet divides as reals; SQLite would divide integers as integers.
            out.push_back({Kind::Punct, QStringLiteral("*"), {}});
            // 7 / 2 becomes 7*1.0/2, which is 3.5 and not 3. The "/" itself is added below, and
            // the extra tokens are arithmetic, so rewriteConcat still walks across them.
            out.push_back({Kind::Number, QStringLiteral("1.0"), {}});
        }
        out.push_back(t);
    }
    tokens = std::move(out);
}

// "DELETE * FROM" and "DELETE [T].* FROM": SQLite takes no column list.
void rewriteDelete(std::vector<Token> &tokens)
{
    // Leading spaces are still there, as rewrite trims them last, so the first word has to be
    // searched for.
    const qsizetype first = nextSig(tokens, -1);
    if (first < 0 || !isWord(tokens[first], "delete"))
        return;
    const qsizetype a = nextSig(tokens, first);
    if (a < 0)
        return;
    if (isPunct(tokens[a], "*")) {
        const qsizetype after = nextSig(tokens, a);
        // The space after the star goes too and the one before it stays: "DELETE * FROM T" becomes
        // "DELETE FROM T".
        tokens.erase(tokens.begin() + a, after < 0 ? tokens.end() : tokens.begin() + after);
        return;
    }
    const qsizetype dot = nextSig(tokens, a);
    const qsizetype star = dot < 0 ? -1 : nextSig(tokens, dot);
    if (star >= 0 && isPunct(tokens[dot], ".") && isPunct(tokens[star], "*")
        && (tokens[a].kind == Kind::Name || tokens[a].kind == Kind::Word)) {
        const qsizetype after = nextSig(tokens, star);
        tokens.erase(tokens.begin() + a, after < 0 ? tokens.end() : tokens.begin() + after);
    }
}

bool isOperandAtom(const Token &t)
{
    return t.kind == Kind::Name || t.kind == Kind::Number || t.kind == Kind::String
        || (t.kind == Kind::Word && !isKeyword(t)) || isPunct(t, "?");
}

// First token of the unit that ends at i (a value, a qualified name, a
// parenthesised group or a function call); -1 when there is none.
qsizetype unitStart(const std::vector<Token> &t, qsizetype i)
{
    // Takes -1 so that callers can pass on the result of prevSig unchecked.
    if (i < 0)
        return -1;
    qsizetype start;
    if (isPunct(t[i], ")")) {
        // Walks back to the "(" that balances this ")", counting the pairs nested in between.
        int depth = 0;
        qsizetype j = i;
        for (; j >= 0; --j) {
            if (isPunct(t[j], ")"))
                ++depth;
            else if (isPunct(t[j], "(") && --depth == 0)
                break;
        }
        if (j < 0)
            raiseJetError(JetError::SyntaxError, QString());
        start = j;
        // A word before the "(" makes it a call and joins the unit. A keyword does not: in "x IN
        // (1, 2)" the unit is the group alone.
        const qsizetype fn = prevSig(t, j);
        if (fn >= 0 && t[fn].kind == Kind::Word && !isKeyword(t[fn]))
            start = fn;
    } else if (isOperandAtom(t[i])) {
        start = i;
    } else {
        return -1;
    }
    // Qualified names: a.b, [T].[c]
    for (;;) {
        const qsizetype dot = prevSig(t, start);
        if (dot < 0 || !isPunct(t[dot], "."))
            break;
        const qsizetype owner = prevSig(t, dot);
        if (owner < 0 || !(t[owner].kind == Kind::Name || t[owner].kind == Kind::Word))
            break;
        start = owner;
    }
    return start;
}

// Last token of the unit that begins at i; -1 when there is none.
qsizetype unitEnd(const std::vector<Token> &t, qsizetype i)
{
    if (i < 0)
        return -1;
    qsizetype end;
    // Finds the ")" that balances an opening one. Running off the end is a syntax error, and as
    // the raise does not return, no value is needed after it.
    auto closeOf = [&](qsizetype open) {
        int depth = 0;
        for (qsizetype j = open; j < qsizetype(t.size()); ++j) {
            if (isPunct(t[j], "("))
                ++depth;
            else if (isPunct(t[j], ")") && --depth == 0)
                return j;
        }
        raiseJetError(JetError::SyntaxError, QString());
    };
    if (isPunct(t[i], "(")) {
        end = closeOf(i);
    } else if (isOperandAtom(t[i])) {
        end = i;
        // A word with "(" behind it is a call and ends at its closing parenthesis. Keywords do not
        // get here, since isOperandAtom turns them down.
        const qsizetype next = nextSig(t, i);
        if (t[i].kind == Kind::Word && next >= 0 && isPunct(t[next], "("))
            end = closeOf(next);
    } else {
        return -1;
    }
    for (;;) {
        const qsizetype dot = nextSig(t, end);
        if (dot < 0 || !isPunct(t[dot], "."))
            break;
        // A "*" counts as a member too, so T.* is one unit.
        const qsizetype member = nextSig(t, dot);
        if (member < 0 || !(t[member].kind == Kind::Name || t[member].kind == Kind::Word || isPunct(t[member], "*")))
            break;
        end = member;
    }
    return end;
}

// "a & b" becomes jet_cat(a, b); "&" binds looser than arithmetic and tighter
// than comparisons, so each operand runs over arithmetic operators.
void rewriteConcat(std::vector<Token> &tokens)
{
    // Each round replaces the leftmost "&" and searches afresh, as the positions have moved. "a &
    // b & c" becomes jet_cat(a,b) & c, whose left side is now a single call, and then
    // jet_cat(jet_cat(a,b),c).
    for (;;) {
        qsizetype amp = -1;
        for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
            if (isPunct(tokens[i], "&")) {
                amp = i;
                break;
            }
        }
        if (amp < 0)
            return;

        qsizetype left = -1;
        qsizetype cursor = prevSig(tokens, amp);
        // Extend the left operand over arithmetic. In "x = a + 1 & b" it grows from 1 to "a + 1"
        // and stops at "=". In "x = -a & b" no value precedes the "-", so the walk ends with the
        // sign included.
        for (;;) {
            const qsizetype start = unitStart(tokens, cursor);
            if (start < 0)
                break;
            left = start;
            const qsizetype op = prevSig(tokens, start);
            if (op < 0 || !isArithmetic(tokens[op]))
                break;
            left = op; // a unary sign when nothing precedes it
            cursor = prevSig(tokens, op);
        }
        qsizetype right = -1;
        cursor = nextSig(tokens, amp);
        // Step over a sign so that unitEnd starts on a value. The sign is not lost: the copy below
        // begins at the first token after "&".
        if (cursor >= 0 && (isPunct(tokens[cursor], "-") || isPunct(tokens[cursor], "+")))
            cursor = nextSig(tokens, cursor);
        for (;;) {
            const qsizetype end = unitEnd(tokens, cursor);
            if (end < 0)
                break;
            right = end;
            const qsizetype op = nextSig(tokens, end);
            if (op < 0 || !isArithmetic(tokens[op]))
                break;
            cursor = nextSig(tokens, op);
        }
        // A side without an operand, as in "& b", leaves its position at -1.
        if (left < 0 || right < 0 || (isArithmetic(tokens[left]) && left == prevSig(tokens, amp)))
            raiseJetError(JetError::SyntaxError, QStringLiteral("&"));

        // Both operands are copied before the erase, which would shift the positions they are read
        // from. The spaces around "&" are dropped, giving jet_cat(a,b).
        std::vector<Token> call;
        call.push_back({Kind::Word, QStringLiteral("jet_cat"), {}});
        call.push_back({Kind::Punct, QStringLiteral("("), {}});
        call.insert(call.end(), tokens.begin() + left, tokens.begin() + prevSig(tokens, amp) + 1);
        call.push_back({Kind::Punct, QStringLiteral(","), {}});
        call.insert(call.end(), tokens.begin() + nextSig(tokens, amp), tokens.begin() + right + 1);
        call.push_back({Kind::Punct, QStringLiteral(")"), {}});
        tokens.erase(tokens.begin() + left, tokens.begin() + right + 1);
        tokens.insert(tokens.begin() + left, call.begin(), call.end());
    }
}

// LIKE is not among these, since the like() that JetFunctions registers already ignores case.
bool isComparison(const Token &t)
{
    return t.kind == Kind::Punct
        && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<")
            || t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">="));
}

// Text columns compare without case through their collation; a computed
// value (a function's result, "&", a parenthesised expression) has none, so
// SQLite would compare it with case. Each comparison with a computed operand
// gets that operand " COLLATE NOCASE", as Jet compares all text.
void rewriteCollation(std::vector<Token> &tokens)
{
    const auto tagAfter = [&](qsizetype end) {
        const Token tag[] = {{Kind::Space, QStringLiteral(" "), {}},
                             {Kind::Word, QStringLiteral("COLLATE"), {}},
                             {Kind::Space, QStringLiteral(" "), {}},
                             {Kind::Word, QStringLiteral("NOCASE"), {}}};
        tokens.insert(tokens.begin() + end + 1, std::begin(tag), std::end(tag));
    };
    // A call and a group both end in ")". rewriteConcat has run before, so an "&" also shows up
    // here as a call.
    const auto computed = [&](qsizetype end) { return end >= 0 && isPunct(tokens[end], ")"); };
    // Goes from right to left, so that inserting behind an operand does not move tokens still to
    // be visited. The inserted words are no comparisons and are passed over.
    for (qsizetype op = qsizetype(tokens.size()) - 1; op >= 0; --op) {
        const bool listTest = isWord(tokens[op], "in") || isWord(tokens[op], "between");
        if (!listTest && !isComparison(tokens[op]))
            continue;
        // In "x NOT IN (...)" the operand stands before the NOT.
        qsizetype leftEnd = prevSig(tokens, op);
        if (listTest && leftEnd >= 0 && isWord(tokens[leftEnd], "not"))
            leftEnd = prevSig(tokens, leftEnd);
        qsizetype right = nextSig(tokens, op);
        if (right >= 0 && (isPunct(tokens[right], "-") || isPunct(tokens[right], "+")))
            right = nextSig(tokens, right);
        // After IN or BETWEEN comes a list or a range, not one operand; SQLite takes the collation
        // for these from the left side, so only that side is considered.
        const qsizetype rightEnd = listTest ? -1 : unitEnd(tokens, right);
        // A number on the other side: no text is compared.
        const bool number = (rightEnd >= 0 && rightEnd == right && tokens[right].kind == Kind::Number)
                         || (leftEnd >= 0 && tokens[leftEnd].kind == Kind::Number);
        if (number)
            continue;
        // One tag is enough, as an explicit COLLATE on either operand decides the whole
        // comparison: jet_left(a,1) = 'X' becomes jet_left(a,1) COLLATE NOCASE = 'X'.
        if (computed(leftEnd) && unitStart(tokens, leftEnd) >= 0)
            tagAfter(leftEnd);
        else if (computed(rightEnd))
            tagAfter(rightEnd);
    }
}

// Takes the tokens from "from" up to but not including "to". The length of a joined prefix also
// serves as a character offset into the final SQL.
QString join(const std::vector<Token> &tokens, qsizetype from, qsizetype to)
{
    QString s;
    for (qsizetype i = from; i < to; ++i)
        s += tokens[i].text;
    return s;
}

// A ";" left at the end would cut off the ORDER BY that translate may add.
void trimEnd(std::vector<Token> &tokens)
{
    while (!tokens.empty() && (tokens.back().kind == Kind::Space || isPunct(tokens.back(), ";")))
        tokens.pop_back();
}

std::vector<Token> rewrite(const QString &jet)
{
    // The order matters. Words come first, since the operand search relies on jet_ names and on
    // "%"; "&" comes before collation, which knows its result by the closing parenthesis. The
    // front is trimmed because translate expects the first word at index 0.
    std::vector<Token> tokens = tokenize(jet);
    rewriteWords(tokens);
    rewriteDelete(tokens);
    rewriteConcat(tokens);
    rewriteCollation(tokens);
    trimEnd(tokens);
    while (!tokens.empty() && tokens.front().kind == Kind::Space)
        tokens.erase(tokens.begin());
    return tokens;
}

// The name a select-list item gives its column: its alias, a field's own
// name (qualified or not), "*" / "table.*" for a star, else the item's text.
QString selectedName(const std::vector<Token> &tokens, qsizetype from, qsizetype to)
{
    // The item is the half-open range from "from" to "to", and an empty one gives a null name.
    const qsizetype last = prevSig(tokens, to);
    if (last < from)
        return QString();
    const qsizetype before = prevSig(tokens, last);
    const auto bare = [](const Token &t) { return t.kind == Kind::Name ? t.raw : t.text; };
    const bool named = tokens[last].kind == Kind::Name || (tokens[last].kind == Kind::Word && !isKeyword(tokens[last]));
    if (named && before >= from && isWord(tokens[before], "as"))
        return bare(tokens[last]);
    if (isPunct(tokens[last], "*")) {
        if (before < from)
            return QStringLiteral("*");
        const qsizetype owner = prevSig(tokens, before);
        // The owner must be the first token of the item, so this holds for a plain "T.*", which
        // gives "T.*" without quotes.
        if (isPunct(tokens[before], ".") && owner == nextSig(tokens, from - 1))
            return bare(tokens[owner]) + QStringLiteral(".*");
    }
    // The item is nothing but a field if its last unit reaches back to its first token: "T.Price"
    // gives Price, while "a + Price" falls through and gives its own text.
    if (named && unitStart(tokens, last) == nextSig(tokens, from - 1))
        return bare(tokens[last]);
    return join(tokens, from, to).trimmed();
}

// "INSERT INTO [T] SELECT a, b FROM ...": the target and the selected names.
void readAppend(const std::vector<Token> &tokens, Statement &st)
{
    // For other statements this returns with st untouched. That includes INSERT with a field list
    // or VALUES, as there the token after the target is not SELECT.
    const qsizetype insert = nextSig(tokens, -1);
    const qsizetype into = nextSig(tokens, insert);
    if (into < 0 || !isWord(tokens[insert], "insert") || !isWord(tokens[into], "into"))
        return;
    const qsizetype target = nextSig(tokens, into);
    // With nothing after INTO, target is -1 and this search starts over at INSERT. That is not
    // "select", so the test below returns before target is used as an index.
    const qsizetype select = nextSig(tokens, target);
    if (select < 0 || !isWord(tokens[select], "select")
        || !(tokens[target].kind == Kind::Name || tokens[target].kind == Kind::Word))
        return;
    qsizetype item = nextSig(tokens, select);
    if (item >= 0 && (isWord(tokens[item], "distinct") || isWord(tokens[item], "all")))
        item = nextSig(tokens, item);
    if (item < 0)
        return;
    QStringList fields;
    int depth = 0;
    // Runs one step past the last token so that the final item is closed even without a FROM.
    // Commas inside parentheses do not split: "Left(a, 2), b" is two items.
    for (qsizetype i = item; i <= qsizetype(tokens.size()); ++i) {
        const bool atEnd = i == qsizetype(tokens.size());
        if (!atEnd && isPunct(tokens[i], "("))
            ++depth;
        else if (!atEnd && isPunct(tokens[i], ")"))
            --depth;
        const bool ends = atEnd || (depth == 0 && (isPunct(tokens[i], ",") || isWord(tokens[i], "from")));
        if (!ends)
            continue;
        fields << selectedName(tokens, item, i);
        if (atEnd)
            break;
        if (isWord(tokens[i], "from")) {
            // Only the first source is recorded, and one that starts with "(" adds no table.
            const qsizetype source = nextSig(tokens, i);
            if (source >= 0 && (tokens[source].kind == Kind::Name || tokens[source].kind == Kind::Word))
                st.tables << (tokens[source].kind == Kind::Name ? tokens[source].raw : tokens[source].text);
            break;
        }
        item = i + 1;
    }
    st.appendTable = tokens[target].kind == Kind::Name ? tokens[target].raw : tokens[target].text;
    st.appendFields = fields;
    // The offset just behind the target's name, where a field list can be inserted: 13 for "INSERT
    // INTO T SELECT a FROM S".
    st.appendListAt = int(join(tokens, 0, target + 1).size());
}

} // namespace

Statement translate(const QString &jet)
{
    std::vector<Token> tokens = rewrite(jet);
    Statement st;
    // Anything but a SELECT, an empty text included, keeps select at its default and is only
    // examined as an append.
    if (tokens.empty() || !isWord(tokens.front(), "select")) {
        st.sql = join(tokens, 0, tokens.size());
        readAppend(tokens, st);
        return st;
    }
    st.select = true;

    bool distinct = false, grouped = false, ordered = false, compound = false, subquery = false, joined = false;
    qsizetype listAt = 1;
    const qsizetype second = nextSig(tokens, 0);
    if (second >= 0 && isWord(tokens[second], "distinct"))
        distinct = true;
    else if (second >= 0 && isWord(tokens[second], "all"))
        listAt = second + 1;

    // Clause words count only at depth 0, so a WHERE or GROUP inside a nested query does not
    // describe the outer one.
    int depth = 0;
    bool inFrom = false, expectTable = false;
    for (qsizetype i = 1; i < qsizetype(tokens.size()); ++i) {
        const Token &t = tokens[i];
        if (t.kind == Kind::Space)
            continue;
        if (isPunct(t, "(")) {
            ++depth;
            continue;
        }
        if (isPunct(t, ")")) {
            --depth;
            continue;
        }
        if (depth == 0) {
            if (isWord(t, "union") || isWord(t, "intersect") || isWord(t, "except"))
                compound = true;
            else if (isWord(t, "group"))
                grouped = true;
            else if (isWord(t, "order"))
                ordered = true;
            if (isWord(t, "from")) {
                inFrom = expectTable = true;
                continue;
            }
            // compound stays set, so in "SELECT a FROM A UNION SELECT b FROM B" the second FROM is
            // closed at once and only A is recorded.
            if (isWord(t, "where") || isWord(t, "group") || isWord(t, "order") || isWord(t, "having")
                || compound)
                inFrom = expectTable = false;
        }
        // From here on depth is ignored on purpose. Jet nests joins in parentheses, and "FROM (A
        // INNER JOIN B ON ...) INNER JOIN C" has to give A, B and C.
        if (!inFrom)
            continue;
        if (isWord(t, "join")) {
            joined = expectTable = true;
        } else if (isPunct(t, ",")) {
            expectTable = true;
        } else if (expectTable) {
            if (isWord(t, "select"))
                subquery = true;
            else if (t.kind == Kind::Name || (t.kind == Kind::Word && !isKeyword(t)))
                st.tables << (t.kind == Kind::Name ? t.raw : t.text);
            // One name per FROM, JOIN or comma, so the alias in "Orders AS o" is not taken for a
            // table.
            expectTable = false;
        }
    }

    // Joins and ORDER BY still count as plain; a SELECT without any table does not.
    st.plainSelect = !distinct && !grouped && !compound && !subquery && !st.tables.isEmpty();
    st.sql = join(tokens, 0, tokens.size());
    // The offset where the select list begins, counted after ALL: 6 for "SELECT a" and 10 for
    // "SELECT ALL a".
    st.selectListAt = join(tokens, 0, listAt).size();
    // SQLite promises no row order without ORDER BY, so a plain read of one table is given a fixed
    // one. As it is added at the end, selectListAt stays right.
    if (st.plainSelect && !ordered && !joined && st.tables.size() == 1)
        st.sql += QStringLiteral(" ORDER BY rowid");
    return st;
}

// A fragment gets the same rewrites as a whole statement, so it divides, joins text and compares
// alike, but its shape is not examined and no ORDER BY is added.
QString translateExpression(const QString &jet)
{
    const std::vector<Token> tokens = rewrite(jet);
    return join(tokens, 0, tokens.size());
}

} // namespace JetSql
