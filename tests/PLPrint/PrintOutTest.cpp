/*
 * Runs whole print-outs on a recording printer or a PDF and checks which lists of forms are
 * dispatched, whether the document is finished or discarded, and what state and messages are left.
 * SetUp replaces the [Print Order] rows with kOrder, so the expected lists can be worked out from
 * that table. A dispatcher stands in for the drawing of forms: it records what it is given and
 * starts a page, or hands over to a test's onDispatch. A run needs Initialize, then
 * SetDestination, then PrintReturn; message boxes are answered by a DialogScript filled
 * beforehand.
 */
#include "PLPrint/PageFrame.h"
#include "PLPrint/PrintOut.h"
#include "PLPrint/PrintStatus.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/gdi/PdfDestination.h"
#include "platform/values/VbError.h"
#include "tests/PLPrint/PrintJobFixture.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Gdi;

namespace {

// One [Print Order] row. Rows with the same category and form position make up one dispatched
// list: the form itself at attachment position 1, its attachments after it.
struct OrderRow {
    const char *category;
    int formPosition;
    const char *printForm;
    int attachmentPosition;
    const char *attachment; // null: none
    int mask;               // -1: Null
    const char *criteria;   // null: Null
};

// A row is printed when its mask shares a bit with the run's: 1 without detail, 2 with detail, and
// 4 added for electronic filing. P1 with mask 3 therefore prints with or without detail, P1a only
// without it and P1b only with it. P4, with a Null mask, is in none of the category runs here.
const OrderRow kOrder[] = {
    {"Personal", 1, "P1", 1, nullptr, 3, nullptr},
    {"Personal", 1, "P1", 2, "P1a", 1, "[Entity] = 1"},
    {"Personal", 1, "P1", 3, "P1b", 2, nullptr},
    {"Personal", 2, "P2", 1, nullptr, 2, nullptr},
    {"Personal", 3, "P3", 1, nullptr, 4, nullptr},
    {"Personal", 4, "P4", 1, nullptr, -1, nullptr},
    {"Personal", 5, "p5", 1, nullptr, 1, "[Group Name] = 'X'"},
    {"Notes", 1, "Notes", 1, nullptr, 1, nullptr},
    {"Personal's", 1, "Apostrophe", 1, nullptr, 1, nullptr},
};

// Only a null pointer becomes Null; an empty string would be stored as an empty string.
Variant Text(const char *text) { return text ? Variant(QString::fromUtf8(text)) : Variant::null(); }

class PrintOutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        definitions = folder.path() + QStringLiteral("plprnt01.mst");
        ASSERT_TRUE(QFile::copy(TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst"), definitions));
        {
            // The rows are written through an engine of their own and the file is closed again
            // before a test passes its path to Initialize.
            DBEngine engine;
            auto db = engine.Workspaces(0).OpenDatabase(definitions);
            db->Execute(QStringLiteral("DELETE FROM [Print Order]")); // the sections of these tests only
            for (const OrderRow &row : kOrder) {
                db->Execute(QStringLiteral("INSERT INTO [Print Order] ([Category], [Form Position], [Print Form], "
                                           "[Attachment Position], [Attachment], [Selection Mask], [Form Criteria]) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {Text(row.category), row.formPosition, Text(row.printForm), row.attachmentPosition,
                             Text(row.attachment), row.mask < 0 ? Variant::null() : Variant(row.mask),
                             Text(row.criteria)});
            }
            db->Close();
        }
        // A new client database for each test, so people added by one test are not seen by the
        // next.
        client = DBEngine::Default().Workspaces(0).OpenDatabase(folder.newClientDatabase());
        clientData.ProcessingInfo = std::make_shared<CProcessingInfo>(&clientData);
        // Called once for each list of forms. Without onDispatch it starts one page per list,
        // which makes the page count of a run equal to the number of lists.
        job.setDispatcher([this](PrintJobState &state, PrintList &forms, PrintMethodEnums printBy) {
            printed.append(forms);
            sections.append(state.SectionCaption);
            // The text is taken while the run is going on, as the window is closed by its end; an
            // empty string is recorded when no window is loaded.
            statusTexts.append(PrintStatus::IsLoaded() ? PrintStatus::Shared().statusText() : QString());
            methods.append(printBy);
            if (onDispatch)
                onDispatch(state, forms);
            else
                NewPage(state, state.dc());
        });
    }
    void TearDown() override
    {
        // The job was given the client database, so it is ended before that database is closed.
        job.Terminate();
        client->Close();
        // The status window is shared between tests, so its text is cleared for the next one.
        PrintStatus::Shared().SetStatus(QString());
    }

    // Adds a name row to the client; the tests use the groups Taxpayer and Spouse.
    void AddPerson(const QString &group, const QString &first, const QString &last)
    {
        client->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [First Name], [Last Name]) VALUES (?, ?, ?)"),
                        {group, first, last});
    }

    // The print forms of each list dispatched, joined by "+".
    QStringList Lists() const
    {
        // Each entry is one dispatch, so "P1+P1a" is one call with two forms, while "P1", "P1a"
        // would be two calls.
        QStringList lists;
        for (const PrintList &list : printed) {
            QStringList forms;
            for (const PageParameters &entry : list)
                forms << entry.PrintForm;
            lists << forms.join(QLatin1Char('+'));
        }
        return lists;
    }

    TestProgramFolder folder;
    QString definitions;
    std::shared_ptr<Database> client;
    CClientData clientData;
    PrintOut job;
    RecordingDestination printer{LetterPage(600, 0.25)};
    // The fixture's dispatcher appends to printed, sections, statusTexts and methods together, so
    // the same index means the same dispatch in each. Tests that set a dispatcher on a PrintOut of
    // their own fill printed at most.
    QList<PrintList> printed;
    QStringList sections;
    QStringList statusTexts;
    QList<PrintMethodEnums> methods;
    // When set, it takes the place of the default NewPage, so it has to start its own pages; a run
    // in which it starts none is discarded.
    std::function<void(PrintJobState &, PrintList &)> onDispatch;
};

