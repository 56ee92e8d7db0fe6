#pragma once

#include "platform/values/Currency.h"

#include <QColor>
#include <QSize>
#include <QString>

class GraphEntries;
class QPainter;

// Drawing of the graph window's area: a pie of shares with its legend, or
// the two-year comparison as two 3-D bars over a value axis. Sizes are in
// pixels; font sizes in points at the given twips per pixel.
namespace GraphDrawing {

// The graph type of the two-year comparison; any other type is a pie.
constexpr int TwoYearComparison = 1;

// Colour n of the standard 16-colour palette.
QColor PaletteColor(int n);
// The palette colour of pie entry i (from 1): 9, 10, ..., 15, 1, 2, 3.
int SliceColor(int entry);

// An amount in short form: "49,999", "50.0 K", "1.23 M".
QString FormatAmount(Currency amount);

// The value axis of the comparison for the larger of the two amounts.
struct Axis {
    double top = 1;
    double step = 1;
};
Axis ComparisonAxis(double larger);

// The pie's geometry in an area of w x h pixels.
struct PieLayout {
    int pieWidth = 0;  // pw: the room of the pie; the legend starts right of it
    int pieHeight = 0; // ph
    int radius = 0;
    int centreX = 0;
    int centreY = 0;
};
PieLayout LayoutPie(QSize area);

// Paints the area black and draws the graph of the entries.
void Draw(QPainter &painter, QSize area, int graphType, const QString &title, const GraphEntries &entries,
          double twipsPerPixel);

} // namespace GraphDrawing
