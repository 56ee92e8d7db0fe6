/*
 * Fills in the job's device values that the drawing code reads, so it must run before the first
 * control is drawn. A printer is measured through its device context; a preview, or a printer that
 * reports no resolution, gets fixed screen values.
 */
#include "PLPrint/DeviceMeasure.h"

#include "PLPrint/DrawingPrimitives.h"
#include "PLPrint/PrintJobState.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PrintDestination.h"
#include "platform/values/VbError.h"

#include <cmath>

using namespace Gdi;

namespace {

constexpr int kPageWidth = 12240;  // 8.5 in
constexpr int kPageHeight = 15840; // 11 in
constexpr qint16 kScreenTwipsPerPixel = 15;

} // namespace

void MeasureDevice(PrintJobState &job)
{
    DeviceContext &hdc = job.dc();
    if (job.PrinterDest && hdc.GetDeviceCaps(LOGPIXELSX) != 0) {
        const double dx = hdc.GetDeviceCaps(LOGPIXELSX);
        const double dy = hdc.GetDeviceCaps(LOGPIXELSY);
        const double w = hdc.GetDeviceCaps(HORZRES);
        const double h = hdc.GetDeviceCaps(VERTRES);
        // At 600 dpi 1440 / 600 = 2.4 becomes 2; from 2880 dpi up the result is 0, which the check
        // below turns into an error.
        job.PixelTwipsX = qint16(RoundHalfEven(1440 / dx));
        job.PixelTwipsY = qint16(RoundHalfEven(1440 / dy));
        // Negative when the printable area is smaller than the page: 6400 pixels at 600 dpi are
        // 15360 twips, so the offset is (15360 - 15840) / 2 = -240.
        job.PageOffsetY = RoundHalfEven((h * 1440 - kPageHeight * dy) / dy / 2);
        job.PageOffsetX = RoundHalfEven((w * 1440 - kPageWidth * dx) / dx / 2);
        job.IsColorDevice = hdc.GetDeviceCaps(BITSPIXEL) > 1;
    } else {
        job.PixelTwipsX = job.PixelTwipsY = kScreenTwipsPerPixel;
        job.PageOffsetX = job.PageOffsetY = 0;
        job.IsColorDevice = true;
    }
    if (job.PixelTwipsX == 0)
        throw VbError(11, QStringLiteral("Division by zero"));
    // Integer division rounds 15 twips down to whole pixels: with 2 twips per pixel, 15 / 2 * 2 =
    // 14.
    job.FrameInset = qint16(15 / job.PixelTwipsX * job.PixelTwipsX);
    job.SavedMapMode = hdc.GetMapMode();
    job.SavedBkMode = hdc.GetBkMode();
    if (job.PrinterDest)
        job.PrinterDest->PrintEmptyLine();

    // Four dark dots in every 8 x 8 cell: rows 1 and 5 without columns 1 and 5.
    quint16 rows[8];
    for (int r = 0; r < 8; ++r) {
        rows[r] = 0xFF;
        if ((r & 3) == 1) {
            for (int c = 0; c < 8; ++c) {
                // Clears bits 1 and 5, so 0xFF ends as 0xDD.
                if ((c & 3) == 1)
                    rows[r] &= quint16(~(1u << c));
            }
        }
    }
    job.ShadePattern = hdc.CreateBitmap(8, 8, 1, 1, rows);
}