// The tests use this mostly to tell how a document ended: EndDoc for a finished one, KillDoc for a
// discarded one.
bool Has(const RecordingDestination &dest, GdiCall::Op op)
{
    for (const GdiCall &call : dest.hdc().calls()) {
        if (call.op == op)
            return true;
    }
    return false;
}

} // namespace

TEST_F(PrintOutTest, CategoryRunPrintsTheCoverThenTheSectionsInPrintOrder)
{
    job.Initialize(definitions, client, &clientData);
    job.SetDestination(&printer);
    // Captions are each closed by a tab. The second one here is empty, between two tabs, and stops
    // the run although Notes has a printable row.
    job.PrintReturn(QStringLiteral("Personal\t\tNotes\t"));

    EXPECT_EQ(Lists(), (QStringList{QStringLiteral("Cover"), QStringLiteral("P1+P1a"), QStringLiteral("p5")}))
        << "masks: without detail and ELF only bit 1; the empty caption ends the run before Notes";
    // Criteria belong to the row, not to the list: P1a is the second entry of the second list and
    // brings its own.
    EXPECT_EQ(printed[1][1].FormCriteria, QStringLiteral("[Entity] = 1"));
    EXPECT_EQ(printed[2][0].FormCriteria, QStringLiteral("[Group Name] = 'X'"));
    // The cover is dispatched before a section caption is set, hence the empty first entry.
    EXPECT_EQ(sections, (QStringList{QString(), QStringLiteral("Personal"), QStringLiteral("Personal")}));
    EXPECT_EQ(statusTexts, (QStringList{QStringLiteral("Printing cover page..."), QStringLiteral("Printing Personal..."),
                                        QStringLiteral("Printing Personal...")}));
    EXPECT_TRUE(Has(printer, GdiCall::EndDoc));
    EXPECT_FALSE(Has(printer, GdiCall::KillDoc));
    EXPECT_FALSE(PrintStatus::IsLoaded()) << "the run closes the status window";
    // Cover, P1 with P1a, and p5: three dispatches at one page each.
    EXPECT_EQ(job.state().PageCount, 3);
    EXPECT_EQ(job.state().ShadePattern, 0u) << "the shading pattern is freed";
    // Contexts pushed deeper in the run must have been popped again, leaving the outermost one.
    EXPECT_EQ(job.state().ContextStack, QStringLiteral("PrintReturn"));
}

