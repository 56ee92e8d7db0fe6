/*
 * Compares the SQLite text that JetSql::translate makes from Jet SQL, and the Jet literals that
 * SqlQuote makes from values. Translation needs no open database: it takes text and returns a
 * Statement holding the new SQL, flags for the kind of statement and the table names. Text that
 * cannot be translated raises VbError, so a caller sees the error before SQLite is given anything.
 */
#include "platform/dao/JetSql.h"
#include "platform/dao/SqlQuote.h"
#include "platform/values/VbError.h"

#include <gtest/gtest.h>

namespace {

// A Jet statement and the exact text expected for it. The match is character for character, so
// spacing and the letter case of keywords count too: "select * from" stays in lower case.
struct Case {
    const char *jet;
    const char *sqlite;
};

// Every shape the callers write, and what SQLite is given.
const Case translations[] = {
    {"DELETE * FROM [Form 101] WHERE [Group Name] = 'Dependents'",
     "DELETE FROM \"Form 101\" WHERE \"Group Name\" = 'Dependents'"},
    {"DELETE [Notes].* FROM [Notes]", "DELETE FROM \"Notes\""},
    {"DELETE FROM [Form 157] WHERE [Group Name] = 'Interest Income and Intangibles'",
     "DELETE FROM \"Form 157\" WHERE \"Group Name\" = 'Interest Income and Intangibles'"},
    {"SELECT * FROM [Form 101] WHERE [Group Name] = 'Dependents' AND ([Dep Code] & '') <> 'CC'",
     "SELECT * FROM \"Form 101\" WHERE \"Group Name\" = 'Dependents' AND (jet_cat(\"Dep Code\",'')) COLLATE NOCASE <> 'CC' ORDER BY rowid"},
    {"SELECT * FROM [Form 190] WHERE [Group Name] = 'Social Security' and ([FS] <> 'S' OR [FS] & '' = '')",
     "SELECT * FROM \"Form 190\" WHERE \"Group Name\" = 'Social Security' and (\"FS\" <> 'S' OR jet_cat(\"FS\",'') COLLATE NOCASE = '') ORDER BY rowid"},
    {"SELECT [a] & [b] & 'x' FROM [T] ORDER BY [a]",
     "SELECT jet_cat(jet_cat(\"a\",\"b\"),'x') FROM \"T\" ORDER BY \"a\""},
    {"SELECT [n] + 1 & 'x' FROM [T] ORDER BY 1", "SELECT jet_cat(\"n\" + 1,'x') FROM \"T\" ORDER BY 1"},
    {"SELECT Left([Name], 2) & [T].[Code] FROM [T] ORDER BY 1",
     "SELECT jet_cat(jet_left(\"Name\", 2),\"T\".\"Code\") FROM \"T\" ORDER BY 1"},
    {"SELECT * FROM [Form 152] WHERE [Came From 157] = True", "SELECT * FROM \"Form 152\" WHERE \"Came From 157\" = -1 ORDER BY rowid"},
    {"UPDATE [Form 151] SET [Flag2] = TRUE, [OriginB1] = false WHERE [X] = Yes Or [Y] = No",
     "UPDATE \"Form 151\" SET \"Flag2\" = -1, \"OriginB1\" = 0 WHERE \"X\" = -1 Or \"Y\" = 0"},
    {"SELECT * FROM [T] WHERE [D] = #1/15/2001#", "SELECT * FROM \"T\" WHERE \"D\" = '2001-01-15' ORDER BY rowid"},
    {"SELECT * FROM [T] WHERE [D] >= #12/31/2002 1:30:00 PM#",
     "SELECT * FROM \"T\" WHERE \"D\" >= '2002-12-31 13:30:00' ORDER BY rowid"},
    {"SELECT * FROM [T] WHERE [Name] Like 'Sm?th*'", "SELECT * FROM \"T\" WHERE \"Name\" Like 'Sm?th*' ORDER BY rowid"},
    {"SELECT * FROM [Form 194] WHERE [Group Name] = 'Sale Information' AND [X If New Installment] = \"X\"",
     "SELECT * FROM \"Form 194\" WHERE \"Group Name\" = 'Sale Information' AND \"X If New Installment\" = 'X' ORDER BY rowid"},
    {"SELECT * FROM [T] WHERE [A] = \"it's \"\"quoted\"\"\"",
     "SELECT * FROM \"T\" WHERE \"A\" = 'it''s \"quoted\"' ORDER BY rowid"},
    {"SELECT DISTINCTROW [Form Info].[Group ID],[Form Number] FROM [Form Info] INNER JOIN [Txf Info] ON "
     "[Form Info].[Group ID] = [Txf Info].[Group ID]",
     "SELECT DISTINCT \"Form Info\".\"Group ID\",\"Form Number\" FROM \"Form Info\" INNER JOIN \"Txf Info\" ON "
     "\"Form Info\".\"Group ID\" = \"Txf Info\".\"Group ID\""},
    {"SELECT [Entity] FROM [Form 271] UNION SELECT Entity FROM [Other Data] WHERE [Form] = 271",
     "SELECT \"Entity\" FROM \"Form 271\" UNION SELECT Entity FROM \"Other Data\" WHERE \"Form\" = 271"},
    {"select * from [Cmp/YN] where [Form Name] = 'x'", "select * from \"Cmp/YN\" where \"Form Name\" = 'x' ORDER BY rowid"},
    {"SELECT * FROM [Notes] WHERE [Category #] = 4 AND [Detail #] >= 2",
     "SELECT * FROM \"Notes\" WHERE \"Category #\" = 4 AND \"Detail #\" >= 2 ORDER BY rowid"},
    {"SELECT [X If 100% Disposition], [Fed and State W/H Code - P] FROM [K-1 Data]",
     "SELECT \"X If 100% Disposition\", \"Fed and State W/H Code - P\" FROM \"K-1 Data\" ORDER BY rowid"},
    {"SELECT DISTINCT [Print Form] FROM [Group Info] WHERE Int([Form Number] / 100) = 3 ORDER BY [Print Form]",
     "SELECT DISTINCT \"Print Form\" FROM \"Group Info\" WHERE jet_int(\"Form Number\" *1.0/ 100) = 3 ORDER BY \"Print Form\""},
    {"SELECT * FROM [Form 296] WHERE [Group Name] = 'Days Present' AND ISNULL([X If US Travel]) AND "
     "ISDATE([Date Arrived]) ORDER BY CVDate([Date Arrived])",
     "SELECT * FROM \"Form 296\" WHERE \"Group Name\" = 'Days Present' AND jet_isnull(\"X If US Travel\") AND "
     "jet_isdate(\"Date Arrived\") ORDER BY jet_cvdate(\"Date Arrived\")"},
    {"SELECT * FROM [Questions] Where [TextFormID] = 'Cheklist' and (isnull([Answer]) or val([Answer]) = -1)",
     "SELECT * FROM \"Questions\" Where \"TextFormID\" = 'Cheklist' and (jet_isnull(\"Answer\") or jet_val(\"Answer\") = -1) ORDER BY rowid"},
    {"SELECT IIf([A] > 0, Format([D], 'mm/dd/yy'), Mid(UCase(Trim([S])), 2)) FROM [T] ORDER BY 1",
     "SELECT jet_iif(\"A\" > 0, jet_format(\"D\", 'mm/dd/yy'), jet_mid(jet_ucase(jet_trim(\"S\")), 2)) FROM \"T\" ORDER BY 1"},
    {"SELECT Year([D]), Month([D]), Day([D]), CStr([N]), Right([S], 1) FROM [T] ORDER BY 1",
     "SELECT jet_year(\"D\"), jet_month(\"D\"), jet_day(\"D\"), jet_cstr(\"N\"), jet_right(\"S\", 1) FROM \"T\" ORDER BY 1"},
    {"SELECT [K-1 Data].*, [K-1 Data2].* FROM [K-1 Data] LEFT JOIN [K-1 Data2] ON [K-1 Data].Entity = [K-1 Data2].Entity",
     "SELECT \"K-1 Data\".*, \"K-1 Data2\".* FROM \"K-1 Data\" LEFT JOIN \"K-1 Data2\" ON \"K-1 Data\".Entity = \"K-1 Data2\".Entity"},
    {"SELECT [N] Mod 7 FROM [T];", "SELECT \"N\" % 7 FROM \"T\" ORDER BY rowid"},
    {"SELECT * FROM [T] WHERE [A] = ?", "SELECT * FROM \"T\" WHERE \"A\" = ? ORDER BY rowid"},
    {"INSERT INTO [Form 101] ([Group Name],[Group ID]) VALUES('Spouse',2)",
     "INSERT INTO \"Form 101\" (\"Group Name\",\"Group ID\") VALUES('Spouse',2)"},
    {"SELECT COUNT(*) FROM [T] GROUP BY [A]", "SELECT COUNT(*) FROM \"T\" GROUP BY \"A\""},
};

// A select from one table without its own order gets ORDER BY rowid, which makes rows come back as
// stored. Joins, DISTINCT, UNION and GROUP BY get none. A closing semicolon is dropped, as in the
// Mod case, where the order clause then ends the statement.
TEST(JetSqlTest, TranslatesEveryShape)
{
    // The operator & binds looser than +, so [n] + 1 & 'x' becomes jet_cat("n" + 1,'x'), and a
    // chain nests from the left. A joined text that is compared gets COLLATE NOCASE, because a
    // function result carries no collation of its own in SQLite. The slash becomes *1.0/ since
    // SQLite divides two integers without a fraction: 350 / 100 would be 3 instead of 3.5.
    for (const Case &c : translations)
        EXPECT_EQ(JetSql::translate(QString::fromUtf8(c.jet)).sql, QString::fromUtf8(c.sqlite)) << c.jet;
}

TEST(JetSqlTest, DescribesTheStatement)
{
    // Both join columns are called Entity, and the table names hold a space and a hyphen, so the
    // names must be read from the brackets.
    const JetSql::Statement join = JetSql::translate(QStringLiteral(
        "SELECT [K-1 Data].*,[K-1 Data2].* FROM [K-1 Data] INNER JOIN [K-1 Data2] ON [K-1 Data].Entity = [K-1 Data2].Entity"));
    EXPECT_TRUE(join.select);
    // A join still counts as a plain select; being plain does not mean having one table.
    EXPECT_TRUE(join.plainSelect);
    // Names come without brackets or quotes, in the order in which FROM gives them.
    EXPECT_EQ(join.tables, (QStringList{QStringLiteral("K-1 Data"), QStringLiteral("K-1 Data2")}));

    const JetSql::Statement comma = JetSql::translate(QStringLiteral(
        "SELECT [Form 295].[X], [Form 296].* FROM [Form 295], [Form 296] WHERE [Form 296].ENTITY=[Form 295].ENTITY"));
    // Tables parted by commas are collected just like joined ones, and the WHERE clause adds none.
    EXPECT_EQ(comma.tables, (QStringList{QStringLiteral("Form 295"), QStringLiteral("Form 296")}));
    // A bare rowid needs a single table to refer to, so a select from two tables must not be given
    // that order.
    EXPECT_FALSE(comma.sql.contains(QLatin1String("rowid")));

    // A row of a DISTINCT or UNION result may stand for several stored rows, so these are selects
    // but not plain ones.
    EXPECT_FALSE(JetSql::translate(QStringLiteral("SELECT DISTINCT [A] FROM [T]")).plainSelect);
    EXPECT_FALSE(JetSql::translate(QStringLiteral("SELECT [A] FROM [T] UNION SELECT [A] FROM [U]")).plainSelect);
    EXPECT_FALSE(JetSql::translate(QStringLiteral("UPDATE [T] SET [A] = 1")).select);
}

TEST(JetSqlTest, RejectsBrokenText)
{
    // An open bracket, an open string and a date with month 13. The last shows that date literals
    // are checked during translation, not when the query runs.
    for (const char *bad : {"SELECT * FROM [T WHERE", "SELECT * FROM T WHERE A = 'open", "SELECT #13/45/2001# FROM T"}) {
        try {
            JetSql::translate(QString::fromUtf8(bad));
            // Reached only when nothing was thrown. ADD_FAILURE records the miss and lets the loop
            // go on to the other texts.
            ADD_FAILURE() << bad;
        } catch (const VbError &error) {
            // All three kinds of broken text share one number, so callers cannot tell them apart
            // by it.
            EXPECT_EQ(error.number(), 3075) << bad;
        }
    }
}

TEST(SqlQuoteTest, QuotesValues)
{
    EXPECT_EQ(SqlQuote(Variant(QStringLiteral("O'Brien"))), QStringLiteral("'O''Brien'"));
    // Each of the two quotes is doubled, which gives four, and the enclosing pair makes six.
    EXPECT_EQ(SqlQuoteText(QStringLiteral("''")), QStringLiteral("''''''"));
    EXPECT_EQ(SqlQuote(Variant(42)), QStringLiteral("42"));
    EXPECT_EQ(SqlQuote(Variant(-1.5)), QStringLiteral("-1.5"));
    // Booleans are written as the Jet word, which translate turns into -1 or 0, not as a number.
    EXPECT_EQ(SqlQuote(Variant(true)), QStringLiteral("True"));
    EXPECT_EQ(SqlQuote(Variant::null()), QStringLiteral("Null"));
    // Jet date literals put the month first, the order in which translate reads #1/15/2001#.
    EXPECT_EQ(SqlQuote(Variant(QDate(2001, 4, 15))), QStringLiteral("#4/15/2001#"));
    EXPECT_EQ(SqlQuoteName(QStringLiteral("Form 101")), QStringLiteral("[Form 101]"));
    // A closing bracket would end the bracketed name early, so such a name is refused instead of
    // being written.
    EXPECT_THROW(SqlQuoteName(QStringLiteral("a]b")), VbError);
}

} // namespace
