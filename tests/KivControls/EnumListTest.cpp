/*
 * Drives the EnumList control and its frmEnums dialog against a database file made anew for each
 * test. SetUp fills the table and gives the control its database, state and table name; a test
 * then sets a code or display style, opens the dialog through the control's button and checks the
 * rows, the resulting code and the count of SelectionChanged signals. The dialog is reached
 * through one shared frmEnums::Instance(), so OpenList queues its work before the click and sees
 * to it that the dialog is closed again.
 */
#include "KivControls/EnumList.h"
#include "KivControls/frmEnums.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "tests/KivControls/BoxTestHost.h"
#include "tests/support/DialogScriptGTest.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const char *const kReadError = "Could not read enum table from database.";

// A client database holding a small [Enum Tables]: table "Codes" of state "US"
// with codes 9, 10 and 200 (one of two lines, one ending in a line break), and
// a table "Wide" with one very long description.
class EnumListTest : public testing::Test {
protected:
    void SetUp() override
    {
        database = engine.Workspaces(0).CreateDatabase(dir.filePath(QStringLiteral("client.pl1")));
        database->CreateTable(QStringLiteral("Enum Tables"), {{QStringLiteral("State Code"), dbText},
                                                             {QStringLiteral("Table Name"), dbText},
                                                             {QStringLiteral("Enum Code"), dbText},
                                                             {QStringLiteral("Enum Text"), dbMemo}});
        // Codes go in as 10, 9, 200, which is neither their numeric order (9, 10, 200) nor their
        // order by description (Apples, Cherries, Pears). A list that merely kept the insertion
        // order would fail the order test.
        Add("US", "Codes", "10", "Apples");
        Add("US", "Codes", "9", "Pears\r\nand plums");
        Add("US", "Codes", "200", "Cherries\r\n");
        // Shares table name and code with the Pears row, so a query that ignored the state would
        // show an extra row or the wrong description.
        Add("CA", "Codes", "9", "Other state");
        Add("US", "Wide", "1", QString(400, QLatin1Char('W')));
        host.box->SetDatabase(database);
        host.box->StateCode = QStringLiteral("US");
        host.box->TableName = QStringLiteral("Codes");
        host.box->EnumListTitle = QStringLiteral("Business Codes");
        QObject::connect(host.box, &EnumList::SelectionChanged, [this] { ++selectionChanges; });
    }

    void Add(const char *state, const char *table, const char *code, const QString &text)
    {
        database->Execute(QStringLiteral("INSERT INTO [Enum Tables] VALUES (?, ?, ?, ?)"),
                          {Variant(state), Variant(table), Variant(code), Variant(text)});
    }

    // Opens the list with the "..." button and runs `inside` while it is shown.
    void OpenList(const std::function<void(frmEnums &)> &inside)
    {
        // The zero timer needs a running event loop, and the one it gets is the dialog's own while
        // click() blocks. That is why it is queued before the click, and why the lambda may
        // capture these locals by reference.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            inside(frmEnums::Instance());
            // A callback that leaves the dialog open gets it closed here as a Cancel; otherwise
            // click() would not return and the test would hang.
            if (frmEnums::Instance().isVisible())
                frmEnums::Instance().reject();
        });
        host.box->Button()->click();
        // Without this, a click that opened no dialog would pass silently, because the
        // expectations inside the callback would not have run.
        EXPECT_TRUE(ran);
    }

    // Row texts in display order; a tab parts the two columns, so a row without a code starts with
    // the tab.
    static QStringList Entries(const frmEnums &list)
    {
        QStringList texts;
        for (int i = 0; i < list.List()->count(); ++i)
            texts << list.List()->item(i)->text();
        return texts;
    }

    // Members are destroyed in reverse order: the control goes before the database it uses, and
    // the directory holding the file goes last.
    QTemporaryDir dir;
    DBEngine engine;
    std::shared_ptr<Database> database;
    BoxTestHost<EnumList> host;
    int selectionChanges = 0;
};

TEST_F(EnumListTest, LabelShowsTheCodeOrItsDescription)
{
    EnumList &box = *host.box;
    box.SetEnumCode(QStringLiteral("9"));
    EXPECT_EQ(box.Label()->text(), "9");
    EXPECT_EQ(box.EnumText(), "9");

    // Switching to style 1 turns the label from the code into the looked-up description and also
    // moves the sort choice to 1.
    box.SetDisplayStyle(1);
    EXPECT_EQ(box.SortListBy(), 1);
    EXPECT_EQ(box.Label()->text(), "Pears\r\nand plums");
    EXPECT_EQ(box.EnumText(), "Pears\r\nand plums");

    // The table has no code 77, so the description is empty and the label does not fall back to
    // the code.
    box.SetEnumCode(QStringLiteral("77"));
    EXPECT_EQ(box.Label()->text(), "");
    // An apostrophe is data, not SQL.
    box.SetEnumCode(QStringLiteral("9' OR '1'='1"));
    EXPECT_EQ(box.Label()->text(), "");

    // Code 9 exists for "US", yet with an empty state no description is found.
    box.StateCode.clear();
    box.SetEnumCode(QStringLiteral("9"));
    EXPECT_EQ(box.Label()->text(), "");
}

