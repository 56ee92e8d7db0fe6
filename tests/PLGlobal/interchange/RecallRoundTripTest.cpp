// A client with a row in every group of every form table of the master
// template goes out as a recall file, comes back as a new client and goes
// out again: the same rows in the same groups, the same bytes.

#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/dao/SqlQuote.h"
#include "platform/dao/TableDef.h"
#include "tests/support/QueryRows.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {

class RecallRoundTripTest : public StoreTest {
protected:
    // One group's row: the table it lives in, its key fields and the data
    // columns its boxes name.
    struct GroupRow {
        QString table;
        QString group;
        int groupId = 0;
        int keyCount = 2;
        QStringList columns;
    };

    // Every group of [Form Info] whose table the client file holds, its
    // columns those its boxes name (the lines of a repeated group together).
    QList<GroupRow> Groups()
    {
        QMap<QString, TableDef> tables; // by lower-case name
        static const QRegularExpression formTable(QStringLiteral("^Form \\d+$"), QRegularExpression::CaseInsensitiveOption);
        for (const TableDef &def : Db().TableDefs())
            if (formTable.match(def.Name()).hasMatch())
                tables.insert(def.Name().toLower(), def);
        QList<GroupRow> groups;
        auto rs = Db().OpenRecordset(
            "SELECT [Form Number],[Alias Form Number],[Group Name],[Group ID],[Box #s] FROM [Form Info] "
            "ORDER BY [Form Number],[Group ID],[Repeater Line #]",
            dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            const int alias = rs->value(1).isNull() ? 0 : rs->value(1).toLong();
            const QString table = "Form " + QString::number(alias ? alias : rs->value(0).toLong());
            const auto found = tables.constFind(table.toLower());
            if (found == tables.constEnd())
                continue;
            const TableDef def = *found;
            const int groupId = rs->value(3).toLong();
            if (groups.isEmpty() || groups.last().groupId != groupId) {
                GroupRow row{table, rs->value(2).toString(), groupId, 2, {}};
                auto named = [&](int p, const char *name) {
                    return p < def.FieldCount() && def.Fields(p).Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
                };
                row.keyCount = named(3, "Parent Entity") ? 5 : named(2, "Entity") ? 3 : 2;
                groups << row;
            }
            GroupRow &row = groups.last();
            const QStringList boxes = (rs->value(4).isNull() ? QString() : rs->value(4).toString()).split(',');
            for (int k = 0; k < boxes.size(); ++k) {
                const int p = row.keyCount + k;
                if (!boxes[k].trimmed().isEmpty() && p < def.FieldCount() && !row.columns.contains(def.Fields(p).Name()) &&
                    Owns(def, row.group, p))
                    row.columns << def.Fields(p).Name();
            }
        }
        // A group without boxes of its own (the 'S-' groups, made from
        // their main group's rows by the import) has no row to send.
        groups.removeIf([](const GroupRow &g) { return g.columns.isEmpty(); });
        // Form 291's social security rows are rebuilt after the others on
        // the way out: the client's own come last too, so the sections keep
        // their order.
        std::stable_partition(groups.begin(), groups.end(), [](const GroupRow &g) { return !SocialSecurity(g); });
        return groups;
    }

    static bool SocialSecurity(const GroupRow &g)
    {
        return g.table.compare("Form 291", Qt::CaseInsensitive) == 0 &&
               g.group.compare("Social Security", Qt::CaseInsensitive) == 0;
    }

    // Form 291's kinds of income share the miscellaneous income boxes: a
    // row of a kind holds its person and its own run of columns, a
    // miscellaneous income row none of those runs.
    static bool Owns(const TableDef &def, const QString &group, int position)
    {
        if (def.Name().compare("Form 291", Qt::CaseInsensitive) != 0)
            return true;
        static const struct {
            const char *group, *first, *last;
        } kinds[] = {{"Social Security", "Soc Sec Rec", "Soc Sec Repaid - P"},
                     {"Tier 1 Railroad", "Tier 1 RR Rec", "Tier 1 RR Repaid - P"},
                     {"Unemployment", "Total UnEmploymt Rec", "UnEmploymt Repaid - P"}};
        bool inAnyKind = false;
        for (const auto &kind : kinds) {
            const bool inKind = position >= def.Fields(QLatin1String(kind.first)).OrdinalPosition() &&
                                position <= def.Fields(QLatin1String(kind.last)).OrdinalPosition();
            if (group.compare(QLatin1String(kind.group), Qt::CaseInsensitive) == 0) {
                const QString name = def.Fields(position).Name();
                return inKind || QStringList{"TSJ", "FS", "State", "City"}.contains(name, Qt::CaseInsensitive);
            }
            inAnyKind = inAnyKind || inKind;
        }
        return !inAnyKind;
    }

