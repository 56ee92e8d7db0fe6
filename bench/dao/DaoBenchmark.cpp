// Rows per second through the database layer beside raw SQLite in the same
// run: 10,000 rows written in one transaction (AddNew/Update against prepared
// INSERTs) and read back (a dynaset against stepping a prepared SELECT).
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace {

// Sizes the input, the write and read loops and the reported item counts alike, so the rates stay
// per row.
constexpr int Rows = 10000;

// Parallel vectors: index i across all five makes up one row.
struct Input {
    std::vector<QString> names;
    std::vector<int> ages;
    std::vector<double> amounts;
    std::vector<QDate> dates;
    std::vector<bool> flags;
};

// Built on the first call and then shared. The write benchmarks call it before their timing loop,
// so generating the values is not measured.
const Input &input()
{
    static const Input data = [] {
        Input in;
        for (int i = 0; i < Rows; ++i) {
            in.names.push_back(QStringLiteral("Taxpayer %1").arg(i));
            in.ages.push_back(20 + i % 60);
            // Multiples of 1.25 are exact in binary, so no rounding noise enters the amounts; the
            // last row holds 9999 * 1.25 = 12498.75.
            in.amounts.push_back(i * 1.25);
            in.dates.push_back(QDate(2001, 1, 1).addDays(i % 365));
            in.flags.push_back(i % 2 == 0);
        }
        return in;
    }();
    return data;
}

// The order matters: makeDatabase sets the values by position, 0 for Name to 4 for Member.
const QList<FieldSpec> columns = {{QStringLiteral("Name"), dbText},
                                  {QStringLiteral("Age"), dbLong},
                                  {QStringLiteral("Paid"), dbCurrency},
                                  {QStringLiteral("Born"), dbDate},
                                  {QStringLiteral("Member"), dbBoolean}};

// A database with the table, empty or filled through the layer.
QString makeDatabase(const QTemporaryDir &dir, int serial, bool fill)
{
    // The serial keeps files apart within one directory, so a caller that needs a new database for
    // each pass must pass a new number.
    const QString path = dir.filePath(QStringLiteral("bench%1.db").arg(serial));
    DBEngine engine;
    auto db = engine.Workspaces(0).CreateDatabase(path);
    db->CreateTable(QStringLiteral("People"), columns);
    if (fill) {
        // One transaction spans all the rows, so filling does not pay for a commit per row.
        Transaction transaction(engine.Workspaces(0));
        auto rs = db->OpenRecordset(QStringLiteral("People"));
        const Input &in = input();
        for (int i = 0; i < Rows; ++i) {
            rs->AddNew();
            rs->setValue(0, Variant(in.names[i]));
            rs->setValue(1, Variant(in.ages[i]));
            rs->setValue(2, Variant(Currency::fromDouble(in.amounts[i])));
            rs->setValue(3, Variant(in.dates[i]));
            // Indexing a vector of bool yields a proxy object; the cast makes it a plain bool
            // before the Variant is built.
            rs->setValue(4, Variant(bool(in.flags[i])));
            rs->Update();
        }
        transaction.Commit();
    }
    return path;
}

// Times the transaction, the opening of the recordset and the row writes. Fields are addressed by
// name for every row, unlike in makeDatabase, so the cost of finding them is part of the result.
void DaoAddNewUpdate(benchmark::State &state)
{
    QTemporaryDir dir;
    int serial = 0;
    const Input &in = input();
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass gets its own empty table; inserting into the same one again would make later
        // passes work on a larger table than earlier ones.
        const QString path = makeDatabase(dir, ++serial, false);
        DBEngine engine;
        Workspace &workspace = engine.Workspaces(0);
        auto db = workspace.OpenDatabase(path, true);
        state.ResumeTiming();

        workspace.BeginTrans();
        auto rs = db->OpenRecordset(QStringLiteral("People"));
        for (int i = 0; i < Rows; ++i) {
            rs->AddNew();
            rs->Fields(QStringLiteral("Name")).setValue(Variant(in.names[i]));
            rs->Fields(QStringLiteral("Age")).setValue(Variant(in.ages[i]));
            rs->Fields(QStringLiteral("Paid")).setValue(Variant(Currency::fromDouble(in.amounts[i])));
            rs->Fields(QStringLiteral("Born")).setValue(Variant(in.dates[i]));
            rs->Fields(QStringLiteral("Member")).setValue(Variant(bool(in.flags[i])));
            rs->Update();
        }
        workspace.CommitTrans();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The table is created through the layer here too, so both write benchmarks fill the same schema.
// The statement is prepared once and then bound, stepped and reset for each row.
void RawInsert(benchmark::State &state)
{
    QTemporaryDir dir;
    int serial = 0;
    const Input &in = input();
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = makeDatabase(dir, ++serial, false);
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Set before BEGIN because SQLite does not change the synchronous level inside a
        // transaction. Exclusive mode keeps the file lock between transactions, and FULL makes the
        // commit wait for the disk, a cost that falls within the timed part.
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        state.ResumeTiming();

        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO People (Name, Age, Paid, Born, Member) VALUES (?,?,?,?,?)", -1, &insert,
                           nullptr);
        for (int i = 0; i < Rows; ++i) {
            const QByteArray name = in.names[i].toUtf8();
            const QByteArray born = in.dates[i].toString(Qt::ISODate).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes. Bindings outlive sqlite3_reset,
            // whereas the byte arrays end with each turn of the loop, so a borrowed pointer would
            // be left dangling.
            sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, in.ages[i]);
            sqlite3_bind_double(insert, 3, in.amounts[i]);
            sqlite3_bind_text(insert, 4, born.constData(), int(born.size()), SQLITE_TRANSIENT);
            // True is stored as -1, the Visual Basic value; RawRead accepts any nonzero number as
            // true.
            sqlite3_bind_int(insert, 5, in.flags[i] ? -1 : 0);
            sqlite3_step(insert);
            // A statement that has been stepped must be reset before it takes new bindings;
            // without this the second row's binds would fail.
            sqlite3_reset(insert);
        }
        // Finalized ahead of the close below, since sqlite3_close refuses a connection that still
        // has open statements.
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The database is filled and opened once, outside the timing. Each pass opens a new recordset, so
// it starts at the first row and walks through all 10,000.
void DaoReadDynaset(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir, 0, true);
    DBEngine engine;
    auto db = engine.Workspaces(0).OpenDatabase(path, true);
    for (auto _ : state) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"), dbOpenDynaset);
        qint64 total = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            // Every field is converted and added to a total that DoNotOptimize consumes, so the
            // compiler cannot drop the reads. The total is only a sink; nothing compares it with
            // RawRead's.
            total += rs->Fields(QStringLiteral("Name")).Value().toString().size();
            total += rs->Fields(QStringLiteral("Age")).Value().toLong();
            total += rs->Fields(QStringLiteral("Paid")).Value().toCurrency().raw();
            total += qint64(rs->Fields(QStringLiteral("Born")).Value().toDateSerial());
            total += rs->Fields(QStringLiteral("Member")).Value().toBool();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

// Reads a file filled through the layer. Preparing and finalizing the statement are inside the
// timing, as opening the recordset is in DaoReadDynaset.
void RawRead(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir, 0, true);
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3_stmt *select = nullptr;
        sqlite3_prepare_v2(db, "SELECT Name, Age, Paid, Born, Member FROM People ORDER BY rowid", -1, &select, nullptr);
        qint64 total = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // fromUtf8 copies the text, which is necessary because SQLite's pointer is valid only
            // until the next step.
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, 0)),
                                                   sqlite3_column_bytes(select, 0));
            total += name.size();
            total += sqlite3_column_int(select, 1);
            // Turns the amount into a whole number of ten-thousandths, 1.25 becoming 12500, so
            // that it fits the integer total.
            total += qRound64(sqlite3_column_double(select, 2) * 10000);
            const QDate born = QDate::fromString(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, 3))), Qt::ISODate);
            total += born.toJulianDay();
            total += sqlite3_column_int(select, 4) != 0;
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * Rows);
}

} // namespace

// Each raw benchmark is registered just ahead of its counterpart in the layer, so the report lists
// them as pairs.
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(DaoAddNewUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(DaoReadDynaset)->Unit(benchmark::kMillisecond);
