/*
 * Tests the spreadsheet window that edits rows of a form's table, from describing its columns to
 * what OK writes. A test describes the sheet through CGenericSS, then Show queues its steps and
 * runs the modal Display; the steps type into the Spread grid and leave by OK, Cancel or another
 * way, and the table is read back with Rows. The fixture adds [Form 901] to the master template
 * before the client file is opened. A second fixture adds a date column and real keystrokes, for
 * refused values, date forms and owner cells. The last tests cover clearing the sheet, keys passed
 * to the main window and the two-year graph.
 */
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "PLGlobal/utilities/frmGraphs.h"
#include "KivControls/PicCommand.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/spread/Spread.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/PLGlobal/utilities/RootFixture.h"
#include "tests/PLGlobal/utilities/TestForm.h"
#include "tests/support/MasterTemplateEdit.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/ThrowAway.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

// A client file whose template has [Form 901]: group 'Gifts' of free rows,
// 'Lines' of three canned rows, 'Medical' of two canned rows and free rows,
// 'Benefits' of a long canned row and a short one.
class SheetTest : public RootTest {
protected:
    void SetUp() override
    {
        RootTest::SetUp();
        // The form goes into the template before OpenNewFile, since the new client file gets its
        // tables from there.
        AddTestForm();
        OpenNewFile();
        // The category form the sheet is opened from.
        category.AddNotes();
        category.AddTabs(2);
        forms.Add(&category);
        // The sheet belongs to a category form, so one is registered and made the active one
        // before any sheet is described.
        utilities->NotifyActiveCategoryForm(&category, 0);
        sheet = utilities->GenericSS();
    }

    void TearDown() override
    {
        // The client file is closed first, while utilities still exists for the call.
        utilities->ClientData()->FileClose(false);
        RootTest::TearDown();
    }

    void AddTestForm()
    {
        EditMasterTemplate(folder.templatePath(), [](Database &db) {
            db.CreateTable(QStringLiteral("Form 901"),
                           {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                            {"Proformaed", dbBoolean}, {"Description", dbText}, {"Amount", dbCurrency},
                            {"Prior Year", dbCurrency}, {"Paid", dbText}, {"Paid On", dbDate},
                            {"Period", dbText}});
            // Line number 101 with a Null caption stands for a group's free rows; 1, 2 and 3 are
            // canned rows with a caption. The caption goes in as raw SQL, so texts bring their own
            // quotes and Null has none.
            const QString row = QStringLiteral("INSERT INTO [Form Info] ([Form Number],[Group Name],[Repeater Line #],"
                                               "[Group ID],[Caption]) VALUES (901,'%1',%2,%3,%4)");
            db.Execute(row.arg("Gifts").arg(101).arg(9010).arg("Null"));
            db.Execute(row.arg("Lines").arg(1).arg(9021).arg("'Line one'"));
            db.Execute(row.arg("Lines").arg(2).arg(9022).arg("'Line two'"));
            db.Execute(row.arg("Lines").arg(3).arg(9023).arg("'Line three'"));
            db.Execute(row.arg("Medical").arg(1).arg(9031).arg("'Doctors'"));
            db.Execute(row.arg("Medical").arg(2).arg(9032).arg("'Dentists'"));
            db.Execute(row.arg("Medical").arg(101).arg(9039).arg("Null"));
            db.Execute(row.arg("Benefits").arg(1).arg(9041).arg(
                "'Employee benefit programs (other than on pension and profit-sharing plans)'"));
            db.Execute(row.arg("Benefits").arg(2).arg(9042).arg("'Rent'"));
        });
    }

    Database &Db() { return utilities->ClientData()->CurrentDatabase(); }

    // Stores a row as an earlier session would have left it. Paid, Paid On and Prior Year are not
    // given, so they stay Null.
    void AddRow(const QString &group, int groupId, int entity, const QString &description, const QString &amount)
    {
        Db().Execute(QStringLiteral("INSERT INTO [Form 901] ([Group Name],[Group ID],[Entity],[Description],[Amount]) "
                                    "VALUES (?,?,?,?,?)"),
                     {Variant(group), Variant(groupId), Variant(entity), Variant(description), Variant(amount)});
    }

