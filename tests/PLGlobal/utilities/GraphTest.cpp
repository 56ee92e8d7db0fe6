/*
 * Checks how graph entries are gathered, drawn and shown, from plain arithmetic up to the modal
 * window. The entry tests add amounts and read back what is held. The drawing tests paint into an
 * image in memory and compare single pixels with the palette colours, at places worked out from
 * the same layout the drawing code offers. The window tests go through the RootTest fixture, where
 * answers to message boxes are queued in script before the call that raises them, and the action
 * on a modal window is queued before Display, which does not return until that window closes.
 */
#include "PLGlobal/utilities/CGraph.h"
#include "PLGlobal/utilities/GraphDrawing.h"
#include "PLGlobal/utilities/GraphEntries.h"
#include "PLGlobal/utilities/frmGraphs.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/PLGlobal/utilities/RootFixture.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <numbers>

namespace {

Currency Amount(qint64 units) { return Currency::fromLong(units); }

// Reads the held amounts back in whole units, in entry order. Entries are numbered from 1, and
// raw() carries the currency's scale, so it is divided out.
QList<qint64> Amounts(const GraphEntries &entries)
{
    QList<qint64> amounts;
    for (int i = 1; i <= entries.Count(); ++i)
        amounts << entries.Amount(i).raw() / Currency::Scale;
    return amounts;
}

TEST(GraphEntriesTest, TheTenthEntryBecomesOtherAndNoAmountIsLost)
{
    struct Case {
        const char *name;
        QList<qint64> added;
        QList<qint64> held;
    };
    // Ten entries are held at most, and the tenth takes in whatever is folded. When 500 follows 10
    // to 100, the smallest of the first nine and the new one (10) is folded into the tenth: 100 +
    // 10 = 110, the others move up one place and 500 becomes the ninth. A new amount smaller than
    // the nine is folded itself: 100 + 5 = 105.
    const QList<Case> cases = {
        {"eleventh smaller than all", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 5}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 105}},
        {"eleventh pushes out the smallest", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 500},
         {20, 30, 40, 50, 60, 70, 80, 90, 500, 110}},
        {"the tenth itself is the smallest", {100, 200, 300, 400, 500, 600, 700, 800, 900, 50, 1000},
         {200, 300, 400, 500, 600, 700, 800, 900, 1000, 150}},
        {"the tenth smallest, the new one smaller still", {100, 200, 300, 400, 500, 600, 700, 800, 900, 50, 20},
         {100, 200, 300, 400, 500, 600, 700, 800, 900, 70}},
        {"negative amounts by their size", {-5, 7}, {5, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GraphEntries entries;
        qint64 total = 0;
        for (int i = 0; i < c.added.size(); ++i) {
            entries.Add(QStringLiteral("E%1").arg(i + 1), Amount(c.added.at(i)));
            // Sizes are summed, not signed amounts, so -5 and 7 must total 12.
            total += std::abs(c.added.at(i));
        }
        EXPECT_EQ(Amounts(entries), c.held);
        EXPECT_EQ(entries.Total(), Amount(total));
        if (c.added.size() > 10) {
            EXPECT_EQ(entries.Legend(10), "Other");
            EXPECT_EQ(entries.OtherIndex(), 10);
        }
    }
    // Further entries keep folding into Other.
    GraphEntries many;
    // The amounts rise and fall (101, 202, up to 606, then 7 for the seventh), so small and large
    // ones keep arriving after the tenth. The thirty add up to 9165, and folding must keep that
    // sum.
    for (int i = 1; i <= 30; ++i)
        many.Add(QStringLiteral("E%1").arg(i), Amount(i % 7 * 100 + i));
    qint64 total = 0;
    for (int i = 1; i <= 30; ++i)
        total += i % 7 * 100 + i;
    EXPECT_EQ(many.Count(), 10);
    EXPECT_EQ(many.Total(), Amount(total));
}

