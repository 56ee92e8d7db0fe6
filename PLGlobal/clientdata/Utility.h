#pragma once

#include "platform/values/Variant.h"

#include <QList>

class QWidget;

// Small services of the library: the free screen area, numeric comparisons
// of texts, collections.
namespace Utility {

// Twips per pixel of the screen (15 at 96 dots per inch).
double TwipsPerPixel();
// A length in twips as whole screen pixels.
int TwipsToPixels(double twips);
// The screen area that the task bar leaves free, in twips.
int GetWorkAreaHeight();
int GetWorkAreaWidth();
// Places a window, as it is laid out, in the middle of the free screen area.
void CenterFormInWorkArea(QWidget *form);
// Moves a window back into the free screen area where it reaches beyond it.
void KeepOnScreen(QWidget *form);

// The first value when its leading number is greater (smaller), else the second.
Variant LargerValue(const Variant &a, const Variant &b);
Variant SmallerValue(const Variant &a, const Variant &b);

// True when an item equals the value as text, in any case.
bool IsInCollection(const Variant &value, const QList<Variant> &collection);

} // namespace Utility
