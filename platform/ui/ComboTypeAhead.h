#pragma once

class QObject;
class QEvent;

// Typing into a closed drop-down list picks the entry the client means:
// letters typed in quick succession are one search; an entry "KY - Kentucky"
// is found by its code or by its name ("Kentucky" gives Kentucky, not the
// first entry starting with K); in a list of owners (the taxpayer, the
// spouse, "Joint") the letters T, S and J choose them. Run for every list of
// the process by the application's list guard (ComboWheel.cpp).
namespace ComboTypeAhead {

// The rule for one event: true when it chose an entry.
bool Filter(QObject *watched, QEvent *event);

} // namespace ComboTypeAhead
