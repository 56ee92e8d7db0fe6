/*
 * Exercises the store's handling of repeated items, where one form panel shows one record of a
 * group at a time. Records of [Form 902] reach the list and the completion button through a data
 * control, which the store first has to initialize. Values of unbound per-item controls go to
 * [RptInfo] instead, keyed by item index, so they must be saved before another item is loaded and
 * renumbered when an item is removed. The tests set up records with SQL, drive the store and then
 * read the tables back.
 */
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "platform/dao/Data.h"

#include <QCheckBox>

namespace {

// A dependent-care form: a repeated-item list over [Form 902] group
// "Qualifying Persons" with its data control, a detail button bound to the
// item's completion, and per-item controls of panel 1.
class RepeatedItemsTest : public StoreTest {
protected:
    QList<Table> Tables() const override
    {
        return {{"Form 902", FormColumns({{"Check Mark", dbInteger}, {"Mark", dbBoolean}, {"First Name", dbText}})}};
    }
    QStringList MasterRows() const override
    {
        return {FormInfoRow(902, "Qualifying Persons", 101, 9021, QString())};
    }

    // Controls take part in panel 1 through the field text "rpt1", in either case: oppPaid carries
    // "RPT1" and is stored as well. chcPanel0 carries "rpt" without a panel number and must stay
    // out of [RptInfo].
    void SetUp() override
    {
        StoreTest::SetUp();
        form.setProperty("Tag", QStringLiteral("DepCare"));
        data = new Data(&form);
        data->setRecordSource(
            QStringLiteral("SELECT * From [Form 902] WHERE [Group Name] = 'Qualifying Persons'"));
        list = new ChkCombo(&form);
        list->setObjectName(QStringLiteral("rpt1"));
        status = new PicCommand(&form);
        status->SetDataField(QStringLiteral("Check Mark"));
        data->bind(status);
        chc2 = Add<QCheckBox>("chc", "rpt1", 2);
        question = Add<YesNo>("oppPaid", "RPT1");
        button = Add<PicCommand>("cmdCost", "rpt1");
        Add<QCheckBox>("chcPanel0", "rpt");
    }
    template <typename T>
    T *Add(const char *name, const char *field, std::optional<int> index = std::nullopt)
    {
        return AddControl<T>(form, name, field, index);
    }
    // An empty name is stored as Null, which makes the list fall back to a numbered caption. The
    // name goes into the SQL text as it stands, so pass no apostrophes here.
    void AddPerson(const QString &name, bool proforma = false, int checkMark = 0)
    {
        Run(QStringLiteral("INSERT INTO [Form 902] ([Group Name],[Group ID],[Proformaed],[Check Mark],[Mark],"
                           "[First Name]) VALUES ('Qualifying Persons',9021,%1,%2,False,%3)")
                .arg(proforma ? "True" : "False")
                .arg(checkMark)
                .arg(name.isEmpty() ? QStringLiteral("Null") : QLatin1Char('\'') + name + QLatin1Char('\'')));
    }
    QStringList Items()
    {
        QStringList items;
        for (int i = 0; i < list->ListCount(); ++i)
            items << list->List(i);
        return items;
    }

