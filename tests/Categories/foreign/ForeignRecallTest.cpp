// Every value the Foreign forms store goes out in the recall file and comes
// back through its reader; written again, the file is the same.

#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/values/VbFunctions.h"

namespace {

// Fills a client store with rows in eleven Foreign tables and sends it through two recall round
// trips in a row. MakeClient inserts the rows, and Contents turns the same tables into a list of
// strings that RecallRoundTrip uses as the content to be kept. MakeClient has to run first, and
// the second trip depends on the first, because it starts from rows that have already been read
// back once.
class ForeignRecallTest : public StoreTest {
protected:
    // One row of every group the Foreign forms write, with every field set.
    void MakeClient()
    {
        // Amounts within a row are mostly different, such as 1 to 19 in the wages row, so a value
        // that lands in the wrong field shows up. Texts like 'Acme, Paris' and 'Lee, all year'
        // carry a comma inside the value. Groups 558 and 2962 each get two rows, which checks that
        // repeated groups stay separate. Dates come as date literals, as text and as plain
        // numbers.
        const char *rows[] = {
            "INSERT INTO [Form 354] ([Group Name],[Group ID],[Entity],[Employer Name, City State],[TS],[Did You Receive a W-2],"
            "[Base Wages],[Taxable Wages],[FICA Wages],[FICA Wages - P],[Medicare Tax Wages],[Medicare Tax Wages - P],"
            "[Amount Foreign - O/R - P],[Fed Tax W/H],[Fed Tax W/H - P],[FICA W/H],[FICA W/H - P],[Medicare Tax W/H],"
            "[Medicare Tax W/H - P],[State Tax W/H],[State Tax W/H - P],[City Tax W/H],[City Tax W/H - P],[State],"
            "[State Wages],[State Wages - P],[City Wages],[City Wages - P],[Check If Complete]) VALUES ('Wages Info',"
            "3541,1,'Acme, Paris','T','Y',50000,50000,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,'NY',16,17,18,19,True)",
            "INSERT INTO [Form 354] ([Group Name],[Group ID],[Entity],[Amount of Allow & Reimb],[Amount of Allow & Reimb - P]) "
            "VALUES ('Allow & Reimb',551,1,42000,41000)",
            "INSERT INTO [Form 354] ([Group Name],[Group ID],[Entity],[Desc of other Allow & Reimbursements],"
            "[Amount of Allow & Reimb]) VALUES ('Allow & Reimb',558,1,'Club dues',300)",
            "INSERT INTO [Form 354] ([Group Name],[Group ID],[Entity],[Desc of other Allow & Reimbursements],"
            "[Amount of Allow & Reimb]) VALUES ('Allow & Reimb',558,1,'Language lessons',450)",
            "INSERT INTO [Form 999] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Base Salary Components',499,2,900)",
            "INSERT INTO [Form 999] ([Group Name],[Group ID],[Entity],[Description],[Amount]) "
            "VALUES ('Base Salary Components',4995,2,'Car',75)",
            "INSERT INTO [Form 312] ([Group Name],[Group ID],[Entity],[Name Of FC Imposing Tax],[TS],[Code],"
            "[Date Paid or Accrued],[Foreign Amount],[US Amount],[Check If Complete]) VALUES ('Foreign Taxes Paid',3121,1,"
            "'France','T','3',#4/15/2001#,1200,1100.5,True)",
            "INSERT INTO [Form 295] ([Group Name],[Group ID],[Entity],[TS],[Have You Filed a Form 2555 In the Past?],"
            "[Earlier Years of Filing 2555],[Have You Ever Revoked Your Choice To an Exclusion?],[Type Of Exclusions Revoked],"
            "[Were You On assignment For The Entire Year?],[Are You a Green Card Holder?],"
            "[Does Your Spouse Also Have Work info?],[Name Of Employer],[Employer's US Address],"
            "[Employer's Foreign Address],[Employer's Code]) VALUES ('Foreign Filing Information',2951,1,'T','Y','1999','N',"
            "'','N','N','N','Acme','1 Main St','2 Rue Neuve','3')",
            "INSERT INTO [Form 296] ([Group Name],[Group ID],[Entity],[Beginning Date of Bona fide Residence],"
            "[Ending Date of Bona fide Residence],[Kind Of Living Quarters],[Name Of Family Members Living With You],"
            "[X If Statement Made To FC That TP Was not a Resident],[X If Not Required To Pay Income Tax in Country],"
            "[X If FC Does Not Have income Tax],[Contractual Terms For Employment Abroad],[Type Of Visa Used to Enter FC],"
            "[Expain any VISA Limitations For Work],[Address Of Home Maintained in US],"
            "[Did your visa limit the length of stay],[Did you have any contractual Terms for Employment?]) "
            "VALUES ('Foreign Filing Information',2961,1,#3/1/2001#,#6/30/2002#,'2','Lee, all year','X','X','X',"
            "'Two years','Work','Six months','5 Elm St','Y','Y')",
            "INSERT INTO [Form 296] ([Group Name],[Group ID],[Entity],[Name of Country],[Date Arrived],[Date Left]) "
            "VALUES ('Days Present',2962,1,'France','03/01/01','03/20/01')",
            "INSERT INTO [Form 296] ([Group Name],[Group ID],[Entity],[Name of Country],[Date Arrived],[Date Left],"
            "[Number Of Days In US on Business],[X If US Travel]) VALUES ('Days Present',2962,1,'U.S.','04/02/01','04/11/01',"
            "6,'X')",
            "INSERT INTO [Form 296] ([Group Name],[Group ID],[Entity],[Date Arrived],[Date Left],"
            "[Number Of Days In US on Business]) VALUES ('Days Present US',2964,1,'04/02/01','04/11/01',6)",
            "INSERT INTO [Form 296] ([Group Name],[Group ID],[Entity],[Name of Country],[Date Arrived],[Date Left]) "
            "VALUES ('Days Outside 12 Month Period',2963,1,'Spain','01/05/02','01/09/02')",
            "INSERT INTO [Form 237] ([Group Name],[Group ID],[Entity],[Non-Work Start],[Non-Work End]) "
            "VALUES ('Non-Work Periods',2371,1,36957,36958)",
            "INSERT INTO [Form 297] ([Group Name],[Group ID],[Entity],[Qualified Housing Expenses For Tax Year]) "
            "VALUES ('Qualified Housing Expenses',2971,1,1500)",
            "INSERT INTO [Form 998] ([Group Name],[Group ID],[Entity],[Amount],[Amount Not Reimb]) "
            "VALUES ('Housing Expenses',9981,1,1000,500)",
            "INSERT INTO [Form 301] ([Group Name],[Group ID],[Scholarships & Grants],[Excludable Scholarships & Grants],"
            "[Transportation Income],[Credit for Amt of 1040C],[US Tax W/H Under Sec 1446],[US Tax W/H From Form 8288-A],"
            "[US Tax W/H From Form 1042S],[Net Gain From Disposition - 20%],[Net Gain From Disposition - 25%],"
            "[Net Gain From Disposition - 28%]) VALUES ('Other Income, Credits',3011,1,2,3,4,5,6,7,8,9,10)",
            "INSERT INTO [Form 301] ([Group Name],[Group ID],[Country That Issued PassPort],"
            "[Country TP was Citizen of If Not Box 30],[Type of Entry Visa],[Entry Visa No],[Type of Current Visa],"
            "[X If TP Gave Up Permanent Res in US],[X If Taxpayer was ever a US Citizen]) VALUES ('Immigration Info',3012,"
            "'Japan','Korea','L-1','A123','H-1B','X','X')",
            "INSERT INTO [Form 302] ([Group Name],[Group ID],[Code If Payment made to one Office]) VALUES ('1040C Info',3021,'11')",
            "INSERT INTO [Form 303] ([Group Name],[Group ID],[Kind of Property],[Date Aquired],[Date Sold],[Sales Price],"
            "[Cost or Other Basis]) VALUES ('Non-Res Cap Gains & Losses',3031,'Land','1/2/1990','3/4/2001',9000,4000)",
        };
        // The statements run in array order, and none of them gives a Sort ID. A new statement
        // needs no count changed here, but a new table must also be added to the list in Contents.
        for (const char *row : rows)
            Run(QString::fromLatin1(row));
    }