    // Joining with & turns Null into nothing, so an unpaid gift reads "9010|7|Church|100|". There
    // is no ORDER BY, so the expected lists follow the order in which the rows were added.
    QStringList Rows(const QString &sql = QStringLiteral(
                         "SELECT [Group ID] & '|' & [Entity] & '|' & [Description] & '|' & [Amount] & '|' & [Paid] "
                         "FROM [Form 901]"))
    {
        QStringList rows;
        auto rs = Db().OpenRecordset(sql, dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            rows << rs->value(0).toString();
        return rows;
    }

    // The free list of gifts of entity 7: description, amount, paid mark.
    void DescribeGifts()
    {
        // Closing the window clears the settings, so this must be called again before each further
        // Display. DetailStatus is left alone; tests set it themselves where its starting value
        // matters.
        sheet->Title = QStringLiteral("Gifts");
        sheet->Prompt = QStringLiteral("List your gifts.");
        sheet->FormNumber = 901;
        sheet->GroupName = QStringLiteral("Gifts");
        sheet->Criteria = QStringLiteral("[Entity] = 7");
        sheet->DetailNumber = 4;
        sheet->SetColumnInfo(1, QStringLiteral("Text30"), QStringLiteral("Description"), QStringLiteral("[Description]"));
        // The last argument marks the column for the graph and names its year. Just this one
        // column of the gifts is marked.
        sheet->SetColumnInfo(2, QStringLiteral("Amount"), QStringLiteral("Amount"), QStringLiteral("[Amount]"), 0,
                             false, QStringLiteral("2001"));
        sheet->SetColumnInfo(3, QStringLiteral("X Box"), QStringLiteral("Paid"), QStringLiteral("[Paid]"));
    }

    // The canned lines with their amounts.
    void DescribeLines(const QString &group)
    {
        // No Criteria are set, so rows saved from this sheet have no entity. The group decides the
        // rest: 'Lines' has three canned rows and nothing else, while 'Medical' has free rows too.
        sheet->Title = QStringLiteral("Lines");
        sheet->FormNumber = 901;
        sheet->GroupName = group;
        sheet->SetColumnInfo(1, QStringLiteral("Text"), QStringLiteral("Description"), QStringLiteral("[Description]"));
        sheet->SetColumnInfo(2, QStringLiteral("Amount"), QStringLiteral("Amount"), QStringLiteral("[Amount]"));
        sheet->SetColumnInfo(3, QStringLiteral("Amount"), QStringLiteral("Prior"), QStringLiteral("[Prior Year]"));
    }

    static QString Cell(Spread *grid, int row, int col)
    {
        // SetRow and SetCol pick the cell that calls such as Text and Lock speak of; they do not
        // move the cursor that ActiveRow and ActiveCol report. Rows and columns count from 1, and
        // row 0 holds the captions.
        grid->SetRow(row);
        grid->SetCol(col);
        return grid->Text();
    }
    static bool Locked(Spread *grid, int row, int col)
    {
        grid->SetRow(row);
        grid->SetCol(col);
        return grid->Lock();
    }
    // What the user types into a cell.
    static void Type(Spread *grid, int row, int col, const QString &text) { grid->commitUserText(row, col, text); }

    // Shows the dialog and acts on the window while it is up.
    void Show(std::function<void(frmGenericSS &)> act)
    {
        // Queued before Display, which returns once the window has closed, so act has to end by
        // closing it. A failed check inside the handler leaves the handler alone, not the test.
        OnNextModal([this, act = std::move(act)](QWidget *modal) {
            ASSERT_EQ(modal, sheet->Window());
            act(*sheet->Window());
        });
        sheet->Display();
    }

    // A member, so that the form registered in SetUp is still there when TearDown closes the file.
    TestForm category{QStringLiteral("frmCategory")};
    CGenericSS *sheet = nullptr;
};

TEST_F(SheetTest, ColumnKindsAndWidths)
{
    // Set before the columns are described, since the owner column's list comes from the client
    // data.
    utilities->ClientData()->SetFilingStatus(2);
    struct Case {
        const char *type;
        Variant other;
        int cellType;
        QString setting; // list, mask or maximum length
        double width;
    };
    // The kinds are matched without regard to case ("state", "x box", "AMOUNT"). "Text20" takes
    // its length from its name, "Textual" has no number and gets 76, and a kind that is not known
    // becomes a plain edit cell of 60.
    const QList<Case> cases = {
        {"TSJ", Variant(QString()), CellTypeComboBox, utilities->ClientData()->TSJ(), 12},
        {"state", Variant(QString()), CellTypeComboBox, Resources::StateCodeNames() + "\t", 14},
        {"Combo", Variant(QStringLiteral("A\tB")), CellTypeComboBox, " \tA\tB", 12},
        {"x box", Variant(QString()), CellTypeEdit, "1", 8},
        {"Percent", Variant(QStringLiteral("100.00")), CellTypeFloat, "100", 12},
        {"AMOUNT", Variant(QString()), CellTypeFloat, "999999999", 17},
        {"M/D", Variant(QString()), CellTypePic, "99//99", 10},
        {"M/D/Y", Variant(QStringLiteral("99//9999")), CellTypePic, "99//9999", 10},
        {"M/D/Y", Variant(QString()), CellTypePic, "99//99//99", 10},
        {"IDNo", Variant(QString()), CellTypePic, "99-9999999", 10},
        {"SSN", Variant(QString()), CellTypePic, "999-99-9999", 11},
        {"Text20", Variant(QString()), CellTypeEdit, "20", 24},
        {"Textual", Variant(QString()), CellTypeEdit, "76", 24},
        {"Other", Variant(QString()), CellTypeEdit, "60", 12},
    };
    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases.at(i);
        SCOPED_TRACE(c.type);
        // Each case gets its own column, one past the last, so the column count also shows that
        // the grid widens step by step.
        const int col = i + 1;
        sheet->SetColumnInfo(col, QLatin1String(c.type), QStringLiteral("H%1").arg(col), QStringLiteral("[F]"), 0,
                             false, QString(), c.other);
        // The window and its grid are there as soon as a column is described; Display is not
        // needed to look at them.
        Spread *grid = sheet->Window()->ss;
        EXPECT_EQ(grid->MaxCols(), col);
        EXPECT_EQ(Cell(grid, 0, col), QStringLiteral("H%1").arg(col));
        EXPECT_EQ(grid->ColWidth(col), c.width);
        grid->SetRow(1);
        grid->SetCol(col);
        EXPECT_EQ(grid->CellType(), c.cellType);
        if (c.cellType == CellTypeComboBox)
            EXPECT_EQ(grid->TypeComboBoxList(), c.setting);
        else if (c.cellType == CellTypePic)
            EXPECT_EQ(grid->TypePicMask(), c.setting);
        else if (c.cellType == CellTypeEdit)
            EXPECT_EQ(grid->TypeMaxEditLen(), c.setting.toInt());
        else
            EXPECT_EQ(grid->TypeFloatMax(), c.setting.toDouble());
    }
    Spread *grid = sheet->Window()->ss;
    grid->SetRow(1);
    // Column 4 is the "x box" case: one character, centred, and turned into a capital.
    grid->SetCol(4);
    EXPECT_EQ(grid->TypeHAlign(), HAlignCenter);
    EXPECT_EQ(grid->TypeEditCharCase(), CharCaseUpper);

    // A given width, a locked column, a hidden one, and a column beyond the
    // grid's last widening it.
    sheet->SetColumnInfo(3, QStringLiteral("Amount"), QString(), QStringLiteral("[A]"), 9.5f, true);
    // Replaces column 3, until now a combo box. The width is passed as a float, and 9.5 has an
    // exact value there, so the plain comparison holds.
    EXPECT_EQ(grid->ColWidth(3), 9.5);
    EXPECT_TRUE(Locked(grid, 1, 3));
    EXPECT_FALSE(Locked(grid, 1, 2));
    sheet->SetColumnInfo(20, QStringLiteral("Hidden"), QString(), QStringLiteral("[H]"));
    // Fourteen columns were described, so this jumps past 15 to 19 and the grid must still reach
    // 20.
    EXPECT_EQ(grid->MaxCols(), 20);
    grid->SetCol(20);
    EXPECT_TRUE(grid->ColHidden());
}

// Column captions show whole at the columns' default widths: each word
// fits its column and the header row holds every wrapped line.
TEST_F(SheetTest, ColumnCaptionsShowWhole)
{
    sheet->FormNumber = 901;
    sheet->GroupName = QStringLiteral("Gifts");
    sheet->SetColumnInfo(1, QStringLiteral("Text"), QStringLiteral("Description of property"), QStringLiteral("[Description]"));
    sheet->SetColumnInfo(2, QStringLiteral("M/D/Y"), QStringLiteral("Date Acquired"), QStringLiteral("[Paid]"));
    sheet->SetColumnInfo(3, QStringLiteral("Amount"), QStringLiteral("Miscellaneous"), QStringLiteral("[Amount]"));
    sheet->SetColumnInfo(4, QStringLiteral("X Box"), QStringLiteral("Reimbursed by employer"), QStringLiteral("[Prior Year]"));
    Show([](frmGenericSS &window) {
        QHeaderView *header = window.ss->horizontalHeader();
        const QFontMetrics metrics(header->font());
        // The margin is there on both sides, so it is taken off twice, from the width here and
        // from the height below.
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 1; c <= 4; ++c) {
            const QString caption = header->model()->headerData(c - 1, Qt::Horizontal).toString();
            SCOPED_TRACE(caption.toStdString());
            // Header sections count from 0, the sheet's columns from 1.
            const int room = header->sectionSize(c - 1) - margin;
            for (const QString &word : caption.split(' '))
                EXPECT_LE(metrics.horizontalAdvance(word), room);
            // The rectangle is far taller than any caption needs, so just the width makes the text
            // wrap and the result is its true height.
            const QRect lines = metrics.boundingRect(QRect(0, 0, room, 1000), Qt::AlignCenter | Qt::TextWordWrap, caption);
            EXPECT_LE(lines.height(), header->height() - margin);
        }
        ThrowingAway([&] { window.cmdCancel->click(); });
    });
}

