/*
 * Tests how print forms are read from the definitions, laid out on pages and picked for printing.
 * The tests write groups, items and client rows into in-test tables, then either call
 * ReadPageParameters and PrintPage themselves or go the whole way through
 * FormDispatcher::PrintOut, and check the texts the recording device logged. Reading comes first,
 * since PrintPage works on the PageParameters that reading filled. The dispatcher tests reuse the
 * same fixture to see which forms and entities get a page and what the user is asked.
 */
#include "PLPrint/FormDispatcher.h"
#include "PLPrint/PageLayout.h"
#include "PLPrint/PageParameters.h"
#include "PLPrint/PrintDefinitions.h"
#include "PLPrint/PrintStatus.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLPrint/RecordSelection.h"
#include "platform/dao/Database.h"
#include "tests/PLPrint/PrintDefinitionsFixture.h"
#include "tests/PLPrint/PrintJobFixture.h"
#include "tests/support/DialogScriptGTest.h"

#include <gtest/gtest.h>

using namespace Gdi;

namespace {

// Puts client data and definitions next to a recording printer. The fixture is declared before rec
// and so destroyed after it: the job goes before the databases attached to it.
class PageLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.attach(rec.job);
        // A print run has to leave this stack as it found it; dispatcher tests compare it with the
        // same text afterwards.
        rec.job.ContextStack = QStringLiteral("PrintReturn");
        rec.job.NoClientData = false;
        // Row inserts by position, so its values must keep the order of these columns.
        fixture.clientDb->CreateTable(QStringLiteral("Form 901"), {{QStringLiteral("Group Name"), dbText},
                                                                   {QStringLiteral("Group ID"), dbLong},
                                                                   {QStringLiteral("Entity"), dbLong},
                                                                   {QStringLiteral("Name"), dbText},
                                                                   {QStringLiteral("Amount"), dbCurrency}});
        for (const auto &[group, id] : {std::pair{"Lines", 9011}, {"Canned", 9021}, {"Canned", 9022}, {"Canned", 9023}, {"Canned", 9024}})
            fixture.client(QStringLiteral("INSERT INTO [Form Info] ([Form Number], [Group Name], [Group ID], [Caption], "
                                          "[Repeater Line #]) VALUES (901, ?, ?, ?, ?)"),
                           {QString::fromLatin1(group), id,
                            id == 9024 ? Variant(QStringLiteral("*Hidden")) : QString::fromLatin1(group) == QLatin1String("Canned") ? Variant(QStringLiteral("Slot %1").arg(id - 9020))
                                                                                  : Variant::null(),
                            id == 9011 ? Variant::null() : Variant(id - 9020)});
    }

    // The amount is a double and cannot be null; tests that need an empty amount insert the record
    // themselves.
    void Row(const char *group, int id, int entity, const char *name, double amount)
    {
        fixture.client(QStringLiteral("INSERT INTO [Form 901] VALUES (?, ?, ?, ?, ?)"),
                       {QString::fromLatin1(group), id, entity, QString::fromLatin1(name), amount});
    }

    // The texts drawn on each page of a one-form print list, entity by entity.
    QList<QStringList> PrintPages(const QString &form)
    {
        PrintList list{{form, QString()}};
        QList<QStringList> pages;
        rec.dc().clearCalls();
        FormDispatcher::PrintOut(rec.job, list, PrintMethodEnums::Category);
        QStringList page;
        for (const GdiCall &call : rec.dest.hdc().calls()) {
            // The footer's page number is left out. A form's own text beginning with "Page " would
            // be dropped as well.
            if (call.op == GdiCall::DrawText && !call.text.startsWith(QLatin1String("Page ")))
                page << call.text;
        }
        // The texts of the whole run are gathered in one list, in drawing order, which is why
        // callers take value(0).
        pages << page;
        return pages;
    }

    QList<GdiCall> TextCalls() { return rec.calls(GdiCall::DrawText); }

    PrintDefinitionsFixture fixture;
    RecordingJob rec;
};

