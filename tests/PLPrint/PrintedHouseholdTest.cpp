#include "tests/PLPrint/PrintSectionsFixture.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <functional>

namespace {

// A household with two of every item, printed whole.
class PrintedHouseholdTest : public PrintSectionsTest {
protected:
    void SetUp() override
    {
        PrintSectionsTest::SetUp();
        clientData.FirmShowDetail = true; // as the firm prints for its accountant
    }

    void Run(const char *sql, const QList<Variant> &values = {}) { client->Execute(QString::fromLatin1(sql), values); }
    Variant Id(int form, const char *group) { return Variant(GroupId(form, group)); }


    void Household()
    {
        const char *person = "INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Last Name], [SSN]) "
                             "VALUES (?, ?, ?, 'Lee', '123-45-6789')";
        Run(person, {QStringLiteral("Taxpayer"), Id(101, "Taxpayer"), QStringLiteral("Ann")});
        Run(person, {QStringLiteral("Spouse"), Id(101, "Spouse"), QStringLiteral("Bob")});
        Run("INSERT INTO [Form 101] ([Group Name], [Group ID], [Street], [City of Residence], [State], [ZIP]) "
            "VALUES ('Address', ?, '1 Main St', 'Troy', 'KY', '40601')",
            {Id(101, "Address")});
        // A young child (the student question, answered No by the form's
        // rule while hidden, was not asked) and a student, with the
        // answers' texts the details form writes for the print-out.
        const char *dependent = "INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Last Name], [DOB], "
                                "[Months], [Yes1], [Yes4], [Yes5], [Yes7], [PrtYes1], [PrtYes2], [PrtYes3], [PrtYes4], "
                                "[PrtYes5], [PrtYes6], [PrtYes7]) "
                                "VALUES ('Dependents', ?, ?, 'Lee', ?, 12, ?, ?, ?, 'N', ?, 'A', 'A', ?, ?, ?, 'N')";
        Run(dependent, {Id(101, "Dependents"), QStringLiteral("Cyd"), QStringLiteral("1996-04-02"), QStringLiteral("1"),
                        Variant(), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("A"),
                        QStringLiteral("A")});
        Run(dependent, {Id(101, "Dependents"), QStringLiteral("Dora"), QStringLiteral("1981-09-12"), QStringLiteral(" "),
                        QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral(" "), QStringLiteral("N"),
                        QStringLiteral("Y"), QString()});

        const char *w2 = "INSERT INTO [Form 352] ([Group Name], [Group ID], [TS], [Employer's Name], [Taxable Wages], "
                         "[Fed Tax W/H], [State1], [State Tax W/H]) VALUES ('Wages', ?, ?, ?, ?, ?, 'KY', ?)";
        Run(w2, {Id(352, "Wages"), QStringLiteral("T"), QStringLiteral("Acme Corp"), 52000, 7100, 2100});
        Run(w2, {Id(352, "Wages"), QStringLiteral("S"), QStringLiteral("Troy Foods"), 31000, 3900, 1400});

        const char *business = "INSERT INTO [Form 171] ([Group Name], [Group ID], [Entity], [Business Name], [TSJ]) "
                               "VALUES ('General Information', ?, ?, ?, 'T')";
        Run(business, {Id(171, "General Information"), 1, QStringLiteral("Lee Bakery")});
        Run(business, {Id(171, "General Information"), 2, QStringLiteral("Lee Catering")});
        // Each vehicle carries its business's evidence answers, as the form copies them.
        const char *truck = "INSERT INTO [Form 174] ([Group Name], [Group ID], [Entity], [Schedule C Depreciation], "
                            "[Total miles], [Taxes], [PrtYes1], [PrtYes2]) VALUES ('Auto Information', ?, ?, ?, ?, ?, 'Y', ?)";
        Run(truck, {Id(174, "Auto Information"), 1, QStringLiteral("Delivery van"), 4100, 0, QStringLiteral("Y")});
        Run(truck, {Id(174, "Auto Information"), 1, QStringLiteral("Sedan"), 2200, 35, QStringLiteral("Y")});
        Run(truck, {Id(174, "Auto Information"), 2, QStringLiteral("Food truck"), 6100, 40, QStringLiteral("N")});
        Run(truck, {Id(174, "Auto Information"), 2, QStringLiteral("Pickup"), 1900, 20, QStringLiteral("N")});
        const char *evidence = "INSERT INTO [Form 174] ([Group Name], [Group ID], [Entity], [Do you have evidence], "
                               "[Is this evidence written]) VALUES ('Listed Property Questions', ?, ?, 'Y', ?)";
        Run(evidence, {Id(174, "Listed Property Questions"), 1, QStringLiteral("Y")});
        Run(evidence, {Id(174, "Listed Property Questions"), 2, QStringLiteral("N")});

        const char *farm = "INSERT INTO [Form 231] ([Group Name], [Group ID], [Entity], [Principal Product]) "
                           "VALUES ('General Information', ?, ?, ?)";
        Run(farm, {Id(231, "General Information"), 1, QStringLiteral("Corn")});
        Run(farm, {Id(231, "General Information"), 2, QStringLiteral("Soybeans")});

        const char *property = "INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Prop Location], "
                               "[Kind of Prop]) VALUES ('General', ?, ?, ?, 'House')";
        Run(property, {Id(211, "General"), 1, QStringLiteral("Elm St")});
        Run(property, {Id(211, "General"), 2, QStringLiteral("Oak Ave")});

        Run("INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Kind of Prop], [Royalty Income]) "
            "VALUES ('General', ?, 3, 'Oil lease', 'X')",
            {Id(211, "General")});
        StoredAnswer("Foreign", "oppUSCitizen", "Y");
        const char *disabled = "INSERT INTO [Form 320] ([Group Name], [Group ID], [DateDisabled]) VALUES (?, ?, ?)";
        Run(disabled, {QStringLiteral("Taxpayer"), Id(320, "Taxpayer"), QStringLiteral("1998-03-01")});
        Run(disabled, {QStringLiteral("Spouse"), Id(320, "Spouse"), QStringLiteral("1999-07-15")});
        StoredAnswer("Investmt", "oppWorthlessSec", "N");
        const char *sale = "INSERT INTO [Form 194] ([Group Name], [Group ID], [Entity], [Property Description], "
                           "[Sales Price-Cash Down Payment], [Check If Complete], [X If New Installment]) "
                           "VALUES ('Sale Information', ?, ?, ?, ?, ?, 'X')";
        Run(sale, {Id(194, "Sale Information"), 1, QStringLiteral("Lot 7"), 5000, 1});
        Run(sale, {Id(194, "Sale Information"), 2, QStringLiteral("Lot 9"), 0, 0});
        const char *donated = "INSERT INTO [Form 134] ([Group Name], [Group ID], [Description], [Fair Market Value], "
                              "[FMV Code], [Other Method]) VALUES ('Non-Cash Under 5000', ?, ?, ?, ?, ?)";
        Run(donated, {Id(134, "Non-Cash Under 5000"), QStringLiteral("Piano"), 900, 4, QStringLiteral("Dealer quote")});
        Run(donated, {Id(134, "Non-Cash Under 5000"), QStringLiteral("Sofa"), 600, 1, Variant()});

        const char *interest = "INSERT INTO [Form 152] ([Group Name], [Group ID], [TSJ], [Source], "
                               "[Savings/Loans Bank and Other], [Federal Withholding], [State Withholding]) "
                               "VALUES ('Interest Income', ?, 'J', ?, ?, ?, ?)";
        Run(interest, {Id(152, "Interest Income"), QStringLiteral("First Bank"), 400, 150, Variant()});
        Run(interest, {Id(152, "Interest Income"), QStringLiteral("Second Bank"), 300, Variant(), 60});

        const char *k1 = "INSERT INTO [K-1 Data] ([Entity], [Code], [Form], [Name of Passthrough Entity], "
                         "[Classification Code], [Check if complete]) VALUES (?, 'P', '1065', ?, '1', ?)";
        Run(k1, {1, QStringLiteral("Alder LP"), 1});
        Run(k1, {2, QStringLiteral("Birch Partners"), 0});
        for (int entity : {1, 2})
            Run("INSERT INTO [K-1 Data2] ([Entity], [Line 1a]) VALUES (?, ?)", {entity, 1000 * entity});

        const char *miles = "INSERT INTO [Form 133] ([Group Name], [Group ID], [TSJ], [Amount]) "
                            "VALUES ('Charitable Miles', ?, ?, ?)";
        Run(miles, {Id(133, "Charitable Miles"), QStringLiteral("T"), 120});
        Run(miles, {Id(133, "Charitable Miles"), QStringLiteral("S"), 85});

        Run("INSERT INTO [State Tax Info] ([State Name], [State Code]) VALUES ('Kentucky', 'KY')");
        Run("INSERT INTO [State Tax Info] ([State Name], [State Code]) VALUES ('Ohio', 'OH')");
        const char *payment = "INSERT INTO [State Estimated Payments] ([State Name], [Amount - T], [Date - T], [Date - S]) "
                              "VALUES ('Kentucky', ?, ?, ?)";
        Run(payment, {250, QStringLiteral("2001-04-15"), QStringLiteral("2001-04-15")});
        Run(payment, {250, QStringLiteral("2001-06-15"), QStringLiteral("2001-06-15")});
        Run("INSERT INTO [State Estimated Payments] ([State Name], [Amount - T], [Date - T], [Amount - S], [Date - S]) "
            "VALUES ('Kentucky', 300, '2001-09-15', 175, '2001-09-17')");
        Run("UPDATE [Panel Status] SET [Answer] = 'Y'");
    }

