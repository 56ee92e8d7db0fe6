/*
 * Checks printed organizers from end to end: each test writes a client's rows with SQL, prints one
 * or more sections and reads the words and their places back from the pages. Rows, panel answers
 * and the FirmShowDetail flag have to be set before the print call, because a page shows what the
 * database and the flag held at that moment. Most tests go through Print, which takes
 * tab-terminated section names, and then pick pages by a text they hold and compare what each must
 * and must not show. The test of the state forms drives PrintOut itself and reads recorded draw
 * calls instead. Many rows are tied to their owner by numbers alone, so several tests give
 * different owners the same number to show that their pages stay apart.
 */
#include "PLPrint/PrintOut.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/gdi/PdfDestination.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/PrintedPages.h"
#include "tests/support/TestProgramFolder.h"
#include "tests/PLPrint/PrintSectionsFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A twip is a twentieth of a point. The layout positions below are given in twips and the word
// boxes are compared in points, so 540 twips becomes 27 points.
constexpr double PointsPerTwip = 1.0 / 20;

// Checks the Personal section in three passes: the cover on page 1, exact positions on page 2, and
// then the joined text of the pages from 2 on. The spouse, the address and two dependents are
// filled in so that each has a page to look for; electronic filing gets no data and must leave no
// page.
TEST_F(PrintSectionsTest, PersonalPrintsCoverAndItsPages)
{
    // The apostrophe in the surname has to survive storage and printing: the cover is searched
    // below for the whole word O'Neil.
    Person("Taxpayer", "Ann", "O'Neil");
    Person("Spouse", "Bob", "O'Neil");
    // One address row serves two checks: its city is looked for on the cover, its street on the
    // pages that follow.
    client->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Group ID], [Street], [City of Residence], [State], "
                                   "[ZIP]) VALUES ('Address', ?, '1 Main St', 'Troy', 'NY', '12180')"),
                    {GroupId(101, "Address")});
    // The first entry spells out std::pair and so fixes the element type of the list; the
    // brace-only entries after it convert to that type. If the first were brace-only too, the
    // compiler could not deduce a type for the loop.
    for (const auto &[name, months] : {std::pair{"Cy", 12}, {"Di", 6}})
        client->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Months]) "
                                       "VALUES ('Dependents', ?, ?, ?)"),
                        {GroupId(101, "Dependents"), QString::fromLatin1(name), months});
    // This is the one panel answer the test stores. The taxpayer's page is expected to show it as
    // "Do you have any dependents? Yes".
    client->Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 0 AND [Panel #] = 4"));

    // A section name ends with a tab even when it stands alone. The words that come back carry
    // their page number, counted from 1, with the cover as page 1.
    const QList<PdfWord> words = Print(QStringLiteral("Personal\t"));
    // An assertion that stops the test is needed here, since words.last() further down has no
    // meaning on an empty list.
    ASSERT_FALSE(words.isEmpty());
    // Cover: the client and the program; no header or footer.
    EXPECT_NE(FindPdfWord(words, QStringLiteral("Organizer"), 1), nullptr);
    EXPECT_NE(FindPdfWord(words, QStringLiteral("O'Neil"), 1), nullptr);
    // The stored city is plain Troy; the comma is added on the cover and belongs to the word that
    // is looked up.
    EXPECT_NE(FindPdfWord(words, QStringLiteral("Troy,"), 1), nullptr);
    // The word Page is part of the footer, as the checks on page 2 show, so its absence stands for
    // a cover without a footer.
    EXPECT_EQ(FindPdfWord(words, QStringLiteral("Page"), 1), nullptr);

    // Page 2, the taxpayer's page: names centred at the top, the section and
    // the page number in the footer.
    const PdfWord *name = FindPdfWord(words, QStringLiteral("Ann"), 2);
    // The pointer is dereferenced next, so a missing word must end the test here.
    ASSERT_NE(name, nullptr);
    // 540 twips are 27 points, so a top edge between 23 and 31 points passes.
    EXPECT_NEAR(name->yMin, 540 * PointsPerTwip, 4);
    const PdfWord *page = FindPdfWord(words, QStringLiteral("Page"), 2);
    ASSERT_NE(page, nullptr);
    // 15010 twips are 750.5 points; the accepted range is 746.5 to 754.5, near the foot of a
    // Letter page 792 points high.
    EXPECT_NEAR(page->yMin, 15010 * PointsPerTwip, 4);
    // Measures the centre of the whole text "Page 2", from the left edge of the word to the right
    // edge of the number. 6120 twips are 306 points, half the 612-point width of a Letter page, so
    // the footer has to be centred to within 6 points.
    EXPECT_NEAR((page->xMin + FindPdfWord(words, QStringLiteral("2"), 2)->xMax) / 2, 6120 * PointsPerTwip, 6);
    const PdfWord *section = FindPdfWord(words, QStringLiteral("Personal"), 2);
    ASSERT_NE(section, nullptr);
    // The phrase is searched in the page's texts joined by spaces, so it is found however the page
    // is cut into entries.
    EXPECT_TRUE(PageText(words, 2).join(QLatin1Char(' ')).contains(QLatin1String("Personal - Taxpayer")));
    // Called on the list and not on a joined string, contains asks for a whole entry equal to the
    // number. The number is not written by any statement in this test; it comes with the person
    // the fixture makes.
    EXPECT_TRUE(PageText(words, 2).contains(QStringLiteral("123-45-6789")));
    EXPECT_TRUE(PageText(words, 2).join(QLatin1Char(' ')).contains(QLatin1String("Do you have any dependents? Yes")));

    // The spouse, address and dependents pages follow; both dependents on one page.
    QStringList all;
    // The last word's page serves as the page count, which relies on the words being listed in
    // page order. Starting at 2 leaves the cover out, so all[0] holds page 2 and all[p] holds page
    // p + 2.
    for (int p = 2; p <= words.last().page; ++p)
        all << PageText(words, p).join(QLatin1Char(' '));
    const QString text = all.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QLatin1String("Personal - Spouse")));
    EXPECT_TRUE(text.contains(QLatin1String("1 Main St")));
    // This is an index into all, not a page number. Where several pages carry the title, the last
    // one wins, and both dependents must then be on that one page.
    int dependentsPage = 0;
    for (int p = 0; p < all.size(); ++p)
        if (all[p].contains(QLatin1String("Personal - Dependents")))
            dependentsPage = p;
    EXPECT_TRUE(all[dependentsPage].contains(QLatin1String("Cy")));
    EXPECT_TRUE(all[dependentsPage].contains(QLatin1String("Di")));
    EXPECT_TRUE(text.contains(QLatin1String("Personal - Personal Profile")));
    EXPECT_FALSE(text.contains(QLatin1String("Electronic Filing"))) << "a panel without data prints nothing";
}

} // namespace

namespace {

// Prints ten sections in a single job and looks for a few phrases in the whole output. Sections
// that get no rows here, such as Retirement, have no phrase in the list; for them the run shows
// that asking for a section without data does not stop the ones after it.
TEST_F(PrintSectionsTest, EverySectionOfAClientFilePrints)
{
    Person("Taxpayer", "Ann", "Lee");
    client->Execute(QStringLiteral("INSERT INTO [Notes] ([Category #], [Panel #], [Primary Repeater #], [Detail #], "
                                   "[Secondary Repeater #], [Caption], [Notes]) VALUES (0, 0, 0, 0, 0, 'Client Comments', 'Call me')"));
    client->Execute(QStringLiteral("INSERT INTO [Form 295] ([Group Name], [Entity], [Were You On assignment For The Entire Year?]) "
                                   "VALUES ('Foreign Filing Information', 1, 'Y')"));
    // The Form 296 rows come in two groups, a heading row and a row per stay. They share Entity 1
    // with the Form 295 row above, which makes them one person's data.
    client->Execute(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Entity]) VALUES ('Foreign Filing Information', 1)"));
    client->Execute(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Entity], [Name of Country], [Date Arrived], [Date Left]) "
                                   "VALUES ('Days Present', 1, 'Japan', '03/01/01', '03/09/01')"));
    // The calendar's country has a longer name than the stay, "Japan (host)" against "Japan". The
    // text looked for below is "Jap", which both begin with.
    client->Execute(QStringLiteral("INSERT INTO [Calendar Countries] ([Entity], [Name]) VALUES (1, 'Japan (host)')"));
    client->Execute(QStringLiteral("UPDATE [Questions] SET [Answer] = '0' WHERE [TextFormID] = 'Cheklist' AND [Display Code] = 1"));

    // Builds "Personal\tEmployment\t" and so on up to "Notes\t", with a tab after the last name as
    // well.
    QString sections;
    // The first eight names stand in the order of the [Category #] values used by the panel
    // answers in these tests: Personal is 0, Employment 1, Real Estate 3, Investments 4, Foreign 6
    // and Miscellaneous 7.
    for (const char *name : {"Personal", "Employment", "Deductions", "Real Estate", "Investments", "Retirement", "Foreign",
                             "Miscellaneous", "Checklist", "Notes"})
        sections += QString::fromLatin1(name) + QLatin1Char('\t');
    const QList<PdfWord> words = Print(sections);
    ASSERT_FALSE(words.isEmpty());
    // Unlike the tests that skip the cover, this text starts at page 1. The newline after each
    // page keeps a phrase from being matched across a page break.
    QString text;
    for (int p = 1; p <= words.last().page; ++p)
        text += PageText(words, p).join(QLatin1Char(' ')) + QLatin1Char('\n');
    // Each phrase is tested on its own and named in the failure message, so one run reports all
    // that are missing. The order checks below also lean on this loop: indexOf gives -1 for an
    // absent text, and -1 would count as coming first.
    for (const char *expected : {"Personal - Taxpayer", "2001 Foreign Travel Calendar:", "Legend", "Jap", "Summary:",
                                 "Checklist of Documents", "Sending now", "2001 Notes", "Client Comments", "Call me"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // The calendar's sections print in their order: Foreign before Checklist before Notes.
    EXPECT_LT(text.indexOf(QLatin1String("Foreign Travel")), text.indexOf(QLatin1String("Checklist of")));
    EXPECT_LT(text.indexOf(QLatin1String("Checklist of")), text.indexOf(QLatin1String("2001 Notes")));
}

} // namespace

