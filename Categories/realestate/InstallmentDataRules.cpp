/*
 * Finds or creates the rows that record a sold asset as an installment sale in [Form 194] or a
 * like-kind exchange in [Form 198]. The sale number is the key in both tables, so repeating a call
 * finds the earlier row instead of adding another. When an asset has both, AssetInstallmentRow has
 * to run first, because the entity it returns is what links the exchange row to the sale. Small
 * helpers turn typed text into dates or nulls and work out which parent field to fill.
 */
#include "Categories/realestate/InstallmentDataRules.h"

#include "Categories/assets/AssetDataRules.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "platform/dao/Database.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

namespace Installments {

namespace {

// Empty text is stored as null, not as an empty string.
Variant TextOrNullValue(const QString &text) { return text.isEmpty() ? Variant::null() : Variant(text); }

Variant DateOrNull(const QString &text)
{
    // The text is normalised before parsing, because fromString accepts only the exact MM/dd/yyyy
    // form; text that normalises to nothing becomes null.
    const QString date = StringUtilities::NormalizeDate(text.trimmed());
    return date.isEmpty() ? Variant::null() : Variant(QDate::fromString(date, QStringLiteral("MM/dd/yyyy")));
}

void SetParent(Recordset &rs, const SaleParent &parent)
{
    // A parent kind without an entity field leaves the row with no parent; the sale number alone
    // then identifies it.
    if (!parent.field.isEmpty())
        rs.setValue(parent.field, Variant(parent.entity));
}

} // namespace

SaleParent SaleParentOf(int parentForm, qint32 parentEntity, int homeParentForm, qint32 homeParentEntity)
{
    // A home office is itself owned by another form, so both the field and the entity come from
    // that owner, and the office's own entity is not used.
    if (parentForm == HomeOfficeParent)
        return {Assets::DisposalParentField(homeParentForm), homeParentEntity};
    return {Assets::DisposalParentField(parentForm), parentEntity};
}

qint32 AssetInstallmentRow(CClientData &clientData, const SoldAsset &asset)
{
    Database &db = clientData.CurrentDatabase();
    auto found = db.OpenRecordset(QStringLiteral("SELECT [Entity] FROM [Form 194] WHERE [Group Name] = 'Sale Information' "
                                                 "AND [Sale Number] = ?"),
                                  dbOpenSnapshot, {Variant(asset.saleNumber)});
    // An existing row is returned as it stands: a changed date, description or parent in the asset
    // is not copied into it.
    if (!found->Eof())
        return CLng(Nz(found->value(0)));
    found->Close();
    // The new entity is requested only once no row was found, and it is kept in a variable because
    // it is both stored and returned.
    const qint32 entity = clientData.GetNextNumber(194, QStringLiteral("Entity"));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 194]"), dbOpenDynaset);
    rs->AddNew();
    rs->setValue(QStringLiteral("Group Name"), Variant(QStringLiteral("Sale Information")));
    rs->setValue(QStringLiteral("Group ID"), Variant(clientData.GetGroupID(194, QStringLiteral("Sale Information"))));
    SetParent(*rs, asset.parent);
    rs->setValue(QStringLiteral("Entity"), Variant(entity));
    rs->setValue(QStringLiteral("Sale Number"), Variant(asset.saleNumber));
    rs->setValue(QStringLiteral("Date Aquired"), DateOrNull(asset.dateInService));
    rs->setValue(QStringLiteral("Property Description"), TextOrNullValue(asset.description.left(48)));
    rs->Update();
    rs->Close();
    return entity;
}

void AssetExchangeRow(CClientData &clientData, const SoldAsset &asset, qint32 installmentEntity)
{
    Database &db = clientData.CurrentDatabase();
    auto found = db.OpenRecordset(QStringLiteral("SELECT [Like Sale No] FROM [Form 198] WHERE [Group Name] = "
                                                 "'Like Kind Exchange' AND [Like Sale No] = ?"),
                                  dbOpenSnapshot, {Variant(asset.saleNumber)});
    // An existing exchange row is left unchanged, including its link to an installment sale.
    if (!found->Eof())
        return;
    found->Close();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 198]"), dbOpenDynaset);
    rs->AddNew();
    rs->setValue(QStringLiteral("Group Name"), Variant(QStringLiteral("Like Kind Exchange")));
    rs->setValue(QStringLiteral("Group ID"), Variant(clientData.GetGroupID(198, QStringLiteral("Like Kind Exchange"))));
    SetParent(*rs, asset.parent);
    rs->setValue(QStringLiteral("Date Property Given Up was Acquired"), DateOrNull(asset.dateInService));
    rs->setValue(QStringLiteral("Like Sale No"), Variant(asset.saleNumber));
    // With 0 the field is not set at all, so no link to an entity 0 is stored.
    if (installmentEntity > 0)
        rs->setValue(QStringLiteral("Form 6252 Entity No"), Variant(installmentEntity));
    rs->setValue(QStringLiteral("Description of Property Given Up"), TextOrNullValue(asset.description.left(73)));
    rs->Update();
    rs->Close();
}

QString TaxYearDateSold(const QString &monthDay)
{
    // The typed year is split off only to be replaced: in tax year 2001, "05/15/1999" and "05/15"
    // both give "05/15/2001". The date is put together after the replacement, so it is the tax
    // year that counts for the result.
    QString month, day, year;
    StringUtilities::SplitDate(monthDay.trimmed(), month, day, year);
    year = YearCaption(); // every sale date of the organizer falls in the tax year
    return StringUtilities::NormalizeDateParts(month, day, year);
}

} // namespace Installments
