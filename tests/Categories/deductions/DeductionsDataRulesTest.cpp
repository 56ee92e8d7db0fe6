// The Deductions category's data rules over a client database made from the
// master template: the grids' work table folded after an import and
// unfolded before an export, pre-answering, the recall round trip of the
// category's tables and the TXF records that reach its grids.

#include "Categories/deductions/DeductionsDataRules.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/PLGlobal/interchange/TxfImportFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"

#include "platform/values/VbFunctions.h"

#include <QFileInfo>

namespace {

// In this SQL `&` joins values as text and takes Null as empty, so the condition keeps a line that
// holds an amount, a prior-year amount or a description. The template's canned lines with nothing
// in them drop out. The fields come in the order T, S, J for the amounts, then T, S, J for the
// prior year.
const char kWorkRows[] = "SELECT [Group ID],[Description],[Amount - T],[Amount - S],[Amount - J],[Prior - T],"
                         "[Prior - S],[Prior - J] FROM [3 Column TSJ] WHERE [Amount - T] & [Amount - S] & [Amount - J] "
                         "& [Prior - T] & [Prior - S] & [Prior - J] & '' <> '' OR [Description] & '' <> '' "
                         "ORDER BY [Group ID],[Description]";
const char kSourceRows[] = "SELECT [Group ID],[TSJ],[Description],[Amount],[Prior] FROM [Form 131] "
                           "ORDER BY [Group ID],[TSJ],[Description]";

// The tests here open no form. They put rows in the client's tables by SQL, call the Deductions
// functions on the store directly and read the tables back as text.
class DeductionsDataRulesTest : public StoreTest {
protected:
    // Null is printed as the word Null, so an expected row can tell a missing value from a zero or
    // an empty text.
    QStringList Rows(const QString &sql) { return QueryRows(Db(), sql, QStringLiteral("Null")); }

    // Amount and prior are pasted into the SQL as they stand, so "Null" stores a real Null and
    // "120" a number. The texts go in as parameters, so a description may hold a double quote. A
    // null QString for the person or the description stores Null.
    void AddSource(int form, const char *group, int groupId, const QString &tsj, const QString &description,
                   const QString &amount, const QString &prior = QStringLiteral("Null"))
    {
        // The first arg() fills %1 with the form's number, the second fills %2 and %3 together.
        // Form 131 with "40" and "35" gives INSERT INTO [Form 131] ... VALUES (?,?,?,?,40,35).
        Db().Execute(QStringLiteral("INSERT INTO [Form %1] ([Group Name],[Group ID],[TSJ],[Description],[Amount],[Prior]) "
                                    "VALUES (?,?,?,?,%2,%3)")
                         .arg(form)
                         .arg(amount, prior),
                     {Variant(QLatin1String(group)), Variant(groupId), tsj.isNull() ? Variant() : Variant(tsj),
                      description.isNull() ? Variant() : Variant(description)});
    }

