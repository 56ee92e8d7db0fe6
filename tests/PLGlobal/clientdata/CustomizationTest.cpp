#include "tests/PLGlobal/clientdata/ClientDataFixture.h"

#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/FirmCode.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/interchange/DataImageSaver.h"
#include "platform/registry/Registry.h"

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

    // A customization image "default.c1i" in the program folder, made from a
    // copy of the template changed by the statements.
    void PutCustomizationImage(const QStringList &statements)
    {
        const QString source = appPath + "customization.mdb";
        QFile::remove(source);
        ASSERT_TRUE(QFile::copy(MasterTemplate(), source));
        RunOnClosedFile(source, statements);
        ClosedFileMark::SetFileMark(source, false);
        DBEngine engine;
        auto db = engine.Workspaces(0).OpenDatabase(source, true, true);
        ASSERT_TRUE(DataImageSaver(*db, ClientHeaderRecord(), QString(), appPath + "default.c1i").Save());
        db->Close();
    }

    QString MasterValue(const QString &sql)
    {
        const bool marked = ClosedFileMark::IsMarked(MasterTemplate());
        ClosedFileMark::SetFileMark(MasterTemplate(), false);
        QString value;
        {
            DBEngine engine;
            auto rs = engine.Workspaces(0).OpenDatabase(MasterTemplate(), false, true)->OpenRecordset(sql);
            value = rs->Eof() ? QString() : FieldText(rs->value(0));
        }
        if (marked)
            ClosedFileMark::SetFileMark(MasterTemplate(), true);
        return value;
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

TEST_F(CustomizationTest, AnImageThatCannotBeUnpackedKeepsEverything)
{
    StartWithFirmRow("'Firm','','4711','','',''");
    const QString image = appPath + "DEFAULT.C1I";
    {
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(200, 'x'));
    }
    const QByteArray master = Bytes(MasterTemplate());
    // Named as the firm's customization image, with why; told once a start.
    script.answer(vbOK);
    EXPECT_FALSE(store->ReadDefaultCustomization());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(
        "The firm's customization image '" + image +
        "' could not be loaded: the organizer goes on without it, and the image is kept.\n\n"
        "An error occurred attempting to open the file " + image + ".\n\nError "))
        << script.shown()[0].text.toStdString();
    EXPECT_FALSE(store->ReadDefaultCustomization());
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(Bytes(image), QByteArray(200, 'x'));
    EXPECT_EQ(Bytes(MasterTemplate()), master);
    EXPECT_EQ(store->FirmPassword(), "4711");
}

TEST_F(CustomizationTest, ImageLoadsIntoTheMasterAndScramblesTheCodeOnce)
{
    PutCustomizationImage({"DELETE * FROM [Firm Info]",
                           "INSERT INTO [Firm Info] ([Name 1],[Code],[Allow Import]) VALUES ('New Firm','1234','X')",
                           "INSERT INTO [Miscellaneous] ([Keyword],[Value]) VALUES ('From Image','1')"});
    EXPECT_TRUE(store->ReadDefaultCustomization());
    const QString password = EncodeFirmCode(1234, true);
    EXPECT_EQ(store->FirmPassword(), password);
    EXPECT_EQ(store->FirmName1(), "New Firm");
    EXPECT_TRUE(store->FirmAllowImport);
    EXPECT_EQ(MasterValue("SELECT [Code] FROM [Firm Info]"), password);
    EXPECT_EQ(MasterValue("SELECT [Value] FROM [Miscellaneous]"), "1");
    EXPECT_FALSE(QFileInfo::exists(appPath + "default.c1i"));
    EXPECT_TRUE(ClosedFileMark::IsMarked(MasterTemplate()));

    // A later image without [Firm Info] leaves the stored password alone.
    PutCustomizationImage({"DELETE * FROM [Firm Info]", "DELETE * FROM [Miscellaneous]",
                           "INSERT INTO [Miscellaneous] ([Keyword],[Value]) VALUES ('Second','2')"});
    EXPECT_TRUE(store->ReadDefaultCustomization());
    EXPECT_EQ(store->FirmPassword(), password);
    EXPECT_EQ(MasterValue("SELECT [Code] FROM [Firm Info]"), password);
    EXPECT_EQ(MasterValue("SELECT [Keyword] FROM [Miscellaneous]"), "Second"); // the table was replaced
    EXPECT_EQ(MasterValue("SELECT Count(*) FROM [Miscellaneous]"), "1");

    // New client files carry the firm's data.
    store->FileNew();
    EXPECT_EQ(store->FirmName1(), "New Firm");
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(' ').toStdString();
}

