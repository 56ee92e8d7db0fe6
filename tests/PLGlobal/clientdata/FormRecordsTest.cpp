/*
 * Checks reading, writing, deleting, counting and totalling of form records through the store, on
 * a new client file made for each test. Rows are mostly written with SetFormRecord and then read
 * back by plain SQL or a recordset, so that a fault in the store's own reading cannot hide one in
 * its writing. Criteria come either as text with quoted values or with question marks and a list
 * of bound values, and both must select a row and fill in a new one.
 */
#include "tests/PLGlobal/clientdata/ClientDataFixture.h"

#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"

class FormRecordsTest : public ClientDataTest {
protected:
    // The base class has to prepare the store before a file can be made in it. If no file opens,
    // the failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ClientDataTest::SetUp();
        store->FileNew();
        ASSERT_FALSE(store->FileName().isEmpty());
    }
};

TEST_F(FormRecordsTest, SetFormRecordAddsThenEdits)
{
    // Field names and values alternate; a name may stand in brackets or without.
    const QList<Variant> pairs{Variant("Description"), Variant("Bank"), Variant("[Amount]"), Variant(12.5)};
    // False means that no row matched and one was added, with Entity taken from the criteria. The
    // next call finds that row in spite of the other case of the group name, edits it and returns
    // true.
    EXPECT_FALSE(store->SetFormRecord(951, "interest", pairs, "[Entity] = 3"));
    EXPECT_TRUE(store->SetFormRecord(951, "Interest", {Variant("Amount"), Variant(20)}, "[Entity] = 3"));
    auto rs = store->GetDatabase()->OpenRecordset("SELECT * FROM [Form 951]", dbOpenSnapshot);
    ASSERT_EQ(rs->RecordCount(), 1);
    // Nobody passed this number: it is looked up from the form and the group name.
    EXPECT_EQ(rs->value("Group ID").toLong(), 10);
    EXPECT_EQ(rs->value("Group Name").toString(), "interest");
    EXPECT_EQ(rs->value("Entity").toLong(), 3);
    EXPECT_EQ(rs->value("Description").toString(), "Bank");
    EXPECT_EQ(rs->value("Amount").toDouble(), 20.0);

    // Names go in at the even places, and the values come back at the odd ones.
    QList<Variant> read{Variant("Description"), Variant(), Variant("Entity"), Variant()};
    EXPECT_TRUE(store->GetFormRecord(951, "Interest", read, "[Entity] = 3"));
    EXPECT_EQ(read[1], Variant("Bank"));
    QList<Variant> none{Variant("Entity"), Variant::null()};
    EXPECT_FALSE(store->GetFormRecord(951, "Interest", none, "[Entity] = 9"));
    EXPECT_TRUE(none[1].isNull());

    // The result is the number of rows removed. The second call has no criteria and covers the
    // whole group, which is empty by then.
    EXPECT_EQ(store->DeleteFormRecord(951, "Interest", "[Entity] = 3"), 1);
    EXPECT_EQ(store->DeleteFormRecord(951, "Interest"), 0);
}

TEST_F(FormRecordsTest, UnknownGroupWritesNothing)
{
    // False is also the result for an added row, so only the count below shows that nothing was
    // written.
    EXPECT_FALSE(store->SetFormRecord(951, "No Such Group", {Variant("Amount"), Variant(1)}));
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [Form 951]").toLong(), 0);
    EXPECT_EQ(store->GetGroupID(951, "INTEREST"), 10);
    EXPECT_EQ(store->GetGroupID(999, "Interest"), 0);
}

TEST_F(FormRecordsTest, QuotedCriteriaKeepTheirApostrophes)
{
    // The criteria are split at AND only outside quotes, and the doubled apostrophe becomes one:
    // the new row gets O'Brien AND Sons and 2.
    EXPECT_FALSE(store->SetFormRecord(101, "Dependents", {Variant("First Name"), Variant("Pat")},
                                      "[Last Name] = 'O''Brien AND Sons' AND [Dependent Number] = 2"));
    auto rs = store->GetDatabase()->OpenRecordset("SELECT * FROM [Form 101] WHERE [Group Name] = 'Dependents'",
                                                  dbOpenSnapshot);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->value("Last Name").toString(), "O'Brien AND Sons");
    EXPECT_EQ(rs->value("Dependent Number").toLong(), 2);
    EXPECT_EQ(rs->value("Group ID").toLong(), 3);
}

