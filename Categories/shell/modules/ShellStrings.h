#pragma once

#include "platform/values/Variant.h"

#include <QString>

// The main program's string routines.
namespace ShellStrings {

// The part of text before the first delimiter (found without case); text
// keeps what follows it. Without a delimiter the whole text, and text is left
// empty. With nullIfEmpty an empty part comes back as Null.
Variant Parse(QString &text, const QString &delimiter, bool nullIfEmpty = false);

// The path up to and including its last "/" (or "\"); empty when it has none.
QString GetDirectory(const QString &path);

// Every occurrence of find (without case) replaced, one at the very end
// included; an empty find leaves the text unchanged.
QString ReplaceAll(const QString &text, const QString &find, const QString &replacement);

} // namespace ShellStrings