TEST_F(PrintOutTest, SelectionMaskFollowsDetailAndElectronicFiling)
{
    const struct {
        bool detail, elf;
        QStringList lists;
    } cases[] = {
        {false, false, {QStringLiteral("P1+P1a"), QStringLiteral("p5")}},
        {true, false, {QStringLiteral("P1+P1b"), QStringLiteral("P2")}},
        {false, true, {QStringLiteral("P1+P1a"), QStringLiteral("P3"), QStringLiteral("p5")}},
    };
    for (const auto &c : cases) {
        // printed gathers over the life of the test, so it is emptied to compare one case at a
        // time.
        printed.clear();
        // Both switches are set before Initialize, and each case has a PrintOut of its own, so no
        // case sees the choices of the one before.
        clientData.FirmShowDetail = c.detail;
        clientData.ProcessingInfo->FileFederalELF = c.elf;
        PrintOut run;
        // Starts no page, as only the choice of forms is compared here.
        run.setDispatcher([this](PrintJobState &, PrintList &forms, PrintMethodEnums) { printed.append(forms); });
        run.Initialize(definitions, client, &clientData);
        run.SetDestination(&printer);
        // An unknown caption is passed over, unlike an empty one: the list for Personal's still
        // follows it. That row has mask 1 and so drops out when detail is on.
        run.PrintReturn(QStringLiteral("Personal\tNo Such Caption\tPersonal's\t"));
        QStringList expected = QStringList{QStringLiteral("Cover")} + c.lists;
        if (!c.detail)
            expected << QStringLiteral("Apostrophe"); // a caption with an apostrophe is data
        EXPECT_EQ(Lists(), expected) << c.detail << c.elf;
    }
}

TEST_F(PrintOutTest, CancelDiscardsTheDocumentEvenWithPagesDrawn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    PdfDestination pdf(path);
    // Cancels from inside the second dispatch, after its page is started. That list is therefore
    // still recorded, but p5, next in order, is not dispatched.
    onDispatch = [](PrintJobState &state, PrintList &forms) {
        NewPage(state, state.dc());
        if (forms[0].PrintForm == QLatin1String("P1"))
            PrintStatus::Shared().cmdCancel_Click();
    };
    job.Initialize(definitions, client, &clientData);
    job.SetDestination(&pdf);
    job.PrintReturn(QStringLiteral("Personal\t"));
    EXPECT_EQ(Lists(), (QStringList{QStringLiteral("Cover"), QStringLiteral("P1+P1a")}));
    EXPECT_FALSE(QFile::exists(path)) << "the cancelled document is discarded";
    EXPECT_FALSE(PrintStatus::IsLoaded());
}

