// The whole organizer of a full client file printed to a PDF file through
// the shipped print definitions: the cover, every section, the travel
// calendar, the checklist and the notes. Reports pages per second.

#include "PLGlobal/clientdata/CClientData.h"
#include "PLPrint/PrintOut.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/gdi/PdfDestination.h"
#include "tests/support/FullClient.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Fills a modest client with something for several sections: names and address, dependents, notes,
// and a year of foreign travel. Group Name tells apart the kinds of row that share one form table.
void FillClient(Database &db)
{
    db.Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [First Name], [Last Name], [SSN], [Occupation]) "
                              "VALUES ('Taxpayer', 'Ann', 'Lee', '123-45-6789', 'Engineer')"));
    db.Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [First Name], [Last Name], [SSN]) "
                              "VALUES ('Spouse', 'Bob', 'Lee', '987-65-4321')"));
    db.Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Street], [City of Residence], [State], [ZIP]) "
                              "VALUES ('Address', '1 Main St', 'Troy', 'NY', '12180')"));
    for (int i = 1; i <= 12; ++i)
        db.Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [First Name], [Last Name], [Months], [Yes1]) "
                                  "VALUES ('Dependents', ?, 'Lee', 12, '1')"),
                   {QStringLiteral("Child %1").arg(i)});
    // Spreads 40 notes over categories 0 to 4 and panels 0 to 7: note 19 goes to category 2, panel
    // 3.
    for (int i = 0; i < 40; ++i)
        db.Execute(QStringLiteral("INSERT INTO [Notes] ([Category #], [Panel #], [Primary Repeater #], [Detail #], "
                                  "[Secondary Repeater #], [Caption], [Notes]) VALUES (?, ?, 0, 0, 0, ?, ?)"),
                   {i / 8, i % 8, QStringLiteral("Note %1").arg(i),
                    QStringLiteral("A note of several sentences that wraps over more than one line of the page. ").repeated(4)});
    // The calendar skips a person without foreign filing information, trips or non-work periods,
    // so these rows and the trips below are there to get it printed. All of them carry entity 1.
    db.Execute(QStringLiteral("INSERT INTO [Form 295] ([Group Name], [Entity], [Were You On assignment For The Entire Year?]) "
                              "VALUES ('Foreign Filing Information', 1, 'Y')"));
    db.Execute(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Entity]) VALUES ('Foreign Filing Information', 1)"));
    db.Execute(QStringLiteral("INSERT INTO [Calendar Countries] ([Entity], [Name]) VALUES (1, 'Japan (host)')"));
    // Twelve trips that do not overlap, from the 1st to the 20th of each month of 2001.
    for (int month = 1; month <= 12; ++month)
        db.Execute(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Entity], [Name of Country], [Date Arrived], [Date Left]) "
                                  "VALUES ('Days Present', 1, 'Japan', ?, ?)"),
                   {QStringLiteral("%1/01/01").arg(month), QStringLiteral("%1/20/01").arg(month)});
    // An update, not an insert: it has an effect only on question rows the new client database
    // already holds.
    db.Execute(QStringLiteral("UPDATE [Questions] SET [Answer] = '0' WHERE [TextFormID] = 'Cheklist'"));
}

// Common body of both benchmarks; the fill function alone decides what the client contains.
// Filling happens once before the loop, so only the printing is timed, with a new job and PDF
// destination in each pass.
void PrintWholeOrganizer(benchmark::State &state, void (*fill)(Database &))
{
    TestProgramFolder folder;
    const QString definitions = TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst");
    auto client = DBEngine::Default().Workspaces(0).OpenDatabase(folder.newClientDatabase());
    fill(*client);
    CClientData clientData;
    const QString pdfPath = folder.tempPath() + QStringLiteral("organizer.pdf");
    // Section names are separated by tabs, with one after the last name as well.
    const QString sections =
        QStringLiteral("Personal\tEmployment\tDeductions\tReal Estate\tInvestments\tRetirement\tForeign\tMiscellaneous\t"
                       "Checklist\tNotes\t");
    qint64 pages = 0;
    for (auto _ : state) {
        // Declared before the job that keeps a pointer to it, so it is destroyed after the job.
        Gdi::PdfDestination pdf(pdfPath);
        PrintOut job;
        job.Initialize(definitions, client, &clientData);
        job.SetDestination(&pdf);
        job.PrintReturn(sections);
        // Read while the job is still live, before Terminate ends it.
        pages += job.state().PageCount;
        job.Terminate();
    }
    // The sum over all passes is brought back to one print: three passes of 40 pages give 120 / 3
    // = 40. The rate below takes the whole sum, since kIsRate divides it by the total elapsed
    // time.
    state.counters["pages"] = double(pages) / double(state.iterations());
    state.counters["pages_per_second"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    client->Close();
}

void BM_WholeOrganizerToPdf(benchmark::State &state) { PrintWholeOrganizer(state, FillClient); }
// Real time makes the rate count waiting for the disk as well as processor time.
BENCHMARK(BM_WholeOrganizerToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// A client with data in every category.
void BM_FullClientOrganizerToPdf(benchmark::State &state) { PrintWholeOrganizer(state, FullClient::Fill); }
BENCHMARK(BM_FullClientOrganizerToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
