// The topic search: the topics listed, typing, the topic info and OK.

#include "Categories/shell/topics/frmSearchTopics.h"
#include "Categories/formkit/DeclaredCategoryForm.h"
#include "tests/Categories/shell/MainWindowFixture.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/DialogScriptGTest.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class TopicSearchTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        cd->FileNew();
        ASSERT_FALSE(cd->FileName().isEmpty());
        cd->FirmAllowELF = true;
    }
    Database &Db() { return cd->CurrentDatabase(); }
    QString Answer(int categoryCode)
    {
        auto rs = Db().OpenRecordset(QStringLiteral("SELECT [Answer] FROM [Questions] WHERE [TextFormID] = 'Personal' "
                                                    "AND [QuestionType] = 'S' AND [Category Code] = ") +
                                         QString::number(categoryCode),
                                     dbOpenSnapshot);
        return rs->Eof() || rs->value(0).isNull() ? QString() : rs->value(0).toString();
    }
    bool Listed(const QList<TopicSearch::Topic> &topics, int category, int panel)
    {
        for (const TopicSearch::Topic &topic : topics)
            if (topic.CategoryIx == category && topic.PanelIx == panel)
                return true;
        return false;
    }
};

TEST_F(TopicSearchTest, TopicsLeaveOutExcludedCategoriesElectronicFilingAndStates)
{
    QList<TopicSearch::Topic> topics = TopicSearch::LoadTopics(Db(), true);
    ASSERT_FALSE(topics.isEmpty());
    EXPECT_FALSE(Listed(topics, 8, -1));
    EXPECT_TRUE(Listed(topics, 6, -1));
    Db().Execute("UPDATE [Questions] SET [Include/Exclude] = 'N' WHERE [TextFormID] = 'Personal' AND [QuestionType] = "
                 "'S' AND [Category Code] = 700");
    QList<Variant> values;
    EXPECT_EQ(TopicSearch::TopicFilter(Db(), false, values),
              QStringLiteral("WHERE NOT ([Category #] = ?)  AND NOT ([Category #] = 0 AND [Panel #] = 5)  AND NOT "
                             "([Category #] = 8 AND [Panel #] = -1) "));
    EXPECT_EQ(values, QList<Variant>{Variant(6)});
    topics = TopicSearch::LoadTopics(Db(), false);
    EXPECT_FALSE(Listed(topics, 6, -1));
    EXPECT_FALSE(Listed(topics, 0, 5));
}

TEST_F(TopicSearchTest, ChoosingATopicOfACategoryNotInUseTurnsItOn)
{
    Db().Execute("UPDATE [Questions] SET [Answer] = 'N' WHERE [TextFormID] = 'Personal' AND [QuestionType] = 'S' AND "
                 "[Category Code] = 500");
    Db().Execute("UPDATE [Panel Status] SET [Answer] = 'N' WHERE [Category #] = 4");
    LoadModel();
    frmSearchTopics dialog;
    DialogScript script;
    script.answer(vbOK);
    dialog.cmdOK->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("No topic selected, please select one and try again."));

    QTest::keyClicks(dialog.txtTopic, QStringLiteral("zzz"));
    EXPECT_EQ(dialog.lstTopics->currentRow(), -1);
    dialog.txtTopic->clear();
    QTest::keyClicks(dialog.txtTopic, QStringLiteral("forEIGN"));
    ASSERT_GE(dialog.lstTopics->currentRow(), 0);
    // The Investments panel of foreign accounts comes before the Foreign category.
    EXPECT_EQ(dialog.lstTopics->currentItem()->text(), QStringLiteral("Foreign Bank Accounts"));
    EXPECT_FALSE(dialog.lblTopicInfo->text().isEmpty());
    EXPECT_FALSE(dialog.lblSelecting->isHidden());

    dialog.cmdOK->click();
    EXPECT_EQ(Answer(500), QStringLiteral("Y"));
    EXPECT_TRUE(Shell::gCategories().GetPanelEnabled(4, -1));
    EXPECT_TRUE(Shell::gCategories().GetPanelEnabled(4, 3));
}

using TopicSearchFormsTest = OrganizerFormsTest;

// Go To "foreign" and OK turn on Investments' Foreign Bank Accounts and show
// that panel; back on the category's first panel at once, its question
// answered No is taken while the panel holds nothing, and the panel goes.
// (Go To left the form it loaded on its first panel, the topic's panel
// marked partly done and never visited, and the No was refused with "Please
// go to the Foreign Bank Accounts panel and delete all data".)
TEST_F(TopicSearchFormsTest, APanelGoToTurnedOnIsTurnedOffAgainWhileItHoldsNothing)
{
    ASSERT_NE(NewFilesPersonalForm(), nullptr);
    WhenOpen<frmSearchTopics>([](frmSearchTopics &topics) {
        QTest::keyClicks(topics.txtTopic, QStringLiteral("foreign"));
        ASSERT_EQ(topics.lstTopics->currentItem()->text(), QStringLiteral("Foreign Bank Accounts"));
        QTest::mouseClick(topics.cmdOK, Qt::LeftButton);
    });
    window->findChild<QAction *>(QStringLiteral("mnuEditGoTo"))->trigger();
    ASSERT_EQ(window->CategoryIx(), CategoryCatalog::Investments);
    auto *form =
        dynamic_cast<FormKit::DeclaredCategoryForm *>(Shell::gCategories().Form(window->CategoryIx())->Loaded());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->tabCategory()->ActiveTab(), 3);
    ASSERT_TRUE(form->tabCategory()->RequestActiveTab(0));
    DialogScript script;
    auto *gate = form->ControlAs<YesNo>(QStringLiteral("oppForeignBnk"));
    ASSERT_NE(gate, nullptr);
    EngineTest::Answer(gate, false);
    EXPECT_TRUE(script.shown().isEmpty()) << script.shown().value(0).text.toStdString();
    EXPECT_EQ(gate->Text().toString(), QStringLiteral("N"));
    EXPECT_FALSE(Shell::gCategories().GetPanelEnabled(CategoryCatalog::Investments, 3));
}

} // namespace
