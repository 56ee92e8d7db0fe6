/*
 * Applies the Miscellaneous form's own rules on top of a declared layout. The constructor hands
 * the spec to the base class and then finds controls and data sources by name, so those names tie
 * the rules here to the spec. Loading copies the refund use and fills the net operating loss box,
 * and saving writes that box back. A button that names a sheet is handled here, with columns cut
 * to suit the client, while other buttons are left to the base class. The refund year and the
 * city-and-ZIP line go to their rows as the user picks or leaves a box.
 */
#include "Categories/miscellaneous/frmMiscCat.h"

#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
#include "Categories/miscellaneous/MiscellaneousDataRules.h"
#include "Categories/miscellaneous/MiscellaneousSpecs.h"
#include "Categories/protocol/DetailForm.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/CChecklist.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

using namespace FormKit;

namespace {

// The sheets' pro forma flags in [Miscellaneous].
QString SheetFlag(const QString &button)
{
    // Letter case is ignored, and every button other than cmdStudentLoan falls to the other-income
    // flag.
    return button.compare(QLatin1String("cmdStudentLoan"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("Student Loan Proformaed")
               : QStringLiteral("Other Income Proformaed");
}

bool MiscFlag(CClientData &clientData, const QString &keyword)
{
    // Null, empty and empty-text entries count as false before CBool sees them.
    const Variant value = clientData.GetMiscEntry(keyword);
    return !value.isNull() && !value.isEmpty() && !value.toString().isEmpty() && CBool(value);
}

} // namespace

frmMiscCat::frmMiscCat(QWidget *parent) : DeclaredCategoryForm(Miscellaneous::frmMiscCatSpec(), parent)
{
    if (auto *year = ControlAs<QComboBox>(QStringLiteral("cmbYearOfRefund")))
        connect(year, &QComboBox::activated, this, [this, year](int) {
            Guarded("cmbYearOfRefund_Click", [&] {
                Data *refunds = DataControl(QStringLiteral("dtaStRefund"));
                // A position below zero means there is no current refund row to edit.
                if (!refunds->Recordset() || refunds->Recordset()->AbsolutePosition() < 0)
                    return;
                // A choice of 2000 is stored as 00, its last two digits, and the blank choice is
                // stored as null.
                const QString text = year->currentText().right(2).trimmed();
                ClientData().EditDataRecord(refunds, {QStringLiteral("Tax Year"), text.isEmpty() ? Variant::null() : Variant(text)});
            });
        });
    for (const char *name : {"txtCityStZIPResAliPaid", "txtZIPCode"})
        if (QWidget *box = Control(QLatin1String(name)))
            box->installEventFilter(this);
    if (auto *otherIncome = ControlAs<YesNo>(QStringLiteral("oppOthIncome")))
        connect(otherIncome, &YesNo::Change, this, [otherIncome] {
            if (CChecklist *checklist = Library().Checklist())
                checklist->SetState(QStringLiteral("I3_999.440"), otherIncome->Value() == KivControls::Yes);
        });
}

void frmMiscCat::AfterLoad()
{
    Miscellaneous::CopyRefundUse(ClientData());
    // Refreshed after the copy so that the recordset is reread with the copied refund use.
    DataControl(QStringLiteral("dtaFedPayments"))->Refresh();
    if (auto *nol = ControlAs<CurrencyBox>(QStringLiteral("curNOLCarryover")))
        nol->SetValue(Miscellaneous::LoadNolCarryover(ClientData()));
}

void frmMiscCat::BeforeSave()
{
    if (auto *nol = ControlAs<CurrencyBox>(QStringLiteral("curNOLCarryover")))
        Miscellaneous::SaveNolCarryover(ClientData(), nol->Value());
}

bool frmMiscCat::DetailOpening(const ControlSpec &button)
{
    // True leaves the opening to the base class; false means the sheet has already been shown
    // here.
    if (!Spec().Sheet(button.opens))
        return true;
    OpenMiscSheet(button);
    return false;
}

// The person column only on a joint return, the prior-year column only
// while the sheet's rows came from the accountant; the text column takes
// the room left.
void frmMiscCat::OpenMiscSheet(const ControlSpec &button)
{
    CGenericSS *dialog = SheetDialog();
    if (!dialog)
        RaiseObjectNotSet();
    const QString flag = SheetFlag(button.name);
    const bool married = ClientData().IsMarried();
    const bool prior = MiscFlag(ClientData(), flag);
    // Works on a copy, because the declared spec is shared and must keep its full column set.
    SheetSpec sheet = *Spec().Sheet(button.opens);
    sheet.columns[0].width = float(Miscellaneous::SheetTextWidth(married, prior));
    if (!prior)
        sheet.columns.pop_back();
    // Index 2 is the person column. A single client without the flag goes from four columns to
    // two, text and amount.
    if (!married)
        sheet.columns.erase(sheet.columns.begin() + 2);
    const int status = OpenSheet(*dialog, sheet, {sheet.criteria, QString(), {}}, Control(button.name));
    // With no rows left, the flag is cleared, so the next opening leaves out the prior-year
    // column.
    if (status == DetailLastItemRemoved)
        ClientData().SetMiscEntry(flag, false);
    ApplyConditions();
}

void frmMiscCat::ItemShown(RepeatedList &list)
{
    if (list.Spec().list.compare(QLatin1String("rpt1"), Qt::CaseInsensitive) != 0)
        return;
    auto *year = ControlAs<QComboBox>(QStringLiteral("cmbYearOfRefund"));
    Data *refunds = DataControl(QStringLiteral("dtaStRefund"));
    if (!year || !refunds->Recordset())
        return;
    // Setting the index does not emit activated, so showing a row writes nothing back.
    year->setCurrentIndex(Miscellaneous::RefundYearIndex(FieldText(refunds->Recordset()->value(QStringLiteral("Tax Year")))));
}

// Leaving the city or the ZIP code of paid alimony writes the two as one line.
bool frmMiscCat::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        Guarded("txtCityStZIP_LostFocus", [this] { WriteCityAndZip(); });
    return DeclaredCategoryForm::eventFilter(watched, event);
}

void frmMiscCat::WriteCityAndZip()
{
    Data *paid = DataControl(QStringLiteral("dtaAliPaid"));
    auto *city = ControlAs<QLineEdit>(QStringLiteral("txtCityStZIPResAliPaid"));
    auto *zip = ControlAs<QLineEdit>(QStringLiteral("txtZIPCode"));
    if (!paid->Recordset() || paid->Recordset()->AbsolutePosition() < 0 || !city || !zip)
        return;
    // The bound boxes are saved first, then the combined line is written to the same row.
    paid->UpdateRecord();
    ClientData().EditDataRecord(paid, {QStringLiteral("State Use 2"), Miscellaneous::CityAndZip(city->text(), zip->text())});
}
