// The data rules of assets, vehicles, home offices and the general
// information, over a client database made from the template.

#include "Categories/assets/AssetDataRules.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/dao/Recordset.h"

namespace {

using namespace Assets;

class AssetDataRulesTest : public StoreTest {
protected:
    // Gives the asset table as one string per row, ordered by asset number, so a test can compare
    // the whole table at once and notice an extra row as well as a wrong value.
    QStringList AssetRows()
    {
        // Joining with & turns Null into empty text, so an unset description leaves nothing
        // between its bars. The date is reduced to set or not set, which keeps the expected
        // strings free of date formats.
        return Column("SELECT [Parent Form] & '|' & [Parent Entity] & '|' & [Asset Number] & '|' & [Description] & '|' & "
                      "IIF(ISNULL([Date In Service]), 'none', 'date') FROM [Form 420] ORDER BY [Asset Number]");
    }
};

TEST(AssetLife, RealPropertyAndSinglePurposeStructuresTakeTheirLifeFromTheDatePlacedInService)
{
    struct Case {
        const char *type;
        QDate inService;
        std::optional<double> life;
    };
    // The dates sit on both sides of a change, so a comparison that is off by one day fails:
    // nonresidential property gets 39 years on 13 May 1993 but 31.5 on the 12th, 19 on 8 May 1985
    // but 18 on the 7th, and 18 on 15 March 1984 but 40 on the 14th. Computer equipment and a null
    // date give no life at all.
    const Case cases[] = {
        {"Nonresidential real property", {1993, 5, 13}, 39},   {"Nonresidential real property", {1993, 5, 12}, 31.5},
        {"Nonresidential real property", {1986, 12, 31}, 19},  {"Nonresidential real property", {1985, 5, 8}, 19},
        {"Nonresidential real property", {1985, 5, 7}, 18},    {"Nonresidential real property", {1984, 3, 15}, 18},
        {"Nonresidential real property", {1984, 3, 14}, 40},   {"Residential real property", {1987, 1, 1}, 27.5},
        {"Residential real property", {2001, 6, 1}, 27.5},     {"Residential real property", {1986, 1, 1}, 19},
        {"Single purpose structure", {1988, 12, 31}, 7},       {"Single purpose structure", {1989, 1, 1}, 10},
        {"Computer equipment", {2001, 6, 1}, std::nullopt},    {"Nonresidential real property", {}, std::nullopt},
    };
    // An absent life becomes -1 on both sides, a value that no expected life in the table uses, so
    // a missing result cannot pass for a real one.
    for (const Case &c : cases)
        EXPECT_EQ(LifeByDateInService(QString::fromLatin1(c.type), c.inService).value_or(-1), c.life.value_or(-1))
            << c.type << " " << c.inService.toString().toStdString();
}

TEST(AssetLists, MethodsAndTypesFollowTheParentKind)
{
    auto codes = [](int parent) {
        QStringList all;
        for (const CodedEntry &method : DepreciationMethods(parent))
            all << method.code;
        return all;
    };
    // Order matters here: both kinds offer the same codes, but M comes first for a business and ME
    // for a farm. The last entry is an empty code, which leaves the method unset.
    EXPECT_EQ(codes(BusinessParent), (QStringList{"M", "ME", "MSL", "ADS", "R", "SL", "A", "L", ""}));
    EXPECT_EQ(codes(FarmParent), (QStringList{"ME", "M", "MSL", "ADS", "R", "SL", "A", "L", ""}));

    auto types = [](int parent) {
        QStringList all;
        // The life is held in tenths of a year, which keeps it a whole number: 390 is the 39 years
        // of nonresidential real property, and 27.5 years would be 275.
        for (const AssetType &type : AssetTypes(parent))
            all << type.text + QLatin1Char('=') + QString::number(type.tenths);
        return all;
    };
    EXPECT_TRUE(types(FarmParent).contains("Cattle,  breeding or dairy=50"));
    EXPECT_TRUE(types(FarmParent).contains("Single purpose structure=100"));
    EXPECT_FALSE(types(BusinessParent).contains("Single purpose structure=100"));
    EXPECT_TRUE(types(BusinessParent).contains("Nonresidential real property=390"));
    EXPECT_TRUE(types(RentalParent).contains("Land improvements (fences, sidewalks, sewers, landscaping)=150"));
    // Whatever the parent, the list starts with the same type and closes with the same four, whose
    // 0 means that the type brings no life with it. The very last has no text either.
    for (int parent : {BusinessParent, FarmParent, RentalParent}) {
        const QStringList all = types(parent);
        EXPECT_EQ(all.first(), "Computer software=30");
        EXPECT_EQ(all.mid(all.size() - 4), (QStringList{"Land=0", Franchise + "=0", "Other=0", "=0"}));
    }
}

TEST(ListedProperty, OkKeepsOrDeletesTheRowsByWhatTheFormAndTheParentHold)
{
    struct Case {
        bool blank, complete;
        int assets;
        bool general;
        int status;
        bool listed, nonRepeating;
    };
    // A form with entries deletes nothing and gives 2 when complete, 1 when not. A blank form
    // gives 1 and keeps both rows if general answers exist and its asset is the only one; without
    // those answers it gives 0 and both rows go. With two assets the listed row goes and the
    // status is 0, but the general row stays whether or not there are general answers.
    const Case cases[] = {
        {false, true, 1, false, 2, false, false}, {false, false, 3, true, 1, false, false},
        {true, false, 1, false, 0, true, true},   {true, false, 1, true, 1, false, false},
        {true, false, 2, true, 0, true, false},   {true, false, 2, false, 0, true, false},
    };
    for (const Case &c : cases) {
        const ListedOutcome outcome = ListedPropertyOutcome(c.blank, c.complete, c.assets, c.general);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.deleteListedRow, c.listed);
        EXPECT_EQ(outcome.deleteGeneralRow, c.nonRepeating);
    }
}

