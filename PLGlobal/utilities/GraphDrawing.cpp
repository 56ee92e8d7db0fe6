/*
 * Paints a black area with either a pie and its legend or a two-bar comparison in perspective.
 * Draw sets up a Surface over the painter and hands it to the chart's drawing function, which
 * takes its sizes from the layout functions and its colours from the 16-entry palette. The Surface
 * keeps a text position and colours between calls, and printing, lines and boxes move that
 * position, so the order of calls matters. Draw saves the painter's state first and restores it at
 * the end.
 */
#include "PLGlobal/utilities/GraphDrawing.h"

#include "PLGlobal/utilities/GraphEntries.h"
#include "platform/values/VbFunctions.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace GraphDrawing {

namespace {

constexpr double Pi = std::numbers::pi;

// Nearest whole number, a half to the even neighbour.
double Round(double x) { return std::nearbyint(x); }

// The drawing area as the window's drawing code sees it: a text position,
// a foreground and a fill colour, and a font whose size is given in points
// and reported back as the whole-pixel size the font really has.
class Surface {
public:
    // twipsPerPixel must not be zero, since each font size is divided by it.
    Surface(QPainter &painter, double twipsPerPixel) : m_painter(painter), m_tpp(twipsPerPixel)
    {
        m_font.setFamily(QStringLiteral("Arial"));
        m_font.setBold(true);
        SetFontSize(12);
    }

    // A point is 20 twips. At 15 twips per pixel, 12 points make 16 pixels and stay 12 points; 10
    // points make 13.33, rounded to 13 pixels, and are kept as 9.75. The size never falls below
    // one pixel.
    void SetFontSize(double points)
    {
        const int pixels = std::max(1, int(Round(points * 20 / m_tpp)));
        m_font.setPixelSize(pixels);
        m_fontSize = pixels * m_tpp / 20;
        m_painter.setFont(m_font);
    }
    double FontSize() const { return m_fontSize; }

    // A line of text is a whole number of pixels high, as the drawing area
    // measures it: the legend's rows are spaced by the same height that
    // each printed line advances.
    double TextHeight(const QString &) const { return QFontMetrics(m_font).height(); }
    double TextWidth(const QString &text) const { return QFontMetricsF(m_font).horizontalAdvance(text); }

    QPointF pos;
    QColor foreColor = Qt::black;
    QColor fillColor = Qt::white;

    // Writes the text with its top-left corner at the position; the position
    // moves to the start of the next line.
    void Print(const QString &text)
    {
        // drawText places the baseline, so the ascent is added to make the position the top of the
        // text. Afterwards x is 0, so a caller that prints in a column must set x again before
        // each line.
        m_painter.setPen(foreColor);
        m_painter.drawText(QPointF(pos.x(), pos.y() + QFontMetricsF(m_font).ascent()), text);
        pos = QPointF(0, pos.y() + TextHeight(text));
    }
    // Leaves the position at the end of the line; the pie's labels and the comparison's scale are
    // placed from there.
    void Line(QPointF from, QPointF to, const QColor &color)
    {
        m_painter.setPen(color);
        m_painter.drawLine(from, to);
        pos = to;
    }
    void Box(QPointF from, QPointF to, const QColor &color)
    {
        m_painter.fillRect(QRectF(from, to).normalized(), color);
        pos = to;
    }
    void Polygon(const QPolygonF &points)
    {
        m_painter.setPen(foreColor);
        m_painter.setBrush(fillColor);
        m_painter.drawPolygon(points);
    }
    // Qt takes angles in sixteenths of a degree, counter-clockwise from the right.
    void Pie(const QRectF &box, double startDegrees, double spanDegrees)
    {
        m_painter.setPen(foreColor);
        m_painter.setBrush(fillColor);
        m_painter.drawPie(box, int(Round(startDegrees * 16)), int(Round(spanDegrees * 16)));
    }

