/*
 * Adds behaviour to the declared detail forms: texts taken from the opener, a sheet that changes
 * with the data, a field tied to an amount, and writes on closing. The forms read the opener's
 * controls by name and leave the SQL to the Foreign data rules, passing the opener's entity where
 * one person or employer is meant. Load runs the declared loading first, then adjusts the
 * controls; Saved and Cancelled run the writes.
 */
#include "Categories/foreign/ForeignDetailForms.h"

#include "Categories/formkit/SheetOpener.h"
#include "Categories/foreign/ForeignDataRules.h"
#include "Categories/foreign/ForeignSpecs.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/EntryGate.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace FormKit;

frmForgnW2::frmForgnW2(QWidget *parent) : DeclaredDetailForm(Foreign::frmForgnW2Spec(), parent) {}

QString frmForgnW2::EmployerName() const
{
    // Without an opener form or its name box the result is empty, and the callers fall back on
    // neutral wording.
    const auto *name = Opener().form ? Opener().form->ControlAs<QLineEdit>(QStringLiteral("txtForeignEmployerName")) : nullptr;
    return name ? name->text() : QString();
}

void frmForgnW2::Load()
{
    DeclaredDetailForm::Load();
    const QString employer = EmployerName().isEmpty() ? QStringLiteral("your employer") : EmployerName();
    const QString firm = ClientData().FirmName1().isEmpty() ? QStringLiteral("your accountant") : ClientData().FirmName1();
    Label(QStringLiteral("oppAllowReimbComp"))
        ->setText(QStringLiteral("Did ") + employer + QStringLiteral(" provide the details of your compensation information to ") +
                  firm + QLatin1Char('?'));
    // The combo's text counts only while it is visible on the opener; otherwise the label is
    // emptied.
    if (auto *owner = Opener().form ? Opener().form->ControlAs<QComboBox>(QStringLiteral("cmbForeignW2TSJ")) : nullptr)
        Label(QStringLiteral("lblTSJ"))->setText(owner->isVisible() ? owner->currentText() : QString());
}

// The allowances sheet is titled by the employer's name (no brackets
// without one) and shows the prior year's amounts only when the employer
// has some.
bool frmForgnW2::DetailOpening(const ControlSpec &button)
{
    const SheetSpec *declared = Spec().Sheet(button.opens);
    if (!declared || declared->name != QLatin1String("AllowancesAndReimbursements"))
        return DeclaredDetailForm::DetailOpening(button);
    // Changed in a copy, because the declared sheet belongs to a spec shared by later openings.
    SheetSpec sheet = *declared;
    const QString name = EmployerName();
    // Cuts "Allowances and Reimbursements - [%1]" to "Allowances and Reimbursements".
    if (name.isEmpty())
        sheet.caption = sheet.caption.left(sheet.caption.indexOf(QLatin1String(" - [")));
    // Relies on the prior-year column being declared last.
    if (!Foreign::PriorAllowancesExist(ClientData(), Opener().entity))
        sheet.columns.pop_back();
    if (CGenericSS *dialog = SheetDialog()) {
        QList<Variant> values;
        const QString criteria = SheetCriteria(button, sheet, values);
        OpenSheet(*dialog, sheet, {criteria, name, [this](const When &when) { return Holds(when); }, values},
                  Control(button.name));
    }
    return false;
}

// Base wages: the base salary line of the allowances sheet when the
// employer gave no details of the compensation, else the taxable wages.
void frmForgnW2::Saved(int)
{
    // An unanswered question counts like Yes here: unless the answer is No, the wages box supplies
    // the base wages.
    Foreign::SaveBaseWages(ClientData(), Opener().entity,
                           ControlAs<YesNo>(QStringLiteral("oppAllowReimbComp"))->Value() == KivControls::No,
                           ControlAs<CurrencyBox>(QStringLiteral("sicrWages"))->Value());
}

frmFHousInf::frmFHousInf(QWidget *parent) : DeclaredDetailForm(Foreign::frmFHousInfSpec(), parent) {}

// The person's qualified housing expenses: what the employer paid and what
// the person paid, while the expenses sheet holds rows.
void frmFHousInf::Saved(int)
{
    // A blank button means that no expenses are listed, and the stored total is then deleted.
    Foreign::SaveQualifiedHousing(ClientData(), Opener().entity,
                                  ControlAs<PicCommand>(QStringLiteral("cmdHouseInfo"))->DetailStatus() != KivControls::Blank);
}

frmNROthInc::frmNROthInc(QWidget *parent) : DeclaredDetailForm(Foreign::frmNROthIncSpec(), parent)
{
    // Leaving the tax paid with the Form 1040C asks for its office, or
    // forgets it.
    connect(&EntryGate::Instance(), &EntryGate::FocusMoved, this, [this](QWidget *old, QWidget *now) {
        QWidget *paid = Control(QStringLiteral("sicr1040CTaxPaid"));
        // Focus may sit on a child of the box, so moves between the box and its parts do not count
        // as leaving it.
        const auto within = [paid](QWidget *w) { return w && (w == paid || paid->isAncestorOf(w)); };
        // isVisible keeps focus changes from acting while the form is not shown.
        if (within(old) && !within(now) && isVisible())
            Guarded("sicr1040CTaxPaid_LostFocus", [this] { ShowOffice(true); });
    });
}

void frmNROthInc::Load()
{
    DeclaredDetailForm::Load();
    ShowOffice(false);
}

void frmNROthInc::ShowOffice(bool byUser)
{
    const Variant paid = ControlAs<CurrencyBox>(QStringLiteral("sicr1040CTaxPaid"))->Value();
    // Null, empty and 0 hide the office, whose value is then cleared.
    const bool shown = !paid.isNull() && !paid.isEmpty() && Val(paid.toString()) != 0;
    const QString office = QStringLiteral("cmbIRSAddress");
    SetShown(office, shown);
    if (!shown)
        ClearValue(Control(office));
    // While loading, focus is left alone; after an edit it goes to the office, or to
    // oppNonConnectInc when the office is hidden.
    if (byUser)
        Library().SafeFocusChange(Control(shown ? office : QStringLiteral("oppNonConnectInc")));
}

// The office's row stays only while an office is chosen.
void frmNROthInc::DropUnusedOfficeRow()
{
    Foreign::DropUnusedOfficeRow(ClientData().CurrentDatabase());
}

void frmNROthInc::Saved(int) { DropUnusedOfficeRow(); }

// Cancelling drops the row as well, so one without an office does not stay behind.
void frmNROthInc::Cancelled() { DropUnusedOfficeRow(); }

frmUSImmig::frmUSImmig(QWidget *parent) : DeclaredDetailForm(Foreign::frmUSImmigSpec(), parent) {}

void frmUSImmig::MarkEverCitizen()
{
    // With no opener form, or with an answer other than Yes, the mark is cleared.
    const auto *everCitizen = Opener().form ? Opener().form->ControlAs<YesNo>(QStringLiteral("oppEverUSCitizen")) : nullptr;
    Foreign::MarkEverCitizen(ClientData().CurrentDatabase(), everCitizen && everCitizen->Value() == KivControls::Yes);
}

void frmUSImmig::Saved(int) { MarkEverCitizen(); }

void frmUSImmig::Cancelled() { MarkEverCitizen(); }
