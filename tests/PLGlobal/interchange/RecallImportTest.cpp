#include "RecallFixture.h"

#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/LibraryVersion.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/QueryRows.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Recall files opened as client files, over the full master template with
// the recall tests' forms and an Ohio state form.
class RecallImportTest : public RecallTest {
protected:
    QStringList MasterRows() const override
    {
        return RecallTest::MasterRows() +
               QStringList{"INSERT INTO [State Form Info] ([Form Number],[State Name],[TSJ Box],[Pay Box],[Date Box],"
                           "[Op Box],[Prior Year Tax Box]) VALUES (3601,'Ohio',10,20,30,40,50)"};
    }

    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        Run("UPDATE [General] SET [Client ID] = 'C-17', [Office Group ID] = 'North'");
        const QString file = store->FileName();
        store->FileClose(true);
        ASSERT_TRUE(store->FileOpen(file));
    }

    // A client with every kind of section a recall file carries but notes:
    // forms with entities, repeated groups, a child table and a paragraph,
    // state payments, form 279 and other data with a paragraph, a K-1 of
    // each layout, an interest payer the import moves to its own form.
    void MakeClient()
    {
        store->SetTpName("Pat", "O'Brien");
        store->SetTpSSN("123-45-6789");
        ASSERT_TRUE(store->FileSave());
        Run("UPDATE [Form 101] SET [Filing Status] = '2', [State] = 'OH', [DOB] = #1/2/1960# "
            "WHERE [Group Name] = 'Taxpayer'");
        Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name]) VALUES ('Spouse',2,'Lee')");
        for (const char *name : {"Kim", "Al"})
            Run(QStringLiteral("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Dependent Number]) "
                               "VALUES ('Dependents',3,'%1',1)").arg(name));
        Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[Street],[City of Residence],[ZIP]) "
            "VALUES ('Address',4,'1 Main St','Akron','44301')");
        Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Amount],[Description]) "
            "VALUES ('Income',1711,2,4500,'Consulting  for O''Hare')");
        Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Income',1711,3,-75.5)");
        for (const char *a : {"a1", "a2", "a3", "a4"})
            Run(QStringLiteral("INSERT INTO [Form 172] ([Group Name],[Group ID],[A]) VALUES ('Lines',1721,'%1')").arg(a));
        for (int amount : {10, 20})
            Run(QStringLiteral("INSERT INTO [Form 181] ([Group Name],[Group ID],[Entity],[Parent Entity],[Parent Form],"
                               "[Amount]) VALUES ('Detail',1811,1,2,171,%1)").arg(amount));
        // Paragraphs whose last line has one character or none.
        Db().Execute("INSERT INTO [Form 323] ([Group Name],[Group ID],[Entity],[Explanation]) VALUES (?,?,?,?)",
                     {"Adoption Expenses", 3231, 1, "Hello World!\r\nx"});
        Run("INSERT INTO [State Tax Info] ([State Name],[State Code],[Overpayment Applied-T],[Prior Year Tax]) "
            "VALUES ('Ohio','OH',100,900)");
        for (const char *date : {"#4/15/2001#", "#6/15/2001#"})
            Run(QStringLiteral("INSERT INTO [State Estimated Payments] ([State Name],[State Code],[Payment #],"
                               "[Amount - T],[Date - T]) VALUES ('Ohio','OH',1,250,%1)").arg(date));
        for (const char *row : {"'30','a'", "'36',''", "'48','d'", "'7A','x'"})
            Run(QStringLiteral("INSERT INTO [Other Data] ([Form],[Sheet],[Entity],[Parent Form],[Parent Entity],"
                               "[Box],[Value]) VALUES (279,1,1,0,0,%1)").arg(row));
        Run("INSERT INTO [Other Data] ([Form],[Sheet],[Entity],[Box],[Value]) VALUES (400,1,3,'5','77')");
        Run("INSERT INTO [Other Data] ([Form],[Sheet],[Entity],[Box],[Value]) VALUES (400,1,3,'30','p~')");
        Db().Execute("INSERT INTO [Paragraphs] ([Form],[Entity],[Sheet],[Box],[Paragraph]) VALUES (400,3,1,'30',?)",
                     {Variant(QStringLiteral("Line one") + QString(2, QChar(1)) + QString(2, QChar(1)))});
        Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Name of Passthrough Entity],[Employer ID Number]) "
            "VALUES (1,'P','K-1','Acme LP','12-3456789')");
        Run("INSERT INTO [K-1 Data2] ([Entity],[Line 1a],[Line 1a - P],[Line 3]) VALUES (1,1500,1200,300)");
        Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Name of Passthrough Entity]) "
            "VALUES (2,'P','1065','Smith & O''Neil')");
        Run("INSERT INTO [K-1 Data2] ([Entity],[Line 2],[Line 4a1 - P]) VALUES (2,42,7)");
        Run("INSERT INTO [Form 157] ([Group Name],[Group ID],[Source],[Savings/Loans Bank and Other]) "
            "VALUES ('Interest Income and Intangibles',1571,'First Bank',12)");
    }

    // Rows of a query, each as its values joined by "|".
    QStringList Rows(const QString &sql) { return QueryRows(Db(), sql, QStringLiteral("Null")); }

    // The files of the data folder and of the temporary folder.
    QStringList Leftovers() const
    {
        return QDir(DatabasePath()).entryList(QDir::Files | QDir::Hidden) + TempFiles();
    }

    // Files this process holds open under the test's program folder.
    QStringList OpenFiles() const
    {
        QStringList open;
        for (const QFileInfo &fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files))
            if (fd.symLinkTarget().startsWith(appPath))
                open << fd.symLinkTarget();
        return open;
    }

    // Writes text as a recall file in the data folder and opens it; False
    // when the open failed.
    bool OpenRecall(const QByteArray &text, const QString &name = "smithson.r1i")
    {
        ::Write(DatabasePath() + name, text);
        return store->FileOpen(DatabasePath() + name);
    }

    void CloseStoreFile()
    {
        store->FileClose(false);
        for (const QString &file : QDir(DatabasePath()).entryList({"*.pl1"}, QDir::Files))
            QFile::remove(DatabasePath() + file);
    }
};

