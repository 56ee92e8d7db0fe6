#include "RecallFixture.h"

#include "PLGlobal/clientdata/StopCheck.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

namespace {

class RecallFileTest : public RecallTest {
protected:
    // A client with taxpayer, spouse, two dependents and an address; a form
    // entity, a repeated group over two sheets, a child table, a paragraph
    // box, state payments, form 279 and other data, a K-1 and two notes.
    void MakeClient()
    {
        store->SetTpName("Pat", "Doe");
        store->SetTpSSN("123-45-6789");
        ASSERT_TRUE(store->FileSave()); // the names reach [Form 101]
        Run("UPDATE [Form 101] SET [Filing Status] = '2', [State] = 'OH', [DOB] = #1/2/1960# "
            "WHERE [Group Name] = 'Taxpayer'");
        Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name]) VALUES ('Spouse',2,'Lee')");
        Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Dependent Number]) "
            "VALUES ('Dependents',3,'Kim',1)");
        Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Dependent Number]) "
            "VALUES ('Dependents',3,'Al',2)");
        Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[Street],[City of Residence],[ZIP]) "
            "VALUES ('Address',4,'1 Main St','Akron','44301')");

        Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Amount],[Description]) "
            "VALUES ('Income',1711,2,4500,'Consulting')");
        for (const char *a : {"a1", "a2", "a3", "a4"})
            Run(QStringLiteral("INSERT INTO [Form 172] ([Group Name],[Group ID],[A]) VALUES ('Lines',1721,'%1')").arg(a));
        Run("INSERT INTO [Form 181] ([Group Name],[Group ID],[Entity],[Parent Entity],[Parent Form],[Amount]) "
            "VALUES ('Detail',1811,0,2,171,10)");
        Run("INSERT INTO [Form 181] ([Group Name],[Group ID],[Entity],[Parent Entity],[Parent Form],[Amount]) "
            "VALUES ('Detail',1811,0,2,171,20)");
        Run("INSERT INTO [Form 323] ([Group Name],[Group ID],[Entity],[Explanation]) "
            "VALUES ('Adoption Expenses',3231,1,'Hello World!')");

        Run("INSERT INTO [State Form Info] ([Form Number],[State Name],[TSJ Box],[Pay Box],[Date Box],[Op Box],"
            "[Prior Year Tax Box]) VALUES (3601,'Ohio',10,20,30,40,50)");
        Run("INSERT INTO [State Tax Info] ([State Name],[State Code],[Overpayment Applied-T],[Prior Year Tax]) "
            "VALUES ('Ohio','OH',100,900)");
        Run("INSERT INTO [State Estimated Payments] ([State Name],[Amount - T],[Date - T]) "
            "VALUES ('Ohio',250,#4/15/2001#)");
        Run("INSERT INTO [State Estimated Payments] ([State Name],[Amount - T],[Date - T]) "
            "VALUES ('Ohio',250,#6/15/2001#)");
        // Zero is a slot not paid (below zero the column itself refuses).
        Run("INSERT INTO [State Estimated Payments] ([State Name],[Amount - T],[Date - T]) "
            "VALUES ('Ohio',0,#1/15/2002#)");

        for (const char *row : {"'48','d'", "'30','a'", "'7A','x'", "'36',''"})
            Run(QStringLiteral("INSERT INTO [Other Data] ([Form],[Sheet],[Entity],[Parent Form],[Parent Entity],"
                               "[Box],[Value]) VALUES (279,1,1,0,0,%1)").arg(row));
        Run("INSERT INTO [Other Data] ([Form],[Sheet],[Entity],[Box],[Value]) VALUES (400,1,3,'5','77')");
        Run("INSERT INTO [Other Data] ([Form],[Sheet],[Entity],[Box],[Value]) VALUES (400,1,3,'30','p~')");
        Db().Execute("INSERT INTO [Paragraphs] ([Form],[Entity],[Sheet],[Box],[Paragraph]) VALUES (400,3,1,'30',?)",
                     {Variant(QStringLiteral("Line one") + QString(2, QChar(1)) + "two")});

        Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Name of Passthrough Entity],[Employer ID Number]) "
            "VALUES (1,'P','K-1','Acme LP','12-3456789')");
        Run("INSERT INTO [K-1 Data2] ([Entity],[Line 1a],[Line 1a - P],[Line 3]) VALUES (1,1500,1200,300)");

        Run("INSERT INTO [Notes] ([Category #],[Panel #],[Caption],[Notes]) VALUES (1,0,'Wages','See W-2.')");
        Run("INSERT INTO [Notes] ([Category #],[Panel #],[Caption],[Notes],[Currency]) "
            "VALUES (2,1,'Gifts','Church','EUR')");
    }
};

