/*
 * Puts rows into the tables of a test store, has the recall writer turn them into section text and
 * compares that text character by character. FormEntity yields the text for one form and entity,
 * while Sections hands a RecallWriter to a lambda that calls a single method, with sheet lists and
 * sheet counters passed in by reference so they can be checked afterwards. Top and Header supply
 * the expected opening lines of a section. Rows and settings pile up within a test, so later
 * expectations depend on the statements before them. Note wrapping is tested on plain strings
 * first, and the notes page test then uses it to build its expected text.
 */
#include "RecallFixture.h"

#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/interchange/ImageValueCodec.h"

namespace {

class RecallSectionsTest : public RecallTest {};

// Seven rows of a group of three lines fill sheets 1 to 3; an empty row
// that would open a sheet gives its line back.
TEST_F(RecallSectionsTest, RepeatedGroupFillsSheetsLineByLine)
{
    Run("INSERT INTO [Form 172] ([Group Name],[Group ID]) VALUES ('Lines',1721)"); // empty: gives its line back
    for (int i = 1; i <= 7; ++i)
        Run(QStringLiteral("INSERT INTO [Form 172] ([Group Name],[Group ID],[A],[B]) VALUES ('Lines',1721,'a%1','b%1')")
                .arg(i));
    // Numbering starts at the sheet passed in, 5, and within a sheet the boxes run column by
    // column, not row by row. Row 5, for example, is the second line of the second sheet: a5 lands
    // in box 11 and b5 in box 21 of sheet 6. Row 7 fills one line only, and the two unused lines
    // write no boxes.
    EXPECT_EQ(FormEntity("Form 172", 172, 0, 5),
              Top(172, 1, 5) + ".10  a1\r\n.11  a2\r\n.12  a3\r\n.20  b1\r\n.21  b2\r\n.22  b3\r\n" +
                  Top(172, 1, 6) + ".10  a4\r\n.11  a5\r\n.12  a6\r\n.20  b4\r\n.21  b5\r\n.22  b6\r\n" +
                  Top(172, 1, 7) + ".10  a7\r\n.20  b7\r\n");
}

TEST_F(RecallSectionsTest, BoxListsSkipEmptyItemsAndValues)
{
    // Box items match the data columns by position, so the empty item before the comma stands for
    // Amount: the amounts 7 and 8 have no box to go to, and 15M belongs to Description.
    Run("UPDATE [Form Info] SET [Box #s] = ',15M' WHERE [Form Number] = 171");
    store->SetHomeState("RELOAD"); // reads the form table again
    Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Amount],[Description]) "
        "VALUES ('Income',1711,1,7,'kept')");
    // A description of blanks counts as empty, and as the amount has no box here, this row must
    // not open a second sheet.
    Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Amount],[Description]) "
        "VALUES ('Income',1711,1,8,'   ')");
    // A row without a Group ID belongs to no group and is left out, although its description has a
    // value.
    Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Description]) VALUES ('Income',Null,1,'x')");
    EXPECT_EQ(FormEntity("Form 171", 171, 1), Top(171, 1, 1) + ".15M  kept \\M\\*\r\n");

    // A value of 0 is written.
    Run("UPDATE [Form Info] SET [Box #s] = '12' WHERE [Form Number] = 171");
    store->SetHomeState("RELOAD");
    // Without a WHERE this sets all three rows to 0, yet only two sheets are expected below: the
    // row with a Null Group ID still stays out.
    Run("UPDATE [Form 171] SET [Amount] = 0");
    EXPECT_EQ(FormEntity("Form 171", 171, 1), Top(171, 1, 1) + ".12  0\r\n" + Top(171, 1, 2) + ".12  0\r\n");
    // Nothing at all: no section.
    EXPECT_EQ(FormEntity("Form 171", 171, 9), "");
}