TEST_F(SheetTest, FreeListLoadsGrowsAndSavesItsRows)
{
    AddRow("Gifts", 9010, 7, "Church", "100");
    AddRow("Gifts", 9010, 7, "School", "50");
    // Outside the Criteria of entity 7: this row must neither be loaded nor touched when the sheet
    // is saved.
    AddRow("Gifts", 9010, 8, "Other entity", "5");
    DescribeGifts();
    Show([this](frmGenericSS &window) {
        Spread *grid = window.ss;
        EXPECT_EQ(window.windowTitle(), "Gifts");
        EXPECT_EQ(window.lblPrompt->text(), "List your gifts.");
        EXPECT_EQ(window.picNotes->Tag(), "4");
        EXPECT_TRUE(window.Growing());
        // The smallest number of rows a growing sheet has. With two gifts loaded it opens with 12,
        // one more than this.
        EXPECT_EQ(window.MinimumRows(), 11);
        EXPECT_EQ(grid->MaxRows(), 12);
        EXPECT_EQ(Cell(grid, 1, 1), "Church");
        EXPECT_EQ(Cell(grid, 2, 2), "50");
        EXPECT_EQ(grid->ActiveRow(), 1);
        EXPECT_EQ(grid->ActiveCol(), 1);
        EXPECT_TRUE(window.cmdRemove->isEnabled());
        EXPECT_FALSE(window.chc->isChecked());
        // The grid is sized to show its rows less two, under the prompt.
        EXPECT_GE(grid->y(), window.lblPrompt->geometry().bottom());
        EXPECT_EQ(window.cmdOK->y(), window.cmdRemove->y());
        EXPECT_EQ(window.cmdRemove->geometry().right(), grid->geometry().right());

        Type(grid, 2, 1, "Library");
        Type(grid, 3, 1, "Museum");
        Type(grid, 3, 2, "25");
        // Moving the cursor down the last row adds an empty row below it.
        grid->setCurrentCell(11, 0);
        // setCurrentCell counts from 0, so (11, 0) is row 12, the last one; reaching it brings the
        // count from 12 to 13.
        EXPECT_EQ(grid->MaxRows(), 13);
        window.cmdOK->click();
    });
    EXPECT_FALSE(sheet->Cancelled());
    EXPECT_EQ(sheet->DetailStatus, 1);
    // Library replaces School in the same record, so its amount of 50 and its place stay. Museum
    // is a new record: it takes group ID 9010 from the free rows and entity 7 from the Criteria.
    EXPECT_EQ(Rows(), (QStringList{"9010|7|Church|100|", "9010|7|Library|50|", "9010|8|Other entity|5|",
                                   "9010|7|Museum|25|"}));
    // The settings are cleared for the next form; the status stays.
    EXPECT_EQ(sheet->FormNumber, 0);
    EXPECT_TRUE(sheet->Title.isEmpty());
    EXPECT_TRUE(sheet->Criteria.isEmpty());
    EXPECT_EQ(sheet->DetailNumber, 4);
    // The window does not outlive Display, so a pointer to it or its grid must not be used after
    // Show.
    EXPECT_EQ(sheet->Window(), nullptr);
}

TEST_F(SheetTest, OkHandsBackTheDetailStatus)
{
    struct Case {
        bool data;
        bool checked;
        int status;
    };
    // 0 stands for an empty detail, 1 for a partial one and 2 for a complete one. The tick wins
    // over the data: ticked with nothing entered still gives 2.
    for (const Case c : {Case{false, false, 0}, Case{false, true, 2}, Case{true, false, 1}, Case{true, true, 2}}) {
        SCOPED_TRACE(testing::Message() << c.data << c.checked);
        // Starts from 1 so that the results 0 and 2 show that OK set the status itself.
        sheet->DetailStatus = 1;
        DescribeGifts();
        Show([c](frmGenericSS &window) {
            EXPECT_FALSE(window.chc->isChecked());
            if (c.data)
                Type(window.ss, 1, 2, "12");
            window.chc->setChecked(c.checked);
            window.cmdOK->click();
        });
        EXPECT_EQ(sheet->DetailStatus, c.status);
        // Removes what the case saved, or the next case without data would find some.
        Db().Execute(QStringLiteral("DELETE * FROM [Form 901]"));
    }
    // A note of the grid's detail alone makes it partial.
    Db().Execute(QStringLiteral("INSERT INTO [Notes] ([Category #],[Panel #],[Primary Repeater #],[Detail #],"
                                "[Secondary Repeater #],[Notes]) VALUES (0,0,-1,4,-1,'A note')"));
    // The note above carries detail number 4, the number DescribeGifts gives the sheet. No row was
    // entered, so the note is what keeps the status at 1 rather than 0.
    sheet->DetailStatus = 1;
    DescribeGifts();
    Show([](frmGenericSS &window) {
        EXPECT_TRUE(window.picNotes->isVisible());
        window.cmdOK->click();
    });
    EXPECT_EQ(sheet->DetailStatus, 1);
    // A complete detail shows its box checked.
    sheet->DetailStatus = 2;
    DescribeGifts();
    Show([](frmGenericSS &window) {
        EXPECT_TRUE(window.chc->isChecked());
        window.cmdOK->click();
    });
}

// The "check if complete" box takes the focus as it is clicked, and Enter
// there presses OK; Enter in the grid does not.
TEST_F(SheetTest, EnterAfterTickingTheCompleteBoxPressesOk)
{
    sheet->DetailStatus = 0;
    DescribeGifts();
    // Starts as true, so the test fails if the handler never gets as far as setting it.
    bool closedByEnterInGrid = true;
    Show([&](frmGenericSS &window) {
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget *cell = QApplication::focusWidget();
        // The focus may be on the grid itself or on a widget inside it, such as a cell's editor.
        ASSERT_TRUE(cell == window.ss || window.ss->isAncestorOf(cell));
        QTest::keyClick(cell, Qt::Key_Return);
        closedByEnterInGrid = !window.isVisible();
        // Near the left edge, halfway down: the point falls on the box itself and not on the
        // caption beside it.
        QTest::mouseClick(window.chc, Qt::LeftButton, {}, QPoint(6, window.chc->height() / 2));
        ASSERT_TRUE(window.chc->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), window.chc);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Closes the window if Enter did not, so that Display returns and the expectations below
        // report the failure instead of the test hanging.
        if (window.isVisible())
            ThrowingAway([&] { window.cmdCancel->click(); });
    });
    EXPECT_FALSE(closedByEnterInGrid);
    EXPECT_FALSE(sheet->Cancelled());
    EXPECT_EQ(sheet->DetailStatus, 2);
}