TEST_F(RecallFileTest, WholeClientFile)
{
    MakeClient();
    ASSERT_TRUE(store->WriteRecallFile());
    const QString notes = "Wages\r\n\r\n    See W-2.\r\n\r\n" + QString(70, '_') +
                          "\r\n\r\nGifts\r\nCurrency Type: EUR\r\n\r\n    Church";
    const QString expected =
        // Form 101: the ordered boxes first; the second dependent on sheet 2.
        Top(101, 1, 1) + ".30  Pat\r\n.70  1/2/1960\r\n.123  2\r\n.132  OH\r\n.141  1 Main St\r\n"
                         ".31  Doe\r\n.33  123-45-6789\r\n.40  Lee\r\n.90  Kim\r\n.94  1\r\n.143  Akron\r\n"
                         ".145  44301\r\n" +
        Top(101, 1, 2) + ".90  Al\r\n.94  2\r\n" +
        // A form entity.
        Top(171, 2, 3) + ".12  4500\r\n.15M  Consulting \\M\\*\r\n" +
        // Three lines of a repeated group fill a sheet.
        Top(172, 1, 4) + ".10  a1\r\n.11  a2\r\n.12  a3\r\n" + Top(172, 1, 5) + ".10  a4\r\n" +
        // A child entity, numbered before writing, under its parent.
        Header(181, 1, 6, 171, 2) + ".20  10\r\n" + Header(181, 1, 7, 171, 2) + ".20  20\r\n" +
        Top(323, 1, 8) + ".90 P 11\r\nHello World!\r\n" +
        // The state form: payments and facts, no parent lines.
        Header(3601, 1, 9) + ".10  T\r\n.20  250\r\n.21  250\r\n.22  0\r\n.30  4/15/2001\r\n.31  6/15/2001\r\n"
                             ".32  1/15/2002\r\n"
                             ".40  100\r\n.50  900\r\n" +
        Header(279, 1, 10) + ".30  a\r\n.36  \r\n.48  d\r\n.7A  x \\M\\*\r\n" +
        Top(271, 1, 11) + ".30  P\r\n.31  Acme LP\r\n.32  12-3456789\r\n" +
        Top(272, 1, 12) + ".40  1500\r\n.41  1200\r\n" + Top(273, 1, 13) + ".44  300\r\n" +
        Header(400, 3, 14) + ".30 P 12\r\nLine one\r\ntwo\r\n.5  77\r\n" +
        Header(240, 1, 1) + ".30 P " + QString::number(notes.size() - 1) + "\r\n" + notes + "\r\n" + "\\**\r\n";
    EXPECT_EQ(QString::fromLatin1(::Bytes(RecallPath())), expected);
    // The child rows keep the entity they were given.
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 181]"), (QStringList{"1", "1"}));
}

