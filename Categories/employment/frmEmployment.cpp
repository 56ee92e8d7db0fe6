/*
 * Runs the Employment category form on top of its declaration: most panels hold a list of items,
 * and the detail buttons work on the current item of their panel. The constructor connects the
 * questions once; AfterLoad, PanelShown and ItemShown then bring buttons, tab captions and the
 * graph state in line with the data. DetailOpening sorts the detail buttons: it opens a sheet or a
 * form made by name itself, or leaves the opening to the declared route. The tables at the top tie
 * panel numbers and button names to controls. Edits are written with UpdateRecord before a detail
 * form or the graph reads the rows.
 */
#include "Categories/employment/frmEmployment.h"

#include "Categories/employment/EmploymentDataRules.h"
#include "Categories/employment/EmploymentSpecs.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/formkit/OpenerContext.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
#include "Categories/protocol/CGraphs.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/CChecklist.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace FormKit;
using KivControls::Yes;
using KivControls::No;

namespace {

// A panel's list: its data control and owner combo.
struct ListPanel {
    // The number in the list control's name: panel 3 is the list rpt3.
    int panel;
    const char *data;
    const char *owner;
};
// Rows are matched by their panel number, not by position, since 6 is left out of the run.
const ListPanel ListPanels[] = {
    {1, "dtaEmployment", "cmbTSWages"},
    {2, "dtaBusiness", "cmbCGenInfoTSJ"},
    {3, "dtaFarm", "cmbFGenInfoTSJ"},
    {4, "dtaEmployeeExp", "cmbBusExpTSJ"},
    {5, "dtaMovingExp", "cmbTSJMove"},
    {7, "dtaHouseEmp", "cmbTSJHouseEmp"},
};
// Gives null for a panel without a row, including the -1 that PanelOfButton returns; OpenSheet and
// OpenAssetDetail then do nothing.
const ListPanel *PanelEntry(int panel)
{
    for (const ListPanel &entry : ListPanels)
        if (entry.panel == panel)
            return &entry;
    return nullptr;
}

// Always judged together: one Yes is enough to show the details button, while the Schedule H
// message needs three times No.
const char *const HouseholdQuestions[] = {"oppPaidEmp(0)", "oppPaidEmp(1)", "oppPaidEmp(2)"};

// The detail forms of businesses, farms and occupations that the
// employment assets supply (made by name): what each button hands them.
// Forms of kind C read the properties Title, AttachmentCode, ParentEntity
// or Entity, ParentForm, DetailNumber and HelpID before Display and hand
// back DetailStatus, -1 when their last item was removed; the home office
// is shown by Display with ParentForm, ParentEntity and DetailNumber.
struct AssetDetail {
    const char *button;
    const char *question; // answered No when the form hands back -1
    const char *form;
    // Ends in an open bracket; OpenAssetDetail adds the item's text and the closing one, so an
    // item "North" gives "Farm Vehicle Information - [North]". Empty sets no title.
    const char *title;    // "... - [" & item & "]"
    // 0 leaves the DetailNumber property unset, though the opener context still receives the 0.
    int detailNumber;
    // Becomes the HelpID property only for buttons with an attachment code; the opener context
    // gets it in either case.
    int helpId;
};
// The parent form of the assets and home office, and the vehicles' attachment
// code, are the button's declared ones.
const AssetDetail AssetDetails[] = {
    {"cmdCGenInfor", "", "frmCGenInfo", "", 0, 0},
    {"cmdFGenInfo", "", "frmFGenInfo", "", 0, 0},
    {"cmdCarTruckC", "oppCarTruckExp", "frmVehicleInfo", "Business Vehicle Information - [", 9, 20250},
    {"cmdCarTruckF", "oppCarTruckF", "frmVehicleInfo", "Farm Vehicle Information - [", 9, 20350},
    {"cmdVehicleInfo", "", "frmVehicleInfo", "Employee Vehicle Information - [", 2, 20420},
    {"cmdBusAssetsAcquired", "oppBusinessAssets", "frmDepr", "Business Property Depreciation Information - [", 11, 0},
    {"cmdFarmAssets", "oppFarmAssets", "frmDepr", "Farm Property Depreciation Information - [", 11, 0},
    {"cmdBusUseC", "", "frmBusHome", "", 15, 0},
    {"cmdBusUseF", "", "frmBusHome", "", 15, 0},
    {"cmdBusUse2106", "", "frmBusHome", "", 3, 0},
};
// Null tells DetailOpening that the button is not one of these and has to be opened another way.
const AssetDetail *AssetDetailOf(const QString &button)
{
    for (const AssetDetail &entry : AssetDetails)
        if (button.compare(QLatin1String(entry.button), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

// The panel whose data control an item's button belongs to.
int PanelOfButton(const QString &button)
{
    // The button's declared field names its list, so "rpt4" gives 4. An undeclared button or a
    // field with another prefix gives -1; "rpt" without a number gives 0, which has no row in
    // ListPanels either.
    if (const ControlSpec *spec = Employment::frmEmploymentSpec().Control(button); spec && spec->field.startsWith(QLatin1String("rpt")))
        return spec->field.mid(3).toInt();
    return -1;
}

using Shell::SetGraphState;

using Employment::IsTrue;

} // namespace

// The base class is built from the declaration first, so the controls can be looked up by name
// here.
frmEmployment::frmEmployment(QWidget *parent) : DeclaredCategoryForm(Employment::frmEmploymentSpec(), parent)
{
    // The mark is never shown; WireMoving writes it from the storage fees.
    SetShown(QStringLiteral("hdntxtForeignMove"), false);
    WirePanelQuestions();
    WireHousehold();
    WireMoving();
    auto *employers = qobject_cast<ChkCombo *>(Control(QStringLiteral("rpt1")));
    // The graph follows the employers' list: it is offered only while the list is both visible and
    // enabled.
    connect(employers, &ChkCombo::ActiveStateChanged, this, [](bool visible, bool enabled) {
        SetGraphState(visible && enabled);
    });
}

QComboBox *frmEmployment::Combo(const QString &name) const { return ControlAs<QComboBox>(name); }
YesNo *frmEmployment::Question(const QString &name) const { return ControlAs<YesNo>(name); }
PicCommand *frmEmployment::Button(const QString &name) const { return ControlAs<PicCommand>(name); }

// A result of 0 does not tell the cases apart: no current row, no such column and a Null value all
// give it.
qint64 frmEmployment::Entity(const QString &data) const
{
    Data *control = DataControl(data);
    // A negative position means there is no current row to read from.
    if (!control || !control->Recordset() || control->Recordset()->AbsolutePosition() < 0)
        return 0;
    Recordset &rs = *control->Recordset();
    // W-2 rows have no entity of their own.
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.fieldInfo(i).name.compare(QLatin1String("Entity"), Qt::CaseInsensitive) == 0)
            return CLng(Nz(rs.value(i)));
    return 0;
}

// Gives an empty text when the panel has no list control.
QString frmEmployment::ItemText(int panel) const
{
    auto *list = qobject_cast<ChkCombo *>(Control(QStringLiteral("rpt%1").arg(panel)));
    return list ? list->Text() : QString();
}

int frmEmployment::PanelOfList(const RepeatedList &list) const { return list.Spec().panel; }

// --- Loading and showing -------------------------------------------------------

void frmEmployment::AfterLoad()
{
    CClientData &cd = ClientData();
    const QString groupKey = QStringLiteral("W-2 Group ID");
    // The group ID is drawn only while the entry is empty, so loading the same client again keeps
    // the one it has.
    if (FieldText(cd.GetMiscEntry(groupKey)).isEmpty())
        cd.SetMiscEntry(groupKey, Variant(cd.GetGroupID(352, QStringLiteral("Wages"))));
    // Forgets the tab of the previous load, so the next PanelShown does not treat it as the one
    // being left.
    m_shownTab = -1;
    SetGraphState(false);

    const int status = cd.FilingStatus();
    // Decided at loading only; nothing else in this form updates it.
    SetShown(QStringLiteral("oppLiveWithTp"), status == 5 || status == 6 || status == 7);
    ShowHouseholdDetails();
}

void frmEmployment::PanelShown(int panel)
{
    const QString fullCaption = QStringLiteral("Employee Business Expenses");
    // m_shownTab still holds the tab being left, so this has to come before it is updated. Going
    // from 4 to 5 restores the full caption; showing 4 again leaves the short one.
    if (panel != m_shownTab && m_shownTab == 4)
        tabCategory()->SetTabCaption(4, fullCaption);
    m_shownTab = panel;
    if (panel == 4)
        tabCategory()->SetTabCaption(4, QStringLiteral("Employee Business Exp."));

    if (panel == 7)
        ShowHouseholdDetails();
    // A comparison needs at least two employers: with one the graph stays off, with two it comes
    // on.
    SetGraphState(panel == 1 && List(QStringLiteral("rpt1"))->Count() > 1);
}

QString frmEmployment::GateRefusal(int panel) const
{
    // Indexed directly by panel number, hence the empty entry at 0.
    static const char *const panels[] = {"",
                                         "Employment (W-2)",
                                         "Business Income",
                                         "Farm Income",
                                         "Employee Business Expense",
                                         "Moving Expenses",
                                         "Child Care"};
    // Answered before the range check, because panel 7 has its own wording and no entry in the
    // array.
    if (panel == 7)
        return QStringLiteral("Please go to the Household Employees details form and delete all data before changing this answer.");
    // Keeps the index within 1 to 6; other panels get the base class's text.
    if (panel < 1 || panel > 6)
        return DeclaredCategoryForm::GateRefusal(panel);
    return QStringLiteral("Please go to the ") + QLatin1String(panels[panel]) +
           QStringLiteral(" panel and delete all data before changing this answer.");
}

// --- Items ---------------------------------------------------------------------

void frmEmployment::ItemShown(RepeatedList &list)
{
    // The household answers belong to the employee now shown, so the button's visibility is worked
    // out again for each item.
    if (PanelOfList(list) == 7)
        ShowHouseholdDetails();
}

// Only occupations (4) and household employees (7) need more than their declaration gives a new
// row.
void frmEmployment::ItemAdded(RepeatedList &list)
{
    CClientData &cd = ClientData();
    Recordset &rs = *list.DataControl()->Recordset();
    switch (PanelOfList(list)) {
    case 4:
        // The vehicle allocation row of the new occupation.
        Employment::AddOccupationAllocation(cd, CLng(Nz(rs.value(QStringLiteral("Entity")))));
        break;
    case 7:
        // This year's employee: the list's record source keeps rows whose
        // [Proformaed] is False, and a Yes/No never written reads Null.
        rs.setValue(QStringLiteral("Proformaed"), Variant(false));
        // The status is cleared along with hiding the button, because a Partial left from the
        // previous employee would make ShowHouseholdDetails show it again.
        Button(QStringLiteral("cmdHouseEmp"))->SetDetailStatus(KivControls::Blank);
        SetShown(QStringLiteral("cmdHouseEmp"), false);
        break;
    default:
        break;
    }
}

// --- Panel questions -------------------------------------------------------

void frmEmployment::WirePanelQuestions()
{
    YesNo *wages = Question(QStringLiteral("oppReceiveW2"));
    // Mirrors the answer into the checklist; No and unanswered both clear the state. Without a
    // library or checklist nothing is recorded.
    connect(wages, &YesNo::Change, this, [wages] {
        if (Utilities *library = Shell::gUtilities())
            if (CChecklist *checklist = library->Checklist())
                checklist->SetState(QStringLiteral("I3_999.430"), wages->Value() == Yes);
    });
    // Only a reminder: it never sets the cancel flag, and it stays quiet when the click was
    // already cancelled or the answer is not Yes.
    connect(wages, &YesNo::Click, this, [wages](bool *cancel) {
        if (*cancel || wages->Value() != Yes || !Shell::gCategories().GetPanelEnabled(6, -1))
            return;
        MsgBox(QStringLiteral("You have answered Yes to the Personal Profile question regarding foreign income or "
                              "foreign taxes.  If any wages have been earned in a foreign country, please enter them "
                              "in the Foreign Category."),
               vbInformation);
    });
    YesNo *options = Question(QStringLiteral("oppStockOptions"));
    // The amount goes with the answer: once it is no longer Yes, the amount is emptied to Null
    // rather than zero. An amount already Null is left alone, so it is not written again.
    connect(options, &YesNo::Change, this, [this, options] {
        if (options->Value() != Yes)
            if (auto *amount = ControlAs<CurrencyBox>(QStringLiteral("sicrStockAmount")); amount && !amount->Value().isNull())
                amount->SetValue(Variant::null());
    });
}

// Unanswered counts the same as No here.
bool frmEmployment::AnyHouseholdYes() const
{
    for (const char *name : HouseholdQuestions)
        if (Question(QLatin1String(name))->Value() == Yes)
            return true;
    return false;
}

// A Partial status keeps the button visible even without a Yes, so that details already begun can
// still be reached.
void frmEmployment::ShowHouseholdDetails()
{
    const bool shown = AnyHouseholdYes() ||
                       Button(QStringLiteral("cmdHouseEmp"))->DetailStatus() == KivControls::Partial;
    SetShown(QStringLiteral("cmdHouseEmp"), shown);
}

void frmEmployment::WireHousehold()
{
    for (const char *name : HouseholdQuestions) {
        YesNo *question = Question(QLatin1String(name));
        // All three questions share this handler, which reads the whole group and does not care
        // which one was clicked.
        connect(question, &YesNo::Click, this, [this](bool *cancel) {
            if (*cancel)
                return;
            // The body captures the local cancel pointer by reference, so it has to run before
            // this click handler returns.
            Guarded("oppPaidEmp_Click", [&] {
                PicCommand *details = Button(QStringLiteral("cmdHouseEmp"));
                // With no Yes left the details would lose their button, so the click is cancelled
                // unless they are blank.
                if (!AnyHouseholdYes() && details->DetailStatus() != KivControls::Blank) {
                    MsgBox(QStringLiteral("Please go to the Household Employee detail form and delete all entries."),
                           vbExclamation);
                    *cancel = true;
                    return;
                }
                // Unanswered is not No: two No and one blank give no message, yet the button is
                // still hidden below because there is no Yes.
                bool allNo = true;
                for (const char *other : HouseholdQuestions)
                    allNo = allNo && Question(QLatin1String(other))->Value() == No;
                if (allNo) {
                    MsgBox(QStringLiteral("Answering 'NO' to all questions means a Schedule H is not required for this "
                                          "employee."));
                    SetShown(QStringLiteral("cmdHouseEmp"), false);
                } else {
                    // Partial needs no test here, unlike in ShowHouseholdDetails: without a Yes,
                    // only a Blank status gets past the refusal above.
                    SetShown(QStringLiteral("cmdHouseEmp"), AnyHouseholdYes());
                }
            });
        });
    }
}

void frmEmployment::WireMoving()
{
    auto *fees = ControlAs<CurrencyBox>(QStringLiteral("sicrStoreFees"));
    // Keeps the hidden mark in step with the fees: a positive amount gives "X", while Null, zero
    // or a negative amount empties it.
    connect(fees, &CurrencyBox::Change, this, [this, fees] {
        auto *mark = ControlAs<QLineEdit>(QStringLiteral("hdntxtForeignMove"));
        const Variant value = fees->Value();
        // Null is ruled out first, so CDbl is only given an actual value.
        if (!value.isNull() && CDbl(value) > 0) {
            // Written only when it differs: going from 50 to 500 leaves the mark untouched.
            if (mark->text() != QLatin1String("X"))
                mark->setText(QStringLiteral("X"));
        } else if (!mark->text().isEmpty()) {
            mark->setText(QString());
        }
    });
}

// --- Detail buttons ------------------------------------------------------------

bool frmEmployment::RefuseDetailChange(const ControlSpec &button)
{
    const bool assets = button.name == QLatin1String("cmdBusAssetsAcquired") || button.name == QLatin1String("cmdFarmAssets");
    // Buttons other than the two asset ones leave the decision to the library, which is given the
    // form name for its message.
    if (!assets)
        return Library().ValidateYNChange(Control(button.name), Employment::DetailRefusalName(button.name));
    // Without entered assets the answer may change freely; from here on the change is always
    // refused.
    if (Button(button.name)->DetailStatus() == KivControls::Blank)
        return false;
    const bool business = button.name == QLatin1String("cmdBusAssetsAcquired");
    const qint64 entity = Entity(business ? QStringLiteral("dtaBusiness") : QStringLiteral("dtaFarm"));
    // Decides only the wording below. The parent and the entity must come from the same side,
    // business or farm, or the lookup would mix the two.
    const bool prior = Employment::PriorAssetsExist(ClientData(), business ? Employment::BusinessParent : Employment::FarmParent,
                                                    entity);
    QString message = QStringLiteral("Please go to the assets detail form and delete all data there before this answer can be changed.");
    if (prior && business)
        message = QStringLiteral("This answer cannot be changed because assets are from the prior year, if the asset has "
                                 "been sold, indicate this with a date sold and selling price.");
    else if (prior)
        message = QStringLiteral("This answer cannot be changed because some assets are from the prior year, if assets "
                                 "has been sold, indicate this with a date sold and selling price.");
    MsgBox(message, vbExclamation);
    return true;
}

// Returns true to let the declared detail form open, and false when the button was dealt with here
// or may not open.
bool frmEmployment::DetailOpening(const ControlSpec &button)
{
    CClientData &cd = ClientData();
    if (button.name == QLatin1String("cmdFedInformation")) {
        // Off while the W-2 details are open; DetailClosed works the state out again.
        SetGraphState(false);
        return true;
    }
    if (button.name == QLatin1String("cmdCarePersons") && !Employment::CarePersonsExist(cd)) {
        MsgBox(QStringLiteral("No qualifed persons currently exist.  Dependents on the Personal Category or dependents "
                              "entered above have to exist before entering expenses."),
               vbInformation);
        return false;
    }
    // The asset forms (the assets themselves only with the full detail;
    // else their sheet) take the business's, farm's or occupation's inputs.
    const bool assets = button.name == QLatin1String("cmdBusAssetsAcquired") || button.name == QLatin1String("cmdFarmAssets");
    // The asset buttons are in the table too, so without the extra condition they would never
    // reach their sheet. With neither FirmShowDetail nor KivBrandel set, they fall through to the
    // sheet test.
    if (AssetDetailOf(button.name) && (!assets || cd.FirmShowDetail || cd.KivBrandel)) {
        OpenAssetDetail(button.name);
        return false;
    }
    // The declared target may name a sheet or a form; only a sheet is found here.
    if (Spec().Sheet(button.opens)) {
        OpenSheet(button, button.opens);
        return false;
    }
    return true;
}

// What the W-2, household and child care forms read of this form.
void frmEmployment::PrepareDetail(const ControlSpec &button, DeclaredDetailForm &form)
{
    const int panel = PanelOfButton(button.name);
    // Buttons that belong to no list skip this part and get only the child care entity.
    if (panel > 0) {
        const ListPanel *entry = PanelEntry(panel);
        Data *data = DataControl(QLatin1String(entry->data));
        // Writes what was just typed into the row before the detail form reads it.
        data->UpdateRecord();
        // These are passed by name, and Qt accepts an unknown name without complaint, so a renamed
        // property must be changed in the reading form as well.
        form.setProperty("ItemText", ItemText(panel));
        form.setProperty("Row", data->Recordset()->AbsolutePosition());
        form.setProperty("ListIndex", List(QStringLiteral("rpt%1").arg(panel))->Current());
        form.setProperty("Entity", Entity(QLatin1String(entry->data)));
        form.setProperty("Owner", Combo(QLatin1String(entry->owner))->currentText());
    }
    // Handed to each form whatever its panel; 0 when there is no current child care row.
    form.setProperty("ChildCareEntity", Entity(QStringLiteral("dtaChildCare")));
}

void frmEmployment::DetailClosed(const ControlSpec &button, int)
{
    // Undoes the switching off in DetailOpening, but only if there are still at least two
    // employers.
    if (button.name == QLatin1String("cmdFedInformation"))
        SetGraphState(List(QStringLiteral("rpt1"))->Count() > 1);
    // The details' status may have changed, and it counts towards the button's visibility.
    if (button.name == QLatin1String("cmdHouseEmp"))
        ShowHouseholdDetails();
}

// The description-and-amount sheets take a prior-year column for an item
// carried over from the prior year; a farm's sales sheet follows its method.
void frmEmployment::OpenSheet(const ControlSpec &button, const QString &sheetName)
{
    CGenericSS *dialog = Library().GenericSS();
    const int panel = PanelOfButton(button.name);
    const ListPanel *entry = PanelEntry(panel);
    // Without the shared dialog or a listed panel there is nothing to open.
    if (!dialog || !entry)
        return;
    Recordset &item = *DataControl(QLatin1String(entry->data))->Recordset();
    // Has to precede the reads below, so that a method just changed on the form already picks the
    // right sheet.
    DataControl(QLatin1String(entry->data))->UpdateRecord();
    const bool prior = IsTrue(item.value(QStringLiteral("Proformaed")));
    // The panel is tested first, so the accrual field is read only from farm rows.
    const bool accrual = panel == 3 && FieldText(item.value(QStringLiteral("X if accrual method"))) == QLatin1String("X");
    // Only the sales sheet is exchanged: for an accrual farm cmdFSales becomes cmdFSalesAccrual,
    // and the tests below see the new name.
    const QString name = sheetName == QLatin1String("cmdFSales") && accrual ? QStringLiteral("cmdFSalesAccrual") : sheetName;
    // A copy, so the caption and column changes below last for this opening only and leave the
    // declaration alone. The name has to be a declared sheet.
    SheetSpec sheet = *Spec().Sheet(name);
    sheet.caption = WithName(sheet.caption, ItemText(panel));

    // Recognised by shape, not by name: exactly two columns, the first bound to [Description].
    const bool amounts = sheet.columns.size() == 2 && sheet.columns[0].field == QLatin1String("[Description]");
    if (amounts && prior) {
        const bool legends = name == QLatin1String("cmdCIncome");
        // Replaces both declared columns with three. Only cmdCIncome gets year captions; the other
        // sheets get empty ones.
        sheet.columns = {{"Text", "Description", "[Description]", 35},
                         {"Amount", "Amount", "[Amount]", 17, false, legends ? YearCaption() : QString()},
                         {"Amount", "Prior Year", "[Prior Year]", 17, true, legends ? YearCaption(1) : QString()}};
        if (name == QLatin1String("cmdCIncome") || name == QLatin1String("cmdCCostofGoodsSold"))
            dialog->SetGraphQualifications(QString(), QStringLiteral("2"), QString());
        if (name == QLatin1String("cmdCIncome"))
            dialog->GraphBottomNote =
                QStringLiteral("Total for both current and prior year has \"Returns and Allowances\" subtracted.");
        if (name == QLatin1String("cmdCExpenses"))
            dialog->GraphBottomNote = QStringLiteral("Note: Totals include only numbers from the spreadsheet. They do not "
                                                     "include expenses such as depreciation, vehicle expenses, etc.");
    }
    // Reached only by farms not on the accrual method, as the others were renamed above. A
    // carried-over farm narrows the first column from 40 to 25 and gains two prior-year columns of
    // 12 each.
    if (name == QLatin1String("cmdFSales")) {
        sheet.headerHeight = 30;
        sheet.columns[0].width = prior ? 25 : 40;
        if (prior) {
            sheet.columns.push_back({"Amount", "Amount Received - Prior Year", "[Prior Year]", 12, true});
            sheet.columns.push_back({"Amount", "Cost or Other Basis - Prior Year", "[Prior Year2]", 12, true});
        }
    }
    if (name == QLatin1String("cmdFSalesAccrual"))
        sheet.headerHeight = 25;
    if (name == QLatin1String("cmdFOtherIncome") && accrual)
        sheet.special.request = 1;
    QList<Variant> values;
    const QString criteria = SheetCriteria(button, sheet, values);
    // The FormKit qualifier is needed: inside this class a plain OpenSheet finds the member
    // function of the same name.
    FormKit::OpenSheet(*dialog, sheet, {criteria, ItemText(panel), {}, values}, Control(button.name));
}

void frmEmployment::OpenAssetDetail(const QString &buttonName)
{
    const AssetDetail *entry = AssetDetailOf(buttonName);
    const int panel = PanelOfButton(buttonName);
    const ListPanel *list = PanelEntry(panel);
    if (!entry || !list)
        return;
    Data *data = DataControl(QLatin1String(list->data));
    // Saves the pending edits before the entity and the row are taken from the recordset.
    data->UpdateRecord();
    const qint64 entity = Entity(QLatin1String(list->data));
    QString form = QLatin1String(entry->form);
    // A business without rows of the full vehicle form keeps its short one.
    if (buttonName == QLatin1String("cmdCarTruckC") && !Employment::VehicleDataExists(ClientData(), 1, entity))
        form = QStringLiteral("frmCarTruckC4");
    // The pointer owns the form although it also has this form as parent: it is destroyed on
    // return and then leaves its parent's children, so it is not deleted twice.
    std::unique_ptr<DeclaredDetailForm> detail = DetailForms::Make(form, this);
    if (!detail)
        return;
    PicCommand *button = Button(buttonName);
    const ControlSpec *spec = Spec().Control(buttonName);
    // 0 stands for not declared, for this and for the attachment code.
    const int parentForm = spec ? spec->detail.parentForm : 0;
    const int attachmentCode = spec ? spec->detail.attachmentCode : 0;
    if (*entry->title)
        detail->setProperty("Title", QLatin1String(entry->title) + ItemText(panel) + QLatin1Char(']'));
    // The attachment code wins: ParentForm is set only for a button that has none.
    if (attachmentCode) {
        detail->setProperty("AttachmentCode", attachmentCode);
        // The form with code 5 takes the id as Entity; with other codes it goes in as
        // ParentEntity.
        detail->setProperty(attachmentCode == 5 ? "Entity" : "ParentEntity", entity);
        detail->setProperty("HelpID", entry->helpId);
    } else if (parentForm) {
        detail->setProperty("ParentForm", parentForm);
        detail->setProperty("ParentEntity", entity);
    }
    if (entry->detailNumber)
        detail->setProperty("DetailNumber", entry->detailNumber);
    // The general information and the short car and truck forms work on the
    // current row of the list and keep their values under its index.
    detail->setProperty("ItemText", ItemText(panel));
    detail->setProperty("Row", data->Recordset()->AbsolutePosition());
    detail->setProperty("ListIndex", List(QStringLiteral("rpt%1").arg(panel))->Current());
    // Codes 1 and 3 get the id as ParentEntity only. Code 5 gets the same Entity a second time,
    // and a button without a code gets it here.
    if (attachmentCode != 1 && attachmentCode != 3)
        detail->setProperty("Entity", entity);
    // The same through the kit's opener context.
    if (spec) {
        OpenerContext context = ContextFor(*spec);
        // Here the title keeps a %1 in place of the item's text, as in "Farm Vehicle Information -
        // [%1]", whereas the Title property above already contains the text.
        if (*entry->title)
            context.settings.title = QLatin1String(entry->title) + QStringLiteral("%1]");
        context.settings.detailNumber = entry->detailNumber;
        context.settings.helpId = entry->helpId;
        context.settings.attachmentCode = attachmentCode;
        detail->SetOpener(context);
    }
    const int status = OpenDetailForm(*detail, button);
    // When the last item was removed, the question behind the button no longer holds: removing the
    // last vehicle under cmdCarTruckC sets oppCarTruckExp to No. Entries without a question skip
    // this.
    if (status == DetailLastItemRemoved && *entry->question)
        Question(QLatin1String(entry->question))->SetValue(No);
}

// --- Graph -----------------------------------------------------------------------

void frmEmployment::ShowGraph()
{
    Guarded("ShowGraph", [this] {
        // On the wages tab an edit may still be pending; saving it first lets the graph include
        // the amount just typed.
        if (tabCategory()->ActiveTab() == 1)
            DataControl(QStringLiteral("dtaEmployment"))->UpdateRecord();
        CGraphs &graphs = Shell::gGraphs();
        // Fetched once and used for both the slices and the total in the bottom title, so the two
        // agree.
        const QList<Employment::WageSlice> slices = Employment::WageSlices(ClientData());
        for (const Employment::WageSlice &slice : slices)
            graphs.Add(slice.employer, slice.wages);
        graphs.SetTitle(QStringLiteral("Percentage of Income by Employer"));
        graphs.SetBottomTitle(Employment::WagesTotalTitle(slices));
        graphs.SetGraphType(0);
        // Comes last, after the slices, titles and type have been handed over.
        graphs.Display();
    });
}
