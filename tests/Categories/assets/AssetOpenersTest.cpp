// The detail forms of businesses and farms opened from the Employment
// form's buttons, as the user opens them: their titles, hand-backs and the
// opener's question; the asset sheet a firm without full detail gets.

#include "tests/Categories/assets/AssetOpenersFixture.h"

#include "tests/Categories/formkit/SheetKeyRuns.h"
#include "tests/support/PrintedPages.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/ThrowAway.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

using EngineTest::WhenShown;

// Without the full detail the business's assets are a sheet whose date
// cell takes a date as the user types it and refuses an impossible one.
TEST_F(AssetOpenersTest, TheAssetSheetsDateCellCompletesADateAndRefusesAnImpossibleOne)
{
    store->FirmShowDetail = false;
    OpenEmployment("oppBusinessIncome", 2);
    Answer(employment->ControlAs<YesNo>("oppBusinessAssets"), true);
    WhenSheetShown([this](frmGenericSS &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Business Assets Acquired and Sold - [") +
                                            employment->List("rpt2")->Combo()->Text() + "]");
        Spread *grid = window.ss;
        grid->setCurrentCell(0, 2);
        grid->commitUserText(1, 3, "1/5/02");
        grid->setCurrentCell(0, 4);
        EXPECT_EQ(Cell(grid, 1, 3), QStringLiteral("01/05/2002"));
        EXPECT_EQ(grid->ActiveCol(), 5);

        grid->setCurrentCell(0, 2);
        grid->commitUserText(1, 3, "2/30/2001");
        script.answer(vbOK);
        grid->setCurrentCell(0, 4);
        EXPECT_EQ(grid->ActiveCol(), 3); // the cursor stays in the date
        ThrowingAway([&] { window.cmdCancel->click(); });
    });
    employment->ControlAs<PicCommand>("cmdBusAssetsAcquired")->SetValue(true);
    ASSERT_FALSE(script.shown().isEmpty());
    EXPECT_TRUE(script.shown().back().text.contains(QStringLiteral("is not a valid date.")))
        << script.shown().back().text.toStdString();
}

TEST_F(AssetOpenersTest, AssetsOpenFromTheBusinessButtonAndRemovingTheLastAnswersTheQuestionNo)
{
    store->FirmShowDetail = true;
    OpenEmployment("oppBusinessIncome", 2);
    auto *question = employment->ControlAs<YesNo>("oppBusinessAssets");
    auto *button = employment->ControlAs<PicCommand>("cmdBusAssetsAcquired");
    Answer(question, true);
    const QString business = employment->List("rpt2")->Combo()->Text();
    WhenShown("frmDepr", [&](DeclaredDetailForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Business Property Depreciation Information - [") + business + "]");
        QTest::keyClicks(form.ControlAs<QLineEdit>("txtDesc"), "Desk");
        form.OkButton()->click();
    });
    button->SetValue(true);
    EXPECT_EQ(button->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Column("SELECT [Parent Form] & '|' & [Description] FROM [Form 420]"), QStringList{"12000|Desk"});

    // The last asset removed: -1, the button Blank and the question No.
    WhenShown("frmDepr", [this](DeclaredDetailForm &form) {
        script.answer(vbYes);
        form.ControlAs<PicCommand>("cmdRemove")->SetValue(true);
    });
    button->SetValue(true);
    EXPECT_EQ(script.shown().back().text, QStringLiteral("Are you sure you want to remove Desk from the list of assets?"));
    EXPECT_EQ(button->DetailStatus(), KivControls::Blank);
    EXPECT_EQ(question->Value(), KivControls::No);
    EXPECT_TRUE(Column("SELECT [Description] FROM [Form 420]").isEmpty());
}

