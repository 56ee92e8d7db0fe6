#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QString>

struct PrintJobState;

namespace Gdi {
class DeviceContext;
}

// The frame every printed page shares.

// Starts a page: PageCount + 1, the cached font and pen released, the
// destination's page started (a preview is cleared), the logo painted
// 0.5 in from the paper's top and left edges, the context put in MM_TWIPS
// with a transparent background, and on every page but the first the
// header and footer (PrintHeader). False when the page could not be
// started: the error is then in PrintError and reported (ReportPrintError);
// also, with no error, once the print-out was cancelled or the run told to
// stop (PrintStatus::Abort).
bool NewPage(PrintJobState &job, Gdi::DeviceContext &hdc);

// The client's names at the top and the firm, section and page number at
// the bottom of a page, laid out for pages with and without the logo.
void PrintHeader(PrintJobState &job, Gdi::DeviceContext &hdc);

// The text colour, black on a monochrome device.
void SetItemColor(const PrintJobState &job, Gdi::DeviceContext &hdc, Gdi::COLORREF color);

// Moves the five firm lines of the cover page together for the six
// arrangements of present lines that leave gaps; others stay.
void CompactFirmLines(PrintJobState &job);

// "Quorrel™ Organizer" in Brandel mode, else "2001 Pelory™".
QString ProgramName(const PrintJobState &job);
