#include "tests/PLPrint/PrintSectionsFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// What a heading prints over: a year over a column of last year's beside
// it, a heading over what its section printed, in the screen's words.
class PrintedHeadingsTest : public PrintSectionsTest {
protected:
    void Run(const char *sql, const QList<Variant> &values = {}) { client->Execute(QString::fromLatin1(sql), values); }
    Variant Id(int form, const char *group) { return Variant(GroupId(form, group)); }
    // How often a page prints the year as a word of its own, besides the header's "2001 Pelory".
    static int Years(const QString &page, const char *year = "2001")
    {
        return page.split(QLatin1Char(' ')).count(QLatin1String(year)) - (QLatin1String(year) == QLatin1String("2001"));
    }
};

// This year's heading prints only beside last year's: the W-2, the
// household employee, the IRA, pension and Social Security pages of a
// client without last year's amounts print no year over their amounts
// (nor does the W-2's caption frame, the screen's dress), and last year's
// amount brings both years.
TEST_F(PrintedHeadingsTest, AYearPrintsOnlyBesideLastYearsColumn)
{
    Person("Taxpayer", "John", "Lee");
    Person("Spouse", "Mary", "Lee");
    const char *w2 = "INSERT INTO [Form 352] ([Group Name], [Group ID], [TS], [Employer's Name], [Taxable Wages], "
                     "[Taxable Wages - P]) VALUES ('Wages', ?, ?, ?, ?, ?)";
    Run(w2, {Id(352, "Wages"), QStringLiteral("T"), QStringLiteral("Acme Tools"), 52000, Variant()});
    Run(w2, {Id(352, "Wages"), QStringLiteral("S"), QStringLiteral("Prior Co"), 31000, 30000});
    Run("INSERT INTO [Form 343] ([Group Name], [Group ID], [Entity], [Employee Name], [Wages subject to FUTA Tax], "
        "[Proformaed]) VALUES ('Household Employee', ?, 1, 'Rosa Diaz', 4000, False)",
        {Id(343, "Household Employee")});
    const char *distribution = "INSERT INTO [Form 353] ([Group Name], [Group ID], [X If IRA Distribution], [TSJ], "
                               "[Name of Payer], [Gross Distribution]) VALUES ('Pension & Annuity Income', ?, ?, 'T', ?, ?)";
    Run(distribution, {Id(353, "Pension & Annuity Income"), QStringLiteral("X"), QStringLiteral("Desert Trust Co"), 900});
    Run(distribution, {Id(353, "Pension & Annuity Income"), Variant(), QStringLiteral("State Pension"), 12000});
    Run("INSERT INTO [Form 190] ([Group Name], [Group ID], [TSJ], [Benefits Received]) VALUES ('Social Security', ?, 'T', 8000)",
        {Id(190, "Social Security")});
    Run("UPDATE [Panel Status] SET [Answer] = 'Y'");
    const QStringList pages = PageTexts(Print(QStringLiteral("Employment\tRetirement\t")));

    const QStringList w2s = Titled(pages, "W-2 Information");
    const QString acme = Titled(w2s, "Acme Tools").value(0), prior = Titled(w2s, "Prior Co").value(0);
    EXPECT_TRUE(Holds(acme, {"52,000"}) && Lacks(acme, {"Wage and Tax Statement", "W-2 2001"}) && Years(acme) == 0 &&
                Years(acme, "2000") == 0)
        << acme.toStdString();
    EXPECT_TRUE(Holds(prior, {"Mary", "2001 2000", "31,000 30,000"}) && Lacks(prior, {"Wage and Tax Statement"}) &&
                Years(prior) == 1)
        << prior.toStdString();
    for (const char *item : {"Rosa Diaz", "Desert Trust Co", "State Pension", "Retirement - Social Security"}) {
        const QString page = Titled(pages, item).value(0);
        EXPECT_TRUE(!page.isEmpty() && Years(page) == 0 && Years(page, "2000") == 0) << item << "\n" << page.toStdString();
    }
}

