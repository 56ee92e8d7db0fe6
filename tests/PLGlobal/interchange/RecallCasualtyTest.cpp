// Casualty events and the property each lost, beside an asset's sale of the
// same form (a row without an entity), go out in a recall file and come back
// as they went.

#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "tests/support/QueryRows.h"

namespace {

// Fills one form table with casualty events, the properties lost in them and an unrelated asset
// sale, then hands the recall round trip a query whose rows stand for what must survive it.
class RecallCasualtyTest : public StoreTest {};

TEST_F(RecallCasualtyTest, EventsComeBackWithTheirItems)
{
    // Values match the INSERT's fourteen columns by position. The 4684 Number ties a property to
    // its event: Sofa and Television carry 1 like the kitchen fire, Bicycle 2 like the burglary.
    // Lathe has neither that number nor an entity, only sale number 7.
    const char *rows[] = {
        "'Casualty',1922,1,Null,1,'Kitchen fire',Null,Null,Null,Null,Null,Null,Null,Null",
        "'Property Lost',1921,1,Null,1,Null,'CSPER','Sofa','T',#5/1/1998#,#2/3/2001#,1200,300,800",
        "'Property Lost',1921,1,Null,1,Null,'CSPER','Television','S',#6/1/1999#,#2/3/2001#,900,0,500",
        "'Casualty',1922,2,Null,2,'Burglary',Null,Null,Null,Null,Null,Null,Null,Null",
        "'Property Lost',1921,2,Null,2,Null,'CSPER','Bicycle','J',#4/1/2000#,#8/9/2001#,400,100,350",
        "'Property Lost',1921,Null,7,Null,Null,'1231','Lathe',Null,#1/5/1995#,#9/30/2001#,5000,2500,Null",
    };
    // Each row is pasted in as SQL text, so Null and the # dates stay literals; an apostrophe
    // inside a value would have to be doubled.
    for (const char *row : rows)
        Run(QStringLiteral("INSERT INTO [Form 192] ([Group Name],[Group ID],[Entity],[Sale Number],[4684 Number],"
                           "[Casualty Description],[Property Code],[Description],[TSJ],[Date Aquired],[Date Sold],"
                           "[Cost or Other Basis],[Gross Sales Price/Reimbursement],[FMV Before Casualty]) VALUES (%1)")
                .arg(QLatin1String(row)));
    RecallRoundTrip("casualty.r1i",
                    {.kept = [this] {
                        // Entity is not selected, so this query does not show a change in it.
                        // Description settles the order of Sofa and Television, which tie on group
                        // and number.
                        return QueryRows(Db(),
                                         "SELECT [Group Name],[Group ID],[Sale Number],[4684 Number],"
                                         "[Casualty Description],[Property Code],[Description],[TSJ],[Date Aquired],"
                                         "[Date Sold],[Cost or Other Basis],[Gross Sales Price/Reimbursement],"
                                         "[FMV Before Casualty] FROM [Form 192] "
                                         "ORDER BY [Group Name],[4684 Number],[Description]",
                                         "Null");
                    }});
}

} // namespace
