// Importing a TXF file of 10,000 to 1,000,000 records into a new client
// file: W-2s by copy, contributions by payee, stock sales and summaries,
// with CR LF or LF line ends. The cost per record must stay flat as the
// file grows, whatever its line ends; peak_rss_mb shows the memory the
// process has needed so far (the sizes run from small to large).
// Run: build/bench/txf_bench (the program folder is found beside it).

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/LibraryState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

QByteArray TxfText(int records, bool lineFeeds)
{
    QByteArray text = "V042\r\nABenchmark\r\nD12/31/2001\r\n^\r\n";
    auto record = [&text](const char *type, int ref, int copy, const QByteArray &lines) {
        text += QByteArray("T") + type + "\r\nN" + QByteArray::number(ref) + "\r\nC" + QByteArray::number(copy) +
                "\r\nL1\r\n" + lines + "^\r\n";
    };
    for (int i = 0; i < records; ++i) {
        switch (i % 4) {
        case 0: // a W-2 of its own every 20 records, its withholding beside it
            record("S", (i / 4) % 5 == 0 ? 460 : 461, i / 20 + 1, "$1234.56\r\n");
            break;
        case 1: // contributions to 500 payees
            record("D", 280, 1, "$-25.00\r\nX" + QByteArray(47, ' ') + "Charity " + QByteArray::number(i % 500) + "\r\n");
            break;
        case 2: // one row per sale
            record("D", 321, 1, "PLot " + QByteArray::number(i) + "\r\nD01/02/01\r\nD03/04/01\r\n$100\r\n$150\r\n");
            break;
        default: // summaries into one row
            record("S", 273, 1, "$12.00\r\n");
            break;
        }
    }
    if (lineFeeds)
        text.replace("\r\n", "\n");
    return text;
}

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

struct Folder {
    QTemporaryDir dir;
    QString txf;

    Folder()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
        QDir().mkpath(dir.filePath("database"));
        QDir().mkpath(dir.filePath("temp"));
        const QString bin = QDir(QCoreApplication::applicationDirPath() + "/../bin").absolutePath();
        QFile::copy(bin + "/database/pelrik01.mst", dir.filePath("database/pelrik01.mst"));
        LibraryState::SetGlobalParameters(dir.path() + "/", "Organizer", false, false);
        txf = dir.filePath("bench.txf");
    }
};

void BM_ImportTXF(benchmark::State &state)
{
    static Folder folder;
    {
        QFile file(folder.txf);
        file.open(QIODevice::WriteOnly);
        file.write(TxfText(int(state.range(0)), state.range(1) != 0));
    }
    CClientData store;
    store.Initialize();
    for (auto _ : state) {
        if (!store.ImportTXF(folder.txf))
            state.SkipWithError("import failed");
        state.PauseTiming();
        const QString made = store.FileName();
        store.FileClose(true);
        FileUtilities::DeleteFile(made);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.counters["records"] = double(state.range(0));
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.SetLabel(state.range(1) ? "LF" : "CR LF");
}

} // namespace

BENCHMARK(BM_ImportTXF)
    ->ArgNames({"records", "lf"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
