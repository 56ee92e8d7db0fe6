/*
 * Runs the general information forms of a business and a farm, and the short vehicle list of a
 * business. Each Load lets the base class fill the bound controls and then sets the check boxes
 * that stand for coded fields. The check box handlers keep one method chosen at a time, with a
 * flag telling the form's own filling from the user's clicks. Saved then handles what lies outside
 * the form's own row, such as the answers kept beside the business or copied to its vehicles.
 */
#include "Categories/assets/AssetDataRules.h"
#include "Categories/assets/AssetForms.h"
#include "Categories/assets/AssetSpecs.h"

#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace FormKit;

namespace {

const QString BusinessRow = QStringLiteral("dtaC1");
// Two forms use the same control name; each finds it among its own data controls, so the two never
// meet.
const QString FarmRow = QStringLiteral("dta");
const QString TruckRows = QStringLiteral("dta");

QString AnswerText(YesNo *question) { return FieldText(question->Text()); }

// The opener's button or question of that name (the Employment form's).
QWidget *OpenerControl(const DeclaredForm &form, const QString &name)
{
    return form.Opener().form ? form.Opener().form->Control(name) : nullptr;
}

} // namespace

// --- Business general information ------------------------------------------------------

frmCGenInfo::frmCGenInfo(QWidget *parent) : AssetDetailForm(Assets::frmCGenInfoSpec(), parent)
{
    // These handlers hang on toggled, which also fires when code changes a box. The form relies on
    // it: choosing Cash while Other is on switches chkOther off, and that box's own handler then
    // hides and clears its text.
    for (const char *name : {"chkAccrual", "chkCash", "chkOther"})
        connect(Check(QLatin1String(name)), &QCheckBox::toggled, this, [this, name](bool checked) {
            Guarded("chkAccounting_Click", [&] { AccountingChecked(QLatin1String(name), checked); });
        });
    for (const char *name : {"chkCost", "chkLCM", "chkOtherMethod"})
        connect(Check(QLatin1String(name)), &QCheckBox::toggled, this, [this, name](bool checked) {
            Guarded("chkInventory_Click", [&] { InventoryChecked(QLatin1String(name), checked); });
        });
    // A box that starts off and stays off sends no signal, so the two description fields have to
    // be hidden here to begin with.
    SetShown(QStringLiteral("txtOtherAcctMethod"), false);
    SetShown(QStringLiteral("txtOtherDescription"), false);
}

void frmCGenInfo::WriteBusiness(const QString &field, const Variant &value)
{
    // The list pairs a field name with the value to write to it.
    ClientData().EditDataRecord(DataControl(BusinessRow), {Variant(field), value});
}

// The business's row, its oil and gas answer, the methods shown from its fields.
void frmCGenInfo::Load()
{
    // The flag only holds back the focus moves. The handlers still run while the form is filled,
    // so showing an accrual business writes its "X" again.
    m_showing = true;
    AssetDetailForm::Load();
    Label(QStringLiteral("lblSchCName"))->setText(FieldText(Field(BusinessRow, QStringLiteral("Business Name"))));
    // The list is a field name followed by the place for its value. That place starts as null, and
    // the question is set from index 1 after the lookup.
    QList<Variant> oilGas{Variant(QStringLiteral("X if oil & gas")), Variant::null()};
    ClientData().GetFormRecord(173, QStringLiteral("Miscellaneous Information"), oilGas,
                               QStringLiteral("[Entity] = ?"), {Variant(OpenerEntity())});
    Question(QStringLiteral("oppOilGas"))->SetText(oilGas.value(1));
    // This text is read from the control, so the base Load must have filled it first.
    const QString other = ControlAs<QLineEdit>(QStringLiteral("txtOtherAcctMethod"))->text();
    switch (Assets::ShownAccountingMethod(FieldText(Field(BusinessRow, QStringLiteral("X if accrual method"))), other)) {
    case Assets::AccountingMethod::Other:
        Check(QStringLiteral("chkOther"))->setChecked(true);
        break;
    case Assets::AccountingMethod::Accrual:
        Check(QStringLiteral("chkAccrual"))->setChecked(true);
        break;
    case Assets::AccountingMethod::Cash:
        Check(QStringLiteral("chkCash"))->setChecked(true);
        break;
    case Assets::AccountingMethod::None:
        break;
    }
    const QString inventory = FieldText(Field(BusinessRow, QStringLiteral("Inventory Code"))).trimmed();
    // Codes and boxes match by position: code "2" is at index 1 and checks chkLCM. An empty or
    // unknown code checks none. InventoryChecked derives the code from the same box order, so the
    // lists must change together.
    const QStringList codes{"1", "2", "3"};
    const QStringList boxes{"chkCost", "chkLCM", "chkOtherMethod"};
    if (codes.contains(inventory))
        Check(boxes.at(codes.indexOf(inventory)))->setChecked(true);
    m_showing = false;
    Library().CenterForm(this);
}

