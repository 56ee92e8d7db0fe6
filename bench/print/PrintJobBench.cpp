// A 50-page print job to a PDF file: every page with its frame and a
// form's worth of items (framed and fitted texts, dot leaders, lines and
// shaded check boxes). Reports pages per second.

#include "PLGlobal/clientdata/CClientData.h"
#include "PLPrint/DrawingPrimitives.h"
#include "PLPrint/PageFrame.h"
#include "PLPrint/PrintOut.h"
#include "PLPrint/PrintStatus.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/gdi/PdfDestination.h"
#include "tests/support/QtBenchMain.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 50;
constexpr int kLines = 30;

void DrawFormPage(PrintJobState &job, int page)
{
    Gdi::DeviceContext &hdc = job.dc();
    const Gdi::LOGFONT caption = PrintFont(QStringLiteral("Arial"), 200, 400);
    const Gdi::LOGFONT amount = PrintFont(QStringLiteral("Arial"), 200, 700);
    for (int line = 0; line < kLines; ++line) {
        // Rows are 400 apart: the first starts at 1800, the thirtieth at 1800 + 29 * 400 = 13400.
        const qint32 top = 1800 + line * 400;
        Variant text(QStringLiteral("Line %1 of the form on page %2").arg(line + 1).arg(page));
        DrawControl(job, hdc, ControlType::DotLeader | ControlType::SingleLine, text, {720, top, 7200, top + 300}, 0,
                    caption, false, 0, Gdi::RGB(0, 0, 128));
        Variant value(QStringLiteral("%1").arg(1234 * (line + 1)));
        DrawControl(job, hdc, ControlType::Framed | ControlType::AlignRight, value, {7400, top, 9400, top + 300}, 0,
                    amount, true, 0, 0);
        Variant box(1);
        // The flag after the font is true for even values of line, so it is set for 15 of the 30
        // boxes.
        DrawControl(job, hdc, ControlType::Box | ControlType::DotLeader, box, {9700, top + 40, 9940, top + 280}, 0,
                    caption, line % 2 == 0, 0, 0);
        Variant rule(1);
        // The rule runs 40 below the items' bottom edge and 60 above the next row: 2140 for the
        // first row, between 2100 and 2200.
        DrawControl(job, hdc, ControlType::Line, rule, {720, top + 340, 11520, top + 340}, 0, caption, false, 0, 0);
    }
}

void BM_FiftyPagesToPdf(benchmark::State &state)
{
    // Declared first, so it is destroyed last, after the database and client data that are used
    // with it.
    TestProgramFolder folder;
    const QString definitions = TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst");
    auto client = DBEngine::Default().Workspaces(0).OpenDatabase(folder.newClientDatabase());
    CClientData clientData;
    const QString pdfPath = folder.tempPath() + QStringLiteral("bench.pdf");
    for (auto _ : state) {
        // The job holds a pointer to this destination, so it is declared before the job and
        // outlives it. Making both counts in the measured time.
        Gdi::PdfDestination pdf(pdfPath);
        PrintOut job;
        job.setDispatcher([](PrintJobState &s, PrintList &forms, PrintMethodEnums) {
            if (forms[0].PrintForm != QLatin1String("Cover"))
                return;
            // The limit is tested first, so NewPage is not called a fifty-first time; when it
            // returns false, drawing stops before that page's items.
            for (int page = 1; page <= kPages && NewPage(s, s.dc()); ++page)
                DrawFormPage(s, page);
        });
        job.Initialize(definitions, client, &clientData);
        job.SetDestination(&pdf);
        job.PrintReturn(QString());
        job.Terminate();
    }
    // The total is divided by elapsed time: 10 passes in 2 seconds give 500 / 2 = 250.
    state.counters["pages_per_second"] =
        benchmark::Counter(double(kPages) * state.iterations(), benchmark::Counter::kIsRate);
    // Each pass writes to the same path, so this is the last pass's file, not a sum.
    state.counters["pdf_kb"] = double(QFile(pdfPath).size()) / 1024;
    client->Close();
}
BENCHMARK(BM_FiftyPagesToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