// Esc, Cancel and closing the window keep the table as it was. Rows typed
// since the window opened go only once the client says so ("Discard the
// changes to Gifts?", No the default): No keeps every row and the window,
// and the keys typed next land; Yes throws them away. With nothing changed
// (the cursor moved about, a value typed and taken back) the window goes at
// once.
TEST_F(SheetTest, CancelAndWindowCloseAskBeforeTheTypedRowsGo)
{
    AddRow("Gifts", 9010, 7, "Church", "100");
    // An earlier OK must not make a later close save.
    DescribeGifts();
    // Leaves Cancelled as false, so the later checks for true show that leaving without saving
    // sets it anew.
    Show([](frmGenericSS &window) { window.cmdOK->click(); });
    ASSERT_FALSE(sheet->Cancelled());

    const std::pair<const char *, std::function<void(frmGenericSS &)>> ways[] = {
        {"Cancel", [](frmGenericSS &window) { QTest::mouseClick(window.cmdCancel, Qt::LeftButton); }},
        {"window closed", [](frmGenericSS &window) { window.close(); }},
        {"Esc", [](frmGenericSS &window) { SpreadKeys::Press(*window.ss, Qt::Key_Escape); }},
    };
    // Brings the keyboard into the grid. Without an active window and the focus, the keys pressed
    // would not reach its cells.
    const auto typing = [](frmGenericSS &window) -> Spread & {
        QApplication::setActiveWindow(&window);
        window.ss->setFocus();
        return *window.ss;
    };
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        DescribeGifts();
        sheet->DetailStatus = 1;
        // A script for this round alone, hiding the fixture's own. Its two answers serve the two
        // attempts below, No first and Yes second.
        DialogScript script;
        script.answer(vbNo).answer(vbYes);
        bool keptOpen = false;
        QStringList kept;
        // leave is a structured binding, which a C++17 lambda cannot capture as it stands, so it
        // is bound to a new reference of the same name.
        Show([&, &leave = leave](frmGenericSS &window) {
            Spread &grid = typing(window);
            SpreadKeys::TypeAt(grid, 2, 1, QStringLiteral("Library"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Type(grid, QStringLiteral("250"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            leave(window); // No
            keptOpen = window.isVisible();
            // Typed after the No. It has to land in row 3, which shows that the grid still takes
            // the keyboard after the question.
            SpreadKeys::TypeAt(grid, 3, 1, QStringLiteral("Museum"));
            SpreadKeys::Press(grid, Qt::Key_Down);
            kept = {Cell(&grid, 1, 1), Cell(&grid, 2, 1), Cell(&grid, 2, 2), Cell(&grid, 3, 1)};
            leave(window); // Yes
            // A window still open at this point would keep Display from returning, so it is closed
            // by other means and the checks below fail.
            if (window.isVisible())
                ThrowingAway([&] { window.cmdCancel->click(); });
        });
        EXPECT_TRUE(keptOpen);
        EXPECT_EQ(kept, (QStringList{"Church", "Library", "250", "Museum"}));
        ASSERT_EQ(script.shown().size(), 2);
        for (const DialogRecord &box : script.shown()) {
            EXPECT_EQ(box.text, QStringLiteral("Discard the changes to Gifts?"));
            EXPECT_EQ(box.buttons, int(vbYesNo));
            EXPECT_EQ(box.defaultButton, 2);
        }
        EXPECT_TRUE(sheet->Cancelled());
        EXPECT_EQ(sheet->DetailStatus, 1);
        // Neither Library nor Museum was written, and the row of the table is as AddRow left it.
        EXPECT_EQ(Rows(), QStringList{"9010|7|Church|100|"});
        EXPECT_EQ(sheet->Window(), nullptr);
    }
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        DescribeGifts();
        DialogScript none;
        bool closed = false;
        Show([&, &leave = leave](frmGenericSS &window) {
            Spread &grid = typing(window);
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Press(grid, Qt::Key_Down);
            // The cell already holds Church, so the text typed equals what is stored and does not
            // count as a change.
            SpreadKeys::TypeAt(grid, 1, 1, QStringLiteral("Church"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            leave(window);
            closed = !window.isVisible();
            if (!closed)
                ThrowingAway([&] { window.cmdCancel->click(); });
        });
        EXPECT_TRUE(closed);
        // The script has no answers: leaving must not ask anything when the rows are as they were
        // loaded.
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_EQ(Rows(), QStringList{"9010|7|Church|100|"});
    }
}

TEST_F(SheetTest, CannedRowsOnlyNeitherGrowNorEditTheirDescriptions)
{
    DescribeLines(QStringLiteral("Lines"));
    Show([](frmGenericSS &window) {
        Spread *grid = window.ss;
        EXPECT_FALSE(window.Growing());
        // One row per canned line and no spare one, because the group has no free rows.
        EXPECT_EQ(grid->MaxRows(), 3);
        EXPECT_EQ(Cell(grid, 2, 1), "Line two");
        for (int row = 1; row <= 3; ++row)
            EXPECT_TRUE(Locked(grid, row, 1));
        EXPECT_FALSE(Locked(grid, 1, 2));
        // The cursor starts in the first column that may be edited.
        EXPECT_EQ(grid->ActiveCol(), 2);
        EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_FALSE(window.cmdRemove->isEnabled());
        Type(grid, 2, 2, "30");
        grid->setCurrentCell(2, 1);
        // The cursor is now on row 3, the last one. In a free list that would have added a row;
        // here the count stays.
        EXPECT_EQ(grid->MaxRows(), 3);
        EXPECT_TRUE(window.cmdRemove->isEnabled());
        window.cmdOK->click();
    });
    // Just the line with an amount is saved. Its caption is not copied into the record, and
    // without Criteria the entity is empty too: group ID 9022, two blanks, then 30.
    EXPECT_EQ(Rows(), QStringList{"9022|||30|"});
}

// A canned description wider than its column wraps within it, its row as
// high as its lines; a short one keeps one line.
TEST_F(SheetTest, ALongCannedDescriptionShowsWholeInItsRow)
{
    sheet->FormNumber = 901;
    sheet->GroupName = QStringLiteral("Benefits");
    // The width of 35 is given on purpose: narrow enough for the first caption to need more than
    // one line.
    sheet->SetColumnInfo(1, QStringLiteral("Text"), QStringLiteral("Description"), QStringLiteral("[Description]"), 35);
    sheet->SetColumnInfo(2, QStringLiteral("Amount"), QStringLiteral("Amount"), QStringLiteral("[Amount]"), 17);
    sheet->SetColumnInfo(3, QStringLiteral("Amount"), QStringLiteral("Prior Year"), QStringLiteral("[Prior Year]"), 17,
                         true);
    Show([](frmGenericSS &window) {
        Spread *grid = window.ss;
        const QString text = Cell(grid, 1, 1);
        ASSERT_EQ(text, "Employee benefit programs (other than on pension and profit-sharing plans)");
        const QFontMetrics metrics(grid->font());
        // What the text can use: the column less the style's focus margin plus one pixel, on both
        // sides. Qt's own calls count rows and columns from 0, so column 0 is the description.
        const int room = grid->columnWidth(0) - 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        // Makes sure the caption really is too wide for one line; otherwise the checks on height
        // would hold for any row.
        ASSERT_GT(metrics.horizontalAdvance(text), room);
        const QRect lines = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::AlignLeft | Qt::TextWordWrap, text);
        EXPECT_LE(lines.height(), grid->rowHeight(0));
        // The short caption 'Rent' needs a single line, so its row must not grow along with the
        // one above.
        EXPECT_LT(grid->rowHeight(1), grid->rowHeight(0));
        // Both rows show in the grid.
        EXPECT_LE(grid->horizontalHeader()->height() + grid->rowHeight(0) + grid->rowHeight(1), grid->height());
        ThrowingAway([&] { window.cmdCancel->click(); });
    });
}

TEST_F(SheetTest, HiddenSpecialRowStartsTheCursorBelowIt)
{
    DescribeLines(QStringLiteral("Lines"));
    // Hides row 1, 'Line one', and the cursor has to start in row 2 rather than in a row nobody
    // can see.
    sheet->SpecialRequest = 1;
    Show([](frmGenericSS &window) {
        window.ss->SetRow(1);
        EXPECT_TRUE(window.ss->RowHidden());
        EXPECT_EQ(window.ss->ActiveRow(), 2);
        ThrowingAway([&] { window.cmdCancel->click(); });
    });
    // Cleared even though the window was cancelled, so the request does not carry over to the next
    // sheet.
    EXPECT_EQ(sheet->SpecialRequest, 0);
}

// A special row beyond the rows loaded is hidden all the same.
TEST_F(SheetTest, SpecialRowIsHiddenInAnEmptySheet)
{
    DescribeGifts();
    // No gifts are stored, so row 3 is one of the blank rows that the sheet adds after loading.
    sheet->SpecialRequest = 3;
    Show([](frmGenericSS &window) {
        window.ss->SetRow(3);
        EXPECT_TRUE(window.ss->RowHidden());
        window.ss->SetRow(2);
        EXPECT_FALSE(window.ss->RowHidden());
        ThrowingAway([&] { window.cmdCancel->click(); });
    });
}

// Gifts with the date they were paid on ("99//99//99" cells).
class DatedSheetTest : public SheetTest {
protected:
    // Column 4 comes on top of the three of the gifts. Tests that need a further column after it
    // add a fifth themselves.
    void DescribeDatedGifts()
    {
        DescribeGifts();
        sheet->SetColumnInfo(4, QStringLiteral("M/D/Y"), QStringLiteral("Paid On"), QStringLiteral("[Paid On]"));
    }
    // Dates come out in full and without leading zeros, so a cell showing "03/02/01" reads
    // "3/2/2001" here.
    QStringList Dated()
    {
        return Rows(QStringLiteral("SELECT [Description] & '|' & [Amount] & '|' & [Paid On] FROM [Form 901]"));
    }
    // Shows the sheet with the keyboard in its grid.
    void ShowTyping(std::function<void(frmGenericSS &, Spread &)> act)
    {
        // The window is made active and its grid focused before act runs, since the keys sent
        // there go through the real keyboard path and not through commitUserText.
        Show([act = std::move(act)](frmGenericSS &window) {
            QApplication::setActiveWindow(&window);
            window.ss->setFocus();
            act(window, *window.ss);
        });
    }
};

// An amount nobody edited goes back as it was stored, places the cell does
// not show included; an amount typed is stored as the cell shows it.
TEST_F(DatedSheetTest, AmountsNobodyEditedAreWrittenBackAsStored)
{
    AddRow("Gifts", 9010, 7, "Bond", "1234.56");
    DescribeDatedGifts();
    ShowTyping([](frmGenericSS &window, Spread &grid) {
        // The cell shows whole amounts, so 1234.56 reads 1,235. Writing the cell's text back would
        // lose the 56 cents, which is what the check after saving guards against.
        EXPECT_EQ(Cell(&grid, 1, 2), "1,235");
        SpreadKeys::TypeAt(grid, 2, 1, "Pen");
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, "10.4");
        SpreadKeys::Press(grid, Qt::Key_Tab);
        // The typed 10.4 is rounded as the cell is left, and the rounded 10 is what gets stored.
        EXPECT_EQ(Cell(&grid, 2, 2), "10");
        window.cmdOK->click();
    });
    EXPECT_EQ(Dated(), (QStringList{"Bond|1234.56|", "Pen|10|"}));
}

// A four-digit year typed into a "99//99//99" cell is kept (its short form
// when two digits give it back), a date that is none is refused with the
// cell's message and keeps the cursor.
TEST_F(DatedSheetTest, AFourDigitYearIsTakenNotCut)
{
    DescribeDatedGifts();
    ShowTyping([this](frmGenericSS &window, Spread &grid) {
        SpreadKeys::TypeAt(grid, 1, 1, "Bond");
        // Just the digits are typed; the cell's mask supplies the slashes.
        SpreadKeys::TypeAt(grid, 1, 4, "12152001");
        SpreadKeys::Press(grid, Qt::Key_Down);
        // Shortened, because 01 reads back as 2001. The 2020 typed below stays in full, as its
        // two-digit form would not give the same year back.
        EXPECT_EQ(Cell(&grid, 1, 4), "12/15/01");
        SpreadKeys::TypeAt(grid, 2, 1, "Car");
        SpreadKeys::TypeAt(grid, 2, 4, "03012020");
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(Cell(&grid, 2, 4), "03/01/2020");
        SpreadKeys::TypeAt(grid, 3, 1, "Hat");
        SpreadKeys::TypeAt(grid, 3, 4, "02302001");
        // Queued before the key is pressed, because the message comes up while the key is being
        // handled.
        script.answer(vbOK);
        SpreadKeys::Press(grid, Qt::Key_Down);
        ASSERT_FALSE(script.shown().isEmpty());
        EXPECT_EQ(script.shown().last().text, "'02/30/2001' is not a valid date.");
        EXPECT_EQ(grid.ActiveRow(), 3);
        // Empties the refused date; OK would otherwise refuse it again and keep the window open.
        SpreadKeys::Press(grid, Qt::Key_Delete);
        window.cmdOK->click();
    });
    EXPECT_EQ(Dated(), (QStringList{"Bond||12/15/2001", "Car||3/1/2020", "Hat||"}));
}

// In an owner cell T, S and J choose the taxpayer, the spouse and joint,
// whatever their names (a spouse's letter chooses nothing on a single
// return), and Down goes on to the next row instead of through the list's
// entries.
TEST_F(DatedSheetTest, AnOwnerCellTakesItsLetterAndDownMovesOn)
{
    // One letter is typed per row. On the joint return both first names begin with J, so J finding
    // "Joint" shows that the letter is not matched against the names.
    const struct {
        int filingStatus;
        const char *typed;
        QStringList chosen;
    } returns[] = {
        {2, "JTS", {"Joint", "John Q", "Jane"}},
        {1, "TS", {"Sam", ""}},
    };
    for (const auto &r : returns) {
        SCOPED_TRACE(r.typed);
        // Status and names are set before the column is described, as its list is made from them.
        // The spouse's name is set on the joint return alone.
        utilities->ClientData()->SetFilingStatus(r.filingStatus);
        utilities->ClientData()->SetTpName(QLatin1String(r.filingStatus == 2 ? "John Q" : "Sam"), QStringLiteral("Doe"));
        if (r.filingStatus == 2)
            utilities->ClientData()->SetSpName(QStringLiteral("Jane"));
        DescribeGifts();
        sheet->SetColumnInfo(3, QStringLiteral("TSJ"), QStringLiteral("Given By"), QStringLiteral("[Paid]"));
        ShowTyping([&r](frmGenericSS &window, Spread &grid) {
            const QString typed = QString::fromLatin1(r.typed);
            QStringList chosen;
            for (int row = 1; row <= typed.size(); ++row) {
                SpreadKeys::TypeAt(grid, row, 1, "Bond");
                SpreadKeys::TypeAt(grid, row, 3, typed.mid(row - 1, 1));
                SpreadKeys::Press(grid, Qt::Key_Down);
                // Down has to leave the cell. If it went through the list instead, the row would
                // stay and the owner just chosen would change.
                EXPECT_EQ(grid.ActiveRow(), row + 1);
                // Trimmed because the blank entry of the list may be a space. On the single return
                // S chooses nothing and must give an empty text.
                chosen << Cell(&grid, row, 3).trimmed();
            }
            EXPECT_EQ(chosen, r.chosen);
            ThrowingAway([&] { window.cmdCancel->click(); });
        });
    }
}

// A month/day cell takes the month and day of a whole date typed into it.
TEST_F(DatedSheetTest, AMonthDayCellTakesTheMonthAndDay)
{
    DescribeGifts();
    sheet->SetColumnInfo(4, QStringLiteral("M/D"), QStringLiteral("Sold"), QStringLiteral("[Paid On]"));
    ShowTyping([](frmGenericSS &window, Spread &grid) {
        SpreadKeys::TypeAt(grid, 1, 1, "Bond");
        // Eight digits go into a cell that holds four. The month and day come from the front,
        // giving 06/30, and the year is dropped.
        SpreadKeys::TypeAt(grid, 1, 4, "06302001");
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(Cell(&grid, 1, 4), "06/30");
        ThrowingAway([&] { window.cmdCancel->click(); });
    });
}

// A date cell emptied in its editor or by Delete or Backspace is empty: the
// sheet saves, and a row left without data goes.
TEST_F(DatedSheetTest, EmptiedDateCellsAreEmptyAndEmptyRowsGo)
{
    AddRow("Gifts", 9010, 7, "Bond", "50");
    // Two more rows with no description or amount. After the update below the date is the one
    // thing in them, so emptying it leaves them without data.
    for (int i = 0; i < 2; ++i)
        Db().Execute(QStringLiteral("INSERT INTO [Form 901] ([Group Name],[Group ID],[Entity]) VALUES ('Gifts',9010,7)"));
    Db().Execute(QStringLiteral("UPDATE [Form 901] SET [Paid On] = #12/15/2001#"));
    DescribeDatedGifts();
    ShowTyping([](frmGenericSS &window, Spread &grid) {
        EXPECT_EQ(Cell(&grid, 1, 4), "12/15/01");
        // Row 1: the editor's text taken away.
        SpreadKeys::Click(grid, 1, 4);
        SpreadKeys::Press(grid, Qt::Key_F2);
        // Selects the whole text in the open editor, so that one Backspace takes all of it away.
        SpreadKeys::Press(grid, Qt::Key_A, Qt::ControlModifier);
        SpreadKeys::Press(grid, Qt::Key_Backspace);
        SpreadKeys::Press(grid, Qt::Key_Tab);
        EXPECT_EQ(Cell(&grid, 1, 4), "");
        // Rows 2 and 3: Delete and Backspace on the selected cell.
        SpreadKeys::Click(grid, 2, 4);
        SpreadKeys::Press(grid, Qt::Key_Delete);
        EXPECT_EQ(Cell(&grid, 2, 4), "");
        SpreadKeys::Click(grid, 3, 4);
        SpreadKeys::Press(grid, Qt::Key_Backspace);
        EXPECT_EQ(Cell(&grid, 3, 4), "");
        window.cmdOK->click();
    });
    // An emptied date must not be taken for a wrong one, so no message may have come up on the
    // way.
    EXPECT_TRUE(script.shown().isEmpty()) << script.shown().first().text.toStdString();
    // Bond stays because it still has a description and an amount; the two rows that had just a
    // date are deleted.
    EXPECT_EQ(Dated(), QStringList{"Bond|50|"});
}

// A date refused as its cell is left keeps the cursor there: the keys typed
// next correct it instead of landing in the next column. OK with a refused
// date refuses it once more and keeps the window; Cancel closes without a
// word.
TEST_F(DatedSheetTest, ARefusedDateKeepsTheCursorAndTheKeysTypedNext)
{
    DescribeDatedGifts();
    // Gives Tab somewhere to go after the date column, so the test can tell a cursor that was kept
    // from one with no next column.
    sheet->SetColumnInfo(5, QStringLiteral("M/D"), QStringLiteral("Sold"), QStringLiteral("[Period]"));
    ShowTyping([this](frmGenericSS &window, Spread &grid) {
        SpreadKeys::TypeAt(grid, 1, 1, "Bond");
        SpreadKeys::TypeAt(grid, 1, 4, "13452001");
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(grid, Qt::Key_Tab); }),
                  QStringList{"'13/45/2001' is not a valid date."});
        EXPECT_EQ(grid.ActiveCol(), 4);
        // Typed without clicking the cell again. The digits replace the refused date, and column 5
        // stays empty.
        SpreadKeys::Type(grid, "03022001");
        SpreadKeys::Press(grid, Qt::Key_Tab);
        EXPECT_EQ(Cell(&grid, 1, 4), "03/02/01");
        EXPECT_EQ(Cell(&grid, 1, 5), "");

        SpreadKeys::TypeAt(grid, 2, 1, "Car");
        SpreadKeys::TypeAt(grid, 2, 4, "02302001");
        const QStringList refused{"'02/30/2001' is not a valid date."};
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(grid, Qt::Key_Tab); }), refused);
        // The refused text is still in the cell, so OK meets it again, gives the same message and
        // does not save.
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { QTest::mouseClick(window.cmdOK, Qt::LeftButton); }), refused);
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(grid.ActiveRow(), 2);
        SpreadKeys::Press(grid, Qt::Key_Delete);
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(Dated(), (QStringList{"Bond||3/2/2001", "Car||"}));

    DescribeDatedGifts();
    ShowTyping([this](frmGenericSS &window, Spread &grid) {
        // Works on row 1, whose stored date is 3/2/2001. Cancel must leave that date in the table.
        SpreadKeys::TypeAt(grid, 1, 4, "13452001");
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(grid, Qt::Key_Tab); }).size(), 1);
        EXPECT_EQ(BoxesShownBy(script, 0, [&] { ThrowingAway([&] { QTest::mouseClick(window.cmdCancel, Qt::LeftButton); }); }),
                  QStringList());
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(Dated(), (QStringList{"Bond||3/2/2001", "Car||"}));
}

