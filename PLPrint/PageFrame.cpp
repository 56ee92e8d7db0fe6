/*
 * Starts each page of a print-out and draws the header and footer that frame it, for a printer or
 * a preview. NewPage drives the rest: it counts the page, readies the destination and context, and
 * then has PrintHeader draw from the names, firm lines and section caption held in the shared job.
 * Those must therefore be set before a page is begun. The firm lines of the cover are arranged
 * separately by CompactFirmLines, which draws nothing.
 */
#include "PLPrint/PageFrame.h"

#include "PLPrint/DrawingPrimitives.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintStatus.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PrintDestination.h"
#include "platform/values/VbError.h"

#include <algorithm>

using namespace Gdi;

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = 0;
constexpr qint32 kLogoMargin = 720;

// The values are control types, so an alignment goes to DrawControl directly as the kind of
// control to draw.
enum Align { Left = ControlType::Text, Centred = ControlType::AlignCenter, Right = ControlType::AlignRight };

// Height is in twips, 20 to the point: 240 gives 12-point text and 200 gives 10-point.
void HeaderText(PrintJobState &job, DeviceContext &hdc, const QString &text, RECT rect, qint32 height,
                qint32 weight, Align align, COLORREF color)
{
    Variant value(text);
    DrawControl(job, hdc, align, value, rect, 0, PrintFont(QStringLiteral("Arial"), height, weight), false, 0,
                color);
}

// Top and bottom are equal, which makes the line horizontal; at 14760 twips it lies 10 twips above
// the first footer row.
void Rule(PrintJobState &job, DeviceContext &hdc)
{
    Variant width(2);
    DrawControl(job, hdc, ControlType::Line, width, {720, 14760, 11520, 14760}, 0, LOGFONT{}, false, 0, kBlack);
}

} // namespace

QString ProgramName(const PrintJobState &job)
{
    return job.BrandelMode ? QStringLiteral("Quorrel\u2122 Organizer") : QStringLiteral("2001 Pelory\u2122");
}

void SetItemColor(const PrintJobState &job, DeviceContext &hdc, COLORREF color)
{
    hdc.SetTextColor(job.IsColorDevice ? color : 0);
}

bool NewPage(PrintJobState &job, DeviceContext &hdc)
{
    // A print-out cancelled, or a run told to stop, begins no further page:
    // a page is the longest it goes on after the word.
    if (PrintStatus::Shared().Abort())
        return false;
    try {
        // Cleared only after the stop check above, so a stopped run keeps its earlier error and
        // page count. The count rises before the destination is touched, so a page that fails to
        // start is still counted.
        job.PrintError = 0;
        ++job.PageCount;
        LOGFONT reset;
        // A face name of 32 blanks matches no font the pages ask for, so the next real request
        // cannot be taken for the font already selected.
        reset.lfFaceName = QString(32, QLatin1Char(' '));
        SelectFont(job, hdc, reset);
        SelectPen(job, hdc, 0, job.Drawing.PenStyle, 0);

        if (!job.PrinterDest) {
            hdc.SetMapMode(MM_TEXT);
            if (job.PreviewDest) {
                job.PreviewDest->Cls();
                if (!job.Logo.isNull())
                    job.PreviewDest->PaintPicture(job.Logo, job.PageOffsetX + kLogoMargin,
                                                  job.PageOffsetY + kLogoMargin, job.LogoWidth, job.LogoHeight);
            }
        } else {
            if (!job.NoClientData)
                PrintStatus::Shared().AdvanceProgress();
            if (job.PageCount > 1) {
                // Only later pages are advanced here; the first is drawn on the page the printer
                // is already at. The saved modes then replace the MM_TWIPS and transparent
                // background left by the previous page, before the logo or empty line is printed.
                job.PrinterDest->NewPage();
                hdc.SetMapMode(job.SavedMapMode);
                hdc.SetBkMode(job.SavedBkMode);
            }
            if (job.Logo.isNull())
                job.PrinterDest->PrintEmptyLine();
            else
                job.PrinterDest->PaintPicture(job.Logo, job.PageOffsetX + kLogoMargin, job.PageOffsetY + kLogoMargin,
                                              job.LogoWidth, job.LogoHeight);
        }
        // Set before the header is drawn, because its rectangles and its measured name widths are
        // in twips.
        hdc.SetMapMode(MM_TWIPS);
        hdc.SetBkMode(TRANSPARENT);
        if (job.PageCount != 1)
            PrintHeader(job, hdc);
        return true;
    } catch (...) {
        // Errors thrown while drawing the header also arrive here. The stored number is what makes
        // PrintGroups stop after the current group.
        const VbError error = CaughtPrintError();
        job.PrintError = error.number();
        job.ReportPrintError(error);
        return false;
    }
}