TEST_F(PrintOutTest, RunWithoutPagesIsDiscardedAndAFinishedRunWritesThePdf)
{
    // Starts no page at all, so even a run that meets no error ends in KillDoc.
    onDispatch = [](PrintJobState &, PrintList &) {};
    job.Initialize(definitions, client, &clientData);
    job.SetDestination(&printer);
    job.PrintReturn(QString());
    EXPECT_EQ(Lists(), QStringList{QStringLiteral("Cover")}) << "an empty choice prints only the cover";
    EXPECT_TRUE(Has(printer, GdiCall::KillDoc));
    EXPECT_FALSE(Has(printer, GdiCall::EndDoc));

    // The same run drawing its pages to a PDF: cover, then Personal's pages with the frame.
    AddPerson(QStringLiteral("Taxpayer"), QStringLiteral("Ann"), QStringLiteral("Baker"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    PdfDestination pdf(path);
    onDispatch = nullptr;
    PrintOut run;
    // Calls nothing but NewPage, so the words looked for on pages 2 and 3 come from the page
    // frame: the client's name, the section caption and the page number.
    run.setDispatcher([](PrintJobState &state, PrintList &, PrintMethodEnums) { NewPage(state, state.dc()); });
    run.Initialize(definitions, client, &clientData);
    run.SetDestination(&pdf);
    run.PrintReturn(QStringLiteral("Personal\t"));
    QString error;
    const QList<PdfWord> words = ReadPdfWords(path, &error);
    // Stops the test here when nothing could be read, because last() must not be called on an
    // empty list.
    ASSERT_FALSE(words.isEmpty()) << error.toStdString();
    // Pages count from 1: the cover, P1 with P1a, then p5.
    EXPECT_EQ(words.last().page, 3);
    EXPECT_NE(FindPdfWord(words, QStringLiteral("Ann"), 2), nullptr);
    EXPECT_NE(FindPdfWord(words, QStringLiteral("Personal"), 3), nullptr);
    EXPECT_NE(FindPdfWord(words, QStringLiteral("3"), 3), nullptr);
}

TEST_F(PrintOutTest, ErrorOutsideDiagnosticModeAbortsTheJob)
{
    // The cover and the first page of P1 are already drawn when the error is thrown, so there is a
    // document to discard.
    onDispatch = [](PrintJobState &state, PrintList &forms) {
        NewPage(state, state.dc());
        if (forms[0].PrintForm == QLatin1String("P1"))
            throw VbError(3265, QStringLiteral("Item not found in this collection."));
    };
    DialogScript script;
    // Queued before the run, since the box is shown, and needs its answer, inside PrintReturn.
    script.answer(vbOK);
    job.Initialize(definitions, client, &clientData);
    job.SetDestination(&printer);
    job.PrintReturn(QStringLiteral("Personal\t"));
    ASSERT_EQ(script.shown().size(), 1);
    // Outside diagnostic mode the text gives neither the number nor the description of the error.
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("An error occurred while printing.  The print job will be aborted."));
    EXPECT_EQ(script.shown()[0].icon, int(vbExclamation));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Pelory Printout"));
    EXPECT_EQ(Lists(), (QStringList{QStringLiteral("Cover"), QStringLiteral("P1+P1a")}));
    EXPECT_TRUE(Has(printer, GdiCall::KillDoc)) << "pages drawn before the error are not printed";
    EXPECT_FALSE(Has(printer, GdiCall::EndDoc));
    // The error must not stay in the state once the job has been aborted.
    EXPECT_EQ(job.state().PrintError, 0);
}

// A print-out reads the definitions in one read transaction: it must end with
// the print-out, or the file stays locked against anyone changing it.
TEST_F(PrintOutTest, DefinitionsAreFreeToChangeAfterAPrintOutEvenAFailedOne)
{
    onDispatch = [](PrintJobState &state, PrintList &forms) {
        NewPage(state, state.dc());
        if (forms[0].PrintForm == QLatin1String("P1"))
            throw VbError(3265, QStringLiteral("Item not found in this collection."));
    };
    DialogScript script;
    script.answer(vbOK);
    job.Initialize(definitions, client, &clientData);
    job.SetDestination(&printer);
    // A second engine has the same file open, so its update runs into any lock that the job still
    // holds.
    DBEngine other;
    auto definitionsElsewhere = other.Workspaces(0).OpenDatabase(definitions);
    // Notes has no form P1 and finishes normally; Personal throws at P1. The two runs cover both
    // ways out of PrintReturn, on the same job.
    for (const char *sections : {"Notes\t", "Personal\t"}) {
        job.PrintReturn(QString::fromLatin1(sections));
        // P2's criteria are Null already, so the statement tries the write without changing what
        // the next run reads.
        EXPECT_NO_THROW(definitionsElsewhere->Execute(
            QStringLiteral("UPDATE [Print Order] SET [Form Criteria] = Null WHERE [Print Form] = 'P2'")))
            << "after printing " << sections;
    }
    EXPECT_EQ(script.shown().size(), 1) << "the second run ended in the error";
    definitionsElsewhere->Close();
}

TEST_F(PrintOutTest, DiagnosticModeAsksWhetherToAbandon)
{
    for (const int answer : {vbNo, vbYes}) {
        printed.clear();
        // A fresh destination for each answer, so that EndDoc or KillDoc can only come from this
        // run.
        RecordingDestination dest(LetterPage(600, 0.25));
        PrintOut run;
        run.setDispatcher([this](PrintJobState &state, PrintList &forms, PrintMethodEnums) {
            printed.append(forms);
            NewPage(state, state.dc());
            if (forms[0].PrintForm == QLatin1String("P1")) {
                // The throw leaves this context on the stack, and the message shows it joined to
                // the outer one as PrintReturn/PrintOut.
                state.PushContext(QStringLiteral("PrintOut"));
                throw VbError(3265, QStringLiteral("Item not found in this collection."));
            }
        });
        DialogScript script;
        script.answer(answer);
        // The last argument, 256, turns on diagnostic mode; the tests above leave it out and get
        // the short message.
        run.Initialize(definitions, client, &clientData, 256);
        run.SetDestination(&dest);
        run.PrintReturn(QStringLiteral("Personal\t"));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text,
                  QStringLiteral("The following error occurred while printing.  (Context = PrintReturn/PrintOut)\n\n"
                                 "3265, Item not found in this collection.\n\nDo you want to abandon print?"));
        EXPECT_EQ(script.shown()[0].buttons, int(vbYesNo));
        // No goes on with the next form, p5, and finishes the document; Yes ends the run as the
        // error does outside diagnostic mode.
        if (answer == vbNo) {
            EXPECT_EQ(Lists(), (QStringList{QStringLiteral("Cover"), QStringLiteral("P1+P1a"), QStringLiteral("p5")}));
            EXPECT_TRUE(Has(dest, GdiCall::EndDoc));
        } else {
            EXPECT_EQ(Lists(), (QStringList{QStringLiteral("Cover"), QStringLiteral("P1+P1a")}));
            EXPECT_TRUE(Has(dest, GdiCall::KillDoc));
        }
    }
}