TEST_F(AssetDataRulesTest, AVehicleListIsMadeOncePerParentAndAnOccupationKeepsItsOwnEntity)
{
    // The last argument allows the list to be made when none is found. The second call finds the
    // first one's row and returns the same number.
    const qint32 business = VehicleListEntity(*store, 1, 7, true);
    EXPECT_GT(business, 0);
    EXPECT_EQ(VehicleListEntity(*store, 1, 7, true), business);
    // Without leave to make a list, 0 means there is none. The lookup must not add a row either:
    // the query below finds rows for codes 1 and 5 only.
    EXPECT_EQ(VehicleListEntity(*store, 3, 7, false), 0);
    // Code 5 gets no new number. The 42 passed in is returned and stored as the row's Entity, with
    // Attachment Entity left empty, whereas code 1 stores its 7 there and a new number as Entity.
    EXPECT_EQ(VehicleListEntity(*store, 5, 42, true), 42);
    EXPECT_EQ(Column("SELECT [Attachment Code] & '|' & [Attachment Entity] & '|' & [Entity] FROM [Form 138] WHERE "
                     "[Group Name] = 'Allocation' ORDER BY [Attachment Code]"),
              (QStringList{QStringLiteral("1|7|%1").arg(business), "5||42"}));
}

TEST_F(AssetDataRulesTest, AVehiclesAssetRowFollowsItsDescriptionApostropheIncludedAndAnEmptyDateIsNone)
{
    // The row exists before the vehicle has a description or a date, and the returned asset number
    // is the key for the later updates.
    const qint32 asset = MakeVehicleAssetRow(*store, 3, QString());
    EXPECT_EQ(AssetRows(), QStringList{QStringLiteral("20142|3|%1||none").arg(asset)});
    // An apostrophe ends an SQL string literal, so this text arrives whole only if it is doubled
    // or kept out of the statement.
    UpdateVehicleAssetRow(*store, asset, "Bob's truck", "05/13/2001");
    EXPECT_EQ(AssetRows(), QStringList{QStringLiteral("20142|3|%1|Bob's truck|date").arg(asset)});
    // A date mask with nothing typed in it still holds its slashes. It must count as no date and
    // clear the one stored by the call before, not fail as a bad date or leave 2001 in place.
    UpdateVehicleAssetRow(*store, asset, "Bob's truck", "  /  /    ");
    EXPECT_EQ(AssetRows(), QStringList{QStringLiteral("20142|3|%1|Bob's truck|none").arg(asset)});

    // From the vehicle row as saved.
    Run(QStringLiteral("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Vehicle Description],[Date In Service],"
                       "[Asset Number]) VALUES ('Depreciation Information',13808,3,'O''Hara''s van',#6/1/2001#,%1)")
            .arg(asset));
    // Only the asset number is passed, so the description and date come from the Form 138 row that
    // carries it. The doubled apostrophes in the insert are stored as single ones.
    SyncVehicleAssetRow(*store, asset);
    EXPECT_EQ(AssetRows(), QStringList{QStringLiteral("20142|3|%1|O'Hara's van|date").arg(asset)});
}

