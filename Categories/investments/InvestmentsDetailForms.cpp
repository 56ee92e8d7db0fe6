/*
 * Adds to two declared foreign-account forms the rules that need code. Loading rewords the
 * joint-owner question for an unmarried client, closing blank deletes the current row, and the
 * account type decides whether its description shows. A user's choice and a newly shown list item
 * both run ShowDescription, but only the user's choice may clear the text.
 */
#include "Categories/investments/InvestmentsDetailForms.h"

#include "Categories/formkit/RepeatedList.h"
#include "Categories/investments/InvestmentsSpecs.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/dao/Data.h"
#include "platform/dao/Recordset.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace FormKit;

namespace {

// The last item of the account types: "Other".
constexpr int OtherAccountType = 2;

// A list form closed blank drops the row it shows.
void DeleteCurrentRow(Data *data)
{
    const std::shared_ptr<Recordset> rs = data ? data->Recordset() : nullptr;
    // Without a current row (no recordset, at Eof, or a negative position) nothing is deleted.
    if (rs && !rs->Eof() && rs->AbsolutePosition() >= 0)
        rs->Delete();
}

} // namespace

frmFBAcctOv::frmFBAcctOv(QWidget *parent) : DeclaredDetailForm(Investments::frmFBAcctOvSpec(), parent) {}

// A single client has no spouse to tell the joint owner from.
void frmFBAcctOv::Load()
{
    DeclaredDetailForm::Load();
    if (!ClientData().IsMarried())
        if (QLabel *question = Label(QStringLiteral("oppJointOwnerSpouse")))
            question->setText(QStringLiteral("Was this account jointly owned?"));
}

void frmFBAcctOv::Saved(int status)
{
    if (status == KivControls::Blank)
        DeleteCurrentRow(DataControl(QStringLiteral("dta")));
}

void frmFBAcctIf::Saved(int status)
{
    if (status == KivControls::Blank)
        DeleteCurrentRow(DataControl(QStringLiteral("dta")));
}

frmFBAcctIf::frmFBAcctIf(QWidget *parent) : DeclaredDetailForm(Investments::frmFBAcctIfSpec(), parent)
{
    // activated fires on a user's choice, not when code sets the index, so loading a row does not
    // count as byUser.
    if (auto *type = ControlAs<QComboBox>(QStringLiteral("cmbFBAcctType")))
        connect(type, qOverload<int>(&QComboBox::activated), this, [this] { ShowDescription(true); });
}

void frmFBAcctIf::ShowDescription(bool byUser)
{
    auto *type = ControlAs<QComboBox>(QStringLiteral("cmbFBAcctType"));
    const bool other = type && type->currentIndex() == OtherAccountType;
    SetShown(QStringLiteral("txtFBAcctDesc"), other);
    // Going from Other to Bank account clears the description; merely showing a stored row must
    // not change its data.
    if (!other && byUser)
        ClearValue(Control(QStringLiteral("txtFBAcctDesc")));
}

void frmFBAcctIf::ItemShown(RepeatedList &)
{
    ShowDescription(false);
}
