#include "PLGlobal/clientdata/Resources.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Resources;

// Every state of the lists, looked up by code or by name, in any case, gives
// the entry it came from.
TEST(Resources, StateLookupsAgreeWithTheLists)
{
    LoadResourceTables(true);
    const QStringList codes = StateCodes().split(QLatin1Char('\t'));
    const QStringList names = StateNames().split(QLatin1Char('\t'));
    const QStringList codeNames = StateCodeNames().split(QLatin1Char('\t'));
    // Split at the TABs, entry i is item i: 0 is empty, the states are 1 to 62.
    ASSERT_GE(codes.size(), 63);
    ASSERT_GE(names.size(), 63);
    for (int i = 1; i <= 62; ++i) {
        const QString code = codes[i];
        const QString name = names[i];
        SCOPED_TRACE(code.toStdString());
        ASSERT_EQ(code.size(), 2);
        EXPECT_EQ(codeNames[i], code + QStringLiteral(" - ") + name);
        EXPECT_EQ(IndexOfState(code, true), i);
        EXPECT_EQ(IndexOfState(code.toLower(), true), i);
        // A name several codes share ("Overseas Military") finds the first.
        const int first = int(names.indexOf(name));
        EXPECT_EQ(IndexOfState(name.toUpper(), false), first);
        EXPECT_EQ(StateFromIndex(i, true), code);
        EXPECT_EQ(StateFromIndex(i, false), name);
        EXPECT_EQ(ToggleStateCode(code.toLower()), name);
        EXPECT_EQ(ToggleStateCode(name), codes[first]);
    }
    // The empty entry 0, unknown texts and indexes out of range find nothing.
    for (const QString &text : {QString(), QStringLiteral("Atlantis"), QStringLiteral("Q")})
        EXPECT_EQ(IndexOfState(text, text.size() == 2), -1) << text.toStdString();
    EXPECT_EQ(ToggleStateCode(QStringLiteral("Atlantis")), "");
    EXPECT_EQ(StateFromIndex(0, true), "");
    EXPECT_EQ(StateFromIndex(-1, false), "");
    EXPECT_EQ(StateFromIndex(int(names.size()), false), "");

    // Form series: 0 for unknown codes; a known code's series does not
    // depend on the case it is written in.
    EXPECT_EQ(GetFormSeries(QStringLiteral("ZZ")), 0);
    EXPECT_EQ(GetFormSeries(QString()), 0);
    for (int i = 1; i <= 62; ++i)
        EXPECT_EQ(GetFormSeries(codes[i].toLower()), GetFormSeries(codes[i]));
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
    int withSeries = 0;
    for (int i = 1; i <= 62; ++i) {
        EXPECT_EQ(combo.itemText(i), StateFromIndex(i, true));
        EXPECT_EQ(combo.itemData(i).toInt(), GetFormSeries(combo.itemText(i))) << i;
        withSeries += GetFormSeries(combo.itemText(i)) != 0;
    }
    EXPECT_GT(withSeries, 0);

    LoadStateCodeNames(&combo);
    ASSERT_EQ(combo.count(), 64);
    EXPECT_EQ(combo.itemText(1), "AL - Alabama");
    EXPECT_EQ(combo.itemText(63), " ");
    for (int i = 1; i <= 62; ++i)
        EXPECT_EQ(combo.itemData(i).toInt(), GetFormSeries(StateFromIndex(i, true))) << i;

    for (PictureId id : {DetailsComplete, DetailsBlank, DetailsPartial, CompletePicture,
                         AllRecordsComplete, LibraryIcon})
        EXPECT_FALSE(Picture(id).isNull()) << id;
}