    // The title centred at the top, one text height down.
    void Title(double width, const QString &title)
    {
        pos = QPointF((width - TextWidth(title)) / 2, TextHeight(title));
        Print(title);
    }

private:
    QPainter &m_painter;
    double m_tpp;
    QFont m_font;
    double m_fontSize = 12;
};

// --- Pie -----------------------------------------------------------------

// Direction of fraction f: 0 up, 0.25 left, 0.5 down (screen y downwards).
QPointF Direction(double angle) { return {std::sin(angle), std::cos(angle)}; }

// Draws the slice between the fractions f1 and f2 of the circle, then a pointer line and the
// percentage. Fractions start at the top and run counter-clockwise: 90 + 360 * 0.25 = 180 degrees,
// which is left.
void DrawSlice(Surface &s, const PieLayout &pie, double f1, double f2, int entry)
{
    s.fillColor = PaletteColor(SliceColor(entry));
    s.foreColor = PaletteColor(0);
    const double r = pie.radius;
    const QPointF centre(pie.centreX, pie.centreY);
    // A share of zero or less has no slice, but its line and percentage are still drawn.
    if (f1 < f2)
        s.Pie(QRectF(QPointF(centre.x() - r + 1, centre.y() - r + 1), QPointF(centre.x() + r, centre.y() + r)),
              90 + 360 * f1, 360 * (f2 - f1));

    // The middle of the slice on the scale Direction uses. For 0 to 0.5 the angle is 1.5 Pi, whose
    // sine is -1 and cosine 0: straight left, at a quarter of the way round.
    const QPointF middle = Direction(Pi + Pi * (f1 + f2));
    const QColor white = PaletteColor(15);
    s.foreColor = white;
    const QPointF end = centre + 1.1 * r * middle;
    s.Line(centre + r * middle, end, white);
    const QString label = Format(Variant(f2 - f1), QStringLiteral("0 %"));
    const double y = end.y() - s.TextHeight(label) / 2;
    // The line turns outward, away from the centre, and the label follows 2 pixels beyond it. On
    // the left the label's width is taken off too, so that it ends before the line instead of
    // running over it.
    if (end.x() > centre.x()) {
        s.Line(end, end + QPointF(0.1 * r, 0), white);
        s.pos = QPointF(s.pos.x() + 2, y);
    } else {
        s.Line(end, end - QPointF(0.1 * r, 0), white);
        s.pos = QPointF(s.pos.x() - 2 - s.TextWidth(label), y);
    }
    s.Print(label);
}

// The legend text shortened with "..." until it fits the width.
QString FittedLegend(const Surface &s, const QString &legend, double width)
{
    // Cuts one character at a time and measures with the dots included. When nothing fits, the
    // dots alone are returned, even if they are too wide.
    QString text = legend.trimmed();
    if (s.TextWidth(text) <= width)
        return text;
    while (!text.isEmpty() && s.TextWidth(text + QStringLiteral("...")) > width)
        text.chop(1);
    return text + QStringLiteral("...");
}

// The title is printed even when there is nothing to share out. The text height is then settled
// before the rows, because each entry's colour box, legend and amount are spaced by it.
void DrawPie(Surface &s, QSize area, const QString &title, const GraphEntries &entries)
{
    const PieLayout pie = LayoutPie(area);
    const int w = area.width();
    const int h = area.height();
    s.foreColor = PaletteColor(15);
    s.SetFontSize(pie.radius / 5.0);
    s.Title(w, title);
    s.SetFontSize(pie.radius / 5.0);
    const int count = entries.Count();
    const double total = entries.Total().toDouble();
    // Also keeps the division by the total below from dividing by zero.
    if (count == 0 || total == 0) // no shares to draw
        return;

    // The gaps are whole pixels rounded down, so that the rows with their
    // gaps never need more than the pie's height.
    const auto gap = [&](double t) { return std::floor((pie.pieHeight - 2 * t * count) / (count + 1)); };
    // Each entry takes two lines, with a gap above, between and below the entries. For a pie
    // height of 240, lines of 16 and 3 entries, the gap is (240 - 96) / 4 = 36; with 9 entries it
    // is negative and the font must shrink.
    double t = Round(s.TextHeight(QStringLiteral("A")));
    double spacing = gap(t);
    while (spacing < 0) {
        // Shrinks from the size the font really has, not the one asked for, and stops trying once
        // that is under 8 points.
        s.SetFontSize(s.FontSize() * 0.9);
        if (s.FontSize() < 8)
            break;
        t = Round(s.TextHeight(QStringLiteral("A")));
        spacing = gap(t);
    }

    double sum = 0;
    double y = Round(h - pie.pieHeight + spacing);
    for (int i = 1; i <= count; ++i) {
        const double amount = entries.Amount(i).toDouble();
        // The running sum gives each slice its start: amounts 30 and 10 take 0 to 0.75 and 0.75 to
        // 1.
        DrawSlice(s, pie, sum / total, (sum + amount) / total, i);
        s.Box(QPointF(pie.pieWidth, y), QPointF(1.02 * pie.pieWidth, y + t), PaletteColor(SliceColor(i)));
        const double x0 = 1.04 * pie.pieWidth;
        // DrawSlice and Box have both moved the position, so it is set anew for the legend.
        s.pos = QPointF(x0, y);
        s.Print(FittedLegend(s, entries.Legend(i), w - x0));
        // Print has already moved down a line; only x has to go back to the column.
        s.pos.setX(x0);
        s.Print(QStringLiteral("($") + FormatAmount(entries.Amount(i)) + QLatin1Char(')'));
        y = Round(s.pos.y() + spacing);
        sum += amount;
    }
}

// --- Two-year comparison ----------------------------------------------------

// Logical units of the comparison frame; D and H follow the area's aspect.
struct Frame {
    static constexpr double A = 240, C = 50, G = 5;
    double D = 0, H = 0, E = 0;
    double sx = 1, sy = 1;