    // The text of each page after the cover.
    QStringList Printed(const QString &sections) { return PageTexts(Print(sections)); }

    // Runs `act` on the household kept in a client store of its own, as the
    // program keeps it open, with Kentucky (or the state of that code) its home state.
    void InKentuckyStore(const std::function<void(CClientData &)> &act, const QString &homeState = QStringLiteral("KY"))
    {
        InOwnStore([&](CClientData &store) {
            Household();
            store.SetHomeState(homeState);
            act(store);
        });
    }
    // The States section (or the sections named) of the store's client.
    QStringList PrintedStates(CClientData &store, const QString &sections = QStringLiteral("States\t"))
    {
        return PageTexts(PrintSections(definitions, client, &store, sections, pdfPath));
    }
};

// What the client never typed is not printed as if typed: a ticked box
// prints its mark (not its stored 1), an unticked one nothing (it asks
// nothing), a typed 0 prints.
TEST_F(PrintedHouseholdTest, ValuesPrintAsTheClientSawThem)
{
    Household();
    const QStringList pages = Printed(QStringLiteral("Employment\tInvestments\t"));
    const QStringList alder = Titled(pages, "Alder LP"), birch = Titled(pages, "Birch Partners");
    ASSERT_EQ(alder.size(), 1);
    ASSERT_EQ(birch.size(), 1);
    EXPECT_TRUE(alder[0].contains(QLatin1String("Check if complete X"))) << alder[0].toStdString();
    EXPECT_FALSE(birch[0].contains(QLatin1String("Check if complete"))) << birch[0].toStdString();
    for (const QString &page : pages)
        for (const char *internal : {"Check if complete 1", "Check if complete 0", "Check if complete True", "Check if complete Yes",
                                     "Check if complete No"})
            EXPECT_FALSE(page.contains(QLatin1String(internal))) << page.toStdString();
    const QStringList van = Titled(pages, "Delivery van");
    ASSERT_FALSE(van.isEmpty());
    EXPECT_TRUE(van[0].contains(QLatin1String("Taxes: 0"))) << van[0].toStdString();
}

// Each item's pages say whose they are: a W-2's its employer and person, a
// dependent's details the dependent; a W-2's state amounts print once, on the
// pages of the run that shows them.
TEST_F(PrintedHouseholdTest, EachItemsPagesAreNamed)
{
    Household();
    const auto named = [](const QStringList &pages, std::initializer_list<std::pair<const char *, const char *>> items) {
        ASSERT_EQ(pages.size(), qsizetype(items.size())) << pages.join(QLatin1Char('\n')).toStdString();
        int i = 0;
        for (const auto &[name, person] : items) {
            EXPECT_TRUE(pages[i].contains(QLatin1String(name)) && pages[i].contains(QLatin1String(person)))
                << name << "\n" << pages[i].toStdString();
            ++i;
        }
    };
    QStringList pages = Printed(QStringLiteral("Personal\tEmployment\t"));
    named(Titled(pages, "W-2 Information"), {{"Acme Corp", "Ann"}, {"Troy Foods", "Bob"}});
    named(Titled(pages, "State Information Acme Corp"), {{"2,100", "Ann"}});
    named(Titled(pages, "State Information Troy Foods"), {{"1,400", "Bob"}});
    named(Titled(pages, "Additional Dependent Information"), {{"Cyd", "disabled"}, {"Dora", "student"}});
    // Each person's disability prints, the spouse's too.
    named(Titled(pages, "Disability Information"), {{"Taxpayer", "03/01/1998"}, {"Spouse", "07/15/1999"}});

    // Without detail the W-2 page holds its state amounts, and no state page follows.
    clientData.FirmShowDetail = false;
    pages = Printed(QStringLiteral("Employment\t"));
    named(Titled(pages, "W-2 Information"), {{"Acme Corp", "2,100"}, {"Troy Foods", "1,400"}});
    EXPECT_TRUE(Titled(pages, "State income received:").isEmpty()) << pages.join(QLatin1Char('\n')).toStdString();
}

// The charitable miles (kept by their form without a data control) print
// with the Deductions, each person's miles on a line.
TEST_F(PrintedHouseholdTest, CharitableMilesPrint)
{
    Household();
    const QStringList miles = Titled(Printed(QStringLiteral("Deductions\t")), "Miles Traveled for Charitable Work");
    ASSERT_EQ(miles.size(), 1);
    EXPECT_TRUE(Holds(miles[0], {"Ann", "120", "Bob", "85"})) << miles[0].toStdString();
}

// What the screen hides does not print: a question prints beside its
// answer only, so one never shown (or never answered) leaves no line; a
// label that asks for a detail button's information is left out with the
// button, whose pages print apart.
TEST_F(PrintedHouseholdTest, QuestionsPrintOnlyWhereAnswered)
{
    Household();
    Run("UPDATE [Panel Status] SET [Answer] = NULL WHERE [Category #] = 0 AND [Panel #] = 5");
    const QStringList pages =
        Printed(QStringLiteral("Personal\tReal Estate\tInvestments\tForeign\t"));
    const QString taxpayer = Titled(pages, "Personal - Taxpayer").value(0);
    EXPECT_TRUE(Holds(taxpayer, {"Do you have any dependents? Yes"})) << taxpayer.toStdString();
    EXPECT_TRUE(Lacks(taxpayer, {"electronically", "legally blind"})) << taxpayer.toStdString();

    const QString foreign = Titled(pages, "Foreign - General Information").value(0);
    EXPECT_TRUE(Holds(foreign, {"Are you a citizen of the United States or a green card holder? Yes"}))
        << foreign.toStdString();
    EXPECT_TRUE(Lacks(foreign, {"Did you work in the U.S."})) << foreign.toStdString();

    const QStringList details = Titled(pages, "Additional Dependent Information");
    ASSERT_EQ(details.size(), 2);
    EXPECT_TRUE(Lacks(details[0], {"student", "divorce", "married"})) << details[0].toStdString();
    EXPECT_TRUE(Holds(details[1], {"full-time student during any five months of the year? Yes"})) << details[1].toStdString();

    const QString royalty = Titled(pages, "Oil lease").value(0);
    EXPECT_TRUE(Holds(royalty, {"Royalty Income"}) && Lacks(royalty, {"Please provide details"})) << royalty.toStdString();
    const QString stocks = Titled(pages, "Investments - Stock/Bond Sales").value(0);
    EXPECT_TRUE(Holds(stocks, {"Did you have any securities which became worthless during the year? No"}))
        << stocks.toStdString();
    EXPECT_TRUE(Lacks(stocks, {"commodity sales", "uncollectible", "Please provide additional information"}))
        << stocks.toStdString();

    const QString k1 = Titled(pages, "Alder LP").value(0);
    EXPECT_TRUE(Lacks(k1, {"Please enter the number:", "totally dispose"})) << k1.toStdString();

    // A box its form shows for one answer of a list prints where it holds a value.
    const QString donated = Titled(Printed(QStringLiteral("Deductions\t")), "Piano").value(0);
    EXPECT_TRUE(Holds(donated, {"Sofa", "Please describe method used: Dealer quote"})) << donated.toStdString();
    EXPECT_EQ(donated.count(QLatin1String("Please describe method used:")), 1) << donated.toStdString();
    EXPECT_FALSE(donated.contains(QLatin1String("acquired? -1"))) << "a blank list entry's number";
}

// A caption stands over its own values: a list's label prints in each
// item's block, after the description it follows on the form.
TEST_F(PrintedHouseholdTest, LabelsPrintInTheirItemsBlocks)
{
    Household();
    const QStringList pages = Titled(Printed(QStringLiteral("Investments\t")), "Sales Price:");
    ASSERT_EQ(pages.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    const QString &sales = pages[0];
    const qsizetype lot7 = sales.indexOf(QLatin1String("Lot 7")), lot9 = sales.indexOf(QLatin1String("Lot 9"));
    ASSERT_TRUE(lot7 >= 0 && lot9 > lot7) << sales.toStdString();
    const qsizetype first = sales.indexOf(QLatin1String("Sales Price:")), second = sales.indexOf(QLatin1String("Sales Price:"), first + 1);
    EXPECT_TRUE(lot7 < first && first < lot9 && lot9 < second) << sales.toStdString();
    EXPECT_TRUE(Holds(sales, {"Cash down payment: 5,000", "Cash down payment: 0"})) << sales.toStdString();
    EXPECT_TRUE(Lacks(sales, {"Check if complete 1"})) << sales.toStdString();
}

// Each column's value stands under its own heading: a payer's withholding
// under "Federal income tax withheld:" or "State income tax withheld:", as typed.
TEST_F(PrintedHouseholdTest, GridValuesStandUnderTheirHeadings)
{
    Household();
    const QList<PdfWord> words = Print(QStringLiteral("Investments\t"));
    const PdfWord *payer = nullptr;
    for (const PdfWord &w : words)
        if (w.text == QLatin1String("First"))
            payer = &w;
    ASSERT_NE(payer, nullptr);
    const QStringList headings{QStringLiteral("Federal income"), QStringLiteral("State income")};
    EXPECT_EQ(PdfHeadingOver(words, payer->page, QStringLiteral("150"), headings), headings[0]);
    EXPECT_EQ(PdfHeadingOver(words, payer->page, QStringLiteral("60"), headings), headings[1]);
}

// The whole organizer prints each page once: no page repeats another but
// for its number.
TEST_F(PrintedHouseholdTest, NoPageRepeats)
{
    Household();
    QString sections;
    for (const char *name : {"Personal", "Employment", "Deductions", "Real Estate", "Investments", "Retirement", "Foreign",
                             "Miscellaneous"})
        sections += QString::fromLatin1(name) + QLatin1Char('\t');
    const QStringList pages = Printed(sections);
    static const QRegularExpression number(QStringLiteral("Page \\d+$"));
    QSet<QString> seen;
    for (const QString &page : pages) {
        const QString text = QString(page).remove(number);
        EXPECT_FALSE(seen.contains(text)) << page.toStdString();
        seen.insert(text);
    }
}

// A business's vehicles print on one page named by the business; its
// evidence answers, one for all its vehicles, print once there, under the
// business's name and above its vehicles, from the business's own row. A
// second row of the business's answers prints no further page. Each
// vehicle prints its own "Check if complete", which its form keeps, where it is ticked.
TEST_F(PrintedHouseholdTest, VehiclesPrintOncePerBusinessWithItsEvidence)
{
    Household();
    Run("INSERT INTO [Form 174] ([Group Name], [Group ID], [Entity], [Do you have evidence]) "
        "VALUES ('Listed Property Questions', ?, 1, 'N')",
        {Id(174, "Listed Property Questions")});
    Run("UPDATE [Form 174] SET [Check if complete] = 1 WHERE [Schedule C Depreciation] = 'Sedan'");
    const QStringList trucks = Titled(Printed(QStringLiteral("Employment\t")), "Car and Truck Expenses");
    ASSERT_EQ(trucks.size(), 2) << trucks.join(QLatin1Char('\n')).toStdString();
    const char *evidence = "Do you have evidence to support your deduction? Yes";
    struct Case {
        const char *business, *first, *second, *written, *other;
    };
    const Case cases[] = {{"Lee Bakery", "Delivery van", "Sedan", "Is the evidence written? Yes", "Lee Catering"},
                          {"Lee Catering", "Food truck", "Pickup", "Is the evidence written? No", "Lee Bakery"}};
    for (int i = 0; i < 2; ++i) {
        const Case &c = cases[i];
        const QString &page = trucks[i];
        EXPECT_TRUE(Holds(page, {c.business, c.first, c.second}) && Lacks(page, {c.other})) << page.toStdString();
        EXPECT_EQ(page.count(QLatin1String(evidence)), 1) << page.toStdString();
        EXPECT_EQ(page.count(QLatin1String("Is the evidence written?")), 1) << page.toStdString();
        const qsizetype name = page.indexOf(QLatin1String(c.business)), asked = page.indexOf(QLatin1String(evidence)),
                        written = page.indexOf(QLatin1String(c.written)), vehicle = page.indexOf(QLatin1String(c.first));
        EXPECT_TRUE(name >= 0 && name < asked && asked < written && written < vehicle) << page.toStdString();
    }
    EXPECT_TRUE(Holds(trucks[0], {"Taxes: 0 Vehicle description: Sedan", "Taxes: 35 Check if complete X"}) &&
                trucks[0].count(QLatin1String("Check if complete")) == 1)
        << trucks[0].toStdString();
}

// Each foreign account prints its own owner, or none when the filer had a
// financial interest in it (no owner asked), under its page's title alone;
// the description of an account prints only for an account of type Other,
// where the form asks for it.
TEST_F(PrintedHouseholdTest, EachAccountPrintsItsOwnOwner)
{
    Household();
    Run("INSERT INTO [Form 155] ([Group Name], [Group ID], [Entity], [TSJ], [Hidden Rpt Text Field]) "
        "VALUES ('General information', ?, 1, 'T', 'Ann''s accounts')",
        {Id(155, "General information")});
    const char *account = "INSERT INTO [Form 155] ([Group Name], [Group ID], [Entity], [Name of Financial Institution], "
                          "[Account Type], [Other Account Type], [X If Filer Has Financial Interest in Acct], "
                          "[Last Name or Organization Name], [First Name]) "
                          "VALUES ('Information on Financial Accounts', ?, 1, ?, ?, ?, ?, ?, ?)";
    Run(account, {Id(155, "Information on Financial Accounts"), QStringLiteral("Bank of Montreal"), QStringLiteral("1"),
                  Variant(), QStringLiteral("X"), Variant(), Variant()});
    Run(account, {Id(155, "Information on Financial Accounts"), QStringLiteral("Royal Bank of Canada"), QStringLiteral("3"),
                  QStringLiteral("Trust"), QStringLiteral(" "), QStringLiteral("Hale"), QStringLiteral("Margaret")});
    const QStringList pages = Printed(QStringLiteral("Investments\t"));
    const QStringList owners = Titled(pages, "Account Owner Information");
    ASSERT_EQ(owners.size(), 1) << owners.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(owners[0], {"Royal Bank of Canada", "Hale", "Margaret"}) && Lacks(owners[0], {"Montreal"}))
        << owners[0].toStdString();
    EXPECT_EQ(owners[0].count(QLatin1String("Account Owner Information")), 1) << owners[0].toStdString();
    const QString accounts = Titled(pages, "Information on Financial Accounts").value(0);
    EXPECT_EQ(accounts.count(QLatin1String("Description of other account:")), 1) << accounts.toStdString();
    EXPECT_TRUE(Holds(accounts, {"Description of other account: Trust"})) << accounts.toStdString();
}

// A question its screen shows only under a run-time fact prints under that
// fact alone: the electronic filing question where the firm allows it.
TEST_F(PrintedHouseholdTest, QuestionsPrintUnderTheFactsTheScreenShowsThemUnder)
{
    Household();
    const char *question = "Do you wish to file your return electronically? Yes";
    QString taxpayer = Titled(Printed(QStringLiteral("Personal\t")), "Personal - Taxpayer").value(0);
    EXPECT_TRUE(Lacks(taxpayer, {"electronically"})) << taxpayer.toStdString();
    Run("INSERT INTO [Firm Info] ([Name 1], [Allow ELF]) VALUES ('Firm', 'X')");
    taxpayer = Titled(Printed(QStringLiteral("Personal\t")), "Personal - Taxpayer").value(0);
    EXPECT_TRUE(Holds(taxpayer, {question})) << taxpayer.toStdString();
}

// A question its form's class keeps prints in each item's block: the
// vehicles' standard mileage answer, copied into every vehicle's row, and
// the vehicle's own "Check if complete".
TEST_F(PrintedHouseholdTest, VehiclesPrintTheMileageRateAnswer)
{
    Household();
    Run("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Occupation], [TSJ], [Attachment Code]) "
        "VALUES ('General', ?, 3, 'Nurse', 'T', 5)",
        {Id(138, "General")});
    Run("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Attachment Code]) VALUES ('Allocation', ?, 3, 5)",
        {Id(138, "Allocation")});
    Run("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Vehicle Description], [Total Miles], "
        "[Standard mileage rate used in first year], [PrtYes1], [Complete]) "
        "VALUES ('Depreciation Information', ?, 3, 'Nurse car', 5000, 'N', 'N', 1)",
        {Id(138, "Depreciation Information")});
    const QString vehicle = Titled(Printed(QStringLiteral("Employment\t")), "Nurse car").value(0);
    EXPECT_TRUE(Holds(vehicle, {"Was the standard mileage rate used on all vehicles in this business in their first year? No",
                                "Check if complete X"}))
        << vehicle.toStdString();
}

// Every question of a points item prints with its answer: the refinancing
// question (the item's group) and the Form 1098 question of whichever kind
// of item it is.
TEST_F(PrintedHouseholdTest, PointsPrintTheirQuestions)
{
    Household();
    Run("INSERT INTO [Form 132] ([Group Name], [Group ID], [Description/Name], [Amount], [X if Form 1098 rcvd]) "
        "VALUES ('Amortization of Points', ?, 'Refinanced home', 1200, 'X')",
        {Id(132, "Amortization of Points")});
    Run("INSERT INTO [Form 132] ([Group Name], [Group ID], [Description/Name], [Amount], [Code]) "
        "VALUES ('Deductible Points', ?, 'New home', 800, 'X')",
        {Id(132, "Deductible Points")});
    const QString points = Titled(Printed(QStringLiteral("Real Estate\t")), "Refinanced home").value(0);
    const char *refinanced = "Were points paid related to refinancing the mortgage on your home? ";
    const char *received = "Was Form 1098 received in the current year? ";
    const qsizetype second = points.indexOf(QLatin1String("New home"));
    ASSERT_GT(second, 0) << points.toStdString();
    const QString first = points.left(second), other = points.mid(second);
    EXPECT_TRUE(first.contains(QLatin1String(refinanced) + QStringLiteral("Yes")) &&
                first.contains(QLatin1String(received) + QStringLiteral("Yes")))
        << points.toStdString();
    EXPECT_TRUE(points.contains(QLatin1String(refinanced) + QStringLiteral("No")) &&
                other.contains(QLatin1String(received) + QStringLiteral("No")))
        << points.toStdString();
}

// The interest and dividend pages (each payer a block of two lines) print
// their headings and values in the page's own type, none smaller than a
// payer's name.
TEST_F(PrintedHouseholdTest, GridPagesPrintNothingSmallerThanTheirBody)
{
    Household();
    Run("INSERT INTO [Form 153] ([Group Name], [Group ID], [TSJ], [Source], [Ordinary Dividends], [US Tax Amount], "
        "[Date Paid/Accrued], [State NonTaxable]) VALUES ('Dividend Income', ?, 'T', 'Fund Co', 500, 30, '03/03/2001', 45)",
        {Id(153, "Dividend Income")});
    const QList<PdfWord> words = Print(QStringLiteral("Investments\t"));
    const QStringList pages = PageTexts(words, 1);
    for (const char *title : {"Investments - Interest Income", "Investments - Dividend Income"}) {
        const int page = int(pages.indexOf(QRegularExpression(QStringLiteral(".*") + QLatin1String(title) + QStringLiteral(".*")))) + 1;
        ASSERT_GT(page, 0) << title;
        const QString body = QLatin1String(QByteArray(title).contains("Interest") ? "First" : "Fund");
        const PdfWord *payer = FindPdfWord(words, body, page);
        ASSERT_NE(payer, nullptr) << title;
        const double bodyHeight = payer->yMax - payer->yMin;
        for (const PdfWord &w : words) {
            if (w.page == page) {
                EXPECT_GE(w.yMax - w.yMin, bodyHeight - 0.05) << title << ": " << w.text.toStdString();
            }
        }
    }
}

// No words of a page run into each other: each column's heading wraps within
// its column, and the date a foreign tax was paid stands under its heading.
TEST_F(PrintedHouseholdTest, ColumnsKeepToThemselves)
{
    Household();
    Run("INSERT INTO [Form 153] ([Group Name], [Group ID], [TSJ], [Source], [Ordinary Dividends], [US Tax Amount], "
        "[Date Paid/Accrued]) VALUES ('Dividend Income', ?, 'T', 'Fund Co', 500, 30, '03/03/2001')",
        {Id(153, "Dividend Income")});
    const QList<PdfWord> words = Print(QStringLiteral("Investments\t"));
    for (int i = 0; i < words.size(); ++i)
        for (int j = i + 1; j < words.size() && words[j].page == words[i].page; ++j) {
            const PdfWord &a = words[i], &b = words[j];
            const double rows = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            const double apart = std::max(a.xMin, b.xMin) - std::min(a.xMax, b.xMax);
            EXPECT_FALSE(rows > 0.3 * std::min(a.yMax - a.yMin, b.yMax - b.yMin) && apart < 0.8)
                << "page " << a.page << ": " << a.text.toStdString() << " | " << b.text.toStdString();
        }
    const PdfWord *paid = nullptr;
    for (const PdfWord &w : words)
        if (!paid && w.text == QLatin1String("03/03/2001"))
            paid = &w;
    ASSERT_NE(paid, nullptr);
    const QStringList headings{QStringLiteral("Date tax"), QStringLiteral("Amount of")};
    EXPECT_EQ(PdfHeadingOver(words, paid->page, QStringLiteral("03/03/2001"), headings), headings[0]);
}

// Each state's estimated payments print as its form shows them: a grid's
// payments a line each, numbered as the grid numbers them, under its
// columns' headings (Kentucky's taxpayer's column headed by the taxpayer's
// name and "/Joint" and the spouse's by the spouse's name for a married
// client; one amount column for a single one). A line with a date alone
// (a due date the form filled) leaves no gap, a date prints beside its
// amount only. Tennessee's form shows one box: its payment prints under
// the box's caption.
TEST_F(PrintedHouseholdTest, StatePaymentsPrintAsTheirFormsShowThem)
{
    Household();
    Run("INSERT INTO [State Tax Info] ([State Name], [State Code]) VALUES ('Tennessee', 'TN')");
    const char *payment = "INSERT INTO [State Estimated Payments] ([State Name], [Amount - T], [Date - T], [Amount - S], "
                          "[Date - S]) VALUES (?, ?, ?, ?, ?)";
    Run(payment, {QStringLiteral("Tennessee"), 700, QStringLiteral("2001-04-16"), Variant(), Variant()});
    Run(payment, {QStringLiteral("Ohio"), 80, QStringLiteral("2001-04-17"), Variant(), Variant()});
    Run(payment, {QStringLiteral("Kentucky"), Variant(), QStringLiteral("2001-12-15"), Variant(), Variant()});
    Run(payment, {QStringLiteral("Kentucky"), Variant(), QStringLiteral("2002-01-15"), 90, QStringLiteral("2002-01-18")});
    const struct {
        int status;
        std::initializer_list<const char *> kentucky;
        std::initializer_list<const char *> absent;
    } clients[] = {{2,
                    {"Description", "Payment 1 Payment 2 Payment 3 Payment 5", "Ann/Joint Date 250 04/15/2001 250 06/15/2001 300 09/15/2001",
                     "Bob Date 175 09/17/2001 90 01/18/2002"},
                    {"Payment 4", "12/15/2001", "01/15/2002", "estimated tax payment", "Amount"}},
                   {1,
                    {"Description", "Payment 1 Payment 2 Payment 3 Amount Date 250 04/15/2001 250 06/15/2001 300 09/15/2001"},
                    {"Payment 4", "Payment 5", "Bob Date", "175", "90", "estimated tax payment"}}};
    for (const auto &client : clients) {
        Run("UPDATE [Form 101] SET [Filing Status] = ? WHERE [Group Name] = 'Taxpayer'", {client.status});
        const QList<PdfWord> words = Print(QStringLiteral("Miscellaneous\t"));
        const QStringList pages = Titled(PageTexts(words), "State Estimates");
        const QString kentucky = Titled(pages, "Kentucky").value(0);
        EXPECT_TRUE(Holds(kentucky, client.kentucky) && Lacks(kentucky, client.absent))
            << client.status << "\n" << kentucky.toStdString();
        const QString ohio = Titled(pages, "Ohio").value(0);
        EXPECT_TRUE(Holds(ohio, {"Description", "Payment 1", "Amount Date 80 04/17/2001"}) &&
                    Lacks(ohio, {"estimated tax payment"}))
            << ohio.toStdString();
        const QString tennessee = Titled(pages, "Tennessee").value(0);
        EXPECT_TRUE(Holds(tennessee, {"Total estimated tax payment: 700", "Date of estimated tax payment: 04/16/2001"}) &&
                    Lacks(tennessee, {"Payment 1", "Description"}))
            << tennessee.toStdString();
        // Kentucky's payments' lines follow one another at one pitch, each
        // amount on its payment's line.
        const auto at = [&](const char *text) {
            QList<double> ys;
            for (const PdfWord &word : words)
                if (word.text == QLatin1String(text))
                    ys << word.yMin;
            return ys;
        };
        const QList<double> kentuckyAmounts = at("250") + at("300");
        ASSERT_EQ(kentuckyAmounts.size(), 3) << client.status;
        EXPECT_NEAR(kentuckyAmounts[1] - kentuckyAmounts[0], kentuckyAmounts[2] - kentuckyAmounts[1], 0.5);
        if (client.status == 2) {
            EXPECT_EQ(at("175").value(0), kentuckyAmounts[2]);
            const double fifth = kentuckyAmounts[2] + kentuckyAmounts[1] - kentuckyAmounts[0];
            const QList<double> spouse = at("90");
            EXPECT_TRUE(std::any_of(spouse.begin(), spouse.end(), [&](double y) { return std::abs(y - fifth) < 0.5; }));
        }
    }
}

// Each home's expenses print on a page of their own headed by the home's
// business and the home as the screen names them (by its place in that
// business's list of homes), its own amounts under the heading.
TEST_F(PrintedHouseholdTest, HomeExpensesNameTheirBusinessAndHome)
{
    Household();
    const char *home = "INSERT INTO [Form 298] ([Group Name], [Group ID], [Entity], [Sch C Entity], "
                       "[Area Used Exclusively for Business], [Total Area of Home]) VALUES ('General Information', ?, ?, ?, ?, 2000)";
    Run(home, {Id(298, "General Information"), 7, 2, 300});
    Run(home, {Id(298, "General Information"), 8, 1, 200});
    Run(home, {Id(298, "General Information"), 9, 1, 250});
    const char *expense = "INSERT INTO [Form 298] ([Group Name], [Group ID], [Entity], [Sch C Entity], [Description], "
                          "[Direct Amount], [Indirect Amount]) VALUES ('Expenses', ?, ?, ?, ?, ?, ?)";
    Run(expense, {Id(298, "Expenses"), 7, 2, QStringLiteral("Kitchen"), 1300, 70});
    Run(expense, {Id(298, "Expenses"), 9, 1, QStringLiteral("Ovens"), 910, 40});
    const QList<PdfWord> words = Print(QStringLiteral("Employment\t"));
    const QStringList pages = PageTexts(words, 1);
    struct Case {
        const char *heading;
        QStringList row;
        const char *other;
    };
    const Case cases[] = {
        {"Business: Lee Catering - Home 1", {"Kitchen", "1,300", "70"}, "Ovens"},
        {"Business: Lee Bakery - Home 2", {"Ovens", "910", "40"}, "Kitchen"},
    };
    for (const Case &c : cases) {
        int page = 0;
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].contains(QLatin1String("Expenses for Business Use of the Home")) &&
                pages[p].contains(QLatin1String(c.heading)))
                page = p + 1;
        ASSERT_GT(page, 0) << c.heading << "\n" << pages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(Lacks(pages[page - 1], {c.other})) << pages[page - 1].toStdString();
        // The heading stands below the title and above the home's row, whose
        // amounts stand on its line.
        const PdfWord *title = FindPdfWord(words, QStringLiteral("Expenses"), page);
        const PdfWord *owner = FindPdfWord(words, QStringLiteral("Business:"), page);
        const PdfWord *item = FindPdfWord(words, c.row[0], page);
        ASSERT_TRUE(title && owner && item) << pages[page - 1].toStdString();
        EXPECT_TRUE(title->yMax <= owner->yMin && owner->yMax <= item->yMin) << c.heading;
        for (const QString &amount : c.row) {
            const PdfWord *value = FindPdfWord(words, amount, page);
            EXPECT_TRUE(value && std::abs(value->yMin - item->yMin) < 2) << amount.toStdString();
        }
    }
    EXPECT_EQ(pages.filter(QStringLiteral("Expenses for Business Use of the Home")).size(), 2)
        << pages.join(QLatin1Char('\n')).toStdString();
}

