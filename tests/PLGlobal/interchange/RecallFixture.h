#pragma once

#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/interchange/RecallFormat.h"
#include "PLGlobal/interchange/RecallOutput.h"
#include "PLGlobal/interchange/RecallWriter.h"
#include "tests/support/FileBytes.h"

#include <QRegularExpression>

#include <functional>
#include "tests/support/QStringPrinter.h"


// A client file with the forms the recall tests write: 171 (one group with
// a caption, entities), 172 (a repeated group of three lines, no entity),
// 181 (a child of 171), 323 (the paragraph box 90), and 271 and 311 (entities
// the writer numbers); the template's other
// form tables are dropped from the client file, so that its recall file
// holds only what a test puts there. The client has an office group and a
// client ID.
class RecallTest : public StoreTest {
protected:
    QList<Table> Tables() const override
    {
        const FieldSpec sortId{"Sort ID", dbLong, true};
        return {
            {"Form 171", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                          {"Amount", dbCurrency}, {"Description", dbText}, sortId}},
            {"Form 172", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"A", dbText}, {"B", dbText}, sortId}},
            {"Form 181", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                          {"Parent Entity", dbInteger}, {"Parent Form", dbLong}, {"Amount", dbCurrency}, sortId}},
            {"Form 323", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                          {"Explanation", dbMemo}, sortId}},
            {"Form 271", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger}, sortId}},
            {"Form 311", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger}, sortId}},
        };
    }
    // The template's state forms are left out: a test adds the ones it writes.
    QStringList MasterRows() const override
    {
        return {QStringLiteral("DELETE FROM [State Form Info]"),
                Group(171, "Income", QString(), 1711, "Income", "12,15M"),
                Group(172, "Lines", "101", 1721, QString(), "10,20"),
                Group(172, "Lines", "102", 1722, QString(), "11,21"),
                Group(172, "Lines", "103", 1723, QString(), "12,22"),
                Group(181, "Detail", QString(), 1811, "Detail", "20"),
                Group(323, "Adoption Expenses", QString(), 3231, "Adoption Expenses", "90")};
    }

    static QString Group(int form, const QString &name, const QString &line, int id, const QString &caption,
                         const QString &boxes)
    {
        auto text = [](const QString &v) { return v.isNull() ? QStringLiteral("Null") : "'" + v + "'"; };
        return QStringLiteral("INSERT INTO [Form Info] ([Form Number],[Group Name],[Repeater Line #],[Group ID],"
                              "[Caption],[Box #s]) VALUES (%1,'%2',%3,%4,%5,'%6')")
            .arg(form)
            .arg(name, line.isNull() ? QStringLiteral("Null") : line)
            .arg(id)
            .arg(text(caption), boxes);
    }

    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        static const QRegularExpression formTable(QStringLiteral("^Form (\\d+)$"));
        const QList<int> kept{101, 152, 153, 157, 158, 171, 172, 181, 190, 271, 291, 311, 323};
        for (const TableDef &table : Db().TableDefs()) {
            const auto match = formTable.match(table.Name());
            if (match.hasMatch() && !kept.contains(match.captured(1).toInt())) {
                Run("DROP TABLE [" + table.Name() + "]");
                // Forms kept in the dropped table (an alias) go with it.
                Run("DELETE FROM [Form Info] WHERE [Alias Form Number] = " + match.captured(1));
            }
        }
        Run("UPDATE [General] SET [Client ID] = 'C-17', [Office Group ID] = 'North'");
        // The store caches the IDs when it opens the file.
        const QString file = store->FileName();
        store->FileClose(true);
        ASSERT_TRUE(store->FileOpen(file));
    }

    // The sections one writer call makes, as the file holds them.
    QString Sections(const std::function<void(RecallWriter &)> &write)
    {
        const QString path = TempFolder() + "/sections.txt";
        {
            RecallOutput output(path);
            output.Open();
            RecallWriter writer(*store, Db(), output);
            write(writer);
            output.Commit();
        }
        return QString::fromLatin1(::Bytes(path));
    }

    // WriteFormEntity of a form's table (empty: none) for one entity.
    QString FormEntity(const QString &table, int form, std::int32_t entity = 0, std::int16_t firstSheet = 1)
    {
        return Sections([&](RecallWriter &writer) {
            store->LoadFormInfo();
            QVector<FormInfoEntry> info;
            std::int16_t alias = 0;
            store->FindFormInfo(std::int16_t(form), alias, info, QString(), true);
            std::int16_t sheet = firstSheet;
            std::int32_t e = entity, parentForm = 0, parentEntity = 0;
            writer.WriteFormEntity(table, form, info, sheet, e, parentForm, parentEntity);
        });
    }

    // An entity header as the writer makes it for this client.
    static QString Header(int form, int entity, int sheet, int parentForm = 0, int parentEntity = 0)
    {
        return RecallFormat::EntityHeader(form, entity, sheet, parentForm, parentEntity, "North", "C-17");
    }
    static QString Top(int form, int entity, int sheet) { return Header(form, entity, sheet, 49999, 1); }

    QString RecallPath() const { return StringUtilities::ChangeExtension(store->FileName(), "t1i"); }
};