    // The answers of the Deductions panels 1 to 5.
    QStringList Answers()
    {
        // Panel 0 is left out, so a panel's place in the list is its number less one: {"", "Y",
        // "", "", ""} means that only panel 2 is answered Yes.
        return Column("SELECT [Answer] FROM [Panel Status] WHERE [Category #] = 2 AND [Panel #] > 0 ORDER BY [Panel #]");
    }
    // A Null value gives an empty string, so comparing with QString() checks that the question was
    // left blank.
    QString Stored(const char *control)
    {
        const Variant value = store->GetControlValue(QStringLiteral("Deduct"), QLatin1String(control));
        return value.isNull() ? QString() : value.toString();
    }
};

// A row without a person lands in the joint column of a married client and
// in the taxpayer's of a single one; a description holding a double quote
// still finds its line; a canned line's row (no description) finds the
// canned line.
TEST_F(DeductionsDataRulesTest, FoldPutsEachRowInItsLineAndPersonColumn)
{
    struct Case {
        int filingStatus;
        // The work row expected for the source row that names no person. The other two expected
        // rows are the same for both filing statuses.
        QString joint;
    };
    for (const Case &c : {Case{2, "1311|Eye glasses|Null|Null|120|Null|Null|Null"},
                          Case{1, "1311|Eye glasses|120|Null|Null|Null|Null|Null"}}) {
        // Both passes use the same store, so the first one's source rows must go or the second
        // would fold them in again.
        Run("DELETE FROM [Form 131]");
        // Only lines with a description are deleted. The canned lines have none and must stay,
        // because the 13101 row has to find its line there.
        Run("DELETE FROM [3 Column TSJ] WHERE [Description] & '' <> ''");
        Run("UPDATE [3 Column TSJ] SET [Amount - T] = Null, [Amount - S] = Null, [Amount - J] = Null, [ID - T] = Null, "
            "[ID - S] = Null, [ID - J] = Null");
        // The status must be set before the fold, which uses it to choose the column of the row
        // without a person: 120 goes to [Amount - J] for status 2 and to [Amount - T] for status
        // 1.
        store->SetFilingStatus(c.filingStatus);
        AddSource(131, "Medical", 1311, QString(), "Eye glasses", "120");
        // This row and the next differ only in person and amounts, so they share one work line: 60
        // for the taxpayer, 40 for the spouse, and the prior 35 in the spouse's column.
        AddSource(131, "Taxes", 1312, "S", "Boat tax, 12\" hull", "40", "35");
        AddSource(131, "Taxes", 1312, "T", "Boat tax, 12\" hull", "60");
        AddSource(131, "Medical", 13101, "T", QString(), "800", "700");
        Deductions::Load3ColumnTSJ(*store);
        EXPECT_EQ(Rows(kWorkRows), (QStringList{c.joint, "1312|Boat tax, 12\" hull|60|40|Null|Null|35|Null",
                                                "13101|Null|800|Null|Null|700|Null|Null"}))
            << c.filingStatus;
    }
    // The canned line's work row is the template's own, not a second one.
    EXPECT_EQ(Column("SELECT Count(*) FROM [3 Column TSJ] WHERE [Group ID] = 13101"), QStringList{"1"});
}

// Two rows of one line and person are summed into the cell; only the first
// row stays, holding the sum, so the next export keeps every amount.
TEST_F(DeductionsDataRulesTest, RowsOfOneLineAndPersonAreSummedAndOneIsKept)
{
    // The taxpayer's two rows give 100 + 250 = 350, and a prior of 10 with Null gives 10, not
    // Null. The spouse's 5 has a cell of its own and is not added in.
    store->SetFilingStatus(1);
    AddSource(131, "Medical", 1311, "T", "Dentist", "100", "10");
    AddSource(131, "Medical", 1311, "T", "Dentist", "250", "Null");
    AddSource(131, "Medical", 1311, "S", "Dentist", "5");
    Deductions::Load3ColumnTSJ(*store);
    EXPECT_EQ(Rows(kWorkRows), QStringList{"1311|Dentist|350|5|Null|10|Null|Null"});
    // The fold changes the source table too: the sum is already in the one remaining taxpayer row
    // before anything is unfolded.
    EXPECT_EQ(Rows(kSourceRows), (QStringList{"1311|S|Dentist|5|Null", "1311|T|Dentist|350|10"}));

    // Unfolding a work table nobody edited must neither add the sum a second time nor bring back
    // the second row.
    Deductions::Save3ColumnTSJ(*store);
    EXPECT_EQ(Rows(kSourceRows), (QStringList{"1311|S|Dentist|5|Null", "1311|T|Dentist|350|10"}));
}

// The rows are folded first, then both tables are changed behind the fold's back, and the unfold
// has to make the source tables agree with the work table again.
TEST_F(DeductionsDataRulesTest, UnfoldLeavesOneRowPerPersonAmountAndDeletesTheRest)
{
    store->SetFilingStatus(2);
    AddSource(131, "Medical", 1311, "T", "Clinic", "90");
    AddSource(131, "Medical", 1311, "S", "Clinic", "30");
    Deductions::Load3ColumnTSJ(*store);
    // A row the work table never saw, a row of the investments' expenses
    // (kept), and the client's edits: the spouse's amount cleared, a line
    // described without amounts, an empty line.
    AddSource(131, "Medical", 1311, "J", "Stray", "5");
    AddSource(133, "Misc Deductions", 1335, "T", "Advisory fee", "75");
    // The investment row is the only one in Form 133 at this point, so the update needs no
    // condition. The mark is what the last query uses to leave that row out.
    Run("UPDATE [Form 133] SET [X Code] = 'X'");
    Run("UPDATE [3 Column TSJ] SET [Amount - S] = Null WHERE [Description] = 'Clinic'");
    Run("INSERT INTO [3 Column TSJ] ([Group ID],[Group Name],[Description]) VALUES (1312,'Taxes','Ask about boat tax')");
    Run("INSERT INTO [3 Column TSJ] ([Group ID],[Group Name]) VALUES (1335,'Misc Deductions')");
    // An amount and a prior-year amount of different persons make two source rows: J with 200 and
    // no prior, T with no amount and 150.
    Run("INSERT INTO [3 Column TSJ] ([Group ID],[Group Name],[Description],[Amount - J],[Prior - T]) "
        "VALUES (1335,'Misc Deductions','Union dues',200,150)");

    Deductions::Save3ColumnTSJ(*store);
    // The spouse's Clinic row is gone with its cleared amount, and so is Stray, which has no work
    // line. The line with only a description keeps one row without person or amounts, so the
    // client's text is not lost.
    const QStringList expected{"1311|T|Clinic|90|Null", "1312|Null|Ask about boat tax|Null|Null"};
    EXPECT_EQ(Rows(kSourceRows), expected);
    EXPECT_EQ(Rows("SELECT [TSJ],[Description],[Amount],[Prior],[X Code] FROM [Form 133] ORDER BY [TSJ]"),
              (QStringList{"J|Union dues|200|Null|Null", "T|Advisory fee|75|Null|X", "T|Union dues|Null|150|Null"}));
    // When the spouse's source row is deleted, the work line's ID for it is set to 0, not Null.
    EXPECT_EQ(Column("SELECT [ID - S] FROM [3 Column TSJ] WHERE [Description] = 'Clinic'"), QStringList{"0"});

    // A second unfold (the export runs it twice) keeps every amount and text.
    Deductions::Save3ColumnTSJ(*store);
    EXPECT_EQ(Rows(kSourceRows), expected);
    EXPECT_EQ(Rows("SELECT [TSJ],[Description],[Amount],[Prior] FROM [Form 133] WHERE [X Code] & '' = '' "
                   "ORDER BY [TSJ]"),
              (QStringList{"J|Union dues|200|Null", "T|Union dues|Null|150"}));
}

// Cash gifts come in under groups 1331 and 1332, and pre-answering moves them to the Misc
// Contributions group, 1333, where the name of the giver's charity gives way to a general
// description.
TEST_F(DeductionsDataRulesTest, PreAnswerRegroupsCashGiftsAndAnswersTheChain)
{
    struct Case {
        bool both;
        QStringList descriptions;
    };
    // With gifts of both limits the two lines must be told apart, so the descriptions name the
    // limit and the 30% line has code 3. With 50% gifts alone, one line called Miscellaneous
    // without a code is enough.
    for (const Case &c : {Case{true, {"Miscellaneous - 30% Limit|3", "Miscellaneous - 50% Limit|Null"}},
                          Case{false, {"Miscellaneous|Null"}}}) {
        Run("DELETE FROM [Form 133]");
        AddSource(133, "Cash 50%", 1331, "T", "Church", "500");
        if (c.both)
            AddSource(133, "Cash 30%", 1332, "T", "Foundation", "300");
        EXPECT_TRUE(Deductions::PreAnswer(*store));
        EXPECT_EQ(Rows("SELECT [Description],[Code] FROM [Form 133] WHERE [Group Name] = 'Misc Contributions' "
                       "AND [Group ID] = 1333 ORDER BY [Description]"),
                  c.descriptions);
    }
    // Two stored values are checked at once: Y for the cash question and 1 for its detail button.
    EXPECT_EQ(Stored("oppCashCont") + Stored("cmdCashCont"), QStringLiteral("Y1"));
    EXPECT_TRUE(CBool(store->GetMiscEntry(QStringLiteral("Cash Cont Proformaed"))));
    EXPECT_EQ(Answers(), (QStringList{"", "Y", "", "", ""}));
}

// Donated property worth more than $500 answers the noncash question and
// the between-$500-and-$5,000 question, but leaves the $500-or-less one
// blank; each grid's rows answer their panel.
TEST_F(DeductionsDataRulesTest, PreAnswerAnswersThePanelsWhoseRowsExist)
{
    // A new client has no rows to answer from, so PreAnswer returns false here and true once rows
    // exist.
    EXPECT_FALSE(Deductions::PreAnswer(*store));
    Run("INSERT INTO [Form 134] ([Group Name],[Group ID],[Description]) VALUES ('Non-Cash Under 5000',1341,'Sofa')");
    AddSource(133, "Misc Contributions", 1333, "T", "Clothes", "200");
    // Run before the other Form 133 rows are added, so that only the Clothes row gets the code.
    Run("UPDATE [Form 133] SET [Code] = 'M2'");
    AddSource(133, "Charitable Miles", 1334, "T", QString(), "120");
    AddSource(133, "Misc Deductions", 1335, "T", "Dues", "80");
    AddSource(131, "Medical", 1311, "T", "Dentist", "80");
    EXPECT_TRUE(Deductions::PreAnswer(*store));
    for (const char *control : {"oppNoncash", "oppNCashOvr", "oppNCashUnd", "oppCharMile"})
        EXPECT_EQ(Stored(control), QStringLiteral("Y")) << control;
    for (const char *button : {"cmdNCashOvr", "cmdNCashUnd", "cmdCharMile"})
        EXPECT_EQ(Stored(button), QStringLiteral("1")) << button;
    EXPECT_EQ(Stored("oppCashCont"), QString());
    // Panel 2 is answered by the gifts, panels 3 and 4 by the medical and miscellaneous deduction
    // rows. Panels 1 and 5 have nothing to answer them.
    EXPECT_EQ(Answers(), (QStringList{"", "Y", "Y", "Y", ""}));

    // Only the Form 134 gift is left. The stored answers and the panels' answers are emptied too,
    // so what is read next comes from the second run and not from the first.
    Run("DELETE FROM [Form 133]");
    Run("DELETE FROM [Cmp/YN]");
    Run("UPDATE [Panel Status] SET [Answer] = Null WHERE [Category #] = 2 AND [Panel #] > 0");
    EXPECT_TRUE(Deductions::PreAnswer(*store));
    EXPECT_EQ(Stored("oppNoncash") + Stored("oppNCashOvr"), QStringLiteral("YY"));
    EXPECT_EQ(Stored("oppNCashUnd"), QString());
}

// The client is written to a recall file, closed, and opened again from a copy of that file. The
// tables must then read as before, and a second recall file must match the first byte for byte.
TEST_F(DeductionsDataRulesTest, DeductionTablesRoundTripThroughTheRecallFile)
{
    store->SetTpName("Lee", "Park");
    store->SetTpSSN("123-45-6789");
    ASSERT_TRUE(store->FileSave());
    store->SetFilingStatus(2);
    // One work line with three filled cells, which the unfold turns into three source rows: T with
    // 120, J with 45 and S with a prior of 30. The fold after the import has to bring them
    // together again.
    Run("INSERT INTO [3 Column TSJ] ([Group ID],[Group Name],[Description],[Amount - T],[Amount - J],[Prior - S]) "
        "VALUES (1311,'Medical','Eye glasses',120,45,30)");
    // The line with this group ID is already in the template, so it is updated, not inserted.
    Run("UPDATE [3 Column TSJ] SET [Amount - J] = 2400 WHERE [Group ID] = 13103");
    Run("INSERT INTO [3 Column TSJ] ([Group ID],[Group Name],[Description],[Amount - S]) "
        "VALUES (1312,'Taxes','Boat excise',75)");
    Run("UPDATE [3 Column TSJ] SET [Amount - T] = 95 WHERE [Group ID] = 13303");
    AddSource(133, "Misc Contributions", 1333, "T", "Red Cross", "250");
    AddSource(133, "Misc Contributions", 1333, "S", "Goodwill", "80");
    Run("UPDATE [Form 133] SET [Code] = '2' WHERE [Description] = 'Goodwill'");
    AddSource(133, "Charitable Miles", 1334, "J", QString(), "340", "200");
    // The date fields hold both a word and a date, and the acquisition code is 0, which must come
    // back as 0 and not as Null.
    Run("INSERT INTO [Form 134] ([Group Name],[Group ID],[Organization Name],[Address],[Description],[Date Acquired],"
        "[Date Contributed],[Cost],[Fair Market Value],[Acquisition Code],[FMV Code],[Other Method],[TSJ]) VALUES "
        "('Non-Cash Under 5000',1341,'Shelter','1 Main St','Sofa','Various','03/04/2001',900,650,0,4,'Dealer quote','S')");
    Run("INSERT INTO [Form 135] ([Group Name],[Group ID],[Entity],[Name of Charitable Organization],"
        "[City, State and Zip of Charit Org],[TSJ],[Contribution Code],[Property Code],[EIN of Donee Org],"
        "[Date Received By Charitable Organization],[EIN of Appraiser],[cmdContributionInfo]) VALUES "
        "('Form Information',1351,1,'Art Museum','Dayton, OH 45402','T',5,1,'31-1234567','5/6/2001','22-3334444',2)");
    // The property belongs to the charity in the row above through the same [Entity], 1.
    Run("INSERT INTO [Form 135] ([Group Name],[Group ID],[Entity],[Discription of Donated Property],"
        "[Acquisition Code],[Bargain Sales Code],[Donor's Basis],[Appraised FMV],[Date Acquired],[Check if Complete]) "
        "VALUES ('Property Information',1352,1,'Oil painting',1,2,4000,25000,'05/88',True)");
    Run("INSERT INTO [Form 192] ([Group Name],[Group ID],[Entity],[4684 Number],[Casualty Description],[DetailStatus]) "
        "VALUES ('Casualty',1922,1,1,'Burglary',2)");
    // [4684 Number] ties the laptop to the burglary above.
    Run("INSERT INTO [Form 192] ([Group Name],[Group ID],[Entity],[4684 Number],[Property Code],[Description],[TSJ],"
        "[Date Aquired],[Date Sold],[Cost or Other Basis],[Gross Sales Price/Reimbursement],[FMV Before Casualty],"
        "[FMV After Casualty]) VALUES ('Property Lost',1921,1,1,'CSPER','Laptop','T','2/1/2000','7/4/2001',2000,500,"
        "1200,0)");

    // Form 131's part has no code to show, so Null fills the column and the two halves of the
    // union match. UNION ALL keeps rows that are alike, so a lost duplicate would show.
    const QString deductionRows =
        "SELECT [Group ID],[TSJ],[Description],[Amount],[Prior],[Code] FROM [Form 133] UNION ALL "
        "SELECT [Group ID],[TSJ],[Description],[Amount],[Prior],Null FROM [Form 131] ORDER BY 1,2,3";
    const QString propertyRows =
        "SELECT [Organization Name],[Address],[Description],[Date Acquired],[Date Contributed],[Cost],"
        "[Fair Market Value],[Acquisition Code],[FMV Code],[Other Method],[TSJ] FROM [Form 134]";
    const QString charityRows =
        "SELECT [Group ID],[Entity],[Name of Charitable Organization],[City, State and Zip of Charit Org],[TSJ],"
        "[Contribution Code],[Property Code],[EIN of Donee Org],[Date Received By Charitable Organization],"
        "[EIN of Appraiser],[cmdContributionInfo],[Discription of Donated Property],[Acquisition Code],"
        "[Bargain Sales Code],[Donor's Basis],[Appraised FMV],[Date Acquired],[Check if Complete] FROM [Form 135] "
        "ORDER BY [Group ID]";
    const QString casualtyRows =
        "SELECT [Group ID],[4684 Number],[Casualty Description],[DetailStatus],[Property Code],[Description],[TSJ],"
        "[Date Aquired],[Date Sold],[Cost or Other Basis],[Gross Sales Price/Reimbursement],[FMV Before Casualty],"
        "[FMV After Casualty] FROM [Form 192] ORDER BY [Group ID]";

    // The export reads the source tables, so the work table has to be unfolded when the store asks
    // for it. The connection ends after one signal, so calling this again for the second file does
    // not leave two handlers running.
    const auto writeRecall = [this](const QString &extension) {
        QObject::connect(store.get(), &CClientData::PreExportProcessingNeeded, store.get(), [this] {
            Deductions::CleanUp(*store);
            Deductions::Save3ColumnTSJ(*store);
        }, Qt::SingleShotConnection);
        return store->WriteRecallFile(TempFolder(), extension, false);
    };
    ASSERT_TRUE(writeRecall("r1i"));
    // Read only after the export, because its unfold is what puts the work table's amounts in
    // Forms 131 and 133.
    const QStringList before = Rows(deductionRows) + Rows(propertyRows) + Rows(charityRows) + Rows(casualtyRows);
    // These two rows, one of a typed line and one of a canned line, show that the unfold ran.
    // Without them the later comparison could match on tables that lack those amounts.
    EXPECT_TRUE(before.contains("1311|J|Eye glasses|45|Null|Null"));
    EXPECT_TRUE(before.contains("13103|J|Null|2400|Null|Null"));
    const QString first = TempFolder() + "/" + QFileInfo(store->FileName()).completeBaseName() + ".r1i";
    const QByteArray written = ::Bytes(first);
    store->FileClose(true);

    // The copy has another base name, which the opened client takes on: the second export below is
    // found as parkfile.t1i.
    const QString recall = DatabasePath() + "parkfile.r1i";
    ASSERT_TRUE(QFile::copy(first, recall));
    // Connected before FileOpen, which gives the signal while it imports. The fold and the
    // pre-answering then run as part of opening.
    QObject::connect(store.get(), &CClientData::PostImportProcessingNeeded, store.get(), [this] {
        Deductions::Load3ColumnTSJ(*store);
        Deductions::PreAnswer(*store);
    }, Qt::SingleShotConnection);
    ASSERT_TRUE(store->FileOpen(recall));
    EXPECT_EQ(Rows(deductionRows) + Rows(propertyRows) + Rows(charityRows) + Rows(casualtyRows), before);
    EXPECT_EQ(Rows("SELECT [Amount - T],[Amount - J],[Prior - S] FROM [3 Column TSJ] WHERE [Description] = 'Eye glasses'"),
              QStringList{"120|45|30"});
    // Panel 5 stays blank even though Form 192 came back with a casualty.
    EXPECT_EQ(Answers(), (QStringList{"Y", "Y", "Y", "Y", ""}));

    ASSERT_TRUE(writeRecall("t1i"));
    EXPECT_EQ(QString::fromLatin1(::Bytes(TempFolder() + "/parkfile.t1i")), QString::fromLatin1(written));
}

// The medical, tax, contribution and miscellaneous records of a finance
// program's export reach the grids: a canned line's records its line, the
// others a line of their own text, one column for the single client.
TEST_F(DeductionsDataRulesTest, TxfRecordsReachTheGrids)
{
    using namespace txf_test;
    const QByteArray text = Header() + Record('S', 273, 1, {"$310.50"}) + Record('S', 273, 1, {"$89.50"}) +
                            Record('S', 484, 1, {"$1200"}) + Record('S', 535, 1, {"$140"}) +
                            Record('D', 277, 1, {"$60", "PBoat excise tax"}) + Record('S', 281, 1, {"$225"}) +
                            Record('S', 523, 1, {"$40"}) + Record('D', 280, 1, {"$500", "PFirst Church"}) +
                            Record('S', 485, 1, {"$300"});
    const QString file = appPath + "finance.txf";
    ::Write(file, text);
    store->FileClose(false);
    ASSERT_TRUE(store->ImportTXF(file));
    // No handler is connected to the import's signal in this test, so the fold and the
    // pre-answering are called by hand, in the same order as after a recall import.
    Deductions::Load3ColumnTSJ(*store);
    Deductions::PreAnswer(*store);

    EXPECT_EQ(Rows("SELECT [Group ID],[Description],[Amount - T],[Amount - J] FROM [3 Column TSJ] "
                   "WHERE [Amount - T] & [Amount - J] & '' <> '' ORDER BY [Group ID]"),
              (QStringList{"1312|Boat excise tax|60|Null", "1335|Other miscellaneous deductions|40|Null",
                           "13101|Null|400|Null", "13102|Null|1200|Null", "13111|Null|140|Null",
                           "13303|Null|225|Null"}));
    // The noncash record arrives with code 2. The First Church gift of 500 has been regrouped by
    // PreAnswer, so it shows as Miscellaneous.
    EXPECT_EQ(Rows("SELECT [Description],[Amount],[Code] FROM [Form 133] WHERE [Group Name] = 'Misc Contributions' "
                   "ORDER BY [Amount]"),
              (QStringList{"Noncash contributions|300|2", "Miscellaneous|500|Null"}));
    EXPECT_EQ(Answers(), (QStringList{"Y", "Y", "Y", "Y", ""}));
}

} // namespace
