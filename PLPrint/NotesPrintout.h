#pragma once

struct PrintJobState;

namespace Gdi {
class DeviceContext;
}

// Prints every note of the client file on pages headed "2001 Notes", in
// the order of their place in the organizer: the place's caption, a
// "Reviewed" tick box for the accountant, the currency when the note has
// one, and the note text word-wrapped. A note taller than the rest of a
// page continues on the next page. No page is begun when there are no notes.
void PrintNotes(PrintJobState &job, Gdi::DeviceContext &hdc);