#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/SqlQuote.h"
#include "platform/gdi/DeviceContext.h"

#include <QDir>

namespace {

// "States" prints the print forms of the client's home state, in name order.
TEST_F(PrintSectionsTest, StatesPrintTheHomeStatesForms)
{
    // Works on a store of its own rather than the fixture's client, so it also has to close that
    // store at the end.
    auto store = NewStore();
    store->SetHomeState(QStringLiteral("NY")); // prefix 68
    {
        // The block limits the life of this handle: the definitions database is closed and
        // released before the print job is given the same file.
        auto definitionsDb = DBEngine::Default().Workspaces(0).OpenDatabase(definitions);
        // The form number decides the state: 6801 and 6899 begin with the prefix 68, while 501
        // does not, so the CA form must stay out. NY-B is inserted first and has the lower number,
        // so neither the order of insertion nor the order of the numbers gives the expected NY-A,
        // NY-B; sorting by name does.
        for (const auto &[form, number] : {std::pair{"NY-B", "6801"}, {"NY-A", "6899"}, {"CA", "501"}}) {
            definitionsDb->Execute(QStringLiteral("INSERT INTO [Group Info] ([Print Form], [Group ID], [Table Name], "
                                                  "[Form Number], [Lines/Sheet]) VALUES (?, 1, 'Form 101', ?, 1)"),
                                   {QString::fromLatin1(form), QString::fromLatin1(number)});
            // Gives each form one caption to draw. Its "T:" prefix marks it, so that it can be
            // told from other text among the recorded calls.
            definitionsDb->Execute(
                QStringLiteral("INSERT INTO [Print Parameters] ([Print Form], [Group ID], [Caption], [Control Type], [Left], "
                               "[Top], [Right], [Bottom], [Size], [Weight], [Italic], [Underline], [Character Set], "
                               "[Font Name], [Color]) VALUES (?, 0, ?, 0, 720, 3000, 9000, 3240, 10, 400, False, False, 0, "
                               "'Arial', 0)"),
                {QString::fromLatin1(form), QStringLiteral("T:") + QString::fromLatin1(form)});
        }
        definitionsDb->Close();
    }
    // Declared outside the block of the job, because the job is given a pointer to it and its
    // recorded calls are read after the job has ended.
    Gdi::RecordingDestination printer(Gdi::LetterPage(600, 0.25));
    {
        DialogScript script; // the state forms' groups have no [Form Info] rows
        // Two answers are queued, as many as the forms expected to print.
        script.answer(vbOK).answer(vbOK);
        PrintOut job;
        // The job is used in a fixed order: Initialize with the definitions and the store, then
        // the destination, then the printing, then Terminate. The destination has to be in place
        // before PrintReturn, or the calls would not reach the recorder.
        job.Initialize(definitions, store->GetDatabase(), store.get());
        job.SetDestination(&printer);
        job.PrintReturn(QStringLiteral("States"), PrintMethodEnums::TopLevel);
        job.Terminate();
    }
    // Collects the marked captions in the order they were drawn. mid(2) drops the two characters
    // of the mark, so "T:NY-A" becomes "NY-A".
    QStringList titles;
    for (const Gdi::GdiCall &call : printer.hdc().calls())
        if (call.op == Gdi::GdiCall::DrawText && call.text.startsWith(QLatin1String("T:")))
            titles << call.text.mid(2);
    // Comparing whole lists checks three things at once: both forms printed, each of them once and
    // in name order, and nothing from CA.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("NY-A"), QStringLiteral("NY-B")}));
    CloseStore(store);
}

} // namespace

namespace {

// A filled client's pages: the category's questions answered, and the
// detail forms and sheets after the category pages that open them: the W-2's amounts, a business's fixed expense lines and
// its assets, a pension's electronic filing details.
TEST_F(PrintSectionsTest, DetailFormsAndSheetsPrintWithTheirCategory)
{
    // One person and one row or more per kind of detail: a W-2, a business with expenses and an
    // asset, and a pension. The amounts differ from each other, so each can be looked for on its
    // own page.
    Person("Taxpayer", "Ann", "Lee");
    client->Execute(QStringLiteral("INSERT INTO [Form 352] ([Group Name], [Group ID], [TS], [Employer's Name], "
                                   "[Taxable Wages], [Fed Tax W/H]) VALUES ('Wages', ?, 'T', 'Acme Corp', 52000, 7100)"),
                    {GroupId(352, "Wages")});
    client->Execute(QStringLiteral("INSERT INTO [Form 171] ([Group Name], [Group ID], [Entity], [Business Name], [TSJ]) "
                                   "VALUES ('General Information', ?, 1, 'Lee Bakery', 'T')"),
                    {GroupId(171, "General Information")});
    // This row uses the Group ID of a fixed expense line and carries no description. The caption
    // "Car and truck expenses" that is checked beside 1,250 therefore has to come from the line's
    // definition, not from the client's row.
    client->Execute(QStringLiteral("INSERT INTO [Form 172] ([Group Name], [Group ID], [Entity], [Amount]) "
                                   "VALUES ('Expenses', 17203, 1, 1250)"));
    // A line the client added uses the group's general ID and brings its own description, so both
    // texts come from the row.
    client->Execute(QStringLiteral("INSERT INTO [Form 172] ([Group Name], [Group ID], [Entity], [Description], [Amount]) "
                                   "VALUES ('Expenses', ?, 1, 'Flour sacks', 310)"),
                    {GroupId(172, "Expenses")});
    // The asset is tied to the business by two values together: Parent Form 12000 tells the kind
    // of owner and Parent Entity 1 its number. Other tests in these sections tie a farm's asset
    // with 20127 and the same entity number. The stored date 2001-03-15 is expected on the page as
    // 03/15/2001.
    client->Execute(QStringLiteral("INSERT INTO [Form 420] ([Group Name], [Group ID], [Entity], [Parent Entity], [Parent Form], "
                                   "[Asset Number], [Description], [Cost/Other Basis], [Date In Service]) "
                                   "VALUES ('Depreciation', ?, 1, 1, 12000, 1, 'Oven', 8000, '2001-03-15')"),
                    {GroupId(420, "Depreciation")});
    client->Execute(QStringLiteral("INSERT INTO [Form 353] ([Group Name], [Group ID], [TSJ], [Name of Payer], "
                                   "[Gross Distribution], [Distribution Code], [Payor's Federal ID No]) "
                                   "VALUES ('Pension & Annuity Income', ?, 'T', 'State Pension', 12000, '7', '12-3456789')"),
                    {GroupId(353, "Pension & Annuity Income")});

    // Two panels are answered Yes and one No, so that the page of questions has to show both
    // wordings: "W-2 in 2001? Yes" and "farming? No".
    for (const auto &[panel, answer] : {std::pair{1, "Y"}, {2, "Y"}, {3, "N"}})
        client->Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = ? WHERE [Category #] = 1 AND [Panel #] = ?"),
                        {QString::fromLatin1(answer), panel});

    const QList<PdfWord> words = Print(QStringLiteral("Employment\tRetirement\t"));
    ASSERT_FALSE(words.isEmpty());
    // Holds one string per page with the cover left out, so index 0 is page 2 of the document.
    const QStringList pages = PagesAfterCover(words);
    // Gives the index of a page holding the text, or -1 when there is none. That is why an index
    // is asserted to be at least 0 before it is used on the list.
    const auto pageWith = [&](const char *text) { return PageWith(pages, text); };
    // The category's questions with the answers of their panels.
    const int general = pageWith("Employment - General Information");
    ASSERT_GE(general, 0);
    EXPECT_TRUE(pages[general].contains(QLatin1String("W-2 in 2001? Yes"))) << pages[general].toStdString();
    EXPECT_TRUE(pages[general].contains(QLatin1String("farming? No")));

    const int w2 = pageWith("W-2 Information");
    ASSERT_GE(w2, 0) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pages[w2].contains(QLatin1String("52,000")) && pages[w2].contains(QLatin1String("7,100"))) << pages[w2].toStdString();
    // Indexes grow with the page order, so a larger index means a later page: the list of
    // employers first, then the form opened from it.
    EXPECT_GT(w2, pageWith("Acme Corp")) << "after the employers' page";

    const int expenses = pageWith("Business Expenses");
    ASSERT_GE(expenses, 0);
    EXPECT_TRUE(pages[expenses].contains(QLatin1String("Car and truck expenses"))) << pages[expenses].toStdString();
    EXPECT_TRUE(pages[expenses].contains(QLatin1String("1,250")));
    EXPECT_TRUE(pages[expenses].contains(QLatin1String("Advertising"))) << "a fixed line without an amount";
    EXPECT_TRUE(pages[expenses].contains(QLatin1String("Flour sacks")) && pages[expenses].contains(QLatin1String("310")));

    const int assets = pageWith("Business Assets Acquired");
    ASSERT_GE(assets, 0);
    // The values are expected in their printed form: 8000 gets a thousands separator and the date
    // is turned round to month, day, year.
    for (const char *value : {"Oven", "8,000", "03/15/2001"})
        EXPECT_TRUE(pages[assets].contains(QLatin1String(value))) << value;
    // Here -1 is the wanted result: the business owns the oven, so no farm sheet may open for it.
    EXPECT_EQ(pageWith("Farm Assets"), -1) << "the farm's sheet holds none";

    // The payer's federal number identifies the detail page. The payer's name stands on an earlier
    // page, that of the list the detail is opened from.
    const int pension = pageWith("12-3456789");
    ASSERT_GE(pension, 0);
    EXPECT_GT(pension, pageWith("State Pension"));
}