TEST_F(RecallImportTest, ClientFileRoundTrips)
{
    MakeClient();
    const auto forms = [this] {
        return Rows("SELECT [Group Name],[Group ID],[Entity],[Amount],[Description] FROM [Form 171]") +
               Rows("SELECT [Group Name],[Group ID],[A],[B] FROM [Form 172]") +
               Rows("SELECT [Group ID],[Entity],[Parent Entity],[Parent Form],[Amount] FROM [Form 181]") +
               Rows("SELECT [Entity],[Explanation] FROM [Form 323]") +
               Rows("SELECT [Group Name],[First Name],[Last Name],[SSN],[DOB],[Filing Status],[State],[Street],[ZIP] "
                    "FROM [Form 101] ORDER BY [Group Name],[First Name]");
    };
    int postImport = 0;
    QObject::connect(store.get(), &CClientData::PostImportProcessingNeeded, [&] { ++postImport; });
    const auto readBack = [&] {
        EXPECT_EQ(postImport, 1);
        EXPECT_EQ(store->FileName(), DatabasePath() + "roundtrp.pl1");
        EXPECT_FALSE(QFileInfo::exists(DatabasePath() + "roundtrp.r1i"));
        EXPECT_TRUE(store->FromR6i());
        EXPECT_TRUE(store->IsProforma());
        EXPECT_EQ(store->FilingStatus(), 2);
        EXPECT_EQ(store->CachedClientID(), "C-17");
        EXPECT_EQ(store->CachedOfficeGroupID(), "North");
        EXPECT_EQ(Rows("SELECT [K-1 Data].[Entity],[Form],[Code],[Proformaed],[Name of Passthrough Entity],[Line 2],"
                       "[Line 4a1 - P] "
                       "FROM [K-1 Data] INNER JOIN [K-1 Data2] ON [K-1 Data].Entity = [K-1 Data2].Entity "
                       "WHERE [Form] = '1065'"),
                  QStringList{"2|1065|P|True|Smith & O'Neil|42|7"});
        EXPECT_EQ(Rows("SELECT [Payment #],[Amount - T],[Date - T] FROM [State Estimated Payments] "
                       "WHERE NOT ISNULL([Amount - T])"),
                  (QStringList{"1|250|4/15/2001", "2|250|6/15/2001"}));
        // The K-1's pages went back into its tables.
        EXPECT_EQ(Rows("SELECT [Form],[Line 1a],[Line 1a - P],[Line 3] FROM [K-1 Data] INNER JOIN [K-1 Data2] "
                       "ON [K-1 Data].Entity = [K-1 Data2].Entity WHERE [K-1 Data].[Entity] = 1"),
                  QStringList{"K-1|1500|1200|300"});
        EXPECT_TRUE(Rows("SELECT * FROM [Other Data] WHERE [Form] IN (271,272,273)").isEmpty());
        // The interest payer went to the organizer's interest form.
        EXPECT_EQ(Rows("SELECT [Source],[Came From 157] FROM [Form 152]"), QStringList{"First Bank|True"});
    };
    ASSERT_NO_FATAL_FAILURE(RecallRoundTrip("roundtrp.r1i", {.kept = forms, .readBack = readBack}));

    // An amount edited after the round trip goes out as edited.
    Run("UPDATE [K-1 Data2] SET [Line 3] = 350 WHERE [Entity] = 1");
    ASSERT_TRUE(store->WriteRecallFile(TempFolder(), "t1i", false));
    const QString edited = QString::fromLatin1(::Bytes(RecallFile("t1i")));
    EXPECT_TRUE(edited.contains("\r\n.44  350\r\n")) << edited.toStdString();
    EXPECT_FALSE(edited.contains(".44  300"));
}

