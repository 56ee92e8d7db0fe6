// Social Security rows between the miscellaneous income form of the recall
// file ([Form 291], group 'Social Security') and the organizer's benefits
// form ([Form 190]).

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

namespace {

// Moves Social Security rows from [Form 291] to [Form 190] and rebuilds them on the way back, with
// the same column pairs read in either direction. CombineSocSec copies the rows over, marks them
// [Came From 291] and deletes the originals; SplitSocSec writes them again from the marked rows,
// unless a row marked False is present. Both run inside RunPass, which supplies the transaction
// and turns a VbError into a message and a false result. CheckSocSec asks only whether a row is
// marked False.
struct BenefitColumns {
    const char *form291;
    const char *form190;
};

// The amounts: a lump sum's total and its taxable part each keep a column
// of their own, so both come back on the way out.
constexpr BenefitColumns kAmounts[] = {
    {"Soc Sec Rec", "Benefits Received"},
    {"Soc Sec Rec - P", "Benefits Received - P"},
    {"Soc Sec Repaid", "Benefits Repaid"},
    {"Soc Sec Repaid - P", "Benefits Repaid - P"},
    {"Total Lump Sum Soc Sec Rec", "Lump Sum Received"},
    {"Total Lump Sum Soc Sec Rec - P", "Lump Sum Received - P"},
    {"Lump Sum Taxable Soc Sec", "Lump Sum Taxable"},
    {"Lump Sum Taxable Soc Sec - P", "Lump Sum Taxable - P"},
    {"Fed W/H (Form W-2G)", "Voluntary Federal Withholding"},
    {"Fed W/H (Form W-2G) - P", "Voluntary Federal Withholding - P"},
};

// The identity of a row.
constexpr BenefitColumns kBenefitIdentity[] = {
    {"Group Name", "Group Name"},
    {"TSJ", "TSJ"},
    {"FS", "FS"},
    {"State", "State"},
    {"City", "City"},
    {"Recipient's Last Name", "Beneficiary Name"},
    {"Recipient's Soc Sec Number", "Beneficiary SSN"},
};

const QString kSocialSecurity = QStringLiteral("Social Security");

// The group ID of the last row the query returns; 0 when none.
Variant LastGroupId(Database &db, const QString &sql)
{
    auto rs = db.OpenRecordset(sql, dbOpenForwardOnly);
    Variant id(0);
    for (; !rs->Eof(); rs->MoveNext())
        id = rs->value(0);
    rs->Close();
    return id;
}

} // namespace

bool CClientData::RunPass(const QString &name, const std::function<void(Database &)> &pass)
{
    try {
        Database &db = CurrentDatabase();
        // Opened before the pass and committed after it, so the deletes and inserts of one pass
        // belong together; a VbError leaves before Commit. A pass that returns early is committed
        // too and counts as a success.
        Transaction transaction(Engine().Workspaces(0));
        pass(db);
        transaction.Commit();
        return true;
    } catch (const VbError &error) {
        MsgBox(QStringLiteral("Error in ") + name + QStringLiteral(": ") + error.description(), vbOKOnly);
        return false;
    }
}

bool CClientData::CombineSocSec()
{
    return RunPass(QStringLiteral("CombineSocSec"), [](Database &db) {
        auto from = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 291] WHERE [Group Name] = 'Social Security'"),
                                     dbOpenDynaset);
        auto to = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 190]"), dbOpenDynaset);
        const Variant groupId = LastGroupId(
            db, QStringLiteral("SELECT [Group ID] FROM [Form Info] WHERE [Form Number] = 190 AND "
                               "[Group Name] = 'Social Security'"));
        for (; !from->Eof(); from->MoveNext()) {
            if (FieldText(from->value(QStringLiteral("Group Name"))).compare(kSocialSecurity, Qt::CaseInsensitive) != 0)
                continue;
            to->AddNew();
            bool copied = false;
            for (const BenefitColumns &pair : kAmounts) {
                const Variant value = from->value(QLatin1String(pair.form291));
                // Only null is passed over: a zero is an amount and is copied.
                if (value.isNull())
                    continue;
                to->setValue(QLatin1String(pair.form190), value);
                copied = true;
            }
            // Identity, group ID and mark are set only for a row that brought at least one amount.
            if (copied) {
                for (const BenefitColumns &pair : kBenefitIdentity)
                    to->setValue(QLatin1String(pair.form190), from->value(QLatin1String(pair.form291)));
                to->setValue(QStringLiteral("Group ID"), groupId);
                to->setValue(QStringLiteral("Came From 291"), true);
            }
            to->Update();
        }
        from->Close();
        to->Close();
        // Runs after the loop has read the rows, as it removes the source; a second CombineSocSec
        // then finds nothing to copy again.
        db.Execute(QStringLiteral("DELETE FROM [Form 291] WHERE [Group Name] = 'Social Security'"));
    });
}

bool CClientData::SplitSocSec()
{
    return RunPass(QStringLiteral("SplitSocSec"), [](Database &db) {
        // One row marked False is enough to leave [Form 291] as it is, and the pass still returns
        // true.
        if (!db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 190] WHERE [Came From 291] = False"), dbOpenSnapshot)
                 ->Eof())
            return;
        auto marked =
            db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 190] WHERE [Came From 291] = True"), dbOpenSnapshot);
        // Leaves before the DELETE below, so existing rows of [Form 291] are kept when there is
        // nothing to replace them.
        if (marked->Eof())
            return;
        const Variant groupId = LastGroupId(
            db, QStringLiteral("SELECT [Group ID] FROM [Form Info] WHERE [Form Number] = 291 AND "
                               "[Group Name] = 'Social Security' AND [Repeater Line #] = 101"));
        // Clears the old rows so that none stands twice. It has to come before the inserts, since
        // new rows take their Group Name from [Form 190] and would match the condition too.
        db.Execute(QStringLiteral("DELETE FROM [Form 291] WHERE [Group Name] = 'Social Security'"));
        auto to = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 291]"), dbOpenDynaset);
        for (; !marked->Eof(); marked->MoveNext()) {
            to->AddNew();
            to->setValue(QStringLiteral("Group ID"), groupId);
            for (const BenefitColumns &pair : kBenefitIdentity)
                to->setValue(QLatin1String(pair.form291), marked->value(QLatin1String(pair.form190)));
            // Nulls are copied as well, unlike in CombineSocSec. [Form 190] keeps its rows and
            // marks, so the split can be repeated.
            for (const BenefitColumns &pair : kAmounts)
                to->setValue(QLatin1String(pair.form291), marked->value(QLatin1String(pair.form190)));
            to->Update();
        }
        to->Close();
        marked->Close();
    });
}

bool CClientData::CheckSocSec()
{
    // The result is true for an empty [Form 190] too, so it does not say that there is anything to
    // split. This runs outside RunPass, and a VbError reaches the caller.
    auto rs = CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT [Came From 291] FROM [Form 190] WHERE [Came From 291] = False"), dbOpenSnapshot);
    const bool none = rs->Eof();
    rs->Close();
    return none;
}