// Under the firm's detail a business's asset prints with its listed use as
// typed and, sold on installment, its installment sale beside its disposal;
// the year's other installment sales stay off that page.
TEST_F(PrintSectionsTest, AnAssetSoldOnInstallmentPrintsItsSale)
{
    // Switches the printing to the firm's detailed forms, and so has to be set before the print
    // below. Without it assets print on the shorter sheets that the test before this one looks at.
    clientData.FirmShowDetail = true;
    Person("Taxpayer", "Ann", "Lee");
    client->Execute(QStringLiteral("INSERT INTO [Form 171] ([Group Name], [Group ID], [Entity], [Business Name]) "
                                   "VALUES ('General Information', ?, 1, 'Lee Bakery')"),
                    {GroupId(171, "General Information")});
    // The flags choose the pages: listed property, disposed of and installment sale are Y, the
    // exchange is N. Sale Number 1 is the link to the sale row further down.
    client->Execute(QStringLiteral("INSERT INTO [Form 420] ([Group Name], [Group ID], [Entity], [Parent Entity], [Parent Form], "
                                   "[Asset Number], [Description], [Cost/Other Basis], [Listed Property?], "
                                   "[Asset Disposed of?], [Installment Sale?], [Likekind exchange?], [Sale Number]) "
                                   "VALUES ('Depreciation', ?, 1, 1, 12000, 1, 'Delivery van', 18000, 'Y', 'Y', 'Y', 'N', 1)"),
                    {GroupId(420, "Depreciation")});
    // Tied to the van by Parent Entity, Parent Form and Asset Number together. The stored value is
    // the share not used for the business: 0.25 leaves 0.75, which the page shows as 75.
    client->Execute(QStringLiteral("INSERT INTO [Form 422] ([Group Name], [Group ID], [Parent Entity], [Parent Form], "
                                   "[Asset Number], [Listed Property Code], [CY Exclusion]) "
                                   "VALUES ('Listed Property', ?, 1, 12000, 1, 'A', 0.25)"),
                    {GroupId(422, "Listed Property")});
    // Writes two sales of the same business. The first has Sale Number 1, the van's, and a down
    // payment of 2500; the second has no sale number, a down payment of 999 and the mark of a new
    // installment sale. The amount is also bound as the row's Entity, giving 2500 and 999, so the
    // two rows have distinct numbers and neither equals the asset's Entity of 1.
    for (const auto &[sale, cash, marked] : {std::tuple{Variant(1), 2500, Variant::null()}, {Variant::null(), 999, Variant("X")}})
        client->Execute(QStringLiteral("INSERT INTO [Form 194] ([Group Name], [Group ID], [Entity], [Sale Number], "
                                       "[Sch C Entity], [Sales Price-Cash Down Payment], [Sales Price-Balance], "
                                       "[X If New Installment]) VALUES ('Sale Information', ?, ?, ?, 1, ?, 9000, ?)"),
                        {GroupId(194, "Sale Information"), cash, sale, cash, marked});
    // Reaches the van's sale alone: the other row's Sale Number is null, and in SQL a comparison
    // with null selects nothing.
    client->Execute(QStringLiteral("UPDATE [Form 194] SET [Print Date Sold] = '03/15' WHERE [Sale Number] = 1"));
    client->Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 1 AND [Panel #] = 2"));

    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Employment\t")));
    const int listed = PageWith(pages, "Listed Property");
    ASSERT_GE(listed, 0) << pages.join(QLatin1Char('\n')).toStdString();
    // The space after 75 is part of the check. It makes the figure end there, so "75.00%" would
    // not match.
    EXPECT_TRUE(pages[listed].contains(QLatin1String("Business Use less than 100% 2001 75 "))) << pages[listed].toStdString();
    const int sale = PageWith(pages, "New Installment Sale Information");
    ASSERT_GE(sale, 0) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pages[sale].contains(QLatin1String("2,500")) && pages[sale].contains(QLatin1String("9,000")))
        << pages[sale].toStdString();
    EXPECT_TRUE(pages[sale].contains(QLatin1String("Date sold (month/day): 03/15"))) << pages[sale].toStdString();
    // The label is counted over all the pages of the section. The unnumbered sale of 999 would
    // bring a second one if it were printed with the asset.
    EXPECT_EQ(pages.join(QLatin1Char(' ')).count(QLatin1String("Cash down payment:")), 1)
        << "a sale of the Investments category printed with the asset's";
}