void PrintHeader(PrintJobState &job, DeviceContext &hdc)
{
    job.PushContext(QStringLiteral("PrintHeader"));
    const QString taxpayer = job.TPFirstName + QLatin1Char(' ') + job.TPLastName;
    const QString spouse = job.SPFirstName + QLatin1Char(' ') + job.SPLastName;
    const QString page = QStringLiteral("Page %1").arg(job.PageCount);

    if (job.Logo.isNull()) {
        HeaderText(job, hdc, taxpayer, {720, 540, 11520, 820}, 240, 700, Centred, kNavy);
        HeaderText(job, hdc, spouse, {720, 820, 11520, 1100}, 240, 700, Centred, kNavy);
        HeaderText(job, hdc, ProgramName(job), {720, 1100, 11520, 1380}, 200, 400, Centred, kNavy);
        Rule(job, hdc);
        HeaderText(job, hdc, job.FirmName1, {720, 14770, 11520, 15010}, 200, 700, Left, kNavy);
        HeaderText(job, hdc, job.SectionCaption, {720, 14770, 11520, 15010}, 200, 700, Right, kNavy);
        HeaderText(job, hdc, job.FirmName2, {720, 15010, 11520, 15250}, 200, 700, Left, kNavy);
        HeaderText(job, hdc, page, {720, 15010, 11520, 15250}, 200, 700, Centred, kBlack);
    } else {
        // Selects the 12-point bold font to measure the names in.
        HeaderText(job, hdc, QStringLiteral(" "), {720, 540, 11520, 820}, 240, 700, Left, kBlue);
        SIZE tp;
        SIZE sp;
        hdc.GetTextExtentPoint32(taxpayer, -1, tp);
        hdc.GetTextExtentPoint32(spouse, -1, sp);
        // Both names share one left edge, placed so that the wider ends one pixel short of the
        // right margin. With widths of 2400 and 1800 and a pixel of 15 twips, left is 11520 - 2400
        // - 15 = 9105.
        const qint32 left = 11520 - std::max(tp.cx, sp.cx) - job.PixelTwipsX;
        HeaderText(job, hdc, taxpayer, {left, 540, 11520, 820}, 240, 700, Left, kNavy);
        HeaderText(job, hdc, spouse, {left, 820, 11520, 1100}, 240, 700, Left, kNavy);
        Rule(job, hdc);
        // With a report footer the firm lines take the left side and the program name moves to the
        // right of the second row; without one the program name stands in the first firm line's
        // place.
        if (job.HasReportFooter) {
            HeaderText(job, hdc, job.FirmName1, {720, 14770, 11520, 15010}, 200, 400, Left, kNavy);
            HeaderText(job, hdc, job.SectionCaption, {720, 14770, 11520, 15010}, 200, 400, Right, kNavy);
            HeaderText(job, hdc, job.FirmName2, {720, 15010, 11520, 15250}, 200, 400, Left, kNavy);
            HeaderText(job, hdc, ProgramName(job), {720, 15010, 11520, 15250}, 200, 400, Right, kNavy);
        } else {
            HeaderText(job, hdc, ProgramName(job), {720, 14770, 11520, 15010}, 200, 400, Left, kNavy);
            HeaderText(job, hdc, job.SectionCaption, {720, 14770, 11520, 15010}, 200, 400, Right, kNavy);
        }
        HeaderText(job, hdc, page, {720, 15010, 11520, 15250}, 200, 400, Centred, kBlack);
    }
    job.PopContext();
}

void CompactFirmLines(PrintJobState &job)
{
    auto &lines = job.FirmLines;
    // Bit i is set when line i has text. Name 1, address 1 and city give 1 + 4 + 16 = 21, and case
    // 21 moves them to the three middle lines. No result forms a mask listed here, so a second
    // call changes nothing.
    int mask = 0;
    for (int i = 0; i < 5; ++i) {
        if (!lines[i].isEmpty())
            mask |= 1 << i;
    }
    const QString name1 = lines[0], name2 = lines[1], address1 = lines[2], address2 = lines[3], city = lines[4];
    switch (mask) {
    case 3: lines = {QString(), name1, name2, QString(), QString()}; break;
    case 5: lines = {QString(), name1, address1, QString(), QString()}; break;
    case 13: lines = {name1, address1, address2, QString(), QString()}; break;
    case 21: lines = {QString(), name1, address1, city, QString()}; break;
    case 23: lines = {name1, name2, address1, city, QString()}; break;
    case 29: lines = {name1, address1, address2, city, QString()}; break;
    default: break;
    }
}
