#pragma once

#include "platform/gdi/PrintDestination.h"

#include <QPainter>

class QPrinter;

namespace Gdi {

// The printer object of a system printer (through CUPS): its resolution and
// printable area as the printer reports them, the device origin at the top
// left of the printable area. KillDoc aborts the job at the printer.
class PrinterDestination : public PrintDestination {
public:
    explicit PrinterDestination(QPrinter &printer);
    ~PrinterDestination() override;

    Kind kind() const override { return Printer; }

protected:
    void startDocument() override;
    void startPage() override;
    void finishDocument() override;
    void discardDocument() override;

private:
    QPrinter &m_printer;
    QPainter m_painter;
};

} // namespace Gdi
