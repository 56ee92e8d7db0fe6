/*
 * Runs Jet SQL expressions through OpenRecordset and checks the values they give, and calls the
 * Like matcher directly as well. The fixture builds a table with a single row whose columns hold
 * text, a number, a date, Null, a double and a date written as text; eval wraps an expression in a
 * SELECT over that row and hands back the one computed value. Errors raised while a query runs are
 * compared by number through jetErrorOf.
 */
#include "DaoTestFiles.h"

#include "platform/dao/JetFunctions.h"

namespace {

class JetFunctionsTest : public DaoTest {
protected:
    void SetUp() override
    {
        db = workspace().CreateDatabase(path());
        db->CreateTable(QStringLiteral("One"), {{QStringLiteral("S"), dbText},
                                                {QStringLiteral("N"), dbLong},
                                                {QStringLiteral("D"), dbDate},
                                                {QStringLiteral("Nul"), dbText},
                                                {QStringLiteral("R"), dbDouble},
                                                {QStringLiteral("T"), dbText}});
        // The spaces around Smith make Trim visible, and -2.5 tells rounding down from cutting off
        // the fraction.
        db->Execute(QStringLiteral("INSERT INTO [One] VALUES (' Smith ', 7, #4/15/2001#, Null, -2.5, '3/9/2001')"));
    }

    Variant eval(const QString &expression)
    {
        // The value is read from the first record, so the table must keep a row; more rows would
        // only repeat the work.
        return db->OpenRecordset(QStringLiteral("SELECT ") + expression + QStringLiteral(" AS v FROM [One]"))->value(0);
    }

    std::shared_ptr<Database> db;
};

TEST_F(JetFunctionsTest, EvaluatesAsJetDoes)
{
    // Null joins as empty text unless both sides of & are Null. Int rounds down, so -2.5 gives -3,
    // while [N] / 2 divides as reals, 7 / 2 = 3.5. Val skips the space in '1 500,7' and stops at
    // the comma. The date sum is 2001 * 10000 + 4 * 100 + 15 = 20010415. A Null condition makes
    // IIf take its last argument.
    const struct {
        const char *expression;
        Variant expected;
    } cases[] = {
        {"[S] & [N]", Variant(QStringLiteral(" Smith 7"))},
        {"[Nul] & 'x'", Variant(QStringLiteral("x"))},
        {"[Nul] & [Nul]", Variant::null()},
        {"[R] & ''", Variant(QStringLiteral("-2.5"))},
        {"[D] & ''", Variant(QStringLiteral("4/15/2001"))},
        {"[N] / 2", Variant(3.5)},
        {"Int([R])", Variant(-3.0)},
        {"Int([N] / 2)", Variant(3.0)},
        {"Left([S], 3)", Variant(QStringLiteral(" Sm"))},
        {"Right(Trim([S]), 2)", Variant(QStringLiteral("th"))},
        {"Mid([S], 2, 3)", Variant(QStringLiteral("Smi"))},
        {"UCase(Trim([S]))", Variant(QStringLiteral("SMITH"))},
        {"Val('1 500,7')", Variant(1500.0)},
        {"Val([Nul])", Variant::null()},
        {"IsNull([Nul])", Variant(-1)},
        {"IsNull([S])", Variant(0)},
        {"IsDate([T])", Variant(-1)},
        {"IsDate([S])", Variant(0)},
        {"CVDate([T])", Variant(QDate(2001, 3, 9))},
        {"Year([D]) * 10000 + Month([D]) * 100 + Day([D])", Variant(20010415)},
        {"Format([D], 'mm/dd/yy')", Variant(QStringLiteral("04/15/01"))},
        {"IIf([N] > 5, 'big', 'small')", Variant(QStringLiteral("big"))},
        {"IIf([Nul], 1, 2)", Variant(2)},
        {"CStr([N])", Variant(QStringLiteral("7"))},
        {"[N] Mod 4", Variant(3)},
        {"True", Variant(-1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expression)), c.expected) << c.expression;
}

TEST_F(JetFunctionsTest, LikeUsesJetWildcards)
{
    // Case is ignored, # stands for one digit, and % and _ are ordinary characters. A star in
    // brackets matches only itself. For "ab1x" against "*#?", the star takes "ab", # takes "1" and
    // ? takes "x".
    const struct {
        const char *value;
        const char *pattern;
        bool matches;
    } cases[] = {
        {"Smith", "sm*", true},     {"Smith", "Sm?th", true},  {"Smyth", "Sm[iy]th", true},
        {"Smoth", "Sm[!iy]th", true}, {"Smith", "Sm[!iy]th", false}, {"A1", "A#", true},
        {"AB", "A#", false},        {"50%", "50%", true},       {"a_b", "a_b", true},
        {"axb", "a_b", false},      {"", "*", true},            {"x", "", false},
        {"B", "[a-c]", true},       {"star*", "star[*]", true}, {"start", "star[*]", false},
        {"mississippi", "*sip*", true}, {"abcabd", "*ab?", true}, {"aXbXc", "a*b*c", true},
        {"abc", "a*c*d", false},    {"ab", "a*b**", true},      {"ab1x", "*#?", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JetFunctions::like(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)), c.matches)
            << c.value << " Like " << c.pattern;

    // Many wildcards that nearly match take time in proportion to the lengths, not exponential.
    EXPECT_FALSE(JetFunctions::like(QString(60, QLatin1Char('a')), QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*b")));
    // With a final b the same pattern matches, so the false result above comes from the missing b
    // and not from a search that gave up.
    EXPECT_TRUE(JetFunctions::like(QString(60, QLatin1Char('a')) + QLatin1Char('b'), QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*b")));

    // Like gives 1 or 0, whereas the literal True gives -1.
    EXPECT_EQ(eval(QStringLiteral("[S] Like '*mit*'")), Variant(1));
    EXPECT_EQ(eval(QStringLiteral("[S] Not Like '*mit*'")), Variant(0));
    // Null stays Null even against a pattern that matches any text.
    EXPECT_TRUE(eval(QStringLiteral("[Nul] Like '*'")).isNull());
}

TEST_F(JetFunctionsTest, ErrorsInsideFunctionsReachTheCaller)
{
    // Positions in Mid start at 1, so 0 is an invalid argument.
    EXPECT_EQ(jetErrorOf([&] { eval(QStringLiteral("Mid([S], 0)")); }), 5);
    // Joining Null with & is allowed, but converting it with CStr is an error.
    EXPECT_EQ(jetErrorOf([&] { eval(QStringLiteral("CStr([Nul])")); }), 94);
}

} // namespace
