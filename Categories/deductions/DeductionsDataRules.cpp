/*
 * Moves deduction amounts between two layouts: source rows of one person each in [Form 131] and
 * [Form 133], and work rows in [3 Column TSJ] with a column for T, S and J. Loading folds and
 * saving unfolds over the same passes and selections, so a save deletes no source row that a load
 * could not have seen. The ID kept beside each amount ties a work cell to its source row.
 * Charitable miles skip the work table and are read and saved directly as rows of [Form 133].
 */
#include "Categories/deductions/DeductionsDataRules.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace Deductions {

namespace {

const QString kWorkTable = QStringLiteral("[3 Column TSJ]");
const QString kGroupId = QStringLiteral("Group ID");
const QString kGroupName = QStringLiteral("Group Name");
const QString kDescription = QStringLiteral("Description");
const QString kId = QStringLiteral("ID");
const QString kTsj = QStringLiteral("TSJ");
const QString kAmount = QStringLiteral("Amount");
const QString kPrior = QStringLiteral("Prior");

// The grids' groups, in the order both passes visit them.
struct Pass {
    const char *group;
    int form;
    // Added to the source selection, not to the work table's. Joining [X Code] with '' turns null
    // into an empty string, so null and blank codes both pass; rows with a code are neither folded
    // nor deleted.
    const char *extra;
};
const Pass kPasses[] = {
    {"Medical", 131, ""},
    {"Taxes", 131, ""},
    {"Misc Deductions", 133, " AND [X Code] & '' = ''"},
};

// The order also numbers the charitable miles columns: 0 is T, 1 is S and 2 is J.
const QString kPeople[] = {QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("J")};

const QString WorkSelection = QStringLiteral("SELECT * FROM [3 Column TSJ] WHERE [Group Name] = ? OR [Group Name] = ?");

QString SourceSelection(const Pass &pass)
{
    // The parentheses matter once extra is appended: AND binds tighter than OR, so without them
    // the [X Code] test would apply to the second group name alone.
    return QStringLiteral("SELECT * FROM [Form ") + QString::number(pass.form) +
           QStringLiteral("] WHERE ([Group Name] = ? OR [Group Name] = ?)") + QLatin1String(pass.extra);
}

// The pass's group and its "S-" twin, bound to the selections' marks.
QList<Variant> Groups(const Pass &pass)
{
    // For the pass "Medical" the values are "Medical" and "S-Medical", one for each question mark,
    // in that order.
    const QString name = QLatin1String(pass.group);
    return {Variant(name), Variant(QStringLiteral("S-") + name)};
}

// Gives the work table's column name: "Amount" and "T" make "Amount - T".
QString Column(const QString &field, const QString &person) { return field + QStringLiteral(" - ") + person; }

// Null and empty are tested first, so CDbl is reached only with a real value.
bool IsZero(const Variant &value) { return value.isNull() || value.isEmpty() || CDbl(value) == 0; }

// The result 0 means that the cell has no source row.
qint64 IdOf(const Variant &value) { return IsZero(value) ? 0 : qint64(CDbl(value)); }

// A work row as the fold finds it: by its group and description, compared
// in memory (a description may hold any character, quotes included).
struct WorkLine {
    RecordBookmark bookmark;
    Variant groupId;
    Variant description;
};

// Tells whether a source row belongs on a work line. A null group ID matches nothing, not even
// another null, so such a row gets a line of its own. A null description matches whatever line of
// the group comes first; otherwise descriptions are compared without regard to case.
bool Matches(const WorkLine &line, const Variant &groupId, const Variant &description)
{
    if (line.groupId.isNull() || groupId.isNull() || CLng(line.groupId) != CLng(groupId))
        return false;
    if (description.isNull())
        return true;
    return !line.description.isNull() &&
           line.description.toString().compare(description.toString(), Qt::CaseInsensitive) == 0;
}

// Null counts as absent, not as zero: null and 50 give 50, and two nulls stay null, so a cell
// without an amount does not turn into 0.
Variant Sum(const Variant &a, const Variant &b)
{
    if (a.isNull())
        return b;
    if (b.isNull())
        return a;
    return Variant(CCur(a) + CCur(b));
}

// Fills the work rows from one pass's source rows, then brings the source table in line where rows
// were summed. The lines are read into memory once and searched there, and rows added on the way
// join the same list, so that the next source row with that description finds them.
void Fold(CClientData &clientData, Database &db, const Pass &pass)
{
    auto work = db.OpenRecordset(WorkSelection, dbOpenDynaset, Groups(pass));
    std::vector<WorkLine> lines;
    for (; !work->Eof(); work->MoveNext())
        lines.push_back({work->Bookmark(), work->value(kGroupId), work->value(kDescription)});

    // The cells this fold filled, with the source row kept for each.
    struct Filled {
        // An index into lines and not a pointer, because lines grows during the loop and may move
        // its elements.
        size_t line;
        QString person;
        // The ID of the first source row of the cell, which is the one that survives a merge.
        qint64 keptId;
        bool summed = false;
    };
    std::vector<Filled> filled;
    QList<qint64> merged;

    auto source = db.OpenRecordset(SourceSelection(pass), dbOpenSnapshot, Groups(pass));
    for (; !source->Eof(); source->MoveNext()) {
        const Variant groupId = source->value(kGroupId);
        const Variant description = source->value(kDescription);
        std::optional<size_t> found;
        for (size_t i = 0; i < lines.size() && !found; ++i)
            if (Matches(lines[i], groupId, description))
                found = i;
        if (!found) {
            work->AddNew();
            work->setValue(kGroupId, groupId);
            work->setValue(kGroupName, source->value(kGroupName));
            work->setValue(kDescription, description);
            work->Update();
            // LastModified gives the bookmark of the row just added, so that the Edit below can go
            // back to it like to a row that was there before.
            lines.push_back({work->LastModified(), groupId, description});
            found = lines.size() - 1;
        }
        QString person = FieldText(source->value(kTsj)).trimmed().toUpper();
        if (person != QLatin1String("T") && person != QLatin1String("S") && person != QLatin1String("J"))
            person = clientData.IsMarried() ? QStringLiteral("J") : QStringLiteral("T");

        const qint64 id = IdOf(source->value(kId));
        work->setBookmark(lines[*found].bookmark);
        work->Edit();
        // Looks only at cells filled during this run. An amount left from an earlier load is
        // therefore overwritten by the first source row and not added to, and loading twice does
        // not double it.
        auto earlier = std::find_if(filled.begin(), filled.end(),
                                    [&](const Filled &f) { return f.line == *found && f.person == person; });
        if (earlier != filled.end()) {
            // A second row of the same line and person: its amounts join the
            // first row's, which stays the cell's only row.
            work->setValue(Column(kAmount, person), Sum(work->value(Column(kAmount, person)), source->value(kAmount)));
            work->setValue(Column(kPrior, person), Sum(work->value(Column(kPrior, person)), source->value(kPrior)));
            // Deleted after the loop, once the source recordset is closed.
            merged << id;
            earlier->summed = true;
        } else {
            work->setValue(Column(kAmount, person), source->value(kAmount));
            work->setValue(Column(kPrior, person), source->value(kPrior));
            work->setValue(Column(kId, person), source->value(kId));
            filled.push_back({*found, person, id});
        }
        work->Update();
    }
    source->Close();

    // Writes the sums back, or the source table would still hold the separate amounts. Example:
    // two "Doctor" rows of T with IDs 7 and 9 and amounts 100 and 50 leave 150 in "Amount - T" and
    // 7 in "ID - T"; row 7 is then updated to 150 and row 9 deleted.
    if (!merged.isEmpty()) {
        const QString table = QStringLiteral("[Form ") + QString::number(pass.form) + QStringLiteral("]");
        for (const Filled &f : filled) {
            if (!f.summed)
                continue;
            work->setBookmark(lines[f.line].bookmark);
            db.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET [Amount] = ?, [Prior] = ? WHERE [ID] = ?"),
                       {work->value(Column(kAmount, f.person)), work->value(Column(kPrior, f.person)),
                        Variant(qint32(f.keptId))});
        }
        for (qint64 id : std::as_const(merged))
            db.Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE [ID] = ?"), {Variant(qint32(id))});
    }
    work->Close();
}

