/*
 * Draws a bold text block through the device contexts of a preview and of a printer, and checks
 * where it lands. The preview is judged by counting dark pixels in areas worked out from twips at
 * 96 dots an inch (15 twips a pixel). The printer writes a PDF whose words are read back in points
 * once EndDoc has finished it.
 */
#include "platform/gdi/PreviewSurface.h"
#include "platform/gdi/PrinterDestination.h"
#include "tests/support/PdfWords.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Gdi;

namespace {

// The font, map mode and background mode stay set on the context afterwards; a later MoveToEx,
// LineTo or DrawText on it counts in twips because of that.
void DrawBlock(DeviceContext &dc, RECT rect)
{
    LOGFONT f;
    f.lfHeight = -400;
    f.lfWeight = 700;
    f.setFaceName(QStringLiteral("Arial"));
    dc.SelectObject(dc.CreateFontIndirect(f));
    dc.SetMapMode(MM_TWIPS);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(QStringLiteral("MMMM"), -1, rect, DT_LEFT | DT_NOPREFIX);
}

// QRect's bottom() and right() are the last row and column inside it, hence the <= in both loops.
// The area must lie within the image.
int DarkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

} // namespace

TEST(PreviewSurface, PaintsAtScreenResolutionAndKeepsClearedPages)
{
    PreviewSurface preview;
    EXPECT_EQ(preview.kind(), PrintDestination::Preview);
    EXPECT_EQ(preview.hdc().GetDeviceCaps(LOGPIXELSX), 96);
    // 1440 twips from the left and top: pixel 96.
    DrawBlock(preview.hdc(), {1440, -1440, 4320, -2000});
    EXPECT_GT(DarkPixels(preview.page(), QRect(96, 96, 60, 26)), 100);
    EXPECT_EQ(DarkPixels(preview.page(), QRect(0, 0, 90, 90)), 0);
    preview.Cls();
    EXPECT_EQ(DarkPixels(preview.page(), QRect(96, 96, 60, 26)), 0) << "cleared";
    // Cls closes one page and opens another: the first holds the block, the second is the blank
    // current page.
    ASSERT_EQ(preview.pages().size(), 2);
    EXPECT_GT(DarkPixels(preview.pages().first(), QRect(96, 96, 60, 26)), 100) << "the cleared page stays readable";
    EXPECT_FALSE(preview.isStarted()) << "a preview has no document";
}

// Each drawing sets the clip, transform and pen it needs: a clipped text
// leaves no clip behind for the line and the unclipped text after it.
TEST(PreviewSurface, DrawingAfterAClippedTextIsNotClipped)
{
    PreviewSurface preview;
    DeviceContext &dc = preview.hdc();
    // 1800 - 1440 = 360 twips, or 24 pixels: the text may show from pixel 96 to 120, and the blank
    // area checked below starts at 125.
    DrawBlock(dc, {1440, -1440, 1800, -2000}); // clipped to a quarter inch
    EXPECT_GT(DarkPixels(preview.page(), QRect(96, 96, 24, 26)), 20);
    EXPECT_EQ(DarkPixels(preview.page(), QRect(125, 96, 60, 26)), 0) << "clipped at the rectangle's right";
    dc.MoveToEx(1440, -7200);
    dc.LineTo(7200, -7200);
    // 7200 twips is pixel 480, so the line runs from x 96 to 480 at y 480. The four-row band
    // allows for rounding and pen placement.
    EXPECT_GT(DarkPixels(preview.page(), QRect(96, 478, 384, 4)), 300) << "the line is drawn whole";
    // The same narrow width as the clipped block, 4320 / 15 = 288 pixels down, so that DT_NOCLIP
    // makes the difference.
    RECT free{1440, -4320, 1800, -4880};
    dc.DrawText(QStringLiteral("MMMM"), -1, free, DT_LEFT | DT_NOPREFIX | DT_NOCLIP);
    EXPECT_GT(DarkPixels(preview.page(), QRect(125, 288, 60, 26)), 50) << "an unclipped text runs past its rectangle";
}

TEST(PrinterDestination, PrintableAreaAndOriginComeFromThePrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printer.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Letter is 8.5 by 11 inches; a quarter inch off each side leaves the 8 by 10.5 inches
    // expected below.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    PrinterDestination dest(printer);
    const int dpi = dest.hdc().GetDeviceCaps(LOGPIXELSX);
    EXPECT_EQ(dpi, printer.resolution());
    EXPECT_EQ(dest.hdc().GetDeviceCaps(HORZRES), 8 * dpi);
    EXPECT_EQ(dest.hdc().GetDeviceCaps(VERTRES), int(10.5 * dpi));
    dest.PrintEmptyLine();
    DrawBlock(dest.hdc(), {1440, -1440, 8000, -2000});
    dest.EndDoc();
    QString error;
    const QList<PdfWord> words = ReadPdfWords(path, &error);
    ASSERT_FALSE(words.isEmpty()) << error.toStdString();
    // 1440 twips is 72 pt from the device origin, and the 0.25 inch margin adds 18 pt from the
    // paper's edge.
    EXPECT_NEAR(words[0].xMin, 72.0 + 18.0, 0.5) << "the device origin is the printable area's corner";
}