// A number over its cell's maximum is refused as a date is, however the
// cell is left (Tab, Enter, a click in another cell, OK): said once with the
// limit, the cursor kept on the cell, and what the cell held stays stored.
// Esc puts it back and OK then closes. A value the cell takes still goes in.
TEST_F(DatedSheetTest, ANumberOverItsMaximumIsRefusedWhicheverWayTheCellIsLeft)
{
    // One kind of number cell: how its column is described, what is stored and shown at the start,
    // and a value past its limit with the message expected.
    struct Kind {
        const char *name;
        const char *colType;
        const char *other;
        const char *stored;
        const char *shown;
        const char *over;
        const char *message;
        // Null for kinds where no value below the minimum is tried; the step further down is then
        // skipped.
        const char *under = nullptr; // below the cell's minimum
        const char *underMessage = nullptr;
    };
    // Messages show the number in the cell's own format, so 150 in a rate cell reads 150.0000. The
    // last kind gives no limit and gets the default of 999,999,999.
    const Kind kinds[] = {
        {"an amount", "Amount", "99999999.99", "1500", "1,500.00", "1234567890",
         "'1,234,567,890.00' is more than 99,999,999.99."},
        {"a rate", "Percent", "99.9999", "12.5", "12.5000", "150", "'150.0000' is more than 99.9999.", "-5",
         "'-5.0000' is less than 0."},
        {"a whole number", "Amount", "", "1500", "1,500", "12345678901234567890",
         "'12,345,678,901,234,567,890' is more than 999,999,999."},
    };
    using Leave = std::function<void(frmGenericSS &, Spread &)>;
    const std::pair<const char *, Leave> ways[] = {
        {"Tab", [](frmGenericSS &, Spread &grid) { SpreadKeys::Press(grid, Qt::Key_Tab); }},
        {"Enter", [](frmGenericSS &, Spread &grid) { SpreadKeys::Press(grid, Qt::Key_Return); }},
        {"a click in another cell", [](frmGenericSS &, Spread &grid) { SpreadKeys::Click(grid, 1, 1); }},
        {"OK", [](frmGenericSS &window, Spread &) { QTest::mouseClick(window.cmdOK, Qt::LeftButton); }},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        Db().Execute(QStringLiteral("DELETE FROM [Form 901]"));
        AddRow("Gifts", 9010, 7, "Bond", kind.stored);
        DescribeGifts();
        // Replaces the amount column that DescribeGifts has just set up, so it has to come after
        // it.
        sheet->SetColumnInfo(2, kind.colType, QStringLiteral("Value"), QStringLiteral("[Amount]"), 0, false,
                             QString(), Variant(kind.other));
        ShowTyping([&](frmGenericSS &window, Spread &grid) {
            ASSERT_EQ(Cell(&grid, 1, 2), kind.shown);
            for (const auto &[way, leave] : ways) {
                SCOPED_TRACE(way);
                // A refusal keeps the window and the cell, so the ways can follow one another in
                // the same window, each with the value typed again.
                SpreadKeys::TypeAt(grid, 1, 2, kind.over);
                EXPECT_EQ(BoxesShownBy(script, 1, [&] { leave(window, grid); }), QStringList{kind.message});
                EXPECT_TRUE(window.isVisible());
                EXPECT_EQ(grid.ActiveRow(), 1);
                EXPECT_EQ(grid.ActiveCol(), 2);
            }
            if (kind.under) {
                SpreadKeys::TypeAt(grid, 1, 2, kind.under);
                EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(grid, Qt::Key_Tab); }),
                          QStringList{kind.underMessage});
                EXPECT_EQ(grid.ActiveCol(), 2);
            }
            // With a refused value in the cell, Esc brings back what the cell held and leaves the
            // window open, as OK is still clicked afterwards.
            SpreadKeys::Press(grid, Qt::Key_Escape);
            EXPECT_EQ(Cell(&grid, 1, 2), kind.shown);
            EXPECT_TRUE(BoxesShownBy(script, 0, [&] { QTest::mouseClick(window.cmdOK, Qt::LeftButton); }).isEmpty());
            EXPECT_FALSE(window.isVisible());
        });
        // OK ran after the refusals, yet the stored value is the one from AddRow, not even changed
        // in its form: 12.5 and not 12.5000.
        EXPECT_EQ(Rows(QStringLiteral("SELECT [Amount] FROM [Form 901]")), QStringList{kind.stored});
    }
    // Typed into an empty row, a value the cell refuses leaves nothing; one
    // it takes is stored.
    Db().Execute(QStringLiteral("DELETE FROM [Form 901]"));
    DescribeGifts();
    ShowTyping([this](frmGenericSS &window, Spread &grid) {
        SpreadKeys::TypeAt(grid, 1, 1, "Bond");
        SpreadKeys::TypeAt(grid, 1, 2, "1234567890");
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(grid, Qt::Key_Tab); }).size(), 1);
        // Exactly the maximum, which is still taken. It is typed straight over the refused value,
        // as the cursor never left the cell.
        SpreadKeys::Type(grid, "999999999");
        EXPECT_TRUE(BoxesShownBy(script, 0, [&] { SpreadKeys::Press(grid, Qt::Key_Tab); }).isEmpty());
        EXPECT_EQ(grid.ActiveCol(), 3);
        window.cmdOK->click();
    });
    EXPECT_EQ(Rows(QStringLiteral("SELECT [Description] & '|' & [Amount] FROM [Form 901]")),
              QStringList{"Bond|999999999"});
}

