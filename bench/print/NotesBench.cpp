// One note of a single paragraph printed to a PDF file, of about 500, 1,000
// and 2,000 printed lines (15 words a line): a note is laid out in time
// linear in its length, so the time per line stays the same (the reported
// complexity is O(N) in the lines). Quadratic, 2,000 lines took minutes.

#include "PLGlobal/clientdata/CClientData.h"
#include "PLPrint/NotesPrintout.h"
#include "PLPrint/PrintOut.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/gdi/PdfDestination.h"
#include "tests/support/TestProgramFolder.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWordsPerLine = 15;

QString LongNote(int lines)
{
    QStringList words;
    for (int i = 0; i < lines * kWordsPerLine; ++i)
        words << QStringLiteral("note%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));
}

void BM_LongNoteToPdf(benchmark::State &state)
{
    const int lines = int(state.range(0));
    TestProgramFolder folder;
    const QString definitions = TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst");
    auto client = DBEngine::Default().Workspaces(0).OpenDatabase(folder.newClientDatabase());
    client->Execute(QStringLiteral("INSERT INTO [Notes] ([Category #], [Panel #], [Primary Repeater #], [Detail #], "
                                   "[Secondary Repeater #], [Caption], [Notes]) VALUES (0, 0, 0, 0, 0, 'Long', ?)"),
                    {Variant(LongNote(lines))});
    CClientData clientData;
    const QString pdfPath = folder.tempPath() + QStringLiteral("notes.pdf");
    int pages = 0;
    for (auto _ : state) {
        Gdi::PdfDestination pdf(pdfPath);
        PrintOut job;
        job.setDispatcher([](PrintJobState &s, PrintList &forms, PrintMethodEnums) {
            if (forms[0].PrintForm == QLatin1String("Cover"))
                PrintNotes(s, s.dc());
        });
        job.Initialize(definitions, client, &clientData);
        job.SetDestination(&pdf);
        job.PrintReturn(QString());
        pages = job.state().PageCount;
        job.Terminate();
    }
    state.SetComplexityN(lines);
    state.counters["pages"] = pages;
    state.counters["lines_per_second"] = benchmark::Counter(double(lines) * state.iterations(), benchmark::Counter::kIsRate);
    client->Close();
}
BENCHMARK(BM_LongNoteToPdf)->Arg(500)->Arg(1000)->Arg(2000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