// One accounting method at a time, written at once.
void frmCGenInfo::AccountingChecked(const QString &box, bool checked)
{
    auto *otherText = ControlAs<QLineEdit>(QStringLiteral("txtOtherAcctMethod"));
    // Other is the one method with work to do when it goes off: its text is hidden and cleared.
    // When it goes on, the accrual field becomes null, which differs from the single blank written
    // for cash.
    if (box == QLatin1String("chkOther")) {
        SetShown(QStringLiteral("txtOtherAcctMethod"), checked);
        if (checked) {
            Check(QStringLiteral("chkCash"))->setChecked(false);
            Check(QStringLiteral("chkAccrual"))->setChecked(false);
            WriteBusiness(QStringLiteral("X if accrual method"), Variant::null());
        } else {
            otherText->clear();
        }
        if (!m_showing)
            Library().SafeFocusChange(otherText);
        return;
    }
    // When another method is chosen, the box it switches off arrives here too. The chosen box
    // writes the field itself, so nothing is left to do.
    if (!checked)
        return;
    const bool accrual = box == QLatin1String("chkAccrual");
    Check(accrual ? QStringLiteral("chkCash") : QStringLiteral("chkAccrual"))->setChecked(false);
    Check(QStringLiteral("chkOther"))->setChecked(false);
    // Accrual is stored as "X" and cash as one blank, the same marks the farm form uses.
    WriteBusiness(QStringLiteral("X if accrual method"), Variant(accrual ? QStringLiteral("X") : QStringLiteral(" ")));
}

// One inventory method at a time, kept as its code.
void frmCGenInfo::InventoryChecked(const QString &box, bool checked)
{
    auto *otherText = ControlAs<QLineEdit>(QStringLiteral("txtOtherDescription"));
    auto *code = ControlAs<QLineEdit>(QStringLiteral("hdnInventoryMethod"));
    const bool other = box == QLatin1String("chkOtherMethod");
    // When another inventory method replaces Other, this runs from inside the loop below. It
    // leaves the code alone because the newly chosen box sets it right after the loop.
    if (other && !checked) {
        SetShown(QStringLiteral("txtOtherDescription"), false);
        otherText->clear();
        return;
    }
    if (!checked)
        return;
    const QStringList boxes{"chkCost", "chkLCM", "chkOtherMethod"};
    for (const QString &name : boxes)
        if (name != box)
            Check(name)->setChecked(false);
    // The code is the box's place in the list plus one: chkCost gives 1, chkLCM 2 and
    // chkOtherMethod 3.
    code->setText(QString::number(boxes.indexOf(box) + 1));
    SetShown(QStringLiteral("txtOtherDescription"), other);
    if (!other)
        otherText->clear();
    else if (!m_showing)
        Library().SafeFocusChange(otherText);
}

// The passive loss carryovers of the business.
bool frmCGenInfo::DetailOpening(const ControlSpec &button)
{
    // Other buttons go on to open in the usual way. For this one the result is false on both
    // paths, as the sheet is opened here and not as a detail form.
    if (button.name != QLatin1String("cmdPassiveLosses"))
        return true;
    CGenericSS *dialog = Library().GenericSS();
    if (!dialog)
        return false;
    // The sheet's declaration is copied, so the request set for this home state does not stay
    // behind in the shared one.
    SheetSpec sheet = *Spec().Sheet(button.opens);
    sheet.special.request = Assets::PassiveLossSpecialRequest(ClientData().HomeState());
    OpenSheet(*dialog, sheet, {QStringLiteral("[Entity] = ?"), ItemText(), {}, {Variant(OpenerEntity())}},
              Control(button.name));
    return false;
}


