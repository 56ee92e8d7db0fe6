#include "tests/PLPrint/PrintSectionsFixture.h"
#include "tests/support/QStringPrinter.h"

#include <cmath>
#include <functional>

namespace {

// A married household printed for what it holds: whose each item is, and
// nothing captioned, headed or printed that holds nothing.
class PrintedBlanksTest : public PrintSectionsTest {
protected:
    void SetUp() override
    {
        PrintSectionsTest::SetUp();
        clientData.FirmShowDetail = true;
        MarriedKents();
    }
    void MarriedKents()
    {
        Person("Taxpayer", "Robert", "Kent");
        Person("Spouse", "Linda", "Kent");
        FilingStatus("2");
        Run("UPDATE [Panel Status] SET [Answer] = 'Y'");
    }
    void Run(const char *sql, const QList<Variant> &values = {}) { client->Execute(QString::fromLatin1(sql), values); }
    Variant Id(int form, const char *group) { return Variant(GroupId(form, group)); }
    void FilingStatus(const char *status)
    {
        Run("UPDATE [Form 101] SET [Filing Status] = ? WHERE [Group Name] = 'Taxpayer'", {QString::fromLatin1(status)});
    }
    // The text of each page of the sections printed from a client store of
    // the household's own, as the program keeps it open (a dependent's name
    // is looked up through it), after `fill` put rows in it.
    QStringList PrintedFromStore(const QString &sections, const std::function<void()> &fill)
    {
        QStringList pages;
        InOwnStore([&](CClientData &store) {
            store.FirmShowDetail = true;
            MarriedKents();
            fill();
            pages = PageTexts(PrintSections(definitions, client, &store, sections, pdfPath));
        });
        return pages;
    }
    // Whether a word `right` stands on the line of a word `left`, to its right.
    static bool SameLine(const QList<PdfWord> &words, const char *left, const char *right)
    {
        for (const PdfWord &l : words)
            if (l.text == QLatin1String(left))
                for (const PdfWord &r : words)
                    if (r.page == l.page && r.text == QLatin1String(right) && std::abs(r.yMin - l.yMin) < 2 && r.xMin > l.xMax)
                        return true;
        return false;
    }
};

// A sheet's free rows print under the line its screen shows between them
// and the fixed rows ("Other rental income (describe below):"), and that
// line prints only above a free row: a rental's income and expenses, a
// person's foreign housing. Every fixed row prints with its caption.
TEST_F(PrintedBlanksTest, FreeRowsPrintUnderTheLineThatAsksForThem)
{
    Run("INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Prop Location], [Kind of Prop]) "
        "VALUES ('General', ?, 1, 'Elm St', 'House')",
        {Id(211, "General")});
    const char *line = "INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Description], [Amount], "
                       "[X if Inc / Owner occup]) VALUES (?, ?, 1, ?, ?, ?)";
    Run(line, {QStringLiteral("Rental Income"), 21102, Variant(), 12000, QStringLiteral("X")});
    Run(line, {QStringLiteral("Other Income and Expenses"), Id(211, "Other Income and Expenses"),
               QStringLiteral("Pet deposit forfeited"), 1500, QStringLiteral("X")});
    Run(line, {QStringLiteral("Other Income and Expenses"), Id(211, "Other Income and Expenses"),
               QStringLiteral("Laundry machines"), 850, QStringLiteral("X")});
    Run(line, {QStringLiteral("Rental Expenses"), 21107, Variant(), 400, Variant()});
    Run("INSERT INTO [Form 295] ([Group Name], [Group ID], [Entity], [TS]) VALUES ('Foreign Filing Information', ?, 1, 'T')",
        {Id(295, "Foreign Filing Information")});
    const char *housing = "INSERT INTO [Form 998] ([Group Name], [Group ID], [Entity], [Description], [Amount]) "
                          "VALUES ('Housing Expenses', ?, 1, ?, ?)";
    Run(housing, {9981, Variant(), 900});
    Run(housing, {Id(998, "Housing Expenses"), QStringLiteral("Doorman tips"), 120});
    const QList<PdfWord> words = Print(QStringLiteral("Real Estate\tForeign\t"));
    const QStringList pages = PageTexts(words);
    const QString all = pages.join(QLatin1Char('\n'));
    // The lines starting with these words, one below another on one page.
    const auto inOrder = [&](std::initializer_list<const char *> lines) {
        QList<const PdfWord *> found;
        for (const char *text : lines)
            for (const PdfWord &w : words)
                if (w.text == QLatin1String(text) && w.xMin < 60 && (found.isEmpty() || w.page == found.last()->page)) {
                    found << &w;
                    break;
                }
        for (qsizetype i = 1; i < found.size(); ++i)
            if (found[i]->yMin <= found[i - 1]->yMin)
                return false;
        return found.size() == qsizetype(lines.size());
    };
    const QString income = pages.value(PageWith(pages, "Rents received"));
    EXPECT_TRUE(Holds(income, {"Rents received", "Other rental income (describe below):", "Pet deposit forfeited",
                               "Laundry machines"}) &&
                inOrder({"Rents", "Other", "Pet", "Laundry"}) && SameLine(words, "Rents", "12,000") &&
                SameLine(words, "Pet", "1,500") && SameLine(words, "Laundry", "850"))
        << all.toStdString();
    const QString expenses = pages.value(PageWith(pages, "Advertising"));
    EXPECT_TRUE(Holds(expenses, {"Advertising", "Utilities"}) && SameLine(words, "Insurance", "400") &&
                Lacks(expenses, {"describe below"}))
        << all.toStdString();
    const QString home = pages.value(PageWith(pages, "Nonrefundable"));
    EXPECT_TRUE(Holds(home, {"Rent", "Nonrefundable fees paid for securing a leasehold", "Other (please describe below):",
                             "Doorman tips"}) &&
                inOrder({"Nonrefundable", "Other", "Doorman"}) && SameLine(words, "Doorman", "120"))
        << all.toStdString();
}

// The federal payments print as their grid shows them, under its headings
// (Description, Amount, Date), each payment on its line beside its caption
// numbered as the grid numbers its rows, four to a record of the group;
// a due date the form fills in advance prints beside a payment alone: a
// record's fourth date with no payment prints nothing, and a record of
// dates alone no line (its rows keep their numbers).
TEST_F(PrintedBlanksTest, FederalPaymentsPrintAsTheGridShowsThem)
{
    Run("INSERT INTO [Form 332] ([Group Name], [Group ID], [Payment 1]) VALUES ('Miscellaneous', ?, 900)",
        {Id(332, "Miscellaneous")});
    const char *payments = "INSERT INTO [Form 332] ([Group Name], [Group ID], [Payment 1], [Date 1], [Payment 2], [Date 2], "
                           "[Payment 3], [Date 3], [Date 4]) VALUES ('Federal Tax Payments', ?, ?, ?, ?, ?, ?, ?, ?)";
    Run(payments, {Id(332, "Federal Tax Payments"), 500, QStringLiteral("04/16/01"), 600, QStringLiteral("06/15/01"), 700,
                   QStringLiteral("09/17/01"), QStringLiteral("01/15/02")});
    Run(payments, {Id(332, "Federal Tax Payments"), Variant(), QStringLiteral("04/15/02"), Variant(), QStringLiteral("06/17/02"),
                   Variant(), QStringLiteral("09/16/02"), QStringLiteral("01/15/03")});
    Run(payments, {Id(332, "Federal Tax Payments"), Variant(), Variant(), 800, QStringLiteral("12/20/01"), Variant(), Variant(),
                   Variant()});
    const QList<PdfWord> words = Print(QStringLiteral("Miscellaneous\t"));
    const QStringList pages = PageTexts(words);
    const QString paid = Titled(pages, "Federal Estimated Tax Payments").value(0);
    EXPECT_TRUE(Holds(paid, {"Description Amount Date"}) &&
                Lacks(paid, {"Payment 4", "Payment 5", "Payment 9", "01/15/2002", "2003", "Date paid"}))
        << paid.toStdString();
    // The words of an amount's line, left to right.
    const auto line = [&](const char *amount) {
        const auto at = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == QLatin1String(amount); });
        QList<PdfWord> on;
        for (const PdfWord &w : words)
            if (at != words.end() && w.page == at->page && std::abs(w.yMin - at->yMin) < 2)
                on << w;
        std::sort(on.begin(), on.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
        QStringList text;
        for (const PdfWord &w : on)
            text << w.text;
        return text.join(QLatin1Char(' '));
    };
    EXPECT_EQ(line("500"), QStringLiteral("Payment 1 500 04/16/2001"));
    EXPECT_EQ(line("600"), QStringLiteral("Payment 2 600 06/15/2001"));
    EXPECT_EQ(line("700"), QStringLiteral("Payment 3 700 09/17/2001"));
    EXPECT_EQ(line("800"), QStringLiteral("Payment 10 800 12/20/2001")) << "the second record of dates alone keeps its rows' numbers";
}