TEST_F(PrintOutTest, TestRunAsksAndPrintsTheSampleFirm)
{
    DialogScript script;
    script.answer(vbYes).answer(vbNo); // category Personal: yes; section P1: no, ending the category
    // Null client data goes with the test run: NoClientData is set and the firm lines come from a
    // built-in sample.
    job.Initialize(definitions, client, nullptr, 257);
    const PrintJobState &state = job.state();
    EXPECT_TRUE(state.NoClientData);
    EXPECT_TRUE(state.ShowDetail);
    EXPECT_TRUE(state.BrandelMode);
    EXPECT_TRUE(state.Diagnostic);
    job.SetDestination(&printer);
    job.PrintReturn(QStringLiteral("Personal\t"));
    // Exactly two questions: p5, also in Personal, is not asked about after the No to P1.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Do you want to print category Personal?"));
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("Do you want to print section P1?"));
    EXPECT_EQ(Lists(), QStringList{QStringLiteral("Cover")});
    // There are always five lines; those in use are moved up and the empty one ends the array.
    EXPECT_EQ(state.FirmLines, (std::array<QString, 5>{QStringLiteral("ACME Tax Preparation"),
                                                       QStringLiteral("124 Redbrick Rd."), QStringLiteral("Suite 323"),
                                                       QStringLiteral("New Yourk, NY  00231"), QString()}))
        << "compacted: no second name";
}

TEST_F(PrintOutTest, TopLevelAndAllPrintOneNamedForm)
{
    job.Initialize(definitions, client, &clientData);
    job.SetDestination(&printer);
    // Here the first argument is the name of a print form, not a list of captions, and no cover is
    // printed.
    job.PrintReturn(QStringLiteral("P1"), PrintMethodEnums::TopLevel);
    job.PrintReturn(QStringLiteral("P1"), PrintMethodEnums::All);
    // P1a and P1b, which no single category run prints together, are both in the first list; All
    // leaves the attachments out. printed is not cleared between the runs, so it holds both.
    EXPECT_EQ(Lists(), (QStringList{QStringLiteral("P1+P1a+P1b"), QStringLiteral("P1")}))
        << "top level: every attachment, no mask test";
    EXPECT_EQ(sections, (QStringList{QStringLiteral("Top level print form: P1"), QStringLiteral("Print form: P1")}));
    EXPECT_EQ(methods, (QList<PrintMethodEnums>{PrintMethodEnums::TopLevel, PrintMethodEnums::All}));
}

