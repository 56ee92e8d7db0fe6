// The Foreign category's rules over a client database, without a window:
// the placeholder person rows, the pre-answering after an import and the
// non-work periods it rebuilds, the wage shares of the graph.

#include "Categories/foreign/ForeignDataRules.h"
#include "Categories/foreign/ForeignRules.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

namespace {

// The tests write rows straight into the client tables, run a rule on the fixture's store and read
// the tables back; no form or category registration takes part.
class ForeignDataRulesTest : public StoreTest {
protected:
    // Adds one travel row. A U.S. stay gets no country name, just the X in [X If US Travel], so
    // the rules have the name left to fill in. A null `left` stores a stay without a departure,
    // and a null `businessDays` leaves that count empty.
    void Stay(int entity, const char *arrived, const char *left, const char *country, const Variant &businessDays = Variant::null())
    {
        // The comparison is exact: "US" makes a U.S. stay, while any other spelling would be
        // stored as a country name.
        const bool us = QLatin1String(country) == QLatin1String("US");
        Db().Execute(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Group ID], [Entity], [Name of Country], "
                                    "[Date Arrived], [Date Left], [Number Of Days In US on Business], [X If US Travel], "
                                    "[Proformaed]) VALUES ('Days Present', 2962, ?, ?, ?, ?, ?, ?, True)"),
                     {Variant(entity), us ? Variant::null() : Variant(QString::fromLatin1(country)),
                      Variant(QString::fromLatin1(arrived)), left ? Variant(QString::fromLatin1(left)) : Variant::null(),
                      businessDays, us ? Variant(QStringLiteral("X")) : Variant::null()});
    }

    // The entity's non-work periods as "m/d/yyyy-m/d/yyyy".
    QStringList Periods(int entity)
    {
        // Besides listing the periods, this checks each row's group ID and Proformaed mark, so a
        // test that calls it also covers how the rows were written.
        QStringList periods;
        auto rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM [Form 237] WHERE [Entity] = %1 ORDER BY [Non-Work Start]")
                                         .arg(entity),
                                     dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            EXPECT_EQ(rs->value(QStringLiteral("Group ID")).toLong(), 2371);
            EXPECT_TRUE(rs->value(QStringLiteral("Proformaed")).toBool());
            const auto text = [&](const char *field) {
                // The dates come back as serial day numbers: 36900 reads as 1/9/2001.
                return SerialToDateTime(rs->value(QLatin1String(field)).toDouble()).date().toString(QStringLiteral("M/d/yyyy"));
            };
            periods << text("Non-Work Start") + QLatin1Char('-') + text("Non-Work End");
        }
        return periods;
    }

    ForeignRules rules;
};

// An empty database must give False; after that, each of the rows below must be enough for True by
// itself. The last two share a table and differ in their group, so both groups are covered.
TEST_F(ForeignDataRulesTest, PreAnswerIsTrueOnlyWithForeignData)
{
    EXPECT_FALSE(rules.PreAnswer(*store));
    const char *rows[] = {
        "INSERT INTO [Form 301] ([Group Name], [Group ID]) VALUES ('Immigration Info', 3012)",
        "INSERT INTO [Form 295] ([Group Name], [Group ID], [Entity]) VALUES ('Foreign Filing Information', 2951, 1)",
        "INSERT INTO [Form 312] ([Group Name], [Group ID], [Entity]) VALUES ('Foreign Taxes Paid', 3121, 1)",
        "INSERT INTO [Form 354] ([Group Name], [Group ID], [Entity]) VALUES ('Wages Info', 3541, 1)",
        "INSERT INTO [Form 354] ([Group Name], [Group ID], [Entity]) VALUES ('Allow & Reimb', 551, 1)",
    };
    for (const char *row : rows) {
        // The tables are emptied each round, so a True can come from no row but the one just
        // inserted.
        Run(QStringLiteral("DELETE FROM [Form 301]"));
        Run(QStringLiteral("DELETE FROM [Form 295]"));
        Run(QStringLiteral("DELETE FROM [Form 312]"));
        Run(QStringLiteral("DELETE FROM [Form 354]"));
        Run(QString::fromLatin1(row));
        EXPECT_TRUE(rules.PreAnswer(*store)) << row;
    }
}