TEST_F(PageLayoutTest, ReadsGroupsAndItemsInFieldNameOrder)
{
    // The 1 is the group's number within its print form. The id 9011 expected below is another
    // number, found in Form Info by form number and group name.
    fixture.addGroup({.printForm = "F", .groupId = 1, .table = "Form 901", .groupName = "Lines", .formNumber = "901",
                      .linesPerSheet = 5, .lineSpacing = 240, .totalQualifiers = "5,0.5,7,2"});
    fixture.addItem({.printForm = "F", .groupId = 1, .fieldName = "Amount"});
    fixture.addItem({.printForm = "F", .groupId = 1, .caption = "cap"});
    fixture.addItem({.printForm = "F", .groupId = 1, .fieldName = "Zip", .size = 10, .weight = 700});
    // Lower-case "f" finds the form stored as "F": case does not count in the name.
    PageParameters form{.PrintForm = "f"};
    ReadPageParameters(rec.job, form);
    ASSERT_EQ(form.Groups.size(), 1);
    const GroupParameters &group = form.Groups[0];
    EXPECT_EQ(group.GroupID, 9011);
    EXPECT_EQ(group.LinesPerSheet, 5);
    // The string is read in pairs of group id and factor, so "5,0.5,7,2" gives group 5 the factor
    // 0.5 and group 7 the factor 2.
    ASSERT_EQ(group.TotalQualifiers.size(), 2);
    EXPECT_EQ(group.TotalQualifiers[0].GroupID, 5);
    EXPECT_FLOAT_EQ(group.TotalQualifiers[0].Factor, 0.5f);
    ASSERT_EQ(group.Items.size(), 3);
    // Items come in descending order of field name, whatever the order of insertion, and a caption
    // without a field comes last. Tests below that read drawn texts by position rest on this.
    EXPECT_EQ(group.Items[0].FieldName, QStringLiteral("Zip"));
    EXPECT_EQ(group.Items[0].Font.lfHeight, -200);
    EXPECT_EQ(group.Items[0].Font.lfWeight, 700);
    EXPECT_EQ(group.Items[1].FieldName, QStringLiteral("Amount"));
    EXPECT_EQ(group.Items[2].Caption, QStringLiteral("cap"));

    PageParameters none{.PrintForm = "Nothing"};
    ReadPageParameters(rec.job, none);
    EXPECT_TRUE(none.Groups.isEmpty());
}