// The electronic-filing boxes the writer adds to form 491 come back as
// loose boxes of the form's first sheet, beside its table's boxes, and go
// out again in the same section.
TEST_F(RecallImportTest, ElectronicFilingBoxesRoundTrip)
{
    MakeClient();
    store->ProcessingInfo->FileFederalELF = true;
    store->ProcessingInfo->FileStateELF = true;
    Run("INSERT INTO [Form 491] ([Group Name],[Group ID],[File Balance Due Electronically],"
        "[Maximum Level of Refund for Electronic Filing]) VALUES ('General Information',4911,'Y',100)");
    RecallRoundTrip("elf.r1i", {.written = [](const QByteArray &written) {
                                    ASSERT_TRUE(written.contains(".1  Y\r\n.2  100\r\n.30  1\r\n.33  Y\r\n"))
                                        << written.toStdString();
                                },
                                .readBack = [this] {
                                    EXPECT_EQ(Rows("SELECT [Sheet],[Entity],[Box],[Value] FROM [Other Data] "
                                                   "WHERE [Form] = 491 ORDER BY [Box]"),
                                              (QStringList{"1|1|30|1", "1|1|33|Y"}));
                                }});
}

// Notes sections are numbered from 1 on their own: notes that came with a
// recall file go out again as they came.
TEST_F(RecallImportTest, NotesRoundTripToTheSameBytes)
{
    MakeClient();
    const QString eighteen = QStringList(18, "a line of the note").join("\r\n");
    for (int i = 1; i <= 3; ++i)
        Db().Execute("INSERT INTO [Notes] ([Category #],[Panel #],[Caption],[Notes]) VALUES (1,?,?,?)",
                     {i, "Note " + QString::number(i), eighteen});
    RecallRoundTrip("notes.r1i", {.written = [](const QByteArray &bytes) {
                        const QString written = QString::fromLatin1(bytes);
                        ASSERT_TRUE(written.contains(Header(240, 1, 1))) << written.toStdString();
                        ASSERT_TRUE(written.contains(Header(240, 1, 2))) << written.toStdString();
                    }});
}

// Recall files with LF or CR line ends alone read as with CR LF.
TEST_F(RecallImportTest, LineEndsOfAnyKind)
{
    store->FileClose(true);
    const QByteArray text = "\\@400\r\n\\&1\r\n.5  1\r\n.30 P 9\r\nHello\r\nyou\r\n\\@400\r\n.5  2\r\n\\**\r\n";
    for (const char *ending : {"\n", "\r"}) {
        SCOPED_TRACE(ending[0] == '\n' ? "LF" : "CR");
        QByteArray other = text;
        other.replace("\r\n", ending);
        ASSERT_TRUE(OpenRecall(other));
        EXPECT_EQ(Rows("SELECT [Sheet],[Box],[Value] FROM [Other Data]"), (QStringList{"1|5|1", "1|30|p~", "0|5|2"}));
        EXPECT_EQ(Rows("SELECT [Paragraph] FROM [Paragraphs]"),
                  QStringList{QStringLiteral("Hello") + QChar(1) + QChar(1) + QStringLiteral("you")});
        CloseStoreFile();
    }
}