TEST_F(RecallSectionsTest, InterestRowsFromTheIntangiblesFormAreNotWritten)
{
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source]) VALUES ('Interest Income',1521,'Own')");
    // The flag alone keeps this row out: group and filled column are the same as in the row before
    // it.
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Came From 157]) "
        "VALUES ('Interest Income',1521,'Copied',True)");
    EXPECT_EQ(FormEntity("Form 152", 152), Top(152, 1, 1) + ".49  Own\r\n");
    Run("INSERT INTO [Form 153] ([Group Name],[Group ID],[Source],[Came From 158]) "
        "VALUES ('Dividend Income',1531,'Copied',True)");
    EXPECT_EQ(FormEntity("Form 153", 153), "");

    // Benefits rows from form 291 go out only beside a row of the organizer.
    Run("INSERT INTO [Form 190] ([Group Name],[Group ID],[Beneficiary Name],[Came From 291]) "
        "VALUES ('Social Security',1901,'Copied',True)");
    // The only row is a copied one, so the form has no section at all. Once a row with the flag
    // False is added below, both go out, each on a sheet of its own.
    EXPECT_EQ(FormEntity("Form 190", 190), "");
    Run("INSERT INTO [Form 190] ([Group Name],[Group ID],[Beneficiary Name],[Came From 291]) "
        "VALUES ('Social Security',1901,'Own',False)");
    EXPECT_EQ(FormEntity("Form 190", 190),
              Top(190, 1, 1) + ".34  Copied\r\n" + Top(190, 1, 2) + ".34  Own\r\n");
}

TEST_F(RecallSectionsTest, ParagraphBoxOfForm323)
{
    // The text has 12 characters and the box line gives the length less one, hence P 11 below.
    Run("INSERT INTO [Form 323] ([Group Name],[Group ID],[Entity],[Explanation]) "
        "VALUES ('Adoption Expenses',3231,1,'Hello World!')");
    EXPECT_EQ(FormEntity("Form 323", 323, 1), Top(323, 1, 1) + ".90 P 11\r\nHello World!\r\n");
}

TEST_F(RecallSectionsTest, ProcessingBoxes)
{
    store->ProcessingInfo->DCN = "AB-123456-78901X";
    store->ProcessingInfo->FileFederalELF = true;
    store->ProcessingInfo->FileStateELF = true;
    store->ProcessingInfo->SuppressStateReturn = true;
    // The address depends on the machine running the test, so it is asked for here and box 44 is
    // expected only when there is one.
    const QString address = CompressionLibrary::GetLocalIP();
    QString boxes = ".40  12345678901\r\n";
    if (!address.isEmpty())
        boxes += ".44  " + address + "\r\n";
    // Of the DCN only the eleven digits reach box 40; its letters and hyphens are dropped.
    EXPECT_EQ(FormEntity(QString(), 236), Header(236, 1, 1) + boxes + ".298  T\r\n");
    EXPECT_EQ(FormEntity(QString(), 491), Header(491, 1, 1) + ".30  1\r\n.33  Y\r\n");
    EXPECT_EQ(FormEntity(QString(), 102), Header(102, 1, 1) + ".44  Y\r\n");

    store->ProcessingInfo->DCN.clear();
    // Clearing the DCN takes away box 44 as well as box 40, even on a machine with an address; box
    // 298 does not depend on it.
    EXPECT_EQ(FormEntity(QString(), 236), Header(236, 1, 1) + ".298  T\r\n");
}