TEST_F(PageLayoutTest, YesNoGroupsTakeTheStoredAnswers)
{
    // The items name an answer by form and control, as in "frmX,oppA". A lower-case y still reads
    // as Yes, and oppC, with no stored answer, gets an empty caption.
    fixture.client(QStringLiteral("INSERT INTO [Cmp/YN] ([Form Name], [Control Name], [YesNo]) VALUES ('frmX', 'oppA', 'y')"));
    fixture.client(QStringLiteral("INSERT INTO [Cmp/YN] ([Form Name], [Control Name], [YesNo]) VALUES ('frmX', 'oppB', 'N')"));
    fixture.addGroup({.printForm = "YN", .table = "Cmp/YN", .linesPerSheet = 3});
    fixture.addItem({.printForm = "YN", .groupId = 1, .fieldName = "frmX,oppA"});
    fixture.addItem({.printForm = "YN", .groupId = 1, .fieldName = "frmX,oppB", .token = "NotN"});
    fixture.addItem({.printForm = "YN", .groupId = 1, .fieldName = "frmX,oppC"});
    PageParameters form{.PrintForm = "YN"};
    ReadPageParameters(rec.job, form);
    EXPECT_TRUE(form.PrintAgain);
    QStringList captions;
    for (const PrintItem &item : form.Groups[0].Items)
        captions << item.Caption;
    EXPECT_EQ(captions, (QStringList{QString(), QStringLiteral("No"), QStringLiteral("Yes")}));

    // Printed once: the budget of three captions is spent on the first page.
    QString title, identifier;
    PrintPage(rec.job, rec.dc(), form, title, identifier, nullptr);
    EXPECT_EQ(rec.texts(), (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
    // The count is used up item by item, and the empty caption takes its share although it draws
    // nothing: 3 falls to 0.
    EXPECT_EQ(form.Groups[0].LinesPerSheet, 0);
}

TEST_F(PageLayoutTest, RowsBeyondThePageGoOnTheNextPage)
{
    // The temporary byte array lives until Row returns, long enough because Row copies the
    // characters into a QString.
    for (int i = 1; i <= 7; ++i)
        Row("Lines", 9011, 1, QStringLiteral("n%1").arg(i).toLatin1().constData(), i * 1000);
    fixture.addGroup({.printForm = "F", .table = "Form 901", .groupName = "Lines", .formNumber = "901",
                      .linesPerSheet = 5, .lineSpacing = 240});
    fixture.addItem({.printForm = "F", .groupId = 1, .fieldName = "Name", .top = 3000, .bottom = 3200});
    fixture.addItem({.printForm = "F", .groupId = 1, .fieldName = "Amount", .controlType = 32, .left = 5000, .top = 3000,
                     .right = 7000, .bottom = 3200});
    fixture.addItem({.printForm = "F", .groupId = 1, .caption = "Name:", .top = 3000, .bottom = 3200});
    PrintPages(QStringLiteral("F"));
    EXPECT_EQ(rec.job.PageCount, 2);
    const QStringList texts = rec.texts();
    EXPECT_EQ(texts.mid(0, 3), (QStringList{QStringLiteral("n1"), QStringLiteral("1,000"), QStringLiteral("Name:")}));
    // Captions print on lines without a record too: the second page has two rows but five
    // captions.
    EXPECT_EQ(texts.count(QStringLiteral("Name:")), 10); // captions on five lines of each page
    EXPECT_TRUE(texts.contains(QStringLiteral("7,000")));
    // Line 2 of the first page is 240 twips below line 1.
    const QList<GdiCall> calls = TextCalls();
    EXPECT_EQ(calls[0].rect.top - calls[3].rect.top, 240);
}

TEST_F(PageLayoutTest, CannedLinesTotalsAndQualifiers)
{
    // The rows go in out of slot order, and slot 1 gets two of them, so each has to be placed by
    // its group id and not by its turn.
    Row("Canned", 9023, 1, "third", 10.4);
    Row("Canned", 9021, 1, "first", 10.5);
    Row("Canned", 9021, 1, "again", -2.5);
    Row("Canned", 9022, 1, "stray", 100);
    // "Line" is no column of Form 901: the text printed for it is the caption of the row's slot.
    fixture.addGroup({.printForm = "C", .table = "Form 901", .groupName = "Canned", .formNumber = "901",
                      .linesPerSheet = 9, .lineSpacing = 300, .cannedFieldName = "Line", .totalQualifiers = "9023,-1"});
    fixture.addItem({.printForm = "C", .groupId = 1, .fieldName = "Line", .left = 720, .right = 4000});
    // On an item with a field, the caption names the total its value is added to. TTLROW and
    // TTLPAGE items print such a total for the row or the page.
    fixture.addItem({.printForm = "C", .groupId = 1, .fieldName = "Name", .caption = "TTL1", .left = 5000, .right = 7000});
    fixture.addItem({.printForm = "C", .groupId = 1, .fieldName = "Amount", .caption = "TTL2", .token = "Format0.0",
                     .left = 7000, .right = 9000});
    // Printing the row total also empties it. Otherwise the page total would come to -10 + 11 - 2
    // + 100 = 99, the text that must not appear below.
    fixture.addItem({.printForm = "C", .groupId = 1, .caption = "TTLROW,TTL2", .left = 9000, .right = 11000});
    fixture.addItem({.printForm = "C", .groupId = 0, .caption = "TTLPAGE,TTL2", .top = 9000, .bottom = 9240});
    // In lower case "ttl" is not taken for a total, and the caption prints as it stands.
    fixture.addItem({.printForm = "C", .groupId = 0, .caption = "ttl lower", .top = 9300, .bottom = 9540});
    PageParameters form{.PrintForm = "C"};
    ReadPageParameters(rec.job, form);
    ASSERT_EQ(form.Groups[0].CannedRows.size(), 3);
    ASSERT_TRUE(SelectRecordset(rec.job, form.Groups[0], QStringLiteral("1"), QString()));
    // Removed after the rows were selected, so the record of 9022 is still in the recordset but
    // has no slot to go to.
    form.Groups[0].CannedRows.removeAt(1); // the definitions no longer list slot 2
    QString title, identifier;
    EXPECT_FALSE(PrintPage(rec.job, rec.dc(), form, title, identifier, nullptr));
    const QStringList texts = rec.texts();
    // Rows in their slots; a row of no slot prints below them, its canned field empty.
    EXPECT_TRUE(texts.contains(QStringLiteral("Slot 3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("stray")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Slot 2")));
    // 10.4 in slot 3 enters as -10 (factor -1); 10.5 and -2.5 as 11 and -2.
    EXPECT_TRUE(texts.contains(QStringLiteral("-10")));
    EXPECT_TRUE(texts.contains(QStringLiteral("11")));
    // Amounts are rounded to whole numbers with halves going up, so 10.5 becomes 11 but -2.5
    // becomes -2, not -3.
    EXPECT_TRUE(texts.contains(QStringLiteral("-2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("100")));
    // The row totals took the amounts, so the page total sees nothing left.
    EXPECT_FALSE(texts.contains(QStringLiteral("99")));
    EXPECT_TRUE(texts.contains(QStringLiteral("ttl lower")));
}

TEST_F(PageLayoutTest, PageTotalsSumWithoutResetting)
{
    Row("Lines", 9011, 1, "a", 1000);
    Row("Lines", 9011, 1, "b", 234);
    fixture.addGroup({.printForm = "T", .table = "Form 901", .groupName = "Lines", .formNumber = "901",
                      .linesPerSheet = 3, .lineSpacing = 240});
    fixture.addItem({.printForm = "T", .groupId = 1, .fieldName = "Amount", .caption = "TTL1", .left = 5000, .right = 7000});
    // A bare TTL1 on the page level prints the sum of the rows. No row total empties it in
    // between, so 1000 + 234 comes out as 1,234.
    fixture.addItem({.printForm = "T", .groupId = 0, .caption = "TTL1", .top = 9000, .bottom = 9240});
    fixture.addItem({.printForm = "T", .groupId = 0, .caption = "My title", .token = "Title", .top = 1000, .bottom = 1240});
    PrintPages(QStringLiteral("T"));
    EXPECT_TRUE(rec.texts().contains(QStringLiteral("1,234")));
    EXPECT_TRUE(rec.texts().contains(QStringLiteral("My title")));
}

// An amount the client typed as 0 is an answer and prints; an empty one prints nothing.
TEST_F(PageLayoutTest, TypedZeroAmountsPrintAndEmptyOnesDoNot)
{
    Row("Lines", 9011, 1, "zero", 0);
    fixture.client(QStringLiteral("INSERT INTO [Form 901] VALUES ('Lines', 9011, 1, 'empty', NULL)"));
    fixture.addGroup({.printForm = "Z", .table = "Form 901", .groupName = "Lines", .formNumber = "901",
                      .linesPerSheet = 2, .lineSpacing = 240});
    fixture.addItem({.printForm = "Z", .groupId = 1, .fieldName = "Name", .left = 1000, .right = 3000});
    fixture.addItem({.printForm = "Z", .groupId = 1, .fieldName = "Amount", .left = 5000, .right = 7000});
    const QStringList texts = PrintPages(QStringLiteral("Z")).value(0);
    const qsizetype zero = texts.indexOf(QStringLiteral("zero")), empty = texts.indexOf(QStringLiteral("empty"));
    ASSERT_TRUE(zero >= 0 && empty >= 0) << texts.join(QLatin1Char('|')).toStdString();
    // Name sorts before Amount in the descending order, so each amount directly follows its name.
    EXPECT_EQ(texts.value(zero + 1), QStringLiteral("0"));
    // value() gives an empty string past the end of the list as well, so this holds whether the
    // empty amount is drawn as an empty text or not drawn at all.
    EXPECT_EQ(texts.value(empty + 1), QString());
}

// A heading prints where an item it heads printed, wherever the others
// stand: "Amounts" heads the empty amount alone and stays off the page,
// though a name printed below it; "Names" heads the name.
TEST_F(PageLayoutTest, HeadingsPrintAboveTheItemsTheyHead)
{
    fixture.client(QStringLiteral("INSERT INTO [Form 901] VALUES ('Lines', 9011, 1, 'Ann', NULL)"));
    fixture.addGroup({.printForm = "H", .table = "Form 901", .groupName = "Lines", .formNumber = "901", .linesPerSheet = 1});
    // The token says what the heading belongs to, as group number and field name: "1/Amount" is
    // the Amount item of group 1.
    fixture.addItem({.printForm = "H", .groupId = 0, .caption = "Amounts", .token = "Heading:1/Amount", .top = 1000, .bottom = 1240});
    fixture.addItem({.printForm = "H", .groupId = 1, .fieldName = "Amount", .top = 1300, .bottom = 1540});
    fixture.addItem({.printForm = "H", .groupId = 1, .fieldName = "Name", .top = 1600, .bottom = 1840});
    fixture.addItem({.printForm = "H", .groupId = 0, .caption = "Names", .token = "Heading:1/Name", .top = 1900, .bottom = 2140});
    const QStringList texts = PrintPages(QStringLiteral("H")).value(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Ann")) && texts.contains(QStringLiteral("Names")) &&
                !texts.contains(QStringLiteral("Amounts")))
        << texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(PageLayoutTest, MissingFieldFailsOrIsShownInDiagnosticMode)
{
    Row("Lines", 9011, 1, "a", 1);
    fixture.addGroup({.printForm = "M", .table = "Form 901", .groupName = "Lines", .formNumber = "901"});
    fixture.addItem({.printForm = "M", .groupId = 1, .fieldName = "Nope"});
    PageParameters form{.PrintForm = "M"};
    ReadPageParameters(rec.job, form);
    form.Groups[0].Recordset = fixture.clientDb->OpenRecordset(QStringLiteral("SELECT * FROM [Form 901]"), dbOpenSnapshot);
    QString title, identifier;
    EXPECT_THROW(PrintPage(rec.job, rec.dc(), form, title, identifier, nullptr), std::exception);

    rec.job.Diagnostic = true;
    // The exception cut the first attempt short, so the context stack and the cursor are put back
    // to their start before the form prints again.
    rec.job.ContextStack = QStringLiteral("PrintReturn");
    form.Groups[0].Recordset->MoveFirst();
    DialogScript script;
    // Queued before printing, because in diagnostic mode PrintPage stops at a message for the
    // field and then goes on instead of throwing.
    script.answer(vbOK);
    PrintPage(rec.job, rec.dc(), form, title, identifier, nullptr);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("This field could not be found in the table specified.\n\nTable: \tForm 901\nField: \tNope"));
}

} // namespace

namespace {

// Adds a way to tell from the drawn texts which forms got a page. GoogleTest does not run the base
// fixture's tests again for a derived one; just its setup and helpers carry over.
class DispatcherTest : public PageLayoutTest {
protected:
    // Print forms printed, one per page, by the text of their page-level title.
    QStringList Titles() const
    {
        QStringList titles;
        for (const QString &text : rec.texts())
            if (text.startsWith(QLatin1String("T:")))
                titles << text.mid(2);
        return titles;
    }
    // The name must equal group.printForm: the group is stored under the one, its items under the
    // other, and they would not meet if the two differed. The title belongs to group 0, the page
    // itself, so it shows up on each page of the form.
    void Form(const char *name, const GroupRow &group)
    {
        fixture.addGroup(group);
        fixture.addItem({.printForm = name, .groupId = 0, .caption = QStringLiteral("T:") + QString::fromLatin1(name)});
        fixture.addItem({.printForm = name, .groupId = group.groupId, .fieldName = "Name", .top = 4000, .bottom = 4240});
    }
};

TEST_F(DispatcherTest, SpecialFormsNeverReadTheDefinitions)
{
    // With this table gone, looking up either form in the definitions would fail, so both names
    // have to be handled before any lookup.
    fixture.definitions->Execute(QStringLiteral("DROP TABLE [Group Info]"));
    PrintList notes{{.PrintForm = "notes"}};
    FormDispatcher::PrintOut(rec.job, notes, PrintMethodEnums::Category);
    PrintList calendar{{.PrintForm = "Calendar"}};
    FormDispatcher::PrintOut(rec.job, calendar, PrintMethodEnums::Category);
    EXPECT_EQ(rec.job.PageCount, 0);
    EXPECT_EQ(rec.job.ContextStack, QStringLiteral("PrintReturn"));
}

TEST_F(DispatcherTest, EachEntityPrintsTheListWithLinkedAttachments)
{
    // Entity 2 goes in first: an order by entity number would put "one-b" before "two" and fail
    // the comparison below.
    Row("Lines", 9011, 2, "two", 1);
    Row("Lines", 9011, 1, "one", 1);
    Row("Lines", 9011, 1, "one-b", 1);
    fixture.clientDb->CreateTable(QStringLiteral("Form 902"), {{QStringLiteral("Group Name"), dbText},
                                                               {QStringLiteral("Group ID"), dbLong},
                                                               {QStringLiteral("Entity"), dbLong},
                                                               {QStringLiteral("Parent Entity"), dbLong},
                                                               {QStringLiteral("Parent Form"), dbLong},
                                                               {QStringLiteral("Name"), dbText}});
    fixture.client(QStringLiteral("INSERT INTO [Form 902] VALUES ('Kids', 0, 1, 1, 901, 'kid 1a')"));
    // This record is entity 2 in its own table but names entity 1 of form 901 as its parent. It
    // has to print with that parent, not with Main's entity 2.
    fixture.client(QStringLiteral("INSERT INTO [Form 902] VALUES ('Kids', 0, 2, 1, 901, 'kid 1b')"));
    Form("Main", {.printForm = "Main", .table = "Form 901", .groupName = "Lines", .parentEntityField = "Entity",
                  .linesPerSheet = 5, .lineSpacing = 240});
    // The attachment links its records by the parent entity; each record prints a page.
    Form("Kid", {.printForm = "Kid", .table = "Form 902", .groupName = "Kids", .parentEntityField = "Entity"});
    // The list is gone through once for each entity. Entity 2 prints Main alone, as no record has
    // it for a parent; entity 1 prints Main, with both its rows on one page, and two Kid pages:
    // four titles.
    PrintList list{{.PrintForm = "Main"}, {.PrintForm = "Kid"}};
    FormDispatcher::PrintOut(rec.job, list, PrintMethodEnums::Category);
    // Entities in the engine's order (2, then 1); entity 1 has two linked records.
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("Main"), QStringLiteral("Main"), QStringLiteral("Kid"),
                                     QStringLiteral("Kid")}));
    const QStringList texts = rec.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("kid 1a")));
    EXPECT_TRUE(texts.contains(QStringLiteral("kid 1b")));
    EXPECT_LT(texts.indexOf(QStringLiteral("two")), texts.indexOf(QStringLiteral("one-b")));
    EXPECT_EQ(rec.job.ContextStack, QStringLiteral("PrintReturn"));
}