    // Parent of the controls created in SetUp; Qt deletes them with it, so the raw pointers below
    // need no cleanup.
    QWidget form;
    Data *data = nullptr;
    ChkCombo *list = nullptr;
    PicCommand *status = nullptr;
    QCheckBox *chc2 = nullptr;
    YesNo *question = nullptr;
    PicCommand *button = nullptr;
};

TEST_F(RepeatedItemsTest, CheckRecordGivesAnEmptyGroupOneRecord)
{
    // With true, an empty group is given a record whose Group ID comes from the master row: 9021.
    // The second call below finds that record and adds none.
    store->InitializeDataControl(data, true);
    EXPECT_EQ(data->property("GroupText").toString(), QStringLiteral("9021,Qualifying Persons"));
    EXPECT_EQ(Column("SELECT [Group ID] & ':' & [Group Name] FROM [Form 902]"),
              (QStringList{"9021:Qualifying Persons"}));
    EXPECT_EQ(data->Recordset()->AbsolutePosition(), 0);
    store->InitializeDataControl(data, true);
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [Form 902]").toLong(), 1);

    // One only: nothing added; without saving, the record is left in edit.
    store->AddDataRecord(data, true, false);
    // The second argument asks for a single record. One exists, so it is opened for editing; with
    // false a new one is begun instead. Both are cancelled, which keeps the count at 1.
    EXPECT_EQ(data->Recordset()->EditMode(), dbEditInProgress);
    data->Recordset()->CancelUpdate();
    store->AddDataRecord(data, false, false);
    EXPECT_EQ(data->Recordset()->EditMode(), dbEditAdd);
    data->Recordset()->CancelUpdate();
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [Form 902]").toLong(), 1);
}

TEST_F(RepeatedItemsTest, GroupNameWithAnApostropheStaysWhole)
{
    data->setRecordSource(QStringLiteral("SELECT * From [Form 902] WHERE [Group Name] = 'O''Brien''s Care'"));
    store->InitializeDataControl(data, true);
    // Takes all that follows the first comma. The master rows hold no such group, so the ID in
    // front of the comma is not checked.
    EXPECT_EQ(data->property("GroupText").toString().section(QLatin1Char(','), 1), QStringLiteral("O'Brien's Care"));
    EXPECT_EQ(Column("SELECT [Group Name] FROM [Form 902]"), (QStringList{"O'Brien's Care"}));
    EXPECT_EQ(data->Recordset()->RecordCount(), 1);
}

TEST_F(RepeatedItemsTest, BoundEditsAreWrittenBackAndEmptySelectionsAreQuiet)
{
    // Without the second argument no record is made, so the selection is empty. Editing, deleting
    // and updating must then change nothing and raise no message, which the last line of the test
    // confirms.
    store->InitializeDataControl(data);
    EXPECT_FALSE(store->RecordsAvailable(data));
    store->EditDataRecord(data, {Variant("First Name"), Variant("Nobody")});
    store->DeleteDataRecord(data);
    store->UpdateAllDataControls(&form);
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [Form 902]").toLong(), 0);

    store->AddDataRecord(data);
    EXPECT_TRUE(store->RecordsAvailable(data));
    status->SetDetailStatus(KivControls::Complete);
    // Writes the bound button's state to the current record: Complete is stored as 2.
    store->UpdateAllDataControls(&form);
    store->EditDataRecord(*data->Recordset(), {Variant("First Name"), Variant("Ann")});
    EXPECT_EQ(Column("SELECT [First Name] & ':' & [Check Mark] FROM [Form 902]"), (QStringList{"Ann:2"}));
    store->DeleteDataRecord(data);
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [Form 902]").toLong(), 0);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(RepeatedItemsTest, TheListFollowsTheRecordsAndTheirCompletion)
{
    // Three unnamed persons: a plain one, a pro-forma one without completion, and a pro-forma one
    // already complete. Filling the list raises the second from 0 to 1 (Partial) and leaves the
    // others, hence 0, 1, 2 below.
    AddPerson("");
    AddPerson("", true, 0);
    AddPerson("", true, 2);
    store->InitializeDataControl(data);
    EXPECT_EQ(store->FillRptCombo(list, "Qualifying Person", data, ""), 3);
    EXPECT_EQ(Items(), (QStringList{"Qualifying Person 1", "Qualifying Person 2", "Qualifying Person 3"}));
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(Column("SELECT [Check Mark] FROM [Form 902]"), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(list->ListCompletionStatus(1), KivControls::Partial);

    // The item whose record is marked is selected after a refill.
    list->SetListCompletionStatus(2, KivControls::Partial);
    data->Recordset()->setAbsolutePosition(2);
    // Marks the record on which the recordset stands, here position 2.
    store->UpdateRepeater(list, data);
    // Emptied so that the selection after the refill can come from the marked record alone. The
    // refill also takes the mark off again.
    list->Clear();
    // Just the first record has a check mark of 0, so it alone gets a name. The other two keep
    // captions numbered by their place in the list, not by a count of unnamed records.
    Run("UPDATE [Form 902] SET [First Name] = 'Ann' WHERE [Check Mark] = 0");
    EXPECT_EQ(store->FillRptCombo(list, "Qualifying Person", data, "[First Name]"), 3);
    EXPECT_EQ(Items(), (QStringList{"Ann", "Qualifying Person 2", "Qualifying Person 3"}));
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [Form 902] WHERE [Mark] = True").toLong(), 0);

    // The completion of the item selected before goes to its record.
    list->SetListIndex(0);
    list->SetListCompletionStatus(2, KivControls::Complete);
    data->Recordset()->setAbsolutePosition(2);
    store->UpdateRptCompletion(list, data); // previous index 2
    EXPECT_EQ(Column("SELECT [Check Mark] FROM [Form 902]"), (QStringList{"0", "1", "2"}));
}

TEST_F(RepeatedItemsTest, OneRecordHidesTheListAndNoneLeavesTheSelection)
{
    store->InitializeDataControl(data);
    EXPECT_EQ(store->FillRptCombo(list, "Qualifying Person", data, ""), 0);
    // A list of fewer than two items offers no choice and is hidden. isHidden is asked because
    // isVisible would be false in any case while the form is not shown.
    EXPECT_TRUE(list->isHidden());
    AddPerson("Ann");
    EXPECT_EQ(store->FillRptCombo(list, "Qualifying Person", data, "[First Name]"), 1);
    EXPECT_TRUE(list->isHidden());
}

TEST_F(RepeatedItemsTest, PerItemValuesFollowTheirItemsAfterARemoval)
{
    // First load of each item: rows made, controls blanked.
    for (int item = 0; item < 3; ++item) {
        // Set to something other than blank first, so that the blank values after the load must
        // come from the load itself.
        chc2->setCheckState(Qt::Checked);
        question->SetValue(KivControls::Yes);
        store->LoadRptInfo(&form, 1, item);
        EXPECT_EQ(chc2->checkState(), Qt::Unchecked);
        EXPECT_EQ(question->Value(), KivControls::Neither);
        // Saved values by item: 0 is unchecked, No, Blank; 1 is unchecked, Yes, Partial; 2 is
        // checked, No, Complete. The three differ, so a mix-up after the removal shows.
        chc2->setCheckState(item == 2 ? Qt::Checked : Qt::Unchecked);
        question->SetValue(item == 1 ? KivControls::Yes : KivControls::No);
        button->SetDetailStatus(KivControls::DetailStatusEnums(item));
        store->SaveRptInfo(&form, 1, item);
    }
    EXPECT_EQ(Column("SELECT [Control Name] FROM [RptInfo] WHERE [RptIndex] = 0"),
              (QStringList{"chc#2", "oppPaid", "cmdCost"}));
    // Index -1 means no item is selected, and nothing may be written for it; the index list and
    // the final count would show extra rows.
    store->SaveRptInfo(&form, 1, -1);

    // Removes the rows of item 1 and moves item 2 down to index 1, leaving no gap.
    store->DeleteRptInfo(&form, 1, 1);
    EXPECT_EQ(Column("SELECT DISTINCT [RptIndex] FROM [RptInfo] ORDER BY [RptIndex]"), (QStringList{"0", "1"}));
    store->LoadRptInfo(&form, 1, 1); // the former item 2
    EXPECT_EQ(chc2->checkState(), Qt::Checked);
    EXPECT_EQ(question->Value(), KivControls::No);
    EXPECT_EQ(button->DetailStatus(), KivControls::Complete);
    store->LoadRptInfo(&form, 1, 0);
    EXPECT_EQ(chc2->checkState(), Qt::Unchecked);
    EXPECT_EQ(button->DetailStatus(), KivControls::Blank);

    store->DeleteRptInfo(QStringLiteral("Other's form"), 1, 0); // an apostrophe is data
    // Two items are left with three controls for each, 2 x 3 = 6; another form's name touches none
    // of them.
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [RptInfo]").toLong(), 6);
}

} // namespace
