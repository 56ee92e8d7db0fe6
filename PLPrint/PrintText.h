#pragma once

#include "platform/values/Variant.h"

#include <QString>

// Small helpers every print routine uses.

// A field's value as text; Null and Empty read as the empty text.
QString FieldText(const Variant &value);

// Whether a name, token or caption is the given one, letter case ignored.
bool IsNamed(const QString &text, const char *name);

// Lets waiting window messages be processed (the status window's Cancel).
void YieldToWindows();
