/*
 * Checks how a processing status code splits into four one-letter parts, and how processing info
 * set on an open client file comes back after closing and reopening it. The first test works on a
 * bare object without a store; the second goes through the store to the database record.
 */
#include "tests/PLGlobal/clientdata/ClientDataFixture.h"

#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "platform/dao/Database.h"

TEST(ProcessingInfo, StatusCode)
{
    CProcessingInfo info(nullptr);
    // Short codes are padded with X, long ones are cut after four letters, and a NUL character
    // ends the code: "A", NUL, "BC" gives AXXX.
    struct Case {
        QString code;
        const char *expected;
    } cases[] = {{"AB", "ABXX"}, {"ABCDEF", "ABCD"}, {"", "XXXX"}, {QString("A") + QChar(0) + "BC", "AXXX"}};
    for (const Case &c : cases) {
        info.SetStatus(c.code);
        EXPECT_EQ(info.CCStatus() + info.CalcStatus() + info.FedAckStatus() + info.StateAckStatus(),
                  c.expected);
    }
}

TEST_F(ClientDataTest, ProcessingRecordRoundTrip)
{
    store->FileNew();
    CProcessingInfo &info = *store->ProcessingInfo;
    EXPECT_EQ(info.CCStatus(), "X");
    EXPECT_FALSE(info.FileFederalELF);

    EXPECT_TRUE(info.SetOtherInfo("DCN", Variant("12345")).isEmpty());
    EXPECT_EQ(info.GetOtherInfo("DCN"), Variant("12345"));
    // SetOtherInfo wrote the column; the DCN member does not follow it.
    EXPECT_EQ(info.DCN, "");
    info.SetOtherInfo("No Such Column", Variant(1));
    EXPECT_TRUE(info.GetOtherInfo("No Such Column").isEmpty());

    info.FileFederalELF = true;
    info.TrackNumber = "T-1";
    info.SetStatus("AC");
    const QString file = store->FileName();
    store->FileClose(true);
    ASSERT_TRUE(store->FileOpen(file));
    EXPECT_TRUE(store->ProcessingInfo->FileFederalELF);
    EXPECT_EQ(store->ProcessingInfo->TrackNumber, "T-1");
    EXPECT_EQ(store->ProcessingInfo->CalcStatus(), "C");
    EXPECT_EQ(store->ProcessingInfo->StateAckStatus(), "X");
    // Saving updates the one record rather than adding a second.
    auto rs = store->GetDatabase()->OpenRecordset("SELECT * FROM [Return Processing Info]", dbOpenSnapshot);
    EXPECT_EQ(rs->RecordCount(), 1);
}