// A married client's cash gifts each print beside their contributor as the
// sheet shows it (Joint, or a first name); a single client's sheet has no
// contributor column, and neither has the page.
TEST_F(PrintedBlanksTest, CashGiftsNameTheirContributors)
{
    const char *gift = "INSERT INTO [Form 133] ([Group Name], [Group ID], [Description], [Amount], [TSJ]) "
                       "VALUES ('Misc Contributions', ?, ?, ?, ?)";
    Run(gift, {Id(133, "Misc Contributions"), QStringLiteral("Redcross"), 100, QStringLiteral("J")});
    Run(gift, {Id(133, "Misc Contributions"), QStringLiteral("Foodbank"), 200, QStringLiteral("T")});
    Run(gift, {Id(133, "Misc Contributions"), QStringLiteral("Library"), 300, QStringLiteral("S")});

    QList<PdfWord> words = Print(QStringLiteral("Deductions\t"));
    QString page = Titled(PageTexts(words), "Cash Contributions").value(0);
    EXPECT_TRUE(Holds(page, {"Organization", "Amount", "Contributor"})) << page.toStdString();
    for (const auto &[organization, contributor] : {std::pair{"Redcross", "Joint"}, {"Foodbank", "Robert"}, {"Library", "Linda"}})
        EXPECT_TRUE(SameLine(words, organization, contributor)) << organization << " " << contributor << "\n" << page.toStdString();

    FilingStatus("1");
    words = Print(QStringLiteral("Deductions\t"));
    page = Titled(PageTexts(words), "Cash Contributions").value(0);
    EXPECT_TRUE(Holds(page, {"Redcross", "100", "Library", "300"}) && Lacks(page, {"Contributor", "Joint", "Robert Linda"}))
        << page.toStdString();
}

