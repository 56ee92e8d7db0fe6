// Writing the recall file of a client file with 5,000 form rows, beside
// writing its data image; reading that recall file into a new client file;
// writing the recall file of a client with one long note.
// Run: build/bench/recall_bench (the program folder is found beside it).

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "tests/support/FullClient.h"
#include "tests/support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFormRows = 5000;

// A client file made from a template that already holds the rows:
// dependents, interest payers and miscellaneous income, a fifth each of
// the first two and the rest of the third.
struct Store {
    Store()
    {
        QFile::link(TestProgramFolder::builtProgramFolder() + QStringLiteral("libpelrik01.so"),
                    folder.path() + QStringLiteral("libpelrik01.so"));
        const QString master = folder.templatePath();
        ClosedFileMark::SetFileMark(master, false);
        {
            DBEngine engine;
            auto db = engine.Workspaces(0).OpenDatabase(master, true, false);
            Transaction transaction(engine.Workspaces(0));
            for (int i = 0; i < kFormRows; ++i) {
                if (i % 5 == 0)
                    db->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],"
                                               "[Last Name],[DOB],[Dependent Number]) VALUES ('Dependents',3,"
                                               "'Child %1','O''Brien',#3/15/1990#,%1)")
                                    .arg(i));
                else if (i % 5 == 1)
                    db->Execute(QStringLiteral("INSERT INTO [Form 152] ([Group Name],[Group ID],[TSJ],[Source],"
                                               "[Savings/Loans Bank and Other],[Savings/Loans Bank and Other - P]) VALUES ('Interest Income',1521,'T',"
                                               "'Bank %1',%2,%1)")
                                    .arg(i)
                                    .arg(i * 1.25));
                else
                    db->Execute(QStringLiteral("INSERT INTO [Form 291] ([Group Name],[Group ID],[TSJ],[State],"
                                               "[Taxable Pen & Ann],[Other Federal Withholding],[Description]) "
                                               "VALUES ('Miscellaneous Income',2911,'S','OH',%1,%2,'Item %1')")
                                    .arg(i)
                                    .arg(i / 10));
            }
            transaction.Commit();
            db->Close();
        }
        LibraryState::SetGlobalParameters(folder.path(), QStringLiteral("Bench"), false, false);
        store.Initialize();
        store.FileNew();
    }
    TestProgramFolder folder;
    CClientData store;
};

Store &Shared()
{
    static Store store;
    return store;
}

// Writes the open client file's recall file, named pl000001.<extension>.
void WriteRecallFile(benchmark::State &state, CClientData &store, const TestProgramFolder &folder,
                     const QString &extension)
{
    for (auto _ : state) {
        if (!store.WriteRecallFile(folder.tempPath(), extension, false))
            state.SkipWithError("recall file not written");
    }
    state.counters["bytes"] = double(QFileInfo(folder.tempPath() + QStringLiteral("pl000001.") + extension).size());
}

// Opens the open client file's recall file as a client file (a working copy,
// so the recall file stays) and closes it again; the client file stays closed.
void ReadRecallFile(benchmark::State &state, CClientData &store, const TestProgramFolder &folder,
                    const QString &extension)
{
    if (!store.WriteRecallFile(folder.tempPath(), extension, false)) {
        state.SkipWithError("recall file not written");
        return;
    }
    const QString recall = folder.tempPath() + QStringLiteral("pl000001.") + extension;
    store.FileClose(true);
    for (auto _ : state) {
        if (!store.FileOpen(recall, false)) {
            state.SkipWithError("recall file not read");
            break;
        }
        store.FileClose(false);
    }
    state.counters["bytes"] = double(QFileInfo(recall).size());
}

void BM_WriteRecallFile(benchmark::State &state)
{
    Store &s = Shared();
    WriteRecallFile(state, s.store, s.folder, QStringLiteral("t1i"));
}

void BM_WriteDataImage(benchmark::State &state)
{
    Store &s = Shared();
    for (auto _ : state) {
        if (!s.store.SaveAsDataImage(s.folder.tempPath(), QStringLiteral("d1i")))
            state.SkipWithError("image not written");
    }
    state.counters["bytes"] = double(QFileInfo(s.folder.tempPath() + QStringLiteral("pl000001.d1i")).size());
}

void BM_ReadRecallFile(benchmark::State &state)
{
    Store &s = Shared();
    const QString client = s.store.FileName();
    ReadRecallFile(state, s.store, s.folder, QStringLiteral("r1i"));
    s.store.FileOpen(client);
}

// A client with data in every category, its recall file written, then read
// into a new client file.
struct FullStore {
    FullStore()
    {
        QFile::link(TestProgramFolder::builtProgramFolder() + QStringLiteral("libpelrik01.so"),
                    folder.path() + QStringLiteral("libpelrik01.so"));
        LibraryState::SetGlobalParameters(folder.path(), QStringLiteral("Bench"), false, false);
        store.Initialize();
        store.FileNew();
        FullClient::Fill(store.CurrentDatabase());
    }
    TestProgramFolder folder;
    CClientData store;
};

void BM_FullClientRecallWrite(benchmark::State &state)
{
    FullStore s;
    WriteRecallFile(state, s.store, s.folder, QStringLiteral("f1i"));
}

void BM_FullClientRecallRead(benchmark::State &state)
{
    FullStore s;
    ReadRecallFile(state, s.store, s.folder, QStringLiteral("r1i"));
}

// One note of a single paragraph of 2,000, 10,000 and 30,000 lines (15
// words a line as the print-out lays them out), beside its lines ended by CR
// LF: the recall file is built in one pass, in time linear in its length
// (the reported complexity is O(N) in the lines). Quadratic, 30,000 lines
// took half a minute.
void BM_LongNoteRecallWrite(benchmark::State &state)
{
    const int lines = int(state.range(0));
    FullStore s;
    QStringList words;
    for (int i = 0; i < lines * 15; ++i)
        words << QStringLiteral("note%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
    QString note = words.join(QLatin1Char(' '));
    for (int i = 0; i < lines; ++i)
        note += QStringLiteral("\r\nLine %1 of the note.").arg(i);
    s.store.CurrentDatabase().Execute(QStringLiteral("DELETE * FROM [Notes]"));
    s.store.CurrentDatabase().Execute(
        QStringLiteral("INSERT INTO [Notes] ([Category #], [Panel #], [Primary Repeater #], [Detail #], "
                       "[Secondary Repeater #], [Caption], [Notes]) VALUES (0, 0, 0, 0, 0, 'Long', ?)"),
        {Variant(note)});
    WriteRecallFile(state, s.store, s.folder, QStringLiteral("n1i"));
    state.SetComplexityN(lines);
}

} // namespace

BENCHMARK(BM_WriteRecallFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDataImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecallFile)->Unit(benchmark::kMillisecond);
// Last: each sets the library's program folder to its own.
BENCHMARK(BM_FullClientRecallWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullClientRecallRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongNoteRecallWrite)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(30000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
