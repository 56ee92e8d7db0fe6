#pragma once

#include <QString>

#include <optional>

struct PrintJobState;

// The printed text of an item's value by its value token (the Enum column
// of its print definition): code lists ("T,Taxpayer,S,Spouse,Joint"), state
// names, two-digit years, dependent names, format pictures ("Format##0.00";
// "-Format0.00%" formats the complement, 1 less the number), percentages,
// coded values of the client's [Enum Tables], the client's names and address
// lines, the firm lines and the program name. A token it does not know leaves
// the value as it is. Letter case is ignored.
QString GetEnumValue(PrintJobState &job, const QString &token, const QString &value);

// A text naming the client's people by their codes in braces ("Is {S}
// considered legally blind ...?"), each with the words for a client who is
// not married after a bar ("{T|Amount}"): for a married client the text with
// the first names put in ({J}: "Joint"); for another, with those words, or
// nothing when a code has none. A text naming nobody is returned as it is.
std::optional<QString> NamedText(const PrintJobState &job, const QString &text);