// Left blank, the business's kept answers go; the disposition and oil and
// gas answers are kept beside the business, or go when cleared.
void frmCGenInfo::Saved(int status)
{
    CClientData &cd = ClientData();
    if (status == DetailBlank)
        Assets::DeleteItemValues(cd, Spec().tag, 0, ListIndex());
    const qint32 entity = OpenerEntity();
    // Both calls are made whatever the status. On a blank form the empty answers are passed on as
    // well, which is how the two rows get cleared.
    Assets::SaveBusinessAnswer(cd, 172, QStringLiteral("100 Percent Disposition"), QStringLiteral("X for 100% disposition"),
                               entity, AnswerText(Question(QStringLiteral("oppBusinessDisposal"))));
    Assets::SaveBusinessAnswer(cd, 173, QStringLiteral("Miscellaneous Information"), QStringLiteral("X if oil & gas"), entity,
                               AnswerText(Question(QStringLiteral("oppOilGas"))));
}

// --- Farm general information ----------------------------------------------------------

frmFGenInfo::frmFGenInfo(QWidget *parent) : AssetDetailForm(Assets::frmFGenInfoSpec(), parent)
{
    connect(Check(QStringLiteral("chkAccrual")), &QCheckBox::toggled, this,
            [this](bool checked) { Guarded("chkAccrual_Click", [&] { MethodChecked(true, checked); }); });
    connect(Check(QStringLiteral("chkCash")), &QCheckBox::toggled, this,
            [this](bool checked) { Guarded("chkCash_Click", [&] { MethodChecked(false, checked); }); });
}

void frmFGenInfo::Load()
{
    // Checking the stored method's box fires MethodChecked. The flag stops it there, so merely
    // opening the form never asks about sales rows or deletes them.
    m_loading = true;
    AssetDetailForm::Load();
    // Only an "X", in either case, means accrual; any other content, an empty field included,
    // shows as Cash.
    const bool accrual = FieldText(Field(FarmRow, QStringLiteral("X if accrual method"))).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
    Check(accrual ? QStringLiteral("chkAccrual") : QStringLiteral("chkCash"))->setChecked(true);
    Library().CenterForm(this);
    m_loading = false;
}

// Switching the method asks before the other method's sales rows go.
void frmFGenInfo::MethodChecked(bool accrual, bool checked)
{
    // A box going off needs no action, since the box that replaced it does the work.
    if (m_loading || !checked)
        return;
    CClientData &cd = ClientData();
    const qint32 farm = OpenerEntity();
    QCheckBox *box = Check(accrual ? QStringLiteral("chkAccrual") : QStringLiteral("chkCash"));
    // The rows looked for belong to the method being left: choosing accrual passes false and so
    // finds cash sales.
    if (Assets::FarmSalesExist(cd, farm, !accrual)) {
        const QString question = accrual
                                     ? QStringLiteral("Information for cash sales exists. Do you want to remove this information?")
                                     : QStringLiteral("Information for accrual sales exists. Do you want to remove this information?");
        // No is the default button, so pressing Enter by habit keeps the sales rows.
        if (MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2) != vbYes) {
            // On a refusal only the box just checked has to be taken back. The other one has not
            // been touched yet, so the form shows the former method again.
            m_loading = true;
            box->setChecked(false);
            m_loading = false;
            return;
        }
        Assets::DeleteFarmSales(cd, farm, !accrual);
        // The sales rows are deleted here and not in Saved, so the opener's sales button is set to
        // Blank at once to match. Without an opener form or such a button this step is skipped.
        if (QWidget *sales = OpenerControl(*this, QStringLiteral("cmdFSales")))
            StoredControls::SetValue(sales, Variant(int(DetailBlank)));
    }
    m_loading = true;
    Check(accrual ? QStringLiteral("chkCash") : QStringLiteral("chkAccrual"))->setChecked(false);
    m_loading = false;
}