// Writes one pass's work rows back to the source table. Example: a line with 100 for T (ID 7),
// nothing for S (ID 8) and 40 for J (no ID) updates row 7, deletes row 8 and sets its ID cell to
// 0, then adds a row for J and stores the new ID in "ID - J".
void Unfold(Database &db, const Pass &pass)
{
    auto work = db.OpenRecordset(WorkSelection, dbOpenDynaset, Groups(pass));
    auto source = db.OpenRecordset(SourceSelection(pass), dbOpenDynaset, Groups(pass));
    // Rows that existed when the pass began and have not been deleted since, by ID. Added rows do
    // not enter it.
    QHash<qint64, RecordBookmark> sourceRows;
    for (; !source->Eof(); source->MoveNext())
        sourceRows.insert(IdOf(source->value(kId)), source->Bookmark());

    // IDs claimed by a work cell or just added; the sweep at the end spares them.
    QSet<qint64> kept;
    // Adds a source row for a work row; its new [ID].
    auto addSource = [&](const QString &person) {
        source->AddNew();
        source->setValue(kGroupId, work->value(kGroupId));
        source->setValue(kGroupName, work->value(kGroupName));
        if (!person.isEmpty())
            source->setValue(kTsj, Variant(person));
        source->setValue(kDescription, work->value(kDescription));
        source->Update();
        // Moves onto the added row, so that its ID can be read here and the caller's Edit changes
        // that row and no other.
        source->setBookmark(source->LastModified());
        const qint64 id = IdOf(source->value(kId));
        kept.insert(id);
        return id;
    };

    for (; !work->Eof(); work->MoveNext()) {
        // One Edit and Update pair spans the three person columns, so the ID cells changed on the
        // way are saved together.
        work->Edit();
        bool produced = false;
        for (const QString &person : kPeople) {
            const Variant amount = work->value(Column(kAmount, person));
            const Variant prior = work->value(Column(kPrior, person));
            const qint64 id = IdOf(work->value(Column(kId, person)));
            // A row another cell already claimed is not taken twice.
            const bool found = id != 0 && sourceRows.contains(id) && !kept.contains(id);
            // Both values must be zero or missing: a prior-year amount alone is enough to keep the
            // row.
            if (IsZero(amount) && IsZero(prior)) {
                if (found) {
                    source->setBookmark(sourceRows.value(id));
                    source->Delete();
                    // Taken out of the map at once, since the final sweep would otherwise go to
                    // the bookmark of a deleted row.
                    sourceRows.remove(id);
                }
                if (id != 0)
                    work->setValue(Column(kId, person), Variant(0));
                continue;
            }
            if (found) {
                source->setBookmark(sourceRows.value(id));
                source->Edit();
                // The person is rewritten from the column, so a source row that came in without a
                // code leaves with the one it was shown under.
                source->setValue(kTsj, Variant(person));
                source->setValue(kDescription, work->value(kDescription));
                source->setValue(kAmount, amount);
                source->setValue(kPrior, prior);
                source->Update();
                kept.insert(id);
            } else {
                const qint64 added = addSource(person);
                source->Edit();
                source->setValue(kAmount, amount);
                source->setValue(kPrior, prior);
                source->Update();
                // Stored so that the next save updates this row instead of adding another.
                work->setValue(Column(kId, person), Variant(qint32(added)));
            }
            produced = true;
        }
        const Variant description = work->value(kDescription);
        // A described line without amounts keeps its description in a row without a person, whose
        // ID goes into the J column for want of a better place. At the next save that ID leads the
        // J step to delete the row, its amounts being zero, and a new one is added here.
        if (!produced && !description.isNull() && !FieldText(description).isEmpty())
            work->setValue(Column(kId, QStringLiteral("J")), Variant(qint32(addSource(QString()))));
        work->Update();
    }
    work->Close();

    // Removes source rows that no work cell points to, such as those of a line deleted from the
    // grid.
    for (auto it = sourceRows.cbegin(); it != sourceRows.cend(); ++it) {
        if (kept.contains(it.key()))
            continue;
        source->setBookmark(it.value());
        source->Delete();
    }
    source->Close();
}

} // namespace

