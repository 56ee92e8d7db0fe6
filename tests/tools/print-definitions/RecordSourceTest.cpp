// A record source read into its parts and written back.

#include "tools/print-definitions/RecordSource.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char *text;
    // columns|table|alias|joined table:left column=right column|where|order
    const char *parts;
    const char *written; // Text(), when it differs from `text`
};

std::string Parts(const RecordSource &s)
{
    QStringList parts{s.columns, s.table, s.alias};
    const auto column = [](const RecordSource::Column &c) { return QStringLiteral("%1 (%2.%3)").arg(c.text, c.table, c.field); };
    parts << (s.join ? s.join->table + QLatin1Char(':') + column(s.join->left) + QLatin1Char('=') + column(s.join->right)
                     : QString());
    return (parts << s.where << s.orderBy).join(QLatin1Char('|')).toStdString();
}

} // namespace

TEST(RecordSource, ReadsEachPartOfASourceAndWritesItBack)
{
    const ParseCase cases[] = {
        {"Form 101", "|Form 101||||", nullptr},
        {"SELECT * FROM [Form 101]", "*|Form 101||||", nullptr},
        {"SELECT * FROM [Form 101] WHERE [Group Name] = 'Taxpayer' ORDER BY [Sort ID]",
         "*|Form 101|||[Group Name] = 'Taxpayer'|[Sort ID]", nullptr},
        // The bracket ends the table's name: no space is needed before WHERE.
        {"SELECT * FROM [Form 101]WHERE [Entity] = 1", "*|Form 101|||[Entity] = 1|",
         "SELECT * FROM [Form 101] WHERE [Entity] = 1"},
        {"select MIN(o.[Sort ID]) from [Form 138] as o where o.[Entity] = [Form 138].[Entity]",
         "MIN(o.[Sort ID])|Form 138|o||o.[Entity] = [Form 138].[Entity]|",
         "SELECT MIN(o.[Sort ID]) FROM [Form 138] AS o WHERE o.[Entity] = [Form 138].[Entity]"},
        {"SELECT [K-1 Data].* FROM [K-1 Data] INNER JOIN [K-1 Lines] ON [K-1 Data].Entity = [K-1 Lines].[Parent Entity] "
         "WHERE [K-1 Data].[Group Name] = 'K1' ORDER BY [K-1 Data].[Sort ID]",
         "[K-1 Data].*|K-1 Data||K-1 Lines:[K-1 Data].Entity (K-1 Data.Entity)="
         "[K-1 Lines].[Parent Entity] (K-1 Lines.Parent Entity)|[K-1 Data].[Group Name] = 'K1'|[K-1 Data].[Sort ID]",
         nullptr},
        // A join written the other way round keeps its order.
        {"SELECT * FROM [A] INNER JOIN [B] ON [B].[Key] = [A].Key", "*|A||B:[B].[Key] (B.Key)=[A].Key (A.Key)||", nullptr},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.text);
        const RecordSource source = RecordSource::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(Parts(source), c.parts);
        EXPECT_EQ(source.Text().toStdString(), c.written ? c.written : c.text);
    }
}

// A condition is read once into its parts joined by AND outside brackets
// and quotes: the group it names, the field it compares with the opener's
// item, the parts left without the opener's values.
TEST(SqlCondition, ReadsItsPartsOnce)
{
    const SqlCondition condition = SqlCondition::Parse(
        QStringLiteral("[Group Name] = 'A and B' and ([Code] <> 'x' OR [Code] & '' = '') AND [Like Sale No] = {[Sale Number]} "
                       "AND [Group Name] = 'C' OR [Group Name] = 'D'"));
    ASSERT_EQ(condition.parts.size(), 4);
    EXPECT_EQ(condition.parts[0].Text(QStringLiteral("group name")), QStringLiteral("A and B"));
    EXPECT_TRUE(condition.parts[1].anyOf.empty()) << "its OR stands in brackets";
    EXPECT_TRUE(condition.parts[1].Text(QStringLiteral("Code")).isEmpty());
    QString opener;
    EXPECT_FALSE(condition.parts[0].ComparesItem(&opener));
    EXPECT_TRUE(condition.parts[2].ComparesItem(&opener));
    EXPECT_EQ(condition.parts[2].field, QStringLiteral("Like Sale No"));
    EXPECT_EQ(opener, QStringLiteral("Sale Number"));
    opener.clear();
    EXPECT_EQ(condition.ItemField(&opener), QStringLiteral("Like Sale No")) << "the first part comparing the item";
    EXPECT_EQ(opener, QStringLiteral("Sale Number"));
    // Its parts joined by OR are read as parts too.
    ASSERT_EQ(condition.parts[3].anyOf.size(), 2u);
    EXPECT_EQ(condition.parts[3].anyOf[0].text, QStringLiteral("[Group Name] = 'C'"));
    EXPECT_EQ(condition.parts[3].anyOf[1].Text(QStringLiteral("Group Name")), QStringLiteral("D"));
    EXPECT_TRUE(condition.parts[3].field.isEmpty()) << "several groups are no one comparison";
    EXPECT_EQ(condition.WithoutOpenerValues().toStdString(),
              "[Group Name] = 'A and B' AND ([Code] <> 'x' OR [Code] & '' = '') AND [Group Name] = 'C' OR [Group Name] = 'D'");
    EXPECT_TRUE(SqlCondition::Parse(QStringLiteral("  ")).parts.isEmpty());
}

// A declared source is read with its condition; one naming a value its
// opener hands the form is not read as it stands.
TEST(DeclaredSource, ReadsASourceWithItsCondition)
{
    const DeclaredSource read =
        DeclaredSource::Read(QStringLiteral("SELECT * FROM [Form 211] WHERE [Group Name] = 'General' AND [Entity] = {Entity}"));
    EXPECT_EQ(read.source.table, QStringLiteral("Form 211"));
    ASSERT_EQ(read.where.parts.size(), 2);
    EXPECT_EQ(read.where.parts[0].Text(QStringLiteral("Group Name")), QStringLiteral("General"));
    EXPECT_FALSE(read.Readable());
    EXPECT_TRUE(DeclaredSource::Read(QStringLiteral("SELECT * FROM [Form 211] WHERE [Group Name] = 'General'")).Readable());
}
