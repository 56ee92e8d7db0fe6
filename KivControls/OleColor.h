#pragma once

#include <QColor>
#include <QtGlobal>

// An OLE colour: with the high bit set, the low byte is the index of a system
// colour; otherwise the low 24 bits hold red, green and blue (red lowest).
using OleColor = quint32;

namespace SysColor {
// System colour indexes the controls use.
constexpr int Window = 5;
constexpr int WindowText = 8;
constexpr int Highlight = 13;
constexpr int HighlightText = 14;
constexpr int ButtonFace = 15;
constexpr int ButtonShadow = 16;
constexpr int ButtonText = 18;
constexpr int ButtonHighlight = 20;

// The OLE colour naming system colour `index` (&H80000000 Or index).
constexpr OleColor Ole(int index) { return 0x80000000u | static_cast<quint32>(index); }
} // namespace SysColor

// The colours a control has until it is given others.
constexpr OleColor kDefaultBackColor = SysColor::Ole(SysColor::Window);
constexpr OleColor kDefaultForeColor = SysColor::Ole(SysColor::ButtonText);

// The colour of system colour `index`, taken from the application's palette.
QColor SystemColor(int index);

// The colour an OLE colour stands for (a system colour looked up by its index).
QColor TranslateColor(OleColor color);

// The OLE colour of an RGB colour.
OleColor ToOleColor(const QColor &color);
