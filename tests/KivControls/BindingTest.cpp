/*
 * Drives a YesNo and a PicCommand through one Data control over a table of two rows: Y with status
 * 2, then Nulls. Moving to a record loads both controls, and leaving it or calling UpdateRecord
 * writes changed values back. The tests check what was written through the database object, not
 * through the controls.
 */
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "platform/dao/Data.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

using namespace KivControls;

namespace {

// Bound properties carry a control's value to and from its data control.
class BindingTest : public DaoTest {
protected:
    void SetUp() override
    {
        db = workspace().CreateDatabase(path());
        db->CreateTable("Answers", {{"Answer", dbText}, {"Status", dbLong}});
        db->Execute("INSERT INTO [Answers] ([Answer], [Status]) VALUES ('Y', 2)");
        db->Execute("INSERT INTO [Answers] ([Answer], [Status]) VALUES (NULL, NULL)");
        data.setDatabaseName(path());
        data.setRecordSource("SELECT * FROM [Answers]");
        // Fields and bindings are set before Refresh, which loads the first row into both
        // controls.
        yn.SetDataField("Answer");
        cmd.SetDataField("Status");
        data.bind(&yn);
        data.bind(&cmd);
        data.Refresh();
    }
    Variant Stored(const char *field)
    {
        // A new snapshot stands on its first row, so this answers for that row only, wherever data
        // has moved.
        auto rs = db->OpenRecordset("SELECT * FROM [Answers]", dbOpenSnapshot);
        return rs->value(field);
    }

    std::shared_ptr<Database> db;
    Data data;
    YesNo yn;
    PicCommand cmd;
};

TEST_F(BindingTest, LoadsWithoutMarkingChangedAndNullGivesNeitherAndBlank)
{
    EXPECT_EQ(yn.Value(), Yes);
    EXPECT_EQ(cmd.DetailStatus(), Complete);
    EXPECT_FALSE(yn.DataChanged());
    EXPECT_FALSE(cmd.DataChanged());
    data.Recordset()->MoveNext();
    EXPECT_EQ(yn.Value(), Neither);
    EXPECT_EQ(cmd.DetailStatus(), Blank);
}

TEST_F(BindingTest, ChangedValuesAreSavedWhenTheRecordIsLeft)
{
    yn.SetValue(No);
    cmd.SetDetailStatus(Partial);
    EXPECT_TRUE(yn.DataChanged());
    EXPECT_TRUE(cmd.DataChanged());
    data.Recordset()->MoveNext();
    EXPECT_EQ(Stored("Answer"), Variant("N"));
    EXPECT_EQ(Stored("Status"), Variant(1));

    // This is the Null row. Nothing sets cmd here: the Blank it loaded is what ends up stored as
    // 0.
    yn.SetValue(Yes);
    yn.SetValue(Neither); // back to unanswered: stored as Null
    data.UpdateRecord();
    auto rs = db->OpenRecordset("SELECT * FROM [Answers]", dbOpenSnapshot);
    rs->MoveNext();
    EXPECT_TRUE(rs->value("Answer").isNull());
    EXPECT_EQ(rs->value("Status"), Variant(0)); // never Null
}

} // namespace