    // A value a column of its type keeps as it is written.
    static QString Sample(const TableDef &def, const QString &column, int n)
    {
        switch (def.Fields(column).Type()) {
        case dbBoolean: return "True";
        case dbByte:
        case dbInteger:
        case dbLong: return QString::number(n % 90 + 1);
        case dbCurrency: return QString::number(n) + ".25";
        case dbSingle:
        case dbDouble: return QString::number(n) + ".5";
        case dbDate: return QStringLiteral("#3/%1/2001#").arg(n % 28 + 1);
        default:
            if (column.compare("TSJ", Qt::CaseInsensitive) == 0 || column.compare("TS", Qt::CaseInsensitive) == 0)
                return "'T'";
            return QStringLiteral("'v%1'").arg(n);
        }
    }

    void MakeClient(const QList<GroupRow> &groups)
    {
        int n = 0;
        for (const GroupRow &g : groups) {
            const TableDef def = Db().TableDefs(g.table);
            QStringList names{"[Group Name]", "[Group ID]"};
            QStringList values{SqlQuoteText(g.group), QString::number(g.groupId)};
            if (g.keyCount >= 3) {
                names << "[Entity]";
                values << "1";
            }
            if (g.keyCount == 5) {
                names << "[Parent Entity]" << "[Parent Form]";
                values << "1" << "171";
            }
            for (const QString &column : g.columns) {
                names << "[" + column + "]";
                values << Sample(def, column, ++n);
            }
            // A new client file holds its taxpayer's row already.
            Run("DELETE FROM [" + g.table + "] WHERE [Group ID] = " + QString::number(g.groupId));
            Run("INSERT INTO [" + g.table + "] (" + names.join(',') + ") VALUES (" + values.join(',') + ")");
        }
    }

    // Every group's row as its key and the values of its boxes' columns.
    // Form 291's social security rows live in Form 190 between import and
    // export: they are rebuilt as the writer does, and their Form 190 rows
    // are not the client's own.
    QStringList Rows(const QList<GroupRow> &groups)
    {
        EXPECT_TRUE(store->SplitSocSec());
        QStringList rows;
        for (const GroupRow &g : groups) {
            QString columns = "[Group Name],[Group ID]";
            if (g.keyCount >= 3)
                columns += ",[Entity]";
            if (g.keyCount == 5)
                columns += ",[Parent Entity],[Parent Form]";
            for (const QString &column : g.columns)
                columns += ",[" + column + "]";
            QString where = " WHERE [Group ID] = " + QString::number(g.groupId);
            if (g.table.compare("Form 190", Qt::CaseInsensitive) == 0)
                where += " AND ([Came From 291] = False OR [Came From 291] Is Null)";
            for (const QString &row : QueryRows(Db(), "SELECT " + columns + " FROM [" + g.table + "]" + where, "Null"))
                rows << g.table + ": " + row;
        }
        return rows;
    }
};

TEST_F(RecallRoundTripTest, EveryGroupOfEveryFormComesBackWhole)
{
    const QList<GroupRow> groups = Groups();
    ASSERT_GT(groups.size(), 100);
    MakeClient(groups);
    const QStringList before = Rows(groups);
    ASSERT_EQ(before.size(), groups.size()) << before.join("\n").toStdString();
    RecallRoundTrip("every-group.r1i", {.readBack = [&] {
                        const QStringList after = Rows(groups);
                        QStringList lost, changed;
                        for (const QString &row : before)
                            if (!after.contains(row))
                                lost << row;
                        for (const QString &row : after)
                            if (!before.contains(row))
                                changed << row;
                        EXPECT_EQ(lost.join('\n'), QString()) << "rows that did not come back";
                        EXPECT_EQ(changed.join('\n'), QString()) << "rows that came back otherwise";
                        EXPECT_EQ(after.size(), before.size());
                    }});
}

} // namespace
