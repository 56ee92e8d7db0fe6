#pragma once

#include "platform/values/Variant.h"

#include <QString>

// Values that go into SQL text go through here, never by plain concatenation.
// Text becomes a quoted literal with its apostrophes doubled ('O''Brien');
// numbers are written with "." and no grouping; Booleans True/False; dates
// #m/d/yyyy# (with the time when it is set); Null and Empty the word Null.
QString SqlQuote(const Variant &value);

// A quoted text literal of any text ("O'Brien" gives 'O''Brien').
QString SqlQuoteText(const QString &text);

// The reverse of SqlQuoteText: the text of the literal whose opening quote
// (an apostrophe or a double quote) is at text[at], doubled quotes read as
// one. *end is the index after the closing quote, or -1 when it is not closed.
QString SqlUnquoteText(const QString &text, qsizetype at, qsizetype *end);

// A name in brackets ("Form 101" gives [Form 101]); raises 3001 for a name
// that brackets cannot hold.
QString SqlQuoteName(const QString &name);
