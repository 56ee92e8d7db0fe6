// LoadSS + SaveSS of a 500-row grid, beside reading and rewriting the same
// rows through a recordset.

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "platform/dao/Database.h"
#include "platform/spread/Spread.h"
#include "tests/support/MasterTemplateEdit.h"
#include "tests/support/QtBenchMain.h"
#include "tests/support/TestProgramFolder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rows = 500;
// The order gives the grid columns: Description is 1, Amount 2, TSJ 3 and Prior 4, which LayOut's
// formats have to match.
const QString Fields = QStringLiteral("[Description],[Amount],[TSJ],[Prior]");

// Builds the client file both benchmarks work on. The form is added to the master template first,
// because FileNew is what brings the table into the new client database; the rows can be inserted
// only after that.
struct Store {
    Store()
    {
        EditMasterTemplate(folder.templatePath(), [](Database &db) {
            db.CreateTable(QStringLiteral("Form 901"),
                           {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                            {"Proformaed", dbBoolean}, {"Description", dbText}, {"Amount", dbCurrency},
                            {"TSJ", dbText}, {"Prior", dbCurrency}});
            // Registers the group under ID 9020, the same Group ID the inserted rows carry.
            db.Execute(QStringLiteral("INSERT INTO [Form Info] ([Form Number],[Group Name],[Repeater Line #],"
                                      "[Group ID]) VALUES (901,'Expenses',101,9020)"));
        });
        LibraryState::SetGlobalParameters(folder.path(), QStringLiteral("Bench"), false, false);
        store.Initialize();
        store.FileNew();
        Database &db = store.CurrentDatabase();
        for (int i = 0; i < Rows; ++i)
            db.Execute(QStringLiteral("INSERT INTO [Form 901] ([Group Name],[Group ID],[Entity],[Description],"
                                      "[Amount],[TSJ],[Prior]) VALUES ('Expenses',9020,1,'Item %1',%2,'T',%3)")
                           .arg(i)
                           .arg(i * 1.25)
                           .arg(i));
    }
    // Declared ahead of the store, so the folder is created first and removed last, after the
    // store that has its files in use is gone.
    TestProgramFolder folder;
    CClientData store;
};

// Created on first use and shared. Both benchmarks call it before their loop, which keeps the
// set-up out of the timing.
Store &Shared()
{
    static Store store;
    return store;
}

// Formats columns 2 to 4 to suit the fields loaded into them. The combo list begins with a tab, so
// its first entry is blank, ahead of T, S and J.
void LayOut(Spread &grid)
{
    grid.SetMaxCols(4);
    grid.SetMaxRows(2);
    SpreadRoutines::FormatSS(grid, CellTypeFloat, 1, 2, 2, Variant(QStringLiteral("9999999.99")));
    SpreadRoutines::FormatSS(grid, CellTypeComboBox, 1, 3, 3, Variant(QStringLiteral("\tT\tS\tJ")));
    SpreadRoutines::FormatSS(grid, CellTypeFloat, 1, 4, 4, Variant(QStringLiteral("9999999.99")));
}

// A new grid is laid out in every pass and that is timed too. Save gets the same form, group,
// fields and condition as load, so it addresses the same rows.
void BM_LoadSaveSS(benchmark::State &state)
{
    CClientData &store = Shared().store;
    for (auto _ : state) {
        Spread grid;
        LayOut(grid);
        store.LoadSS(&grid, 901, QStringLiteral("Expenses"), Fields, QStringLiteral("[Entity] = 1"), false);
        store.SaveSS(&grid, 901, QStringLiteral("Expenses"), Fields, QStringLiteral("[Entity] = 1"), false);
        // The grid starts with two rows, so this counter shows whether loading really extended it.
        state.counters["grid_rows"] = grid.MaxRows();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_LoadSaveSS)->Unit(benchmark::kMillisecond);

// The same rows read and written back field by field through recordsets.
void BM_RawRecordsetReadWrite(benchmark::State &state)
{
    Database &db = Shared().store.CurrentDatabase();
    // Both recordsets use this one text: the write loop matches rows by position, so rows[i] must
    // belong to the i-th record of the second pass.
    const QString selection =
        QStringLiteral("SELECT * FROM [Form 901] WHERE [Group Name] = 'Expenses' AND ([Entity] = 1)");
    const QStringList names{"Description", "Amount", "TSJ", "Prior"};
    for (auto _ : state) {
        QList<QList<Variant>> rows;
        {
            // The inner block ends the snapshot before the dynaset is opened on the same rows.
            auto rs = db.OpenRecordset(selection, dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext()) {
                QList<Variant> row;
                for (const QString &name : names)
                    row << rs->value(name);
                rows << row;
            }
        }
        auto rs = db.OpenRecordset(selection, dbOpenDynaset);
        for (int i = 0; !rs->Eof(); rs->MoveNext(), ++i) {
            // Edit opens the current record for changes and Update stores them; the values written
            // are the ones just read, so later passes find the same data.
            rs->Edit();
            for (int f = 0; f < names.size(); ++f)
                rs->setValue(names[f], rows[i][f]);
            rs->Update();
        }
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_RawRecordsetReadWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