void Load3ColumnTSJ(CClientData &clientData)
{
    Database &db = clientData.CurrentDatabase();
    for (const Pass &pass : kPasses)
        Fold(clientData, db, pass);
}

void Save3ColumnTSJ(CClientData &clientData)
{
    Database &db = clientData.CurrentDatabase();
    for (const Pass &pass : kPasses)
        Unfold(db, pass);
}

void CleanUp(CClientData &clientData) { Save3ColumnTSJ(clientData); }

// The order counts: the regrouping has to come first, since the tests below look for the group
// 'Misc Contributions' that it creates. Regrouped rows no longer carry the old group names, so a
// second run finds none to convert.
bool PreAnswer(CClientData &clientData)
{
    Database &db = clientData.CurrentDatabase();
    const QList<Variant> group{Variant(clientData.GetGroupID(133, QStringLiteral("Misc Contributions")))};
    // Read before either UPDATE, because each one renames the group tested here. With both kinds
    // present the descriptions name the 50% and 30% limits to keep the lines apart; with one kind
    // alone the description is just 'Miscellaneous'.
    const bool both = clientData.RecordsExist(QStringLiteral("[Form 133] WHERE [Group Name] = 'Cash 50%'")) &&
                      clientData.RecordsExist(QStringLiteral("[Form 133] WHERE [Group Name] = 'Cash 30%'"));
    db.Execute(QStringLiteral("UPDATE [Form 133] SET [Group ID] = ?") +
                   (both ? QStringLiteral(", [Group Name] = 'Misc Contributions', [Description] = 'Miscellaneous - 50% Limit' "
                                          "WHERE [Group Name] = 'Cash 50%'")
                         : QStringLiteral(", [Group Name] = 'Misc Contributions', [Description] = 'Miscellaneous' "
                                          "WHERE [Group Name] = 'Cash 50%'")),
               group);
    // The 30% rows also get code 3, while the 50% rows above keep the code they have.
    db.Execute(QStringLiteral("UPDATE [Form 133] SET [Group ID] = ?") +
                   (both ? QStringLiteral(", [Group Name] = 'Misc Contributions', [Description] = 'Miscellaneous - 30% Limit', "
                                          "[Code] = 3 WHERE [Group Name] = 'Cash 30%'")
                         : QStringLiteral(", [Group Name] = 'Misc Contributions', [Description] = 'Miscellaneous', [Code] = 3 "
                                          "WHERE [Group Name] = 'Cash 30%'")),
               group);

    const QString tag = QStringLiteral("Deduct");
    auto store = [&](const char *control, const char *value) {
        clientData.SetControlValue(tag, QLatin1String(control), QLatin1String(value));
    };
    bool charitable = false;
    // A null or blank code counts as cash here, and so do the 30% rows that were just given code
    // 3.
    if (clientData.RecordsExist(QStringLiteral("[Form 133] WHERE [Group Name] = 'Misc Contributions' AND ([Code] = '1' "
                                               "OR ([Code] & '' = '') OR [Code] = '3' OR [Code] = 'M' OR [Code] = 'M1' "
                                               "OR [Code] = 'M3')"))) {
        store("oppCashCont", "Y");
        store("cmdCashCont", "1");
        clientData.SetMiscEntry(QStringLiteral("Cash Cont Proformaed"), Variant(true));
        charitable = true;
    }
    if (clientData.RecordsExist(QStringLiteral("[Form 133] WHERE [Group Name] = 'Misc Contributions' AND ([Code] = '2' "
                                               "OR [Code] = '4' OR [Code] = '6' OR [Code] = 'M2' OR [Code] = 'M4' "
                                               "OR [Code] = 'M6')"))) {
        store("oppNCashUnd", "Y");
        store("cmdNCashUnd", "1");
        clientData.SetMiscEntry(QStringLiteral("Non-Cash Cont Proformaed"), Variant(true));
        store("oppNoncash", "Y");
        charitable = true;
    }
    if (clientData.RecordsExist(QStringLiteral("[Form 134] WHERE [Group Name] = 'Non-Cash Under 5000'"))) {
        store("oppNCashOvr", "Y");
        store("cmdNCashOvr", "1");
        store("oppNoncash", "Y");
        charitable = true;
    }
    if (clientData.RecordsExist(QStringLiteral("[Form 133] WHERE [Group Name] = 'Charitable Miles'"))) {
        store("oppCharMile", "Y");
        store("cmdCharMile", "1");
        charitable = true;
    }

    bool answered = false;
    auto preAnswer = [&](int panel) {
        clientData.PreAnswerPanel(Category, panel);
        answered = true;
    };
    // One panel covers the four charitable questions above, so it is answered once, however many
    // of them were set.
    if (charitable)
        preAnswer(2);
    if (clientData.RecordsExist(QStringLiteral("[Form 133] WHERE [Group Name] = 'Misc Deductions' AND [X Code] & '' = ''")))
        preAnswer(4);
    if (clientData.RecordsExist(QStringLiteral("[Form 131] WHERE [Group Name] = 'Medical'")))
        preAnswer(3);
    if (clientData.RecordsExist(QStringLiteral("[Form 131] WHERE [Group Name] = 'Taxes'")))
        preAnswer(1);
    return answered;
}

