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

} // namespace
