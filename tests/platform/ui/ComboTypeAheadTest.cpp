// Typing into a closed drop-down list picks the entry the client means.

#include "platform/ui/ComboTypeAhead.h"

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
    const Case cases[] = {
        {states, "Kentucky", "KY - Kentucky"},   // a state's name
        {states, "KY", "KY - Kentucky"},         // its code
        {states, "K", "KS - Kansas"},            // a first letter: the first entry
        {states, "Missi", "MS - Mississippi"},   // more of a name than its code shows
        {states, "New", "NH - New Hampshire"},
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

// In a list of people T, S and J choose the taxpayer, the spouse and joint
// whatever their names and wherever the blank entry stands (a grid's cell
// has it first, a drop-down box last); a letter whose person the list does
// not hold chooses nothing. In a list not marked so, J is a name's letter.
TEST(ComboTypeAheadTest, TSAndJChooseAPersonWhateverTheNames)
{
    using Entries = QList<std::pair<QString, int>>;
    const Entries cell{{" ", 0}, {"John Q", 1}, {"Jane", 2}, {"Joint", 3}};
    const Entries box{{"John Q", 1}, {"Jane", 2}, {"Joint", 3}, {"", 0}};
    const Entries couple{{"Sam", 1}, {"Jane", 2}};
    const Entries single{{"Sam", 1}, {"", 0}};
    const struct {
        const Entries &entries;
        bool persons;
        const char *typed;
        int chosen;
    } cases[] = {
        {cell, true, "J", 3},  {cell, true, "s", 2},   {cell, true, "T", 1},   {box, true, "J", 2},
        {box, true, "T", 0},   {box, true, "S", 1},    {couple, true, "T", 0}, {couple, true, "J", -1},
        {single, true, "S", -1}, {single, true, "t", 0}, {box, false, "J", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.persons ? " in a list of people" : " in a list") + " of " +
                     c.entries.first().first.toStdString());
        QComboBox list;
        for (const auto &[text, person] : c.entries)
            list.addItem(text, person);
        ComboTypeAhead::MarkPersons(&list, c.persons);
        list.setCurrentIndex(-1);
        list.show();
        QApplication::setActiveWindow(&list);
        list.setFocus();
        QTest::keyClicks(&list, QString::fromLatin1(c.typed));
        EXPECT_EQ(list.currentIndex(), c.chosen);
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