// Rows of sheets 2 and 5 fill the next sheets; form 491 keeps their
// numbers. A paragraph without its text adds nothing.
TEST_F(RecallSectionsTest, OtherDataSheets)
{
    // Each text fills the last three columns, Sheet, Box and Value, through the single %2. The
    // value 'p~' refers to a paragraph that is not in the tables, so box 12 must not show up in
    // any section.
    for (int form : {400, 491})
        for (const char *row : {"2,'10','x'", "5,'11','y'", "5,'12','p~'"})
            Run(QStringLiteral("INSERT INTO [Other Data] ([Form],[Entity],[Sheet],[Box],[Value]) VALUES (%1,1,%2)")
                    .arg(form)
                    .arg(row));
    EXPECT_EQ(FormEntity(QString(), 400, 1), Header(400, 1, 1) + ".10  x\r\n" + Header(400, 1, 2) + ".11  y\r\n");
    store->ProcessingInfo->FileFederalELF = false;
    EXPECT_EQ(FormEntity(QString(), 491, 1), Header(491, 1, 1) + ".10  x\r\n" + Header(491, 1, 2) + ".11  y\r\n");
    SheetList sheets;
    std::int16_t index = 0;
    // FormEntity headed these sections as sheets 1 and 2; the list behind them keeps the stored
    // numbers, so index ends at 5 and slots 3 and 4 stay empty.
    Sections([&](RecallWriter &writer) { writer.WriteRecallOtherData(sheets, 491, 1, index); });
    EXPECT_EQ(index, 5);
    EXPECT_TRUE(sheets[2] && sheets[5] && !sheets[3] && !sheets[4]);
    // Entity 0: every change of sheet from row to row starts a sheet.
    Run("INSERT INTO [Other Data] ([Form],[Entity],[Sheet],[Box],[Value]) VALUES (400,2,2,'13','z')");
    sheets.clear();
    index = 0;
    // Entity 0 takes in the rows of both entities. Their sheets come as 2, 5, 5, 2, which is three
    // runs and so three sheets; sorted by sheet they would give only two.
    Sections([&](RecallWriter &writer) { writer.WriteRecallOtherData(sheets, 400, 0, index); });
    EXPECT_EQ(index, 3);
}

TEST_F(RecallSectionsTest, ParagraphTexts)
{
    // The doubled quote stores the box as 7's, so the lookup below also shows that a quote in a
    // box name does not break the query.
    Db().Execute("INSERT INTO [Paragraphs] ([Form],[Entity],[Sheet],[Box],[Paragraph]) VALUES (400,1,1,'7''s',?)",
                 {Variant(QStringLiteral("abc"))});
    QString found, missing;
    Sections([&](RecallWriter &writer) {
        found = writer.GetParagraphText(400, 1, 1, "7's");
        missing = writer.GetParagraphText(400, 1, 1, "8");
    });
    // The result starts with a blank because it follows the box number directly on the box line; 2
    // is the length of abc less one.
    EXPECT_EQ(found, " P 2\r\nabc");
    EXPECT_EQ(missing, "");
}

TEST_F(RecallSectionsTest, K1Sections)
{
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Name of Passthrough Entity]) VALUES (4,'E','K-1','Trust')");
    Run("INSERT INTO [K-1 Data2] ([Entity],[Line 1a - P]) VALUES (4,70)");
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Name of Passthrough Entity]) VALUES (5,'P','1065','Firm')");
    Run("INSERT INTO [K-1 Data2] ([Entity],[Line 1a],[Line 2]) VALUES (5,100,50.5)");
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form]) VALUES (6,'S','K-1')"); // a code and no amounts
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form]) VALUES (7,'P','990')"); // unknown: skipped
    // Two fields of one box of the 1065 sum.
    Run("UPDATE [K-1 Form Info] SET [1065 Box] = '50' WHERE [Field Name] = 'Line 2'");
    // Goes in as the first sheet number and comes back as the next free one: four sections use 3
    // to 6, which leaves 7. Entity 6 has no amounts and so uses up one number only, with no
    // section for form 272.
    std::int16_t sheet = 3;
    const QString text = Sections([&](RecallWriter &writer) { writer.WriteK1(sheet); });
    EXPECT_EQ(text, Top(271, 4, 3) + ".30  E\r\n.31  Trust\r\n" + Top(272, 4, 4) + ".41  70\r\n" +
                        Top(185, 5, 5) + ".30  Firm\r\n.50  150.5\r\n" + Top(271, 6, 6) + ".30  S\r\n");
    EXPECT_EQ(sheet, 7);
}

