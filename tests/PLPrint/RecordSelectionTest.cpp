/*
 * Checks how SelectRecordset and AddCriteria turn the parameters of a printed group into a SELECT
 * on the client database. SetUp makes the tables and Form Info entries, and each test passes a
 * GroupParameters together with the job. A call with entity "0" is the set-up call: it returns
 * false after looking up the Group ID or the canned lines. Later calls with an entity, or "-1" for
 * all entities, leave an open Recordset in the same GroupParameters. A DialogScript must exist
 * before a call that shows a message.
 */
#include "PLPrint/PageParameters.h"
#include "PLPrint/RecordSelection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/PLPrint/PrintDefinitionsFixture.h"
#include "tests/support/DialogScriptGTest.h"

#include <gtest/gtest.h>

namespace {

class RecordSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.attach(job);
        job.NoClientData = true;
        // A known value: tests compare the stack with it after a call that showed a message, to
        // see that the call put it back.
        job.ContextStack = QStringLiteral("PrintReturn");
        Database &db = *fixture.clientDb;
        db.CreateTable(QStringLiteral("Form 901"), {{QStringLiteral("Group Name"), dbText},
                                                    {QStringLiteral("Group ID"), dbLong},
                                                    {QStringLiteral("Entity"), dbLong},
                                                    {QStringLiteral("Name"), dbText},
                                                    {QStringLiteral("Amount"), dbCurrency}});
        db.CreateTable(QStringLiteral("Form 902"), {{QStringLiteral("Group Name"), dbText},
                                                    {QStringLiteral("Group ID"), dbLong},
                                                    {QStringLiteral("Entity"), dbLong},
                                                    {QStringLiteral("Parent Entity"), dbLong},
                                                    {QStringLiteral("Parent Form"), dbLong},
                                                    {QStringLiteral("Dep Number"), dbLong}});
        const auto row901 = [&](const char *group, int id, int entity, const QString &name) {
            fixture.client(QStringLiteral("INSERT INTO [Form 901] VALUES (?, ?, ?, ?, 10)"),
                           {QString::fromLatin1(group), id, entity, name});
        };
        // The apostrophe would end a quoted SQL literal early, so this row shows whether a value
        // is bound or pasted into the text.
        row901("Wages", 9011, 3, QStringLiteral("O'Neil"));
        row901("Wages", 9011, 3, QStringLiteral("Smith"));
        row901("Wages", 9011, 4, QStringLiteral("Jones"));
        // Group ID 9022 gets no row here although Form Info has an entry for it; the join in the
        // canned test depends on that gap.
        row901("Canned", 9023, 3, QStringLiteral("third"));
        row901("Canned", 9021, 3, QStringLiteral("first"));
        // Entity (1, 2) and Parent Entity (3, 4) do not overlap, so a search for 4 finds a row
        // through the parent column alone.
        fixture.client(QStringLiteral("INSERT INTO [Form 902] VALUES ('Kids', 9031, 1, 3, 901, 7)"));
        fixture.client(QStringLiteral("INSERT INTO [Form 902] VALUES ('Kids', 9031, 2, 4, 901, 8)"));
        const auto info = [&](const char *group, int id, const Variant &caption, const Variant &repeater) {
            fixture.client(QStringLiteral("INSERT INTO [Form Info] ([Form Number], [Group Name], [Group ID], [Caption], "
                                          "[Repeater Line #]) VALUES (901, ?, ?, ?, ?)"),
                           {QString::fromLatin1(group), id, caption, repeater});
        };
        info("Wages", 9011, Variant::null(), Variant::null());
        info("Canned", 9022, QStringLiteral("Second"), 2);
        info("Canned", 9021, QStringLiteral("First"), 1);
        info("Canned", 9024, QStringLiteral("*Hidden"), 3);
        info("Canned", 9025, QStringLiteral("!Hidden"), 4);
        info("Canned", 9023, QStringLiteral("Third"), 5);
    }

    GroupParameters Group(const char *table, const char *groupName, int formNumber = 901)
    {
        GroupParameters group;
        group.TableName = QString::fromLatin1(table);
        group.GroupName = QString::fromLatin1(groupName);
        group.FormNumber = qint16(formNumber);
        return group;
    }

    // Reads from the current row to the end and leaves the recordset at Eof, so a second call on
    // the same recordset gives an empty list. Recordset must be set: it is used without a check.
    QStringList Names(GroupParameters &group)
    {
        QStringList names;
        for (auto &rs = group.Recordset; !rs->Eof(); rs->MoveNext())
            names << rs->value(QStringLiteral("Name")).toString();
        return names;
    }

    PrintDefinitionsFixture fixture;
    PrintJobState job;
};