// Unnumbered rows of forms 271 and 311 and the rows of one parent in a
// child table get their entities before the writing; other data of a form
// that was written goes out with it, once.
TEST_F(RecallFileTest, EntitiesAreNumberedBeforeWriting)
{
    for (int entity : {3, 0, 0})
        Run(QStringLiteral("INSERT INTO [Form 271] ([Group Name],[Entity]) VALUES ('K',%1)").arg(entity));
    for (int entity : {0, 0})
        Run(QStringLiteral("INSERT INTO [Form 311] ([Group Name],[Entity]) VALUES ('P',%1)").arg(entity));
    for (int entity : {2, 5, 0})
        Run(QStringLiteral("INSERT INTO [Form 181] ([Group Name],[Group ID],[Entity],[Parent Entity],[Parent Form],"
                           "[Amount]) VALUES ('Detail',1811,%1,2,171,%2)")
                .arg(entity)
                .arg(entity + 10));
    Run("INSERT INTO [Other Data] ([Form],[Sheet],[Entity],[Box],[Value]) VALUES (171,1,2,'30','od')");
    ASSERT_TRUE(store->WriteRecallFile());
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 271]"), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 311]"), (QStringList{"1", "1"}));
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 181]"), (QStringList{"5", "5", "5"}));
    EXPECT_EQ(QString::fromLatin1(::Bytes(RecallPath())),
              Top(171, 2, 1) + ".30  od\r\n" + Header(181, 5, 2, 171, 2) + ".20  12\r\n" +
                  Header(181, 5, 3, 171, 2) + ".20  15\r\n" + Header(181, 5, 4, 171, 2) + ".20  10\r\n" +
                  "\\**\r\n");
}

TEST_F(RecallFileTest, NothingToWriteIsTheEndLineAlone)
{
    Run("DELETE * FROM [Form 101]");
    ASSERT_TRUE(store->WriteRecallFile(TempFolder(), "r1i", false));
    EXPECT_EQ(::Bytes(TempFolder() + "/" + StringUtilities::ChangeExtension(
                                              StringUtilities::FileNameFromPath(store->FileName()), "r1i")),
              "\\**\r\n");
}

TEST_F(RecallFileTest, ReportsStatusAndProgress)
{
    MakeClient();
    QStringList statuses;
    QList<int> progress;
    int prepared = 0;
    QObject::connect(store.get(), &CClientData::StatusChanged, [&](const QString &s) { statuses << s; });
    QObject::connect(store.get(), &CClientData::ProgressChanged, [&](int p) { progress << p; });
    QObject::connect(store.get(), &CClientData::PreExportProcessingNeeded, [&] {
        ++prepared;
        EXPECT_EQ(statuses.size(), 1) << statuses.join("|").toStdString();
        EXPECT_TRUE(progress.isEmpty());
    });
    ASSERT_TRUE(store->WriteRecallFile());
    EXPECT_EQ(prepared, 1);
    const QString name = StringUtilities::FileNameFromPath(store->FileName()).toUpper();
    ASSERT_GE(statuses.size(), 4);
    EXPECT_EQ(statuses[0], "Preparing file " + name);
    EXPECT_EQ(statuses[1], "Writing file " + name);
    EXPECT_EQ(statuses[2], "Processing " + name + ", Form 101, Sheet 3");
    EXPECT_EQ(statuses.last(), "");
    EXPECT_EQ(progress.first(), 7);
    EXPECT_TRUE(progress.contains(90));
    EXPECT_EQ(progress[progress.size() - 2], 100);
    EXPECT_EQ(progress.last(), 0);

    statuses.clear();
    progress.clear();
    ASSERT_TRUE(store->WriteRecallFile(TempFolder(), "r1i", false));
    EXPECT_EQ(statuses, (QStringList{"Preparing file ...", "Writing file ...", ""}));
}

// The recall file written from a copy leaves the open file to whatever
// runs while the copy is prepared: a write made meanwhile (by a timer here,
// as by a key) goes to the open file and stays, and the passes that prepare
// the data change only the copy, through its own store.
TEST_F(RecallFileTest, AWriteMadeWhileTheCopyIsPreparedGoesToTheOpenFile)
{
    MakeClient();
    CClientData *prepared = nullptr;
    QObject::connect(store.get(), &CClientData::PreExportProcessingNeeded, [&](CClientData *of) {
        prepared = of;
        of->SetMiscEntry("Prepared", Variant("in the copy"));
    });
    int progress = 0;
    QObject::connect(store.get(), &CClientData::ProgressChanged, [&](int p) { progress = qMax(progress, p); });
    bool wrote = false;
    QTimer::singleShot(0, store.get(), [&] {
        store->SetMiscEntry("Meanwhile", Variant("typed"));
        wrote = true;
    });
    ASSERT_TRUE(store->WriteRecallFileOfCopy(DatabasePath()));
    EXPECT_TRUE(wrote);
    ASSERT_NE(prepared, nullptr);
    EXPECT_NE(prepared, store.get());
    EXPECT_EQ(progress, 100); // told through the open file's store
    EXPECT_EQ(store->GetMiscEntry("Meanwhile"), Variant("typed"));
    EXPECT_TRUE(store->GetMiscEntry("Prepared").isEmpty());
    const QString recall = DatabasePath() + StringUtilities::ChangeExtension(
                                                StringUtilities::FileNameFromPath(store->FileName()), "t1i");
    EXPECT_TRUE(QFileInfo::exists(recall));
    store->FileClose(true);
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(' ').toStdString();
}

