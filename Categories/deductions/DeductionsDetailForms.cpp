/*
 * Gives two declared detail forms the behaviour their specs cannot express. The mileage form
 * spreads the charitable miles rows over three boxes when it loads and gathers them again when
 * accepted, with the prior-year labels serving as its memory of which rows must survive. The
 * noncash form ties the visibility of one text box to the chosen valuation method, on loading, on
 * a change of item and on the user's choice.
 */
#include "Categories/deductions/DeductionsDetailForms.h"

#include "Categories/deductions/DeductionsDataRules.h"
#include "Categories/deductions/DeductionsSpecs.h"
#include "KivControls/CurrencyBox.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <vector>

using namespace FormKit;

namespace {


// Columns count from 1 as in the spec, so column 2 is "sicrMiles(2)"; the arrays of the data rules
// count from 0.
QString MilesBox(int column) { return QStringLiteral("sicrMiles(%1)").arg(column); }
QString PriorLabel(int column) { return QStringLiteral("lblPrior(%1)").arg(column); }

} // namespace

frmCharMile::frmCharMile(QWidget *parent) : DeclaredDetailForm(Deductions::frmCharMileSpec(), parent) {}

bool frmCharMile::ImComplete() const
{
    for (int column = 1; column <= 3; ++column)
        if (!MilesText(column).isEmpty())
            return true;
    return false;
}

QString frmCharMile::MilesText(int column) const
{
    // A missing control reads as an empty text.
    const auto *box = ControlAs<CurrencyBox>(MilesBox(column));
    return box ? box->Text().trimmed() : QString();
}

QString frmCharMile::PriorText(int column) const
{
    const auto *label = ControlAs<QLabel>(PriorLabel(column));
    return label ? label->text() : QString();
}

// Each row fills the column of its person; a row without one is the joint
// column's on a joint return, else the taxpayer's.
void frmCharMile::Load()
{
    DeclaredDetailForm::Load();
    CClientData &store = ClientData();
    const bool married = store.IsMarried();
    Label(MilesBox(1))->setText(store.TpFirst());
    Label(MilesBox(2))->setText(store.SpFirst());
    const Deductions::CharitableMiles stored = Deductions::ReadCharitableMiles(store);
    for (int column = 1; column <= 3; ++column) {
        if (stored.stored[column - 1])
            ControlAs<CurrencyBox>(MilesBox(column))->SetValue(stored.miles[column - 1]);
        const Variant &prior = stored.prior[column - 1];
        // A prior value of 0 is not shown. With 1200 the label reads "1,200"; with 0 it stays
        // blank, and Accepted then sees no reason to keep the row.
        const bool shown = !prior.isNull() && Val(FieldText(prior)) != 0;
        ControlAs<QLabel>(PriorLabel(column))->setText(shown ? Format(prior, QStringLiteral("#,###")) : QString());
    }
    // On a return that is not joint, prior miles of the spouse or joint column do not bring up the
    // heading, as their labels stay hidden.
    const bool prior = !PriorText(1).isEmpty() || (married && (!PriorText(2).isEmpty() || !PriorText(3).isEmpty()));
    SetShown(QStringLiteral("lblPriorLbl"), prior);
    SetShown(PriorLabel(1), prior);
    SetShown(PriorLabel(2), prior && married);
    SetShown(PriorLabel(3), prior && married);
}

// One row per person with miles or prior-year miles.
void frmCharMile::Accepted(int)
{
    std::array<Variant, 3> miles;
    std::array<bool, 3> keepPrior{};
    for (int column = 1; column <= 3; ++column) {
        // A blank box leaves its entry Empty, which SaveCharitableMiles reads as no miles.
        if (!MilesText(column).isEmpty())
            miles[column - 1] = ControlAs<CurrencyBox>(MilesBox(column))->Value();
        // Read from the label's text, so it holds for hidden labels too: prior miles of a spouse
        // are not dropped when the return is no longer joint.
        keepPrior[column - 1] = !PriorText(column).isEmpty();
    }
    Deductions::SaveCharitableMiles(ClientData(), miles, keepPrior);
}

frmNCashOvr::frmNCashOvr(QWidget *parent) : DeclaredDetailForm(Deductions::frmNCashOvrSpec(), parent)
{
    // The activated signal comes from the user's choice and not from a change made in code, so
    // showing another item does not run the branch that clears the text.
    connect(ControlAs<QComboBox>(QStringLiteral("cmbFMVCode")), &QComboBox::activated, this,
            [this] { Guarded("cmbFMVCode_Click", [&] { ShowOtherMethod(true); }); });
}

void frmNCashOvr::Load()
{
    DeclaredDetailForm::Load();
    ShowOtherMethod(false);
}

// "Other" is the fifth entry of the method list; another choice empties
// the description.
void frmNCashOvr::ShowOtherMethod(bool byUser)
{
    // Tests the position and not the entry's code, so "Other" must stay fifth in the list that the
    // spec declares.
    const bool other = ControlAs<QComboBox>(QStringLiteral("cmbFMVCode"))->currentIndex() == 4;
    auto *text = ControlAs<QLineEdit>(QStringLiteral("txtOtherFMVDesc"));
    if (!other && byUser && !text->text().isEmpty())
        text->setText(QString());
    SetShown(QStringLiteral("txtOtherFMVDesc"), other);
}

void frmNCashOvr::ItemShown(RepeatedList &)
{
    // Passing false keeps the stored description; here the box is only shown or hidden to suit the
    // item.
    ShowOtherMethod(false);
    Library().SafeFocusChange(Control(QStringLiteral("txtDonatedPropDesc")));
}