TEST_F(RecordSelectionTest, AddCriteriaJoinsConditions)
{
    // An empty condition takes the criterion without a joining word, and a blank criterion changes
    // nothing. A leading AND or OR is kept as written ("or" stays lower case), but it counts only
    // as a whole word: "ANDY = 2" still gets its own AND.
    const struct {
        const char *where;
        const char *criteria;
        const char *expected;
    } cases[] = {
        {"", "A = 1", "A = 1"},
        {"X", "   ", "X"},
        {"X", "  C = 3 ", "X AND C = 3"},
        {"X", "or B = 2", "X or B = 2"},
        {"X", "AND B = 2", "X AND B = 2"},
        {"X", "ANDY = 2", "X AND ANDY = 2"},
    };
    for (const auto &c : cases) {
        SqlWhere where{QString::fromLatin1(c.where), {}};
        AddCriteria(job, where, QString::fromLatin1(c.criteria));
        EXPECT_EQ(where.Text.toStdString(), c.expected) << c.criteria;
    }
}

TEST_F(RecordSelectionTest, AddCriteriaWithATableChecksItsFields)
{
    const QString table = QStringLiteral("Form 901");
    // With a table given, one unknown field drops the whole criterion, even where its other half
    // is valid, and so does a bare field name without a comparison. Of a text with an asterisk
    // only the part after it is added: "[Entity]*[Name] = 'a'" adds [Name] = 'a'.
    const struct {
        const char *criteria;
        const char *expected;
    } cases[] = {
        {"[Missing] = 1", "X"},
        {"[Name]", "X"},
        {"[Entity]*[Name] = 'a'", "X AND [Name] = 'a'"},
        {"[Entity]*", "X"},
        {"[Name] = 'a' AND [Amount] > 0", "X AND [Name] = 'a' AND [Amount] > 0"},
        {"[Name] = 'a' AND [Nope] > 0", "X"},
    };
    for (const auto &c : cases) {
        SqlWhere where{QStringLiteral("X"), {}};
        AddCriteria(job, where, QString::fromLatin1(c.criteria), {}, &table);
        EXPECT_EQ(where.Text.toStdString(), c.expected) << c.criteria;
    }
    // A table that does not exist has no fields to match, so the criterion is dropped and no
    // exception rises.
    const QString missingTable = QStringLiteral("Form 999");
    SqlWhere where{QStringLiteral("X"), {}};
    AddCriteria(job, where, QStringLiteral("[Name] = 'a'"), {}, &missingTable);
    EXPECT_EQ(where.Text, QStringLiteral("X"));
}