TEST_F(ForeignDataRulesTest, PreAnswerListsTheStayCountriesAndNamesUSStays)
{
    // The two spellings of France must give one entry, and Japan none, because it is already
    // listed as the host country. With the second person's country that makes the three names
    // counted at the end.
    Stay(1, "03/01/01", "03/20/01", "France");
    Stay(1, "04/01/01", "04/05/01", "france");
    Stay(1, "05/01/01", "05/10/01", "US", 4);
    Stay(1, "06/01/01", "06/10/01", "Japan");
    Stay(2, "06/01/01", "06/10/01", "O'Hara Islands");
    Run("INSERT INTO [Calendar Countries] ([Entity], [Name]) VALUES (1, 'Japan (host)')");

    rules.PreAnswer(*store);
    EXPECT_EQ(Column("SELECT [Name] FROM [Calendar Countries] WHERE [Entity] = 1 ORDER BY [Name]"),
              (QStringList{"France", "Japan (host)"}));
    // The apostrophe must survive being written to the table and looked up again on the second
    // pass.
    EXPECT_EQ(Column("SELECT [Name] FROM [Calendar Countries] WHERE [Entity] = 2"), (QStringList{"O'Hara Islands"}));
    EXPECT_EQ(Column("SELECT [Name of Country] FROM [Form 296] WHERE [X If US Travel] = 'X'"), (QStringList{"U.S."}));
    // A second pass adds nothing.
    rules.PreAnswer(*store);
    EXPECT_EQ(Column("SELECT [Name] FROM [Calendar Countries]").size(), 3);
}

TEST_F(ForeignDataRulesTest, NonWorkPeriodsAreTheWeekendsOfForeignStaysAndTheUSDaysBeyondBusiness)
{
    // Monday 1/1/2001 to Sunday 1/14/2001 abroad.
    Stay(1, "01/01/01", "01/14/01", "France");
    // Ten U.S. days, Monday 3/5 to Wednesday 3/14, six on business: the last
    // weekend first, then the earliest weekdays, four days in all.
    Stay(1, "03/05/01", "03/14/01", "US", 6);
    // Skipped: no business days; arriving after leaving.
    Stay(1, "04/02/01", "04/15/01", "US", 0);
    Stay(1, "05/10/01", "05/01/01", "France");
    rules.PreAnswer(*store);
    // Ten days less six on business leave four: 3/10 and 3/11, then 3/5 and 3/6. The periods are
    // read in order of their start, so the weekdays come before the weekend that was chosen first.
    EXPECT_EQ(Periods(1), (QStringList{"1/6/2001-1/7/2001", "1/13/2001-1/14/2001", "3/5/2001-3/6/2001",
                                       "3/10/2001-3/11/2001"}));
}

// The window runs from 1/1/2000 to 12/31/2002. Of the stay in France, the weekend of 12/25/1999
// lies before it and drops out, which leaves Saturday 1/1 and Sunday 1/2/2000.
TEST_F(ForeignDataRulesTest, NonWorkRunsAreClampedToTheWindowAndARunOpenAtItsEndKeepsItsLastDay)
{
    // Starting before the window, and a stay without a departure.
    Stay(1, "12/25/99", "01/02/00", "France");
    // Two overlapping U.S. stays: the second makes the window's last day,
    // Tuesday 12/31/2002, non-working after the first made the days before it.
    Stay(1, "12/01/02", "12/31/02", "US", 1);
    // The first stay's 31 days less one on business give 12/1 to 12/30. This stay has one non-work
    // day of its own; as 12/30 is already taken, it falls on 12/31 and the run reaches the end of
    // the window.
    Stay(1, "12/30/02", "12/31/02", "US", 1);
    // The runs are taken from the function itself here, not from the periods stored in [Form 237].
    const QList<Foreign::NonWorkRun> runs = Foreign::ProformaNonWorkRuns(Db(), 1);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], (Foreign::NonWorkRun{QDate(2000, 1, 1), QDate(2000, 1, 2)}));
    EXPECT_EQ(runs[1], (Foreign::NonWorkRun{QDate(2002, 12, 1), QDate(2002, 12, 31)}));
}

