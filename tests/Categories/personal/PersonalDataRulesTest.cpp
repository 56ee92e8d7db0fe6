// The Personal category's rules over a client database: the questionnaire
// rows, switching a category off and the pre-answer pass after an import.

#include "Categories/catalogue/FormCatalogue.h"
#include "Categories/personal/PersonalDataRules.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/dao/Recordset.h"

namespace {

// Runs the Personal rules directly on a client database, without a form, and reads the results
// back through SQL. The tests seed rows on top of those the template supplies, call functions of
// the Personal namespace on the shared store, then compare columns. Answers live in two tables:
// [Panel Status], by category and panel, which the Answer helper reads, and [Questions], by
// category. An empty result from Answer can mean a null answer or no matching row.
class PersonalDataRulesTest : public StoreTest {
protected:
    QString Answer(int category, int panel)
    {
        return Column(QStringLiteral("SELECT [Answer] FROM [Panel Status] WHERE [Category #] = %1 AND [Panel #] = %2")
                          .arg(category)
                          .arg(panel))
            .value(0);
    }
};

TEST_F(PersonalDataRulesTest, ProfileAnswersGoBackToTheirOwnCategoryRows)
{
    // The Deductions row stored last: its place in the table differs from its key's.
    Run("DELETE * FROM [Questions] WHERE [Category Code] = 300");
    Run("INSERT INTO [Questions] ([TextFormID],[Category Code],[Include/Exclude],[Description],[AnswerFormID],"
        "[Category]) VALUES ('Personal',300,'Y','Deductions?','Personal','Deductions')");

    QList<Personal::ProfileQuestion> questions = Personal::ReadProfile(*store);
    ASSERT_EQ(questions.size(), 8);
    // The index in the list is the category number whatever the row order: the reinserted
    // Deductions row must come back at index 2, not at the end.
    for (int i = 0; i < questions.size(); ++i)
        EXPECT_EQ(questions[i].category, i);
    EXPECT_EQ(questions[0].answer, QStringLiteral("Y"));
    EXPECT_EQ(questions[2].description, QStringLiteral("Deductions?"));

    questions[2].answer = QStringLiteral("Y");
    questions[3].answer = QStringLiteral("N");
    Personal::SaveProfile(*store, questions);
    // The answers set at indexes 2 and 3 must reach the Deductions and Real Estate rows. Saving by
    // table position would put them on the wrong rows.
    EXPECT_EQ(Column("SELECT [Answer] FROM [Questions] WHERE [TextFormID] = 'Personal' AND [Category] = 'Deductions'"), QStringList{"Y"});
    EXPECT_EQ(Column("SELECT [Answer] FROM [Questions] WHERE [TextFormID] = 'Personal' AND [Category] = 'Real Estate'"), QStringList{"N"});
    EXPECT_EQ(Column("SELECT [Answer] FROM [Questions] WHERE [TextFormID] = 'Personal' AND [Category] = 'Investments'"), QStringList{""});
}

TEST_F(PersonalDataRulesTest, SwitchingACategoryOffClearsItsPanelsAndTheValuesUnderItsTag)
{
    const QString tag = FormCatalogue::CategoryTag(5);
    // The insert into [Cmp/YN] below spells this tag out, so a different tag would leave that row
    // outside what ClearCategory is told to clear.
    ASSERT_EQ(tag, QStringLiteral("Retiremt"));
    Run("UPDATE [Panel Status] SET [Answer] = 'Y', [Completion] = 2 WHERE [Category #] = 5 AND [Panel #] = 0");
    Run("UPDATE [Panel Status] SET [Answer] = 'Y', [Completion] = 1 WHERE [Category #] = 5 AND [Panel #] = 1");
    Run("UPDATE [Panel Status] SET [Completion] = 1 WHERE [Category #] = 5 AND [Panel #] = -1");
    Run("INSERT INTO [Cmp/YN] ([Form Name],[Control Name],[YesNo]) VALUES ('Retiremt','oppIRA','Y')");
    Run("INSERT INTO [Cmp/YN] ([Form Name],[Control Name],[YesNo]) VALUES ('Personal','oppELF','Y')");

    Personal::ClearCategory(*store, 5, tag);

    // Rows come in the order -1, 0, 1, 2: panel 0 keeps its Y, panel 1 loses its own.
    EXPECT_EQ(Column("SELECT [Answer] FROM [Panel Status] WHERE [Category #] = 5 AND [Panel #] < 3 ORDER BY [Panel #]"),
              (QStringList{"", "Y", "", ""}));
    // Completion differs from the answers: panel -1 drops from 1 to 0 and panel 0 from 2 to 0,
    // while panel 1 still reads 1.
    EXPECT_EQ(Column("SELECT [Completion] FROM [Panel Status] WHERE [Category #] = 5 AND [Panel #] < 3 ORDER BY [Panel #]"),
              (QStringList{"0", "0", "1", "0"}));
    EXPECT_EQ(Column("SELECT [Form Name] FROM [Cmp/YN]"), QStringList{"Personal"});
}

TEST_F(PersonalDataRulesTest, PreAnswerPassAnswersPanelsNumbersDependentsAndTheQuestionnaire)
{
    Run("INSERT INTO [Form 101] ([Group Name],[First Name]) VALUES ('Taxpayer','Ann')");
    Run("INSERT INTO [Form 101] ([Group Name],[First Name]) VALUES ('Address','x')");
    Run("INSERT INTO [Form 101] ([Group Name],[First Name],[Dependent Number]) VALUES ('Dependents','Cy',3)");
    // Bo and Al have no number. Cy keeps 3 and numbering goes on from there in the order of
    // insertion, so Bo gets 4 and Al 5.
    Run("INSERT INTO [Form 101] ([Group Name],[First Name]) VALUES ('Dependents','Bo')");
    Run("INSERT INTO [Form 101] ([Group Name],[First Name]) VALUES ('Dependents','Al')");

    QList<int> asked;
    QList<int> progress;
    Personal::PreAnswerQuestions(
        *store,
        [&](int category) {
            asked << category;
            return category == 2 || category == 6;
        },
        [&](int value) { progress << value; });

    // Category 0 is not put to the callback; the seeded [Form 101] rows stand for its data.
    EXPECT_EQ(asked, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(progress, (QList<int>{93, 94, 95, 96, 97, 98}));
    EXPECT_EQ(Answer(0, -1), QStringLiteral("Y"));
    EXPECT_EQ(Answer(0, 0), QStringLiteral("Y"));
    // No spouse was seeded, so panel 1 stays empty, while panels 0, 2 and 4 match the Taxpayer,
    // Address and Dependents groups.
    EXPECT_EQ(Answer(0, 1), QString());
    EXPECT_EQ(Answer(0, 2), QStringLiteral("Y"));
    EXPECT_EQ(Answer(0, 3), QStringLiteral("Y"));
    EXPECT_EQ(Answer(0, 4), QStringLiteral("Y"));
    EXPECT_EQ(Answer(2, -1), QStringLiteral("Y"));
    EXPECT_EQ(Answer(6, -1), QString()); // Foreign answers its question, not its panels
    EXPECT_EQ(Answer(1, -1), QString());
    EXPECT_EQ(Column("SELECT [Category] FROM [Questions] WHERE [Answer] = 'Y' ORDER BY [Category Code]"),
              (QStringList{"Personal", "Deductions", "Foreign"}));
    EXPECT_EQ(Column("SELECT [Dependent Number] FROM [Form 101] WHERE [Group Name] = 'Dependents' "
                     "ORDER BY [First Name]"),
              (QStringList{"5", "4", "3"}));
}

// Assets sold before the year leave the asset lists (their rows stay for the
// accountant); this year's sales, assets without a sale date and the
// vehicle form's rows stay.
TEST_F(PersonalDataRulesTest, PreAnswerPassHidesAssetsDisposedOfInAPriorYear)
{
    // The third element is spliced into the SQL as it stands, so it brings its own quotes or is a
    // real Null. The client's year is 2001: 12/31/2000 counts as a prior year and 03/15/2001 does
    // not. 'sold' is no date, so Roof stays, and the car stays because of its parent form 20142.
    const char *assets[][3] = {{"12000", "Old truck", "'06/30/1999'"}, {"12000", "Lathe", "'03/15/2001'"},
                               {"12000", "Computer", "Null"},          {"20016", "Fence", "'12/31/2000'"},
                               {"20016", "Roof", "'sold'"},            {"20142", "Car", "'05/01/2000'"}};
    for (const auto &asset : assets)
        Run(QStringLiteral("INSERT INTO [Form 420] ([Group Name],[Group ID],[Parent Form],[Parent Entity],[Description],"
                           "[Date Sold],[Proformaed]) VALUES ('Depreciation',4201,%1,1,'%2',%3,True)")
                .arg(QLatin1String(asset[0]), QLatin1String(asset[1]), QLatin1String(asset[2])));
    Personal::PreAnswerQuestions(*store, [](int) { return false; });
    EXPECT_EQ(Column("SELECT [Description] FROM [Form 420] WHERE [Group Name] = 'Depreciation'"),
              (QStringList{"Lathe", "Computer", "Roof", "Car"}));
    // Hiding changes [Group Name] and keeps [Group ID] 4201, so the rows can still be found.
    EXPECT_EQ(Column("SELECT [Description] & '/' & [Group ID] FROM [Form 420] WHERE [Group Name] <> 'Depreciation'"),
              (QStringList{"Old truck/4201", "Fence/4201"}));
}

TEST_F(PersonalDataRulesTest, PersonalProfileStaysUnansweredWhenOnlyEmploymentHasData)
{
    Personal::PreAnswerQuestions(*store, [](int category) { return category == 1 || category == 7; });
    EXPECT_EQ(Answer(0, 3), QStringLiteral("Y")); // the template's own answer
    // The template's Y would hide what the pass does to panel 3, so it is removed and the pass run
    // again.
    Run("UPDATE [Panel Status] SET [Answer] = NULL WHERE [Category #] = 0 AND [Panel #] = 3");
    Personal::PreAnswerQuestions(*store, [](int category) { return category == 1 || category == 7; });
    EXPECT_EQ(Answer(0, 3), QString());
    EXPECT_EQ(Answer(1, -1), QStringLiteral("Y"));
    EXPECT_EQ(Answer(7, -1), QStringLiteral("Y"));
}

TEST_F(PersonalDataRulesTest, RefundRowsWithoutAStateTakeTheHomeState)
{
    store->SetHomeState(QStringLiteral("NY"));
    Run("INSERT INTO [Form 299] ([Group Name],[State]) VALUES ('State & Local Tax Refunds','CA')");
    Run("INSERT INTO [Form 299] ([Group Name]) VALUES ('State & Local Tax Refunds')");
    // An empty string counts as no state, just like the Null in the row before; CA is left alone.
    Run("INSERT INTO [Form 299] ([Group Name],[State]) VALUES ('State & Local Tax Refunds','')");
    Personal::FillRefundStates(*store);
    EXPECT_EQ(Column("SELECT [State] FROM [Form 299]"), (QStringList{"CA", "NY", "NY"}));
}

} // namespace