// The interest and dividend pages head the columns the screen shows in the
// screen's words.
TEST_F(PrintedBlanksTest, InterestAndDividendColumnsAreHeadedAsOnTheScreen)
{
    Run("INSERT INTO [Form 152] ([Group Name], [Group ID], [TSJ], [Source], [Savings/Loans Bank and Other], "
        "[US Bonds and Obligations]) VALUES ('Interest Income', ?, 'J', 'Elm Bank', 400, 90)",
        {Id(152, "Interest Income")});
    Run("INSERT INTO [Form 153] ([Group Name], [Group ID], [TSJ], [Source], [Ordinary Dividends], "
        "[Total Capital Gain Distribution]) VALUES ('Dividend Income', ?, 'T', 'Oak Fund', 250, 75)",
        {Id(153, "Dividend Income")});
    const QStringList pages = PageTexts(Print(QStringLiteral("Investments\t")));
    const QString interest = Titled(pages, "Investments - Interest Income").value(0);
    EXPECT_TRUE(Holds(interest, {"Name of Payor", "Interest Received By", "Savings and Loans, Banks, and Other Interest",
                                 "U.S. Bonds and Obligations Interest", "Elm Bank", "Joint", "400", "90"}) &&
                Lacks(interest, {"Payer", "Banks, Savings"}))
        << interest.toStdString();
    const QString dividends = Titled(pages, "Investments - Dividend Income").value(0);
    // (two headings side by side, their wrapped words read in turn)
    EXPECT_TRUE(Holds(dividends, {"Name of Payor", "Dividend Received By", "Ordinary Total Capital Dividends Gain Distributions",
                                  "Oak Fund", "Robert", "250", "75"}) &&
                dividends.count(QLatin1String("Distributions")) == 1 && Lacks(dividends, {"Payer"}))
        << dividends.toStdString();
}