// The firm's code is a number as the image writes it, whose whole part is
// scrambled; any other form ("&H32", "5E1") is told with its field and
// value, and the template and the firm's facts stay as they were, the
// image kept.
TEST_F(CustomizationTest, AFirmCodeIsANumberAsWrittenOrTheImageIsRefused)
{
    StartWithFirmRow("'Old Firm','','4711','','',''");
    // Codes of different lengths: an image refused once is passed over until it changes.
    for (const char *code : {"&H32", "5E1", ".2E10", "1,2345"}) {
        SCOPED_TRACE(code);
        PutCustomizationImage({"DELETE * FROM [Firm Info]",
                               QStringLiteral("INSERT INTO [Firm Info] ([Name 1],[Code]) VALUES ('New Firm','%1')")
                                   .arg(QLatin1String(code))});
        const QString image = appPath + "default.c1i";
        const QByteArray master = Bytes(MasterTemplate());
        DialogScript boxes;
        boxes.answer(vbOK);
        EXPECT_FALSE(store->ReadDefaultCustomization());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  "The firm's customization image '" + image +
                      "' could not be loaded: the organizer goes on without it, and the image is kept.\n\n"
                      "An error occurred attempting to process table Firm Info.\n\nError: \t\t3421, Data type "
                      "conversion error.\nField: \t\tCode\nValue: \t\t" +
                      QLatin1String(code) + "\nProcedure: \tReadDefaultCustomization");
        EXPECT_EQ(Bytes(MasterTemplate()), master);
        EXPECT_EQ(store->FirmName1(), "Old Firm");
        EXPECT_EQ(store->FirmPassword(), "4711");
        EXPECT_TRUE(QFileInfo::exists(image));
        QFile::remove(image);
    }
    PutCustomizationImage({"DELETE * FROM [Firm Info]", "INSERT INTO [Firm Info] ([Code]) VALUES (' 12.7 ')"});
    EXPECT_TRUE(store->ReadDefaultCustomization());
    EXPECT_EQ(store->FirmPassword(), EncodeFirmCode(12, true));
}

// The firm's image is read as every image is: a text in UTF-8 keeps its
// letters (read as Windows-1252, "Müller" became "MÃ¼ller").
TEST_F(CustomizationTest, AnImageInUtf8KeepsItsLetters)
{
    const QString text = appPath + "customization.txt";
    Write(text, QStringLiteral("/T Firm Info\r\n/R Müller & Søn – Tax\r\n/T Notes\r\n").toUtf8());
    QString failure;
    ASSERT_EQ(CompressionLibrary::ImplodeImage(text, appPath + "default.c1i", ClientHeaderRecord(), failure), 0)
        << failure.toStdString();
    QFile::remove(text);
    EXPECT_TRUE(store->ReadDefaultCustomization());
    EXPECT_EQ(store->FirmName1(), QStringLiteral("Müller & Søn – Tax"));
    EXPECT_EQ(MasterValue("SELECT [Name 1] FROM [Firm Info]"), QStringLiteral("Müller & Søn – Tax"));
}

// An image one of whose tables cannot be loaded (a W-2 amount the template
// cannot keep as written) is told once and changes nothing of the template,
// not the tables before it nor the rows before the refused one; the image
// stays for another try.
TEST_F(CustomizationTest, AnImageThatCannotBeLoadedWholeChangesNothingAndIsKept)
{
    StartWithFirmRow("'Old Firm','','4711','','',''");
    const QString text = appPath + "customization.txt";
    Write(text, "/T Firm Info\r\n/R New Firm\r\n/T Miscellaneous\r\n/R From Image\t1\r\n"
                "/T Form 352\r\n/R Wages\t3521\tT\tAcme Tools\t\t\t\t52000\r\n"
                "/R Wages\t3521\tS\tBeta Co\t\t\t\t5120.123456\r\n/T Notes\r\n");
    QString failure;
    const QString image = appPath + "default.c1i";
    ASSERT_EQ(CompressionLibrary::ImplodeImage(text, image, ClientHeaderRecord(), failure), 0) << failure.toStdString();
    QFile::remove(text);
    const QByteArray master = Bytes(MasterTemplate());
    const QByteArray packed = Bytes(image);

    // Named as the firm's image, not taken for a client's W-2; told once a
    // start (the install at start-up asks again), again once it changed.
    script.answer(vbOK);
    EXPECT_FALSE(store->ReadDefaultCustomization());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              "The firm's customization image '" + image +
                  "' could not be loaded: the organizer goes on without it, and the image is kept.\n\n"
                  "An error occurred attempting to process table Form 352.\n\nError: \t\t" +
                  script.shown()[0].text.section("Error: \t\t", 1, 1).section('\n', 0, 0) +
                  "\nField: \t\tTaxable Wages\nValue: \t\t5120.123456\nProcedure: \tLoadTableFromImage");
    EXPECT_FALSE(store->ReadDefaultCustomization());
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(Bytes(MasterTemplate()), master);
    EXPECT_EQ(MasterValue("SELECT [Name 1] FROM [Firm Info]"), "Old Firm");
    EXPECT_EQ(MasterValue("SELECT Count(*) FROM [Miscellaneous] WHERE [Keyword] = 'From Image'"), "0");
    EXPECT_EQ(MasterValue("SELECT Count(*) FROM [Form 352]"), "0");
    EXPECT_EQ(Bytes(image), packed);
    EXPECT_EQ(store->FirmPassword(), "4711");
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(' ').toStdString();

    Write(image, packed + "x");
    script.answer(vbOK);
    EXPECT_FALSE(store->ReadDefaultCustomization());
    EXPECT_EQ(script.shown().size(), 2);
}

