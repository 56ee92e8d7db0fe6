/*
 * Sets up a print job's state on a drawing destination and, through RecordingJob, picks the
 * recorded calls apart by kind, with texts built on calls.
 */
#include "tests/PLPrint/PrintJobFixture.h"

#include "PLPrint/DeviceMeasure.h"

#include <QStringList>

using namespace Gdi;

void AttachDestination(PrintJobState &job, PrintDestination &destination)
{
    job.hDC = &destination.hdc();
    // At most one of the two pointers is set; the other is cleared, so a job moved to another kind
    // of destination keeps no old one.
    job.PrinterDest = destination.kind() == PrintDestination::Printer ? &destination : nullptr;
    job.PreviewDest = destination.kind() == PrintDestination::Preview ? &destination : nullptr;
    MeasureDevice(job);
    destination.hdc().SetMapMode(MM_TWIPS);
    destination.hdc().SetBkMode(TRANSPARENT);
    // Comes last, so that the calls made by the setup itself do not turn up in what a test reads
    // back.
    destination.hdc().clearCalls();
}

RecordingJob::RecordingJob(int dpi, double marginInches, int bitsPerPixel, PrintDestination::Kind kind)
    : dest(LetterPage(dpi, marginInches, bitsPerPixel), kind)
{
    job.NoClientData = true; // no status window
    AttachDestination(job, dest);
}

QList<GdiCall> RecordingJob::calls(GdiCall::Op op) const
{
    QList<GdiCall> found;
    for (const GdiCall &call : dest.hdc().calls()) {
        if (call.op == op)
            found.append(call);
    }
    return found;
}

QStringList RecordingJob::texts() const
{
    QStringList found;
    for (const GdiCall &call : calls(GdiCall::DrawText))
        found << call.text;
    return found;
}