TEST_F(AssetDataRulesTest, TheGeneralVehicleAnswerIsKeptOnceAndCopiedIntoEveryVehicleOfTheList)
{
    // Two vehicles in list 3 show that the answer reaches each of them, and the one in list 4 that
    // it stops at the list's edge.
    for (int list : {3, 3, 4})
        Run(QStringLiteral("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity]) VALUES ('Depreciation Information',13808,%1)")
                .arg(list));
    SaveGeneralVehicleAnswer(*store, 3, "Y");
    EXPECT_EQ(GeneralVehicleAnswer(*store, 3), "Y");
    EXPECT_EQ(GeneralVehicleAnswer(*store, 4), "");
    EXPECT_EQ(Column("SELECT [Entity] & '|' & [Standard mileage rate used in first year] & '|' & [PrtYes1] FROM [Form 138] "
                     "WHERE [Group Name] = 'Depreciation Information' ORDER BY [Entity]"),
              (QStringList{"3|Y|Y", "3|Y|Y", "4||"}));
    SaveGeneralVehicleAnswer(*store, 3, "N");
    // The change from Y to N must rewrite the existing row, not add a second. The count covers all
    // lists, so it also shows that asking for list 4's answer made no row.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Form 138] WHERE [Group Name] = 'Listed Property Questions'"), QStringList{"1"});

    VehicleListEntity(*store, 1, 9, true);
    const qint32 list = VehicleListEntity(*store, 1, 9, false);
    SaveGeneralVehicleAnswer(*store, list, "Y");
    // Deleting takes both the list's own row and its general answer. The new list's number must
    // differ from 3, or this would remove the N that the last check expects.
    DeleteVehicleList(*store, list);
    EXPECT_EQ(VehicleListEntity(*store, 1, 9, false), 0);
    EXPECT_EQ(GeneralVehicleAnswer(*store, list), "");
    EXPECT_EQ(GeneralVehicleAnswer(*store, 3), "N");
}

TEST_F(AssetDataRulesTest, TheShortFormsEvidenceAnswersGoIntoEveryVehicleOfTheBusinessANoPrintingA)
{
    for (int business : {1, 1, 2})
        Run(QStringLiteral("INSERT INTO [Form 174] ([Group Name],[Group ID],[Entity]) VALUES ('Auto Information',1741,%1)")
                .arg(business));
    // Queries afresh at each call, so the same lambda shows the table after the first copy and
    // after the second.
    auto rows = [this] {
        return Column("SELECT [Entity] & '|' & [Do you have evidence] & '|' & [Is this evidence written] & '|' & [PrtYes1] "
                      "& '|' & [PrtYes2] FROM [Form 174] ORDER BY [Entity]");
    };
    CopyEvidenceAnswers(*store, 1, "Y", "N");
    EXPECT_EQ(rows(), (QStringList{"1|Y|N|Y|N", "1|Y|N|Y|N", "2||||"}));
    // The second copy must also clear what the first one wrote: the written-evidence column goes
    // from N back to empty. Its print column then gets A, while in the first copy an actual N was
    // printed as N.
    CopyEvidenceAnswers(*store, 1, "N", "");
    EXPECT_EQ(rows(), (QStringList{"1|N||N|A", "1|N||N|A", "2||||"}));
}

