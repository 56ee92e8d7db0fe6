// The topic search: the topics listed, typing, the topic info and OK.

#include "Categories/shell/topics/frmSearchTopics.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/support/DialogScriptGTest.h"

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

} // namespace