TEST_F(EnumListTest, DescriptionWithoutDatabaseReportsAndEmptiesTheLabel)
{
    EnumList box;
    box.SetEnumCode(QStringLiteral("9")); // code style: no query at all
    EXPECT_EQ(box.Label()->text(), "9");

    box.StateCode = QStringLiteral("US");
    box.TableName = QStringLiteral("Codes");
    // The answer has to be queued before SetDisplayStyle, since that call itself runs the lookup
    // and shows the error box.
    DialogScript script;
    script.answer(vbOK);
    box.SetDisplayStyle(1);
    // ASSERT stops the test here if no box came up, because shown()[0] below would then be out of
    // range.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, kReadError);
    EXPECT_EQ(script.shown()[0].icon, vbCritical);
    EXPECT_EQ(box.Label()->text(), "");
}

TEST_F(EnumListTest, BoundCodeAndPersistedOrder)
{
    EnumList &box = *host.box;
    // An empty code reads as Null through the bound property, and writing Null gives an empty code
    // back.
    EXPECT_TRUE(box.BoundEnumCode().isNull());
    box.SetBoundEnumCode(Variant("10"));
    EXPECT_EQ(box.EnumCode(), "10");
    box.SetBoundEnumCode(Variant::null());
    EXPECT_EQ(box.EnumCode(), "");

    EnumList loaded;
    // Sort 0 has to survive loading next to style 1, although SetDisplayStyle(1) on a live control
    // moves the sort to 1.
    loaded.ReadProperties(PropertyBag{{"DisplayStyle", 1}, {"SortListBy", 0}});
    EXPECT_EQ(loaded.DisplayStyle(), 1);
    EXPECT_EQ(loaded.SortListBy(), 0);
    PropertyBag written;
    loaded.WriteProperties(written);
    // 99 is only the fallback for a missing entry, so reading 0 proves that the value was really
    // stored. Sort 1, by contrast, is left out of the bag further down.
    EXPECT_EQ(written.ReadProperty("SortListBy", 99).toInt(), 0);
    loaded.SetSortListBy(1);
    PropertyBag rewritten;
    loaded.WriteProperties(rewritten);
    EXPECT_FALSE(rewritten.Contains("SortListBy"));
}

TEST_F(EnumListTest, ListOrdersByCodeValueOrByDescription)
{
    OpenList([](frmEnums &list) {
        EXPECT_EQ(list.windowTitle(), "Business Codes");
        // Each line of a description gets its own row and only the first shows the code:
        // "Pears\r\nand plums" fills rows 1 and 2, and the line break ending "Cherries\r\n" yields
        // a last row with both columns empty. Codes compare as numbers; as text, 10 and 200 would
        // come before 9.
        EXPECT_EQ(Entries(list), QStringList({"(none)\t", "9\tPears", "\tand plums", "10\tApples", "200\tCherries",
                                              "\t"}));
        // The continuation row carries 1 as its data, the number of the row that shows its code 9.
        EXPECT_EQ(list.List()->item(2)->data(Qt::UserRole).toInt(), 1);
        // By description the codes run 10, 200, 9, and each continuation row moves along with the
        // code it belongs to.
        list.SortOption(1)->click();
        EXPECT_EQ(Entries(list), QStringList({"(none)\t", "10\tApples", "200\tCherries", "\t", "9\tPears",
                                              "\tand plums"}));
    });
    // Cancel keeps the code but the next opening uses the order chosen.
    EXPECT_EQ(selectionChanges, 0);
    OpenList([](frmEnums &list) {
        EXPECT_TRUE(list.SortOption(1)->isChecked());
        EXPECT_EQ(list.List()->item(1)->text(), "10\tApples");
    });
}