// A recall file that gives no section, or that ends before its end line, is
// not taken: the user is told, and the file stays as it was.
TEST_F(RecallImportTest, FilesReadOnlyInPartAreRefusedAndKept)
{
    store->FileClose(true);
    const QStringList before = Leftovers();
    const QString name = DatabasePath() + "smithson.r1i";
    const struct {
        QByteArray text;
        QString message;
    } cases[] = {
        {"a text that is no recall file\r\n", "File '" + name + "' does not contain valid data."},
        {"\r\n.5  1\r\n\\**\r\n", "File '" + name + "' does not contain valid data."},
        {"\\@400\r\n.5  1\r\n\\@401\r\n.6  2\r\n",
         "File '" + name + "' ends before its end line: it may be incomplete, and it was not opened."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        DialogScript boxes;
        boxes.answer(vbOK);
        EXPECT_FALSE(OpenRecall(c.text));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(boxes.shown()[0].icon, vbExclamation);
        EXPECT_EQ(::Bytes(DatabasePath() + "smithson.r1i"), c.text);
        EXPECT_EQ(Leftovers(), before + QStringList{"smithson.r1i"});
        EXPECT_TRUE(store->FileName().isEmpty());
    }
}

TEST_F(RecallImportTest, EndLineAloneGivesTheTemplate)
{
    store->FileClose(true);
    QStringList statuses;
    QList<int> progress;
    int postImport = 0;
    QObject::connect(store.get(), &CClientData::StatusChanged, [&](const QString &s) { statuses << s; });
    QObject::connect(store.get(), &CClientData::ProgressChanged, [&](int p) { progress << p; });
    QObject::connect(store.get(), &CClientData::PostImportProcessingNeeded, [&] { ++postImport; });
    ASSERT_TRUE(OpenRecall("\\**\r\n"));
    EXPECT_EQ(postImport, 1);
    EXPECT_TRUE(store->FromR6i());
    EXPECT_FALSE(store->FromR6i());
    EXPECT_EQ(store->GetOptionsEntry("PL Version").toString(), LibraryVersionText());
    EXPECT_TRUE(Rows("SELECT * FROM [Other Data]").isEmpty());
    EXPECT_EQ(statuses.mid(0, 3), (QStringList{"Preparing file...", "Reading file...", "Processing file..."}));
    CloseStoreFile();

    // Reading rises to 100; processing starts again and rises to 88.
    progress.clear();
    ASSERT_TRUE(OpenRecall("\\@400\r\n.5  1\r\n\\@400\r\n.5  2\r\n\\**\r\n"));
    const int read = progress.indexOf(100);
    ASSERT_GE(read, 0);
    EXPECT_EQ(progress.mid(read + 1, 2), (QList<int>{44, 88}));
    EXPECT_EQ(Rows("SELECT [Box],[Value] FROM [Other Data]"), (QStringList{"5|1", "5|2"}));
}

// The accountant's client and office IDs stay with the client, also when
// the recall file carries no taxpayer.
TEST_F(RecallImportTest, IdsStayWithoutATaxpayer)
{
    store->FileClose(true);
    ASSERT_TRUE(OpenRecall("\\@400\r\n\\:1\r\n\\;North\r\n\\.C-17\r\n\\&1\r\n.5  1\r\n\\**\r\n"));
    EXPECT_EQ(Rows("SELECT [Client ID],[Office Group ID] FROM [General]"), QStringList{"C-17|North"});
    ASSERT_TRUE(store->WriteRecallFile(TempFolder(), "t1i", false));
    const QString written = QString::fromLatin1(::Bytes(TempFolder() + "/smithson.t1i"));
    EXPECT_TRUE(written.contains("\\@400\r\n\\:1\r\n\\;North\r\n\\.C-17\r\n")) << written.toStdString();
}

TEST_F(RecallImportTest, EmptyFileIsRefused)
{
    store->FileClose(true);
    const QStringList before = Leftovers();
    script.answer(vbOK);
    EXPECT_FALSE(OpenRecall(""));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "File '" + DatabasePath() + "smithson.r1i" +
                                          "' does not contain valid data.");
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_EQ(Leftovers(), before + QStringList{"smithson.r1i"});
}

