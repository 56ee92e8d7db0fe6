/*
 * Loads the TXF reference tables into two hashes, one by group ID and one by reference number, and
 * answers later lookups from memory. Load has to succeed before Reference or Group can find
 * anything. Separately, TaxClasses records the tax classes met in a file and numbers the sub
 * entries within each class, with case-folded names as keys.
 */
#include "PLGlobal/clientdata/TxfTables.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Database.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

namespace Txf {

namespace {

[[noreturn]] void RaiseDuplicateKey()
{
    throw VbError(457, QStringLiteral("This key is already associated with an element of this collection"));
}

// A text column read as a number, Null as 0.
double NumberOf(const Variant &value)
{
    return Val(FieldText(value));
}

} // namespace

TaxClass *TaxClasses::Find(const QString &name)
{
    // The result points into the hash, so do not hold it across a later Add, which can invalidate
    // it.
    const auto it = m_classes.find(name.toCaseFolded());
    return it == m_classes.end() ? nullptr : &it.value();
}

TaxClass &TaxClasses::Add(const QString &name)
{
    // The subscript creates a missing entry or returns the existing one, so adding a name again
    // keeps its sub entries and entity count and changes only the spelling.
    TaxClass &added = m_classes[name.toCaseFolded()];
    added.ClassName = name;
    return added;
}

namespace {

QString SubKey(const QString &subName, std::int32_t copyNumber)
{
    // The separator keeps name and number apart: without it Form1 with copy 2 and Form with copy
    // 12 would both become form12.
    return subName.toCaseFolded() + QLatin1Char('\x1f') + QString::number(copyNumber);
}

} // namespace

const TaxClass *TaxClasses::FindSub(const TaxClass &taxClass, const QString &subName, std::int32_t copyNumber)
{
    const auto it = taxClass.SubIndex.constFind(SubKey(subName, copyNumber));
    return it == taxClass.SubIndex.constEnd() ? nullptr : &taxClass.SubTaxClasses.at(it.value());
}

const TaxClass &TaxClasses::AddSub(TaxClass &taxClass, const QString &subName, std::int32_t copyNumber)
{
    // Entity starts at 0 and is raised first, so the first sub entry gets 1.
    ++taxClass.Entity;
    TaxClass sub;
    sub.ClassName = subName;
    sub.CopyNumber = copyNumber;
    sub.Entity = taxClass.Entity;
    // The index stores the size before the append, which is the position the new entry will take:
    // 0 for the first. Adding the same name and copy number again would point the index at the
    // newer entry, so look with FindSub beforehand.
    taxClass.SubIndex.insert(SubKey(subName, copyNumber), int(taxClass.SubTaxClasses.size()));
    taxClass.SubTaxClasses.append(sub);
    return taxClass.SubTaxClasses.constLast();
}

void TxfTables::Load(Database &db, bool debugMode)
{
    // After a successful load further calls do nothing, even with another debugMode.
    if (m_loaded)
        return;
    // Both hashes are built locally and moved into the members at the end, so an error midway
    // leaves the object unloaded and a later call can try again.
    QHash<std::int32_t, FormInfoEntry> groups;
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT DISTINCTROW [Form Info].[Group ID],[Form Number],[Group Name],[Repeater Line #] "
                       "FROM [Form Info] INNER JOIN [Txf Info] ON [Form Info].[Group ID] = [Txf Info].[Group ID]"),
        dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
        FormInfoEntry entry;
        entry.GroupID = CLng(rs->value(0));
        entry.FormNumber = CInt(rs->value(1));
        entry.GroupName = CStr(rs->value(2));
        // A Null counts as 0 and so makes no repeater.
        entry.IsRepeater = NumberOf(rs->value(3)) == 101;
        if (groups.contains(entry.GroupID))
            RaiseDuplicateKey();
        groups.insert(entry.GroupID, entry);
    }
    rs->Close();

    QHash<int, TXFReferenceEntry> references;
    rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [TXF Info]") +
                              (debugMode ? QString() : QStringLiteral(" WHERE [Group ID] > 0")),
                          dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
        TXFReferenceEntry entry;
        entry.RefNumber = CInt(rs->value(QStringLiteral("Ref Number")));
        entry.FormatType = CInt(rs->value(QStringLiteral("Type")));
        entry.GroupID = CLng(Variant(NumberOf(rs->value(QStringLiteral("Group ID")))));
        entry.Description = FieldText(rs->value(QStringLiteral("Tax Form"))) + QLatin1Char('\t') +
                            FieldText(rs->value(QStringLiteral("Line #"))) + QLatin1Char('\t') +
                            FieldText(rs->value(QStringLiteral("Description")));
        // Rows without a group, read only in debug mode, keep just their numbers and description;
        // no class, field indexes or assignments are read for them.
        if (entry.GroupID > 0) {
            entry.TaxClass = FieldText(rs->value(QStringLiteral("Tax Class")));
            entry.SubTaxClass = FieldText(rs->value(QStringLiteral("Sub Tax Class")));
            for (int i = 1; i <= 6; ++i) {
                const Variant index = rs->value(QStringLiteral("Value %1 Field Index").arg(i));
                // A Null column adds no key, so the numbers in FieldIndexes can have gaps.
                if (!index.isNull())
                    entry.FieldIndexes.insert(i, CInt(index));
            }
            const Variant description = rs->value(QStringLiteral("Description Field Index"));
            entry.DescriptionFieldIndex = description.isNull() ? std::int16_t(-1) : CInt(description);
            auto assignments = db.OpenRecordset(
                QStringLiteral("SELECT * FROM [TXF Assignments] WHERE [Ref Number] = ?"), dbOpenSnapshot,
                {Variant(entry.RefNumber)});
            // The list is created only when there is a first row, which keeps a reference without
            // assignments distinct from one with a list.
            if (!assignments->Eof()) {
                entry.Assignments.emplace();
                for (; !assignments->Eof(); assignments->MoveNext())
                    entry.Assignments->append({CInt(assignments->value(QStringLiteral("Field Index"))),
                                               CStr(assignments->value(QStringLiteral("Value")))});
            }
            assignments->Close();
        }
        // insert would silently replace the earlier entry, so a repeated number is raised as an
        // error first.
        if (references.contains(entry.RefNumber))
            RaiseDuplicateKey();
        references.insert(entry.RefNumber, entry);
    }
    rs->Close();

    m_groups = std::move(groups);
    m_references = std::move(references);
    m_loaded = true;
}

const TXFReferenceEntry *TxfTables::Reference(int refNumber) const
{
    // The pointer stays good after loading, because Load no longer touches the hashes.
    const auto it = m_references.constFind(refNumber);
    return it == m_references.constEnd() ? nullptr : &it.value();
}

const FormInfoEntry *TxfTables::Group(std::int32_t groupId) const
{
    // A group that no [Txf Info] row refers to was dropped by the join in Load and gives null
    // here.
    const auto it = m_groups.constFind(groupId);
    return it == m_groups.constEnd() ? nullptr : &it.value();
}

} // namespace Txf
