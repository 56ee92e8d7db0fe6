/*
 * Runs the life of a print-out around one device context: a document starts at the first call that
 * needs it, and EndDoc or KillDoc closes it. Derived classes do the actual work in the hooks
 * called here, and each step is passed to the context's record.
 */
#include "platform/gdi/PrintDestination.h"

#include <cmath>

namespace Gdi {

PrintDestination::PrintDestination(const DeviceContext::Metrics &metrics)
    : m_hdc(std::make_unique<DeviceContext>(metrics))
{
}

PrintDestination::~PrintDestination() = default;

void PrintDestination::record(GdiCall::Op op)
{
    GdiCall call;
    call.op = op;
    m_hdc->record(call);
}

void PrintDestination::PrintEmptyLine()
{
    if (m_started)
        return;
    startDocument();
    // Set only once startDocument has returned: if it throws, the document counts as not started
    // and a later call tries again.
    m_started = true;
    m_pages = 1;
    record(GdiCall::StartDoc);
}

void PrintDestination::NewPage()
{
    // On a fresh destination this opens page 1 first, so the count then becomes 2.
    PrintEmptyLine();
    startPage();
    ++m_pages;
    record(GdiCall::NewPage);
}

void PrintDestination::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    if (kind() == Printer)
        PrintEmptyLine();
    m_hdc->PaintPicture(picture, x, y, width, height);
}

void PrintDestination::Cls()
{
    clearPage();
    record(GdiCall::Cls);
}

void PrintDestination::EndDoc()
{
    if (m_started)
        finishDocument();
    m_started = false;
    record(GdiCall::EndDoc);
}

void PrintDestination::KillDoc()
{
    if (m_started)
        discardDocument();
    m_started = false;
    record(GdiCall::KillDoc);
}

RecordingDestination::RecordingDestination(const DeviceContext::Metrics &metrics, Kind kind)
    : PrintDestination(metrics), m_kind(kind)
{
    hdc().setRecording(true);
}

DeviceContext::Metrics LetterPage(int dpi, double marginInches, int bitsPerPixel)
{
    DeviceContext::Metrics m;
    m.dpiX = m.dpiY = dpi;
    // The margin comes off both sides: at 96 dpi with 0.25 inch, 8 inches give 768 pixels across
    // and 10.5 give 1008 down.
    m.width = int(std::lround((8.5 - 2 * marginInches) * dpi));
    m.height = int(std::lround((11.0 - 2 * marginInches) * dpi));
    m.bitsPerPixel = bitsPerPixel;
    return m;
}

} // namespace Gdi
