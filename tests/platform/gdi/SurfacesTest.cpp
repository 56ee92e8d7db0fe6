#include "platform/gdi/PreviewSurface.h"
#include "platform/gdi/PrinterDestination.h"
#include "tests/support/PdfWords.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Gdi;

namespace {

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
    ASSERT_EQ(preview.pages().size(), 2);
    EXPECT_GT(DarkPixels(preview.pages().first(), QRect(96, 96, 60, 26)), 100) << "the cleared page stays readable";
    EXPECT_FALSE(preview.isStarted()) << "a preview has no document";
}

TEST(PrinterDestination, PrintableAreaAndOriginComeFromThePrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printer.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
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
    EXPECT_NEAR(words[0].xMin, 72.0 + 18.0, 0.5) << "the device origin is the printable area's corner";
}