// A heading prints over what its part printed: the checklist's Status
// over a status given, the cover's "Prepared by:" over the firm's lines.
TEST_F(PrintedHeadingsTest, HeadingsPrintOverWhatTheyHead)
{
    Run("UPDATE [Questions] SET [Display Code] = 1, [Answer] = NULL WHERE [TextFormID] = 'Cheklist'");
    Run("UPDATE [Panel Status] SET [Answer] = 'Y'");
    QList<PdfWord> words = Print(QStringLiteral("Checklist\t"));
    QString checklist = Titled(PageTexts(words), "Checklist of Documents").value(0);
    EXPECT_TRUE(Holds(checklist, {"Document", "All Forms W-2 received for 2001"}) && Lacks(checklist, {"Status"}))
        << checklist.toStdString();
    const QString cover = PageText(words, 1).join(QLatin1Char(' '));
    EXPECT_TRUE(Holds(cover, {"Prepared for:"}) && Lacks(cover, {"Prepared by:"})) << cover.toStdString();

    Run("UPDATE [Questions] SET [Answer] = '0' WHERE [TextFormID] = 'Cheklist' AND [Description] = 'All Forms W-2 received for 2001'");
    words = Print(QStringLiteral("Checklist\t"));
    checklist = Titled(PageTexts(words), "Checklist of Documents").value(0);
    EXPECT_TRUE(Holds(checklist, {"Document Status", "Sending now"})) << checklist.toStdString();

    // A firm's lines (a job without client facts prints the sample firm) are headed.
    QString error;
    const QList<PdfWord> firm = PrintSections(definitions, client, nullptr, QString(), pdfPath, &error);
    const QString firmCover = PageText(firm, 1).join(QLatin1Char(' '));
    EXPECT_TRUE(Holds(firmCover, {"Prepared by: ACME Tax Preparation"})) << firmCover.toStdString() << error.toStdString();
}

// The state question the screen shows below the federal frame prints
// apart from the federal heading, above it.
TEST_F(PrintedHeadingsTest, APagesOwnQuestionPrintsOutsideAFramesHeading)
{
    StoredAnswer("MiscCat", "oppFedEstPayments", "Y");
    StoredAnswer("MiscCat", "oppStateTaxInfo", "Y");
    Run("UPDATE [Panel Status] SET [Answer] = 'Y'");
    const QString page = Titled(PageTexts(Print(QStringLiteral("Miscellaneous\t"))), "Miscellaneous - Tax Payment Information").value(0);
    const qsizetype state = page.indexOf(QLatin1String("Do you have tax payment information for any state tax returns? Yes")),
                    federal = page.indexOf(QLatin1String("Federal Tax Payment Information Did you make any federal estimated "
                                                         "tax payments? Yes"));
    EXPECT_TRUE(state >= 0 && federal > state) << page.toStdString();
}

// The interest and dividend pages head a payer's details in the payer's
// dialog's words (the grid's where the dialog names two alike), and print
// who received it last, as the grid shows it. A detail's words wrap in its
// column, at the size of the others, rather than shrink and be cut.
TEST_F(PrintedHeadingsTest, InterestAndDividendDetailsPrintInTheScreensWords)
{
    Person("Taxpayer", "John", "Lee");
    Person("Spouse", "Mary", "Lee");
    const struct {
        int form;
        const char *group, *amountField, *amount, *details;
    } kinds[] = {{152, "Interest Income", "Savings/Loans Bank and Other", "400", "Other Interest Items"},
                 {153, "Dividend Income", "Ordinary Dividends", "700", "Other Dividend Items"}};
    for (const auto &kind : kinds)
        client->Execute(QStringLiteral("INSERT INTO [Form %1] ([Group Name], [Group ID], [TSJ], [Source], [%2], "
                                       "[Federal Withholding], [State Withholding], [State Code], [US Tax Amount], "
                                       "[Name of Foreign Country Imposing Tax], [Type of Foreign Currency]) "
                                       "VALUES (?, ?, 'J', 'First Bank', %3, 150, 60, 'KY', 20, 'France', "
                                       "'Canadian dollars')")
                            .arg(kind.form)
                            .arg(QLatin1String(kind.amountField), QLatin1String(kind.amount)),
                        {QString::fromLatin1(kind.group), Id(kind.form, kind.group)});
    // The seller-financed mortgage's payer and the number asked for it.
    Run("UPDATE [Form 152] SET [Special Interest Code] = '2', [Soc Sec Number of Home Buyer] = '123-45-6789'");
    Run("UPDATE [Panel Status] SET [Answer] = 'Y'");
    const QList<PdfWord> words = Print(QStringLiteral("Investments\t"));
    const QStringList pages = PageTexts(words);
    const QString interest = Titled(pages, "Other Interest Items").value(0);
    EXPECT_TRUE(Holds(interest, {"Seller-financed", "123-45-6789", "Security Number of payor:"})) << interest.toStdString();
    for (const auto &kind : kinds) {
        const QString details = Titled(pages, kind.details).value(0);
        // (the headings' words wrapped in their columns, side by side: each heading's words are there)
        const QStringList printed = details.split(u' ');
        for (const char *heading : {"Federal income tax withheld:", "State income tax withheld:",
                                    "State in which income tax was withheld:", "Amount of Tax Paid in U.S. Dollars",
                                    "What kind of currency was it paid in?", "Name of the foreign country imposing the tax:"})
            for (const QString &word : QString::fromLatin1(heading).split(u' '))
                EXPECT_TRUE(printed.contains(word)) << kind.details << ": " << heading << "\n" << details.toStdString();
        EXPECT_TRUE(Holds(details, {"150", "60", "KY", "20", "France"}) &&
                    Lacks(details, {"Federal W/H", "State W/H", "Foreign Tax", "Country Imposing the Tax"}))
            << kind.details << "\n" << details.toStdString();
        // The payer's line: its amount, then who received it.
        const auto found = [&](const char *text, int page) {
            const auto w = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) {
                return w.text == QLatin1String(text) && (!page || w.page == page);
            });
            return w == words.end() ? nullptr : &*w;
        };
        const PdfWord *amount = found(kind.amount, 0), *owner = amount ? found("Joint", amount->page) : nullptr;
        ASSERT_TRUE(amount && owner) << kind.group;
        EXPECT_GT(owner->xMin, amount->xMax) << kind.group << ": Joint printed before the amount";
        // The currency's name whole in its column, left of the country's, as tall as the country's.
        const PdfWord *country = found("France", 0);
        ASSERT_TRUE(country) << kind.group;
        for (const char *word : {"Canadian", "dollars"}) {
            const PdfWord *currency = found(word, country->page);
            ASSERT_TRUE(currency) << kind.group << ": " << word;
            EXPECT_LT(currency->xMax, country->xMin) << kind.group << ": " << word << " runs into the next column";
            EXPECT_NEAR(currency->yMax - currency->yMin, country->yMax - country->yMin, 0.5)
                << kind.group << ": " << word << " printed smaller";
        }
    }
}