TEST_F(EnumListTest, OkOnAnotherCodeRaisesSelectionChanged)
{
    EnumList &box = *host.box;
    box.SetEnumCode(QStringLiteral("10"));
    // A continuation line stands for its code.
    OpenList([](frmEnums &list) {
        // Rows are 0 "(none)", 1 and 2 for code 9, 3 for code 10. Choosing row 2, "and plums",
        // therefore has to yield 9.
        EXPECT_EQ(list.List()->currentRow(), 3);
        list.List()->setCurrentRow(2);
        list.OkButton()->click();
    });
    EXPECT_EQ(box.EnumCode(), "9");
    // Exactly one signal: setting the code from the program at the start of the test raised none.
    EXPECT_EQ(selectionChanges, 1);

    // OK on the same code, and Cancel on another, change nothing.
    OpenList([](frmEnums &list) { list.OkButton()->click(); });
    OpenList([](frmEnums &list) {
        list.List()->setCurrentRow(3);
        list.CancelButton()->click();
    });
    // Closing by the title bar counts as Cancel.
    OpenList([](frmEnums &list) {
        list.List()->setCurrentRow(3);
        list.close();
    });
    EXPECT_EQ(box.EnumCode(), "9");
    EXPECT_EQ(selectionChanges, 1);

    // "(none)" clears the code.
    OpenList([](frmEnums &list) {
        list.List()->setCurrentRow(0);
        // Emits the list's signal directly instead of faking mouse events; a double click accepts
        // the row just as OK does.
        list.List()->itemDoubleClicked(list.List()->item(0));
    });
    EXPECT_EQ(box.EnumCode(), "");
    EXPECT_EQ(selectionChanges, 2);
}

TEST_F(EnumListTest, CodeNotInTheListSelectsNothingAndOkClearsIt)
{
    host.box->SetEnumCode(QStringLiteral("55"));
    OpenList([](frmEnums &list) {
        // With 55 not among the rows nothing is selected, not even "(none)". OK then yields an
        // empty code, which differs from 55 and so counts as one change.
        EXPECT_EQ(list.List()->currentRow(), -1);
        list.OkButton()->click();
    });
    EXPECT_EQ(host.box->EnumCode(), "");
    EXPECT_EQ(selectionChanges, 1);
}

TEST_F(EnumListTest, ChangingTheOrderKeepsTheSelectedCode)
{
    host.box->SetEnumCode(QStringLiteral("9"));
    OpenList([](frmEnums &list) {
        list.List()->setCurrentRow(4); // 200
        // Code 200 moves from row 4 to row 2 under the new order, so the selection has to follow
        // the code and not the row number.
        list.SortOption(1)->click();
        EXPECT_EQ(list.List()->currentItem()->text(), "200\tCherries");
        EXPECT_EQ(list.EnumCode(), "200");
    });
}

TEST_F(EnumListTest, DescriptionStyleHidesCodesUnlessTheHostAsks)
{
    host.box->SetDisplayStyle(1);
    OpenList([](frmEnums &list) {
        EXPECT_FALSE(list.SortFrame()->isVisible());
        EXPECT_FALSE(list.Header(0)->isVisible());
        // The gap between list and OK button equals the list's left margin. The 1 is needed
        // because QRect::bottom() is the last row inside the rectangle, not the one after it.
        EXPECT_EQ(list.List()->geometry().bottom() + 1 + list.List()->x(), list.OkButton()->y());
        // A control made in code opens by code, and the dialog reports Description.
        EXPECT_EQ(list.List()->item(1)->text(), "Pears\t9");
        EXPECT_EQ(list.SortListBy(), 1);
    });
    // Setting this property on the control brings back the sort frame and puts the code column
    // first again. Apples leads by description, so this opening is sorted by description where the
    // one before was sorted by code.
    host.box->setProperty("WhatsThisHelpID", 1);
    OpenList([](frmEnums &list) {
        EXPECT_TRUE(list.SortFrame()->isVisible());
        EXPECT_EQ(list.List()->item(1)->text(), "10\tApples");
    });
}

TEST_F(EnumListTest, DialogWidensToItsWidestLineUpToTheScreen)
{
    int narrow = 0;
    OpenList([&narrow](frmEnums &list) { narrow = list.width(); });
    // The short "Codes" descriptions leave the dialog at 3780 / 15 = 252 pixels, the width it
    // keeps when no line needs more.
    EXPECT_EQ(narrow, 3780 / 15);
    host.box->TableName = QStringLiteral("Wide");
    OpenList([](frmEnums &list) {
        EXPECT_GT(list.MaxTextWidth(), 0);
        // A line of 400 letters would need more than the screen, so the width stops there. The
        // frame is compared, not the client area, because the window borders have to fit too.
        EXPECT_EQ(list.frameGeometry().width(), list.screen()->geometry().width());
    });
}

TEST_F(EnumListTest, ControlGrowsBackToFitItsParts)
{
    EnumList &box = *host.box;
    // Each resize asks for less than the parts need in one direction only: a height of 2 springs
    // back to the label's height, a width of 3 to the button's width.
    box.resize(200, 2);
    EXPECT_EQ(box.height(), box.Label()->height());
    box.resize(3, box.height());
    EXPECT_EQ(box.width(), box.Button()->width());
}

} // namespace