// Month/year cells keep the year typed (six or eight digits, slashed),
// month/day and two-digit-year cells tidy slashed dates to two places a part.
TEST_F(DatedSheetTest, MonthDatesKeepTheTypedYearAndSlashedDatesAreTidied)
{
    DescribeGifts();
    sheet->DateStyle = QStringLiteral("mm/yy");
    sheet->SetColumnInfo(4, QStringLiteral("M/Y"), QStringLiteral("From"), QStringLiteral("[Period]"));
    // The month comes first and the last two digits of the year are kept: "122001" and "12/2001"
    // both give 12/01, "0502" gives 05/02, and "12152001" loses its day.
    const QStringList typed = {"122001", "12/2001", "01/2001", "0502", "12152001"};
    ShowTyping([&typed](frmGenericSS &window, Spread &grid) {
        for (int i = 0; i < typed.size(); ++i) {
            // Gives each row a description in column 1 as well; entry i goes to row i + 1 since
            // the grid counts from 1.
            SpreadKeys::TypeAt(grid, i + 1, 1, QStringLiteral("Gift %1").arg(i + 1));
            SpreadKeys::TypeAt(grid, i + 1, 4, typed[i]);
            SpreadKeys::Press(grid, Qt::Key_Down);
        }
        window.cmdOK->click();
    });
    EXPECT_EQ(Rows(QStringLiteral("SELECT [Period] FROM [Form 901]")),
              (QStringList{"12/01", "12/01", "01/01", "05/02", "12/01"}));

    Db().Execute(QStringLiteral("DELETE FROM [Form 901]"));
    DescribeDatedGifts();
    sheet->SetColumnInfo(5, QStringLiteral("M/D"), QStringLiteral("Sold"), QStringLiteral("[Period]"));
    ShowTyping([](frmGenericSS &window, Spread &grid) {
        SpreadKeys::TypeAt(grid, 1, 1, "Bond");
        SpreadKeys::TypeAt(grid, 1, 4, "5/20/99");
        SpreadKeys::Press(grid, Qt::Key_Tab);
        // The parts are padded to two places, so 5/20/99 becomes 05/20/99. The date field stores
        // it as 5/20/1999, while [Period] is a text field and keeps the 05/20 of the next cell.
        EXPECT_EQ(Cell(&grid, 1, 4), "05/20/99");
        SpreadKeys::Type(grid, "5/20");
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(Cell(&grid, 1, 5), "05/20");
        window.cmdOK->click();
    });
    EXPECT_EQ(Rows(QStringLiteral("SELECT [Paid On] & '|' & [Period] FROM [Form 901]")),
              QStringList{"5/20/1999|05/20"});
}

