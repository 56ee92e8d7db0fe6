/*
 * Checks that a PDF print job reaches its file whole or not at all. The tests start a document
 * with PrintEmptyLine, draw a word through its device context and then finish it with EndDoc, drop
 * it with KillDoc or let it go out of scope. What is left on disk is then read back, either as
 * words with page positions or as raw bytes beside an earlier file.
 */
#include "platform/gdi/PdfDestination.h"
#include "platform/values/VbError.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfWords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Gdi;

namespace {

void DrawWord(DeviceContext &dc, const QString &word, RECT rect)
{
    LOGFONT f;
    f.lfHeight = -240;
    f.lfWeight = 400;
    f.setFaceName(QStringLiteral("Arial"));
    const HGDIOBJ font = dc.CreateFontIndirect(f);
    const HGDIOBJ old = dc.SelectObject(font);
    dc.SetMapMode(MM_TWIPS);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(word, -1, rect, DT_LEFT | DT_NOPREFIX);
    // The earlier font goes back first, because GDI does not delete an object that is still
    // selected.
    dc.SelectObject(old);
    dc.DeleteObject(font);
}

} // namespace

TEST(PdfDestination, TextLandsAtItsTwipsPositionOnItsPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    {
        PdfDestination pdf(path);
        pdf.PrintEmptyLine();
        // In MM_TWIPS y grows upward from the top of the page, so places further down have larger
        // negative values.
        DrawWord(pdf.hdc(), QStringLiteral("Pelory"), {1440, -2880, 8000, -3300});
        pdf.NewPage();
        DrawWord(pdf.hdc(), QStringLiteral("Second"), {7200, -720, 11000, -1100});
        EXPECT_FALSE(QFile::exists(path)) << "the file appears when the document ends";
        pdf.EndDoc();
    }
    QString error;
    const QList<PdfWord> words = ReadPdfWords(path, &error);
    ASSERT_FALSE(words.isEmpty()) << error.toStdString();
    const PdfWord *first = FindPdfWord(words, QStringLiteral("Pelory"), 1);
    ASSERT_NE(first, nullptr);
    // 20 twips a point: left edge at 72 pt, the line's top at 144 pt.
    EXPECT_NEAR(first->xMin, 72.0, 0.5);
    EXPECT_NEAR(first->yMin, 144.0, 1.0);
    const PdfWord *second = FindPdfWord(words, QStringLiteral("Second"), 2);
    ASSERT_NE(second, nullptr);
    // The same sum on page 2: 7200 / 20 = 360 pt across, 720 / 20 = 36 pt down.
    EXPECT_NEAR(second->xMin, 360.0, 0.5);
    EXPECT_NEAR(second->yMin, 36.0, 1.0);
}

TEST(PdfDestination, DiscardedDocumentLeavesTheEarlierFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    Write(path, QByteArrayLiteral("earlier"));
    {
        PdfDestination pdf(path);
        pdf.PrintEmptyLine();
        DrawWord(pdf.hdc(), QStringLiteral("Gone"), {1440, -1440, 8000, -1800});
        pdf.KillDoc();
    }
    EXPECT_EQ(Bytes(path), QByteArrayLiteral("earlier"));
    {
        // Neither EndDoc nor KillDoc is called here, so the destructor alone decides what happens
        // to the started document.
        PdfDestination unfinished(path);
        unfinished.PrintEmptyLine();
    }
    EXPECT_EQ(Bytes(path), QByteArrayLiteral("earlier")) << "an unfinished document is discarded";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("job.pdf")})
        << "no temporary file is left behind";
}

TEST(PdfDestination, UnwritableFolderRaisesFileAccessError)
{
    QTemporaryDir dir;
    // QTemporaryDir makes its own folder but not "missing". The constructor stands outside the try
    // block, so the error has to come from PrintEmptyLine.
    PdfDestination pdf(dir.filePath(QStringLiteral("missing/job.pdf")));
    try {
        pdf.PrintEmptyLine();
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 75);
    }
    EXPECT_FALSE(pdf.isStarted());
}

TEST(PdfDestination, FailedWriteKeepsTheEarlierFileAndReportsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    Write(path, QByteArrayLiteral("earlier"));
    {
        PdfDestination pdf(path);
        pdf.PrintEmptyLine();
        DrawWord(pdf.hdc(), QStringLiteral("Full"), {1440, -1440, 8000, -1800});
        // Set after the drawing, so that EndDoc is the step that meets the limit. Being declared
        // after pdf, it is destroyed before pdf's own destructor runs.
        FileSizeLimit full(100);
        EXPECT_THROW(pdf.EndDoc(), VbError);
    }
    EXPECT_EQ(Bytes(path), QByteArrayLiteral("earlier"));
}
