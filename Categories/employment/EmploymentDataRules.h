#pragma once

#include "PLGlobal/clientdata/OwnerKinds.h"
#include "platform/values/Currency.h"

#include <QList>
#include <QString>

class CClientData;
class Recordset;
class Variant;

// The Employment category's data rules: the preparation before a recall
// file, the pre-answering after an import, the first display of an item and
// the wages of the graph. Widget-free, over the open client database.
namespace Employment {

// Parent-form codes that asset, home-office and vehicle rows point back with.
constexpr int BusinessParent = OwnerKinds::ParentForm(OwnerKinds::Business), FarmParent = OwnerKinds::ParentForm(OwnerKinds::Farm),
              OccupationParent = OwnerKinds::ParentForm(OwnerKinds::Occupation);

// A Yes/No field read as True; Null reads False.
bool IsTrue(const Variant &value);

// Before a recall file is written: the W-2s' stock options as box 47 of
// form 335, and with electronic filing or firm detail the W-2s moved to the
// group of the electronic-filing W-2 (form 180).
void CleanUp(CClientData &clientData);

// After an import: owner links of home offices and vehicles copied to all
// rows of their entity, the panels with data answered Yes, the child care
// row made, "W-2 Group ID" set and the print answers of listed property
// filled. True when a panel was pre-answered.
bool PreAnswer(CClientData &clientData);

// What an item's first display finds beyond its detail rows and fields,
// each of the item's row: a W-2 carried over from the prior year; the
// vehicle allocated to a business or a farm holding depreciation or
// expense rows. Its Details button declares it.
bool PriorYearW2(CClientData &clientData, Recordset &w2);
bool BusinessVehicleHeld(CClientData &clientData, Recordset &business);
bool FarmVehicleHeld(CClientData &clientData, Recordset &farm);

// True when the vehicle list allocated to a business (attachment code 1) or
// farm (3), or the occupation's own list (5, owner = the occupation), has
// vehicle or other automobile expense rows.
bool VehicleDataExists(CClientData &clientData, int attachmentCode, qint64 owner);

// One slice of the wages graph per W-2: the employer and the wages.
struct WageSlice {
    QString employer;
    Currency wages;
};
QList<WageSlice> WageSlices(CClientData &clientData);
// "Total Wages = $99,999"
QString WagesTotalTitle(const QList<WageSlice> &slices);

// The vehicle allocation row of a new occupation (attachment code 5).
void AddOccupationAllocation(CClientData &clientData, qint32 occupation);
// True when assets of the business (or farm) came from the prior year.
bool PriorAssetsExist(CClientData &clientData, int parentForm, qint64 parentEntity);
// True when a dependent or a child care person is listed.
bool CarePersonsExist(CClientData &clientData);

} // namespace Employment