// A question its screen asks in other words under a fact prints in the
// words the client saw: a married couple's student question asks of both.
TEST_F(PrintedHouseholdTest, QuestionsPrintInTheWordsTheScreenShowed)
{
    Household();
    StoredAnswer("Employmt", "oppDisabledorStudent", "Y");
    Run("INSERT INTO [Form 311] ([Group Name], [Group ID]) VALUES ('General Information', ?)",
        {Id(311, "General Information")});
    for (const auto &[status, words] : {std::pair{2, "Were you (or your spouse) a full-time student? Yes"},
                                        std::pair{1, "Are you a full-time student? Yes"}}) {
        Run("UPDATE [Form 101] SET [Filing Status] = ? WHERE [Group Name] = 'Taxpayer'", {status});
        const QString care = Titled(Printed(QStringLiteral("Employment\t")), "Employment - Child Care").value(0);
        EXPECT_TRUE(Holds(care, {words})) << care.toStdString();
        EXPECT_EQ(care.count(QLatin1String("full-time student")), 1) << care.toStdString();
    }
}

// A sheet's long fixed caption wraps onto the lines it needs in the page's
// own type, rather than shrinking to fit one line.
TEST_F(PrintedHouseholdTest, LongCaptionsWrapInThePagesType)
{
    Household();
    Run("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Occupation], [TSJ], [Attachment Code]) "
        "VALUES ('General', ?, 3, 'Nurse', 'T', 5)",
        {Id(138, "General")});
    // The parking fees' fixed line.
    Run("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Amount]) "
        "VALUES ('Business Income and Expenses', 13802, 3, 45)");
    const QList<PdfWord> words = Print(QStringLiteral("Employment\t"));
    const PdfWord *parking = nullptr, *amount = nullptr;
    for (const PdfWord &w : words) {
        if (w.text == QLatin1String("Parking"))
            parking = &w;
        if (parking && w.page == parking->page && w.text == QLatin1String("45"))
            amount = &w;
    }
    ASSERT_TRUE(parking && amount);
    for (const PdfWord &w : words) {
        if (w.page == parking->page && w.yMin >= parking->yMin - 1 && w.yMin < amount->yMax + 12 && w.xMax < amount->xMin) {
            EXPECT_GE(w.yMax - w.yMin, amount->yMax - amount->yMin - 0.2) << w.text.toStdString();
        }
    }
}