TEST_F(RecordSelectionTest, SetUpCallFindsGroupIdOrReportsItsAbsence)
{
    GroupParameters wages = Group("Form 901", "Wages");
    // Entity "0" only fills GroupID; the result is false although the entry was found, so false is
    // no sign of failure here.
    EXPECT_FALSE(SelectRecordset(job, wages, QStringLiteral("0"), QString()));
    EXPECT_EQ(wages.GroupID, 9011);
    EXPECT_FALSE(wages.Recordset);

    GroupParameters noForm = Group("Form 901", "Wages", 0);
    EXPECT_FALSE(SelectRecordset(job, noForm, QStringLiteral("0"), QString()));
    EXPECT_EQ(noForm.GroupID, 0);

    DialogScript script;
    script.answer(vbOK).answer(vbOK);
    GroupParameters missing = Group("Form 901", "O'Missing");
    EXPECT_FALSE(SelectRecordset(job, missing, QStringLiteral("0"), QString()));
    EXPECT_EQ(missing.GroupID, 0);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Could not find Form Info entry for \nForm Number: \t901\nGroup Name: \tO'Missing"));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Pelory Printout"));
    EXPECT_EQ(job.ContextStack, QStringLiteral("PrintReturn"));

    // Looked up again (once a job): each name of the form keeps its own Group
    // ID, and a missing entry is reported every time.
    fixture.client(QStringLiteral("INSERT INTO [Form Info] ([Form Number], [Group Name], [Group ID], [Repeater Line #]) "
                                  "VALUES (901, 'Salary', 9012, 101)"));
    // Salary was added after Wages had been looked up, so it must be found though the job has
    // already searched this form. The missing name comes last and uses the second answer of the
    // script.
    for (const auto &[name, id] : {std::pair{"Wages", 9011}, {"Salary", 9012}, {"Wages", 9011}, {"O'Missing", 0}}) {
        GroupParameters again = Group("Form 901", name);
        SelectRecordset(job, again, QStringLiteral("0"), QString());
        EXPECT_EQ(again.GroupID, id) << name;
    }
    EXPECT_EQ(script.shown().size(), 2) << "the missing entry reported again";
}

TEST_F(RecordSelectionTest, EntitySelectionBuildsTheConditions)
{
    GroupParameters wages = Group("Form 901", "Wages");
    // The set-up call comes first because the next call binds the GroupID it finds.
    SelectRecordset(job, wages, QStringLiteral("0"), QString());
    // The entity is passed as text; "03" still matches the rows with Entity 3.
    ASSERT_TRUE(SelectRecordset(job, wages, QStringLiteral("03"), QString()));
    EXPECT_EQ(wages.Recordset->Name(),
              QStringLiteral("SELECT * FROM [Form 901] WHERE [Group ID] = ? AND [Entity] = ? AND [Group Name] = ?"));
    EXPECT_EQ(Names(wages), (QStringList{QStringLiteral("O'Neil"), QStringLiteral("Smith")}));

    // Forms whose rows are selected without a Group ID; criteria then the entity.
    GroupParameters all = Group("Form 901", "Wages", 291);
    all.OtherCriteria = QStringLiteral("[Amount] > 0");
    ASSERT_TRUE(SelectRecordset(job, all, QStringLiteral("4"), QString()));
    EXPECT_EQ(all.Recordset->Name(),
              QStringLiteral("SELECT * FROM [Form 901] WHERE TRUE AND [Amount] > 0 AND [Entity] = ? AND [Group Name] = ?"));

    // A child table links by its parent entity.
    GroupParameters kids = Group("Form 902", "Kids", 902);
    ASSERT_TRUE(SelectRecordset(job, kids, QStringLiteral("4"), QString()));
    EXPECT_TRUE(kids.Recordset->Name().contains(QLatin1String("[Parent Entity] = ?")));

    // No rows: False with an empty recordset.
    EXPECT_FALSE(SelectRecordset(job, wages, QStringLiteral("9"), QString()));
    // The recordset is open though empty, so a caller can test Eof after false; after a set-up
    // call the pointer is null instead.
    EXPECT_TRUE(wages.Recordset->Eof());
}