// The interest page prints a payer a line, close under the columns'
// headings; a payer's details (withholding, foreign tax, the kind of
// special interest) print on a page of their own under the payer's name,
// and only a payer with details prints there.
TEST_F(PrintedBlanksTest, PayersPrintALineEachTheirDetailsApart)
{
    const char *payer = "INSERT INTO [Form 152] ([Group Name], [Group ID], [TSJ], [Source], [Savings/Loans Bank and Other]) "
                        "VALUES ('Interest Income', ?, 'J', ?, ?)";
    Run(payer, {Id(152, "Interest Income"), QStringLiteral("Elm Bank"), 400});
    Run(payer, {Id(152, "Interest Income"), QStringLiteral("Oak Bank"), 300});
    Run(payer, {Id(152, "Interest Income"), QStringLiteral("Ash Bank"), 200});
    QList<PdfWord> words = Print(QStringLiteral("Investments\t"));
    QStringList pages = PageTexts(words);
    QStringList interest = Titled(pages, "Investments - Interest Income");
    ASSERT_EQ(interest.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    const int rowsPage = int(pages.indexOf(interest[0])) + 2;
    const PdfWord *elm = FindPdfWord(words, QStringLiteral("Elm"), rowsPage), *oak = FindPdfWord(words, QStringLiteral("Oak"), rowsPage),
                  *ash = FindPdfWord(words, QStringLiteral("Ash"), rowsPage);
    ASSERT_TRUE(elm && oak && ash) << interest[0].toStdString();
    const double line = elm->yMax - elm->yMin;
    double headings = 0; // the bottom of the columns' headings
    for (const PdfWord &w : words)
        if (w.page == rowsPage && w.yMax < elm->yMin)
            headings = std::max(headings, w.yMax);
    EXPECT_LT(oak->yMin - elm->yMin, 1.6 * line);
    EXPECT_NEAR(ash->yMin - oak->yMin, oak->yMin - elm->yMin, 0.5);
    EXPECT_LT(elm->yMin - headings, 2.5 * line);

    Run("UPDATE [Form 152] SET [Federal Withholding] = 45 WHERE [Source] = 'Oak Bank'");
    pages = PageTexts(Print(QStringLiteral("Investments\t")));
    interest = Titled(pages, "Investments - Interest Income");
    ASSERT_EQ(interest.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(interest[0], {"Elm Bank", "Oak Bank", "300"}) && Lacks(interest[0], {"Federal income tax withheld:", "45"}))
        << interest[0].toStdString();
    EXPECT_TRUE(Holds(interest[1], {"Other Interest Items", "Name of Payor", "Oak Bank", "Federal income tax withheld:", "45"}) &&
                Lacks(interest[1], {"Elm", "Ash", "400"}))
        << interest[1].toStdString();
}

// A page prints a caption only beside what it names: a vehicle with its
// description and business miles alone, a W-2 with its wages, a household
// employee with one amount, a rental with its income, the married client's
// phones with the taxpayer's alone. A ticked "Check if complete" prints its
// mark, an unticked one nothing.
TEST_F(PrintedBlanksTest, CaptionsPrintOnlyBesideWhatTheyName)
{
    BusinessAndFarm();
    Run("UPDATE [Form 101] SET [Daytime PH] = '555-0101' WHERE [Group Name] = 'Taxpayer'");
    Run("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Attachment Code], [Attachment Entity]) "
        "VALUES ('Allocation', ?, 7, 1, 1)",
        {Id(138, "Allocation")});
    const char *vehicle = "INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Vehicle Description], "
                          "[Total Business Miles], [Complete]) VALUES ('Depreciation Information', ?, 7, ?, ?, ?)";
    Run(vehicle, {Id(138, "Depreciation Information"), QStringLiteral("Delivery van"), 4100, 0});
    Run(vehicle, {Id(138, "Depreciation Information"), QStringLiteral("Sedan"), 900, 1});
    Run("INSERT INTO [Form 352] ([Group Name], [Group ID], [TS], [Employer's Name], [Taxable Wages]) "
        "VALUES ('Wages', ?, 'S', 'Troy Foods', 31000)",
        {Id(352, "Wages")});
    Run("INSERT INTO [Form 343] ([Group Name], [Group ID], [Entity], [Employee Name], [Federal Withheld], [Proformaed]) "
        "VALUES ('Household Employee', ?, 1, 'Nan Ives', 250, False)",
        {Id(343, "Household Employee")});
    Run("INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Prop Location], [Kind of Prop]) "
        "VALUES ('General', ?, 1, 'Elm St', 'House')",
        {Id(211, "General")});
    const QStringList pages = PageTexts(Print(QStringLiteral("Personal\tEmployment\tReal Estate\t")));
    const QString all = pages.join(QLatin1Char('\n'));

    const QString vehicles = Titled(pages, "Vehicle Information").join(QLatin1Char('\n'));
    EXPECT_TRUE(Holds(vehicles, {"Vehicle description: Delivery van", "Business miles: 4,100", "Business miles: 900",
                                 "Check if complete X"}) &&
                vehicles.count(QLatin1String("Check if complete")) == 1 &&
                Lacks(vehicles, {"Total miles:", "Commuting miles", "Fair market value of leased vehicle:", "Interest:",
                                 "Gasoline and oil:", "Check if complete No", "Actual Expenses"}))
        << vehicles.toStdString();
    const QString w2 = Titled(pages, "Troy Foods").join(QLatin1Char('\n'));
    EXPECT_TRUE(Holds(w2, {"31,000"}) && Lacks(w2, {"Advanced EIC payment:", "Federal income tax withheld:"})) << w2.toStdString();
    const QString employee = Titled(pages, "Household Employee Information").join(QLatin1Char('\n'));
    EXPECT_TRUE(Holds(employee, {"Nan Ives", "Federal income tax withheld: 250"}) &&
                Lacks(employee, {"Wages subject to FUTA tax:", "Advance earned income credit", "Wages subject to Medicare taxes:",
                                 "Wages subject to Social Security taxes:", "2000"}))
        << employee.toStdString();
    const QString rental = Titled(pages, "Elm St").join(QLatin1Char('\n'));
    EXPECT_TRUE(Holds(rental, {"House"}) && Lacks(rental, {"Ownership percentage"})) << rental.toStdString();
    const QString address = pages.value(PageWith(pages, "555-0101"));
    EXPECT_TRUE(Holds(address, {"Robert:", "555-0101"}) && Lacks(address, {"Linda:"})) << all.toStdString();
}

// A panel's question whose stored answer is blanks (as an older file keeps
// one it never asked) prints nothing: Foreign's wage and taxes questions.
TEST_F(PrintedBlanksTest, APanelQuestionAnsweredWithBlanksPrintsNothing)
{
    StoredAnswer("Foreign", "oppAssignmentCountry", "Y");
    StoredAnswer("Foreign", "oppAssignmentLocation", "N");
    Run("UPDATE [Panel Status] SET [Answer] = ' ' WHERE [Category #] = 6 AND [Panel #] IN (1, 2)");
    const QString general = Titled(PageTexts(Print(QStringLiteral("Foreign\t"))), "Foreign - General Information").join(u'\n');
    EXPECT_TRUE(Holds(general, {"Did you work in a country other than your home country? Yes",
                                "Did you work outside the United States? No"}) &&
                Lacks(general, {"Did you receive any wages from foreign sources?", "Did you pay any foreign taxes?"}))
        << general.toStdString();
}

// Last year's columns print only where last year's amounts are: the taxes
// and medical grids of a client without prior-year data print each person's
// column under the person's name alone, no year, as the screen shows it; a
// prior-year amount brings both years' headings.
TEST_F(PrintedBlanksTest, PriorYearColumnsPrintOnlyAboveLastYearsAmounts)
{
    const char *line = "INSERT INTO [3 Column TSJ] ([Group ID], [Group Name], [Description], [Amount - T], [Prior - T]) "
                       "VALUES (?, ?, ?, ?, ?)";
    Run(line, {1311, QStringLiteral("Medical"), QStringLiteral("Eye glasses"), 120, Variant()});
    Run(line, {1312, QStringLiteral("Taxes"), QStringLiteral("Boat tax"), 60, Variant()});
    QStringList pages = PageTexts(Print(QStringLiteral("Deductions\t")));
    const QString medical = Titled(pages, "Deductions - Medical Expenses").value(0);
    const QString taxes = Titled(pages, "Boat tax").value(0);
    // The page's header names the program's year and each person once.
    const auto years = [](const QString &page) { return page.count(QLatin1String("2001")) - 1; };
    EXPECT_TRUE(Holds(medical, {"Eye glasses", "120", "Description Robert"}) && Lacks(medical, {"2000", "Joint"}) &&
                medical.count(QLatin1String("Linda")) == 1 && years(medical) == 0)
        << medical.toStdString();
    EXPECT_TRUE(Holds(taxes, {"Boat tax", "60"}) && Lacks(taxes, {"2000"}) && years(taxes) == 0) << taxes.toStdString();

    Run("UPDATE [3 Column TSJ] SET [Prior - T] = 110 WHERE [Description] = 'Eye glasses'");
    pages = PageTexts(Print(QStringLiteral("Deductions\t")));
    const QString prior = Titled(pages, "Deductions - Medical Expenses").value(0);
    EXPECT_TRUE(Holds(prior, {"Robert 2001 2000", "110", "120"}) && years(prior) == 1) << prior.toStdString();
}

// A person's page prints where the person holds something on it or on a
// page printed for the person: the spouse with no foreign work answers has
// no page of her name alone, but her housing answers print.
TEST_F(PrintedBlanksTest, APersonsPageHoldingNothingIsNotPrinted)
{
    const char *person = "INSERT INTO [Form 295] ([Group Name], [Group ID], [Entity], [TS], "
                         "[Were You On assignment For The Entire Year?]) VALUES ('Foreign Filing Information', ?, ?, ?, ?)";
    Run(person, {Id(295, "Foreign Filing Information"), 1, QStringLiteral("T"), QStringLiteral("Y")});
    Run(person, {Id(295, "Foreign Filing Information"), 2, QStringLiteral("S"), Variant()});
    QStringList pages = PageTexts(Print(QStringLiteral("Foreign\t")));
    QStringList work = Titled(pages, "Foreign - Foreign Work Information");
    ASSERT_EQ(work.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(work[0], {"Work Information Robert", "entire year? Yes"})) << work[0].toStdString();

    Run("INSERT INTO [Form 296] ([Group Name], [Group ID], [Entity], [Name Of Family Members Living With You]) "
        "VALUES ('Foreign Filing Information', ?, 2, 'Cyd all year')",
        {Id(296, "Foreign Filing Information")});
    pages = PageTexts(Print(QStringLiteral("Foreign\t")));
    const QString housing = Titled(pages, "Cyd all year").value(0);
    EXPECT_TRUE(Holds(housing, {"Foreign Housing Information", "Linda"})) << pages.join(QLatin1Char('\n')).toStdString();
}

// A dependent's details page prints for a dependent with an answer that
// prints: a young child whose only stored answer is the one the form's
// rule gave while the question was hidden (printed as not asked) has no
// page of the child's name alone.
TEST_F(PrintedBlanksTest, ADependentWithoutDetailsHasNoDetailsPage)
{
    const char *dependent = "INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Last Name], [DOB], [Months], "
                            "[Yes1], [Yes5], [PrtYes1], [PrtYes2], [PrtYes3], [PrtYes4], [PrtYes5], [PrtYes6]) "
                            "VALUES ('Dependents', ?, ?, 'Kent', '1996-04-02', 12, ?, 'N', ?, 'A', 'A', 'A', 'A', 'A')";
    Run(dependent, {Id(101, "Dependents"), QStringLiteral("Cyd"), QStringLiteral("1"), QStringLiteral("1")});
    Run(dependent, {Id(101, "Dependents"), QStringLiteral("Eli"), Variant(), Variant()});
    const QStringList pages = PageTexts(Print(QStringLiteral("Personal\t")));
    const QStringList details = Titled(pages, "Additional Dependent Information");
    ASSERT_EQ(details.size(), 1) << details.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(details[0], {"Cyd", "Was Cyd disabled during 2001? Yes"}) && Lacks(details[0], {"Eli", "student"}))
        << details[0].toStdString();
    EXPECT_GE(PageWith(pages, "Eli"), 0) << pages.join(QLatin1Char('\n')).toStdString();
}