TEST_F(FormRecordsTest, BoundCriteriaSelectAndStampTheRow)
{
    // the marks are values: a new row takes them as they are, and only that row is found and removed
    const Variant name("O'Neil \"Jr\" 100%");
    // The bound values fill the marks from left to right, the name first and then the number.
    const QString criteria = "[Last Name] = ? AND [Dependent Number] = ?";
    EXPECT_FALSE(store->SetFormRecord(101, "Dependents", {Variant("First Name"), Variant("Pat")}, criteria,
                                      {name, Variant(2)}));
    // A second row named O: it would be the one met if the apostrophe in O'Neil ended the value
    // early.
    EXPECT_FALSE(store->SetFormRecord(101, "Dependents", {Variant("First Name"), Variant("Lee")}, criteria,
                                      {Variant("O"), Variant(3)}));
    EXPECT_TRUE(store->SetFormRecord(101, "Dependents", {Variant("First Name"), Variant("Sam")}, criteria,
                                     {name, Variant(2)}));
    QList<Variant> read{Variant("First Name"), Variant(), Variant("Last Name"), Variant()};
    EXPECT_TRUE(store->GetFormRecord(101, "Dependents", read, criteria, {name, Variant(2)}));
    EXPECT_EQ(read[1].toString(), "Sam");
    EXPECT_EQ(read[3], name);
    // Put into the SQL as text, this value would make the condition true for every row; as a bound
    // value it matches no name.
    EXPECT_FALSE(store->GetFormRecord(101, "Dependents", read, "[Last Name] = ?", {Variant("O' OR 'a' = 'a")}));
    EXPECT_EQ(store->DeleteFormRecord(101, "Dependents", "[Last Name] = ?", {name}), 1);
    // The row named O is the one left.
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [Form 101] WHERE [Group Name] = 'Dependents'").toLong(), 1);
}

// For this group the pairs are box and value instead of field and value, and the criteria of a
// delete are the box itself.
TEST_F(FormRecordsTest, OtherDataBoxes)
{
    EXPECT_FALSE(store->SetFormRecord(300, "Other Data", {Variant(79), Variant("12")}));
    // Gives the first row a sheet of its own before the second is added, so that the copied 4 can
    // be told from a default.
    store->GetDatabase()->Execute("UPDATE [Other Data] SET [Sheet] = 4");
    EXPECT_FALSE(store->SetFormRecord(300, "other data", {Variant("80"), Variant("x")}));
    // Box 79 was added as a number and is found as text, so this edits and adds no third row.
    EXPECT_TRUE(store->SetFormRecord(300, "Other Data", {Variant("79"), Variant("13")}));

    auto rs = store->GetDatabase()->OpenRecordset("SELECT * FROM [Other Data] ORDER BY [Box]", dbOpenSnapshot);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->value("Box"), Variant("79"));
    EXPECT_EQ(rs->value("Value").toString(), "13");
    // Entity and the two parent fields were not passed; a new row gets these values by itself.
    EXPECT_EQ(rs->value("Entity").toLong(), 1);
    EXPECT_EQ(rs->value("Parent Form").toLong(), 49999);
    EXPECT_EQ(rs->value("Parent Entity").toLong(), 1);
    rs->MoveNext();
    EXPECT_EQ(rs->value("Sheet").toLong(), 4); // the sheet of the form's first row

    QList<Variant> box{Variant("79"), Variant()};
    EXPECT_TRUE(store->GetFormRecord(300, "Other Data", box));
    EXPECT_EQ(box[1].toString(), "13");
    EXPECT_EQ(store->DeleteFormRecord(300, "Other Data", "79"), 1);
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [Other Data]").toLong(), 1);
}