bool CurrentCharitableMilesExist(CClientData &clientData)
{
    // Rows kept for their prior-year miles alone do not count.
    return clientData.RecordsExist(QStringLiteral("[Form 133] WHERE [Group Name] = 'Charitable Miles' AND [Amount] > 0"));
}

void DeleteCharitableMiles(CClientData &clientData)
{
    clientData.CurrentDatabase().Execute(QStringLiteral("DELETE * FROM [Form 133] WHERE [Group Name] = 'Charitable Miles'"));
}

namespace {

const QString kMilesRows = QStringLiteral("SELECT * FROM [Form 133] WHERE [Group Name] = 'Charitable Miles'");

} // namespace

CharitableMiles ReadCharitableMiles(CClientData &clientData)
{
    CharitableMiles found;
    const bool married = clientData.IsMarried();
    auto rs = clientData.CurrentDatabase().OpenRecordset(kMilesRows, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString person = FieldText(rs->value(kTsj)).trimmed().toUpper();
        // Any code other than T, S or J is treated like a missing one.
        const int column = person == kPeople[0]   ? 0
                           : person == kPeople[1] ? 1
                           : person == kPeople[2] ? 2
                           : married              ? 2
                                                  : 0;
        // If two rows fall into one column, as a J row and a row without a person do on a joint
        // return, the one read last stays.
        found.stored[column] = true;
        found.miles[column] = rs->value(kAmount);
        found.prior[column] = rs->value(kPrior);
    }
    rs->Close();
    return found;
}