// Each asset's listed property, disposal and installment sale (with its
// exchange) print on pages of their own, headed by the asset's description,
// though their rows tie to it by its asset or sale number.
TEST_F(PrintSectionsTest, EachAssetPrintsItsOwnListedUseDisposalAndSale)
{
    // Two assets of one business are set up to take different routes. The van is sold on
    // installment with an exchange, the computer is simply disposed of, so each kind of page must
    // name the right asset.
    clientData.FirmShowDetail = true;
    Person("Taxpayer", "Ann", "Lee");
    // Binds the values to the question marks in the order they stand in the statement, so the
    // lists passed below have to follow that order and not the order of the column names where
    // some columns have fixed values.
    const auto insert = [&](const char *sql, const QList<Variant> &values) {
        client->Execute(QString::fromLatin1(sql), values);
    };
    // Both assets below belong to the business made here, which is number 1 of its kind, hence the
    // fixed Parent Entity 1 in the statement.
    BusinessAndFarm();
    const char *asset = "INSERT INTO [Form 420] ([Group Name], [Group ID], [Entity], [Parent Entity], [Parent Form], "
                        "[Asset Number], [Description], [Listed Property?], [Asset Disposed of?], [Installment Sale?], "
                        "[Likekind exchange?], [Sale Number]) VALUES ('Depreciation', ?, ?, 1, 12000, ?, ?, 'Y', 'Y', ?, ?, ?)";
    // After the group ID the values are Entity, Asset Number, description, installment sale,
    // exchange and Sale Number. The van gets Y, Y and sale 1; the computer below gets N, N and
    // sale 2.
    insert(asset, {GroupId(420, "Depreciation"), 1, 1, "Delivery van", "Y", "Y", 1});
    insert(asset, {GroupId(420, "Depreciation"), 2, 2, "Office computer", "N", "N", 2});
    const char *listed = "INSERT INTO [Form 422] ([Group Name], [Group ID], [Parent Entity], [Parent Form], [Asset Number], "
                         "[Listed Property Code], [CY Exclusion]) VALUES ('Listed Property', ?, 1, 12000, ?, ?, ?)";
    // The exclusion 0.25 leaves a business share of 75 for the van, and 0.6 leaves 40 for the
    // computer. Each figure may show on its own asset's page alone.
    insert(listed, {GroupId(422, "Listed Property"), 1, "A", 0.25});
    insert(listed, {GroupId(422, "Listed Property"), 2, "X", 0.6});
    // The disposal names no asset. It is found through Sale Number 2 with business 1, which leads
    // to the computer.
    insert("INSERT INTO [Form 192] ([Group Name], [Group ID], [Sale Number], [Sch C Entity], "
           "[Gross Sales Price/Reimbursement]) VALUES ('Property Lost', ?, 2, 1, 1234)",
           {GroupId(192, "Property Lost")});
    // Entity 5 equals no asset's number on purpose of the check: the sale can be reached through
    // Sale Number 1 and business 1, but not through its Entity.
    insert("INSERT INTO [Form 194] ([Group Name], [Group ID], [Entity], [Sale Number], [Sch C Entity], "
           "[Sales Price-Cash Down Payment]) VALUES ('Sale Information', ?, 5, 1, 1, 2500)",
           {GroupId(194, "Sale Information")});
    // The exchange is tied by a column of its own, [Like Sale No], and has to land on the same
    // page as the van's installment sale.
    insert("INSERT INTO [Form 198] ([Group Name], [Group ID], [Like Sale No], [Sch C Entity], "
           "[Description of Property Received]) VALUES ('Like Kind Exchange', ?, 1, 1, 'Box truck')",
           {GroupId(198, "Like Kind Exchange")});
    client->Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 1 AND [Panel #] = 2"));

    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Employment\t")));
    const QStringList uses = Titled(pages, "Type of listed property:");
    ASSERT_EQ(uses.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    // Each business share as its box shows it (75, not 75.00%).
    EXPECT_TRUE(Holds(uses[0], {"Delivery van", "2001 75 "}) && Lacks(uses[0], {"Office computer", "2001 40 ", "75.00%"}))
        << uses[0].toStdString();
    EXPECT_TRUE(Holds(uses[1], {"Office computer", "2001 40 "}) && Lacks(uses[1], {"Delivery van", "2001 75 "}))
        << uses[1].toStdString();
    // Both assets are marked as disposed of, yet one disposal page is expected. The van's sale is
    // reported on the installment page instead, so only the computer is left for this one.
    const QStringList disposals = Titled(pages, "Sales price:");
    ASSERT_EQ(disposals.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(disposals[0], {"Office computer", "1,234"}) && Lacks(disposals[0], {"Delivery van"}))
        << disposals[0].toStdString();
    const QStringList sales = Titled(pages, "New Installment Sale Information");
    ASSERT_EQ(sales.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    // The down payment comes from Form 194 and the truck received from Form 198, so this page
    // joins two tables under the van's name.
    EXPECT_TRUE(Holds(sales[0], {"Delivery van", "2,500", "Box truck"}) && Lacks(sales[0], {"Office computer"}))
        << sales[0].toStdString();
}

} // namespace

namespace {

// Investments: the interest and dividend grids' payers with their details,
// and the foreign accounts' three forms.
TEST_F(PrintSectionsTest, InterestDividendsAndForeignAccountsPrint)
{
    // The three kinds of income live in separate tables, while the forms of the foreign accounts
    // share Form 155 and are told apart by group name.
    Person("Taxpayer", "Ann", "Lee");
    client->Execute(QStringLiteral("INSERT INTO [Form 152] ([Group Name], [Group ID], [TSJ], [Source], "
                                   "[Savings/Loans Bank and Other], [Federal Withholding], [Special Interest Code], "
                                   "[Special Interest], [Prior]) VALUES ('Interest Income', ?, 'T', 'First Bank', 1234, 100, "
                                   "'2', 50, 900)"),
                    {GroupId(152, "Interest Income")});
    // The owner is stored as the code J; the page is expected to spell it out as Joint.
    client->Execute(QStringLiteral("INSERT INTO [Form 153] ([Group Name], [Group ID], [TSJ], [Source], [Ordinary Dividends], "
                                   "[Total Capital Gain Distribution], [Name of Foreign Country Imposing Tax]) "
                                   "VALUES ('Dividend Income', ?, 'J', 'Big Fund', 800, 120, 'Canada')"),
                    {GroupId(153, "Dividend Income")});
    // The doubled quote is SQL's way of writing one quote inside a literal, so the stored and
    // printed name is "Ann's accounts".
    client->Execute(QStringLiteral("INSERT INTO [Form 155] ([Group Name], [Group ID], [Entity], [Hidden Rpt Text Field], [TSJ]) "
                                   "VALUES ('General information', ?, 1, 'Ann''s accounts', 'T')"),
                    {GroupId(155, "General information")});
    // Shares Entity 1 with the row above, which puts the account under "Ann's accounts". The
    // stored account type is the code '2'; the text expected on the page is "Securities account".
    client->Execute(QStringLiteral("INSERT INTO [Form 155] ([Group Name], [Group ID], [Entity], [Name of Financial Institution], "
                                   "[Account Number], [Country in Which Account is Held], [Account Type], "
                                   "[Last Name or Organization Name]) "
                                   "VALUES ('Information on Financial Accounts', ?, 1, 'Alpine Bank', 'CH-77', 'Switzerland', "
                                   "'2', 'Keller')"),
                    {GroupId(155, "Information on Financial Accounts")});

    const QList<PdfWord> words = Print(QStringLiteral("Investments\t"));
    ASSERT_FALSE(words.isEmpty());
    const QStringList pages = PagesAfterCover(words);
    const QString text = pages.join(QLatin1Char('\n'));
    // The payers' pages with the pages of their details.
    const QString interest = Titled(pages, "Investments - Interest Income").join(QLatin1Char('\n'));
    // The list and its details may fall on several pages, so all the pages with the section's
    // title are joined before the values are looked for.
    for (const char *expected : {"First Bank", "Ann", "1,234", "100", "50", "900", "Seller-financed", "Other Interest Items"})
        EXPECT_TRUE(interest.contains(QLatin1String(expected))) << expected << "\n" << interest.toStdString();
    const QString dividends = Titled(pages, "Investments - Dividend Income").join(QLatin1Char('\n'));
    for (const char *expected : {"Big Fund", "Joint", "800", "120", "Canada", "Other Dividend Items"})
        EXPECT_TRUE(dividends.contains(QLatin1String(expected))) << expected << "\n" << dividends.toStdString();
    // The accounts are searched over every page after the cover, since their forms do not share
    // one title to pick them by.
    for (const char *expected : {"Ann's accounts", "Alpine Bank", "CH-77", "Switzerland", "Securities account", "Keller"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
}

} // namespace

namespace {

// Deductions: each grid prints its canned lines (every caption, amounts
// where held), its heading and the client's own lines, with the joint,
// taxpayer and spouse amounts beside their prior-year ones; an empty grid
// prints no page.
TEST_F(PrintSectionsTest, DeductionGridsPrintTheirLines)
{
    Person("Taxpayer", "Ann", "Lee");
    // Each call prints the section anew. It is used before any amount is stored, so that it sees
    // the client with the canned lines alone.
    const auto grids = [&] { return PagesAfterCover(Print(QStringLiteral("Deductions\t"))).join(QLatin1Char('\n')); };
    EXPECT_FALSE(grids().contains(QLatin1String("Deductions - Medical Expenses"))) << "the canned lines alone print nothing";

    // Runs fixed statements without bound values. The text is read as UTF-8 here, where the other
    // helpers read Latin-1.
    const auto run = [&](const char *sql) { client->Execute(QString::fromUtf8(sql)); };
    // Canned lines are already rows of the client's table, so their amounts are set by UPDATE on
    // the line's own Group ID, such as 13102. The client's own lines are new rows, inserted under
    // the group's number: 1311, 1312 or 1335.
    run("UPDATE [3 Column TSJ] SET [Amount - T] = 1800, [Prior - T] = 1500 WHERE [Group ID] = 13102");
    // A negative amount has to keep its sign on the page; "-250" is looked for below.
    run("UPDATE [3 Column TSJ] SET [Amount - J] = -250 WHERE [Group ID] = 13105");
    // The amounts are held in the spouse's columns although the client has no spouse. They are
    // still expected on the page, as 120 and 95.
    run("INSERT INTO [3 Column TSJ] ([Group ID], [Group Name], [Description], [Amount - S], [Prior - S]) "
        "VALUES (1311, 'Medical', 'Eye glasses', 120, 95)");
    run("UPDATE [3 Column TSJ] SET [Amount - J] = 340 WHERE [Group ID] = 13111");
    run("INSERT INTO [3 Column TSJ] ([Group ID], [Group Name], [Description], [Amount - T]) "
        "VALUES (1312, 'Taxes', 'Boat excise tax', 75)");
    // The double quotes belong to the description and must print as typed.
    run("INSERT INTO [3 Column TSJ] ([Group ID], [Group Name], [Description], [Amount - T]) "
        "VALUES (1335, 'Misc Deductions', 'Union \"Local 12\" dues', 480)");
    // A client line without an amount still has to print its description.
    run("INSERT INTO [3 Column TSJ] ([Group ID], [Group Name], [Description]) "
        "VALUES (1335, 'Misc Deductions', 'Work boots')");

    const QList<PdfWord> words = Print(QStringLiteral("Deductions\t"));
    const QStringList pages = PagesAfterCover(words);
    // Returns the page's text, not its index. When no page matches, the index is -1 and value()
    // yields an empty string instead of failing, which the emptiness check in the loop then
    // reports.
    const auto pageWith = [&](const char *what) { return pages.value(PageWith(pages, what)); };
    // Each case lists the texts that must share one page with its title. Captions without an
    // amount, such as "Safe deposit box rental", are included because a grid that prints at all
    // has to print every canned line.
    const struct {
        const char *title;
        QStringList expected;
    } cases[] = {
        {"Deductions - Medical Expenses",
         {"Amount", "Prescription medicines and drugs", "Doctors, dentists and hospitals", "1,800", "1,500",
          "Insurance reimbursements received", "-250", "Miles driven for medical care", "Other medical expenses",
          "Eye glasses", "120", "95"}},
        {"Deductions - Taxes",
         {"Personal property taxes - automobiles", "340", "Personal property taxes - mobile homes and boats",
          "Other deductible taxes", "Boat excise tax", "75"}},
        {"Deductions - Miscellaneous Deductions",
         {"Union and professional dues", "Safe deposit box rental", "Other miscellaneous deductions",
          "Union \"Local 12\" dues", "480", "Work boots"}},
    };
    // The check for a missing page stops the test, but the texts are checked without stopping, so
    // all that are absent from a page are reported together.
    for (const auto &c : cases) {
        const QString page = pageWith(c.title);
        ASSERT_FALSE(page.isEmpty()) << c.title << "\n" << pages.join(QLatin1Char('\n')).toStdString();
        for (const QString &expected : c.expected)
            EXPECT_TRUE(page.contains(expected)) << c.title << ": " << expected.toStdString() << "\n" << page.toStdString();
    }
    // The canned lines stand above the heading, the client's lines below it.
    const QString medical = pageWith("Deductions - Medical Expenses");
    for (const char *column : {"Joint", "Taxpayer", "Spouse"})
        EXPECT_FALSE(medical.contains(QLatin1String(column))) << "a single client's screen has no such column: " << column;
    // Positions in the page's text stand for the order of printing: canned line, then heading,
    // then the client's line. All three texts were required by the Medical case above, so none of
    // the positions is -1.
    EXPECT_LT(medical.indexOf(QLatin1String("Miles driven")), medical.indexOf(QLatin1String("Other medical expenses")));
    EXPECT_LT(medical.indexOf(QLatin1String("Other medical expenses")), medical.indexOf(QLatin1String("Eye glasses")));
    // The pages follow the screen's order, not the alphabet or the order of the cases above:
    // General Information, then Taxes, then Medical Expenses.
    EXPECT_LT(PageWith(pages, "Deductions - General Information"), PageWith(pages, "Deductions - Taxes"));
    EXPECT_LT(PageWith(pages, "Deductions - Taxes"), PageWith(pages, "Deductions - Medical Expenses"));
}

} // namespace

namespace {

// A detail form or sheet opened for an item of a list prints one set of
// pages per item that has rows there, headed by the item's name, with that
// item's rows only: rentals and a royalty sharing one table, installment
// sales' payments, a business's and a farm's assets.
TEST_F(PrintSectionsTest, DetailPagesPrintOncePerItemOfTheirOpenersList)
{
    // Every list below has rows for some of its items and none for others, and the items' values
    // differ, so both a superfluous page and a row on the wrong page would show.
    Person("Taxpayer", "Ann", "Lee");
    const auto insert = [&](const char *sql, const QList<Variant> &values) {
        client->Execute(QString::fromLatin1(sql), values);
    };
    // After the group ID the values are Entity, location, kind and the royalty mark. One table
    // holds rentals and royalties; the X in [Royalty Income] is what tells them apart.
    const char *property = "INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Prop Location], [Kind of Prop], "
                           "[Royalty Income]) VALUES ('General', ?, ?, ?, ?, ?)";
    insert(property, {GroupId(211, "General"), 1, QStringLiteral("Elm St"), QStringLiteral("House"), Variant()});
    insert(property, {GroupId(211, "General"), 2, QStringLiteral("Oak Ave"), QStringLiteral("Condo"), Variant()});
    // A royalty has no location, so the kind, "Oil lease", is the name its pages are headed with.
    insert(property, {GroupId(211, "General"), 3, Variant(), QStringLiteral("Oil lease"), QStringLiteral("X")});
    // The lines share the table with the properties and find theirs by Entity.
    const char *line = "INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Description], [Amount]) "
                       "VALUES (?, ?, ?, ?, ?)";
    // The row has a fixed line's Group ID and no description; the caption "Insurance" expected
    // beside 400 comes from the line's definition. No line is written for Entity 2, so Oak Ave
    // must get no expense page.
    insert(line, {QStringLiteral("Rental Expenses"), 21107, 1, Variant(), 400});
    insert(line, {QStringLiteral("Other Income and Expenses"), GroupId(211, "Other Income and Expenses"), 1,
                  QStringLiteral("Snow removal"), 150});
    insert(line, {QStringLiteral("Other Income and Expenses"), GroupId(211, "Other Income and Expenses"), 3,
                  QStringLiteral("Lease fees"), 75});

    // Three sales are listed, but payments are added below for the first two alone. The boat must
    // therefore have no schedule of payments.
    const char *sale = "INSERT INTO [Form 194] ([Group Name], [Group ID], [Entity], [Property Description], "
                       "[X If New Installment]) VALUES ('Sale Information', ?, ?, ?, 'X')";
    for (const auto &[entity, description] : {std::pair{1, "Lot 7"}, {2, "Cabin"}, {3, "Boat"}})
        insert(sale, {GroupId(194, "Sale Information"), entity, QString::fromLatin1(description)});
    const char *payment = "INSERT INTO [Form 194] ([Group Name], [Group ID], [Entity], [Principal Received], [Mo/Da/Yr]) "
                          "VALUES ('Schedule of Collections', ?, ?, ?, ?)";
    insert(payment, {GroupId(194, "Schedule of Collections"), 1, 1000, QStringLiteral("2001-05-01")});
    insert(payment, {GroupId(194, "Schedule of Collections"), 2, 2500, QStringLiteral("2001-06-01")});

    // Makes the two owners the assets below are tied to. The pages name them Lee Bakery and Corn.
    BusinessAndFarm();
    const char *asset = "INSERT INTO [Form 420] ([Group Name], [Group ID], [Entity], [Parent Entity], [Parent Form], "
                        "[Asset Number], [Description], [Cost/Other Basis]) VALUES ('Depreciation', ?, ?, 1, ?, ?, ?, ?)";
    // Both assets have Parent Entity 1, written into the statement. What separates them is the
    // Parent Form: 12000 leads to the business and 20127 to the farm.
    insert(asset, {GroupId(420, "Depreciation"), 1, 12000, 1, QStringLiteral("Oven"), 8000});
    insert(asset, {GroupId(420, "Depreciation"), 2, 20127, 2, QStringLiteral("Tractor"), 30000});

    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Employment\tReal Estate\tInvestments\t")));

    // Three properties, one page: Oak Ave has no expenses and the oil lease prints its own under
    // the title for royalties.
    const QStringList rentals = Titled(pages, "Rental Expenses");
    ASSERT_EQ(rentals.size(), 1) << "a property without expenses has no page\n" << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(rentals[0], {"Elm St", "Insurance", "400", "Snow removal", "150"})) << rentals[0].toStdString();
    EXPECT_TRUE(Lacks(rentals[0], {"Lease fees", "Oak Ave"})) << rentals[0].toStdString();
    const QStringList royalties = Titled(pages, "Royalty Expenses");
    ASSERT_EQ(royalties.size(), 1);
    EXPECT_TRUE(Holds(royalties[0], {"Oil lease", "Lease fees", "75"})) << royalties[0].toStdString();
    EXPECT_TRUE(Lacks(royalties[0], {"Snow removal", "400"})) << royalties[0].toStdString();

    const QStringList payments = Titled(pages, "Schedule of Payments Received");
    ASSERT_EQ(payments.size(), 2) << "a sale without payments has no page";
    // The pages come in the order of the sales, so index 0 is Lot 7 and index 1 the cabin. Each is
    // also checked for the other's name and amount.
    EXPECT_TRUE(Holds(payments[0], {"Lot 7", "1,000", "05/01/2001"}) && Lacks(payments[0], {"2,500", "Cabin"}))
        << payments[0].toStdString();
    EXPECT_TRUE(Holds(payments[1], {"Cabin", "2,500"}) && Lacks(payments[1], {"1,000", "Lot 7"})) << payments[1].toStdString();

    const QStringList business = Titled(pages, "Business Assets Acquired");
    ASSERT_EQ(business.size(), 1);
    EXPECT_TRUE(Holds(business[0], {"Lee Bakery", "Oven", "8,000"}) && Lacks(business[0], {"Tractor"}))
        << business[0].toStdString();
    const QStringList farm = Titled(pages, "Farm Assets Acquired");
    ASSERT_EQ(farm.size(), 1);
    EXPECT_TRUE(Holds(farm[0], {"Corn", "Tractor", "30,000"}) && Lacks(farm[0], {"Oven"})) << farm[0].toStdString();

    // Where the firm shows detail the asset form stands for the sheets, one set per business and farm.
    clientData.FirmShowDetail = true;
    // Prints the same rows a second time within the test; the flag is all that has changed in
    // between. The earlier pages are kept in their own list and are not affected.
    const QStringList detailed = PagesAfterCover(Print(QStringLiteral("Employment\t")));
    QStringList assets;
    for (const QString &page : detailed)
        if (page.contains(QLatin1String("Asset Information")))
            assets << page;
    // Two pages are expected, one for each owner, with the business before the farm.
    ASSERT_EQ(assets.size(), 2) << detailed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(assets[0], {"Lee Bakery", "Oven"}) && Lacks(assets[0], {"Tractor"})) << assets[0].toStdString();
    EXPECT_TRUE(Holds(assets[1], {"Corn", "Tractor"}) && Lacks(assets[1], {"Oven"})) << assets[1].toStdString();
}

} // namespace

namespace {

// Where the firm shows detail, each K-1 prints on pages of its own: its
// identification from [K-1 Data] and its lines from [K-1 Data2];
// partnerships under the partnership form, S corporations under theirs.
TEST_F(PrintSectionsTest, EachK1PrintsOnItsOwnPage)
{
    Person("Taxpayer", "Ann", "Lee");
    clientData.FirmShowDetail = true;
    // Writes one K-1 as two rows that share the Entity number. The form is derived from the first
    // letter of the code: P gives 1065, anything else gives 1120S. The last value is a Variant so
    // that a line can be left null.
    const auto k1 = [&](int entity, const char *code, const char *name, int line1, const Variant &line4b) {
        client->Execute(QStringLiteral("INSERT INTO [K-1 Data] ([Entity], [Code], [Form], [Name of Passthrough Entity], "
                                       "[Classification Code]) VALUES (?, ?, ?, ?, '1')"),
                        {entity, QString::fromLatin1(code), QString::fromLatin1(*code == 'P' ? "1065" : "1120S"),
                         QString::fromLatin1(name)});
        client->Execute(QStringLiteral("INSERT INTO [K-1 Data2] ([Entity], [Line 1a], [Line 4b]) VALUES (?, ?, ?)"),
                        {entity, line1, line4b});
    };
    // The numbers run on across both kinds of entity, 1 and 2 for partnerships and 3 for the S
    // corporation, so a row can be matched by Entity alone. No amount is used twice.
    k1(1, "P", "Alder LP", 1200, 300);
    k1(2, "P", "Birch Partners", 2500, Variant());
    k1(3, "S", "Cedar Inc", 900, Variant());

    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Investments\t")));
    // Sorts the pages by the title of their form, keeping the print order inside each list; index
    // 0 is then the first entity of its kind.
    QStringList partnerships, sCorporations;
    for (const QString &page : pages) {
        if (page.contains(QLatin1String("Partnership K-1 Information")))
            partnerships << page;
        if (page.contains(QLatin1String("S Corporation K-1 Information")))
            sCorporations << page;
    }
    ASSERT_EQ(partnerships.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(sCorporations.size(), 1);
    // Tests each text on its own, so a failure names the very text that was missing or out of
    // place. A plain && over all of them would report just the page.
    const auto page = [](const QString &text, std::initializer_list<const char *> holds,
                         std::initializer_list<const char *> lacks) {
        for (const char *t : holds)
            EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
        for (const char *t : lacks)
            EXPECT_FALSE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
    };
    // The lists of absent texts hold the names and amounts of the other K-1s, so a row printed
    // under the wrong entity is caught even if its name is not.
    page(partnerships[0], {"Alder LP", "Nonpassive", "1,200", "300"}, {"Birch", "2,500", "Cedar", "900"});
    page(partnerships[1], {"Birch Partners", "2,500"}, {"Alder", "1,200", "Cedar", "900"});
    page(sCorporations[0], {"Cedar Inc", "900"}, {"Alder", "Birch", "1,200"});
}

} // namespace

namespace {

// A business's and a farm's home offices print apart, each under its
// owner's name, though both owners are numbered 1 (the homes find their
// owner by the field of its kind); so do a business's short car and truck
// form and a home's mortgage interest.
TEST_F(PrintSectionsTest, HomeOfficesAndShortVehicleFormsPrintPerOwner)
{
    Person("Taxpayer", "Ann", "Lee");
    const auto insert = [&](const char *sql, const QList<Variant> &values) {
        client->Execute(QString::fromLatin1(sql), values);
    };
    BusinessAndFarm();
    const char *home = "INSERT INTO [Form 298] ([Group Name], [Group ID], [Entity], [Sch C Entity], [Sch F Entity], "
                       "[Area Used Exclusively for Business]) VALUES ('General Information', ?, ?, ?, ?, ?)";
    // The homes are numbered 1 and 2, but each owner has number 1: the business stands in [Sch C
    // Entity], the farm in [Sch F Entity], and the other column is null. Ignoring which column is
    // filled would put both homes under the same owner.
    insert(home, {GroupId(298, "General Information"), 1, 1, Variant(), 215});
    insert(home, {GroupId(298, "General Information"), 2, Variant(), 1, 345});
    // Entity 2 here is the number of the home, so the interest belongs to the farm's office, not
    // to an owner numbered 2.
    insert("INSERT INTO [Form 298] ([Group Name], [Group ID], [Entity], [Name of Person To Whom Mortgage was Paid]) "
           "VALUES ('Interest Paid', ?, 2, 'Pat Doe')",
           {GroupId(298, "Interest Paid")});
    // The truck form is tied by Entity straight to the business; the expected heading is Lee
    // Bakery.
    insert("INSERT INTO [Form 174] ([Group Name], [Group ID], [Entity], [Schedule C Depreciation]) "
           "VALUES ('Auto Information', ?, 1, 'Pickup')",
           {GroupId(174, "Auto Information")});

    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Employment\t")));
    const QStringList homes = Titled(pages, "Business Use of Home");
    ASSERT_EQ(homes.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(homes[0], {"Lee Bakery", "215"}) && Lacks(homes[0], {"345", "Corn"})) << homes[0].toStdString();
    EXPECT_TRUE(Holds(homes[1], {"Corn", "345"}) && Lacks(homes[1], {"215", "Lee Bakery"})) << homes[1].toStdString();

    // The page is picked by the payee's name and then checked for its title, the reverse of the
    // other checks. This also shows that the name is printed on one page alone.
    const QStringList interest = Titled(pages, "Pat Doe");
    ASSERT_EQ(interest.size(), 1);
    EXPECT_TRUE(Holds(interest[0], {"Home Mortgage Interest Paid To Individuals"})) << interest[0].toStdString();

    const QStringList trucks = Titled(pages, "Car and Truck Expenses");
    ASSERT_EQ(trucks.size(), 1);
    EXPECT_TRUE(Holds(trucks[0], {"Lee Bakery", "Pickup"})) << trucks[0].toStdString();
}

// Vehicles belong to their owner's list (the allocation row by kind and
// owner): each owner's vehicles print on pages of their own, headed by the
// owner, though the business and the farm are both numbered 1.
TEST_F(PrintSectionsTest, VehiclesPrintUnderTheirOwner)
{
    Person("Taxpayer", "Ann", "Lee");
    BusinessAndFarm();
    // The values are bound in the order of the question marks, which in the calls below is not the
    // order of the loop variables.
    const auto insert = [&](const char *sql, const QList<Variant> &values) {
        client->Execute(QString::fromLatin1(sql), values);
    };
    // An occupation's list is numbered by the occupation itself.
    insert("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Attachment Code], [Occupation]) "
           "VALUES ('General', ?, 9, 5, 'Nurse')",
           {GroupId(138, "General")});
    // Each entry gives a kind, a list number and an owner. Kind 1 with owner 1 makes list 7 the
    // business's, kind 3 with owner 1 makes list 8 the farm's, and kind 5 has no owner because
    // list 9 is the occupation's own number.
    for (const auto &[code, list, owner] : {std::tuple{1, 7, Variant(1)}, {3, 8, Variant(1)}, {5, 9, Variant()}})
        insert("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Attachment Code], [Attachment Entity]) "
               "VALUES ('Allocation', ?, ?, ?, ?)",
               {GroupId(138, "Allocation"), list, code, owner});
    // A vehicle knows its list and nothing of its owner. The grain truck has list 8, whose
    // allocation row says kind 3 and owner 1, so it must print under "Farm: Corn".
    for (const auto &[list, vehicle, miles] :
         {std::tuple{7, "Delivery van", 4100}, {7, "Sedan", 2200}, {8, "Grain truck", 6300}, {9, "Hatchback", 900}})
        insert("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Vehicle Description], [Total Miles]) "
               "VALUES ('Depreciation Information', ?, ?, ?, ?)",
               {GroupId(138, "Depreciation Information"), list, QString::fromLatin1(vehicle), miles});

    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Employment\t")));
    const QStringList vehicles = Titled(pages, "Vehicle Information");
    ASSERT_EQ(vehicles.size(), 4) << pages.join(QLatin1Char('\n')).toStdString(); // a page each
    // Narrows the vehicle pages to those of one owner. The business has two vehicles on two pages,
    // which are joined so that both can be checked together.
    const QString business = Titled(vehicles, "Business: Lee Bakery").join(QLatin1Char('\n'));
    const QString farm = Titled(vehicles, "Farm: Corn").join(QLatin1Char('\n'));
    EXPECT_TRUE(Holds(business, {"Delivery van", "4,100", "Sedan", "2,200"}) && Lacks(business, {"Grain truck", "Corn"}))
        << business.toStdString();
    EXPECT_TRUE(Holds(farm, {"Grain truck", "6,300"}) && Lacks(farm, {"Delivery van", "Sedan", "Lee Bakery"}))
        << farm.toStdString();
    const QString occupation = Titled(vehicles, "Occupation: Nurse").join(QLatin1Char('\n'));
    EXPECT_TRUE(Holds(occupation, {"Hatchback"}) && Lacks(occupation, {"Sedan", "Grain truck"})) << occupation.toStdString();
}

} // namespace

namespace {

// A royalty subject to depletion prints its depletion sheet (which the
// royalty's income button shows in place of the income sheet), one set of
// pages per royalty with its own rows.
TEST_F(PrintSectionsTest, DepletionSheetsPrintPerRoyalty)
{
    Person("Taxpayer", "Ann", "Lee");
    // Both marks are needed on each row: X makes the property a royalty and Y makes it subject to
    // depletion.
    for (const auto &[entity, source] : {std::pair{1, "Oil lease"}, {2, "Gas well"}})
        client->Execute(QStringLiteral("INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Kind of Prop], "
                                       "[Royalty Income], [Depleted Royalty]) VALUES ('General', ?, ?, ?, 'X', 'Y')"),
                        {GroupId(211, "General"), entity, QString::fromLatin1(source)});
    // The name of the tract is kept in the column [Name of Person Receiving 1098], whatever that
    // column is called. Entity ties each tract to its royalty, 1 to the oil lease and 2 to the gas
    // well.
    for (const auto &[entity, tract, amount] : {std::tuple{1, "North tract", 1200}, {2, "South tract", 800}})
        client->Execute(QStringLiteral("INSERT INTO [Form 212] ([Group Name], [Group ID], [Entity], "
                                       "[Name of Person Receiving 1098], [Depletable Royalty Income]) "
                                       "VALUES ('Depletion Amounts', ?, ?, ?, ?)"),
                        {GroupId(212, "Depletion Amounts"), entity, QString::fromLatin1(tract), amount});

    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Real Estate\t")));
    const QStringList depletion = Titled(pages, "Depletable Amount");
    // One page for each royalty, in the order of their numbers; each must hold its own tract and
    // amount and none of the other's.
    ASSERT_EQ(depletion.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(depletion[0], {"Oil lease", "North tract", "1,200"}) && Lacks(depletion[0], {"South tract", "Gas well"}))
        << depletion[0].toStdString();
    EXPECT_TRUE(Holds(depletion[1], {"Gas well", "South tract", "800"}) && Lacks(depletion[1], {"North tract", "Oil lease"}))
        << depletion[1].toStdString();
}

} // namespace

namespace {

// A long list entry (an asset's method) prints at the size of the page's
// other values, wrapped where it needs to be, not shrunk into the value column.
TEST_F(PrintSectionsTest, LongListEntriesPrintAtTheValuesSize)
{
    Person("Taxpayer", "Ann", "Lee");
    clientData.FirmShowDetail = true;
    BusinessAndFarm();
    // The method is stored as the single letter M. The page shows the list's full entry for it,
    // which contains the word "Accumulated" looked for below.
    client->Execute(QStringLiteral("INSERT INTO [Form 420] ([Group Name], [Group ID], [Parent Entity], [Parent Form], "
                                   "[Asset Number], [Description], [Method]) VALUES ('Depreciation', ?, 1, 12000, 1, 'Oven', 'M')"),
                    {GroupId(420, "Depreciation")});
    const QList<PdfWord> words = Print(QStringLiteral("Employment\t"));
    // Uses the height of a word's box as a measure of its text size. When the word is missing the
    // failure is recorded and 0.0 returned; the return has to be a double like the other one,
    // because the lambda's type is deduced from both.
    const auto height = [&](const char *text) {
        for (const PdfWord &word : words)
            if (word.text == QLatin1String(text))
                return word.yMax - word.yMin;
        ADD_FAILURE() << text << " is not printed";
        return 0.0;
    };
    // "Oven" is the asset's description and prints as an ordinary value. An entry shrunk to fit
    // the column would differ by more than half a point.
    EXPECT_NEAR(height("Accumulated"), height("Oven"), 0.5);
}

// A long typed name wraps at the values' size instead of shrinking.
TEST_F(PrintSectionsTest, LongTypedNamesWrapAtTheValuesSize)
{
    Person("Taxpayer", "Ann", "Lee");
    // The name is long enough to need several lines. The stock options amount gives a short value
    // on the same form to compare it with.
    client->Execute(QStringLiteral("INSERT INTO [Form 352] ([Group Name], [Group ID], [Employer's Name], [Stock Options]) "
                                   "VALUES ('Wages', ?, 'Consolidated International Widget Manufacturing Corporation', 700)"),
                    {GroupId(352, "Wages")});
    client->Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 1 AND [Panel #] = 1"));
    const QList<PdfWord> words = Print(QStringLiteral("Employment\t"));
    // Returns a copy of the first matching word. For a missing one the failure is recorded and an
    // empty word is returned, so that the checks below can still run.
    const auto word = [&](const char *text) {
        for (const PdfWord &w : words)
            if (w.text == QLatin1String(text))
                return w;
        ADD_FAILURE() << text << " is not printed";
        return PdfWord();
    };
    // The last word of the name is measured, the one a wrapped line would carry, against the
    // height of the short value 700.
    EXPECT_NEAR(word("Corporation").yMax - word("Corporation").yMin, word("700").yMax - word("700").yMin, 0.5);
    // 11520 twips are 576 points, which leaves a margin of 36 points, half an inch, on a page 612
    // points wide.
    EXPECT_LT(word("Corporation").xMax, 11520 / 20.0) << "within the page's right margin";
}

} // namespace

namespace {

// A filled Real Estate client: two rentals with income and expenses, a
// royalty, and two installment sales of the year with payments. Each item's
// values print on its own pages, headed by its name, none of another's.
TEST_F(PrintSectionsTest, EachRealEstateItemPrintsOnItsOwnPages)
{
    // No amount is used twice in the rows below, so a value found on another item's page points to
    // the row it came from.
    Person("Taxpayer", "Ann", "Lee");
    const auto insert = [&](const char *sql, const QList<Variant> &values) {
        client->Execute(QString::fromLatin1(sql), values);
    };
    const char *item = "INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Prop Location], [Kind of Prop], "
                       "[Royalty Income]) VALUES ('General', ?, ?, ?, ?, ?)";
    insert(item, {GroupId(211, "General"), 1, QStringLiteral("Elm St"), QStringLiteral("House"), Variant()});
    insert(item, {GroupId(211, "General"), 2, QStringLiteral("Oak Ave"), QStringLiteral("Condo"), Variant()});
    // The third property is the royalty: marked with X and without a location, it is headed by its
    // kind.
    insert(item, {GroupId(211, "General"), 3, Variant(), QStringLiteral("Oil lease"), QStringLiteral("X")});
    // The values are group name, group ID, Entity, description, amount and the mark. Income lines
    // are written with an X in the last column, expense lines with null.
    const char *line = "INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Description], [Amount], "
                       "[X if Inc / Owner occup]) VALUES (?, ?, ?, ?, ?, ?)";
    const QString x = QStringLiteral("X");
    // Rents, an expense on a canned line and one of the client's own, per property.
    insert(line, {QStringLiteral("Rental Income"), 21102, 1, Variant(), 9100, x});
    // The fixed lines are named by their definitions, not by the rows: 21107 is expected as
    // "Insurance", 21112 as "Repairs" and 21114 as "Taxes".
    insert(line, {QStringLiteral("Rental Expenses"), 21107, 1, Variant(), 410, Variant()});
    insert(line, {QStringLiteral("Other Income and Expenses"), GroupId(211, "Other Income and Expenses"), 1,
                  QStringLiteral("Snow removal"), 155, Variant()});
    insert(line, {QStringLiteral("Rental Income"), 21102, 2, Variant(), 7200, x});
    insert(line, {QStringLiteral("Rental Expenses"), 21112, 2, Variant(), 260, Variant()});
    insert(line, {QStringLiteral("Other Income and Expenses"), GroupId(211, "Other Income and Expenses"), 2,
                  QStringLiteral("Pool service"), 345, Variant()});
    // The royalty's income has a group and a line number of its own, but its expense below uses
    // the group "Rental Expenses" too. It must still print under the royalty's title.
    insert(line, {QStringLiteral("Non-depletable Royalty Income"), 21116, 3, Variant(), 1330, x});
    insert(line, {QStringLiteral("Rental Expenses"), 21114, 3, Variant(), 75, Variant()});

    const char *sale = "INSERT INTO [Form 194] ([Group Name], [Group ID], [Entity], [Property Description], "
                       "[X If New Installment]) VALUES ('Sale Information', ?, ?, ?, 'X')";
    insert(sale, {GroupId(194, "Sale Information"), 1, QStringLiteral("Lot 7")});
    insert(sale, {GroupId(194, "Sale Information"), 2, QStringLiteral("Cabin")});
    const char *payment = "INSERT INTO [Form 194] ([Group Name], [Group ID], [Entity], [Principal Received], [Mo/Da/Yr]) "
                          "VALUES ('Schedule of Collections', ?, ?, ?, ?)";
    // The first sale gets two payments and both must stand on its page; the second sale gets one.
    insert(payment, {GroupId(194, "Schedule of Collections"), 1, 1110, QStringLiteral("2001-05-01")});
    insert(payment, {GroupId(194, "Schedule of Collections"), 1, 1220, QStringLiteral("2001-08-01")});
    insert(payment, {GroupId(194, "Schedule of Collections"), 2, 2530, QStringLiteral("2001-06-01")});

    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Real Estate\tInvestments\t")));
    const QString all = pages.join(QLatin1Char('\n'));
    // Each title's pages in item order: what each must show and must not.
    const struct {
        // Selects the pages of this entry. The number of items listed for it is also the exact
        // number of pages that must be found.
        const char *title;
        // Each item is a pair of lists. For Rental Income the first pair says that the page of Elm
        // St shows 9,100 and shows neither Oak Ave nor 7,200.
        QList<std::pair<QStringList, QStringList>> items; // shown, not shown
    } expected[] = {
        {"Rental Income",
         {{{"Elm St", "9,100"}, {"Oak Ave", "7,200"}}, {{"Oak Ave", "7,200"}, {"Elm St", "9,100"}}}},
        {"Rental Expenses",
         {{{"Elm St", "Insurance", "410", "Snow removal", "155"}, {"Oak Ave", "260", "Pool service", "75"}},
          {{"Oak Ave", "Repairs", "260", "Pool service", "345"}, {"Elm St", "410", "Snow removal", "75"}}}},
        {"Royalty Income", {{{"Oil lease", "1,330"}, {"Elm St", "Oak Ave", "9,100"}}}},
        {"Royalty Expenses", {{{"Oil lease", "Taxes", "75"}, {"410", "260", "Snow removal"}}}},
        {"Schedule of Payments Received",
         {{{"Lot 7", "1,110", "1,220", "05/01/2001", "08/01/2001"}, {"Cabin", "2,530"}},
          {{"Cabin", "2,530", "06/01/2001"}, {"Lot 7", "1,110", "1,220"}}}},
    };
    for (const auto &e : expected) {
        // The panel's own page can hold the same title, since it lists the items. It is recognised
        // by "Real estate - " and left out, so that the indexes below match the items.
        QStringList titled; // the item pages, not the panel's own
        for (const QString &page : Titled(pages, e.title))
            if (!page.contains(QLatin1String("Real estate - ")))
                titled << page;
        // Stopping here on a wrong count keeps the loop from reading past the end of the shorter
        // list.
        ASSERT_EQ(titled.size(), e.items.size()) << e.title << "\n" << all.toStdString();
        // Runs over both lists of an item with the result wanted for each, true for the first and
        // false for the second, so a single comparison covers presence and absence.
        for (qsizetype i = 0; i < titled.size(); ++i)
            for (const auto &[texts, shown] : {std::pair{e.items[i].first, true}, {e.items[i].second, false}})
                for (const QString &text : texts)
                    EXPECT_EQ(titled[i].contains(text), shown)
                        << e.title << " " << i << " " << text.toStdString() << ": " << titled[i].toStdString();
    }
}

} // namespace

namespace {

// Questions asked once per item print with each item's own answer, and a
// list's page prints the blocks of the items the client has, no empty ones.
TEST_F(PrintSectionsTest, PerItemAnswersPrintInTheirItemsBlocks)
{
    Person("Taxpayer", "Ann", "Lee");
    client->Execute(QStringLiteral("INSERT INTO [Form 352] ([Group Name], [Group ID], [Employer's Name], [Stock Options]) "
                                   "VALUES ('Wages', ?, 'Acme Corp', 700)"),
                    {GroupId(352, "Wages")});
    // Two businesses, so the block of questions has to be repeated and filled for each.
    for (const auto &[entity, name] : {std::pair{1, "Lee Bakery"}, {2, "Lee Catering"}})
        client->Execute(QStringLiteral("INSERT INTO [Form 171] ([Group Name], [Group ID], [Entity], [Business Name]) "
                                       "VALUES ('General Information', ?, ?, ?)"),
                        {GroupId(171, "General Information"), entity, QString::fromLatin1(name)});
    // Stores the answer of one item in [RptInfo]. The item is counted from 0 while the businesses'
    // Entity starts at 1, so item 1 belongs to Lee Catering.
    const auto answer = [&](const char *form, int panel, int item, const char *control, const char *yesNo) {
        client->Execute(QStringLiteral("INSERT INTO [RptInfo] ([Form Name], [Panel #], [RptIndex], [Control Name], [YesNo]) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        {QString::fromLatin1(form), panel, item, QString::fromLatin1(control), QString::fromLatin1(yesNo)});
    };
    answer("Employmt", 1, 0, "oppStockOptions", "Y");
    // The same question gets opposite answers from the two businesses, Y for item 0 and N for item
    // 1; a single answer used for both blocks would fail one of the checks below.
    answer("Employmt", 2, 0, "oppCIncome", "Y");
    answer("Employmt", 2, 1, "oppCIncome", "N");
    // The question about the cost of goods sold is answered for the second business alone, so its
    // Yes may not appear in the first block.
    answer("Employmt", 2, 1, "oppCOGS", "Y");
    answer("CGenInfo", 0, 1, "oppAtRisk", "X");
    // Of the two businesses, only the second gets values for its general page: this number and the
    // answer stored just above under item 1. One such page is expected.
    client->Execute(QStringLiteral("UPDATE [Form 171] SET [EIN] = '12-3456789' WHERE [Entity] = 2"));
    for (int panel : {1, 2})
        PanelInUse(1, panel);

    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Employment\t")));
    const QString all = pages.join(QLatin1Char('\n'));
    const QStringList w2 = Titled(pages, "Employment - Employment (W-2's)");
    ASSERT_EQ(w2.size(), 1) << all.toStdString();
    EXPECT_TRUE(w2[0].contains(QLatin1String("not sell them in the current year? Yes"))) << w2[0].toStdString();
    EXPECT_EQ(w2[0].count(QLatin1String("Employer's name:")), 1) << "one employer, one block";

    const QStringList business = Titled(pages, "Employment - Business Income");
    ASSERT_EQ(business.size(), 1) << all.toStdString();
    const QString &page = business[0];
    EXPECT_EQ(page.count(QLatin1String("Name of business:")), 2) << page.toStdString();
    // The position of the second name divides the page: left(second) is the first business's block
    // and mid(second) the rest. The check that follows rules out a missing name, for which indexOf
    // gives -1.
    const qsizetype second = page.indexOf(QLatin1String("Lee Catering"));
    ASSERT_GT(second, 0);
    EXPECT_TRUE(page.left(second).contains(QLatin1String("business income to report? Yes"))) << page.toStdString();
    EXPECT_TRUE(page.mid(second).contains(QLatin1String("business income to report? No")));
    EXPECT_TRUE(page.mid(second).contains(QLatin1String("Cost of Goods Sold? Yes")));
    EXPECT_FALSE(page.left(second).contains(QLatin1String("Cost of Goods Sold? Yes")));

    const QStringList general = Titled(pages, "Business General Information");
    ASSERT_EQ(general.size(), 1) << all.toStdString();
    // The answer was stored as X and not Y, and is expected on the page as Yes.
    EXPECT_TRUE(Holds(general[0], {"Lee Catering", "debts of this business? Yes"})) << general[0].toStdString();
}

// The estates sheet's rows wait in their work table until the return goes
// back to the accountant; they print from there.
TEST_F(PrintSectionsTest, EstatesEnteredOnTheSheetPrint)
{
    Person("Taxpayer", "Ann", "Lee");
    // The one row is written to [K-1 Junior]; [K-1 Data] stays without it, so the page can have no
    // other source.
    client->Execute(QStringLiteral("INSERT INTO [K-1 Junior] ([Code], [Name of Passthrough Entity], [Employer ID Number]) "
                                   "VALUES ('E', 'Smith Family Trust', '98-7654321')"));
    PanelInUse(4, 6);
    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Investments\t")));
    const QStringList estates = Titled(pages, "Estate and Trust Information");
    ASSERT_EQ(estates.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(estates[0], {"Smith Family Trust", "98-7654321"})) << estates[0].toStdString();
}

// Each listed state prints its estimated payments and its extension under
// its name, also a state other than the home state.
TEST_F(PrintSectionsTest, EachStatesPaymentsAndExtensionPrint)
{
    Person("Taxpayer", "Ann", "Lee");
    // Kentucky has an extension and Ohio below has none, so the page for extensions may print once
    // while both states have payments.
    client->Execute(QStringLiteral("INSERT INTO [State Tax Info] ([State Name], [State Code], [Extension], [Extension Date]) "
                                   "VALUES ('Kentucky', 'KY', 450, '2002-04-15')"));
    client->Execute(QStringLiteral("INSERT INTO [State Tax Info] ([State Name], [State Code]) VALUES ('Ohio', 'OH')"));
    // The payments find their state by its name, not by its code. Two belong to Kentucky and must
    // share its page; Ohio's 111 must keep to its own.
    for (const auto &[state, amount] : {std::pair{"Kentucky", 300}, {"Kentucky", 325}, {"Ohio", 111}})
        client->Execute(QStringLiteral("INSERT INTO [State Estimated Payments] ([State Name], [Amount - T], [Date - T]) "
                                       "VALUES (?, ?, '2001-04-15')"),
                        {QString::fromLatin1(state), amount});
    StoredAnswer("Misccat", "oppStateTaxInfo", "Y");

    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Miscellaneous\t")));
    const QString all = pages.join(QLatin1Char('\n'));
    const QStringList estimates = Titled(pages, "State Estimates");
    ASSERT_EQ(estimates.size(), 2) << all.toStdString();
    // Searches inside the pages of payments alone, because the state's name also stands on the
    // page of its extension.
    const QStringList kentucky = Titled(estimates, "Kentucky");
    ASSERT_EQ(kentucky.size(), 1) << all.toStdString();
    EXPECT_TRUE(Holds(kentucky[0], {"300", "325"}) && Lacks(kentucky[0], {"111"})) << all.toStdString();
    const QStringList extensions = Titled(pages, "Extension of Time to File Information");
    ASSERT_EQ(extensions.size(), 1) << all.toStdString();
    EXPECT_TRUE(Holds(extensions[0], {"Kentucky", "450", "04/15/2002"})) << extensions[0].toStdString();
}

} // namespace

namespace {

// What the screen shows only under an answer or a fact prints only where it
// showed: the reminder to send a K-1 beside a Yes, the electronic filing
// question once answered.
TEST_F(PrintSectionsTest, ConditionalLinesPrintOnlyWhereTheyShow)
{
    Person("Taxpayer", "Ann", "Lee");
    PanelInUse(4, 6);
    // The three reminders are put in three situations: estates answered No, partnership answered
    // Yes, and the S corporation not answered at all. Only the Yes may bring its reminder.
    StoredAnswer("Investmt", "oppEstatesTrusts", "N");
    StoredAnswer("Investmt", "oppPartnership", "Y");

    // The text covers both sections, so the last check also shows that the unanswered question is
    // missing from Personal.
    const QString all = PagesAfterCover(Print(QStringLiteral("Personal\tInvestments\t"))).join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QLatin1String("Did you participate in a Partnership? Yes"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String("Please send the K-1 from your Partnership")));
    EXPECT_FALSE(all.contains(QLatin1String("Please send the K-1 from your Estates")));
    EXPECT_FALSE(all.contains(QLatin1String("Please send the K-1 from your S Corporation")));
    EXPECT_FALSE(all.contains(QLatin1String("file your return electronically?"))) << "never asked";
}

// The checklist prints the items the screen lists: those of the categories in use.
TEST_F(PrintSectionsTest, ChecklistPrintsTheItemsOfCategoriesInUse)
{
    Person("Taxpayer", "Ann", "Lee");
    // Turns off the items already in the checklist. Only the two added next, with a display code
    // of 1, can then be listed.
    client->Execute(QStringLiteral("UPDATE [Questions] SET [Display Code] = 0 WHERE [TextFormID] = 'Cheklist'"));
    // The category code is what separates the two: 100 is expected to print and 300 is not,
    // although both have the same display code.
    for (const auto &[code, text] : {std::pair{100, "Last year's return"}, {300, "Mortgage interest statements"}})
        client->Execute(QStringLiteral("INSERT INTO [Questions] ([TextFormID], [Category Code], [Description], [Display Code]) "
                                       "VALUES ('Cheklist', ?, ?, 1)"),
                        {code, QString::fromLatin1(text)});
    const QString all = PagesAfterCover(Print(QStringLiteral("Checklist\t"))).join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QLatin1String("Last year's return"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("Mortgage interest"))) << "Deductions is not in use";
}

// A sheet's long column headers wrap above its rows; no value prints over them.
TEST_F(PrintSectionsTest, LongSheetHeadersStandAboveTheRows)
{
    // The first fixed line's amount, the row nearest the headers.
    auto rent = client->OpenRecordset(QStringLiteral("SELECT [Group ID] FROM [Form Info] WHERE [Form Number] = 998 AND "
                                                     "[Caption] = 'Rent'"),
                                      dbOpenSnapshot);
    // The ID of the line captioned Rent is looked up and not written out. The row has to exist
    // before value(0) can be read, and it is read before the recordset is closed.
    ASSERT_FALSE(rent->Eof());
    client->Execute(QStringLiteral("INSERT INTO [Form 998] ([Group Name], [Group ID], [Entity], [Amount]) "
                                   "VALUES ('Housing Expenses', ?, 1, 4321)"),
                    {rent->value(0)});
    rent->Close();
    client->Execute(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Entity]) VALUES ('Foreign Filing Information', 1)"));
    // The person the housing belongs to, as the Foreign form makes it.
    client->Execute(QStringLiteral("INSERT INTO [Form 295] ([Group Name], [Group ID], [Entity], [TS]) "
                                   "VALUES ('Foreign Filing Information', ?, 1, 'T')"),
                    {GroupId(295, "Foreign Filing Information")});
    // No panel is named, so this answers every panel of the category.
    client->Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 6"));
    const QList<PdfWord> words = Print(QStringLiteral("Foreign\t"));
    // Points into the list of words, which stays valid because the list is not changed afterwards.
    // The assertion below stops the test if the amount was not found.
    const PdfWord *value = nullptr;
    for (const PdfWord &w : words)
        if (w.text == QLatin1String("4,321"))
            value = &w;
    ASSERT_NE(value, nullptr) << PagesAfterCover(words).join(QLatin1Char('\n')).toStdString();
    for (const PdfWord &w : words) {
        // Positions start afresh on each page, so only words on the amount's own page are
        // compared. They grow downwards: a header is above the row when its bottom edge is less
        // than the top edge of the amount.
        if (w.page == value->page && (w.text == QLatin1String("employer") || w.text == QLatin1String("currency."))) {
            EXPECT_LT(w.yMax, value->yMin) << w.text.toStdString();
        }
    }
}

} // namespace

namespace {

// A person who is no dependent prints where the dependent's name would: the
// taxpayer on the education page, a non-dependent child on the adoption page.
TEST_F(PrintSectionsTest, PersonsOutsideTheDependentsPrintByName)
{
    Person("Taxpayer", "Ann", "Lee");
    client->Execute(QStringLiteral("INSERT INTO [Form 324] ([Group Name], [Group ID], [TSJ], [Print TSJ], "
                                   "[Qualified Expenses]) VALUES ('Education Credits', ?, 'T', 'T', 1500)"),
                    {GroupId(324, "Education Credits")});
    // The child has ND Number -1 and brings the name in the row itself, so there is no dependent
    // to take it from.
    client->Execute(QStringLiteral("INSERT INTO [Form 323] ([Group Name], [Group ID], [ND Number], [First Name], "
                                   "[Qualified Adoption Expense For This Year]) VALUES ('Adoption Expenses', ?, -1, 'Rosa', 2500)"),
                    {GroupId(323, "Adoption Expenses")});
    // The panel and both questions are answered so that the two pages can print at all; each is
    // then found by its amount, 1,500 or 2,500.
    PanelInUse(7, 2);
    StoredAnswer("Misccat", "oppAdoption", "Y");
    StoredAnswer("Misccat", "oppEducation", "Y");

    const QList<PdfWord> words = Print(QStringLiteral("Miscellaneous\t"));
    const QStringList pages = PagesAfterCover(words);
    const QString all = pages.join(QLatin1Char('\n'));
    const int education = PageWith(pages, "1,500");
    ASSERT_GE(education, 0) << all.toStdString();
    // The person on the caption's line (pages after the cover count from 2).
    const PdfWord *persons = FindPdfWord(words, QStringLiteral("persons:"), education + 2);
    ASSERT_NE(persons, nullptr) << pages[education].toStdString();
    // The taxpayer's name may also stand at the top of the page, so finding it somewhere on the
    // page would prove little. It has to be on the caption's line, with its top edge less than 2
    // points from that of "persons:".
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const PdfWord &w) {
        return w.page == persons->page && w.text == QLatin1String("Ann") && std::abs(w.yMin - persons->yMin) < 2;
    })) << pages[education].toStdString();
    const int adoption = PageWith(pages, "2,500");
    ASSERT_GE(adoption, 0) << all.toStdString();
    EXPECT_TRUE(pages[adoption].contains(QLatin1String("Rosa"))) << pages[adoption].toStdString();
}

} // namespace

namespace {

// Points print their Form 1098 question once, though the form keeps two
// boxes for it (one shown by the refinancing answer).
TEST_F(PrintSectionsTest, PointsAskForForm1098Once)
{
    Person("Taxpayer", "Ann", "Lee");
    client->Execute(QStringLiteral("INSERT INTO [Form 132] ([Group Name], [Group ID], [Description/Name], [Code], [Amount]) "
                                   "VALUES ('Deductible Points', ?, 'Main St home', 'X', 1800)"),
                    {GroupId(132, "Deductible Points")});
    PanelInUse(3, 1);
    const QStringList pages = PagesAfterCover(Print(QStringLiteral("Real Estate\t")));
    const int points = PageWith(pages, "1,800");
    ASSERT_GE(points, 0) << pages.join(QLatin1Char('\n')).toStdString();
    // The count is taken on the page of the points alone, which is found by their amount. Two
    // boxes printed side by side would give 2.
    EXPECT_EQ(pages[points].count(QLatin1String("Was Form 1098 received")), 1) << pages[points].toStdString();
    EXPECT_TRUE(pages[points].contains(QLatin1String("current year? No"))) << pages[points].toStdString();
}

} // namespace
