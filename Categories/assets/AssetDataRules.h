#pragma once

#include "PLGlobal/clientdata/OwnerKinds.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class CClientData;
class Variant;

// The data rules of the detail forms of businesses, farms, rental
// properties and occupations: depreciable assets, their listed property and
// disposal, vehicles, home offices and the general information. Widget-free,
// over the open client database.
namespace Assets {

// Parent kinds of asset, home-office and vehicle rows.
constexpr int BusinessParent = OwnerKinds::ParentForm(OwnerKinds::Business), FarmParent = OwnerKinds::ParentForm(OwnerKinds::Farm),
              RentalParent = OwnerKinds::ParentForm(OwnerKinds::Rental),
              VehicleParent = OwnerKinds::ParentForm(OwnerKinds::Occupation);

// An entry of a coded list: its text and the code kept for it.
struct CodedEntry {
    QString text;
    QString code;
};

// The depreciation methods offered for a parent kind, in the list's order,
// ending with the empty entry.
QList<CodedEntry> DepreciationMethods(int parentForm);

// An asset type with its recovery period in tenths of a year (0: none).
struct AssetType {
    QString text;
    int tenths = 0;
};
// The asset types offered for a parent kind, in the list's order, ending
// with the empty entry.
QList<AssetType> AssetTypes(int parentForm);

inline const QString Franchise = QStringLiteral("Franchise, trademark, purchased copyright or patent");
inline const QString Land = QStringLiteral("Land");

// The life the date placed in service gives a real property type or a
// single purpose structure; none when the type's life does not depend on
// the date (it keeps its value).
std::optional<double> LifeByDateInService(const QString &type, const QDate &inService);

// The listed-property types (text, code kept in Listed Property Code); the
// last entry, one blank, has no code.
QList<CodedEntry> ListedPropertyTypes();
// Types whose property is no vehicle (investment use, computers and phones).
bool IsNonVehicleListedType(int index);

// The property sections of a disposal (text, code kept in Property Code),
// ending with the empty entry.
QList<CodedEntry> PropertySections();

// --- Depreciable assets -------------------------------------------------------

// True when the asset's listed-property rows exist (its own, or the
// parent's general answers made by it).
bool ListedPropertyExists(CClientData &clientData, qint64 parentEntity, qint64 assetNumber);

// What OK of the listed-property form does with its rows and status.
struct ListedOutcome {
    int status = 0;
    bool deleteListedRow = false;
    bool deleteGeneralRow = false;
};
// `blank`: the form holds nothing; `assets`: the parent's assets listed;
// `generalAnswered`: an evidence or employer-provided vehicle answer is given.
ListedOutcome ListedPropertyOutcome(bool blank, bool completeChecked, int assets, bool generalAnswered);

// The entity field of a disposal's parent kind ("Sch C Entity"); empty for
// an unknown kind.
QString DisposalParentField(int parentForm);

// --- Vehicles -----------------------------------------------------------------

// The [Entity] of the vehicle list of a parent: the allocation row found by
// attachment code and the parent's entity (code 5: the occupation's own
// entity); made with a new entity when missing (`make`), else 0.
qint32 VehicleListEntity(CClientData &clientData, int attachmentCode, qint64 owner, bool make);

// A vehicle's depreciable-asset row (parent form 20142 under the vehicle
// list), under the asset number given, or a new one which is returned.
void AddVehicleAssetRow(CClientData &clientData, qint32 assetNumber, qint32 listEntity, const QString &description);
qint32 MakeVehicleAssetRow(CClientData &clientData, qint32 listEntity, const QString &description);
// Brings the vehicle's asset row up to date: its description and date
// placed in service (an empty or invalid date is stored as none).
void UpdateVehicleAssetRow(CClientData &clientData, qint32 assetNumber, const QString &description,
                           const QString &dateInService);
// The same from the vehicle row that holds the asset number, as saved.
void SyncVehicleAssetRow(CClientData &clientData, qint32 assetNumber);
// The asset row's description and date placed in service; false when the
// asset has no row.
bool VehicleAssetRow(CClientData &clientData, qint32 assetNumber, QString &description, Variant &dateInService);
// The general answer of a vehicle list, kept once per list and copied into
// every vehicle row.
void SaveGeneralVehicleAnswer(CClientData &clientData, qint32 listEntity, const QString &answer);
QString GeneralVehicleAnswer(CClientData &clientData, qint32 listEntity);
// A business, farm or rental property without vehicles loses its vehicle
// list: the general answer's row and the allocation row.
void DeleteVehicleList(CClientData &clientData, qint32 listEntity);

// The short car and truck form's evidence answers copied into every vehicle
// row of the business: the print answers too, "A" standing for a No.
void CopyEvidenceAnswers(CClientData &clientData, qint64 businessEntity, const QString &evidence,
                         const QString &written);

// --- Home office --------------------------------------------------------------

// The entity field of a home's owner for a parent kind ("Sch C Entity");
// empty for an unknown kind.
QString HomeOwnerField(int parentForm);

// A home is complete when its expenses are complete, its interest and
// assets are complete or not asked (hidden: nullopt), and either both
// square footages or the day-care hours are given.
bool HomeComplete(int expenses, std::optional<int> interest, std::optional<int> assets, bool businessArea,
                  bool totalArea, bool dayCareHours);

// --- General information ------------------------------------------------------

// The special request of a business's passive loss sheet: 3 unless the
// home state is one of those with their own rules (or none).
int PassiveLossSpecialRequest(const QString &homeState);

// The values a form keeps for one item of its opener's list go, the other
// items' values keeping their places (a form closed blank, not an item removed).
void DeleteItemValues(CClientData &clientData, const QString &formTag, int panel, int item);

// How a business's accounting method shows: "Other" with an other-method
// text, else "Accrual" for "X", "Cash" for an empty field, else none.
enum class AccountingMethod { None, Accrual, Cash, Other };
AccountingMethod ShownAccountingMethod(const QString &accrualField, const QString &otherMethod);

// A one-row answer of a business kept beside its general information
// ('100 Percent Disposition' of form 172, 'Miscellaneous Information' of
// form 173): written with the answer's text, or deleted when the answer is
// cleared unless the row came from the prior year.
void SaveBusinessAnswer(CClientData &clientData, int form, const QString &group, const QString &field,
                        qint64 entity, const QString &answer);

// The farm's sales rows of one method: cash ('Cash Method' and the raised
// products line, group 377) or accrual.
bool FarmSalesExist(CClientData &clientData, qint64 farmEntity, bool accrual);
void DeleteFarmSales(CClientData &clientData, qint64 farmEntity, bool accrual);

} // namespace Assets
