#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/RecallSectionReader.h"
#include "platform/values/VbError.h"
#include "tests/support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "tests/support/QStringPrinter.h"


namespace {

// Reads a recall text as the import does: every section line starts a
// section, other lines between sections are dropped.
class RecallSectionReaderTest : public ::testing::Test {
protected:
    QVector<RecallEntity> Read(const QByteArray &text)
    {
        const QString path = dir.filePath("file.r1i");
        ::Write(path, text);
        file.Open(path);
        RecallSectionReader reader(file);
        reader.onError = [this](const VbError &error) {
            errors << error.number();
            return continueAfterError;
        };
        QString line = file.ReadLine();
        while (!file.AtEnd()) {
            if (line.startsWith("\\@"))
                reader.ReadRecallSection(line);
            else
                line = file.ReadLine();
        }
        officeGroup = reader.OfficeGroupId().value_or("-");
        clientId = reader.ClientId().value_or("-");
        return reader.Entities();
    }

    // The boxes and values of an entity as "box=value" texts.
    static QStringList Pairs(const RecallEntity &e)
    {
        QStringList pairs;
        for (int i = 0; i < e.Boxes.size(); ++i)
            pairs << e.Boxes[i] + "=" + e.Values[i];
        return pairs;
    }

    QTemporaryDir dir;
    ExchangeTextReader file;
    QList<int> errors;
    bool continueAfterError = true;
    QString officeGroup, clientId;
};

TEST_F(RecallSectionReaderTest, ParsesTagLines)
{
    const struct {
        QString line, value;
    } cases[] = {
        {"\\@101", "101"}, {"\\:7", "7"},         {"\\@0101\\rest", "0101"}, {".12  1500", "12  1500"},
        {".12M\\x", "12M"}, {"plain text", ""},   {"\\", ""},                 {"\\&", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecallSectionReader::ParseRecallTag(c.line), c.value) << c.line.toStdString();
}

TEST_F(RecallSectionReaderTest, HeaderAndBoxLines)
{
    const auto entities = Read("\\@101\r\n\\:7\r\n\\;North\r\n\\.C-17\r\n\\&3\r\n\\F49999\r\n\\O1\r\n"
                               ".12  1500\r\n.12M  Smith \\M\\*\r\n.13  1500 \\*\r\n.14M  Smith\r\n.15  \r\n"
                               ".20  5 \\*6\r\nstray line\r\n"
                               "\\@100\r\n\\@102\r\n\\&1\r\n\\&2\r\n\\X\r\n\\**\r\n");
    ASSERT_EQ(entities.size(), 3);
    const RecallEntity &e = entities[0];
    EXPECT_EQ(e.Form, 101);
    EXPECT_EQ(e.Entity, 7);
    EXPECT_EQ(e.Sheet, 3);
    EXPECT_EQ(e.ParentForm, 49999);
    EXPECT_EQ(e.ParentEntity, 1);
    EXPECT_EQ(Pairs(e), (QStringList{"12=1500", "12M=Smith", "13=1500", "14M=Smith", "15=", "20=5"}));
    EXPECT_EQ(officeGroup, "North");
    EXPECT_EQ(clientId, "C-17");
    // A section line right after another ends it without boxes; a repeated
    // tag overwrites; unknown tags and the end line among header lines are
    // skipped.
    EXPECT_EQ(entities[1].Form, 100);
    EXPECT_TRUE(entities[1].Boxes.isEmpty());
    EXPECT_EQ(entities[2].Form, 102);
    EXPECT_EQ(entities[2].Sheet, 2);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RecallSectionReaderTest, ParagraphsAreReadWhole)
{
    // The writer puts the text's length less one on the box line: a last
    // line of one character or none and a one-character text come whole.
    const auto entities = Read("\\@400\r\n.30 P 9\r\nHello\r\nyou\r\n.31 P 7\r\nHello\r\nu\r\n"
                               ".32 P 6\r\nHello\r\n\r\n.33 P 0\r\nx\r\n.5  77\r\n"
                               ".7A P 12\r\nLine\r\ntwo \\M\\*\r\n\\**\r\n");
    ASSERT_EQ(entities.size(), 1);
    EXPECT_EQ(Pairs(entities[0]), (QStringList{"30=\r\nHello\r\nyou", "31=\r\nHello\r\nu", "32=\r\nHello\r\n",
                                              "33=\r\nx", "5=77", "7A=\r\nLine\r\ntwo"}));
}

TEST_F(RecallSectionReaderTest, ParagraphBeyondTheEndStopsThere)
{
    const auto entities = Read("\\@400\r\n.12  1\r\n.30 P 2000000000\r\nonly\r\nlines\r\n");
    ASSERT_EQ(entities.size(), 1);
    EXPECT_EQ(Pairs(entities[0]), (QStringList{"12=1", "30=\r\nonly\r\nlines"}));
}

TEST_F(RecallSectionReaderTest, SingleBlankLayoutSwitchesForTheFile)
{
    const auto entities = Read("\\@1\r\n.12 1500\r\n.13 Two words\r\n\\@2\r\n.14 x  y\r\n\\**\r\n");
    ASSERT_EQ(entities.size(), 2);
    EXPECT_EQ(Pairs(entities[0]), (QStringList{"12=1500", "13=Two words"}));
    EXPECT_EQ(Pairs(entities[1]), (QStringList{"14=x  y"}));

    // A paragraph as the first box line keeps the two-blank layout.
    const auto kept = Read("\\@1\r\n.30 P 2\r\nabc\r\n.13  Two  words\r\n\\**\r\n");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(Pairs(kept[0]), (QStringList{"30=\r\nabc", "13=Two  words"}));
}

TEST_F(RecallSectionReaderTest, BadLinesAreSkippedWhenGoingOn)
{
    const auto entities = Read("\\@abc\r\n\\:1\r\n.12  lost\r\n\\@70000\r\n.12  lost\r\n"
                               "\\@5\r\n\\:x\r\n\\&99999\r\n\\F3\r\n.12  kept\r\n.30 P\r\n.31 P many\r\n.13  also\r\n"
                               "\\**\r\n");
    EXPECT_EQ(errors, (QList<int>{13, 6, 13, 6, 13, 13}));
    ASSERT_EQ(entities.size(), 1);
    EXPECT_EQ(entities[0].Form, 5);
    EXPECT_EQ(entities[0].Entity, 0);
    EXPECT_EQ(entities[0].Sheet, 0);
    EXPECT_EQ(entities[0].ParentForm, 3);
    EXPECT_EQ(Pairs(entities[0]), (QStringList{"12=kept", "13=also"}));
}

TEST_F(RecallSectionReaderTest, StoppingAtAnErrorThrows)
{
    continueAfterError = false;
    EXPECT_THROW(Read("\\@1\r\n\\&abc\r\n.12  1\r\n"), RecallSectionReader::Stopped);
    EXPECT_EQ(errors, QList<int>{13});
}

} // namespace