// Hostile files: the import stops at the prompt and leaves nothing behind
// but the file itself, which is closed again.
TEST_F(RecallImportTest, StoppedImportLeavesNothingBehind)
{
    store->FileClose(true);
    const QStringList before = Leftovers();
    const QByteArray files[] = {
        "\\@abc\r\n.12  1\r\n\\**\r\n",                 // a section line that is no number
        "\\@101\r\n\\&99999\r\n.30  Pat\r\n\\**\r\n",   // a sheet beyond 16 bits
        "\\@400\r\n\\:&H32\r\n.5  1\r\n\\**\r\n",     // an entity number in the language's radix form
        "\\@1.71E2\r\n\\:1\r\n.5  1\r\n\\**\r\n",   // a section number in the language's exponent form
        "\\@400\r\n\\:1e3\r\n.5  1\r\n\\**\r\n",     // an entity number likewise
        "\\@171.4\r\n\\:1\r\n.5  1\r\n\\**\r\n",    // a section number with a fraction
    };
    for (const QByteArray &text : files) {
        DialogScript script;
        script.answer(vbNo);
        EXPECT_FALSE(OpenRecall(text)) << text.constData();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown()[0].text.startsWith("An error occurred attempting to process the file " +
                                                       DatabasePath() + "smithson.r1i" + "."))
            << script.shown()[0].text.toStdString();
        EXPECT_TRUE(script.shown()[0].text.endsWith("Continue procedure?")) << script.shown()[0].text.toStdString();
        EXPECT_EQ(script.shown()[0].buttons, vbYesNo);
        EXPECT_EQ(Leftovers(), before + QStringList{"smithson.r1i"});
        EXPECT_EQ(OpenFiles(), QStringList());
        EXPECT_TRUE(store->FileName().isEmpty());
    }
}

// A value the client file cannot keep as written is named, once, with
// what went with it; the rest is imported, and the recall file opened for
// editing is kept beside the client file made of it.
TEST_F(RecallImportTest, WhatCannotBeImportedIsToldOnceAndTheFileKept)
{
    store->FileClose(true);
    const QString file = DatabasePath() + "smithson.r1i";
    const QByteArray text = "\\@171\r\n\\:2\r\n\\&1\r\n.15M  Consulting \\M\\*\r\n.12  1448.123456\r\n"
                            "\\@171\r\n\\:3\r\n\\&2\r\n.12  1234,56\r\n"
                            "\\@171\r\n\\:4\r\n\\&3\r\n.12  12.5\r\n"
                            "\\@400\r\n\\:1\r\n\\&4\r\n.5  77\r\n\\**\r\n";
    script.answer(vbOK);
    ASSERT_TRUE(OpenRecall(text));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              "Not everything in the file '" + file + "' could be imported:\n"
              "Form 171, entity 2, box 12: '1448.123456' has more than four decimals or is too large an amount; "
              "its row, with box 15M, was not imported.\n"
              "Form 171, entity 3, box 12: '1234,56' is no amount; its row was not imported.\n\n"
              "Everything else was imported, and the file is kept.");
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_EQ(store->NotImported().size(), 2);
    EXPECT_EQ(Rows("SELECT [Entity],[Amount],[Description] FROM [Form 171]"), QStringList{"4|12.5|Null"});
    EXPECT_EQ(Rows("SELECT [Form],[Box],[Value] FROM [Other Data]"), QStringList{"400|5|77"});
    EXPECT_EQ(::Bytes(file), text);
    CloseStoreFile();

    // A file imported whole goes once its client file is in place.
    ASSERT_TRUE(OpenRecall("\\@171\r\n\\:4\r\n\\&3\r\n.12  1,234.5\r\n\\**\r\n", "jones.r1i"));
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(store->NotImported().isEmpty());
    EXPECT_EQ(Rows("SELECT [Amount] FROM [Form 171]"), QStringList{"1234.5"});
    EXPECT_FALSE(QFileInfo::exists(DatabasePath() + "jones.r1i"));
}

