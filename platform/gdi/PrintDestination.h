#pragma once

#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <QString>

#include <memory>

namespace Gdi {

// Where a print job draws: the printer object (a system printer or a PDF
// file), a preview surface, or a bare device context. The document
// operations are the printer object's: the first empty print line starts the
// document, NewPage starts the next page, EndDoc finishes it, KillDoc
// discards it; a preview surface is cleared with Cls instead. Each is kept
// in the recording of the device context.
class PrintDestination {
public:
    enum Kind { Printer, Preview, DeviceOnly };

    virtual ~PrintDestination();

    virtual Kind kind() const = 0;
    DeviceContext &hdc() { return *m_hdc; }
    const DeviceContext &hdc() const { return *m_hdc; }

    // An empty print line: starts the document when it has not started.
    void PrintEmptyLine();
    void NewPage();
    // Twips from the device origin, y down.
    void PaintPicture(const QImage &picture, double x, double y, double width, double height);
    void Cls();
    // Both raise VbError when the document cannot be finished or discarded.
    void EndDoc();
    void KillDoc();

    bool isStarted() const { return m_started; }
    int pagesStarted() const { return m_pages; }

protected:
    explicit PrintDestination(const DeviceContext::Metrics &metrics);

    // What each destination does; the bookkeeping and recording is done here.
    virtual void startDocument() {}
    virtual void startPage() {}
    virtual void clearPage() {}
    virtual void finishDocument() {}
    virtual void discardDocument() {}

private:
    void record(GdiCall::Op op);

    std::unique_ptr<DeviceContext> m_hdc;
    bool m_started = false;
    int m_pages = 0;
};

// A letter-size page at a resolution, printable but for a margin in inches
// on every side.
DeviceContext::Metrics LetterPage(int dpi, double marginInches = 0.0, int bitsPerPixel = 24);

// A destination that paints nothing and records every call: the device it
// stands for is given by its metrics and kind.
class RecordingDestination : public PrintDestination {
public:
    explicit RecordingDestination(const DeviceContext::Metrics &metrics, Kind kind = Printer);
    Kind kind() const override { return m_kind; }

private:
    Kind m_kind;
};

} // namespace Gdi
