/*
 * Checks that bound controls take their values from a Data control's current record and write
 * changes back when the record is left. SetUp builds a table with one filled and one all-Null
 * record, ties each of five controls to a field, binds them and then refreshes. The tests move the
 * recordset and look at the controls or, through a second recordset, at the stored values.
 */
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/EnumList.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PercentBox.h"
#include "platform/dao/Data.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

namespace {

// The input boxes and the code list load their bound property from the current
// record and write a changed value back when the record is left.
class InputBoxBindingTest : public DaoTest {
protected:
    void SetUp() override
    {
        db = workspace().CreateDatabase(path());
        db->CreateTable("Payers", {{"SSN", dbText},
                                   {"Paid", dbCurrency},
                                   {"Paid On", dbDate},
                                   {"Share", dbText},
                                   {"Code", dbText}});
        db->Execute("INSERT INTO [Payers] VALUES ('123-45-6789', 1234, #3/15/2001#, '0.25', '10')");
        db->Execute("INSERT INTO [Payers] VALUES (NULL, NULL, NULL, NULL, NULL)");
        data.setDatabaseName(path());
        data.setRecordSource("SELECT * FROM [Payers]");
        ssn.SetDataField("SSN");
        paid.SetDataField("Paid");
        paidOn.SetDataField("Paid On");
        share.SetDataField("Share");
        code.SetDataField("Code");
        // The list type is spelled out because pointers to five different classes give a braced
        // list no common type to deduce.
        for (BoundControl *control : std::initializer_list<BoundControl *>{&ssn, &paid, &paidOn, &share, &code})
            data.bind(control);
        // Refresh comes after the binding, so the controls already hold the first record when a
        // test starts.
        data.Refresh();
    }

    std::shared_ptr<Database> db;
    Data data;
    NumberBox ssn;
    CurrencyBox paid;
    DateBox paidOn;
    PercentBox share;
    EnumList code;
};

TEST_F(InputBoxBindingTest, LoadsTheRecordAndBlanksForNull)
{
    EXPECT_EQ(ssn.Value(), Variant("123-45-6789"));
    EXPECT_EQ(paid.Text(), "1,234");
    EXPECT_EQ(paidOn.Text(), "03/15/01");
    // The field holds the fraction 0.25 as text and the box shows it as 25 percent.
    EXPECT_EQ(share.Text(), "25");
    EXPECT_EQ(code.EnumCode(), "10");
    // Loading must not count as an edit, or merely moving through the records would write values
    // back.
    for (const BoundControl *control : std::initializer_list<const BoundControl *>{&ssn, &paid, &paidOn, &share, &code})
        EXPECT_FALSE(control->DataChanged()) << control->metaObject()->className();

    // Each Null empties its control; the masked boxes go back to their blank patterns.
    data.Recordset()->MoveNext();
    EXPECT_EQ(ssn.NumberTextBox()->text(), "___-__-____");
    EXPECT_EQ(paid.Text(), "");
    EXPECT_EQ(paidOn.Text(), "__/__/__");
    EXPECT_EQ(share.Text(), "");
    EXPECT_EQ(code.EnumCode(), "");
}

TEST_F(InputBoxBindingTest, ChangedValuesAreWrittenBack)
{
    ssn.SetValue(Variant("987-65-4321"));
    paid.SetValue(Variant(50));
    // Read month first, so this is 1 April 2002.
    paidOn.SetValue(Variant("4/1/2002"));
    share.SetValue(Variant(0.5));
    code.SetEnumCode("9");
    // Leaving the record is what triggers the write; no explicit update is called.
    data.Recordset()->MoveNext();

    // A separate snapshot starts at the first record and reads what was stored, not what the
    // controls still hold. Share is a text field, so 0.5 comes back as "0.5".
    auto rs = db->OpenRecordset("SELECT * FROM [Payers]", dbOpenSnapshot);
    EXPECT_EQ(rs->value("SSN"), Variant("987-65-4321"));
    EXPECT_EQ(rs->value("Paid").toCurrency(), Currency::fromLong(50));
    EXPECT_EQ(rs->value("Paid On").toQDate(), QDate(2002, 4, 1));
    EXPECT_EQ(rs->value("Share"), Variant("0.5"));
    EXPECT_EQ(rs->value("Code"), Variant("9"));
}

} // namespace
