#pragma once

#include <QString>

struct PrintJobState;

// The printed text of an item's value by its value token (the Enum column
// of its print definition): code lists ("T,Taxpayer,S,Spouse,Joint"), state
// names, two-digit years, dependent names, format pictures ("Format##0.00";
// "-Format0.00%" formats the complement, 1 less the number), percentages,
// coded values of the client's [Enum Tables], the client's names and address
// lines, the firm lines and the program name. A token it does not know leaves
// the value as it is. Letter case is ignored.
QString GetEnumValue(PrintJobState &job, const QString &token, const QString &value);
