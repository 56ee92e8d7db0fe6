#pragma once

#include <QString>

class VbError;

// The library's prompt for an unexpected error inside a guarded member:
// "Error " number, the description and "Error line  " with the failing
// step, OK and Cancel, critical icon, titled with the member's name.
// True when the user chose OK (go on with the next step), False on Cancel
// (leave the member).
bool ContinueAfterError(const VbError &error, const QString &title, int line);

// The report of a failed procedure: the message, the error and the
// procedure's name. With askContinue the user answers Yes or No and the
// result is whether Yes was chosen; without it the result is False.
bool ReportProcedureError(const QString &message, const QString &procedure, const VbError &error,
                          bool askContinue = false);
