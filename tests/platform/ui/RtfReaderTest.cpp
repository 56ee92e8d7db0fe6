/*
 * Reads RTF and plain text bytes into a QTextDocument and checks the text, character formats and
 * paragraph alignment that come out. The bytes come from corpus files on disk, or are written in
 * the test itself where the input is not RTF. Each read gets a fresh document, so nothing carries
 * over from one input to the next.
 */
#include "platform/ui/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so it shows only
// when the expected text is missing.
QByteArray Seed(const QString &name)
{
    QFile file(QStringLiteral(RTF_CORPUS_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fragment of the document that holds text.
QTextCharFormat FormatOf(const QTextDocument &document, const QString &text)
{
    // A fragment is a run of one format, so text that crosses a format change is never found; with
    // repeats, the first one wins.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    ADD_FAILURE() << "no fragment holds " << text.toStdString();
    // ADD_FAILURE does not stop the test: the caller goes on with a default format.
    return {};
}

TEST(RtfReaderTest, LetterTextFormatsAndAlignment)
{
    QTextDocument document;
    RtfReader::Read(Seed(QStringLiteral("welcome.rtf")), document);
    const QStringList lines = document.toPlainText().split(QLatin1Char('\n'));
    // Stops here on a short text, since at(4) below would be out of range.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.at(0), QStringLiteral("Smith & Jones"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Dear client,"));
    EXPECT_EQ(lines.at(2), QStringLiteral("Please return your organizer by April 1.\tThank you"));
    EXPECT_EQ(lines.at(3), QStringLiteral("Caf\u00e9 {open} \\ \u20ac")); // \line ends a line
    EXPECT_EQ(lines.at(4), QStringLiteral("end"));

    const QTextCharFormat title = FormatOf(document, QStringLiteral("Smith"));
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 16.0);
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
    EXPECT_EQ(document.begin().blockFormat().alignment(), Qt::AlignHCenter);

    EXPECT_TRUE(FormatOf(document, QStringLiteral("return")).fontItalic());
    // The italic must end after "return"; if it ran on, "your" would carry it too.
    EXPECT_FALSE(FormatOf(document, QStringLiteral("your")).fontItalic());
    EXPECT_TRUE(FormatOf(document, QStringLiteral("organizer")).fontUnderline());
    EXPECT_EQ(FormatOf(document, QStringLiteral("April")).foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat body = FormatOf(document, QStringLiteral("Dear"));
    EXPECT_DOUBLE_EQ(body.fontPointSize(), 10.0);
    EXPECT_EQ(body.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(document.begin().next().blockFormat().alignment(), Qt::AlignLeft);
    EXPECT_EQ(document.lastBlock().previous().blockFormat().alignment(), Qt::AlignRight);
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("Letter writer")));
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("Welcome")));
}

TEST(RtfReaderTest, PlainTextIsReadAsWindows1252Lines)
{
    QTextDocument document;
    // 0xEF is ï in Windows-1252, and each CR LF pair must come out as one line break.
    RtfReader::Read(QByteArray("Dear client,\r\nna\xefve\r\n"), document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Dear client,\nna\u00efve\n"));
}

// Every seed of the fuzz corpus reads without fault (the sanitizer build
// runs this too).
TEST(RtfReaderTest, SeedCorpusReads)
{
    const QDir corpus(QStringLiteral(RTF_CORPUS_DIR));
    const QStringList seeds = corpus.entryList(QDir::Files);
    // Without this an empty folder would pass, the loop checking nothing.
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString &seed : seeds) {
        QTextDocument document;
        RtfReader::Read(Seed(seed), document);
        SCOPED_TRACE(seed.toStdString());
        EXPECT_FALSE(document.toPlainText().isNull());
    }
    QTextDocument deep;
    RtfReader::Read(Seed(QStringLiteral("deep.rtf")), deep);
    EXPECT_EQ(deep.toPlainText(), QStringLiteral("x"));
    QTextDocument odd;
    RtfReader::Read(Seed(QStringLiteral("malformed.rtf")), odd);
    EXPECT_EQ(odd.toPlainText(), QStringLiteral("deeptext\uf020\u00e9x\u0004zzok"));
}

} // namespace