TEST(GraphDrawingTest, ShortAmountsAndTheValueAxis)
{
    // The unit is chosen from the amount before rounding: 999999 is still below a million, so it
    // rounds to 1,000.0 K and not to 1.00 M. The size decides for negative amounts, so -60000 is
    // shortened too.
    const QList<QPair<qint64, QString>> amounts = {{49999, "49,999"},   {50000, "50.0 K"},   {999999, "1,000.0 K"},
                                                   {1000000, "1.00 M"}, {1234567, "1.23 M"}, {-60000, "-60.0 K"}};
    for (const auto &[amount, text] : amounts)
        EXPECT_EQ(GraphDrawing::FormatAmount(Amount(amount)), text) << amount;

    struct AxisCase {
        double larger, top, step;
    };
    // The top is the first whole number of steps that reaches the larger amount: 1500000 is 7.5
    // steps of 200000, so the top is 8 steps, 1600000. Zero still gets an axis, from 0 to 1, so
    // there is a height to divide by.
    for (const AxisCase c : {AxisCase{0, 1, 0.2}, AxisCase{1000, 1000, 200}, AxisCase{2500, 3000, 1000},
                             AxisCase{1500000, 1600000, 200000}, AxisCase{999, 1000, 100}}) {
        const GraphDrawing::Axis axis = GraphDrawing::ComparisonAxis(c.larger);
        EXPECT_DOUBLE_EQ(axis.top, c.top) << c.larger;
        EXPECT_DOUBLE_EQ(axis.step, c.step) << c.larger;
    }
    // Colours start at 9 and run to 15 for the seventh slice; the eighth goes on from 1, which
    // gives the tenth 3.
    EXPECT_EQ(GraphDrawing::SliceColor(1), 9);
    EXPECT_EQ(GraphDrawing::SliceColor(7), 15);
    EXPECT_EQ(GraphDrawing::SliceColor(8), 1);
    EXPECT_EQ(GraphDrawing::SliceColor(10), 3);
}

QImage Render(QSize size, int type, const GraphEntries &entries, const QString &title = QStringLiteral("Title"))
{
    // The image is not filled before drawing, so the pixel checks count on Draw painting the
    // background as well.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    GraphDrawing::Draw(painter, size, type, title, entries, 15);
    return image;
}

// The point at a share of the pie, half way out, in the direction the
// slices are laid out (0 up, 0.25 left, 0.5 down).
QPoint PieAt(const GraphDrawing::PieLayout &pie, double fraction)
{
    // Starting from pi makes the share 0 point up: the sine is 0 and the cosine -1, and y grows
    // downwards in an image. At 0.25 the sine is -1, which is left.
    const double a = std::numbers::pi + 2 * std::numbers::pi * fraction;
    return {int(pie.centreX + 0.5 * pie.radius * std::sin(a)), int(pie.centreY + 0.5 * pie.radius * std::cos(a))};
}

TEST(GraphDrawingTest, PieSlicesGoCounterClockwiseFromTwelveInPaletteColours)
{
    // Of a total of 400 the slices cover the shares 0 to 0.25, 0.25 to 0.5 and 0.5 to 1. The
    // points tested are their middles, 0.125, 0.375 and 0.75, well away from the edges between
    // slices.
    GraphEntries entries;
    entries.Add(QStringLiteral("Acme"), Amount(100));
    entries.Add(QStringLiteral("Bolt"), Amount(100));
    entries.Add(QStringLiteral("Crane"), Amount(200));
    const QSize size(540, 300);
    const QImage image = Render(size, 0, entries);
    const GraphDrawing::PieLayout pie = GraphDrawing::LayoutPie(size);
    EXPECT_EQ(image.pixelColor(PieAt(pie, 0.125)), GraphDrawing::PaletteColor(9));  // up and left
    EXPECT_EQ(image.pixelColor(PieAt(pie, 0.375)), GraphDrawing::PaletteColor(10)); // down and left
    EXPECT_EQ(image.pixelColor(PieAt(pie, 0.75)), GraphDrawing::PaletteColor(11));  // right
    // The legend swatches, top to bottom, right of the pie.
    QList<QColor> swatches;
    // Walks down one column through the swatches. Black is the background, and a colour equal to
    // the last one noted is skipped, so a swatch many rows high is listed once.
    for (int y = 0; y < size.height(); ++y) {
        const QColor c = image.pixelColor(pie.pieWidth + 2, y);
        if (c != Qt::black && (swatches.isEmpty() || swatches.last() != c))
            swatches << c;
    }
    EXPECT_EQ(swatches, (QList<QColor>{GraphDrawing::PaletteColor(9), GraphDrawing::PaletteColor(10),
                                       GraphDrawing::PaletteColor(11)}));
}

