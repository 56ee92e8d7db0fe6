/*
 * Checks how [Panel Status] rows travel between the client file, the shell's shared category model
 * and a category form. The fixture replaces category 0's panel rows with known ones and loads the
 * whole table through LoadParameters, so a test begins with a filled model. The tests then put a
 * form on that model with LoadPanelStatus, change the model or the form's tab, write back with
 * SavePanelStatus or SaveParameters, and query the table for the result. The model is reached
 * through Shell's globals, so TearDown has to release it before the next test.
 */
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/ShellState.h"
#include "tests/Categories/shell/TestCategoryForm.h"
#include "tests/PLGlobal/clientdata/ClientDataFixture.h"

#include "platform/dao/Recordset.h"

namespace {

// The Personal category's rows of [Panel Status] on a new client file, read
// into the shell's model as the main window does when a file opens.
class PanelStatusTest : public ClientDataTest {
protected:
    void SetUp() override
    {
        ClientDataTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        store->FileNew();
        ASSERT_FALSE(store->FileName().isEmpty());
        Shell::SetGlobalObjects(nullptr, store.get());
        // The query below loads rows of all categories, not just category 0, so each category is
        // registered first, without a form.
        for (int i = 0; i < CategoryCatalog::CategoryCount; ++i)
            Shell::gCategories().AddForm(nullptr, CategoryCatalog::FormId(i));
        // The row with panel -1 stands for the category itself and is kept from the template; only
        // the panels proper are replaced.
        Db().Execute("DELETE * FROM [Panel Status] WHERE [Category #] = 0 AND [Panel #] >= 0");
        // The four rows differ on purpose: answered without a question, answered No, active with a
        // fractional completion, and entirely Null.
        Db().Execute("INSERT INTO [Panel Status] ([Category #],[Panel #],[Answer],[Completion],[Control Name],"
                     "[Active],[Question Caption]) VALUES "
                     "(0,0,'Y',1,Null,False,Null),"
                     "(0,1,'N',0,'Spouse',False,'Are you married?'),"
                     "(0,2,'Y','2.4','Address',True,'Has your address changed?'),"
                     "(0,3,Null,Null,Null,False,Null)");
        auto rs = Db().OpenRecordset("SELECT * FROM [Panel Status] ORDER BY [Category #], [Panel #]", dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            Shell::gCategories().LoadParameters(*rs);
    }
    void TearDown() override
    {
        // The models and the global store pointer go while the fixture's store still exists.
        Shell::ReleaseCategoryModels();
        Shell::SetGlobalObjects(nullptr, nullptr);
        ClientDataTest::TearDown();
    }
    Database &Db() { return store->CurrentDatabase(); }
    // Returns only the first column of each row, so a caller wanting several fields joins them in
    // the SQL.
    QStringList Rows(const QString &sql)
    {
        QStringList rows;
        auto rs = Db().OpenRecordset(sql, dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            rows << rs->value(0).toString();
        return rows;
    }
};

TEST_F(PanelStatusTest, RowsLoadIntoTheModel)
{
    const Category &model = Shell::gCategories();
    EXPECT_TRUE(model.GetPanelEnabled(0, -1)); // the template's category row
    EXPECT_FALSE(model.GetPanelEnabled(1, -1));
    EXPECT_TRUE(model.GetPanelEnabled(0, 2));
    // The stored '2.4' is read as the whole number 2.
    EXPECT_EQ(model.GetPanelCompletion(0, 2), 2);
    // Null fields get defaults in the model: completion 0 and, below, a single blank as the
    // answer.
    EXPECT_EQ(model.GetPanelCompletion(0, 3), 0);
    EXPECT_EQ(model.PanelAnswer(0, 3), QStringLiteral(" "));
    EXPECT_EQ(model.ControlName(0, 1), QStringLiteral("Spouse"));
    EXPECT_TRUE(model.PanelActive(0, 2));
}

TEST_F(PanelStatusTest, AFormShowsTheStoredStateAndWritesItBack)
{
    // The names are listed by panel index, so "Spouse" is panel 1 and its controls are lblSpouse
    // and oppSpouse.
    TestCategoryForm form("frmPersonal", {"", "Spouse", "Address", ""});
    Shell::gCategories().LoadPanelStatus(form);
    EXPECT_EQ(form.findChild<QLabel *>("lblSpouse")->text(), QStringLiteral("Are you married?"));
    EXPECT_EQ(form.findChild<YesNo *>("oppSpouse")->Value(), KivControls::No);
    EXPECT_EQ(form.findChild<YesNo *>("oppAddress")->Value(), KivControls::Yes);
    // Panel 0 has no question: its state still follows the stored answer.
    EXPECT_EQ(form.tab->TabState(0), 0);
    EXPECT_EQ(form.tab->TabState(1), 1);
    EXPECT_EQ(form.tab->TabState(3), 1);
    EXPECT_EQ(form.tab->ActiveTab(), 2);

    Shell::gCategories().SetPanelAnswer(0, 1, Variant("Y"));
    Shell::gCategories().SetPanelCompletion(&form, 1, 1);
    form.tab->SetActiveTab(1);
    Shell::gCategories().SavePanelStatus(form);
    // Each string is panel, answer with completion, then the active flag, where True reads -1.
    // Panel 2 comes back as "2:Y2:0": its 2.4 was rewritten as 2 and its flag moved to panel 1
    // with the tab. Panel 3's Null answer adds nothing to the text, leaving "3:0:0".
    EXPECT_EQ(Rows("SELECT [Panel #] & ':' & [Answer] & [Completion] & ':' & [Active] FROM [Panel Status] "
                   "WHERE [Category #] = 0 ORDER BY [Panel #]"),
              (QStringList{"-1:Y0:-1", "0:Y1:0", "1:Y1:-1", "2:Y2:0", "3:0:0"}));
}

// A panel not answered (or answered with blanks) is stored without an
// answer, whichever way the model's rows are written: the form's save or the
// main window's category rows.
TEST_F(PanelStatusTest, AnUnansweredPanelIsStoredWithoutAnAnswer)
{
    TestCategoryForm form("frmPersonal", {"", "Spouse", "Address", ""});
    Shell::gCategories().LoadPanelStatus(form);
    // Panel 1 held 'N' until now, so its Null below must come from this blank; panel 3 was Null
    // from the start.
    Shell::gCategories().SetPanelAnswer(0, 1, Variant(" "));
    Shell::gCategories().SavePanelStatus(form);
    const QString unanswered = QStringLiteral("SELECT [Panel #] FROM [Panel Status] WHERE [Category #] = 0 AND [Answer] IS NULL "
                                              "ORDER BY [Panel #]");
    EXPECT_EQ(Rows(unanswered), (QStringList{"1", "3"}));

    // Puts an answer in every panel row again, so the Nulls left by the first save can't satisfy
    // the second check.
    Db().Execute("UPDATE [Panel Status] SET [Answer] = 'N' WHERE [Category #] = 0 AND [Panel #] > 0");
    // A dynaset, because the rows are edited in place; the snapshots used elsewhere are for
    // reading only.
    auto rs = Db().OpenRecordset("SELECT * FROM [Panel Status] WHERE [Category #] = 0 AND [Panel #] > 0", dbOpenDynaset);
    for (; !rs->Eof(); rs->MoveNext()) {
        rs->Edit();
        Shell::gCategories().SaveParameters(*rs);
        rs->Update();
    }
    rs->Close();
    EXPECT_EQ(Rows(unanswered), (QStringList{"1", "3"}));
}

// Panel 0 keeps its active flag when the Go To search makes another panel
// the active one: only the remembered tab is drawn selected.
TEST_F(PanelStatusTest, OnlyTheRememberedTabIsDrawnSelected)
{
    // Panel 2 is already stored as active, so the reload below gives the model two active panels.
    Db().Execute("UPDATE [Panel Status] SET [Active] = True WHERE [Category #] = 0 AND [Panel #] = 0");
    auto rs = Db().OpenRecordset("SELECT * FROM [Panel Status] WHERE [Category #] = 0", dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        Shell::gCategories().LoadParameters(*rs);
    Shell::gCategories().SetActivePanel(0, 2);
    // Guards the premise: if panel 0 had lost its flag, the check on the drawn tabs would prove
    // nothing.
    ASSERT_TRUE(Shell::gCategories().PanelActive(0, 0));
    QList<int> selected;
    QStringList calls;
    // Keeps the last drawn state of each tab: calls 0:1, 0:0, 2:1 would leave just 2 in the list,
    // and a tab drawn selected twice is listed once.
    Shell::gCategories().SetTabPainter([&](TabFolder *, int index, bool active) {
        calls << QStringLiteral("%1:%2").arg(index).arg(active);
        selected.removeAll(index);
        if (active)
            selected.append(index);
    });
    TestCategoryForm form("frmPersonal", {"", "Spouse", "Address", ""});
    Shell::gCategories().LoadPanelStatus(form);
    EXPECT_EQ(selected, QList<int>{2}) << calls.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(form.tab->ActiveTab(), 2);
}

} // namespace