TEST_F(FormRecordsTest, NextNumberAndTotal)
{
    EXPECT_EQ(store->GetNextNumber(951, "Entity"), 1);
    for (int entity : {1, 2, 7})
        store->SetFormRecord(951, "Interest", {Variant("Description"), Variant("x")},
                             "[Entity] = " + QString::number(entity));
    // One above the highest number, 7; the gap at 3 to 6 is not filled. With no rows the first
    // number is 1.
    EXPECT_EQ(store->GetNextNumber(951, "[Entity]"), 8);

    store->GetDatabase()->Execute("UPDATE [Form 951] SET [Amount] = 1.25 WHERE [Entity] = 1");
    store->GetDatabase()->Execute("UPDATE [Form 951] SET [Description] = '1 500' WHERE [Entity] = 2");
    store->GetDatabase()->Execute("UPDATE [Form 951] SET [Description] = '1,500' WHERE [Entity] = 7");
    EXPECT_EQ(store->GetTotal("[Form 951]", "[Amount]"), CCur(Variant(1.25)));
    // Text is read as a number from the left: blanks are skipped, so '1 500' gives 1500, but a
    // comma ends it, so '1,500' gives 1. Together they make 1501.
    EXPECT_EQ(store->GetTotal("[Form 951] WHERE [Entity] > 1", "[Description]"), CCur(Variant(1501)));
    // No matching row gives zero, not Null or an error.
    EXPECT_EQ(store->GetTotal("[Form 951] WHERE [Entity] > 99", "[Amount]"), Currency());
    // bound values fill the marks in order; a quote in one stays a value
    EXPECT_EQ(store->GetTotal("[Form 951] WHERE [Entity] > ? AND [Entity] < ?", "[Description]", {Variant(1), Variant(3)}),
              CCur(Variant(1500)));
    EXPECT_EQ(store->GetTotal("[Form 951] WHERE [Description] = ?", "[Amount]", {Variant("1' OR 'a' = 'a")}), Currency());
}

TEST_F(FormRecordsTest, ExistenceTests)
{
    EXPECT_FALSE(store->RecordsExist("[Form 951] WHERE [Entity] = 5"));
    store->SetFormRecord(951, "Interest", {Variant("TSJ"), Variant(" ")}, "[Entity] = 5");
    EXPECT_TRUE(store->RecordsExist("[Form 951] WHERE [Entity] = 5"));
    EXPECT_TRUE(store->RecordsExist("[Form 951] WHERE [Entity] = ?", {Variant(5)}));
    EXPECT_FALSE(store->RecordsExist("[Form 951] WHERE [Entity] = ?", {Variant(6)}));
    EXPECT_FALSE(store->RecordsExist("[Form 951] WHERE [TSJ] = ?", {Variant("x' OR 'a' = 'a")}));

    auto rs = store->GetDatabase()->OpenRecordset("SELECT * FROM [Form 951]", dbOpenDynaset);
    EXPECT_TRUE(store->FieldsExist(*rs, "TSJ", "Flag2")); // a single blank is data
    EXPECT_TRUE(store->FieldsExist(*rs, "tsj", "[FLAG2]")); // names in any case
    rs->Edit();
    // Empty text, zero and False all count as no data. Entity still holds 5, so the False below
    // also shows that only the fields from TSJ to Flag2 are looked at.
    rs->setValue("TSJ", Variant(""));
    rs->setValue("Amount", Variant(0));
    rs->setValue("Flag2", Variant(false));
    rs->Update();
    rs->MoveFirst();
    EXPECT_FALSE(store->FieldsExist(*rs, "[TSJ]", "[Flag2]"));

    Data control;
    EXPECT_FALSE(store->FieldsExist(control, "TSJ", "Flag2")); // no recordset yet
    // Refresh opens the recordset from these two settings, so both come before it.
    control.setDatabaseName(store->DatabaseName());
    control.setRecordSource("SELECT * FROM [Form 951]");
    control.Refresh();
    EXPECT_FALSE(store->FieldsExist(control, "TSJ", "Flag2"));

    // Both end fields are included, with those between them in the table's order; ends given the
    // wrong way round yield an empty list.
    EXPECT_EQ(store->GetFieldList("Form 951", "TSJ", "Amount"),
              "[Form 951].[TSJ],[Form 951].[Description],[Form 951].[Amount]");
    EXPECT_EQ(store->GetFieldList("Form 951", "Amount", "TSJ"), ""); // no message outside team mode
}

TEST_F(FormRecordsTest, EnumTextAndErrorPrompt)
{
    EXPECT_EQ(store->GetEnumText("NY", "County", "1"), "Albany");
    // A code without an entry gives empty text.
    EXPECT_EQ(store->GetEnumText("NY", "County", "2"), "");

    // Cancel ends GetTotal after the error, and the caller gets zero. The box carries the method's
    // name as its title.
    script.answer(vbCancel);
    EXPECT_EQ(store->GetTotal("[No Such Table]", "[Amount]"), Currency());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].title, "GetTotal");
    EXPECT_TRUE(script.shown()[0].text.startsWith("Error 3078\n"));
    EXPECT_TRUE(script.shown()[0].text.contains("\nError line  "));
    EXPECT_EQ(script.shown()[0].buttons, vbOKCancel);
}