// The IRA pages print what was answered alone: a contribution's payer,
// person, one question and one amount, under this year's heading alone; a
// question whose kept value is none of its answers (the screen shows it
// unanswered) prints nothing, caption included; a distribution with last
// year's amount alone prints it under last year's heading.
TEST_F(PrintedBlanksTest, IraPagesPrintWhatWasAnswered)
{
    Run("INSERT INTO [Form 339] ([Group Name], [Group ID], [Name of Payor], [TS], [Qualified Employee Retirement Plan Code], "
        "[Has TP ever made a Non-Ded Contr], [Roth IRA Contrib made on This Years Return]) "
        "VALUES ('IRA Information', ?, 'Fidelity', 'S', '1', '0', 500)",
        {Id(339, "IRA Information")});
    Run("INSERT INTO [Form 353] ([Group Name], [Group ID], [X If IRA Distribution], [Name of Payer], [Gross Distribution - P]) "
        "VALUES ('Pension & Annuity Income', ?, 'X', 'Vanguard', 900)",
        {Id(353, "Pension & Annuity Income")});
    const QStringList pages = PageTexts(Print(QStringLiteral("Retirement\t")));
    const QString contributions = Titled(pages, "Retirement - IRA Contributions").value(0);
    EXPECT_TRUE(Holds(contributions, {"Fidelity", "Person for whom contribution was made: Linda", "retirement plan? Yes",
                                      "Total amount contributed to Roth IRA for 2001: 500", "2001"}) &&
                Lacks(contributions, {"non-deductible", "Amount contributed to IRA in 2001", "in 2002", "2000"}))
        << contributions.toStdString();
    const QString distributions = Titled(pages, "Retirement - IRA Distributions").value(0);
    EXPECT_TRUE(Holds(distributions, {"Vanguard", "2000", "Gross IRA distribution received in 2001: 900"}) &&
                Lacks(distributions, {"Person who received", "Taxable amount", "withheld", "rolled over", "Roth conversion",
                                      "2001 2000"}))
        << distributions.toStdString();
}

