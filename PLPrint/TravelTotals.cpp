/*
 * Draws one travel-day table from a single row of the day counts, at fixed offsets from the
 * rectangle's left and top. The helpers wrap text and rules into DrawControl calls, and
 * PrintTotals places them and adds up both columns as it prints. The rectangle's bottom is not
 * read, so the caller has to leave 1160 units of height free.
 */
#include "PLPrint/TravelTotals.h"

#include "PLPrint/DrawingPrimitives.h"
#include "PLPrint/PrintJobState.h"

using namespace Gdi;

namespace {

void Put(PrintJobState &job, DeviceContext &hdc, int type, const QString &text, const RECT &rect, const LOGFONT &font)
{
    Variant value(text);
    DrawControl(job, hdc, type, value, rect, 0, font, false, 0, 0);
}

// The rectangle has equal top and bottom, which makes the line horizontal, and the pen width
// travels as the control's value.
void Rule(PrintJobState &job, DeviceContext &hdc, qint32 left, qint32 right, qint32 depth, int pen)
{
    Variant width(pen);
    DrawControl(job, hdc, ControlType::Line, width, RECT{left, depth, right, depth}, 0, LOGFONT(), false, 0, 0);
}

// The trailing blank is part of the right-aligned text, after the last digit.
QString Count(int value)
{
    return QString::number(value) + QLatin1Char(' ');
}

} // namespace

void PrintTotals(PrintJobState &job, DeviceContext &hdc, const RECT &rect, const QString &title,
                 const DayCountTable &dayCounts, int row)
{
    job.PushContext(QStringLiteral("PrintTotals"));
    const qint32 L = rect.left, T = rect.top, R = rect.right;
    const qint32 band = T + 200 + 2 * job.PixelTwipsY;
    const LOGFONT heading = PrintFont(QStringLiteral("Arial"), 200, 700);
    const LOGFONT bold = PrintFont(QStringLiteral("Arial"), 160, 700);
    const LOGFONT regular = PrintFont(QStringLiteral("Arial"), 160, 400);

    Rule(job, hdc, L, R, band, 2);
    Put(job, hdc, ControlType::Text, title, RECT{L, T, R, band}, heading);
    Put(job, hdc, ControlType::Text, QStringLiteral("Workdays"), RECT{L + 2160, T, R, band}, bold);
    // This heading ends at R while its figures end at L + 4380, so the two line up only for a
    // rectangle about 4380 wide.
    Put(job, hdc, ControlType::AlignRight, QStringLiteral("Non-Workdays"), RECT{L + 2160, T, R, band}, bold);

    static const char *const labels[] = {"U.S.", "Host country", "Other countries"};
    qint16 workdays = 0, nonWorkdays = 0;
    for (int i = 0; i < 3; ++i) {
        const qint32 top = T + 240 * (i + 1);
        // Working days sit in the odd column of each pair: for the host country, i = 1 reads
        // columns 3 and 2.
        const qint16 work = dayCounts.at(size_t(row)).at(size_t(2 * i + 1));
        const qint16 rest = dayCounts.at(size_t(row)).at(size_t(2 * i));
        Put(job, hdc, ControlType::Text, QString::fromLatin1(labels[i]), RECT{L, top, R, top + 190}, regular);
        Put(job, hdc, ControlType::AlignRight, Count(work), RECT{L + 1980, top, L + 2700, top + 190}, regular);
        Put(job, hdc, ControlType::AlignRight, Count(rest), RECT{L + 3660, top, L + 4380, top + 190}, regular);
        workdays = qint16(workdays + work);
        nonWorkdays = qint16(nonWorkdays + rest);
    }
    // The third line ends at 720 + 190 = 910, so the rules touch its lower edge, each 450 wide and
    // ending at its column's right edge.
    Rule(job, hdc, L + 2250, L + 2700, T + 910, 1);
    Rule(job, hdc, L + 3930, L + 4380, T + 910, 1);
    Put(job, hdc, ControlType::Text, QStringLiteral("Totals"), RECT{L, T + 1000, R, T + 1160}, bold);
    Put(job, hdc, ControlType::AlignRight, Count(workdays), RECT{L + 1980, T + 1000, L + 2700, T + 1160}, bold);
    Put(job, hdc, ControlType::AlignRight, Count(nonWorkdays), RECT{L + 3660, T + 1000, L + 4380, T + 1160}, bold);
    job.PopContext();
}