TEST_F(DispatcherTest, FormWithoutRowsPrintsNothing)
{
    // The table exists but holds no records, so there is no entity to go through and not even the
    // title of group 0 prints.
    Form("Empty", {.printForm = "Empty", .table = "Form 901", .groupName = "Lines", .parentEntityField = "Entity"});
    PrintList empty{{.PrintForm = "Empty"}};
    FormDispatcher::PrintOut(rec.job, empty, PrintMethodEnums::Category);
    EXPECT_EQ(rec.job.PageCount, 0);

}

TEST_F(DispatcherTest, CancelStopsBeforeTheNextEntity)
{
    Row("Lines", 9011, 1, "one", 1);
    Row("Lines", 9011, 2, "two", 1);
    Form("Main", {.printForm = "Main", .table = "Form 901", .groupName = "Lines", .parentEntityField = "Entity"});
    // PrintStatus::Shared() is one object for the whole process, so the text set here is cleared
    // at the end of the test. The cancel slot is called by name: after a rename this would still
    // compile, but the click would not happen.
    PrintStatus::Shared().SetStatus(QStringLiteral("Printing"));
    // Cancel is clicked while the first page prints (the second time the
    // printing lets events run).
    QMetaObject::invokeMethod(
        &PrintStatus::Shared(),
        [] { QMetaObject::invokeMethod(&PrintStatus::Shared(), "cmdCancel_Click", Qt::QueuedConnection); },
        Qt::QueuedConnection);
    PrintList list{{.PrintForm = "Main"}};
    FormDispatcher::PrintOut(rec.job, list, PrintMethodEnums::Category);
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("Main")}) << "the page under way finishes";
    PrintStatus::Shared().SetStatus(QString());
}

} // namespace

