#pragma once

#include <QString>

#include <functional>

class Database;
class Recordset;

// The items the checklist shows: the 'Cheklist' rows of [Questions] switched
// on (display code 1, or 3 with its flag set) of the categories in use (their
// organizer tab's state 0), in the order of their category code. The
// checklist lists them, and they alone are asked about before a file is
// returned or closed complete.
namespace ChecklistItems {

// The rows switched on: a snapshot to read, or a selection to write.
QString SwitchedOn();
QString SwitchedOnToStore();
// Calls `item` with each shown item's number, from 0, on its row of `rows`
// (a selection of SwitchedOn). Raises 91 without a main window.
void ForEachShown(Recordset &rows, const std::function<void(int)> &item);
// True when an item the checklist shows has no answer.
bool AnyUnanswered(Database &db);

} // namespace ChecklistItems
