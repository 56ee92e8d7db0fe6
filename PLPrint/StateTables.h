#pragma once

#include <QString>

// The state tables of the print library: the 62 state names and codes in
// their fixed order, and the two-digit form-number prefix of every state
// with forms of its own. One set per process, shared with the library of
// shared objects (Resources), whose IndexOfState and StateFromIndex run
// over the same lists.

// Loads the tables (done by every PrintOut as it is made).
void LoadStateTables();
// TAB, then every name (or code) followed by a TAB.
QString StateNames();
QString StateCodes();
// The prefix of a two-letter state code (any case); 0 when the state has no
// forms of its own, and for any text that is not a two-letter code.
int StateFormPrefix(const QString &stateCode);