// A household employee added by name with nothing answered prints the
// name alone on the category's page and has no details page.
TEST_F(PrintedBlanksTest, AnUnansweredHouseholdEmployeeHasNoDetailsPage)
{
    Run("INSERT INTO [Form 343] ([Group Name], [Group ID], [Entity], [Employee Name], [Proformaed]) "
        "VALUES ('Household Employee', ?, 1, 'Nan Ives', False)",
        {Id(343, "Household Employee")});
    const QStringList pages = PageTexts(Print(QStringLiteral("Employment\t")));
    const QString all = pages.join(QLatin1Char('\n'));
    const QString employees = Titled(pages, "Employment - Household Employees").value(0);
    EXPECT_TRUE(Holds(employees, {"Enter the full name of the household employee: Nan Ives"}) &&
                Lacks(employees, {"Who paid", "identification number", "$1,300", "withheld", "$1,000"}))
        << all.toStdString();
    EXPECT_TRUE(Titled(pages, "Household Employee Information").isEmpty()) << all.toStdString();
    EXPECT_TRUE(Lacks(all, {"Federal Unemployment", "FUTA", "Social Security, Medicare", "Check if complete"})) << all.toStdString();
}

// A label heading boxes prints only above or beside one of them printed: a
// prior year's caption whose amount the form shows in a label of its own
// (not printed) never, a child's income heading above its amounts given,
// and an installment sale's price heading in the sale's block beside a
// sale with a part of its price given alone (not one with its cost alone).
TEST_F(PrintedBlanksTest, LabelsPrintOnlyAboveTheirBoxesPrinted)
{
    Run("INSERT INTO [Form 311] ([Group Name], [Group ID], [Care Provider Name], [Amt Pd in 97]) "
        "VALUES ('Providers', ?, 'Tot Spot', 800)",
        {Id(311, "Providers")});
    Run("INSERT INTO [Form 311] ([Group Name], [Group ID], [Qualified Expenses]) VALUES ('Persons', ?, 450)",
        {Id(311, "Persons")});
    Run("INSERT INTO [Form 337] ([Group Name], [Group ID], [Childs Full Name], [Taxable Interest income]) "
        "VALUES ('Form 8814 - Report Childs Int & Div', ?, 'Cyd Kent', 300)",
        {Id(337, "Form 8814 - Report Childs Int & Div")});
    const char *sale = "INSERT INTO [Form 194] ([Group Name], [Group ID], [Entity], [Property Description], "
                       "[Sales Price-Cash Down Payment], [Total Cost or Basis], [X If New Installment]) "
                       "VALUES ('Sale Information', ?, ?, ?, ?, ?, 'X')";
    Run(sale, {Id(194, "Sale Information"), 1, QStringLiteral("Lot 7"), 5000, Variant()});
    Run(sale, {Id(194, "Sale Information"), 2, QStringLiteral("Lot 9"), Variant(), 7000});
    const QStringList pages = PageTexts(Print(QStringLiteral("Employment\tInvestments\t")));
    const QString all = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(Holds(all, {"Tot Spot", "Amount paid in 2001: 800", "Qualified expenses: 450"}) &&
                Lacks(all, {"Prior year amount:", "Qualified expenses in 2000:"}))
        << all.toStdString();
    const QString child = pages.value(PageWith(pages, "Taxable interest:"));
    EXPECT_TRUE(Holds(child, {"Interest Income: Taxable interest: 300"}) && Lacks(child, {"Dividend Income:"}))
        << all.toStdString();
    const QString sales = pages.value(PageWith(pages, "Lot 9"));
    EXPECT_EQ(sales.count(QLatin1String("Sales Price:")), 1) << sales.toStdString();
    EXPECT_TRUE(Holds(sales, {"Sales Price: Cash down payment: 5,000", "Lot 9 Total cost or basis: 7,000"})) << sales.toStdString();
}