// A failure in the middle leaves the target as it was, with no partial
// file beside it, and the call reports it.
TEST_F(RecallFileTest, FailureLeavesNoRecallFile)
{
    MakeClient();
    ::Write(RecallPath(), "previous");
    // A K-1 field that the K-1 tables do not have fails the K-1 sections.
    Run("INSERT INTO [K-1 Form Info] ([Field Name],[K-1 Form],[K-1 1065 Box]) VALUES ('No Such Line',271,'99')");
    script.answer(vbOK);
    EXPECT_FALSE(store->WriteRecallFile());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.startsWith("An error occurred attempting to write file " +
                                                   RecallPath() + ".\nLine #:  12"))
        << script.shown()[0].text.toStdString();
    EXPECT_EQ(::Bytes(RecallPath()), "previous");
    EXPECT_EQ(QDir(QFileInfo(RecallPath()).absolutePath()).entryList({".pelory-*"}, QDir::Files | QDir::Hidden),
              QStringList());
}

// A run told to stop ends the file between two of its sections, whichever
// it is at, with nothing said: the target stays as it was, with no partial
// file beside it. Not stopped, the same file is written whole.
TEST_F(RecallFileTest, AStopEndsTheFileBetweenItsSectionsAndLeavesNothing)
{
    MakeClient();
    ::Write(RecallPath(), "previous");
    static int asks = 0;
    static int stopAt = 0;
    StopCheck::Set([] { return ++asks >= stopAt; });
    const auto noStop = qScopeGuard([] { StopCheck::Set(nullptr); });
    stopAt = 1000000;
    asks = 0;
    ASSERT_TRUE(store->WriteRecallFile());
    const int sections = asks;
    EXPECT_GT(sections, 10);
    const QByteArray whole = ::Bytes(RecallPath());
    for (stopAt = 1; stopAt <= sections; ++stopAt) {
        SCOPED_TRACE(stopAt);
        ::Write(RecallPath(), "previous");
        asks = 0;
        EXPECT_FALSE(store->WriteRecallFile());
        EXPECT_EQ(asks, stopAt);
        EXPECT_EQ(::Bytes(RecallPath()), "previous");
        EXPECT_EQ(QDir(QFileInfo(RecallPath()).absolutePath()).entryList({".pelory-*"}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
    EXPECT_TRUE(script.shown().isEmpty());
    stopAt = 1000000;
    ASSERT_TRUE(store->WriteRecallFile());
    EXPECT_EQ(::Bytes(RecallPath()), whole);
}

// A split pass that fails undoes itself and stops the writing.
TEST_F(RecallFileTest, FailedPassStopsTheWriting)
{
    Run("INSERT INTO [Form 157] ([Group Name],[Group ID],[Source]) VALUES ('Interest Income and Intangibles',1571,'Bank')");
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Came From 157]) VALUES ('Interest Income',1521,'B',True)");
    // [Form 157] loses a column, so the split cannot copy the rows back.
    Run("DROP TABLE [Form 157]");
    Db().CreateTable("Form 157", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Source", dbText}});
    Run("INSERT INTO [Form 157] ([Group Name],[Group ID],[Source]) VALUES ('Interest Income and Intangibles',1571,'Bank')");
    script.answer(vbOK);
    EXPECT_FALSE(store->WriteRecallFile());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.startsWith("Error in SplitInterest: ")) << script.shown()[0].text.toStdString();
    EXPECT_EQ(Column("SELECT [Source] FROM [Form 157]"), QStringList{"Bank"});
    EXPECT_FALSE(QFileInfo::exists(RecallPath()));
}

} // namespace