    // Builds one string per row: the table name, then the field values in column order. Two stores
    // with the same rows in the same order give equal lists.
    QStringList Contents()
    {
        QStringList rows;
        // A table missing from this list would be filled but never compared, so its losses would
        // go unnoticed.
        for (const char *table : {"Form 354", "Form 999", "Form 312", "Form 295", "Form 296", "Form 237", "Form 297",
                                  "Form 998", "Form 301", "Form 302", "Form 303"}) {
            // Sort ID settles the order of rows that share a Group ID, such as 'Club dues' and
            // 'Language lessons' in group 558. SELECT * also brings in columns that MakeClient
            // leaves unset, so a value that appears in one of them is noticed.
            auto rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY [Group ID], [Sort ID]")
                                             .arg(QLatin1String(table)),
                                         dbOpenSnapshot);
            // An empty table adds nothing, so lost rows make the list shorter.
            for (; !rs->Eof(); rs->MoveNext()) {
                // The table name comes first, so equal values in two tables still give different
                // strings.
                QStringList values{QLatin1String(table)};
                for (int i = 0; i < rs->FieldCount(); ++i) {
                    const QString name = rs->fieldInfo(i).name;
                    // These two columns may change on the way without failing the comparison. Sort
                    // ID still counts through the row order.
                    if (name == QLatin1String("Sort ID") || name == QLatin1String("Proformaed"))
                        continue;
                    const Variant v = rs->value(i);
                    // Null and empty text both become an empty string, so the comparison does not
                    // tell them apart.
                    QString text = v.isNull() ? QString() : v.toString();
                    // Dates are compared by day, not by spelling: '04/15/01' and '04/15/2001' both
                    // give 2001-04-15. Both conditions must hold, so other text in such a field
                    // stays as it is. [Non-Work Start] and [Non-Work End] have no "Date" in their
                    // names, so their numbers are compared unchanged.
                    if (name.contains(QLatin1String("Date"), Qt::CaseInsensitive) && IsDate(v))
                        text = CDate(v).toQDate().toString(Qt::ISODate);
                    values << text;
                }
                // No value in MakeClient contains '|', while some contain commas, so the joined
                // fields stay distinct.
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }
};

// The reader writes a date text in a field named for a date as mm/dd/yyyy
// (the calendar writes MM/DD/YY): the first file differs from the second,
// but once read back, the file stays the same.
TEST_F(ForeignRecallTest, ForeignRowsGoOutAndComeBackTheSame)
{
    MakeClient();
    // Passed as a callable, so the tables are read when it is called and not here.
    const auto contents = [this] { return Contents(); };
    // A fatal failure inside the helper only leaves the helper; the macro also ends the test, so
    // the second trip does not run on a half-finished first one.
    ASSERT_NO_FATAL_FAILURE(RecallRoundTrip("round1.r1i", {.kept = contents, .sameBytes = false}));
    // Here sameBytes keeps its default, since the dates were already rewritten in the first trip:
    // '03/01/01' is stored as 03/01/2001 by now.
    RecallRoundTrip("round2.r1i", {.kept = contents});
}

} // namespace