TEST_F(AssetOpenersTest, BusinessGeneralInformationWritesItsMethodsAndKeepsItsAnswersBesideTheBusiness)
{
    OpenEmployment("oppBusinessIncome", 2);
    WhenShown("frmCGenInfo", [](DeclaredDetailForm &form) {
        // An empty accrual field shows Cash, and opening writes its blank.
        EXPECT_TRUE(form.ControlAs<QCheckBox>("chkCash")->isChecked());
        Answer(form.ControlAs<YesNo>("oppMaterial"), true);
        Answer(form.ControlAs<YesNo>("oppBusinessDisposal"), true);
        Answer(form.ControlAs<YesNo>("oppOilGas"), true);
        form.ControlAs<QCheckBox>("chkOtherMethod")->setChecked(true);
        EXPECT_TRUE(Shown(form, "txtOtherDescription"));
        form.OkButton()->click();
    });
    employment->ControlAs<PicCommand>("cmdCGenInfor")->SetValue(true);
    EXPECT_EQ(employment->ControlAs<PicCommand>("cmdCGenInfor")->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Column("SELECT '[' & [X if accrual method] & ']' & [X if no material participation] & '|' & [Inventory Code] "
                     "FROM [Form 171] WHERE [Group Name] = 'General Information'"),
              QStringList{"[ ] |3"});
    EXPECT_EQ(Column("SELECT [X for 100% disposition] FROM [Form 172]"), QStringList{"X"});
    EXPECT_EQ(Column("SELECT [X if oil & gas] FROM [Form 173]"), QStringList{"X"});
}

TEST_F(AssetOpenersTest, TheCarAndTruckButtonOpensTheShortFormUntilTheBusinessHasVehicleRows)
{
    OpenEmployment("oppBusinessIncome", 2);
    auto *question = employment->ControlAs<YesNo>("oppCarTruckExp");
    auto *button = employment->ControlAs<PicCommand>("cmdCarTruckC");
    Answer(question, true);
    WhenShown("frmCarTruckC4", [](DeclaredDetailForm &form) {
        form.ControlAs<QLineEdit>("txtVehicleDescription")->setText("Van");
        Answer(form.ControlAs<YesNo>("oppEvidence"), false);
        EXPECT_FALSE(Shown(form, "oppWrittenEvidence"));
        form.OkButton()->click();
    });
    button->SetValue(true);
    EXPECT_EQ(button->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Column("SELECT [Schedule C Depreciation] & '|' & [PrtYes1] & '|' & [PrtYes2] FROM [Form 174] WHERE "
                     "[Group Name] = 'Auto Information'"),
              QStringList{"Van|N|A"});

    WhenShown("frmCarTruckC4", [this](DeclaredDetailForm &form) {
        script.answer(vbYes);
        form.ControlAs<PicCommand>("cmdRemove")->SetValue(true);
    });
    button->SetValue(true);
    EXPECT_EQ(button->DetailStatus(), KivControls::Blank);
    EXPECT_EQ(question->Value(), KivControls::No);
    EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 174]").isEmpty());

    // With vehicle rows under the business's allocation, the full form opens.
    Answer(question, true);
    Run("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Attachment Code],[Attachment Entity]) VALUES "
        "('Allocation',13807,20,1,1)");
    Run("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Vehicle Description]) VALUES "
        "('Depreciation Information',13808,20,'Old car')");
    WhenShown("frmVehicleInfo", [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.List("rpt")->Combo()->Text(), QStringLiteral("Old car"));
        form.OkButton()->click();
    });
    button->SetValue(true);
}

