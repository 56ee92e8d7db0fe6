#pragma once

#include <QString>

#include <exception>

struct sqlite3;
class VbError;

// The Jet functions that SQL may call, as SQLite functions named "jet_" and
// the Jet name (jet_left, jet_val, ...), plus jet_cat for "&" and a like()
// with Jet's wildcards (* ? # [list] [!list], without case).
namespace JetFunctions {

bool isJetFunction(const QString &lowerName);
QString sqlName(const QString &lowerName);

// Registers every function on the connection. A VbError raised inside one is
// kept in *pending for the statement's caller to raise again.
void registerAll(sqlite3 *db, std::exception_ptr *pending);

// Jet's Like: without case; * any run, ? one character, # one digit,
// [abc] / [a-z] / [!abc] one character of (or not of) a list.
bool like(const QString &value, const QString &pattern);

} // namespace JetFunctions
