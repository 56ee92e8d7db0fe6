/*
 * Checks the named settings a client file keeps: options, which are columns of a single record,
 * and miscellaneous entries, which are one record per name. A "master/" prefix sends an option to
 * the master template instead of the open file.
 */
#include "tests/PLGlobal/clientdata/ClientDataFixture.h"

#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "platform/dao/Database.h"
#include "platform/values/VbError.h"

TEST_F(ClientDataTest, OptionsEntries)
{
    store->FileNew();
    // An unknown column reads as an empty string, while a known column without a value reads as
    // Null.
    EXPECT_EQ(store->GetOptionsEntry("No Such Column"), Variant(QString()));
    EXPECT_TRUE(store->GetOptionsEntry("Source").isNull());

    store->GetDatabase()->Execute("DELETE * FROM [Options]");
    EXPECT_EQ(store->GetOptionsEntry("Source"), Variant(QString()));
    // With the record gone, setting an option creates it anew; setting an unknown column is
    // ignored.
    store->SetOptionsEntry("Source", Variant("7"));
    store->SetOptionsEntry("No Such Column", Variant("x"));
    EXPECT_EQ(store->GetOptionsEntry("Source"), Variant("7"));
    auto rs = store->GetDatabase()->OpenRecordset("SELECT * FROM [Options]", dbOpenSnapshot);
    EXPECT_EQ(rs->RecordCount(), 1);
}

TEST_F(ClientDataTest, MasterTemplateOptions)
{
    // The prefix is matched in any case, and no client file need be open.
    store->SetOptionsEntry("MASTER/Source", Variant("42"));
    EXPECT_TRUE(ClosedFileMark::IsMarked(MasterTemplate()));
    EXPECT_EQ(store->GetOptionsEntry("master/Source"), Variant("42"));
    EXPECT_TRUE(store->GetOptionsEntry("Source").toString().isEmpty()); // no file open

    QFile::remove(MasterTemplate());
    // The missing template raises a message, and the read then gives an empty value.
    script.answer(vbOK);
    EXPECT_TRUE(store->GetOptionsEntry("master/Source").isEmpty());
}

TEST_F(ClientDataTest, MiscellaneousEntries)
{
    store->FileNew();
    EXPECT_TRUE(store->GetMiscEntry("W-2 Group ID").isEmpty());
    store->SetMiscEntry("W-2 Group ID", Variant(5));
    // Values are kept as text: the number 5 comes back as "5".
    EXPECT_EQ(store->GetMiscEntry("W-2 Group ID"), Variant("5"));
    store->SetMiscEntry("W-2 Group ID", Variant(6));
    store->SetMiscEntry("It's", Variant("quoted"));
    EXPECT_EQ(store->GetMiscEntry("It's"), Variant("quoted"));
    auto rs = store->GetDatabase()->OpenRecordset("SELECT * FROM [Miscellaneous]", dbOpenSnapshot);
    // Setting a name again replaces its record, so three writes leave two.
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_THROW(store->SetMiscEntry("Null", Variant::null()), VbError);
}