TEST_F(PrintOutTest, ClientNamesAddressAndFooterAreRead)
{
    AddPerson(QStringLiteral("Taxpayer"), QStringLiteral("Ann"), QStringLiteral("Baker"));
    // The surnames differ only in case and count as the same, so the surname is printed once, as
    // the taxpayer has it: "Ann & Bob Baker".
    AddPerson(QStringLiteral("Spouse"), QStringLiteral("Bob"), QStringLiteral("baker"));
    // With state FC the city line carries the country and no state, and the empty apartment adds
    // nothing to the street line.
    client->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Street], [Apt], [City of Residence], [State], "
                                   "[ZIP], [Foreign Country]) VALUES ('Address', '1 Rue', '', 'Paris', 'FC', '75001', "
                                   "'France')"));
    client->Execute(QStringLiteral("INSERT INTO [General] ([Report Footer]) VALUES (1)"));
    job.Initialize(definitions, client, &clientData);
    job.SetDestination(&printer);
    // An empty choice prints just the cover, which is enough for the names, address and footer to
    // be read.
    job.PrintReturn(QString());
    const PrintJobState &state = job.state();
    EXPECT_EQ(state.BothNames, QStringLiteral("Ann & Bob Baker"));
    EXPECT_EQ(state.StreetLine, QStringLiteral("1 Rue"));
    EXPECT_EQ(state.CityLine, QStringLiteral("Paris  75001 France"));
    EXPECT_TRUE(state.HasReportFooter);
}

TEST_F(PrintOutTest, LogoIsLoadedFittedAndStandsForTheFirmLines)
{
    job.Initialize(definitions, client, &clientData);
    // Without a logo file the call leaves the logo null and the job usable.
    job.LoadLogo();
    EXPECT_TRUE(job.state().Logo.isNull()) << "no logo file";

    // 400 x 100 pixels at 10000 dots a metre: 4000 x 1000 HIMETRIC.
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    picture.setDotsPerMeterX(10000);
    picture.setDotsPerMeterY(10000);
    // The format is named because Qt would otherwise go by the file suffix, and BM3 is not one it
    // knows.
    ASSERT_TRUE(picture.save(folder.path() + QStringLiteral("PELRIK01.BM3"), "BMP"));
    job.LoadLogo();
    EXPECT_FALSE(job.state().Logo.isNull());
    // The picture is 4 to 1 and the fitted size keeps that: 3240 / 4 = 810.
    EXPECT_EQ(job.state().LogoWidth, 3240);
    EXPECT_EQ(job.state().LogoHeight, 810);

    job.SetDestination(&printer);
    job.PrintReturn(QString());
    EXPECT_EQ(job.state().FirmLines, (std::array<QString, 5>{})) << "the logo stands for the firm";
    // The last two numbers of the recorded rectangle are the logo's width and height, not its
    // right and bottom edges.
    bool painted = false;
    for (const GdiCall &call : printer.hdc().calls())
        painted |= call.op == GdiCall::PaintPicture && call.rect == RECT{360, 360, 3240, 810};
    EXPECT_TRUE(painted);
}

TEST_F(PrintOutTest, MissingPrintDefinitionsAreReported)
{
    DialogScript script;
    script.answer(vbOK);
    // The failure to open is reported in a message box and not thrown, so the test goes on after
    // the call.
    job.Initialize(folder.path() + QStringLiteral("missing.mst"), client, &clientData);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, int(vbCritical));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Pelory Printout"));
    // The text has the form "number, description"; just the separator is checked, not the wording.
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral(", "))) << script.shown()[0].text.toStdString();

    // A run of the job that could not start is an error of the run, not a crash.
    script.answer(vbOK);
    job.SetDestination(&printer);
    job.PrintReturn(QStringLiteral("Personal\t"));
    // shown() keeps the boxes of the whole test, so the run's own message is the second.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("An error occurred while printing.  The print job will be aborted."));
    // Not even the cover is dispatched when the definitions could not be opened.
    EXPECT_TRUE(printed.isEmpty());
}