// A person's housing answers, kept per person in the person list's order,
// print on that person's housing page with their follow-ups.
TEST_F(PrintedHouseholdTest, HousingAnswersPrintForEachPerson)
{
    Household();
    const char *person = "INSERT INTO [Form 295] ([Group Name], [Group ID], [Entity], [TS]) "
                         "VALUES ('Foreign Filing Information', ?, ?, ?)";
    Run(person, {Id(295, "Foreign Filing Information"), 1, QStringLiteral("T")});
    Run(person, {Id(295, "Foreign Filing Information"), 2, QStringLiteral("S")});
    const char *housing = "INSERT INTO [Form 296] ([Group Name], [Group ID], [Entity], [Kind Of Living Quarters], "
                          "[Name Of Family Members Living With You]) VALUES ('Foreign Filing Information', ?, ?, '2', ?)";
    Run(housing, {Id(296, "Foreign Filing Information"), 1, QStringLiteral("Cyd all year")});
    Run(housing, {Id(296, "Foreign Filing Information"), 2, Variant()});
    const char *answer = "INSERT INTO [RptInfo] ([Form Name], [Panel #], [RptIndex], [Control Name], [YesNo]) "
                         "VALUES ('FHousInf', 0, ?, ?, ?)";
    Run(answer, {0, QStringLiteral("oppfamLiveAbroad"), QStringLiteral("Y")});
    Run(answer, {0, QStringLiteral("oppMaintainUSHome"), QStringLiteral("N")});
    Run(answer, {1, QStringLiteral("oppfamLiveAbroad"), QStringLiteral("N")});
    const QStringList pages = Titled(Printed(QStringLiteral("Foreign\t")), "Foreign Housing Information");
    ASSERT_EQ(pages.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    const char *family = "Did any of your family members live abroad with you during any part of the tax year? ";
    const char *home = "Did you maintain a home in the U.S. while residing abroad? No";
    EXPECT_TRUE(Holds(pages[0], {"Ann", "Cyd all year", home}) &&
                pages[0].contains(QLatin1String(family) + QStringLiteral("Yes")))
        << pages[0].toStdString();
    EXPECT_TRUE(Holds(pages[1], {"Bob"}) && pages[1].contains(QLatin1String(family) + QStringLiteral("No")) &&
                Lacks(pages[1], {"Cyd all year", "maintain a home"}))
        << pages[1].toStdString();
}

// A vehicle prints in the section of its owner: an occupation's with the
// Employment, a rental property's with the Real Estate, not in the other.
TEST_F(PrintedHouseholdTest, VehiclesPrintInTheirOwnersSections)
{
    Household();
    Run("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Occupation], [TSJ], [Attachment Code]) "
        "VALUES ('General', ?, 3, 'Nurse', 'T', 5)",
        {Id(138, "General")});
    const char *allocation = "INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Attachment Code], "
                             "[Attachment Entity]) VALUES ('Allocation', ?, ?, ?, ?)";
    Run(allocation, {Id(138, "Allocation"), 3, 5, Variant()});
    Run(allocation, {Id(138, "Allocation"), 7, 2, 1});
    const char *vehicle = "INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Vehicle Description], "
                          "[Total Miles]) VALUES ('Depreciation Information', ?, ?, ?, ?)";
    Run(vehicle, {Id(138, "Depreciation Information"), 3, QStringLiteral("Nurse car"), 5000});
    Run(vehicle, {Id(138, "Depreciation Information"), 7, QStringLiteral("Rental van"), 900});
    const QString rental = Printed(QStringLiteral("Real Estate\t")).join(QLatin1Char('\n'));
    EXPECT_TRUE(Holds(rental, {"Rental van", "Elm St"}) && Lacks(rental, {"Nurse car"})) << rental.toStdString();
    const QString employment = Printed(QStringLiteral("Employment\t")).join(QLatin1Char('\n'));
    EXPECT_TRUE(Holds(employment, {"Nurse car"}) && Lacks(employment, {"Rental van"})) << employment.toStdString();
}

// A vehicle's other expenses print once, after its own owner's vehicle,
// named by the vehicle and its owner: a rental van's list numbered as a
// business is prints nothing in the business's section.
TEST_F(PrintedHouseholdTest, VehicleExpensesPrintUnderTheirOwnVehicle)
{
    Household();
    Run("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Attachment Code], [Attachment Entity]) "
        "VALUES ('Allocation', ?, 1, 2, 1)",
        {Id(138, "Allocation")});
    Run("INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Vehicle Description], [Total Miles], [YesNo], "
        "[Asset Number]) VALUES ('Depreciation Information', ?, 1, 'Rental van', 900, 'Y', 11)",
        {Id(138, "Depreciation Information")});
    const char *expense = "INSERT INTO [Form 138] ([Group Name], [Group ID], [Entity], [Asset Number], [Description], "
                          "[Amount]) VALUES ('Other Automobile Expenses', ?, 1, 11, ?, ?)";
    Run(expense, {Id(138, "Other Automobile Expenses"), QStringLiteral("Parking"), 240});
    Run(expense, {Id(138, "Other Automobile Expenses"), QStringLiteral("Tolls"), 85});

    const QString employment = Printed(QStringLiteral("Employment\t")).join(QLatin1Char('\n'));
    EXPECT_TRUE(Lacks(employment, {"Parking", "Tolls", "Rental van"})) << employment.toStdString();
    const QString rental = Printed(QStringLiteral("Real Estate\t")).join(QLatin1Char('\n'));
    EXPECT_EQ(rental.count(QLatin1String("Parking")), 1) << rental.toStdString();
    const QStringList expenses = Titled(rental.split(QLatin1Char('\n')), "Other Automobile Expenses");
    ASSERT_EQ(expenses.size(), 1) << rental.toStdString();
    EXPECT_TRUE(Holds(expenses[0], {"Rental property: Elm St", "Rental van", "Parking", "240", "Tolls", "85"}))
        << expenses[0].toStdString();
}

// A question kept once for all farms, asked in each farm's frame, prints in
// each farm's block below its name, not above the farms.
TEST_F(PrintedHouseholdTest, FarmQuestionPrintsInEachFarmsBlock)
{
    Household();
    StoredAnswer("Employmt", "oppSchJ", "Y");
    const char *question = "Did you want to do income averaging for this farm? Yes";
    const QString farms = Titled(Printed(QStringLiteral("Employment\t")), "Soybeans").value(0);
    const qsizetype corn = farms.indexOf(QLatin1String("Corn")), soybeans = farms.indexOf(QLatin1String("Soybeans"));
    const qsizetype first = farms.indexOf(QLatin1String(question)), second = farms.indexOf(QLatin1String(question), first + 1);
    EXPECT_TRUE(corn >= 0 && corn < first && first < soybeans && soybeans < second) << farms.toStdString();
}

// Each person's foreign work answers print on that person's page, named by
// the person: an answer the spouse gave (the year of an earlier Form 2555, the
// date the assignment began) never stands on the taxpayer's page.
TEST_F(PrintedHouseholdTest, ForeignWorkAnswersPrintOnTheirPersonsPage)
{
    Household();
    const char *person = "INSERT INTO [Form 295] ([Group Name], [Group ID], [Entity], [TS], "
                         "[Were You On assignment For The Entire Year?], [Have You Filed a Form 2555 In the Past?], "
                         "[Earlier Years of Filing 2555]) VALUES ('Foreign Filing Information', ?, ?, ?, ?, ?, ?)";
    Run(person, {Id(295, "Foreign Filing Information"), 1, QStringLiteral("T"), QStringLiteral("Y"), QStringLiteral("N"),
                 Variant()});
    Run(person, {Id(295, "Foreign Filing Information"), 2, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("Y"),
                 QStringLiteral("1997")});
    Run("INSERT INTO [Form 296] ([Group Name], [Group ID], [Entity], [Beginning Date of Bona fide Residence]) "
        "VALUES ('Foreign Filing Information', ?, 2, '1999-02-01')",
        {Id(296, "Foreign Filing Information")});
    const QStringList pages = Titled(Printed(QStringLiteral("Foreign\t")), "Foreign - Foreign Work Information");
    ASSERT_EQ(pages.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    const char *entireYear = "Were you on foreign assignment for the entire year? ";
    EXPECT_TRUE(Holds(pages[0], {"Work Information Ann"}) && pages[0].contains(QLatin1String(entireYear) + QStringLiteral("Yes")) &&
                Lacks(pages[0], {"1997", "02/01/1999"}))
        << pages[0].toStdString();
    EXPECT_TRUE(Holds(pages[1], {"Work Information Bob", "claimed these benefits: 1997", "foreign work assignment? 02/01/1999"}) &&
                pages[1].contains(QLatin1String(entireYear) + QStringLiteral("No")))
        << pages[1].toStdString();
}

// A question its screen fills with a name prints in those words, on the
// page of the person whose screen asks it: the taxpayer's foreign work page
// asks about the spouse by name; the spouse's page, whose screen did not
// ask (the taxpayer answered), holds nothing and prints not at all; a single client's
// screen never asks it. A dependent's questions name the dependent.
TEST_F(PrintedHouseholdTest, QuestionsNamingAPersonPrintTheName)
{
    Household();
    const char *person = "INSERT INTO [Form 295] ([Group Name], [Group ID], [Entity], [TS], "
                         "[Does Your Spouse Also Have Work info?]) VALUES ('Foreign Filing Information', ?, ?, ?, ?)";
    Run(person, {Id(295, "Foreign Filing Information"), 1, QStringLiteral("T"), QStringLiteral("Y")});
    Run(person, {Id(295, "Foreign Filing Information"), 2, QStringLiteral("S"), Variant()});
    const char *other = "also have work information to report?";

    Run("UPDATE [Form 101] SET [Filing Status] = '2' WHERE [Group Name] = 'Taxpayer'");
    // The spouse's page, holding nothing, is not printed.
    QStringList pages = Titled(Printed(QStringLiteral("Foreign\t")), "Foreign - Foreign Work Information");
    ASSERT_EQ(pages.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(pages[0], {"Ann", "Does Bob also have work information to report? Yes"}) && Lacks(pages[0], {"this person"}))
        << pages[0].toStdString();

    // A single client's stale answer prints neither question nor answer.
    Run("UPDATE [Form 101] SET [Filing Status] = '1' WHERE [Group Name] = 'Taxpayer'");
    pages = Titled(Printed(QStringLiteral("Foreign\t")), "Foreign - Foreign Work Information");
    for (const QString &page : pages)
        EXPECT_TRUE(Lacks(page, {other, "Yes"})) << page.toStdString();

    // A dependent's questions name the dependent, as the details form does.
    pages = Titled(Printed(QStringLiteral("Personal\t")), "Additional Dependent Information");
    ASSERT_EQ(pages.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(pages[0], {"Was Cyd disabled during 2001? Yes"}) && Lacks(pages[0], {"this person", "Dora"}))
        << pages[0].toStdString();
    EXPECT_TRUE(Holds(pages[1], {"Was Dora a full-time student during any five months of the year? Yes"}) &&
                Lacks(pages[1], {"this person", "Cyd"}))
        << pages[1].toStdString();
}

// A state's page says whose payment is whose in the words of its forms: a
// married client's extension amounts by the taxpayer's and the spouse's
// first names, the estimated payments' columns as the state's grid heads
// them; a single client's by "Amount paid:" and "Amount". The state's
// extension page of the Miscellaneous section names them alike.
TEST_F(PrintedHouseholdTest, StatePagesNameThePeopleAsTheirFormsDo)
{
    QString married, single, marriedExtension, singleExtension;
    const auto print = [&](CClientData &store, QString &state, QString &extension) {
        const QStringList pages = PrintedStates(store, QStringLiteral("Miscellaneous\tStates\t"));
        state = Titled(pages, "States - Kentucky").value(0);
        extension = Titled(pages, "Extension of Time to File Information").value(0);
    };
    InKentuckyStore([&](CClientData &store) {
        Run("UPDATE [State Tax Info] SET [Extension] = 120, [Extension Date] = '2002-04-15', [Extension-S] = 80 "
            "WHERE [State Name] = 'Kentucky'");
        Run("UPDATE [Form 101] SET [Filing Status] = '2' WHERE [Group Name] = 'Taxpayer'");
        print(store, married, marriedExtension);
        // A single client's form has no spouse's box: a spouse's amount kept
        // from before prints nowhere.
        Run("UPDATE [Form 101] SET [Filing Status] = '1' WHERE [Group Name] = 'Taxpayer'");
        print(store, single, singleExtension);
    });
    EXPECT_TRUE(Holds(marriedExtension, {"Kentucky", "Amount paid - Ann: 120", "Amount paid - Bob: 80"}) &&
                Lacks(marriedExtension, {"spouse"}))
        << marriedExtension.toStdString();
    EXPECT_TRUE(Holds(singleExtension, {"Kentucky", "Amount paid: 120"}) && Lacks(singleExtension, {"Amount paid -", "80"}))
        << singleExtension.toStdString();

    EXPECT_TRUE(Holds(married, {"Amount paid - Ann: 120", "Amount paid - Bob: 80", "Ann/Joint Date", "Bob Date"}) &&
                Lacks(married, {"Spouse", "Taxpayer"}))
        << married.toStdString();
    EXPECT_TRUE(Holds(single, {"Amount paid: 120", "Amount Date"}) &&
                Lacks(single, {"Spouse", "Taxpayer", "Amount paid -", "Ann/Joint", "Bob Date", "80"}))
        << single.toStdString();
}

// The pages name the married client's people as the screen does: the
// spouse's page and questions by the spouse's first name, the phone numbers,
// the deduction columns and each person's disability page by both first
// names (with a caption only beside a date given).
TEST_F(PrintedHouseholdTest, PagesNameThePeopleAsTheScreenDoes)
{
    Household();
    Run("UPDATE [Form 101] SET [Filing Status] = '2', [Daytime PH] = '555-0101' WHERE [Group Name] = 'Taxpayer'");
    Run("UPDATE [Form 101] SET [Blind] = 'X', [Presidential Election] = 'Y', [Daytime PH] = '555-0202' "
        "WHERE [Group Name] = 'Spouse'");
    StoredAnswer("Personal", "oppSpTotallyDisabled", "N");
    Run("INSERT INTO [3 Column TSJ] ([Group ID], [Group Name], [Description], [Amount - T], [Amount - S], [Amount - J]) "
        "VALUES (1311, 'Medical', 'Eye glasses', 120, 95, 40)");
    const QStringList pages = Printed(QStringLiteral("Personal\tDeductions\t"));
    const QString all = pages.join(QLatin1Char('\n'));
    const QString spouse = pages.value(PageWith(pages, "Bob Information"));
    EXPECT_TRUE(Holds(spouse, {"Is Bob considered legally blind per IRS regulations?",
                               "Does Bob want to contribute to the Presidential Election Campaign Fund?",
                               "Is Bob permanently and totally disabled?"}))
        << all.toStdString();
    const QString address = pages.value(PageWith(pages, "555-0202"));
    EXPECT_TRUE(Holds(address, {"Ann:", "Bob:"})) << address.toStdString();
    const QString medical = pages.value(PageWith(pages, "Deductions - Medical Expenses"));
    EXPECT_TRUE(Holds(medical, {"Joint", "Ann", "Bob", "120", "95", "40"}) && Lacks(medical, {"Taxpayer", "Spouse"}))
        << medical.toStdString();
    const QStringList disabled = Titled(pages, "Disability Information");
    ASSERT_EQ(disabled.size(), 2) << all.toStdString();
    EXPECT_TRUE(Holds(disabled[0], {"Information Ann Date permanently and totally disabled: 03/01/1998"}) &&
                Holds(disabled[1], {"Information Bob Date permanently and totally disabled: 07/15/1999"}) &&
                Lacks(disabled.join(QLatin1Char('\n')), {"retirement"}))
        << disabled.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Lacks(all, {"Spouse Information", "Taxpayer:", "Spouse:", "spouse"}) &&
                Lacks(disabled.join(QLatin1Char('\n')), {"Taxpayer", "Spouse"}))
        << all.toStdString();
}

// A question naming a dependent with a first name as long as the client's
// header keeps wraps onto the lines its row keeps for it: the next
// question starts below its last line.
TEST_F(PrintedHouseholdTest, QuestionsNamingADependentKeepTheirLines)
{
    Household();
    Run("UPDATE [Form 101] SET [First Name] = 'Mohammed-Abdulrahman Wolfgang' WHERE [First Name] = 'Dora'");
    const QList<PdfWord> words = Print(QStringLiteral("Personal\t"));
    const auto first = [&](const char *text) {
        for (const PdfWord &word : words)
            if (word.text == QLatin1String(text))
                return word;
        return PdfWord{};
    };
    // "Did Mohammed-Abdulrahman Wolfgang earn $2,900 or more income during the year?"
    const PdfWord earn = first("$2,900"), student = first("full-time");
    ASSERT_GT(earn.page, 0);
    ASSERT_EQ(student.page, earn.page);
    double lastLine = earn.yMin;
    for (const PdfWord &word : words)
        if (word.page == earn.page && word.yMin >= earn.yMin && word.yMin < student.yMin &&
            (word.text == QLatin1String("during") || word.text == QLatin1String("year?")))
            lastLine = std::max(lastLine, word.yMax);
    EXPECT_GT(lastLine, earn.yMax) << "the question fits one line: no longer a test of a wrapped one";
    EXPECT_LE(lastLine, student.yMin + 0.5) << PageTexts(words).join(QLatin1Char('\n')).toStdString();
}

// A payments column that prints nothing has no heading: a single client's
// Kentucky page heads its own amounts and dates alone.
TEST_F(PrintedHouseholdTest, EmptyPaymentColumnsPrintNoHeading)
{
    QString page;
    InKentuckyStore([&](CClientData &store) {
        Run("UPDATE [Form 101] SET [Filing Status] = '1' WHERE [Group Name] = 'Taxpayer'");
        Run("UPDATE [State Estimated Payments] SET [Amount - S] = Null, [Date - S] = Null");
        page = Titled(PrintedStates(store), "States - Kentucky").value(0);
    });
    static const QRegularExpression heading(QStringLiteral("\\bDate\\b(?! paid)"));
    EXPECT_TRUE(Holds(page, {"Amount Date", "250 04/15/2001"})) << page.toStdString();
    EXPECT_EQ(page.count(heading), 1) << page.toStdString();
}

// A frame's boxes print together under its one heading: a farm's general
// information names "Farm Information" once, its proprietor, identification
// number and code beneath it, the accounting method apart.
TEST_F(PrintedHouseholdTest, FramesPrintTheirHeadingsOnce)
{
    Household();
    Run("UPDATE [Form 231] SET [Proprietors name] = 'Ann Lee', [EIN] = '12-3456789', [X if accrual method] = 'X' "
        "WHERE [Group Name] = 'General Information'");
    const QStringList pages = Titled(Printed(QStringLiteral("Employment\t")), "Farm General Information");
    ASSERT_EQ(pages.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    for (const QString &page : pages) {
        EXPECT_EQ(page.count(QLatin1String("Farm Information")), 1) << page.toStdString();
        const qsizetype heading = page.indexOf(QLatin1String("Farm Information")),
                        name = page.indexOf(QLatin1String("Proprietor name: Ann Lee")),
                        number = page.indexOf(QLatin1String("12-3456789")),
                        method = page.indexOf(QLatin1String("Accounting Method"));
        EXPECT_TRUE(heading >= 0 && heading < name && name < number && number < method) << page.toStdString();
    }
}

// A frame's heading prints only above what the frame prints: a farm whose
// questions are unanswered prints no "Questions", nor a business its
// methods' headings; an answered question prints under its heading.
TEST_F(PrintedHouseholdTest, HeadingsPrintOnlyAboveWhatTheyHead)
{
    Household();
    Run("UPDATE [Form 231] SET [Proprietors name] = 'Ann Lee' WHERE [Group Name] = 'General Information' AND [Entity] = 1");
    Run("UPDATE [Form 231] SET [Proprietors name] = 'Ray Lee', [Yes1] = 'Y' "
        "WHERE [Group Name] = 'General Information' AND [Entity] = 2");
    Run("UPDATE [Form 171] SET [EIN] = '12-3456789' WHERE [Group Name] = 'General Information' AND [Entity] = 1");
    const QList<PdfWord> words = Print(QStringLiteral("Employment\t"));
    const QStringList pages = PageTexts(words, 1);
    const auto page = [&](const char *title, const char *name) {
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].contains(QLatin1String(title)) && pages[p].contains(QLatin1String(name)))
                return p + 1;
        return 0;
    };
    const int corn = page("Farm General Information", "name: Ann Lee"), soybeans = page("Farm General Information", "Ray Lee"),
              bakery = page("Business General Information", "Lee Bakery");
    ASSERT_TRUE(corn && soybeans && bakery) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(pages[corn - 1], {"Farm Information", "Proprietor name: Ann Lee"}) &&
                Lacks(pages[corn - 1], {"Questions", "Accounting Method"}))
        << pages[corn - 1].toStdString();
    EXPECT_TRUE(Holds(pages[bakery - 1], {"Business Information", "12-3456789"}) &&
                Lacks(pages[bakery - 1], {"Method of Accounting", "Method of Inventory", "Questions"}))
        << pages[bakery - 1].toStdString();
    const PdfWord *heading = FindPdfWord(words, QStringLiteral("Questions"), soybeans);
    const PdfWord *question = FindPdfWord(words, QStringLiteral("materially"), soybeans);
    ASSERT_TRUE(heading && question) << pages[soybeans - 1].toStdString();
    EXPECT_LE(heading->yMax, question->yMin);
    EXPECT_TRUE(Holds(pages[soybeans - 1], {"operation of this farm? Yes"})) << pages[soybeans - 1].toStdString();
}