// A K-1 amount the tables hold goes out as they hold it, also where a box
// of an earlier import is left in [Other Data]; other boxes still go out.
TEST_F(RecallSectionsTest, OtherDataNeverOverridesTheTables)
{
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form]) VALUES (4,'P','K-1')");
    Run("INSERT INTO [K-1 Data2] ([Entity],[Line 1a]) VALUES (4,350)");
    // Box 40 loses to the 350 in the table, and of the two rows for box 99 the later one, zz,
    // wins. The stored sheet 9 plays no part: the boxes join the form 272 section on sheet 2.
    for (const char *row : {"'40','300'", "'99','z'", "'99','zz'"})
        Run(QStringLiteral("INSERT INTO [Other Data] ([Form],[Sheet],[Entity],[Box],[Value]) VALUES (272,9,4,%1)").arg(row));
    std::int16_t sheet = 1;
    EXPECT_EQ(Sections([&](RecallWriter &writer) { writer.WriteK1(sheet); }),
              Top(271, 4, 1) + ".30  P\r\n" + Top(272, 4, 2) + ".40  350\r\n.99  zz\r\n");
}

TEST_F(RecallSectionsTest, StatePayments)
{
    Run("INSERT INTO [State Form Info] ([Form Number],[State Name],[TSJ Box],[Pay Box],[Date Box],[Op Box],"
        "[Op-S Box]) VALUES (3601,'Ohio',10,20,30,40,41)");
    Run("INSERT INTO [State Tax Info] ([State Name],[Overpayment Applied-S]) VALUES ('Ohio',75)");
    // Every row has a spouse's date but only row 5 has a spouse's amount, so a single date is
    // expected: a date without its amount is not written.
    for (int p = 0; p < 6; ++p)
        Run(QStringLiteral("INSERT INTO [State Estimated Payments] ([State Name],[Amount - T],[Amount - S],[Date - S]) "
                           "VALUES ('Ohio',%1,%2,#1/%3/2001#)")
                .arg(100 + p)
                .arg(p == 5 ? QStringLiteral("9") : QStringLiteral("Null"))
                .arg(p + 1));
    // Sheet 1 is the taxpayer's: rows 0 to 3 there, rows 4 and 5 on a new
    // taxpayer sheet; the spouse's first amount (row 5) starts a sheet in
    // the second box; the spouse's overpayment goes to the taxpayer's sheet.
    SheetList sheets;
    SheetAt(sheets, 1).AddBoxValue("10", "T", false);
    Sections([&](RecallWriter &writer) { writer.WriteRecallStateInfo(sheets, 3601); });
    ASSERT_EQ(LastSheet(sheets), 3);
    EXPECT_EQ(sheets[1]->Data(), ".10  T\r\n.20  100\r\n.21  101\r\n.22  102\r\n.23  103\r\n");
    EXPECT_EQ(sheets[2]->Data(), ".10  T\r\n.20  104\r\n.21  105\r\n.41  75\r\n");
    // Pay and date boxes count up by line, four lines to a sheet. Row 5 is the second line of its
    // sheet, which gives 20 + 1 = 21 for the amount and 30 + 1 = 31 for the date.
    EXPECT_EQ(sheets[3]->Data(), ".10  S\r\n.21  9\r\n.31  1/6/2001\r\n");

    // Without a TSJ box and without sheets: one sheet per person.
    Run("UPDATE [State Form Info] SET [TSJ Box] = Null, [Op-S Box] = Null");
    Run("DELETE * FROM [State Estimated Payments]");
    Run("INSERT INTO [State Estimated Payments] ([State Name],[Amount - T],[Amount - S],[Amount - J]) "
        "VALUES ('Ohio',1,2,3)");
    sheets.clear();
    Sections([&](RecallWriter &writer) { writer.WriteRecallStateInfo(sheets, 3601); });
    ASSERT_EQ(LastSheet(sheets), 3);
    EXPECT_EQ(sheets[1]->Data(), ".20  1\r\n");
    // With no box of its own for the spouse, the overpayment of 75 goes into the common box 40 on
    // the spouse's sheet.
    EXPECT_EQ(sheets[2]->Data(), ".20  2\r\n.40  75\r\n");
    EXPECT_EQ(sheets[3]->Data(), ".20  3\r\n");

    // A state without its tax row gets nothing.
    Run("DELETE * FROM [State Tax Info]");
    sheets.clear();
    Sections([&](RecallWriter &writer) { writer.WriteRecallStateInfo(sheets, 3601); });
    EXPECT_EQ(LastSheet(sheets), 0);
}