// The lowest row and the rightmost column holding legend text.
QPoint LegendExtent(const QImage &image, int fromX)
{
    // Stays at -1, -1 when no pixel is pure white; blended edge pixels of the letters do not
    // count.
    QPoint extent(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < image.width(); ++x)
            if (image.pixelColor(x, y) == Qt::white) {
                extent.setX(std::max(extent.x(), x));
                extent.setY(std::max(extent.y(), y));
            }
    return extent;
}

// Ten rows, the last amount included, stay inside the drawing area at
// every size (the rows' heights and the lines printed agree).
TEST(GraphDrawingTest, LegendsShrinkToFitAndLongOnesAreShortened)
{
    GraphEntries entries;
    for (int i = 1; i <= 10; ++i)
        entries.Add(i == 3 ? QStringLiteral("A payer with a name far too long to fit beside the pie at all")
                           : QStringLiteral("Payer %1").arg(i),
                    Amount(i * 10));
    for (const QSize size : {QSize(540, 400), QSize(540, 353), QSize(560, 367), QSize(600, 420), QSize(700, 480),
                             QSize(800, 533), QSize(1000, 700), QSize(1100, 767)}) {
        const GraphDrawing::PieLayout pie = GraphDrawing::LayoutPie(size);
        // The search starts a little beyond the pie's part of the area, so white inside that part
        // is not taken for legend text.
        const QPoint extent = LegendExtent(Render(size, 0, entries), int(1.04 * pie.pieWidth));
        // Text cut off at the bottom reaches the area's last row.
        EXPECT_LT(extent.y(), size.height() - 1) << size.width() << "x" << size.height();
        // The same holds for the last column, which the long third name would reach if it were not
        // shortened.
        EXPECT_LT(extent.x(), size.width() - 1) << size.width() << "x" << size.height();
    }
}

// The topmost row of a colour in a column; -1 when none.
int TopOf(const QImage &image, int x, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == color)
            return y;
    return -1;
}

TEST(GraphDrawingTest, ComparisonBarsStandInProportionOnTheirBase)
{
    GraphEntries entries;
    entries.Add(QStringLiteral("2001"), Amount(1000));
    entries.Add(QStringLiteral("2000"), Amount(500));
    const QSize size(730, 365);
    const QImage image = Render(size, GraphDrawing::TwoYearComparison, entries);
    // At 730 by 365, sx is 2 and sy is 1, d is 80 and e is 140, and the base lies at row 300. The
    // bar for 1000 must then start at row 160, and the one for 500, half as high, at row 230. Two
    // rows either way are allowed for rounding. A bar that is not found gives -1 and fails.
    const double sx = size.width() / 365.0;
    const double sy = size.height() / 365.0;
    const double d = std::nearbyint(40.0 * size.width() / size.height());
    const double e = 220 - d;
    const int base = int(std::nearbyint((220 + 80) * sy));
    const int bar1 = TopOf(image, int((15 + 50 + 50) * sx), GraphDrawing::PaletteColor(9));
    const int bar2 = TopOf(image, int((135 + 50 + 50) * sx), GraphDrawing::PaletteColor(10));
    EXPECT_NEAR(bar1, (220 - e + 80) * sy, 2);
    EXPECT_NEAR(base - bar2, (base - bar1) / 2.0, 2);
}