// A K-1's portfolio heading prints above a portfolio line given, and its
// interest heading above an interest line given: a partnership with a
// dividend alone prints the first, one with ordinary income alone neither.
TEST_F(PrintedBlanksTest, NestedLineHeadingsPrintAboveTheirLinesGiven)
{
    const char *k1 = "INSERT INTO [K-1 Data] ([Entity], [Code], [Form], [Name of Passthrough Entity], [Classification Code]) "
                     "VALUES (?, 'P', '1065', ?, '1')";
    Run(k1, {1, QStringLiteral("Alder LP")});
    Run(k1, {2, QStringLiteral("Birch Partners")});
    Run("INSERT INTO [K-1 Data2] ([Entity], [Line 4b]) VALUES (1, 50)");
    Run("INSERT INTO [K-1 Data2] ([Entity], [Line 1a]) VALUES (2, 1000)");
    const QStringList pages = PageTexts(Print(QStringLiteral("Investments\t")));
    const QString alder = Titled(pages, "Alder LP").value(0), birch = Titled(pages, "Birch Partners").value(0);
    EXPECT_TRUE(Holds(alder, {"4. Portfolio income (loss): b. Dividend: 50"}) && Lacks(alder, {"a. Interest:"})) << alder.toStdString();
    EXPECT_TRUE(Holds(birch, {"Detailed Information:", "1,000"}) && Lacks(birch, {"Portfolio", "Interest:"})) << birch.toStdString();
}