TEST_F(AssetDataRulesTest, ABusinessAnswerRowGoesWhenClearedUnlessItCameFromThePriorYear)
{
    auto disposition = [this] {
        return Column("SELECT [Entity] & '|' & [X for 100% disposition] FROM [Form 172] WHERE [Group Name] = "
                      "'100 Percent Disposition' ORDER BY [Entity]");
    };
    SaveBusinessAnswer(*store, 172, "100 Percent Disposition", "X for 100% disposition", 1, "X");
    // A single space is a value and is stored as it is; only an empty string counts as cleared.
    // Trimming the answer first would lose this row.
    SaveBusinessAnswer(*store, 172, "100 Percent Disposition", "X for 100% disposition", 2, " ");
    EXPECT_EQ(disposition(), (QStringList{"1|X", "2| "}));
    SaveBusinessAnswer(*store, 172, "100 Percent Disposition", "X for 100% disposition", 1, "");
    EXPECT_EQ(disposition(), QStringList{"2| "});

    // With Proformaed set, clearing empties the value but keeps the row, so the result is the
    // entity with nothing after the bar instead of no row.
    Run("UPDATE [Form 172] SET [Proformaed] = True WHERE [Entity] = 2");
    SaveBusinessAnswer(*store, 172, "100 Percent Disposition", "X for 100% disposition", 2, "");
    EXPECT_EQ(disposition(), QStringList{"2|"});

    // The caller passes no group ID, yet the new row must carry 17301. The & in the column name is
    // part of the name, which therefore has to stay in brackets in any SQL.
    SaveBusinessAnswer(*store, 173, "Miscellaneous Information", "X if oil & gas", 4, "X");
    EXPECT_EQ(Column("SELECT [Group ID] & '|' & [Entity] & '|' & [X if oil & gas] FROM [Form 173]"),
              QStringList{"17301|4|X"});
}

// A general information form closed blank drops its business's values only:
// the next businesses keep theirs where they are.
TEST_F(AssetDataRulesTest, AnItemsValuesGoWithoutMovingTheOtherItems)
{
    // Each value equals the index it is stored under, so a row moved down to fill the gap would
    // read 1|2 where 2|2 is expected.
    for (int item : {0, 1, 2})
        Run(QStringLiteral("INSERT INTO [RptInfo] ([Form Name],[Panel #],[RptIndex],[Control Name],[Value]) VALUES "
                           "('CGenInfo',0,%1,'oppAtRisk','%1')")
                .arg(item));
    DeleteItemValues(*store, "CGenInfo", 0, 1);
    EXPECT_EQ(Column("SELECT [RptIndex] & '|' & [Value] FROM [RptInfo] WHERE [Form Name] = 'CGenInfo' ORDER BY [RptIndex]"),
              (QStringList{"0|0", "2|2"}));
}

TEST_F(AssetDataRulesTest, AFarmsSalesOfOneMethodAreFoundAndDeletedWithoutTheOtherMethods)
{
    Run("INSERT INTO [Form 231] ([Group Name],[Group ID],[Entity]) VALUES ('Cash Method',23102,1)");
    Run("INSERT INTO [Form 231] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Other Income',377,1,90)");
    Run("INSERT INTO [Form 231] ([Group Name],[Group ID],[Entity]) VALUES ('Accrual Method',23103,2)");
    Run("INSERT INTO [Form 231] ([Group Name],[Group ID],[Entity]) VALUES ('Other Income',23104,1)");
    EXPECT_TRUE(FarmSalesExist(*store, 1, false));
    // False asks for cash sales and true for accrual. Farm 1 has an Other Income row with ID 23104
    // and no amount, and that does not count as an accrual sale.
    EXPECT_FALSE(FarmSalesExist(*store, 1, true));
    EXPECT_TRUE(FarmSalesExist(*store, 2, true));
    DeleteFarmSales(*store, 1, false);
    EXPECT_FALSE(FarmSalesExist(*store, 1, false));
    // Two of the farm's rows share the name Other Income, so the group name alone cannot decide
    // what goes: 377 is deleted with the cash sales and 23104 stays. Farm 2's accrual row is
    // untouched.
    EXPECT_EQ(Column("SELECT [Group ID] & '|' & [Entity] FROM [Form 231] ORDER BY [Group ID]"),
              (QStringList{"23103|2", "23104|1"}));
}

