#pragma once

#include <QString>

class CClientData;

// The data rules of installment sales: the sales of the year and of prior
// years, and the installment sale or like-kind exchange of a depreciable
// asset. Widget-free, over the open client database.
namespace Installments {

// The parent kind of an asset of a home office, whose sale records the
// home office's own parent.
constexpr int HomeOfficeParent = 20104;

// Where a sold asset's rows record its parent: the entity field of the
// parent's kind ("Sch E Entity") and the parent's entity. An asset of a home
// office records the home office's parent; an asset of any other kind (a
// vehicle, 20142) names no field and is found through its sale number.
struct SaleParent {
    QString field;
    qint32 entity = 0;
};
SaleParent SaleParentOf(int parentForm, qint32 parentEntity, int homeParentForm = 0, qint32 homeParentEntity = 0);

// The asset a sale is recorded for, as the asset form shows it.
struct SoldAsset {
    qint32 saleNumber = 0;
    SaleParent parent;
    QString dateInService; // as typed; empty or invalid: none
    QString description;
};

// The asset's [Form 194] 'Sale Information' row (by its sale number) and its
// [Entity]; made when missing, with a new entity, the date placed in service
// as the date acquired and the description cut to 48 characters.
qint32 AssetInstallmentRow(CClientData &clientData, const SoldAsset &asset);

// The asset's [Form 198] 'Like Kind Exchange' row (by its sale number); made
// when missing, with the date placed in service as the date the property
// given up was acquired, the description cut to 73 characters and, for an
// asset also sold on installment, that sale's entity (0: none).
void AssetExchangeRow(CClientData &clientData, const SoldAsset &asset, qint32 installmentEntity);

// The date an asset keeps as sold, from a month and day of the tax year
// ("05/15" or a whole date, of which the month and day count):
// "05/15/2001"; empty when the text holds no such day.
QString TaxYearDateSold(const QString &monthDay);

} // namespace Installments
