#pragma once

#include "PLPrint/PageParameters.h"

#include <QString>

struct PrintJobState;

// Prints print lists: a print form followed by its attachments.
namespace FormDispatcher {

// Prints one print list. "Calendar" and "Notes" go to their own print-outs;
// "States" becomes the print forms of the client's home state. The
// definitions of every form are read, the entities of the first form found
// (the distinct values of its first group's Parent Entity Field; "-1" for
// all rows when it has none), and each entity printed with PrintEntity.
// In a test run (no client data) the user is asked before each entity.
void PrintOut(PrintJobState &job, PrintList &forms, PrintMethodEnums printBy);

// Prints every form of the list for one entity, page by page; an
// attachment with a link field prints one set of pages per linked record.
void PrintEntity(PrintJobState &job, PrintList &forms, const QString &entity);

} // namespace FormDispatcher
