// Typing into a closed drop-down list picks the entry the client means.

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Case {
    QStringList items;
    const char *typed;
    const char *chosen;
};

TEST(ComboTypeAheadTest, TypedLettersChooseTheEntryMeant)
{
    const QStringList states{"KS - Kansas", "KY - Kentucky", "MI - Michigan", "MN - Minnesota", "MS - Mississippi",
                             "NE - Nebraska", "NH - New Hampshire"};
    const QStringList owners{" ", "John Q", "Jane", "Joint"};
    const Case cases[] = {
        {states, "Kentucky", "KY - Kentucky"},   // a state's name
        {states, "KY", "KY - Kentucky"},         // its code
        {states, "K", "KS - Kansas"},            // a first letter: the first entry
        {states, "Missi", "MS - Mississippi"},   // more of a name than its code shows
        {states, "New", "NH - New Hampshire"},
        {owners, "J", "Joint"},                  // an owner's letter
        {owners, "S", "Jane"},
        {owners, "Jo", "John Q"},                // more than a letter: the name
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QComboBox list;
        list.addItems(c.items);
        list.setCurrentIndex(-1);
        list.show();
        QApplication::setActiveWindow(&list);
        list.setFocus();
        int activated = 0;
        QObject::connect(&list, &QComboBox::activated, [&activated] { ++activated; });
        QTest::keyClicks(&list, QString::fromLatin1(c.typed));
        EXPECT_EQ(list.currentText(), QString::fromLatin1(c.chosen));
        EXPECT_GT(activated, 0);
    }
}

// Down on the last entry (a blank one, say) goes round to the first; Up
// and Alt+Down do what they always do.
TEST(ComboTypeAheadTest, DownFromTheLastEntryGoesToTheFirst)
{
    QComboBox list;
    list.addItems({"Adopted child", "Special needs child", " "});
    list.show();
    QApplication::setActiveWindow(&list);
    list.setFocus();
    int activated = 0;
    QObject::connect(&list, &QComboBox::activated, [&activated] { ++activated; });
    const struct {
        Qt::Key key;
        int index;
    } steps[] = {{Qt::Key_End, 2}, {Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}};
    for (const auto &step : steps) {
        QTest::keyClick(&list, step.key);
        EXPECT_EQ(list.currentIndex(), step.index) << step.key;
    }
    EXPECT_EQ(activated, 5);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down, Qt::AltModifier); // opens the list instead
    EXPECT_EQ(list.currentIndex(), 2);
    list.hidePopup();
}

} // namespace