TEST_F(SheetTest, DeleteAllEntriesKeepsCannedDescriptions)
{
    // 9031 is the canned line 'Doctors' and 9039 stands for the group's free rows, so the first
    // amount goes to row 1 and Clinic goes below the canned part.
    AddRow("Medical", 9031, 0, "", "10");
    AddRow("Medical", 9039, 0, "Clinic", "20");
    DescribeLines(QStringLiteral("Medical"));
    // Adds a heading between the two parts. Rows 1 and 2 are canned, 3 is blank, 4 holds this
    // text, and the free rows begin at 5.
    sheet->NonCannedDescr = QStringLiteral("Other (describe below):");
    sheet->DetailStatus = 2;
    Show([this](frmGenericSS &window) {
        Spread *grid = window.ss;
        EXPECT_TRUE(window.Growing());
        EXPECT_EQ(window.MinimumRows(), 11);
        EXPECT_EQ(Cell(grid, 4, 1), "Other (describe below):");
        EXPECT_EQ(Cell(grid, 5, 1), "Clinic");
        // The description row and the blank row above it are fixed.
        EXPECT_TRUE(Locked(grid, 3, 3));
        EXPECT_TRUE(Locked(grid, 4, 2));
        EXPECT_FALSE(Locked(grid, 5, 1));
        EXPECT_TRUE(window.cmdRemove->isEnabled());

        // The first answer is No: the amount and the tick must both be left as they were.
        script.answer(vbNo);
        window.cmdRemove->click();
        EXPECT_EQ(Cell(grid, 1, 2), "10");
        EXPECT_TRUE(window.chc->isChecked());

        script.answer(vbYes);
        window.cmdRemove->click();
        EXPECT_EQ(script.shown().last().text, "Are you sure you want to remove all the data in this spreadsheet?");
        EXPECT_EQ(script.shown().last().buttons, vbYesNo);
        EXPECT_EQ(Cell(grid, 1, 1), "Doctors");
        EXPECT_EQ(Cell(grid, 4, 1), "Other (describe below):");
        EXPECT_EQ(Cell(grid, 1, 2), "");
        EXPECT_EQ(Cell(grid, 5, 1), "");
        // The row count goes back to the minimum along with the data, which here is 11.
        EXPECT_EQ(grid->MaxRows(), window.MinimumRows());
        EXPECT_FALSE(window.cmdRemove->isEnabled());
        EXPECT_FALSE(window.chc->isChecked());
        window.cmdOK->click();
    });
    EXPECT_TRUE(sheet->AllEntriesRemoved());
    // Was 2 before the window opened. Removing the entries also takes off the tick, so with no
    // data left the status falls to 0.
    EXPECT_EQ(sheet->DetailStatus, 0);
    EXPECT_TRUE(Rows().isEmpty());
}