// A detail whose words need three lines or more prints them all at the size
// of the others, a word wider than its column ("reinvestment") broken within
// it, as it wraps, within its column and the page: its row grows, and the
// next payer's row starts below it.
TEST_F(PrintedHeadingsTest, ADetailOfThreeLinesGrowsItsRow)
{
    const struct {
        int form;
        const char *group, *amountField, *currency;
    } kinds[] = {{152, "Interest Income", "Savings/Loans Bank and Other",
                  "Swiss francs paid through a Zurich nominee account"},
                 {153, "Dividend Income", "Ordinary Dividends",
                  "Pounds sterling received via a London custodian for the reinvestment plan"}};
    for (const auto &kind : kinds)
        for (const char *payer : {"First Bank", "Second Bank"})
            client->Execute(QStringLiteral("INSERT INTO [Form %1] ([Group Name], [Group ID], [TSJ], [Source], [%2], "
                                           "[US Tax Amount], [Name of Foreign Country Imposing Tax], "
                                           "[Type of Foreign Currency]) VALUES (?, ?, 'T', ?, 400, 20, 'France', ?)")
                                .arg(kind.form)
                                .arg(QLatin1String(kind.amountField)),
                            {QString::fromLatin1(kind.group), Id(kind.form, kind.group), QString::fromLatin1(payer),
                             QString::fromLatin1(QByteArray(payer) == "First Bank" ? kind.currency : "Euro")});
    Run("UPDATE [Panel Status] SET [Answer] = 'Y'");
    const QList<PdfWord> words = Print(QStringLiteral("Investments\t"));
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.group);
        const QString currency = QString::fromLatin1(kind.currency);
        // The currency's first word (on the page of the details), and the
        // nearest word of a text at or below it.
        const auto first = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) {
            return w.text == currency.section(QLatin1Char(' '), 0, 0) && w.page > 1;
        });
        ASSERT_NE(first, words.end());
        const auto below = [&](const QString &text) {
            const PdfWord *nearest = nullptr;
            for (const PdfWord &w : words)
                if (w.page == first->page && w.text == text && w.yMin >= first->yMin - 1 &&
                    (!nearest || std::make_pair(w.yMin, std::abs(w.xMin - first->xMin)) <
                                     std::make_pair(nearest->yMin, std::abs(nearest->xMin - first->xMin))))
                    nearest = &w;
            return nearest;
        };
        const PdfWord *country = below(QStringLiteral("France")), *second = below(QStringLiteral("Second"));
        ASSERT_TRUE(country && second);
        // The words of the currency's column above the next payer's row, in reading order.
        QList<const PdfWord *> column;
        for (const PdfWord &w : words)
            if (w.page == first->page && w.xMin >= first->xMin - 1 && w.xMin < country->xMin && w.yMin >= first->yMin - 1 &&
                w.yMin < second->yMin)
                column << &w;
        std::sort(column.begin(), column.end(), [](const PdfWord *a, const PdfWord *b) {
            return std::make_pair(std::round(a->yMin), a->xMin) < std::make_pair(std::round(b->yMin), b->xMin);
        });
        QString printed;
        for (const PdfWord *w : column) {
            printed += w->text;
            EXPECT_NEAR(w->yMax - w->yMin, country->yMax - country->yMin, 0.5) << w->text.toStdString() << " printed smaller";
            EXPECT_LT(w->xMax, country->xMin) << w->text.toStdString() << " runs into the next column";
            EXPECT_LE(w->yMax, 792) << w->text.toStdString() << " off the paper";
        }
        EXPECT_EQ(printed, QString(currency).remove(QLatin1Char(' '))) << "all of it, in order, above the next payer";
    }
}

} // namespace
