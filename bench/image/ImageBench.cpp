// Writing a client file with 5,000 form rows as a data image and reading the
// image back into a new database, beside copying the database file.
// Run: build/bench/image_bench (the program folder is found beside it).

#include "ImageTestDatabase.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/interchange/DataImageReader.h"
#include "PLGlobal/interchange/DataImageSaver.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/clientdata/LibraryState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ImageTestDatabase;

namespace {

constexpr int kFormRows = 5000;

// Files shared by the benchmarks: a filled client database, an empty one with the same tables, and
// the path for the image. Both databases are closed again, so each benchmark opens or copies them
// itself.
struct Files {
    QTemporaryDir dir;
    QString client, empty, image;

    Files()
    {
        client = dir.filePath("pl000001.pl1");
        empty = dir.filePath("template.mst");
        image = dir.filePath("pl000001.d1i");
        Create(empty)->Close();
        auto db = Create(client);
        FillClient(*db);
        Transaction transaction(DefaultWorkspace());
        // The rows hold an apostrophe and a line break inside text, so the image has to carry
        // both.
        for (int i = 0; i < kFormRows; ++i)
            AddPerson(*db, {3, "Dependents", QString("Child %1").arg(i), "O'Brien", "123-45-6789",
                            CDate(Variant("3/15/1990")), i % 2 == 0, CCur(Variant(1234.56 + i)), 0.25,
                            i % 100, "Notes on\r\ntwo lines"});
        transaction.Commit();
        db->Close();
    }
};

Files &TheFiles()
{
    static Files files;
    return files;
}

// The baseline for the other two: the same client data moved as a plain file. Every pass writes to
// the same target name.
void BM_CopyDatabaseFile(benchmark::State &state)
{
    Files &f = TheFiles();
    const QString copy = f.dir.filePath("copy.pl1");
    for (auto _ : state) {
        if (!FileUtilities::CopyFile(f.client, copy))
            state.SkipWithError("copy failed");
    }
    state.counters["bytes"] = double(QFile(f.client).size());
}

// The database is opened once, outside the timing; a saver is constructed for each pass and writes
// to the same image path.
void BM_WriteImage(benchmark::State &state)
{
    Files &f = TheFiles();
    auto db = DefaultWorkspace().OpenDatabase(f.client, false, true);
    for (auto _ : state) {
        ClientHeaderRecord header;
        header.LastName = "O'Brien";
        if (!DataImageSaver(*db, header, "123-45-6789", f.image).Save())
            state.SkipWithError("image not written");
    }
    state.counters["bytes"] = double(QFile(f.image).size());
    db->Close();
}

void BM_ReadImage(benchmark::State &state)
{
    // Writes its own image first, so this benchmark also works when a filter runs it alone.
    Files &f = TheFiles();
    {
        auto db = DefaultWorkspace().OpenDatabase(f.client, false, true);
        DataImageSaver(*db, ClientHeaderRecord(), QString(), f.image).Save();
        db->Close();
    }
    const QString target = f.dir.filePath("new.pl1");
    for (auto _ : state) {
        ClientHeaderRecord header;
        // Returns the path of a text file, which this loop has to delete when it is done.
        const QString text = FileUtilities::OpenImage(f.image, header, true);
        // Starting from the empty database each time keeps rows of the previous pass out of the
        // load; the copy is part of the measured time.
        FileUtilities::CopyFile(f.empty, target);
        auto db = DefaultWorkspace().OpenDatabase(target, true, false);
        ExchangeTextReader reader;
        reader.Open(text);
        // The first line is read here and handed to LoadTables together with the reader.
        QString line = reader.ReadLine();
        DataImageReader(*db, DefaultWorkspace(), reader).LoadTables(line);
        // The reader is closed before its text file is deleted, and the database before the next
        // pass copies over it.
        reader.Close();
        db->Close();
        FileUtilities::DeleteFile(text);
    }
}

} // namespace

BENCHMARK(BM_CopyDatabaseFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadImage)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The application object must exist before applicationDirPath is asked. From build/bench the
    // path resolves to build/bin, and it is set before the benchmarks run because they create
    // their files on first use.
    QCoreApplication app(argc, argv);
    LibraryState::SetGlobalParameters(QDir(QCoreApplication::applicationDirPath() + "/../bin").absolutePath(),
                                      "Organizer", false, false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