// A click on Delete All Entries answered No leaves the cell's open edit as
// it found it, the keys typed next going on in it; answered Yes, what an
// open edit held goes with the rest.
TEST_F(SheetTest, DeleteAllEntriesKeepsTheOpenEditOnNoAndTakesItOnYes)
{
    AddRow("Gifts", 9010, 7, "Church", "100");
    DescribeGifts();
    QStringList kept;
    Show([&](frmGenericSS &window) {
        QApplication::setActiveWindow(&window);
        Spread &grid = *window.ss;
        // Leaves the editor open with Zed in it. Clicking the button must not store the text or
        // end the edit while the question is up.
        SpreadKeys::TypeAt(grid, 2, 1, QStringLiteral("Zed"));
        script.answer(vbNo);
        QTest::mouseClick(window.cmdRemove, Qt::LeftButton);
        SpreadKeys::Type(grid, QStringLiteral("xy"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        kept = {Cell(&grid, 1, 1), Cell(&grid, 2, 1)};
        // Again an open edit, now in the amount of row 2. After the Yes, Tab would store the 75 if
        // the editor had outlived the removal, and the table would not be empty.
        SpreadKeys::Type(grid, QStringLiteral("75"));
        script.answer(vbYes);
        QTest::mouseClick(window.cmdRemove, Qt::LeftButton);
        SpreadKeys::Press(grid, Qt::Key_Tab);
        window.cmdOK->click();
    });
    EXPECT_EQ(script.shown().size(), 2);
    EXPECT_EQ(kept, (QStringList{"Church", "Zedxy"}));
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(SheetTest, XBoxKeysAndKeysForTheMainWindow)
{
    DescribeGifts();
    Show([this](frmGenericSS &window) {
        Spread *grid = window.ss;
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        // Takes the column first and then the row, the other way round from Cell: this is row 1,
        // column 3, the X box.
        grid->SetActiveCell(3, 1);
        QTest::keyClick(grid, Qt::Key_X);
        EXPECT_EQ(Cell(grid, 1, 3), "X");
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(Cell(grid, 1, 3), "");
        // A letter other than X changes nothing in an empty X box and must not be stored as text.
        QTest::keyClick(grid, Qt::Key_Q);
        EXPECT_EQ(Cell(grid, 1, 3), "");
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(Cell(grid, 1, 3), "X");
        QTest::keyClick(grid, Qt::Key_Down); // moving keys still move
        EXPECT_EQ(grid->ActiveRow(), 2);
        QTest::keyClick(grid, Qt::Key_Up);
        // Lets through what earlier keys may have left waiting, so that the list cleared next
        // starts empty and stays so.
        TellWaiting();
        mainWindow.keys.clear();
        // Adds Ctrl+F9 to the keys the main window takes: 120 is the key and 2 stands for Ctrl.
        mainWindow.taken.append({120, 2});
        QTest::keyClick(grid, Qt::Key_F9, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Q);
        QTest::keyClick(grid, Qt::Key_R, Qt::AltModifier);
        // Only the keys the main window takes (not Ctrl or Alt alone, nor
        // plain typing), each once, in order, once the key's handlers have
        // returned: a key the main window acts on twice opens its window
        // twice.
        EXPECT_EQ(mainWindow.keys, QList<QList<int>>());
        TellWaiting();
        // Ctrl+F9 and Alt+R arrive in the order pressed, and the plain Q between them is missing.
        // Before TellWaiting the list was still empty, so keys are not passed on from inside the
        // key's own handling.
        EXPECT_EQ(mainWindow.keys, (QList<QList<int>>{{120, 2, 0}, {82, 4, 0}}));
        window.cmdOK->click();
    });
    EXPECT_EQ(Rows(), QStringList{"9010|7|||X"});
}

TEST_F(SheetTest, OtherIncomeRowsGoThroughTheAliasLoader)
{
    // The group ID that new rows of this form are to get. It differs on purpose from the 2914 of
    // the stored row, so the two can be told apart afterwards.
    utilities->ClientData()->SetMiscEntry(QStringLiteral("Other Income Group ID"), Variant(QStringLiteral("2913")));
    Db().Execute(QStringLiteral("INSERT INTO [Form 291] ([Group Name],[Group ID],[Recipient's Last Name],"
                                "[Total UnEmploymt Rec]) VALUES ('Unemployment',2914,'State',1200)"));
    sheet->FormNumber = 291;
    sheet->GroupName = QStringLiteral("Unemployment");
    sheet->SetColumnInfo(1, QStringLiteral("Text"), QStringLiteral("Payer"), QStringLiteral("[Recipient's Last Name]"));
    sheet->SetColumnInfo(2, QStringLiteral("Amount"), QStringLiteral("Received"),
                         QStringLiteral("[Total UnEmploymt Rec]"));
    Show([](frmGenericSS &window) {
        EXPECT_TRUE(window.Growing());
        EXPECT_EQ(Cell(window.ss, 1, 1), "State");
        Type(window.ss, 2, 1, "County");
        Type(window.ss, 2, 2, "300");
        window.cmdOK->click();
    });
    // The loaded row keeps its own ID 2914, while the row added in the sheet gets 2913 from the
    // setting and its group name from the sheet.
    EXPECT_EQ(Rows("SELECT [Group ID] & '|' & [Group Name] & '|' & [Recipient's Last Name] & '|' & "
                   "[Total UnEmploymt Rec] FROM [Form 291]"),
              (QStringList{"2914|Unemployment|State|1200", "2913|Unemployment|County|300"}));
}

TEST_F(SheetTest, TwoYearGraphOfTheGraphedColumns)
{
    DescribeLines(QStringLiteral("Lines"));
    // Columns 2 and 3 are described again, now with a year each, which marks them for the graph.
    sheet->SetColumnInfo(2, QStringLiteral("Amount"), QStringLiteral("Amount"), QStringLiteral("[Amount]"), 0, false,
                         QStringLiteral("2001"));
    sheet->SetColumnInfo(3, QStringLiteral("Amount"), QStringLiteral("Prior"), QStringLiteral("[Prior Year]"), 0,
                         false, QStringLiteral("2000"));
    sheet->SetGraphQualifications(QStringLiteral("1"));
    sheet->GraphBottomNote = QStringLiteral("Line one is left out.");
    mainWindow.graphStates.clear();
    Show([this](frmGenericSS &window) {
        // Two columns are marked, so the graph command is switched on as the window opens.
        EXPECT_EQ(mainWindow.graphStates, QList<bool>{true});
        Type(window.ss, 1, 2, "1000");
        Type(window.ss, 2, 2, "40");
        Type(window.ss, 3, 2, "2");
        Type(window.ss, 2, 3, "30");
        // A second handler, queued from inside the first: ShowGraph opens its own modal window on
        // top of the sheet.
        OnNextModal([](QWidget *modal) {
            auto *graph = qobject_cast<frmGraphs *>(modal);
            ASSERT_NE(graph, nullptr);
            EXPECT_EQ(graph->Title(), "Two Year Comparison - Lines");
            EXPECT_EQ(graph->GraphType(), 1);
            ASSERT_EQ(graph->Entries().Count(), 2);
            EXPECT_EQ(graph->Entries().Legend(1), "2001");
            // 40 and 2 from lines two and three make 42 for 2001; the 30 of line two is the whole
            // of the prior year.
            EXPECT_EQ(graph->Entries().Amount(1), Currency::fromLong(42));
            EXPECT_EQ(graph->Entries().Amount(2), Currency::fromLong(30));
            EXPECT_EQ(graph->lblNote->text(), "Line one is left out.");
            EXPECT_TRUE(graph->lblNote->isVisible());
            EXPECT_FALSE(graph->lblTotal->isVisible());
            graph->cmdClose->click();
        });
        window.ShowGraph();
        EXPECT_FALSE(frmGraphs::IsLoaded());
        ThrowingAway([&] { window.cmdCancel->click(); });
    });
    // Closing the sheet switches the graph command off again.
    EXPECT_EQ(mainWindow.graphStates, (QList<bool>{true, false}));

    // One graphed column leaves the command off.
    DescribeGifts();
    Show([](frmGenericSS &window) { ThrowingAway([&] { window.cmdCancel->click(); }); });
    // The two new entries are both false: one for opening a sheet with a single marked column, one
    // for closing it.
    EXPECT_EQ(mainWindow.graphStates, (QList<bool>{true, false, false, false}));
}

} // namespace