    // The frame is 365 units each way, with 50 units free on the left and 80 at the top. In an
    // area of 730 by 365, the point (0, 0) lands on pixel (100, 80).
    QPointF Map(double x, double y) const { return {(x + 50) * sx, (y + 80) * sy}; }
    QPointF MapRounded(double x, double y) const
    {
        const QPointF p = Map(x, y);
        return {Round(p.x()), Round(p.y())};
    }
    QPolygonF Polygon(std::initializer_list<QPointF> points) const
    {
        QPolygonF mapped;
        for (const QPointF &p : points)
            mapped << MapRounded(p.x(), p.y());
        return mapped;
    }
};

// D and H are scaled by the aspect so that the depth keeps its proportion to the width on screen:
// 730 by 365 gives D = 80, H = 8 and E = 140. E is chosen so that D + E is always 220, the line
// the bars stand on. The area's height must not be zero.
Frame LayoutFrame(QSize area)
{
    Frame f;
    const double w = area.width();
    const double h = area.height();
    f.sx = w / 365;
    f.sy = h / 365;
    f.D = Round(40 * w / h);
    f.H = Round(4 * w / h);
    f.E = 220 - f.D;
    return f;
}

// Draws one bar as front, top and right side; q is its share of the axis, 0 to 1. With D = 40, H =
// 4, E = 180 and q = 0.5, the front's top edge is at 220 - 90 = 130 and the back's at 184 - 90 =
// 94. The side uses yf - D + H, also 94, so the faces meet.
void DrawBar(Surface &s, const Frame &f, int bar, double q)
{
    const double x0 = bar == 1 ? 15 : 135;
    const double D = f.D, E = f.E, H = f.H;
    s.foreColor = PaletteColor(0);
    const double yf = std::floor(220 - q * E);
    const double yb = std::floor(E + H - q * E);
    s.fillColor = PaletteColor(bar == 1 ? 9 : 10);
    s.Polygon(f.Polygon({{x0, 220}, {x0, yf}, {x0 + 100, yf}, {x0 + 100, 220}}));
    // The top and side take the dark shade of the front's colour.
    s.fillColor = PaletteColor(bar == 1 ? 1 : 2);
    s.Polygon(f.Polygon({{x0, yf}, {x0 + 45, yb}, {x0 + 145, yb}, {x0 + 100, yf}}));
    s.Polygon(f.Polygon({{x0 + 100, yf}, {x0 + 145, yf - D + H}, {x0 + 145, E + H}, {x0 + 100, 220}}));
}

// Painted from back to front: frame, walls and floor, then the bars over them, then the scale and
// the legends.
void DrawComparison(Surface &s, QSize area, const QString &title, const GraphEntries &entries)
{
    const PieLayout pie = LayoutPie(area);
    const Frame f = LayoutFrame(area);
    const double A = Frame::A, C = Frame::C, G = Frame::G, D = f.D, E = f.E, H = f.H;
    s.fillColor = PaletteColor(15);
    // The pie's layout is used here for its radius alone, as a measure for the font size.
    s.SetFontSize(pie.radius / 7.0);
    s.foreColor = PaletteColor(15);
    s.Title(area.width(), title);

    s.foreColor = PaletteColor(8);
    s.Polygon(f.Polygon({{0, D}, {C, 0}, {A + G + C, 0}, {A + G + C, E + 2 * H}, {A + G, D + E + 2 * H},
                         {A + G, D + E}, {A + C, E + H}, {A + C, H}, {C, H}, {G, D}}));
    s.Polygon(f.Polygon({{0, D}, {0, D + E + 2 * H}, {A + G, D + E + 2 * H}, {A + G, D + E}, {G, D + E}, {G, D}}));
    // Divides the base at 125, halfway between the first bar's end at 115 and the second's start
    // at 135.
    s.Line(f.Map(A / 2 + G, D + E), f.Map(A / 2 + G, D + E + 2 * H), PaletteColor(0));
    s.Polygon(f.Polygon({{C, H}, {A + C, H}, {A + C, H + E}, {C, H + E}}));
    s.Polygon(f.Polygon({{G, D}, {C, H}, {C, H + E}, {G, D + E}}));
    s.Polygon(f.Polygon({{G, D + E}, {C, E + H}, {A + C, E + H}, {A + G, D + E}}));

    // A missing entry counts as 0 and gives a flat bar.
    const double first = entries.Count() >= 1 ? entries.Amount(1).toDouble() : 0;
    const double second = entries.Count() >= 2 ? entries.Amount(2).toDouble() : 0;
    const Axis axis = ComparisonAxis(std::max(first, second));
    DrawBar(s, f, 1, Round(first / axis.top * 10000) / 10000);
    DrawBar(s, f, 2, Round(second / axis.top * 10000) / 10000);

    s.foreColor = PaletteColor(15);
    // Rounded, because the quotient of two doubles can lie just under the whole number and lose
    // the top mark.
    const int steps = int(Round(axis.top / axis.step));
    const double zeroX = f.Map(0, 0).x();
    for (int k = 1; k <= steps; ++k) {
        const double v = k * axis.step;
        // The same formula as a bar's front edge, so a bar of value v ends level with its mark.
        const double gy = std::floor(220 - E * v / axis.top);
        s.Line(f.Map(0, gy), f.Map(G, gy), PaletteColor(0));
        const QString label = axis.top >= 1000000 ? Format(Variant(v / 1000000), QStringLiteral("#,##0.0 M"))
                                                  : Format(Variant(v), QStringLiteral("#,##0"));
        // Line left the position at the mark's height. The label is centred on that height and
        // ends one full stop's width left of the axis.
        s.pos = QPointF(zeroX - s.TextWidth(QStringLiteral(".")) - s.TextWidth(label),
                        s.pos.y() - s.TextHeight(QStringLiteral("A")) / 2);
        s.Print(label);
    }

    const double legendY = 0.9 * area.height();
    // The centres of the two bars' fronts: 65 and 185.
    const double middles[] = {A / 4 + G, 3 * A / 4 + G};
    for (int i = 1; i <= std::min(2, entries.Count()); ++i) {
        const QString legend = entries.Legend(i);
        s.pos = QPointF(f.Map(middles[i - 1], 0).x() - s.TextWidth(legend) / 2, legendY);
        s.Print(legend);
    }
}

} // namespace

