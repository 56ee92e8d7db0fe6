#include "Categories/realestate/InstallmentForms.h"

#include "Categories/realestate/InstallmentDataRules.h"
#include "Categories/realestate/InstallmentSpecs.h"

#include "Categories/formkit/RepeatedList.h"
#include "KivControls/DateBox.h"
#include "KivControls/KivEnums.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace FormKit;

namespace {

// A date box's text with a digit typed (its empty mask has none).
bool HoldsDigits(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// --- The lists of sales -------------------------------------------------------------

InstallmentSaleList::InstallmentSaleList(const FormSpec &spec, QWidget *parent) : DeclaredDetailForm(spec, parent)
{
    // Left, the description shows from its start.
    auto *description = ControlAs<QLineEdit>(QStringLiteral("txtPropDesc"));
    connect(description, &QLineEdit::editingFinished, description, [description] { description->setCursorPosition(0); });
}


frmInstalmt::frmInstalmt(QWidget *parent) : InstallmentSaleList(RealEstate::frmInstalmtSpec(), parent) {}

void frmInstalmt::Load()
{
    InstallmentSaleList::Load();
    Library().CenterForm(this);
}

frmPriorIns::frmPriorIns(QWidget *parent) : InstallmentSaleList(RealEstate::frmPriorInsSpec(), parent) {}

// --- The sale of an asset ------------------------------------------------------------

frmInstallSale::frmInstallSale(QWidget *parent) : AssetDetailForm(RealEstate::frmInstallSaleSpec(), parent)
{
    auto *dateSold = ControlAs<DateBox>(QStringLiteral("sidtDateSold"));
    dateSold->SetStyle(KivControls::mmdd);
    dateSold->SetValue(Variant::null()); // the month and day's own empty mask
}

frmDepr *frmInstallSale::Depr() const { return qobject_cast<frmDepr *>(Opener().form.data()); }

DateBox *frmInstallSale::AssetDateSold() const
{
    frmDepr *depr = Depr();
    return depr ? depr->ControlAs<DateBox>(QStringLiteral("hdnsidtDateSold")) : nullptr;
}

// The rows of the sale and of the exchange are made before the form reads
// them; then the asset's date sold, the caption and the frames in use.
void frmInstallSale::Load()
{
    frmDepr *depr = Depr();
    if (depr) {
        m_installment = depr->Question(QStringLiteral("oppInstallmentSale"))->Value() == KivControls::Yes;
        m_exchange = depr->Question(QStringLiteral("oppLikeExchange"))->Value() == KivControls::Yes;
        int homeForm = 0;
        qint32 homeEntity = 0;
        if (auto *home = qobject_cast<AssetDetailForm *>(depr->Opener().form.data());
            home && depr->ParentForm() == Installments::HomeOfficeParent) {
            homeForm = home->ParentForm();
            homeEntity = home->ParentEntity();
        }
        const Installments::SoldAsset asset{
            depr->SaleNumber(),
            Installments::SaleParentOf(depr->ParentForm(), depr->ParentEntity(), homeForm, homeEntity),
            depr->ControlAs<DateBox>(QStringLiteral("sidtDateInService"))->Text(),
            depr->ControlAs<QLineEdit>(QStringLiteral("txtDesc"))->text()};
        const qint32 sale = m_installment ? Installments::AssetInstallmentRow(ClientData(), asset) : 0;
        if (m_exchange)
            Installments::AssetExchangeRow(ClientData(), asset, sale);
    }
    AssetDetailForm::Load();
    if (m_installment) {
        const QString sold = AssetDateSold() ? AssetDateSold()->Text() : QString();
        if (HoldsDigits(sold))
            ControlAs<DateBox>(QStringLiteral("sidtDateSold"))->SetValue(Variant(sold));
    } else {
        OkButton()->setProperty("HelpContextID", 111100);
        CancelButton()->setProperty("HelpContextID", 111100);
    }
    const QString asset = depr ? depr->AssetText() : QString();
    setWindowTitle(m_installment && m_exchange ? QStringLiteral("Installment Sale and Like-Kind Exchange - [") + asset + QLatin1Char(']')
                   : m_installment             ? QStringLiteral("Installment Sale - [") + asset + QLatin1Char(']')
                                               : QStringLiteral("Like-Kind Exchange - [") + asset + QLatin1Char(']'));
    ShowFrames();
    Library().CenterForm(this);
}

// Only the frames of what the asset's disposal was (the window fits them as it opens).
void frmInstallSale::ShowFrames()
{
    Frame(QStringLiteral("fraInstallment"))->setVisible(m_installment);
    Frame(QStringLiteral("fraLikeKind"))->setVisible(m_exchange);
}


// Blank before the complete box counts.
int frmInstallSale::CloseStatus()
{
    if (Library().IsPanelBlank(this, 0))
        return DetailBlank;
    return Check(QStringLiteral("chc1"))->isChecked() ? DetailComplete : DetailPartial;
}

void frmInstallSale::DeleteRowsInUse()
{
    if (m_installment && Row(QStringLiteral("dta194")))
        ClientData().DeleteDataRecord(DataControl(QStringLiteral("dta194")));
    if (m_exchange && Row(QStringLiteral("dta198")))
        ClientData().DeleteDataRecord(DataControl(QStringLiteral("dta198")));
}

// Left blank, the rows go and the asset keeps no date sold. Otherwise the
// asset is sold on the month and day given (of the tax year), or, for an
// exchange alone, on the day the trade-in was given.
void frmInstallSale::Saved(int status)
{
    DateBox *assetDate = AssetDateSold();
    if (status == DetailBlank) {
        DeleteRowsInUse();
        if (assetDate)
            assetDate->SetValue(Variant::null());
        return;
    }
    QString sold;
    if (m_installment) {
        const QString text = ControlAs<DateBox>(QStringLiteral("sidtDateSold"))->Text();
        sold = HoldsDigits(text) ? Installments::TaxYearDateSold(text) : QString();
        ClientData().EditDataRecord(DataControl(QStringLiteral("dta194")),
                                    {Variant(QStringLiteral("Print Date Sold")),
                                     HoldsDigits(text) ? Variant(text) : Variant::null()});
    } else {
        const QString transfer = ControlAs<DateBox>(QStringLiteral("sitxTrans"))->Text();
        sold = HoldsDigits(transfer) ? Installments::TaxYearDateSold(transfer.left(5)) : QString();
    }
    if (assetDate)
        assetDate->SetValue(sold.isEmpty() ? Variant::null() : Variant(sold));
}

// The edits are dropped; rows left blank go.
void frmInstallSale::Cancelled()
{
    if (Library().IsPanelBlank(this, 0))
        DeleteRowsInUse();
}