TEST(WrapNoteTextTest, Lines)
{
    // Blanks stand at every sixth position, the last one that fits at 65. The wrapped text
    // therefore takes 65 characters, drops that blank and goes on at 66.
    const QString words = QStringLiteral("abcde ").repeated(16) + QStringLiteral("abcd"); // 100 characters
    const struct {
        QString text, wrapped;
        int lines;
    } cases[] = {
        {"", "    ", 1},
        {"short", "    short", 1},
        {"abc\r\nd", "    abc\r\n    d", 2},
        {"a\r\n\r\nb", "    a\r\n    \r\n    b", 3},
        {"a\r\n", "    a", 1},
        {"a\rb\nc", "    a\rb\nc", 1},
        {"abc " + QString(66, 'x'), "    abc " + QString(66, 'x'), 1},
        {words, "    " + words.left(65) + "\r\n    " + words.mid(66), 2},
        {QString(70, 'y') + " z", "    " + QString(66, 'y') + "\r\n    yyyy z", 2},
    };
    // WrapNoteText rewrites its argument and returns the number of lines, so each case works on a
    // copy. Only a carriage return with line feed ends a line, and one at the very end adds no
    // empty line. Text of 70 characters stays whole, but 70 without a blank followed by more is
    // cut after 66, which makes 70 with the indent.
    for (const auto &c : cases) {
        QString text = c.text;
        EXPECT_EQ(WrapNoteText(text), c.lines) << c.text.toStdString();
        EXPECT_EQ(text, c.wrapped);
    }
}

TEST_F(RecallSectionsTest, NotesPages)
{
    // Notes of 18 wrapped lines: blocks of 20 lines.
    const QString eighteen = QStringList(18, "line").join("\r\n");
    for (int i = 1; i <= 3; ++i)
        Db().Execute("INSERT INTO [Notes] ([Category #],[Panel #],[Caption],[Notes]) VALUES (1,?,?,?)",
                     {i, "Note " + QString::number(i), eighteen});
    // 58 lines with the caption and a blank line make the block of 60.
    Db().Execute("INSERT INTO [Notes] ([Category #],[Panel #],[Caption],[Notes]) VALUES (2,0,'Long',?)",
                 {QStringList(58, "x").join("\r\n")});
    // Null caption and Null text are treated as empty texts, and the note still gets its page.
    Db().Execute("INSERT INTO [Notes] ([Category #],[Panel #],[Caption],[Notes]) VALUES (3,0,Null,Null)");
    auto block = [](const QString &caption, const QString &text) {
        QString wrapped = text;
        WrapNoteText(wrapped);
        return caption + "\r\n\r\n" + wrapped;
    };
    // Counts as three lines on a page: a blank one, the rule and another blank one. The first two
    // notes take 20 + 3 + 20 = 43 lines; a third would make 66, which is too many.
    const QString separator = "\r\n\r\n" + QString(70, '_') + "\r\n\r\n";
    // Line ends count as two characters in the length. The empty note is two line ends and an
    // indent of four, 8 characters in all, so its page says P 7.
    auto page = [&](int sheet, const QString &text) {
        return Header(240, 1, sheet) + ".30 P " + QString::number(text.size() - 1) + "\r\n" + text + "\r\n";
    };
    // 20 + 3 + 20 lines share page 1; the third note starts page 2; the
    // 60-line note has page 3 to itself; the empty note joins nothing.
    EXPECT_EQ(Sections([](RecallWriter &writer) { writer.WriteRecallNotes(); }),
              page(1, block("Note 1", eighteen) + separator + block("Note 2", eighteen)) +
                  page(2, block("Note 3", eighteen)) + page(3, block("Long", QStringList(58, "x").join("\r\n"))) +
                  page(4, block("", "")));
}

} // namespace
