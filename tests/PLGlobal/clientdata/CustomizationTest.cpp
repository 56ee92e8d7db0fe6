#include "tests/PLGlobal/clientdata/ClientDataFixture.h"

#include "PLGlobal/clientdata/ClosedFileMark.h"

class CustomizationTest : public ClientDataTest {
protected:
    // Puts a [Firm Info] row into the master template and starts a new store.
    void StartWithFirmRow(const QString &values)
    {
        RunOnClosedFile(MasterTemplate(),
                        {"DELETE * FROM [Firm Info]",
                         "INSERT INTO [Firm Info] ([Name 1],[Internet Address],[Code],[Show Detail],[Allow ELF],"
                         "[Allow Import]) VALUES (" + values + ")"});
        store = std::make_unique<CClientData>();
        store->Initialize();
    }
};

TEST_F(CustomizationTest, StartUpWithoutImageReadsTheFirmFacts)
{
    StartWithFirmRow("'Kiv & Co','www.example.com','4711','x','X',''");
    EXPECT_EQ(store->FirmName1(), "Kiv & Co");
    EXPECT_EQ(store->FirmInternetAddress(), "www.example.com");
    EXPECT_TRUE(store->FirmShowDetail);
    EXPECT_TRUE(store->FirmAllowELF);
    EXPECT_FALSE(store->FirmAllowImport);
    // Without an image the stored code is taken as it stands, never scrambled.
    EXPECT_EQ(store->FirmPassword(), "4711");
    EXPECT_FALSE(store->ReadDefaultCustomization());
    EXPECT_EQ(store->FirmPassword(), "4711");
    EXPECT_TRUE(ClosedFileMark::IsMarked(MasterTemplate()));
}

TEST_F(CustomizationTest, OpenedFileRefreshesFirmFactsUnlessItHasNone)
{
    StartWithFirmRow("'Master Firm','','','','',''");
    store->FileNew();
    store->GetDatabase()->Execute("UPDATE [Firm Info] SET [Name 1] = 'Client Firm'");
    const QString withFirm = store->FileName();
    store->FileClose(true);
    ASSERT_TRUE(store->FileOpen(withFirm));
    EXPECT_EQ(store->FirmName1(), "Client Firm");
    store->GetDatabase()->Execute("DELETE * FROM [Firm Info]");
    store->FileClose(true);
    ASSERT_TRUE(store->FileOpen(withFirm));
    EXPECT_EQ(store->FirmName1(), "Client Firm");
}

TEST_F(CustomizationTest, AnImageThatCannotBeReadKeepsEverything)
{
    StartWithFirmRow("'Firm','','4711','','',''");
    const QString image = appPath + "DEFAULT.C1I";
    {
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(200, 'x'));
    }
    script.answer(vbOK);
    EXPECT_FALSE(store->ReadDefaultCustomization());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith("An error occurred attempting to open the file "));
    EXPECT_TRUE(QFileInfo::exists(image));
    EXPECT_EQ(store->FirmPassword(), "4711");
}