TEST_F(RecordSelectionTest, TextLinkFieldBindsTheEntity)
{
    GroupParameters wages = Group("Form 901", "Wages");
    ASSERT_TRUE(SelectRecordset(job, wages, QStringLiteral("O'Neil"), QStringLiteral("[Name]")));
    EXPECT_EQ(wages.ChildEntityField, QStringLiteral("Name"));
    EXPECT_EQ(Names(wages), QStringList{QStringLiteral("O'Neil")});

    // A numeric link field with a condition after the asterisk.
    GroupParameters linked = Group("Form 901", "Wages");
    ASSERT_TRUE(SelectRecordset(job, linked, QStringLiteral("3"), QStringLiteral("[Entity]*[Name] <> 'Smith'")));
    EXPECT_EQ(linked.ChildEntityField, QStringLiteral("Entity"));
    EXPECT_EQ(Names(linked), QStringList{QStringLiteral("O'Neil")});

    // All entities: neither the extra criterion nor an entity condition.
    GroupParameters every = Group("Form 901", "Wages");
    // Had the condition been applied, Smith alone would remain. The three rows are those of the
    // Wages group, since the group name still filters out the two Canned rows.
    ASSERT_TRUE(SelectRecordset(job, every, QStringLiteral("-1"), QStringLiteral("[Entity]*[Name] = 'Smith'")));
    EXPECT_EQ(Names(every).size(), 3);
}

TEST_F(RecordSelectionTest, CannedGroupsReadTheirLinesAndJoinTheirRows)
{
    GroupParameters canned = Group("Form 901", "Canned");
    canned.CannedFieldName = QStringLiteral("Line");
    EXPECT_FALSE(SelectRecordset(job, canned, QStringLiteral("0"), QString()));
    ASSERT_EQ(canned.CannedRows.size(), 3);
    EXPECT_EQ(canned.CannedRows[0].Text, QStringLiteral("First"));
    EXPECT_EQ(canned.CannedRows[1].GroupID, 9022);
    EXPECT_EQ(canned.CannedRows[2].Text, QStringLiteral("Third"));

    ASSERT_TRUE(SelectRecordset(job, canned, QStringLiteral("-1"), QString()));
    EXPECT_TRUE(canned.Recordset->Name().startsWith(
        QLatin1String("SELECT [Form 901].* FROM [Form Info] INNER JOIN [Form 901] ON [Form Info].[Group ID] = [Form 901].[Group ID] WHERE")));
    // Only 9021 and 9023 have rows in Form 901; the inner join loses 9022, which has a caption but
    // no data. Both rows belong to entity 3, so the next selection gives two as well.
    EXPECT_EQ(Names(canned).size(), 2);
    ASSERT_TRUE(SelectRecordset(job, canned, QStringLiteral("3"), QString()));
    EXPECT_EQ(Names(canned).size(), 2);
}

TEST_F(RecordSelectionTest, ErrorsRiseOrAreShownInDiagnosticMode)
{
    GroupParameters missing = Group("Form 9999", "Wages");
    EXPECT_THROW(SelectRecordset(job, missing, QStringLiteral("-1"), QString()), std::exception);

    job.ContextStack = QStringLiteral("PrintReturn");
    job.Diagnostic = true;
    GroupParameters badSql = Group("Form 901", "Wages");
    // Form 901 has no such column, so the database rejects the statement; diagnostic mode turns
    // that into a message and a false result.
    badSql.OtherCriteria = QStringLiteral("[Nope] = 1");
    DialogScript script;
    script.answer(vbOK);
    EXPECT_FALSE(SelectRecordset(job, badSql, QStringLiteral("-1"), QString()));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QLatin1String("Error occurred selecting recordset.\n\nSQL:  SELECT * FROM [Form 901] WHERE")));
    EXPECT_EQ(script.shown()[0].icon, vbCritical);
    EXPECT_EQ(job.ContextStack, QStringLiteral("PrintReturn"));
}

TEST_F(RecordSelectionTest, YesNoGroupsAreNotSelected)
{
    // SetUp creates no table of this name, yet nothing is thrown, unlike for Form 9999 above: the
    // call ends before it runs a query.
    GroupParameters yesNo = Group("Cmp/YN", "");
    EXPECT_FALSE(SelectRecordset(job, yesNo, QStringLiteral("-1"), QString()));
    EXPECT_FALSE(yesNo.Recordset);
}

} // namespace