TEST(GeneralInformation, RulesOfTheBusinessAndHomeOffice)
{
    EXPECT_EQ(PassiveLossSpecialRequest("TX"), 3);
    EXPECT_EQ(PassiveLossSpecialRequest("CA"), 0);
    EXPECT_EQ(PassiveLossSpecialRequest(""), 0);
    // A blank mark, empty or a space, shows as cash, and X as accrual. A written method outranks
    // the mark, so X with Hybrid is Other, and an unknown mark selects none.
    EXPECT_EQ(ShownAccountingMethod(" ", ""), AccountingMethod::Cash);
    EXPECT_EQ(ShownAccountingMethod("", ""), AccountingMethod::Cash);
    EXPECT_EQ(ShownAccountingMethod("X", ""), AccountingMethod::Accrual);
    EXPECT_EQ(ShownAccountingMethod("X", "Hybrid"), AccountingMethod::Other);
    EXPECT_EQ(ShownAccountingMethod("?", ""), AccountingMethod::None);

    // Square footages both given, or the day-care hours; shown details complete.
    EXPECT_TRUE(HomeComplete(2, std::nullopt, std::nullopt, true, true, false));
    EXPECT_TRUE(HomeComplete(2, std::nullopt, std::nullopt, false, false, true));
    // One square footage without the other is not enough when there are no day-care hours.
    EXPECT_FALSE(HomeComplete(2, std::nullopt, std::nullopt, true, false, false));
    // The optional arguments are statuses of details. An absent one is not held against the form,
    // but one that is present must be 2: here 1 fails although both footages are given, and the
    // next line passes with 2.
    EXPECT_FALSE(HomeComplete(2, 1, std::nullopt, true, true, false));
    EXPECT_TRUE(HomeComplete(2, 2, std::nullopt, true, true, false));
    // The first status has to be 2 as well; at 1 the footages and the hours together do not make
    // the form complete.
    EXPECT_FALSE(HomeComplete(1, std::nullopt, std::nullopt, true, true, true));
}

TEST_F(AssetDataRulesTest, AnAssetsListedPropertyIsFoundByParentAndAssetNumber)
{
    // A row of the Non Repeating Questions group is enough for the property to exist. The two
    // failing lookups each change one key, so both the parent and the asset number must match.
    Run("INSERT INTO [Form 422] ([Group Name],[Group ID],[Parent Entity],[Parent Form],[Asset Number]) VALUES "
        "('Non Repeating Questions',4222,5,12000,8)");
    EXPECT_TRUE(ListedPropertyExists(*store, 5, 8));
    EXPECT_FALSE(ListedPropertyExists(*store, 5, 9));
    EXPECT_FALSE(ListedPropertyExists(*store, 6, 8));
}