TEST_F(CustomizationTest, BrandelModeSetsTheAccountantsDefaults)
{
    const QString key = "Software\\Kiv INCORPORATED\\Quorrel Organizer";
    ASSERT_TRUE(Registry::writeNumber(HKEY_LOCAL_MACHINE, key, "Source", 5));
    RunOnClosedFile(MasterTemplate(),
                    {"DELETE * FROM [Questions]", "DELETE * FROM [Panel Status]",
                     "INSERT INTO [Questions] ([TextFormID],[Category Code],[Include/Exclude]) VALUES ('Personal',700,'Y')",
                     "INSERT INTO [Panel Status] ([Category #],[Panel #],[Answer]) VALUES (7,8,'Y')",
                     "INSERT INTO [Panel Status] ([Category #],[Panel #],[Answer]) VALUES (8,0,Null)"});
    store = std::make_unique<CClientData>();
    store->KivBrandel = true;
    store->Initialize();
    EXPECT_EQ(MasterValue("SELECT [Include/Exclude] FROM [Questions]"), "N");
    EXPECT_EQ(MasterValue("SELECT [Answer] FROM [Panel Status] WHERE [Category #] = 7"), "");
    EXPECT_EQ(MasterValue("SELECT [Answer] FROM [Panel Status] WHERE [Category #] = 8"), "Y");
    EXPECT_EQ(MasterValue("SELECT [Source] FROM [Options]"), "5");
    EXPECT_FALSE(Registry::readValue(HKEY_LOCAL_MACHINE, key, "Source").has_value());
    EXPECT_TRUE(ClosedFileMark::IsMarked(MasterTemplate()));
}

// A batch run reads the template through a copy of its own: the firm's
// image and the accountant's defaults go into that copy, which goes with
// the run; the template keeps its bytes and its time, the image and the
// setting stay for the organizer.
TEST_F(CustomizationTest, ABatchRunLoadsTheImageAndTheDefaultsIntoItsOwnCopyOnly)
{
    const QString key = "Software\\Kiv INCORPORATED\\Quorrel Organizer";
    ASSERT_TRUE(Registry::writeNumber(HKEY_LOCAL_MACHINE, key, "Source", 5));
    PutCustomizationImage({"DELETE * FROM [Firm Info]", "INSERT INTO [Firm Info] ([Name 1]) VALUES ('New Firm')"});
    const QString image = appPath + "default.c1i";
    const QByteArray master = Bytes(MasterTemplate());
    const QDateTime changed = QFileInfo(MasterTemplate()).lastModified();
    store = std::make_unique<CClientData>();
    store->BatchRun = true;
    store->KivBrandel = true;
    store->Initialize();
    EXPECT_EQ(store->FirmName1(), "New Firm");
    const QString copy = store->MasterTemplateFile();
    ASSERT_NE(copy, MasterTemplate());
    {
        DBEngine engine;
        auto rs = engine.Workspaces(0).OpenDatabase(copy, false, true)->OpenRecordset("SELECT [Source] FROM [Options]");
        EXPECT_EQ(FieldText(rs->value(0)), "5");
    }
    EXPECT_EQ(Bytes(MasterTemplate()), master);
    EXPECT_EQ(QFileInfo(MasterTemplate()).lastModified(), changed);
    EXPECT_TRUE(QFileInfo::exists(image));
    EXPECT_TRUE(Registry::readValue(HKEY_LOCAL_MACHINE, key, "Source").has_value());
    store.reset();
    EXPECT_FALSE(QFileInfo::exists(copy));
}

// The accountant's Source written as text is a whole number as a file
// writes one: another form ("2.5", "&H7", "7 firms") is no source, never
// rounded or cut to one, and the setting stays.
TEST_F(CustomizationTest, ASourceWrittenAsTextIsAWholeNumberOrNone)
{
    const QString key = "Software\\Kiv INCORPORATED\\Quorrel Organizer";
    const struct {
        const char *written, *stored;
    } sources[] = {{" 7 ", "7"}, {"2.5", ""}, {"&H7", ""}, {"7 firms", ""}};
    for (const auto &source : sources) {
        SCOPED_TRACE(source.written);
        ASSERT_TRUE(Registry::writeString(HKEY_LOCAL_MACHINE, key, "Source", source.written));
        RunOnClosedFile(MasterTemplate(), {"UPDATE [Options] SET [Source] = Null"});
        store = std::make_unique<CClientData>();
        store->KivBrandel = true;
        store->Initialize();
        EXPECT_EQ(MasterValue("SELECT [Source] FROM [Options]"), source.stored);
        EXPECT_EQ(Registry::readValue(HKEY_LOCAL_MACHINE, key, "Source").has_value(), !*source.stored);
        store.reset();
    }
}