void frmFGenInfo::Saved(int status)
{
    if (status == DetailBlank)
        Assets::DeleteItemValues(ClientData(), Spec().tag, 0, ListIndex());
    // Unlike the business form, the farm's method is written only on saving. Cash gives one blank,
    // accrual "X" and neither box null; the blank is not an empty string, so it passes the test
    // below and is stored as it is.
    const QString method = Check(QStringLiteral("chkCash"))->isChecked()      ? QStringLiteral(" ")
                           : Check(QStringLiteral("chkAccrual"))->isChecked() ? QStringLiteral("X")
                                                                               : QString();
    ClientData().EditDataRecord(DataControl(FarmRow), {Variant(QStringLiteral("X if accrual method")),
                                                       method.isEmpty() ? Variant::null() : Variant(method)});
}

// --- Business vehicles, the short form -------------------------------------------------

frmCarTruckC4::frmCarTruckC4(QWidget *parent) : AssetDetailForm(Assets::frmCarTruckC4Spec(), parent)
{
    // This one listens to clicked, which setChecked does not fire. ItemShown can therefore set the
    // box for each vehicle without writing to its row; on toggled, moving through the list would
    // cause writes.
    connect(Check(QStringLiteral("chc1CarTruckC4")), &QCheckBox::clicked, this, [this](bool checked) {
        Guarded("chc1CarTruckC4_Click", [&] {
            // With no current vehicle there is no row to mark, so the click stores nothing.
            if (Row(TruckRows))
                ClientData().EditDataRecord(DataControl(TruckRows),
                                            {Variant(QStringLiteral("Check if complete")), Variant(checked ? 1 : 0)});
        });
    });
    // The last vehicle removed: the business has no vehicle data, nor the answer Yes.
    RepeatedList *list = List(QStringLiteral("rpt"));
    // The capture copies the handler already installed before the assignment replaces it, so both
    // run: first the business's own answers go, then the earlier handler is called if there was
    // one.
    list->Emptied = [this, handBack = list->Emptied] {
        Guarded("cmdRemove_Click", [this] {
            ClientData().DeleteDataRecord(DataControl(QStringLiteral("dtaNonrepeating")));
        });
        if (handBack)
            handBack(); // -1: the button Blank, the car and truck question No
    };
}

void frmCarTruckC4::Load()
{
    CClientData &cd = ClientData();
    // The base Load goes first because it may set the window title, which is replaced further
    // down.
    AssetDetailForm::Load();
    Data *general = DataControl(QStringLiteral("dtaNonrepeating"));
    // The answers that belong to the business and not to one vehicle need a row of their own. If
    // none is found, one is added, given the business's entity and saved, and the control is
    // refreshed to read it back.
    if (!Row(QStringLiteral("dtaNonrepeating"))) {
        cd.AddDataRecord(general, true, false);
        general->Recordset()->setValue(QStringLiteral("Entity"), Variant(OpenerEntity()));
        general->Recordset()->Update();
        general->Refresh();
    }
    // Its own caption, whatever title the vehicle button hands the full form.
    setWindowTitle(WithName(Spec().caption, ItemText()));
    Library().CenterForm(this);
}

void frmCarTruckC4::ItemShown(RepeatedList &)
{
    // A vehicle whose mark was never stored reads as null and shows as not complete; the null test
    // has to come before the conversion to a number.
    const Variant complete = Field(TruckRows, QStringLiteral("Check if complete"));
    Check(QStringLiteral("chc1CarTruckC4"))->setChecked(!complete.isNull() && CLng(complete) != 0);
}


// Every vehicle takes the evidence answers; left blank, the business's
// vehicle answers go (the list takes the shown vehicle with it).
void frmCarTruckC4::Saved(int status)
{
    CClientData &cd = ClientData();
    if (status == DetailBlank)
        cd.DeleteDataRecord(DataControl(QStringLiteral("dtaNonrepeating")));
    // The copy is made whatever the status, with the answers taken from the questions on the form.
    Assets::CopyEvidenceAnswers(cd, OpenerEntity(), AnswerText(Question(QStringLiteral("oppEvidence"))),
                                AnswerText(Question(QStringLiteral("oppWrittenEvidence"))));
}
