// Interest and dividend rows between the intangibles forms of the recall
// file ([Form 157], [Form 158]) and the organizer's payer forms ([Form 152],
// [Form 153]). Columns are copied by position (see the template's tables).

#include "PLGlobal/clientdata/CClientData.h"

#include "platform/dao/Database.h"

namespace {

// One direction-neutral description of a form pair, used by both Combine and Split. The names go
// into SQL between brackets or single quotes as they are, so a group name here must not contain an
// apostrophe.
struct IntangiblesPair {
    const char *intangiblesTable; // the recall file's form
    const char *intangiblesGroup;
    int intangiblesForm;
    const char *organizerTable; // the organizer's form
    const char *organizerGroup;
    // Name of the organizer's Yes/No column that tells rows copied from the intangibles form from
    // the organizer's own; Split finds its rows by it.
    const char *mark;
};

constexpr IntangiblesPair kInterest{"Form 157", "Interest Income and Intangibles", 157,
                                    "Form 152", "Interest Income",                 "Came From 157"};
constexpr IntangiblesPair kDividends{"Form 158", "Dividend Income and Intangibles", 158,
                                     "Form 153", "Dividend Income",                 "Came From 158"};

// Looks up the ID by the intangibles form's number and group name. Combine and Split both use it,
// so rows copied in either direction carry the same group ID.
Variant FirstGroupId(Database &db, const IntangiblesPair &pair)
{
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT [Group ID] FROM [Form Info] WHERE [Form Number] = %1 AND [Group Name] = '%2'")
            .arg(pair.intangiblesForm)
            .arg(QLatin1String(pair.intangiblesGroup)),
        dbOpenSnapshot);
    // Without a matching row in [Form Info] the ID is 0, and the copying still goes ahead.
    const Variant id = rs->Eof() ? Variant(0) : rs->value(0);
    rs->Close();
    return id;
}

// Every intangibles row of its group becomes a marked organizer row.
void Combine(Database &db, const IntangiblesPair &pair)
{
    // The condition is never true, so the recordset opens without rows and serves only for adding.
    auto to = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE 1 = 0").arg(QLatin1String(pair.organizerTable)),
                               dbOpenDynaset);
    auto from = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [Group Name] = '%2'")
                                     .arg(QLatin1String(pair.intangiblesTable), QLatin1String(pair.intangiblesGroup)),
                                 dbOpenSnapshot);
    // Read once before the loop, since every copied row gets the same ID.
    const Variant groupId = FirstGroupId(db, pair);
    const int columns = from->FieldCount();
    for (; !from->Eof(); from->MoveNext()) {
        to->AddNew();
        to->setValue(QStringLiteral("Group ID"), groupId);
        to->setValue(QStringLiteral("Group Name"), Variant(pair.organizerGroup));
        // Starts at position 2 because the group ID and group name are set by name above, the name
        // being the organizer's and not the source's. The two tables must agree in column order
        // from there on.
        for (int p = 2; p < columns; ++p)
            to->setValue(p, from->value(p));
        // Without the mark Split would not find this row again. Rows are only added here: the
        // intangibles rows stay, and so do organizer rows marked earlier.
        to->setValue(QLatin1String(pair.mark), true);
        to->Update();
    }
    from->Close();
    to->Close();
}

// The intangibles group is made again from the marked organizer rows.
void Split(Database &db, const IntangiblesPair &pair)
{
    auto marked = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = True")
                                       .arg(QLatin1String(pair.organizerTable), QLatin1String(pair.mark)),
                                   dbOpenSnapshot);
    // Leaving before the delete matters: with no marked rows the intangibles group keeps what it
    // has.
    if (marked->Eof())
        return;
    const Variant groupId = FirstGroupId(db, pair);
    // Removes the old group first, so the marked rows replace it and are not added to it. Rows of
    // other groups in the table stay.
    db.Execute(QStringLiteral("DELETE FROM [%1] WHERE [Group Name] = '%2'")
                   .arg(QLatin1String(pair.intangiblesTable), QLatin1String(pair.intangiblesGroup)));
    auto to = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE 1 = 0").arg(QLatin1String(pair.intangiblesTable)),
                               dbOpenDynaset);
    // The organizer table's last two columns are left out of the copy. With 20 columns the
    // positions copied are 2 to 17.
    const int last = marked->FieldCount() - 3;
    for (; !marked->Eof(); marked->MoveNext()) {
        to->AddNew();
        to->setValue(QStringLiteral("Group ID"), groupId);
        to->setValue(QStringLiteral("Group Name"), Variant(pair.intangiblesGroup));
        for (int p = 2; p <= last; ++p)
            to->setValue(p, marked->value(p));
        // The marked organizer row itself is neither changed nor deleted by this.
        to->Update();
    }
    to->Close();
    marked->Close();
}

} // namespace

// The four members differ only in the pair and the direction. Each passes its own name and the
// work to RunPass and returns its result.
bool CClientData::CombineInterest()
{
    return RunPass(QStringLiteral("CombineInterest"), [](Database &db) { Combine(db, kInterest); });
}

bool CClientData::SplitInterest()
{
    return RunPass(QStringLiteral("SplitInterest"), [](Database &db) { Split(db, kInterest); });
}

bool CClientData::CombineDividend()
{
    return RunPass(QStringLiteral("CombineDividend"), [](Database &db) { Combine(db, kDividends); });
}

bool CClientData::SplitDividend()
{
    return RunPass(QStringLiteral("SplitDividend"), [](Database &db) { Split(db, kDividends); });
}