namespace {

TEST_F(DispatcherTest, TestRunAsksBeforeEachEntityAndPage)
{
    Row("Lines", 9011, 1, "one", 1);
    Row("Lines", 9011, 1, "one-b", 1);
    Row("Lines", 9011, 2, "two", 1);
    // No lines per sheet are given, so each of entity 1's two rows takes a page of its own, which
    // brings up the question about a second page.
    Form("Main", {.printForm = "Main", .table = "Form 901", .groupName = "Lines", .parentEntityField = "Entity"});
    rec.job.NoClientData = true;
    DialogScript script;
    // Entity 1's second page is asked for (No), then entity 2 (No).
    script.answer(vbNo).answer(vbNo);
    PrintList list{{.PrintForm = "Main"}};
    FormDispatcher::PrintOut(rec.job, list, PrintMethodEnums::Category);
    ASSERT_EQ(script.shown().size(), 2);
    // Entity 1's first page comes without a question. The No to its second page ends that entity,
    // not the run, so entity 2 is still asked about.
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Do you want to print form Main?"));
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("Do you want to print entity 2?"));
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("Main")});
}

TEST_F(DispatcherTest, TestRunOfOneFormAsksForTheEntity)
{
    Row("Lines", 9011, 1, "one", 1);
    Row("Lines", 9011, 2, "two", 1);
    // Without a parent entity field the form is not split by entity; the test run asks once for an
    // entity number instead.
    Form("Flat", {.printForm = "Flat", .table = "Form 901", .groupName = "Lines", .linesPerSheet = 5, .lineSpacing = 240});
    rec.job.NoClientData = true;
    DialogScript script;
    // The blanks around the number are dropped before it picks the entity.
    script.answerInput(QStringLiteral(" 2 "));
    PrintList list{{.PrintForm = "Flat"}};
    FormDispatcher::PrintOut(rec.job, list, PrintMethodEnums::All);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Enter entity number to print (-1 will print all on one page)."));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Print Form"));
    EXPECT_EQ(script.shown()[0].defaultText, QStringLiteral("-1"));
    EXPECT_TRUE(rec.texts().contains(QStringLiteral("two")));
    EXPECT_FALSE(rec.texts().contains(QStringLiteral("one")));
}

} // namespace
