// The data rules of installment sales and like-kind exchanges of assets,
// over a client database made from the template.

#include "Categories/realestate/InstallmentDataRules.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/support/QStringPrinter.h"


namespace {

using namespace Installments;

// A parent of a known form gives the schedule's column name and keeps its own entity, so form
// 20016 with entity 4 records 4 in "Sch E Entity". A home office is the exception: its entity 7 is
// passed over and the sale goes to the business the office belongs to, so home form 12000 with
// entity 5 records 5 in "Sch C Entity". Form 20142 matches no column, which leaves the field name
// empty while entity 9 is still returned.
TEST(InstallmentSaleParent, TheParentKindNamesTheEntityFieldAHomeOfficeItsOwnParents)
{
    struct Case {
        int form;
        qint32 entity;
        int homeForm;
        qint32 homeEntity;
        const char *field;
        qint32 recorded;
    };
    const Case cases[] = {
        {20016, 4, 0, 0, "Sch E Entity", 4}, {12000, 2, 0, 0, "Sch C Entity", 2},
        {20127, 3, 0, 0, "Sch F Entity", 3}, {HomeOfficeParent, 7, 12000, 5, "Sch C Entity", 5},
        {HomeOfficeParent, 7, 20127, 6, "Sch F Entity", 6}, {20142, 9, 0, 0, "", 9},
    };
    for (const Case &c : cases) {
        const SaleParent parent = SaleParentOf(c.form, c.entity, c.homeForm, c.homeEntity);
        EXPECT_EQ(parent.field, QString::fromLatin1(c.field)) << c.form;
        EXPECT_EQ(parent.entity, c.recorded) << c.form;
    }
}

// TaxYearDateSold takes only the month and day of what was typed and puts the client's tax year,
// 2001 here, behind them. A typed year is replaced, so 12/31/2003 becomes 12/31/2001, and 5/1 is
// padded to 05/01/2001. A day the calendar lacks, such as 02/30, an empty date mask and empty text
// give an empty result.
TEST(InstallmentDateSold, AMonthAndDayIsADayOfTheTaxYear)
{
    const QList<QPair<QString, QString>> cases{{"05/15", "05/15/2001"}, {"5/1", "05/01/2001"},
                                               {"12/31/2003", "12/31/2001"}, {"02/30", ""},
                                               {"  /  ", ""},           {"", ""}};
    for (const auto &[given, sold] : cases)
        EXPECT_EQ(TaxYearDateSold(given), sold) << given.toStdString();
}

class InstallmentRulesTest : public StoreTest {};

TEST_F(InstallmentRulesTest, AnAssetsSaleRowIsMadeOnceWithItsParentDateAndShortDescription)
{
    // This existing sale holds Entity 3, so the asset's new row is expected at 4, the next number.
    Run("INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[X If New Installment]) VALUES "
        "('Sale Information',1941,3,'X')");
    // The text is 83 characters long, more than either table keeps, so both cuts are exercised: 48
    // characters in Form 194 and 73 in Form 198, the second of which falls inside the word
    // "laundry".
    const QString description = QStringLiteral("Duplex at 12 Elm Street, with its garage, fence, tool shed and the laundry machines");
    const SoldAsset asset{7, {"Sch E Entity", 4}, "06/01/1995", description};
    EXPECT_EQ(AssetInstallmentRow(*store, asset), 4);
    EXPECT_EQ(AssetInstallmentRow(*store, asset), 4); // found again, not made twice
    // In Access SQL the & operator reads Null as empty text, so the unset Sch C Entity shows as
    // nothing between two bars. Format fixes the date's form whatever the machine's regional
    // settings. A second row for sale 7 would appear as a second list item.
    EXPECT_EQ(Column("SELECT [Entity] & '|' & [Sale Number] & '|' & [Sch E Entity] & '|' & [Sch C Entity] & '|' & "
                     "Format([Date Aquired], 'mm/dd/yyyy') & '|' & [Property Description] FROM [Form 194] "
                     "WHERE [Sale Number] = 7"),
              QStringList{"4|7|4||06/01/1995|" + description.left(48)});

    // The 4 is the entity AssetInstallmentRow returned, and it links the exchange to its
    // installment sale through [Form 6252 Entity No]. The call is repeated because it too must
    // find its earlier row; the query below has no WHERE, so a duplicate would show.
    AssetExchangeRow(*store, asset, 4);
    AssetExchangeRow(*store, asset, 4);
    EXPECT_EQ(Column("SELECT [Like Sale No] & '|' & [Sch E Entity] & '|' & [Form 6252 Entity No] & '|' & "
                     "Format([Date Property Given Up was Acquired], 'mm/dd/yyyy') & '|' & "
                     "[Description of Property Given Up] FROM [Form 198]"),
              QStringList{"7|4|4|06/01/1995|" + description.left(73)});

    // An exchange alone names no sale; an asset of no known parent kind and
    // no valid date records neither.
    const SoldAsset vehicle{8, {"", 9}, "13/45/2001", "Van"};
    AssetExchangeRow(*store, vehicle, 0);
    // The three schedule columns are joined without bars between them, so a value written to any
    // one of them would break the expected text. The sale entity 0 must come back as an empty
    // column, not as "0".
    EXPECT_EQ(Column("SELECT [Like Sale No] & '|' & [Sch E Entity] & [Sch C Entity] & [Sch F Entity] & '|' & "
                     "[Form 6252 Entity No] & '|' & [Date Property Given Up was Acquired] FROM [Form 198] "
                     "WHERE [Like Sale No] = 8"),
              QStringList{"8|||"});
}

TEST_F(InstallmentRulesTest, SalesExchangesAndPaymentsRoundTripThroughTheRecallFile)
{
    // Group 1941 holds the sales and 1942 their collections, tied together by Entity: sale 1 has
    // two payments and sale 2 has one. Different rows fill different columns, so values and blanks
    // both have to survive. Spellings such as [Date Aquired] and [Date Properrty Given Up was
    // Transferred] are the names the statements use for the columns and must stay as they are.
    // Dates between # signs are read month first, so #4/1/2001# is April 1.
    const QStringList rows{
        "INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[X If New Installment],[Property Description],[TSJ],"
        "[Property Code],[Date Aquired],[Sales Price-Cash Down Payment],[Sales Price-Balance],[Federal Tax W/H],"
        "[Did you receive any payments?],[Total Depreciation],[Check If Complete]) VALUES ('Sale Information',1941,1,'X',"
        "'Lake lot','T','28CAP',#3/2/1990#,-500,40000,120,'Y',800,1)",
        "INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[Property Description],[Gross Profit Percentage],"
        "[Proformaed]) VALUES ('Sale Information',1941,2,'Farm parcel',0.4125,True)",
        "INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[Principal Received],[Mo/Da/Yr]) VALUES "
        "('Schedule of Collections',1942,1,2500,#4/1/2001#)",
        "INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[Principal Received],[Mo/Da/Yr]) VALUES "
        "('Schedule of Collections',1942,1,2600,#10/1/2001#)",
        "INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[Principal Received]) VALUES "
        "('Schedule of Collections',1942,2,900)",
        "INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[Sale Number],[Sch E Entity],[Property Description],"
        "[Print Date Sold],[Collections Detail]) VALUES ('Sale Information',1941,3,5,2,'Duplex','05/15',1)",
        "INSERT INTO [Form 198] ([Group Name],[Group ID],[Like Sale No],[Sch E Entity],[Form 6252 Entity No],"
        "[Description of Property Given Up],[Date Properrty Given Up was Transferred],[FMV of Property Received]) "
        "VALUES ('Like Kind Exchange',1981,5,2,3,'Duplex',#5/15/2001#,150000)",
        "INSERT INTO [Form 198] ([Group Name],[Group ID],[Like Sale No],[Sch C Entity],[Total Cash Paid]) "
        "VALUES ('Like Kind Exchange',1981,6,1,2000)",
    };
    for (const QString &row : rows)
        Run(row);
    auto contents = [&] {
        // Principal Received settles the order of sale 1's two payments, 2500 before 2600. Without
        // it they tie on Entity and Group ID, and the engine could return them in either order,
        // making equal contents compare as different.
        const QString order = QStringLiteral(" FROM [Form 194] ORDER BY [Entity], [Group ID], [Principal Received]");
        return Column("SELECT [Group ID] & '|' & [Entity] & '|' & [Sale Number] & '|' & [X If New Installment] & '|' & "
                      "[Property Description] & '|' & [TSJ] & '|' & [Property Code] & '|' & [Date Aquired]" + order) +
               Column("SELECT [Sales Price-Cash Down Payment] & '|' & [Sales Price-Balance] & '|' & [Federal Tax W/H] & "
                      "'|' & [Gross Profit Percentage] & '|' & [Sch E Entity]" + order) +
               Column("SELECT [Print Date Sold] & '|' & [Collections Detail] & '|' & [Check If Complete] & '|' & "
                      "[Total Depreciation] & '|' & [Principal Received] & '|' & [Mo/Da/Yr]" + order) +
               Column("SELECT [Like Sale No] & '|' & [Sch E Entity] & '|' & [Sch C Entity] & '|' & [Form 6252 Entity No] "
                      "& '|' & [Description of Property Given Up] & '|' & [Date Properrty Given Up was Transferred] & '|' "
                      "& [FMV of Property Received] & '|' & [Total Cash Paid] FROM [Form 198] ORDER BY [Like Sale No]") +
               Column("SELECT [Did you receive any payments?] FROM [Form 194] ORDER BY [Entity], [Group ID]");
    };
    // The lambda is handed over uncalled, so the helper can read the tables itself when it needs
    // their contents.
    RecallRoundTrip("installments.r1i", {.kept = contents});
}

} // namespace
