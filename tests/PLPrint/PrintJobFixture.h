#pragma once

#include "PLPrint/PrintJobState.h"
#include "platform/gdi/PrintDestination.h"

#include <QList>

// Gives the job a destination and measures it as the print run does (the
// printer document is started); the context is left in MM_TWIPS with a
// transparent background and its recording emptied.
void AttachDestination(PrintJobState &job, Gdi::PrintDestination &destination);

// A print job's state on a recording destination, measured as the print run
// measures it (by default a 600-dpi colour printer with a quarter-inch
// margin: 2 twips a pixel, page offsets -360, FrameInset 14).
struct RecordingJob {
    explicit RecordingJob(int dpi = 600, double marginInches = 0.25, int bitsPerPixel = 24,
                          Gdi::PrintDestination::Kind kind = Gdi::PrintDestination::Printer);

    Gdi::DeviceContext &dc() { return dest.hdc(); }
    // The recorded calls of one kind, in order.
    QList<Gdi::GdiCall> calls(Gdi::GdiCall::Op op) const;
    // The recorded DrawText calls' texts, in order.
    QStringList texts() const;

    Gdi::RecordingDestination dest;
    PrintJobState job;
};