// A client with rows in every table of these forms goes out in the recall
// file, comes back through the reader, and goes out again the same.
TEST_F(AssetDataRulesTest, AssetRowsRoundTripThroughTheRecallFile)
{
    // The rows mix plain text, a lone space, whole numbers and a fraction, and several tables get
    // two groups, so that values of different kinds and groups sharing a table all pass through
    // the file.
    const QStringList rows{
        "INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Business Name],[X if accrual method],[Inventory Code]) "
        "VALUES ('General Information',17101,1,'Shop',' ','2')",
        "INSERT INTO [Form 172] ([Group Name],[Group ID],[Entity],[X for 100% disposition]) VALUES ('100 Percent Disposition',17223,1,'X')",
        "INSERT INTO [Form 173] ([Group Name],[Group ID],[Entity],[X if oil & gas]) VALUES ('Miscellaneous Information',17301,1,'X')",
        "INSERT INTO [Form 173] ([Group Name],[Group ID],[Entity],[Description],[Amount - Passive]) VALUES ('Loss Carryovers',17302,1,'1999 loss',1200)",
        "INSERT INTO [Form 174] ([Group Name],[Group ID],[Entity],[Schedule C Depreciation],[Total miles],[PrtYes2]) "
        "VALUES ('Auto Information',1741,1,'Van',12000,'A')",
        "INSERT INTO [Form 174] ([Group Name],[Group ID],[Entity],[Do you have evidence]) VALUES ('Listed Property Questions',1742,1,'N')",
        "INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Attachment Code],[Attachment Entity]) VALUES ('Allocation',13807,4,3,2)",
        "INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Vehicle Description],[Total Miles],[Asset Number]) "
        "VALUES ('Depreciation Information',13808,4,'Pickup',9000,7)",
        "INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Sch F Entity],[Total Area of Home],[cmdExpense]) "
        "VALUES ('General Information',2981,3,2,1800,2)",
        "INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Name of Person To Whom Mortgage was Paid],[Direct Amount]) "
        "VALUES ('Interest Paid',2983,3,'A. Lender',400)",
        "INSERT INTO [Form 420] ([Group Name],[Group ID],[Entity],[Parent Entity],[Parent Form],[Asset Number],[Description],"
        "[Type],[Method],[Life/Rate],[Cost/Other Basis],[Sale Number]) VALUES ('Depreciation',4201,1,1,12000,5,'Copier',"
        "'Computer equipment','M',5,2500,2)",
        "INSERT INTO [Form 422] ([Group Name],[Group ID],[Entity],[Parent Entity],[Parent Form],[Asset Number],[Listed Property Code],"
        "[CY Exclusion]) VALUES ('Listed Property',4221,1,1,12000,5,'X',0.25)",
        "INSERT INTO [Form 422] ([Group Name],[Group ID],[Entity],[Parent Entity],[Parent Form],[Asset Number],[Evidence]) "
        "VALUES ('Non Repeating Questions',4222,1,1,12000,5,'Y')",
        "INSERT INTO [Form 192] ([Group Name],[Group ID],[Entity],[Sale Number],[Sch C Entity],[Property Code],[Description],"
        "[Gross Sales Price/Reimbursement]) VALUES ('Property Lost',1921,1,2,1,'1245','Copier',300)",
        "INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[Total Depreciation]) VALUES ('Sale Information',1941,1,800)",
    };
    for (const QString &row : rows)
        Run(row);
    // One column stands for each table. A row of another group leaves it empty but still shows its
    // Group ID, so a lost row is noticed.
    const QList<QPair<QString, QString>> tables{
        {"Form 172", "X for 100% disposition"}, {"Form 173", "Description"}, {"Form 174", "Schedule C Depreciation"},
        {"Form 138", "Vehicle Description"},    {"Form 298", "Direct Amount"}, {"Form 420", "Description"},
        {"Form 422", "Listed Property Code"},   {"Form 192", "Property Code"}, {"Form 194", "Total Depreciation"}};
    // No table here has two rows with the same Group ID, so sorting by it gives one fixed order,
    // whatever order the rows were stored in.
    auto contents = [&] {
        QStringList all;
        for (const auto &[table, column] : tables)
            all += Column(QStringLiteral("SELECT [Group ID] & '|' & [%2] FROM [%1] ORDER BY [Group ID]").arg(table, column));
        return all;
    };
    // The function itself is handed over, not its result, and it refers to the local list of
    // tables, so it must not be called after this test returns. The second callback checks the
    // asset's parent, number and method against fixed text, columns that the first does not
    // select.
    RecallRoundTrip("assets.r1i", {.kept = contents, .readBack = [this] {
        EXPECT_EQ(Column("SELECT [Parent Form] & '|' & [Parent Entity] & '|' & [Asset Number] & '|' & [Method] "
                         "FROM [Form 420]"),
                  QStringList{"12000|1|5|M"});
    }});
}

} // namespace
