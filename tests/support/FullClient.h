/*
 * Fills a client database with sample rows by running SQL straight against its tables. Fill works
 * category by category, and GroupId looks up the Group ID that most form rows need from [Form
 * Info], so that table must be populated first. Rows that belong together are tied by their Entity
 * number and, for assets, by the parent form as well. The inserts don't look for existing rows, so
 * Fill is meant for a database it has not filled yet.
 */
#pragma once

#include "platform/dao/Database.h"

#include <QList>
#include <QString>

// A client file with data in every category: a married couple with three
// children and three W-2s, a business with its expenses and assets, a farm,
// two rentals and a royalty with an installment sale, interest, dividends
// and a pension, three K-1s, a year abroad with its travel calendar, state
// refunds and prior-year state taxes, notes and a worked checklist.
namespace FullClient {

// The Group ID of a form's group (its free rows' group).
inline int GroupId(Database &db, int form, const char *group)
{
    // A group can have several rows in [Form Info]; the repeater line condition keeps those
    // numbered 101 or without a number. Only the first row found is read.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Group ID] FROM [Form Info] WHERE [Form Number] = ? AND "
                                              "[Group Name] = ? AND ([Repeater Line #] = 101 OR "
                                              "[Repeater Line #] IS NULL)"),
                               dbOpenSnapshot, {form, QString::fromLatin1(group)});
    // A group that isn't found gives 0 rather than an error, and the caller's insert then goes
    // ahead with Group ID 0. A misspelt group name therefore shows up only as rows under the wrong
    // group.
    const int id = rs->Eof() ? 0 : rs->value(0).toLong();
    rs->Close();
    return id;
}