// Two businesses typed with their income lines, their vehicles (through the
// car and truck form, the second vehicle on a later visit) and their
// general information, the form saved and reopened: each business prints
// one car and truck page in the whole organizer, named by the business,
// holding its own vehicles, its evidence answers once and each vehicle's
// "Check if complete"; its income lines print no further copies.
TEST_F(AssetOpenersTest, TypedVehiclesPrintOncePerBusinessWithItsEvidence)
{
    store->FirmShowDetail = true;
    OpenEmployment("oppBusinessIncome", 2);
    const auto click = [](QWidget *control) {
        if (!control->window()->isActiveWindow())
            QApplication::setActiveWindow(control->window());
        QWidget *target = control->focusProxy() ? control->focusProxy() : control;
        QTest::mouseClick(target, Qt::LeftButton);
    };
    const auto type = [&click](QWidget *box, const char *text) {
        click(box);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    struct Vehicle {
        const char *name, *miles;
    };
    // One visit of the car and truck form: the vehicles typed, each after
    // Add but a first one; the evidence answered on the first visit.
    const auto visit = [&](const char *business, std::initializer_list<Vehicle> vehicles, bool first, bool written) {
        bool shown = false;
        WhenShown("frmCarTruckC4", [&](DeclaredDetailForm &form) {
            shown = true;
            bool added = first;
            for (const Vehicle &vehicle : vehicles) {
                if (!added)
                    click(form.Control(QStringLiteral("cmdAdd")));
                added = false;
                type(form.Control(QStringLiteral("txtVehicleDescription")), vehicle.name);
                if (first) {
                    Answer(form.ControlAs<YesNo>("oppEvidence"), true);
                    Answer(form.ControlAs<YesNo>("oppWrittenEvidence"), written);
                    first = false;
                }
                type(form.Control(QStringLiteral("sicrMileage(0)")), vehicle.miles);
                click(form.Control(QStringLiteral("chc1CarTruckC4")));
            }
            click(form.OkButton());
        });
        click(employment->Control(QStringLiteral("cmdCarTruckC")));
        EXPECT_TRUE(shown) << business;
    };
    const auto business = [&](const char *name, bool evidence, Vehicle firstVehicle, Vehicle secondVehicle) {
        type(employment->Control(QStringLiteral("txtBusinessName")), name);
        // Two income lines typed on the income sheet.
        Answer(employment->ControlAs<YesNo>("oppCIncome"), true);
        WhenSheetShown([](frmGenericSS &window) {
            SpreadKeys::TypeAt(*window.ss, 1, 2, QStringLiteral("52000"));
            SpreadKeys::Press(*window.ss, Qt::Key_Down);
            SpreadKeys::Type(*window.ss, QStringLiteral("700"));
            SpreadKeys::Press(*window.ss, Qt::Key_Down);
            window.cmdOK->click();
        });
        click(employment->Control(QStringLiteral("cmdCIncome")));
        Answer(employment->ControlAs<YesNo>("oppCarTruckExp"), true);
        visit(name, {firstVehicle}, true, evidence);
        WhenShown("frmCGenInfo", [&](DeclaredDetailForm &form) {
            Answer(form.ControlAs<YesNo>("oppMaterial"), true);
            click(form.OkButton());
        });
        click(employment->Control(QStringLiteral("cmdCGenInfor")));
        visit(name, {secondVehicle}, false, evidence);
    };
    business("Lee Bakery", true, {"Delivery van", "4100"}, {"Sedan", "2200"});
    click(employment->Control(QStringLiteral("cmdBusinessadd")));
    business("Lee Catering", false, {"Food truck", "6100"}, {"Pickup", "1900"});

    employment->UpdateData(true);
    registrations[CategoryCatalog::Employment]->Unload();
    employment = Open<frmEmployment>(CategoryCatalog::Employment, {900, 800});
    ASSERT_NE(employment, nullptr);
    employment->UpdateData(true);
    ASSERT_EQ(Column("SELECT [Entity] FROM [Form 171] WHERE [Group Name] = 'Other Income' AND [Amount] = 700").size(), 2)
        << "the income lines typed";

    // The whole organizer, as the client printed it.
    const QStringList trucks =
        PrintedPageTexts(store->GetDatabase(), store.get(),
                         QStringLiteral("Personal\tEmployment\tDeductions\tReal Estate\tInvestments\tRetirement\tForeign\t"
                                        "Miscellaneous\t"))
            .filter(QStringLiteral("Car and Truck Expenses"));
    const std::string all = trucks.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(trucks.size(), 2) << all;
    EXPECT_TRUE(trucks[0].contains(QLatin1String("Lee Bakery")) && trucks[0].contains(QLatin1String("Delivery van")) &&
                trucks[0].contains(QLatin1String("Sedan")) && !trucks[0].contains(QLatin1String("Lee Catering")) &&
                !trucks[0].contains(QLatin1String("Pickup")))
        << all;
    EXPECT_TRUE(trucks[1].contains(QLatin1String("Lee Catering")) && trucks[1].contains(QLatin1String("Food truck")) &&
                trucks[1].contains(QLatin1String("Pickup")) && !trucks[1].contains(QLatin1String("Sedan")))
        << all;
    EXPECT_EQ(trucks[0].count(QLatin1String("Do you have evidence to support your deduction? Yes")), 1) << all;
    EXPECT_EQ(trucks[0].count(QLatin1String("Is the evidence written? Yes")), 1) << all;
    EXPECT_EQ(trucks[1].count(QLatin1String("Is the evidence written? No")), 1) << all;
    for (const QString &page : trucks)
        EXPECT_EQ(page.count(QLatin1String("Check if complete X")), 2) << all;
}

// The sheets of a business's home, vehicle and assets, and of a farm's
// assets, with locked cells: for a home or vehicle from the prior year the
// locked prior-year columns after the amounts, for an asset from the prior
// year its description, cost and date in service. Typed with Tab across the
// rows and with Enter down a column, every value is stored on the line and
// in the column typed for it, last year's values are kept and no locked cell
// takes a key.
enum class AssetSheetKind { HomeExpenses, VehicleExpenses, BusinessAssets, FarmAssets };

struct AssetSheet {
    const char *name;
    AssetSheetKind kind;
    QStringList rows; // the rows before
    QString stored;
    std::vector<EngineTest::KeyRun> tab, enter;
    QStringList afterTab, afterEnter;
};

// The assets of the business (entity 1) or the farm (entity 1).
AssetSheet Assets(const char *name, AssetSheetKind kind, int parentForm)
{
    const EngineTest::AssetSheetCase c = EngineTest::PriorYearAssetCase(parentForm, 1);
    return {name, kind, c.rows, c.stored, c.tab, c.enter, c.afterTab, c.afterEnter};
}

void PrintTo(const AssetSheet &sheet, std::ostream *out) { *out << sheet.name; }

class AssetSheetKeysTest : public AssetOpenersTest, public ::testing::WithParamInterface<AssetSheet> {
protected:
    // Opens the sheet as a client does, from the business's panel: its
    // home's or vehicle's form and the sheet's button there, or its assets
    // button; and types the runs into it.
    void TypeInto(const AssetSheet &s, const std::vector<EngineTest::KeyRun> &runs)
    {
        const auto question = [this](const char *name) {
            auto *yesNo = employment->ControlAs<YesNo>(QLatin1String(name));
            if (yesNo->Value() != KivControls::Yes)
                Answer(yesNo, true);
        };
        const auto pressIn = [&](const char *detail, const char *opener, const char *button) {
            WhenShown(QLatin1String(detail), [&runs, button](DeclaredDetailForm &form) {
                EngineTest::TypeIntoSheet(runs);
                form.ControlAs<PicCommand>(QLatin1String(button))->SetValue(true);
                form.OkButton()->click();
            });
            employment->ControlAs<PicCommand>(QLatin1String(opener))->SetValue(true);
        };
        switch (s.kind) {
        case AssetSheetKind::HomeExpenses:
            question("oppBusUseC");
            pressIn("frmBusHome", "cmdBusUseC", "cmdExpense");
            break;
        case AssetSheetKind::VehicleExpenses:
            question("oppCarTruckExp");
            pressIn("frmVehicleInfo", "cmdCarTruckC", "cmdOtherAutoExp");
            break;
        case AssetSheetKind::BusinessAssets:
        case AssetSheetKind::FarmAssets: {
            const bool farm = s.kind == AssetSheetKind::FarmAssets;
            question(farm ? "oppFarmAssets" : "oppBusinessAssets");
            EngineTest::TypeIntoSheet(runs);
            employment->ControlAs<PicCommand>(farm ? "cmdFarmAssets" : "cmdBusAssetsAcquired")->SetValue(true);
            break;
        }
        }
    }
};

TEST_P(AssetSheetKeysTest, TabAndEnterPassOverTheLockedCells)
{
    const AssetSheet &s = GetParam();
    store->FirmShowDetail = false; // the business's and farm's assets are a sheet
    for (const QString &sql : s.rows)
        Run(sql);
    if (s.kind == AssetSheetKind::FarmAssets)
        OpenEmployment("oppFarmIncome", 3); // the farm, entity 1
    else
        OpenEmployment("oppBusinessIncome", 2); // the business, entity 1
    TypeInto(s, s.tab);
    EXPECT_EQ(Column(s.stored), s.afterTab);
    TypeInto(s, s.enter);
    EXPECT_EQ(Column(s.stored), s.afterEnter);
}

INSTANTIATE_TEST_SUITE_P(
    EverySheet, AssetSheetKeysTest,
    ::testing::Values(
        // A home from the prior year, its rent at row 1.
        AssetSheet{"HomeExpensesPriorYear", AssetSheetKind::HomeExpenses,
                   {"INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Sch C Entity],[Visited],[Proformaed]) "
                    "VALUES ('General Information',2981,1,1,True,True)",
                    "INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Sch C Entity],[Description],[Direct Amount - P],"
                    "[Indirect Amount - P],[Proformaed]) VALUES ('Expenses',2982,1,1,'Rent',40,50,True)"},
                   "SELECT [Description] & '|' & [Direct Amount] & '|' & [Indirect Amount] & '|' & [Direct Amount - P] & "
                   "[Indirect Amount - P] FROM [Form 298] WHERE [Group Name] = 'Expenses' ORDER BY [Description]",
                   {{1, 2, Qt::Key_Tab, {"110", "120", "Line", "130", "140"}, 3, 1}},
                   {{1, 2, Qt::Key_Return, {"1110", "1130"}, 3, 2}, {1, 3, Qt::Key_Return, {"1120", "1140"}, 3, 3}},
                   {"Line|130|140|", "Rent|110|120|4050"},
                   {"Line|1130|1140|", "Rent|1110|1120|4050"}},
        // A vehicle from the prior year, its tolls at row 1.
        AssetSheet{"VehicleExpensesPriorYear", AssetSheetKind::VehicleExpenses,
                   {"INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Attachment Code],[Attachment Entity]) "
                    "VALUES ('Allocation',13807,20,1,1)",
                    "INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Vehicle Description],[Asset Number],"
                    "[Proformaed]) VALUES ('Depreciation Information',13808,20,'Old car',7,True)",
                    "INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Asset Number],[Description],[Prior Year]) "
                    "VALUES ('Other Automobile Expenses',13810,20,7,'Tolls',5)"},
                   "SELECT [Description] & '|' & [Amount] & '|' & [Prior Year] FROM [Form 138] WHERE [Group Name] = "
                   "'Other Automobile Expenses' ORDER BY [Description]",
                   {{1, 2, Qt::Key_Tab, {"110", "Line", "120"}, 3, 1}},
                   {{1, 2, Qt::Key_Return, {"1110", "1120"}, 3, 2}},
                   {"Line|120|", "Tolls|110|5"},
                   {"Line|1120|", "Tolls|1110|5"}},
        Assets("BusinessAssets", AssetSheetKind::BusinessAssets, 12000),
        Assets("FarmAssets", AssetSheetKind::FarmAssets, 20127)),
    [](const ::testing::TestParamInfo<AssetSheet> &info) { return std::string(info.param.name); });

} // namespace