// Answers the forms keep away from their boxes print under their
// questions: a household employee's state contributions (kept per
// employee), a business's oil and gas answer (kept in the business's own
// row of [Form 173]) and the countries of the foreign accounts (kept in the
// interest row's box).
TEST_F(PrintedHouseholdTest, AnswersKeptApartFromTheirBoxesPrint)
{
    Household();
    const char *employee = "INSERT INTO [Form 343] ([Group Name], [Group ID], [Entity], [Employee Name], "
                           "[Wages subject to FUTA Tax], [Proformaed]) VALUES ('Household Employee', ?, ?, ?, ?, False)";
    Run(employee, {Id(343, "Household Employee"), 1, QStringLiteral("Nan Ives"), 4000});
    Run(employee, {Id(343, "Household Employee"), 2, QStringLiteral("Ola Park"), 3000});
    Run("INSERT INTO [RptInfo] ([Form Name], [Panel #], [RptIndex], [Control Name], [YesNo]) "
        "VALUES ('HouseEmp', 0, 1, 'oppStatePaid', 'Y')");
    Run("INSERT INTO [Form 173] ([Group Name], [Group ID], [Entity], [X if oil & gas]) "
        "VALUES ('Miscellaneous Information', ?, 2, ' ')",
        {Id(173, "Miscellaneous Information")});
    Run("INSERT INTO [Form 152] ([Group Name], [Group ID], [Name of Foreign Country]) "
        "VALUES ('Foreign Accts or Trusts', ?, 'Canada')",
        {Id(152, "Foreign Accts or Trusts")});
    const QList<PdfWord> words = Print(QStringLiteral("Employment\tInvestments\t"));
    const QStringList pages = PageTexts(words, 1);
    // The word printed right of a question's last word on its line: its answer.
    const auto answer = [&](int page, const char *last) {
        const PdfWord *question = FindPdfWord(words, QLatin1String(last), page + 1);
        const PdfWord *beside = nullptr;
        for (const PdfWord &w : words)
            if (question && w.page == question->page && std::abs(w.yMin - question->yMin) < 2 && w.xMin > question->xMax &&
                (!beside || w.xMin < beside->xMin))
                beside = &w;
        return beside ? beside->text : QString();
    };
    const auto pagesHolding = [&](std::initializer_list<const char *> texts) {
        QList<int> found;
        for (int p = 0; p < pages.size(); ++p)
            if (Holds(pages[p], texts))
                found << p;
        return found;
    };

    const QList<int> paid = pagesHolding({"Household Employee Information", "state unemployment funds?"});
    ASSERT_EQ(paid.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(pages[paid[0]], {"Ola Park"}) && Lacks(pages[paid[0]], {"Nan Ives"})) << pages[paid[0]].toStdString();
    EXPECT_EQ(answer(paid[0], "funds?"), QStringLiteral("Yes")) << pages[paid[0]].toStdString();

    const QList<int> oilGas = pagesHolding({"Business General Information", "Is this an oil or gas working interest?"});
    ASSERT_EQ(oilGas.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(pages[oilGas[0]], {"Lee Catering"})) << pages[oilGas[0]].toStdString();
    EXPECT_EQ(answer(oilGas[0], "interest?"), QStringLiteral("No")) << pages[oilGas[0]].toStdString();

    const QList<int> countries = pagesHolding({"Enter all countries in which you have Foreign Bank Accounts:"});
    ASSERT_EQ(countries.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(answer(countries[0], "Accounts:"), QStringLiteral("Canada")) << pages[countries[0]].toStdString();
}

// Questions kept once per item print on that item's page alone: the
// electronic-filing W-2's state question (kept per W-2 of the Employment
// list) and a K-1's tax shelter question (kept per K-1 of its form's list).
TEST_F(PrintedHouseholdTest, AnswersKeptPerItemPrintOnTheItemsPage)
{
    Household();
    const char *answer = "INSERT INTO [RptInfo] ([Form Name], [Panel #], [RptIndex], [Control Name], [YesNo]) "
                         "VALUES (?, ?, ?, ?, ?)";
    Run(answer, {QStringLiteral("EmpElf"), 1, 1, QStringLiteral("oppFirstState"), QStringLiteral("N")});
    Run(answer, {QStringLiteral("Partner"), 0, 0, QStringLiteral("oppEnterTaxNo"), QStringLiteral("N")});
    Run(answer, {QStringLiteral("Partner"), 0, 1, QStringLiteral("oppEnterTaxNo"), QStringLiteral("Y")});
    const QStringList pages = Printed(QStringLiteral("Employment\tInvestments\t"));

    const char *state = "Do you have any state information on your W-2?";
    const QStringList w2 = Titled(pages, "W-2 Information");
    ASSERT_EQ(w2.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(w2[0], {"Acme Corp"}) && Lacks(w2[0], {state})) << w2[0].toStdString();
    EXPECT_TRUE(Holds(w2[1], {"Troy Foods", "Do you have any state information on your W-2? No"})) << w2[1].toStdString();

    const QStringList alder = Titled(pages, "Alder LP"), birch = Titled(pages, "Birch Partners");
    ASSERT_EQ(alder.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(birch.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(alder[0], {"Does this partnership have a Tax Shelter number? No"})) << alder[0].toStdString();
    EXPECT_TRUE(Holds(birch[0], {"Does this partnership have a Tax Shelter number? Yes"})) << birch[0].toStdString();
}

// An item's page prints when any answer it holds was given, an answer kept
// per item alone too; an item with no answer prints no page.
TEST_F(PrintedHouseholdTest, AnItemsOwnAnswerAlonePrintsItsPage)
{
    Household();
    const char *employee = "INSERT INTO [Form 343] ([Group Name], [Group ID], [Entity], [Employee Name], "
                           "[Wages subject to FUTA Tax], [Proformaed]) VALUES ('Household Employee', ?, ?, ?, ?, False)";
    Run(employee, {Id(343, "Household Employee"), 1, QStringLiteral("Nan Ives"), Variant()});
    Run(employee, {Id(343, "Household Employee"), 2, QStringLiteral("Ola Park"), 3000});
    Run(employee, {Id(343, "Household Employee"), 3, QStringLiteral("Pia Quon"), Variant()});
    Run("INSERT INTO [RptInfo] ([Form Name], [Panel #], [RptIndex], [Control Name], [YesNo]) "
        "VALUES ('HouseEmp', 0, 0, 'oppStatePaid', 'Y')");
    const QStringList pages = Titled(Printed(QStringLiteral("Employment\t")), "Household Employee Information");
    ASSERT_EQ(pages.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(pages[0], {"Nan Ives", "Were contributions paid to state unemployment funds?", "Yes"}))
        << pages[0].toStdString();
    EXPECT_TRUE(Holds(pages[1], {"Ola Park", "3,000"}) && Lacks(pages[1], {"state unemployment funds?"}))
        << pages[1].toStdString();
}

// A caption prints beside what it names: a single client's extension page
// names one date paid, a column of last year's amounts is headed where an
// item has one, and so is a page's prior-year column.
TEST_F(PrintedHouseholdTest, CaptionsPrintOnlyBesideWhatTheyName)
{
    QString extension;
    InKentuckyStore([&](CClientData &store) {
        Run("UPDATE [State Tax Info] SET [Extension] = 120, [Extension Date] = '2002-04-15' WHERE [State Name] = 'Kentucky'");
        Run("UPDATE [Form 101] SET [Filing Status] = '1' WHERE [Group Name] = 'Taxpayer'");
        extension = Titled(PrintedStates(store, QStringLiteral("Miscellaneous\t")), "Extension of Time to File Information").value(0);
    });
    EXPECT_EQ(extension.count(QLatin1String("Date paid:")), 1) << extension.toStdString();

    Household();
    const char *rent = "INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Amount], [Prior], "
                       "[X if Inc / Owner occup]) VALUES ('Rental Income', 21102, ?, ?, ?, 'X')";
    Run(rent, {1, 9100, 8000});
    Run(rent, {2, 7200, Variant()});
    const char *employee = "INSERT INTO [Form 343] ([Group Name], [Group ID], [Entity], [Employee Name], "
                           "[Wages subject to FUTA Tax], [Wages subject to FUTA Tax - P], [Proformaed]) "
                           "VALUES ('Household Employee', ?, ?, ?, ?, ?, False)";
    Run(employee, {Id(343, "Household Employee"), 1, QStringLiteral("Nan Ives"), 4000, 3500});
    Run(employee, {Id(343, "Household Employee"), 2, QStringLiteral("Ola Park"), 3000, Variant()});
    const QStringList pages = Printed(QStringLiteral("Employment\tReal Estate\t"));

    QStringList rents;
    for (const QString &page : Titled(pages, "Rental Income"))
        if (page.contains(QLatin1String("9,100")) || page.contains(QLatin1String("7,200")))
            rents << page;
    ASSERT_EQ(rents.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(rents[0], {"Elm St", "Prior Amount", "8,000"})) << rents[0].toStdString();
    EXPECT_TRUE(Holds(rents[1], {"Oak Ave"}) && Lacks(rents[1], {"Prior Amount"})) << rents[1].toStdString();

    const QStringList employees = Titled(pages, "Household Employee Information");
    ASSERT_EQ(employees.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Holds(employees[0], {"Nan Ives", "2000", "3,500"})) << employees[0].toStdString();
    EXPECT_TRUE(Holds(employees[1], {"Ola Park", "3,000"}) && Lacks(employees[1], {"2000"})) << employees[1].toStdString();
}

// The States section prints the pages of the home state the client's file
// holds (as the Personal form keeps it), not of another state in the list:
// each payment's date beside its amount, a date the form filled for a
// person who paid nothing left out.
TEST_F(PrintedHouseholdTest, StatePagesPrintTheHomeStatesPayments)
{
    QStringList pages;
    InKentuckyStore([&](CClientData &store) {
        Run("UPDATE [Form 101] SET [Filing Status] = '2' WHERE [Group Name] = 'Taxpayer'");
        Run("UPDATE [State Tax Info] SET [Extension] = 120, [Extension Date] = '2002-04-15' WHERE [State Name] = 'Kentucky'");
        Run("INSERT INTO [State Estimated Payments] ([State Name], [Amount - T], [Date - T]) VALUES ('Ohio', 80, '2001-04-17')");
        pages = PrintedStates(store);
    });

    ASSERT_EQ(pages.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    const QString &kentucky = pages[0];
    EXPECT_TRUE(Holds(kentucky, {"States - Kentucky", "Amount paid - Ann: 120", "Date paid: 04/15/2002",
                                 "250 04/15/2001", "250 06/15/2001", "300 09/15/2001", "175 09/17/2001"}) &&
                Lacks(kentucky, {"Ohio", "04/17/2001"}))
        << kentucky.toStdString();
    EXPECT_EQ(kentucky.count(QLatin1String("04/15/2001")), 1) << kentucky.toStdString();
    EXPECT_EQ(kentucky.count(QLatin1String("06/15/2001")), 1) << kentucky.toStdString();
}

// A home state's page prints its extension and estimates as their forms
// show them, each under its form's title: the payments numbered as the grid
// numbers them, a single client's without the spouse's column, Tennessee's
// one payment under its box's captions. A state with nothing to print has
// no page.
TEST_F(PrintedHouseholdTest, StatePagesPrintTheStatesFormsAsTheyShow)
{
    QString kentucky, tennessee;
    QStringList empty;
    InKentuckyStore([&](CClientData &store) {
        Run("UPDATE [Form 101] SET [Filing Status] = '1' WHERE [Group Name] = 'Taxpayer'");
        kentucky = Titled(PrintedStates(store), "States - Kentucky").value(0);
        Run("DELETE FROM [State Estimated Payments] WHERE [State Name] = 'Kentucky'");
        empty = PrintedStates(store);
    });
    InKentuckyStore(
        [&](CClientData &store) {
            Run("INSERT INTO [State Tax Info] ([State Name], [State Code]) VALUES ('Tennessee', 'TN')");
            Run("INSERT INTO [State Estimated Payments] ([State Name], [Amount - T], [Date - T]) "
                "VALUES ('Tennessee', 700, '2001-04-16')");
            tennessee = Titled(PrintedStates(store), "States - Tennessee").value(0);
        },
        QStringLiteral("TN"));

    EXPECT_TRUE(Holds(kentucky, {"State Estimates", "Description Payment 1 Payment 2 Payment 3",
                                 "250 04/15/2001 250 06/15/2001 300 09/15/2001"}) &&
                Lacks(kentucky, {"175", "Bob Date", "Extension", "Estimated tax payments"}))
        << kentucky.toStdString();
    EXPECT_TRUE(Holds(tennessee, {"Total estimated tax payment: 700", "Date of estimated tax payment: 04/16/2001"}) &&
                Lacks(tennessee, {"Payment 1", "Description", "Amount Date"}))
        << tennessee.toStdString();
    EXPECT_TRUE(Titled(empty, "States - Kentucky").isEmpty()) << empty.join(QLatin1Char('\n')).toStdString();
}

} // namespace