// Values as a recall file may write them, through the program's own open:
// each kept, dropped as a mark of no value, or named with its form, entity,
// box and value and what went with it, in the one message, and the recall
// file kept.
TEST_F(RecallImportTest, ValuesAreKeptOrNamed)
{
    store->FileClose(true);
    const QString file = DatabasePath() + "smithson.r1i";
    const QString income = "SELECT [Amount],[Description] FROM [Form 171]";
    const QByteArray rent = "\\@171\r\n\\:1\r\n.15M  Rent \\M\\*\r\n.12  ";
    // Ohio's first payment dated, its second 250.
    const auto ohio = [](const QByteArray &first, const QByteArray &payer = "T",
                         const QByteArray &date = "4/15/2001") {
        return "\\@3601\r\n\\:1\r\n.10  " + payer + "\r\n.20  " + first + "\r\n.30  " + date + "\r\n.21  250\r\n";
    };
    const QString payments = "SELECT [Payment #],[Amount - T],[Date - T] FROM [State Estimated Payments] "
                             "ORDER BY [Payment #]";
    const QStringList secondPaid{"1|Null|Null", "2|250|Null", "3|Null|Null", "4|Null|Null"};
    const auto notAboveZero = [](const QString &value) {
        return "Form 3601, entity 1, box 20: '" + value +
               "' is not above zero; estimated payment 1 of Ohio, dated 4/15/2001, was not imported.";
    };
    const struct {
        QByteArray sections;
        QString query;
        QStringList rows;
        QString named; // empty: nothing is named
    } cases[] = {
        {rent + "<5>", income, {"-5|Rent"}, {}},
        {rent + "#N/A", income, {"Null|Rent"}, {}},
        {rent + "#5", income, {},
         "Form 171, entity 1, box 12: '#5' is no amount; its row, with box 15M, was not imported."},
        {rent + "<5>9", income, {},
         "Form 171, entity 1, box 12: '<5>9' is no amount; its row, with box 15M, was not imported."},
        // A file that is UTF-8 throughout is read as UTF-8, any other as Windows-1252.
        {rent + "\xd9\xa1\xd9\xa2\xd9\xa3", income, {},
         "Form 171, entity 1, box 12: '\u0661\u0662\u0663' is no amount; its row, with box 15M, was not imported."},
        {rent + "5\xe9", income, {},
         "Form 171, entity 1, box 12: '5\u00e9' is no amount; its row, with box 15M, was not imported."},
        {ohio("300"), payments, {"1|300|4/15/2001", "2|250|Null", "3|Null|Null", "4|Null|Null"}, {}},
        {ohio("300", " t "), payments, {"1|300|4/15/2001", "2|250|Null", "3|Null|Null", "4|Null|Null"}, {}},
        {ohio("-5"), payments, secondPaid, notAboveZero("-5")},
        {ohio("-0.0001"), payments, secondPaid, notAboveZero("-0.0001")},
        {ohio("<5>"), payments, secondPaid, notAboveZero("<5>")},
        // Zero is a slot not paid, as a recall file may write it.
        {ohio("0"), payments, secondPaid, {}},
        {ohio("-549,755,813,888.07"), payments, {},
         "Form 3601, entity 1, box 20: '-549,755,813,888.07' has more than four decimals or is too large an "
         "amount; the estimated payments of Ohio were not imported."},
        {ohio("300", "T", "abc"), payments, {"1|300|Null", "2|250|Null", "3|Null|Null", "4|Null|Null"},
         "Form 3601, entity 1, box 30: 'abc' is no date; estimated payment 1 of Ohio was imported without it."},
        {ohio("300", "X"), payments, {},
         "Form 3601, entity 1, box 10: 'X' names no payer (T, S or J); the estimated payments of Ohio were not "
         "imported."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sections.toStdString());
        DialogScript boxes;
        boxes.answerIfAsked(vbOK, "Not everything in the file");
        ASSERT_TRUE(OpenRecall(c.sections + "\r\n\\**\r\n"));
        EXPECT_EQ(Rows(c.query), c.rows);
        if (c.named.isEmpty()) {
            EXPECT_TRUE(store->NotImported().isEmpty());
            EXPECT_TRUE(boxes.shown().isEmpty());
            EXPECT_FALSE(QFileInfo::exists(file));
        } else {
            EXPECT_EQ(store->NotImported(), QStringList{c.named});
            EXPECT_EQ(boxes.shown().size(), 1);
            if (!boxes.shown().isEmpty()) {
                EXPECT_EQ(boxes.shown()[0].text, "Not everything in the file '" + file + "' could be imported:\n" +
                                                     c.named + "\n\nEverything else was imported, and the file is kept.");
            }
            EXPECT_TRUE(QFileInfo::exists(file));
        }
        CloseStoreFile();
        QFile::remove(file);
    }
}

