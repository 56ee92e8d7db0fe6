#pragma once

#include "tests/PLGlobal/clientdata/ClientDataFixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/support/EditedOnce.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <functional>
#include <optional>

// Places a control of the given kind on a form, with its name, DataField
// and (for a member of a control array) Index.
template <typename T>
T *AddControl(QWidget &form, const char *name, const char *field, std::optional<int> index = std::nullopt)
{
    auto *control = new T(&form);
    control->setObjectName(QLatin1String(name));
    control->setProperty("DataField", QLatin1String(field));
    if (index)
        control->setProperty("Index", *index);
    return control;
}

// A client file made from the master template, with the test's own tables
// and [Form Info] groups added to the template first (a table of the
// template's name is replaced, and a form table's groups with it).
class StoreTest : public ClientDataTest {
protected:
    struct Table {
        QString name;
        QList<FieldSpec> fields;
    };

    void SetUp() override
    {
        ClientDataTest::SetUp();
        if (HasFatalFailure())
            return;
        // The same tables and rows make the same template: made once per
        // test program, then copied.
        QString edits = QStringLiteral("StoreTest tables and rows\n");
        for (const Table &table : Tables()) {
            edits += QStringLiteral("table ") + table.name;
            for (const FieldSpec &field : table.fields)
                edits += QStringLiteral("|%1 %2 %3").arg(field.name).arg(int(field.type)).arg(field.autoNumber);
            edits += QLatin1Char('\n');
        }
        for (const QString &sql : MasterRows())
            edits += QStringLiteral("row ") + sql + QLatin1Char('\n');
        ASSERT_TRUE(EditOnce(MasterTemplate(), edits, [&] {
            const bool marked = ClosedFileMark::IsMarked(MasterTemplate());
            ClosedFileMark::SetFileMark(MasterTemplate(), false);
            {
                DBEngine engine;
                auto master = engine.Workspaces(0).OpenDatabase(MasterTemplate(), true, false);
                // A test's own form table replaces the template's, with its groups.
                for (const Table &table : Tables()) {
                    for (const TableDef &existing : master->TableDefs()) {
                        if (existing.Name().compare(table.name, Qt::CaseInsensitive) != 0)
                            continue;
                        master->Execute(QStringLiteral("DROP TABLE [") + table.name + QLatin1Char(']'));
                        if (table.name.startsWith(QLatin1String("Form "), Qt::CaseInsensitive))
                            master->Execute(QStringLiteral("DELETE FROM [Form Info] WHERE [Form Number] = ") +
                                            table.name.mid(5));
                        break;
                    }
                    master->CreateTable(table.name, table.fields);
                }
                for (const QString &sql : MasterRows())
                    master->Execute(sql);
                master->Close();
            }
            if (marked)
                ClosedFileMark::SetFileMark(MasterTemplate(), true);
        }));
        store->FileNew();
        ASSERT_FALSE(store->FileName().isEmpty());
    }

    // The tables and rows the test adds to the template.
    virtual QList<Table> Tables() const { return {}; }
    virtual QStringList MasterRows() const { return {}; }

    // The key fields of a child form table, then Proformaed.
    static QList<FieldSpec> FormColumns(const QList<FieldSpec> &own)
    {
        QList<FieldSpec> fields{{"Group Name", dbText},        {"Group ID", dbInteger},  {"Entity", dbInteger},
                                {"Parent Entity", dbInteger}, {"Parent Form", dbLong}, {"Proformaed", dbBoolean}};
        return fields + own;
    }

    static QString FormInfoRow(int form, const QString &group, int line, int id, const QString &caption)
    {
        return QStringLiteral("INSERT INTO [Form Info] ([Form Number],[Group Name],[Repeater Line #],[Group ID],"
                              "[Caption]) VALUES (%1,'%2',%3,%4,%5)")
            .arg(form)
            .arg(group)
            .arg(line)
            .arg(id)
            .arg(caption.isNull() ? QStringLiteral("Null") : QLatin1Char('\'') + caption + QLatin1Char('\''));
    }

    Database &Db() { return store->CurrentDatabase(); }

    void Run(const QString &sql) { Db().Execute(sql); }

    // One column of a selection, each value as text ("" for Null).
    QStringList Column(const QString &sql)
    {
        QStringList values;
        auto rs = Db().OpenRecordset(sql, dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            values << (rs->value(0).isNull() ? QString() : rs->value(0).toString());
        return values;
    }

    // What a recall round trip looks at besides the bytes: the rows that
    // must come back unchanged, the file as first written (the client still
    // open), and the client read back, before its file is written again.
    // A file whose first writing is not yet its settled form is not
    // compared with its second (sameBytes false).
    struct RecallChecks {
        std::function<QStringList()> kept = {};
        std::function<void(const QByteArray &)> written = {};
        std::function<void()> readBack = {};
        bool sameBytes = true;
    };

    // The client goes out in its recall file (.r1i) and comes back from it
    // as the accountant's system hands a client back: a copy of the file,
    // `name` in the data folder, opens as the client. Written again (.t1i),
    // the file holds the same bytes. The client read back stays open.
    void RecallRoundTrip(const QString &name, const RecallChecks &checks)
    {
        SCOPED_TRACE("recall round trip through " + name.toStdString());
        const QStringList before = checks.kept ? checks.kept() : QStringList();
        ASSERT_TRUE(store->WriteRecallFile(TempFolder(), QStringLiteral("r1i"), false));
        const QString first = RecallFile(QStringLiteral("r1i"));
        const QByteArray written = ::Bytes(first);
        if (checks.written)
            checks.written(written);
        if (HasFatalFailure())
            return;
        store->FileClose(true);
        const QString recall = DatabasePath() + name;
        QFile::remove(recall);
        ASSERT_TRUE(QFile::copy(first, recall));
        ASSERT_TRUE(store->FileOpen(recall));
        if (checks.kept) {
            EXPECT_EQ(checks.kept(), before);
        }
        if (checks.readBack)
            checks.readBack();
        if (HasFatalFailure() || !checks.sameBytes)
            return;
        ASSERT_TRUE(store->WriteRecallFile(TempFolder(), QStringLiteral("t1i"), false));
        EXPECT_EQ(QString::fromLatin1(::Bytes(RecallFile(QStringLiteral("t1i")))), QString::fromLatin1(written));
    }

    // The open client's recall file as WriteRecallFile writes it to the
    // temporary folder with that extension.
    QString RecallFile(const QString &extension) const
    {
        return TempFolder() + QLatin1Char('/') + QFileInfo(store->FileName()).completeBaseName() + QLatin1Char('.') +
               extension;
    }
};
