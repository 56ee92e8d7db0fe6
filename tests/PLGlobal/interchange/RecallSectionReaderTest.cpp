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
            told << error.description();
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

    // The lines of an entity that were not read, as "number:text".
    static QStringList Unread(const RecallEntity &e)
    {
        QStringList lines;
        for (const RecallEntity::UnreadLine &line : e.UnreadLines)
            lines << QString::number(line.number) + ":" + line.text;
        return lines;
    }

    QTemporaryDir dir;
    ExchangeTextReader file;
    QList<int> errors;
    QStringList told;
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
    EXPECT_EQ(errors, (QList<int>{13, 6, 13, 6}));
    ASSERT_EQ(entities.size(), 1);
    EXPECT_EQ(entities[0].Form, 5);
    EXPECT_EQ(entities[0].Entity, 0);
    EXPECT_EQ(entities[0].Sheet, 0);
    EXPECT_EQ(entities[0].ParentForm, 3);
    EXPECT_EQ(Pairs(entities[0]), (QStringList{"12=kept", "13=also"}));
    // A paragraph line without a length that is a number is no line the
    // reader can split: kept aside with its number.
    EXPECT_EQ(Unread(entities[0]), (QStringList{"11:.30 P", "12:.31 P many"}));
}

// A header number is a whole number as the file writes it: the language's
// other forms ("&H32", "5E1") are refused, named with the line and its text.
TEST_F(RecallSectionReaderTest, HeaderNumbersAreDecimalDigitsAsWritten)
{
    const auto entities = Read("\\@&H10\r\n.12  lost\r\n\\@171\r\n\\:&H32\r\n\\&5E1\r\n\\F.2E1\r\n\\O1,000\r\n"
                               ".12  kept\r\n\\@172\r\n\\: 7 \r\n\\&+2\r\n\\F171\r\n\\O-1\r\n\\**\r\n");
    EXPECT_EQ(errors, (QList<int>{13, 13, 13, 13, 13}));
    EXPECT_EQ(told, (QStringList{
                        "Line 1 of the file, \"\\@&H10\", is a section line whose number is no whole number as the "
                        "file writes one.",
                        "Line 4 of the file, \"\\:&H32\", is an entity line whose number is no whole number as the "
                        "file writes one.",
                        "Line 5 of the file, \"\\&5E1\", is a sheet line whose number is no whole number as the file "
                        "writes one.",
                        "Line 6 of the file, \"\\F.2E1\", is a parent form line whose number is no whole number as "
                        "the file writes one.",
                        "Line 7 of the file, \"\\O1,000\", is a parent entity line whose number is no whole number "
                        "as the file writes one."}));
    ASSERT_EQ(entities.size(), 2);
    EXPECT_EQ(entities[0].Form, 171);
    EXPECT_EQ(entities[0].Entity, 0);
    EXPECT_EQ(entities[1].Form, 172);
    EXPECT_EQ(entities[1].Entity, 7);
    EXPECT_EQ(entities[1].Sheet, 2);
    EXPECT_EQ(entities[1].ParentForm, 171);
    EXPECT_EQ(entities[1].ParentEntity, -1);
}

// A header number has no fraction: "\@171.4", "\:2.675" or "\:12.50000"
// is refused and named with its line, never rounded (read as form 171,
// entity 3 or 12); so is a paragraph length, whose line is kept aside
// with its number (its text swallowed the next box line).
TEST_F(RecallSectionReaderTest, AWholeNumbersFractionIsNamedNeverRounded)
{
    const auto entities = Read("\\@171.4\r\n.12  lost\r\n\\@171\r\n\\:2.675\r\n\\&.5\r\n.12  kept\r\n"
                               "\\@172\r\n\\:12.50000\r\n.15  Rent paid\r\n.30 P 12.50000\r\nRent paid\r\n"
                               ".52  5\r\n\\@173\r\n\\:12.0\r\n.12  whole\r\n\\**\r\n");
    EXPECT_EQ(errors, (QList<int>{13, 13, 13, 13}));
    EXPECT_EQ(told, (QStringList{
                        "Line 1 of the file, \"\\@171.4\", is a section line whose number is no whole number as the "
                        "file writes one.",
                        "Line 4 of the file, \"\\:2.675\", is an entity line whose number is no whole number as the "
                        "file writes one.",
                        "Line 5 of the file, \"\\&.5\", is a sheet line whose number is no whole number as the file "
                        "writes one.",
                        "Line 8 of the file, \"\\:12.50000\", is an entity line whose number is no whole number as "
                        "the file writes one."}));
    ASSERT_EQ(entities.size(), 3);
    EXPECT_EQ(entities[0].Form, 171);
    EXPECT_EQ(entities[0].Entity, 0);
    EXPECT_EQ(entities[1].Form, 172);
    EXPECT_EQ(Unread(entities[1]), QStringList{"10:.30 P 12.50000"});
    EXPECT_EQ(entities[2].Form, 173);
    EXPECT_EQ(entities[2].Entity, 12);
    EXPECT_EQ(Pairs(entities[2]), QStringList{"12=whole"});
}

// A box line is split into its box and value as the file writes it, or
// kept aside with its number on its entity, never split by a guess: a
// single blank where the file's first box line had two, a blank before the
// box, a tab between box and value, a paragraph without a length.
TEST_F(RecallSectionReaderTest, ABoxLineIsReadWholeOrKeptAside)
{
    const struct {
        QByteArray text;
        QStringList pairs, unread;
    } cases[] = {
        {".51  1250\r\n.52 1250\r\n.53  7\r\n", {"51=1250", "53=7"}, {"3:.52 1250"}},
        {". 52  1250\r\n.53  7\r\n", {"53=7"}, {"2:. 52  1250"}},
        {".52\t1250\r\n.53  7\r\n", {"53=7"}, {"2:.52\t1250"}},
        {".51  1250\r\n.52\t1250\r\n", {"51=1250"}, {"3:.52\t1250"}},
        {".51  1250\r\n.  1250\r\n", {"51=1250"}, {"3:.  1250"}},
        // The one-blank layout: a blank before the box, a tab.
        {".51 1250\r\n. 52 1250\r\n.53\t7\r\n.54 8\r\n", {"51=1250", "54=8"}, {"3:. 52 1250", "4:.53\t7"}},
        // A first box line with one blank and two further on is neither layout.
        {".51 1250  7\r\n.52  8\r\n", {"52=8"}, {"2:.51 1250  7"}},
        {".30 P lots\r\ntext\r\n.53  7\r\n", {"53=7"}, {"2:.30 P lots"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto entities = Read("\\@171\r\n" + c.text + "\\**\r\n");
        ASSERT_EQ(entities.size(), 1);
        EXPECT_EQ(Pairs(entities[0]), c.pairs);
        EXPECT_EQ(Unread(entities[0]), c.unread);
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(RecallSectionReaderTest, StoppingAtAnErrorThrows)
{
    continueAfterError = false;
    EXPECT_THROW(Read("\\@1\r\n\\&abc\r\n.12  1\r\n"), RecallSectionReader::Stopped);
    EXPECT_EQ(errors, QList<int>{13});
}

} // namespace
