// The kinds of income that one 'Miscellaneous Income' row of [Form 291] in
// a recall file may carry, moved into groups of their own after an import,
// and given the miscellaneous income group ID again before an export.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <QStringList>

namespace {

struct IncomeGroup {
    const char *name;
    const char *firstColumn; // the run of columns the group owns
    const char *lastColumn;
    QStringList codes; // withholding codes that send the withholding to it
};

const IncomeGroup kGroups[] = {
    {"Social Security", "Soc Sec Rec", "Soc Sec Repaid - P", {QStringLiteral("4"), QStringLiteral("6")}},
    {"Tier 1 Railroad", "Tier 1 RR Rec", "Tier 1 RR Repaid - P", {QStringLiteral("1")}},
    {"Unemployment", "Total UnEmploymt Rec", "UnEmploymt Repaid - P", {QStringLiteral("3")}},
};

const QString kCode = QStringLiteral("Fed and State W/H Code - P");
// This year's withholding of a row that carries one kind of income only
// (as the export writes each kind's row) belongs to that kind.
const QString kWithheld = QStringLiteral("Fed W/H (Form W-2G)");
const char *const kWithholding[] = {"Fed W/H (Form W-2G) - P", "Other State W/H (Form 1099-Misc) - P",
                                    "Fed and State W/H Code - P"};
const char *const kIdentity[] = {"TSJ", "FS", "State", "City"};

bool CodeOf(const Variant &code, const IncomeGroup &group)
{
    return !code.isNull() && group.codes.contains(code.toString(), Qt::CaseInsensitive);
}

} // namespace

void CClientData::ProcessMiscIncome()
{
    Database &db = CurrentDatabase();
    Transaction transaction(Engine().Workspaces(0));
    const TableDef table = db.TableDefs(QStringLiteral("Form 291"));
    auto source = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Form 291] WHERE [Group Name] = 'Miscellaneous Income'"), dbOpenDynaset);
    // Only added to: opened without its rows.
    auto target = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 291] WHERE 1 = 0"), dbOpenDynaset);
    for (; !source->Eof(); source->MoveNext()) {
        int kinds = 0;
        for (const IncomeGroup &group : kGroups)
            kinds += FieldsExist(*source, QLatin1String(group.firstColumn), QLatin1String(group.lastColumn));
        for (const IncomeGroup &group : kGroups) {
            const QString first = QLatin1String(group.firstColumn);
            const QString last = QLatin1String(group.lastColumn);
            const bool amounts = FieldsExist(*source, first, last);
            if (!amounts && !CodeOf(source->value(kCode), group))
                continue;
            target->AddNew();
            target->setValue(QStringLiteral("Group Name"), Variant(group.name));
            target->setValue(QStringLiteral("Group ID"), GetGroupID(291, QLatin1String(group.name)));
            for (const char *column : kIdentity)
                target->setValue(QLatin1String(column), source->value(QLatin1String(column)));
            target->setValue(QStringLiteral("Proformaed"), true);
            source->Edit();
            const int from = table.Fields(first).OrdinalPosition();
            const int to = table.Fields(last).OrdinalPosition();
            for (int p = from; p <= to; ++p) {
                target->setValue(p, source->value(p));
                source->setValue(p, Variant::null());
            }
            if (CodeOf(source->value(kCode), group)) {
                for (const char *column : kWithholding) {
                    target->setValue(QLatin1String(column), source->value(QLatin1String(column)));
                    source->setValue(QLatin1String(column), Variant::null());
                }
            }
            if (amounts && kinds == 1) {
                target->setValue(kWithheld, source->value(kWithheld));
                source->setValue(kWithheld, Variant::null());
            }
            source->Update();
            target->Update();
        }
        if (!FieldsExist(*source, QStringLiteral("Taxable Pen & Ann"), QStringLiteral("Other Federal Withholding - P")))
            source->Delete();
    }
    target->Close();
    source->Close();
    transaction.Commit();
}

void CClientData::RenumberSocSecGroups()
{
    CurrentDatabase().Execute(QStringLiteral("UPDATE [Form 291] SET [Group ID] = ") +
                              QString::number(GetGroupID(291, QStringLiteral("Miscellaneous Income"))) +
                              QStringLiteral(" WHERE [Group Name] = 'Social Security' OR [Group Name] = "
                                             "'Tier 1 Railroad' OR [Group Name] = 'Unemployment'"));
}