TEST_F(RootTest, GraphRequestsAreRefusedWithoutTwoEntriesOrATotal)
{
    CGraph &graph = *utilities->Graph();
    utilities->SetGlobalParameters(folder.path(), QStringLiteral("Organizer"), false, true);
    graph.GraphType = 0;
    graph.Add(QStringLiteral("Only"), Amount(5));
    script.answer(vbOK);
    graph.Display();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).text, "You tried to show a graph with less than two points, silly!");
    EXPECT_EQ(script.shown().at(0).title, "ANALYST GOOF!!");
    EXPECT_EQ(script.shown().at(0).icon, vbCritical);
    EXPECT_FALSE(frmGraphs::IsLoaded());
    // A refused request resets the graph as well: the type set to 0 above is back at 1.
    EXPECT_EQ(graph.GraphType, 1);

    // Every type but the comparison needs a total.
    for (int type : {0, 5}) {
        graph.GraphType = type;
        // The entry of 5 from the first request must be gone by now, or the total would not be
        // zero and this message would not come.
        graph.Add(QStringLiteral("A"), Amount(0));
        graph.Add(QStringLiteral("B"), Amount(0));
        script.answer(vbOK);
        graph.Display();
        EXPECT_EQ(script.shown().last().text, "Graph can not be shown without at least one amount entered. Please "
                                              "enter amounts to see the graph.");
        EXPECT_EQ(script.shown().last().title, "Organizer");
        EXPECT_EQ(script.shown().last().icon, vbInformation);
        EXPECT_FALSE(frmGraphs::IsLoaded());
    }
    EXPECT_EQ(script.shown().size(), 3);

    // Two zero amounts compare; the window shows them until closed.
    graph.Title = QStringLiteral("Two Year Comparison - Wages");
    graph.BottomTitle = QStringLiteral("Total Wages = $0");
    // The type is not set here: the last refusal left it at 1, the comparison, which needs no
    // total.
    graph.Add(QStringLiteral("2001"), Amount(0));
    graph.Add(QStringLiteral("2000"), Amount(0));
    // Has to be queued first, because Display blocks until the click on cmdClose at the end.
    OnNextModal([](QWidget *modal) {
        auto *window = qobject_cast<frmGraphs *>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Graphs");
        EXPECT_EQ(window->GraphType(), 1);
        EXPECT_TRUE(window->lblTotal->isVisible());
        EXPECT_EQ(window->lblTotal->text(), "Total Wages = $0");
        EXPECT_FALSE(window->lblNote->isVisible());
        EXPECT_GE(window->pic->width(), 2500 / 15);
        EXPECT_EQ(window->cmdClose->geometry().right(), window->pic->geometry().right());
        window->cmdClose->click();
    });
    graph.Display();
    EXPECT_FALSE(frmGraphs::IsLoaded());
    // The titles are cleared after showing, so the next graph does not inherit them.
    EXPECT_TRUE(graph.Title.isEmpty());
    EXPECT_TRUE(graph.BottomTitle.isEmpty());
}

TEST_F(RootTest, GraphWindowKeepsItsDrawingAreaAtLeast2500TwipsEachWay)
{
    frmGraphs *window = frmGraphs::Instance();
    window->show();
    window->resize(100, 100);
    // 2500 twips at 15 to the pixel are 166.67, rounded to 167.
    EXPECT_EQ(window->pic->width(), 167);
    EXPECT_EQ(window->pic->height(), 167);
    window->resize(600, 400);
    EXPECT_EQ(window->pic->width(), 600 - 2 * 4);
    // The height left is the window's less the button and three gaps of 4.
    EXPECT_EQ(window->pic->height(), 400 - 4 - window->cmdClose->height() - 2 * 4);
    frmGraphs::Unload();
}

} // namespace
