#pragma once

struct PrintJobState;

// Steps of the print run before anything is drawn: the device's pixels in
// twips, the page offsets that centre the 8.5 x 11 in page on a printer's
// printable area (0 on a preview), FrameInset, the colour flag, the saved
// mapping and background modes, the printer document started, and the
// shading pattern made.
void MeasureDevice(PrintJobState &job);