// A box line the reader cannot split into its box and value (a single
// blank where the file's box lines have two, a blank before the box, a
// tab) is named with its form, entity, line and text, and nothing of its
// entity is imported, not its other sheets either: no row without its
// amount. The other entities are imported, the file kept.
TEST_F(RecallImportTest, ABoxLineThatCannotBeSplitIsNamedWithItsEntity)
{
    store->FileClose(true);
    const QString file = DatabasePath() + "smithson.r1i";
    for (const QByteArray &line : {QByteArray(".12 1250"), QByteArray(". 12  1250"), QByteArray(".12\t1250")}) {
        SCOPED_TRACE(line.toStdString());
        DialogScript boxes;
        boxes.answerIfAsked(vbOK, "Not everything in the file");
        ASSERT_TRUE(OpenRecall("\\@171\r\n\\:1\r\n\\&1\r\n.15M  Rent \\M\\*\r\n" + line + "\r\n"
                               "\\@171\r\n\\:1\r\n\\&2\r\n.15M  Lease \\M\\*\r\n.12  300\r\n"
                               "\\@171\r\n\\:2\r\n\\&3\r\n.15M  Royalty \\M\\*\r\n.12  75\r\n\\**\r\n"));
        const QString named = "Form 171, entity 1, line 5: '" + QString::fromLatin1(line) +
                              "' is no box line as the file writes one (a box, two blanks and its value); nothing "
                              "of entity 1 of form 171 was imported.";
        EXPECT_EQ(store->NotImported(), QStringList{named});
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, "Not everything in the file '" + file + "' could be imported:\n" + named +
                                             "\n\nEverything else was imported, and the file is kept.");
        EXPECT_EQ(Rows("SELECT [Entity],[Amount],[Description] FROM [Form 171]"), QStringList{"2|75|Royalty"});
        EXPECT_TRUE(QFileInfo::exists(file));
        CloseStoreFile();
        QFile::remove(file);
    }
}

TEST_F(RecallImportTest, GoingOnSkipsTheBadLines)
{
    store->FileClose(true);
    script.answer(vbYes).answer(vbYes);
    ASSERT_TRUE(OpenRecall("\\@abc\r\n.12  lost\r\n\\@400\r\n\\&x\r\n.1'2  O'Brien\r\n.30 P 8\r\ncut short\r\n\\**\r\n"));
    EXPECT_EQ(script.shown().size(), 2);
    EXPECT_EQ(Rows("SELECT [Form],[Sheet],[Box],[Value] FROM [Other Data]"),
              (QStringList{"400|0|1'2|O'Brien", "400|0|30|p~"}));
    EXPECT_EQ(Rows("SELECT [Paragraph] FROM [Paragraphs]"), QStringList{"cut short"});
}

// The filing status counts from the section that brings it on, wherever the
// taxpayer's section stands among the dependents': a joint filer's state
// payments go to the joint column.
TEST_F(RecallImportTest, FilingStatusTakenWhereverTheTaxpayerStands)
{
    store->FileClose(true);
    const QByteArray dependent = "\\@101\r\n.90  Kim\r\n";
    const QByteArray taxpayer = "\\@101\r\n.30  Pat\r\n.123  2\r\n";
    const QByteArray state = "\\@3601\r\n.20  100\r\n";
    const struct {
        const char *name;
        QByteArray text;
    } cases[] = {
        {"taxpayer first", taxpayer + dependent + dependent + state},
        {"taxpayer after the dependents", dependent + dependent + taxpayer + dependent + state},
        {"taxpayer last", dependent + taxpayer + state + dependent},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A single filer's file first, so that no status is left from the last case.
        ASSERT_TRUE(OpenRecall("\\@101\r\n.123  1\r\n\\**\r\n", "single.r1i"));
        ASSERT_EQ(store->FilingStatus(), 1);
        CloseStoreFile();
        ASSERT_TRUE(OpenRecall(c.text + "\\**\r\n"));
        EXPECT_EQ(store->FilingStatus(), 2);
        EXPECT_EQ(Rows("SELECT [Amount - T],[Amount - J] FROM [State Estimated Payments] WHERE [Payment #] = 1"),
                  QStringList{"Null|100"});
        CloseStoreFile();
    }
}

TEST_F(RecallImportTest, BatchRecallFileOpensToo)
{
    store->FileClose(true);
    ASSERT_TRUE(OpenRecall("\\@400\r\n.5  1\r\n\\**\r\n", "batch.t1i"));
    EXPECT_EQ(Rows("SELECT [Box],[Value] FROM [Other Data]"), QStringList{"5|1"});
}

} // namespace