// Example on a joint return: miles of 12 for the taxpayer, a prior-year value shown for joint, and
// one stored row without a person. Column 0 adds a T row with 12, column 1 does nothing, and
// column 2 takes over the stored row as J.
void SaveCharitableMiles(CClientData &clientData, const std::array<Variant, 3> &miles,
                         const std::array<bool, 3> &keepPrior)
{
    const int defaultColumn = clientData.IsMarried() ? 2 : 0;
    auto rs = clientData.CurrentDatabase().OpenRecordset(kMilesRows, dbOpenDynaset);
    struct Row {
        RecordBookmark bookmark;
        QString person;
    };
    // The bookmarks and codes are gathered first, so that the edits below do not depend on the
    // recordset's position.
    std::vector<Row> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows.push_back({rs->Bookmark(), FieldText(rs->value(kTsj)).trimmed().toUpper()});
    for (int column = 0; column < 3; ++column) {
        const QString &person = kPeople[column];
        auto found = std::find_if(rows.begin(), rows.end(), [&](const Row &row) { return row.person == person; });
        if (found == rows.end() && column == defaultColumn)
            found = std::find_if(rows.begin(), rows.end(), [](const Row &row) { return row.person.isEmpty(); });
        // Empty means that nothing was entered; a 0 that was typed is a value and keeps the row.
        if (miles[column].isEmpty() && !keepPrior[column]) {
            if (found != rows.end()) {
                rs->setBookmark(found->bookmark);
                rs->Delete();
                // Dropped from the list together with the record, so no later column can pick its
                // bookmark. The iterator is not used after this.
                rows.erase(found);
            }
            continue;
        }
        if (found != rows.end()) {
            found->person = person;
            rs->setBookmark(found->bookmark);
            rs->Edit();
        } else {
            rs->AddNew();
            rs->setValue(kGroupName, Variant(QStringLiteral("Charitable Miles")));
            rs->setValue(kGroupId, Variant(clientData.GetGroupID(133, QStringLiteral("Charitable Miles"))));
        }
        rs->setValue(kTsj, Variant(person));
        // [Prior] is not written, so an existing row keeps its prior-year miles even when this
        // year's are Empty.
        rs->setValue(kAmount, miles[column]);
        rs->Update();
    }
    rs->Close();
}

} // namespace Deductions
