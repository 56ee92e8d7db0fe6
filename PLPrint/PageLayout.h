#pragma once

#include <QString>

class Recordset;
struct PageParameters;
struct PrintJobState;

namespace Gdi {
class DeviceContext;
}

// Lays out one page of a print form: starts the page, draws each group line
// by line from its selected rows (repeated lines, canned lines, totals),
// then the page-level items. form.PrintAgain (and the result) is True when
// a group has rows left for another page. title and identifier carry the
// page texts from one page of an entity to the next; master is the
// linked-record recordset the caller advances itself (may be null). False
// without drawing when the page could not be started.
bool PrintPage(PrintJobState &job, Gdi::DeviceContext &hdc, PageParameters &form, QString &title,
               QString &identifier, Recordset *master);