QColor PaletteColor(int n)
{
    static const QColor palette[16] = {
        {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    // Adding 16 before the second remainder brings negative numbers into range: -1 gives 15.
    return palette[((n % 16) + 16) % 16];
}

// Entries 1 to 7 take colours 9 to 15 and entries 8 to 14 take 1 to 7. The extra step from 8 on
// skips colour 0, the black of the background, which comes up first at entry 23.
int SliceColor(int entry) { return entry < 8 ? (entry + 8) % 16 : (entry + 9) % 16; }

// The size without its sign picks the unit, so -60000 becomes "-60.0 K". 49,999 stays in full,
// 50,000 becomes "50.0 K" and 1,250,000 becomes "1.25 M".
QString FormatAmount(Currency amount)
{
    const double value = amount.toDouble();
    const double size = std::fabs(value);
    if (size < 50000)
        return Format(Variant(value), QStringLiteral("#,##0"));
    if (size < 1000000)
        return Format(Variant(value / 1000), QStringLiteral("#,##0.0 K"));
    return Format(Variant(value / 1000000), QStringLiteral("#,##0.00 M"));
}

// Rounds the larger amount up to a round axis top. 4200 gives a top of 5000 in steps of 1000;
// 1500, with a leading part below about 2, would leave too few marks and gets 1600 in steps of
// 200. Zero is treated as 1, and a negative amount must not be passed, since it has no logarithm.
Axis ComparisonAxis(double larger)
{
    const double m = larger == 0 ? 1 : larger;
    // The small addition keeps an exact power of ten from dropping to the power below when its
    // logarithm comes out slightly short.
    const double e = std::floor(std::log10(m) + 0.0001);
    const double f = std::log10(m) - e;
    const double unit = std::pow(10.0, e);
    if (f < 0.3)
        return {std::ceil(5 * m / unit) * unit / 5, unit / 5};
    return {std::ceil(m / unit) * unit, unit};
}

// Leaves the top fifth to the title and the right side to the legend. For 400 by 300 the pie's
// space is 280 by 240 and the radius 72, from the shorter side so that the labels around the pie
// have room.
PieLayout LayoutPie(QSize area)
{
    const double w = area.width();
    const double h = area.height();
    PieLayout pie;
    pie.pieWidth = int(Round(0.7 * w));
    pie.pieHeight = int(Round(0.8 * h));
    if (pie.pieWidth >= pie.pieHeight) {
        pie.radius = int(Round(0.3 * pie.pieHeight));
        // Half of the spare width goes to the legend: (280 - 240) / 2 + 240 = 260, which puts the
        // centre at x = 130.
        pie.pieWidth = int(Round((0.7 * w - pie.pieHeight) / 2 + pie.pieHeight));
    } else {
        pie.radius = int(Round(0.3 * pie.pieWidth));
    }
    pie.centreX = int(Round(pie.pieWidth / 2.0));
    pie.centreY = int(Round(h - pie.pieHeight / 2.0));
    return pie;
}

void Draw(QPainter &painter, QSize area, int graphType, const QString &title, const GraphEntries &entries,
          double twipsPerPixel)
{
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), area), PaletteColor(0));
    Surface surface(painter, twipsPerPixel);
    // Any type other than the comparison draws a pie.
    if (graphType == TwoYearComparison)
        DrawComparison(surface, area, title, entries);
    else
        DrawPie(surface, area, title, entries);
    painter.restore();
}

} // namespace GraphDrawing