// Order matters little between categories, but the two updates at the end need rows that are
// already there. The notes loop spreads 18 notes over categories 0 to 8 with panels 0 and 1 in
// each: note 5 goes to category 5 / 2 = 2, panel 5 % 2 = 1.
inline void Fill(Database &db)
{
    // The values bind to the question marks by position, so each list must follow the order of the
    // placeholders, not of the columns: columns with a literal in the SQL take no value.
    const auto run = [&db](const char *sql, const QList<Variant> &values = {}) {
        db.Execute(QString::fromLatin1(sql), values);
    };
    // Runs a query on each call, and the name must match [Group Name] in [Form Info] for that
    // form.
    const auto id = [&db](int form, const char *group) { return Variant(GroupId(db, form, group)); };

    // Household.
    const char *person = "INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Last Name], [SSN], "
                         "[Occupation]) VALUES (?, ?, ?, 'Lee', ?, ?)";
    run(person, {QStringLiteral("Taxpayer"), id(101, "Taxpayer"), QStringLiteral("Ann"), QStringLiteral("123-45-6789"),
                 QStringLiteral("Engineer")});
    run(person, {QStringLiteral("Spouse"), id(101, "Spouse"), QStringLiteral("Bob"), QStringLiteral("987-65-4321"),
                 QStringLiteral("Baker")});
    // The address is one more row of Form 101; its Group Name sets it apart from the people in the
    // same table.
    run("INSERT INTO [Form 101] ([Group Name], [Group ID], [Street], [City of Residence], [State], [ZIP]) "
        "VALUES ('Address', ?, '1 Main St', 'Troy', 'NY', '12180')",
        {id(101, "Address")});
    // The dependents share one Group ID and differ only in their first names, Child 1 to Child 3.
    for (int i = 1; i <= 3; ++i)
        run("INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Last Name], [Months], [Yes1]) "
            "VALUES ('Dependents', ?, ?, 'Lee', 12, '1')",
            {id(101, "Dependents"), QStringLiteral("Child %1").arg(i)});

    // Employment: three W-2s and a pension.
    const char *w2 = "INSERT INTO [Form 352] ([Group Name], [Group ID], [TS], [Employer's Name], [Taxable Wages], "
                     "[Fed Tax W/H]) VALUES ('Wages', ?, ?, ?, ?, ?)";
    // Two W-2s go to T and one to S, so totals per person differ from the joint one: T has 52000 +
    // 4800 = 56800 in wages, S has 31000, together 87800.
    run(w2, {id(352, "Wages"), QStringLiteral("T"), QStringLiteral("Acme Corp"), 52000, 7100});
    run(w2, {id(352, "Wages"), QStringLiteral("T"), QStringLiteral("Night School"), 4800, 310});
    run(w2, {id(352, "Wages"), QStringLiteral("S"), QStringLiteral("Troy Foods"), 31000, 3900});
    run("INSERT INTO [Form 353] ([Group Name], [Group ID], [TSJ], [Name of Payer], [Gross Distribution], "
        "[Distribution Code], [Payor's Federal ID No]) "
        "VALUES ('Pension & Annuity Income', ?, 'T', 'State Pension', 12000, '7', '12-3456789')",
        {id(353, "Pension & Annuity Income")});

    // A business with expense lines and assets, and a farm.
    run("INSERT INTO [Form 171] ([Group Name], [Group ID], [Entity], [Business Name], [TSJ]) "
        "VALUES ('General Information', ?, 1, 'Lee Bakery', 'S')",
        {id(171, "General Information")});
    // This expense has its Group ID written out and no description. The three that follow use the
    // ID GroupId finds and bring their own text. All are Entity 1, the bakery, and add up to 1250
    // + 3 * 310 = 2180.
    run("INSERT INTO [Form 172] ([Group Name], [Group ID], [Entity], [Amount]) VALUES ('Expenses', 17203, 1, 1250)");
    for (const char *item : {"Flour sacks", "Oven repair", "Delivery van fuel"})
        run("INSERT INTO [Form 172] ([Group Name], [Group ID], [Entity], [Description], [Amount]) "
            "VALUES ('Expenses', ?, 1, ?, 310)",
            {id(172, "Expenses"), QString::fromLatin1(item)});
    run("INSERT INTO [Form 231] ([Group Name], [Group ID], [Entity], [Principal Product]) "
        "VALUES ('General Information', ?, 1, 'Corn')",
        {id(231, "General Information")});
    // Parent Entity is fixed at 1 for every asset, so Parent Form is what tells the owners apart.
    // The six values are Group ID, Entity, Parent Form, Asset Number, Description and cost.
    const char *asset = "INSERT INTO [Form 420] ([Group Name], [Group ID], [Entity], [Parent Entity], [Parent Form], "
                        "[Asset Number], [Description], [Cost/Other Basis], [Date In Service]) "
                        "VALUES ('Depreciation', ?, ?, 1, ?, ?, ?, ?, '2001-03-15')";
    run(asset, {id(420, "Depreciation"), 1, 12000, 1, QStringLiteral("Oven"), 8000});
    run(asset, {id(420, "Depreciation"), 2, 12000, 2, QStringLiteral("Mixer"), 2500});
    // The tractor has a different parent form from the oven and the mixer, yet Entity and Asset
    // Number run on to 3 instead of starting again.
    run(asset, {id(420, "Depreciation"), 3, 20127, 3, QStringLiteral("Tractor"), 30000});

    // Rentals and a royalty, with an installment sale.
    const char *property = "INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Prop Location], "
                           "[Kind of Prop], [Royalty Income]) VALUES ('General', ?, ?, ?, ?, ?)";
    // The first two properties pass an empty Variant for Royalty Income; the third has the X there
    // and no location, which makes it the royalty.
    run(property, {id(211, "General"), 1, QStringLiteral("Elm St"), QStringLiteral("House"), Variant()});
    run(property, {id(211, "General"), 2, QStringLiteral("Oak Ave"), QStringLiteral("Condo"), Variant()});
    run(property, {id(211, "General"), 3, Variant(), QStringLiteral("Oil lease"), QStringLiteral("X")});
    const char *line = "INSERT INTO [Form 211] ([Group Name], [Group ID], [Entity], [Description], [Amount]) "
                       "VALUES (?, ?, ?, ?, ?)";
    // Entity links each amount to its property: 400 to Elm St and 650 to Oak Ave. These rows carry
    // a fixed Group ID and no description, while the snow removal row uses the looked-up ID and
    // describes itself.
    run(line, {QStringLiteral("Rental Expenses"), 21107, 1, Variant(), 400});
    run(line, {QStringLiteral("Rental Expenses"), 21107, 2, Variant(), 650});
    run(line, {QStringLiteral("Other Income and Expenses"), id(211, "Other Income and Expenses"), 1,
               QStringLiteral("Snow removal"), 150});
    run("INSERT INTO [Form 194] ([Group Name], [Group ID], [Entity], [Property Description], [X If New Installment]) "
        "VALUES ('Sale Information', ?, 1, 'Lot 7', 'X')",
        {id(194, "Sale Information")});
    // Shares Entity 1 with the sale above, which is how the collection belongs to Lot 7.
    run("INSERT INTO [Form 194] ([Group Name], [Group ID], [Entity], [Principal Received], [Mo/Da/Yr]) "
        "VALUES ('Schedule of Collections', ?, 1, 1000, '2001-05-01')",
        {id(194, "Schedule of Collections")});

    // Investments.
    for (int i = 1; i <= 4; ++i) {
        // The amounts grow with i so that no two rows are alike: interest runs from 100 to 400,
        // 1000 in all, and dividends from 250 to 1000, 2500 in all.
        run("INSERT INTO [Form 152] ([Group Name], [Group ID], [TSJ], [Source], [Savings/Loans Bank and Other]) "
            "VALUES ('Interest Income', ?, 'J', ?, ?)",
            {id(152, "Interest Income"), QStringLiteral("Bank %1").arg(i), 100 * i});
        run("INSERT INTO [Form 153] ([Group Name], [Group ID], [TSJ], [Source], [Ordinary Dividends]) "
            "VALUES ('Dividend Income', ?, 'J', ?, ?)",
            {id(153, "Dividend Income"), QStringLiteral("Fund %1").arg(i), 250 * i});
    }

    // K-1s: two partnerships and an S corporation.
    const char *k1 = "INSERT INTO [K-1 Data] ([Entity], [Code], [Form], [Name of Passthrough Entity], "
                     "[Classification Code]) VALUES (?, ?, ?, ?, '1')";
    // A K-1 is split over two tables joined by Entity, so each one needs a row in both under the
    // same number.
    const char *k1Amounts = "INSERT INTO [K-1 Data2] ([Entity], [Line 1a], [Line 4b]) VALUES (?, ?, ?)";
    run(k1, {1, QStringLiteral("P"), QStringLiteral("1065"), QStringLiteral("Alder LP")});
    run(k1Amounts, {1, 1200, 300});
    run(k1, {2, QStringLiteral("P"), QStringLiteral("1065"), QStringLiteral("Birch Partners")});
    run(k1Amounts, {2, 2500, Variant()});
    run(k1, {3, QStringLiteral("S"), QStringLiteral("1120S"), QStringLiteral("Cedar Inc")});
    run(k1Amounts, {3, 900, Variant()});

    // Foreign employment with its travel calendar.
    run("INSERT INTO [Form 295] ([Group Name], [Entity], [Were You On assignment For The Entire Year?]) "
        "VALUES ('Foreign Filing Information', 1, 'Y')");
    run("INSERT INTO [Form 296] ([Group Name], [Entity]) VALUES ('Foreign Filing Information', 1)");
    run("INSERT INTO [Calendar Countries] ([Entity], [Name]) VALUES (1, 'Japan (host)')");
    // One stay a month, from the 1st to the 20th, gives twelve separate periods. The dates are
    // text with the month first, such as 3/01/01 to 3/20/01.
    for (int month = 1; month <= 12; ++month)
        run("INSERT INTO [Form 296] ([Group Name], [Entity], [Name of Country], [Date Arrived], [Date Left]) "
            "VALUES ('Days Present', 1, 'Japan', ?, ?)",
            {QStringLiteral("%1/01/01").arg(month), QStringLiteral("%1/20/01").arg(month)});

    // States.
    run("INSERT INTO [State Tax Info] ([State Name], [State Code], [Prior Year Tax]) VALUES ('New York', 'NY', 1800)");
    run("INSERT INTO [State Tax Info] ([State Name], [State Code], [Prior Year Tax]) VALUES ('Ohio', 'OH', 240)");
    run("INSERT INTO [Form 299] ([Group Name], [Group ID]) VALUES ('State & Local Tax Refunds', ?)",
        {id(299, "State & Local Tax Refunds")});

    // Notes, the checklist worked, every category in use.
    for (int i = 0; i < 18; ++i)
        run("INSERT INTO [Notes] ([Category #], [Panel #], [Primary Repeater #], [Detail #], [Secondary Repeater #], "
            "[Caption], [Notes]) VALUES (?, ?, 0, 0, 0, ?, ?)",
            {i / 2, i % 2, QStringLiteral("Note %1").arg(i),
             QStringLiteral("A note of several sentences that wraps over more than one line of the page. ").repeated(3)});
    // An update changes only rows that exist, so the checklist questions must be in the database
    // already; with none, this does nothing and raises no error.
    run("UPDATE [Questions] SET [Answer] = '0' WHERE [TextFormID] = 'Cheklist'");
    run("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Panel #] = -1");
}

} // namespace FullClient
