#include "PLGlobal/clientdata/Resources.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Resources;

TEST(Resources, StateLookups)
{
    LoadResourceTables(true);
    EXPECT_EQ(IndexOfState(QStringLiteral("AL"), true), 1);
    EXPECT_EQ(IndexOfState(QStringLiteral("Wyoming"), false), 60);
    EXPECT_EQ(IndexOfState(QStringLiteral("xx"), true), 62);
    EXPECT_EQ(IndexOfState(QString(), true), -1);

    EXPECT_EQ(StateFromIndex(0, true), "");
    EXPECT_EQ(StateFromIndex(62, true), "XX");
    EXPECT_EQ(StateFromIndex(70, false), "");
    EXPECT_EQ(StateFromIndex(-1, false), "");

    EXPECT_EQ(ToggleStateCode(QStringLiteral("ca")), "California");
    EXPECT_EQ(ToggleStateCode(QStringLiteral("District of Columbia")), "DC");
    EXPECT_EQ(ToggleStateCode(QStringLiteral("Overseas Military")), "AA");
    EXPECT_EQ(ToggleStateCode(QStringLiteral("Atlantis")), "");

    EXPECT_EQ(GetFormSeries(QStringLiteral("NH")), 65);
    EXPECT_EQ(GetFormSeries(QStringLiteral("wi")), 87);
    EXPECT_EQ(GetFormSeries(QStringLiteral("AK")), 0);
    EXPECT_EQ(GetFormSeries(QStringLiteral("ZZ")), 0);
}

TEST(Resources, ListsAsStored)
{
    EXPECT_TRUE(StateNames().startsWith(QStringLiteral("\tAlabama\tAlaska\t")));
    EXPECT_TRUE(StateNames().endsWith(QStringLiteral("\tVarious\t")));
    EXPECT_TRUE(StateCodeNames().startsWith(QStringLiteral("\tAL - Alabama\t")));
    EXPECT_TRUE(StateCodeNames().endsWith(QStringLiteral("XX - Various\t ")));
}

TEST(Resources, ComboListsCarryTheFormSeries)
{
    LoadResourceTables(false);
    QComboBox combo;
    LoadStateCodes(&combo);
    ASSERT_EQ(combo.count(), 64);
    EXPECT_EQ(combo.itemText(0), "");
    EXPECT_EQ(combo.itemText(63), "");
    EXPECT_EQ(combo.itemText(35), "NH");
    EXPECT_EQ(combo.itemData(35).toInt(), 65);

    LoadStateCodeNames(&combo);
    ASSERT_EQ(combo.count(), 64);
    EXPECT_EQ(combo.itemText(1), "AL - Alabama");
    EXPECT_EQ(combo.itemData(1).toInt(), 35);
    EXPECT_EQ(combo.itemText(63), " ");

    for (PictureId id : {DetailsComplete, DetailsBlank, DetailsPartial, CompletePicture,
                         AllRecordsComplete, LibraryIcon})
        EXPECT_FALSE(Picture(id).isNull()) << id;
}