// A rental whose only use answer is none of the question's answers has no
// Rental Use page; one with an answer given prints it under its name.
TEST_F(PrintedBlanksTest, ARentalWhoseUseAnswersPrintNothingHasNoUsePage)
{
    const char *property = "INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Prop Location], [Kind of Prop]) "
                           "VALUES ('General', ?, ?, ?, 'House')";
    Run(property, {Id(211, "General"), 1, QStringLiteral("Elm St")});
    Run(property, {Id(211, "General"), 2, QStringLiteral("Oak Ave")});
    const char *use = "INSERT INTO [Form 212] ([Group Name], [Group ID], [Entity], [Yes1], [Yes2]) "
                      "VALUES ('Rental Of Vacation Home', ?, ?, ?, ?)";
    Run(use, {Id(212, "Rental Of Vacation Home"), 1, QStringLiteral("X"), Variant()});
    Run(use, {Id(212, "Rental Of Vacation Home"), 2, Variant(), QStringLiteral("N")});
    const QStringList pages = PageTexts(Print(QStringLiteral("Real Estate\t")));
    const QStringList uses = Titled(pages, "Rental Use");
    ASSERT_EQ(uses.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(uses[0], {"Rental Use", "Oak Ave", "In 2001", "Did you sell or dispose of the rental property? No"}) &&
                Lacks(uses[0], {"Elm St", "acquire"}))
        << uses[0].toStdString();
}

// A qualifying person whose number names no dependent prints nothing: alone
// the person brings no Qualifying Persons page or heading; beside one who
// names a dependent, the page prints that one alone.
TEST_F(PrintedBlanksTest, AQualifyingPersonNamingNoDependentPrintsNothing)
{
    const char *person = "INSERT INTO [Form 311] ([Group Name], [Group ID], [Dependent Number]) VALUES ('Persons', ?, ?)";
    const char *dependent = "INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Dependent Number]) "
                            "VALUES ('Dependents', ?, 'Cyd', 1)";
    QStringList pages = PrintedFromStore(QStringLiteral("Employment\t"), [&] {
        Run(dependent, {Id(101, "Dependents")});
        Run(person, {Id(311, "Persons"), 7});
    });
    QString all = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(Lacks(all, {"Qualifying Persons Expenses", "Qualifying Person Information", "Qualifying person:"}))
        << all.toStdString();

    pages = PrintedFromStore(QStringLiteral("Employment\t"), [&] {
        Run(dependent, {Id(101, "Dependents")});
        Run(person, {Id(311, "Persons"), 7});
        Run(person, {Id(311, "Persons"), 1});
    });
    all = pages.join(QLatin1Char('\n'));
    const QString persons = Titled(pages, "Qualifying Persons Expenses").value(0);
    EXPECT_TRUE(Holds(persons, {"Qualifying Person Information", "Qualifying person: Cyd"}) &&
                persons.count(QLatin1String("Qualifying person:")) == 1)
        << all.toStdString();
}

// "Qualified persons:" prints beside a person it names: not beside an
// adoption or education expense whose number names no dependent, though
// the expense prints.
TEST_F(PrintedBlanksTest, QualifiedPersonsPrintOnlyBesideAPersonNamed)
{
    const QStringList pages = PrintedFromStore(QStringLiteral("Miscellaneous\t"), [&] {
        Run("INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Dependent Number]) "
            "VALUES ('Dependents', ?, 'Cyd', 1)",
            {Id(101, "Dependents")});
        const char *education = "INSERT INTO [Form 324] ([Group Name], [Group ID], [Dependent Number], [Qualified Expenses]) "
                                "VALUES ('Education Credits', ?, ?, ?)";
        Run(education, {Id(324, "Education Credits"), 7, 1500});
        Run(education, {Id(324, "Education Credits"), 1, 900});
        Run("INSERT INTO [Form 323] ([Group Name], [Group ID], [Dependent Number], [Qualified Adoption Expense For This Year]) "
            "VALUES ('Adoption Expenses', ?, 7, 2500)",
            {Id(323, "Adoption Expenses")});
        StoredAnswer("Misccat", "oppAdoption", "Y");
        StoredAnswer("Misccat", "oppEducation", "Y");
    });
    const QString all = pages.join(QLatin1Char('\n'));
    const QString education = pages.value(PageWith(pages, "1,500"));
    EXPECT_TRUE(Holds(education, {"Qualified persons: Cyd", "900"}) && education.count(QLatin1String("Qualified persons:")) == 1)
        << all.toStdString();
    const QString adoption = pages.value(PageWith(pages, "2,500"));
    EXPECT_TRUE(Holds(adoption, {"2,500"}) && Lacks(adoption, {"Qualified persons:"})) << all.toStdString();
}

} // namespace
