/*
 * Prints through a QPrinter with one QPainter. The page metrics are read at construction;
 * beginning the painter opens the document and lends the painter to the device context, and
 * finishing or discarding takes it back before the painter ends. A failed begin, page or end
 * raises VbError 482.
 */
#include "platform/gdi/PrinterDestination.h"

#include "platform/values/VbError.h"

#include <QPrinter>

namespace Gdi {

namespace {
constexpr int kPrinterError = 482;

DeviceContext::Metrics PrinterMetrics(QPrinter &printer)
{
    DeviceContext::Metrics m;
    m.dpiX = m.dpiY = printer.resolution();
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    m.width = printable.width();
    m.height = printable.height();
    m.bitsPerPixel = printer.colorMode() == QPrinter::Color ? 24 : 1;
    return m;
}
} // namespace

PrinterDestination::PrinterDestination(QPrinter &printer)
    : PrintDestination(PrinterMetrics(printer)), m_printer(printer)
{
}

PrinterDestination::~PrinterDestination()
{
    // Done here because the base destructor can no longer reach this class's override, and
    // m_painter is still alive.
    if (isStarted())
        discardDocument();
}

void PrinterDestination::startDocument()
{
    m_printer.setFullPage(false);
    if (!m_painter.begin(&m_printer))
        throw VbError(kPrinterError, QStringLiteral("Printer error"));
    hdc().setPainter(&m_painter);
}

void PrinterDestination::startPage()
{
    if (!m_printer.newPage())
        throw VbError(kPrinterError, QStringLiteral("Printer error"));
}

void PrinterDestination::finishDocument()
{
    hdc().setPainter(nullptr);
    if (!m_painter.end())
        throw VbError(kPrinterError, QStringLiteral("Printer error"));
}

void PrinterDestination::discardDocument()
{
    hdc().setPainter(nullptr);
    m_printer.abort();
    if (m_painter.isActive())
        m_painter.end();
}

} // namespace Gdi