TEST_F(ForeignDataRulesTest, PreAnswerKeepsThePeriodsAPersonAlreadyHas)
{
    Stay(1, "01/01/01", "01/14/01", "France");
    Stay(2, "01/01/01", "01/14/01", "France");
    // 36900 and 36901 are Tuesday 1/9 and Wednesday 1/10/2001, days that a rebuild from the stay
    // would not choose. Finding them alone afterwards shows that the first person was passed over,
    // while the second, with the same stay, got the two weekends.
    Run("INSERT INTO [Form 237] ([Group Name], [Group ID], [Entity], [Non-Work Start], [Non-Work End], [Proformaed]) "
        "VALUES ('Non-Work Periods', 2371, 1, 36900, 36901, True)");
    rules.PreAnswer(*store);
    EXPECT_EQ(Periods(1), (QStringList{"1/9/2001-1/10/2001"}));
    EXPECT_EQ(Periods(2), (QStringList{"1/6/2001-1/7/2001", "1/13/2001-1/14/2001"}));
}

TEST_F(ForeignDataRulesTest, CleanUpDeletesOnlyThePlaceholderPersons)
{
    // The X in [No Frgn Work Info] marks a placeholder. The taxpayer's row has an empty mark and
    // stays; the spouse's has the X and goes.
    Run("INSERT INTO [Form 295] ([Group Name], [Group ID], [Entity], [TS], [No Frgn Work Info]) "
        "VALUES ('Foreign Filing Information', 2951, 1, 'T', '')");
    Run("INSERT INTO [Form 295] ([Group Name], [Group ID], [Entity], [TS], [No Frgn Work Info]) "
        "VALUES ('Foreign Filing Information', 2951, 2, 'S', 'X')");
    rules.CleanUp(*store);
    EXPECT_EQ(Column("SELECT [TS] FROM [Form 295]"), (QStringList{"T"}));
}

TEST_F(ForeignDataRulesTest, WageSharesAddTheBaseSalaryLine)
{
    Run("INSERT INTO [Form 354] ([Group Name], [Group ID], [Entity], [Employer Name, City State], [Base Wages]) "
        "VALUES ('Wages Info', 3541, 1, 'Acme, Paris', 1000)");
    Run("INSERT INTO [Form 354] ([Group Name], [Group ID], [Entity], [Employer Name, City State]) "
        "VALUES ('Wages Info', 3541, 2, 'Brill, Tokyo')");
    Run("INSERT INTO [Form 999] ([Group Name], [Group ID], [Entity], [Amount]) VALUES ('Base Salary Components', 499, 2, 250.5)");
    // Group 4991 must not be counted: the second employer's share is 250.5, not 349.5. That
    // employer has no base wages, so the share is the base salary line alone.
    Run("INSERT INTO [Form 999] ([Group Name], [Group ID], [Entity], [Amount]) VALUES ('Base Salary Components', 4991, 2, 99)");
    const QList<Foreign::WageShare> shares = Foreign::WageShares(Db());
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(shares[0].employer, QStringLiteral("Acme, Paris"));
    EXPECT_EQ(shares[0].amount, Currency::fromLong(1000));
    EXPECT_EQ(shares[1].amount, Currency::fromDouble(250.5));
}

} // namespace
