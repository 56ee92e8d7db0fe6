/*
 * Works out which group the distribution rows belong to and which panels already have data, by
 * queries on the open client database. CleanUp moves rows from the group of form 353 to that of
 * form 184, while FillDistributionGroup and PreAnswer maintain the miscellaneous entry that new
 * rows take their group from. Group IDs are looked up by form and group name, not fixed in the
 * code.
 */
#include "Categories/retirement/RetirementDataRules.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace Retirement {

namespace {

const QString kPensionGroup = QStringLiteral("Pension & Annuity Income");

// Selections (after "SELECT ... FROM") whose rows answer a panel.
struct PanelSelection {
    const char *selection;
    int panel;
};
// The two Form 353 conditions split the distributions as the list sources in RetirementSpecs.h do,
// and must change with them. Appending '' turns a Null mark into empty text, so unmarked rows
// count as pensions.
const PanelSelection kPanelSelections[] = {
    {"[Form 339] WHERE [Group Name] = 'IRA Information'", 1},
    {"[Form 251] WHERE [Group Name] = 'Employee Benefit Identification Data'", 2},
    {"[Form 353] WHERE [Group Name] = 'Pension & Annuity Income'  AND [X If IRA Distribution] = 'X'", 3},
    {"[Form 353] WHERE [Group Name] = 'Pension & Annuity Income'  AND [X If IRA Distribution] & '' = ''", 4},
    {"[Form 291] WHERE [Group Name] = 'Social Security'", 5},
    {"[Form 190] WHERE [Group Name] = 'Social Security'", 5},
    {"[Form 291] WHERE [Group Name] = 'Tier 1 Railroad'", 6},
};

bool IsEmptyEntry(const Variant &value)
{
    return value.isNull() || value.isEmpty() || value.toString().trimmed().isEmpty();
}

} // namespace

void FillDistributionGroup(CClientData &clientData)
{
    const QString entry = QLatin1String(DistributionGroupEntry);
    if (IsEmptyEntry(clientData.GetMiscEntry(entry)))
        clientData.SetMiscEntry(entry, Variant(clientData.GetGroupID(353, kPensionGroup)));
}

void CleanUp(CClientData &clientData)
{
    // Processing info may be absent; the firm's detail setting then decides alone.
    const CProcessingInfo *info = clientData.ProcessingInfo.get();
    if (!clientData.FirmShowDetail && !(info && info->FileFederalELF))
        return;
    const int electronic = clientData.GetGroupID(184, kPensionGroup);
    const int organizer = clientData.GetGroupID(353, kPensionGroup);
    // A template without either group leaves the rows where they are.
    if (electronic == 0 || organizer == 0)
        return;
    // Parameters follow the question marks: the new group first, then the old one.
    clientData.CurrentDatabase().Execute(QStringLiteral("UPDATE [Form 353] SET [Group ID] = ? WHERE [Group ID] = ?"),
                                         {Variant(electronic), Variant(organizer)});
}

bool PreAnswer(CClientData &clientData)
{
    bool answered = false;
    for (const PanelSelection &s : kPanelSelections) {
        if (clientData.RecordsExist(QLatin1String(s.selection))) {
            clientData.PreAnswerPanel(Category, s.panel);
            answered = true;
        }
    }

    const QString entry = QLatin1String(DistributionGroupEntry);
    if (clientData.IsFacsimile()) {
        clientData.SetMiscEntry(entry, Variant(clientData.GetGroupID(184, kPensionGroup)));
    } else {
        auto rs = clientData.CurrentDatabase().OpenRecordset(QStringLiteral("SELECT DISTINCT [Group ID] FROM [Form 353]"),
                                                             dbOpenSnapshot);
        QList<Variant> ids;
        // Two different groups already rule out a single answer, so reading stops there. Rows all
        // in group 7 set the entry to 7; groups 7 and 9, or no rows, leave it alone.
        for (; !rs->Eof() && ids.size() < 2; rs->MoveNext())
            ids << rs->value(0);
        rs->Close();
        // Rows without a group leave the entry as it is.
        if (ids.size() == 1 && !ids.first().isNull())
            clientData.SetMiscEntry(entry, ids.first());
    }
    return answered;
}

} // namespace Retirement
