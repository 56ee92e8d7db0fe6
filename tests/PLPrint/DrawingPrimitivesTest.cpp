/*
 * Draws items on a recording device context and checks the GDI calls that DrawControl leaves
 * there: rectangles, flags, fonts, pens and brushes. An item's rectangle comes in as page twips;
 * the expected device rectangle has the page offset added and y negated, so a lower place on the
 * page is a more negative number. Draw passes the fixture's job and context on to DrawControl,
 * while Extent measures texts through the same job, so expected widths follow the font in use and
 * not fixed numbers. The job remembers the selected font and pen from one draw to the next, and
 * recorded calls pile up until clearCalls, so a test that draws several times clears them or
 * counts across them.
 */
#include "PLPrint/DrawingPrimitives.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/values/VbError.h"
#include "tests/PLPrint/PrintJobFixture.h"

#include <gtest/gtest.h>

using namespace Gdi;

namespace {

// 240 twips are 12 points, at 20 twips to a point, and 400 is the normal weight. The size is given
// as a positive number here, but the font created from it carries it negative: the shrink test
// passes 200 and finds -200.
const LOGFONT kArial12 = PrintFont(QStringLiteral("Arial"), 240, 400);

struct DrawControlTest : ::testing::Test {
    RecordingJob rec;

    // Value is taken by copy, so whatever DrawControl writes back into it is lost here. The dot
    // leader test needs that result and therefore calls DrawControl itself.
    qint32 Draw(int type, Variant value, RECT item, qint32 yOffset = 0, const LOGFONT &font = kArial12,
                bool fit = false, qint32 xOffset = 0, COLORREF color = 0)
    {
        return DrawControl(rec.job, rec.dc(), type, value, item, yOffset, font, fit, xOffset, color);
    }
    SIZE Extent(const QString &text, const LOGFONT &font = kArial12)
    {
        // Selecting goes through the job, so this may create a font and leaves it selected. Tests
        // that count or list CreateFont calls do without Extent for that reason.
        SelectFont(rec.job, rec.dc(), font);
        SIZE size;
        rec.dc().GetTextExtentPoint32(text, -1, size);
        return size;
    }
};

} // namespace

// The constants in the other tests rest on these values: -360 moves each page position, 2 is the
// pixel added to right and bottom edges, and 14 is the inset of framed text. If one of them
// changes, the expected rectangles below change with it.
TEST_F(DrawControlTest, JobMeasuredAsTheRunDoes)
{
    EXPECT_EQ(rec.job.PixelTwipsX, 2);
    EXPECT_EQ(rec.job.PixelTwipsY, 2);
    EXPECT_EQ(rec.job.PageOffsetX, -360);
    EXPECT_EQ(rec.job.PageOffsetY, -360);
    EXPECT_EQ(rec.job.FrameInset, 14);
    EXPECT_TRUE(rec.job.IsColorDevice);
    EXPECT_NE(rec.job.ShadePattern, 0u);
}

TEST_F(DrawControlTest, TextDeviceRectangleWithOffsetsAndPixelExtension)
{
    // L = 1000 - 360 + 50, T = -(2000 + 100 - 360), R = 5000 - 360 + 2 + 50, B = -(2400 + 100 - 360 + 2).
    const qint32 right = Draw(ControlType::TopAligned, QStringLiteral("Top"), {1000, 2000, 5000, 2400}, 100,
                              kArial12, false, 50);
    const auto drawn = rec.calls(GdiCall::DrawText);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].rect, (RECT{690, -1740, 4692, -2142}));
    // The flags are compared as a whole, so an additional flag fails the test as much as a missing
    // one. DT_LEFT is zero and adds nothing to the sum.
    EXPECT_EQ(drawn[0].flags, unsigned(DT_LEFT | DT_NOCLIP | DT_NOPREFIX | DT_WORDBREAK));
    // The result is the device left edge plus the text's own width, not the right edge of the
    // rectangle, which is 4692.
    EXPECT_EQ(right, 690 + Extent(QStringLiteral("Top")).cx) << "the measured right edge";
}

TEST_F(DrawControlTest, TextIsCentredVerticallyUnlessTopAligned)
{
    const qint32 line = Extent(QStringLiteral("Mid")).cy;
    Draw(ControlType::Text, QStringLiteral("Mid"), {1000, 2000, 5000, 2400});
    const GdiCall drawn = rec.calls(GdiCall::DrawText).at(0);
    // Item T -1640, B -2042; the text block of one line moves down by half the rest.
    const double d = (-2042 - (-1640 - line)) / 2.0;
    EXPECT_EQ(drawn.rect.top, qint32(std::nearbyint(-1640 + d)));
    EXPECT_EQ(drawn.rect.bottom, qint32(std::nearbyint(-1640 - line + d)));
    EXPECT_LT(drawn.rect.top, -1640);
}

TEST_F(DrawControlTest, FrameAndInsetEmptyAndBlankTexts)
{
    EXPECT_EQ(Draw(ControlType::Framed, QString(), {1000, 2000, 5000, 2400}), 0);
    auto frames = rec.calls(GdiCall::Rectangle);
    ASSERT_EQ(frames.size(), 1) << "an empty text still gets its frame";
    EXPECT_EQ(frames[0].rect, (RECT{640, -1640, 4642, -2042}));
    EXPECT_EQ(frames[0].pen, (LOGPEN{PS_SOLID, 2, 0})) << "one black pixel: 1440 / 600 twips, rounded";
    EXPECT_TRUE(rec.calls(GdiCall::DrawText).isEmpty());

    Draw(ControlType::Framed | ControlType::TopAligned, QStringLiteral("Framed"), {1000, 2000, 5000, 2400});
    // Index 0 is the framed text although nothing was cleared, because the empty text before it
    // recorded no DrawText.
    const GdiCall text = rec.calls(GdiCall::DrawText).at(0);
    // The frame keeps the item's full width; its text moves in by FrameInset on both sides, to 654
    // and 4628.
    EXPECT_EQ(text.rect.left, 640 + 14);
    EXPECT_EQ(text.rect.right, 4642 - 14);

    // Without this the DrawText of the framed item would still be recorded and the check for no
    // drawing would fail.
    rec.dc().clearCalls();
    const qint32 blank = Draw(ControlType::Text, QStringLiteral("   "), {1000, 2000, 5000, 2400});
    EXPECT_EQ(blank, 640 + Extent(QStringLiteral("   ")).cx) << "blanks are measured";
    EXPECT_TRUE(rec.calls(GdiCall::DrawText).isEmpty()) << "but not drawn";
}

TEST_F(DrawControlTest, AlignmentAndCentredTextWiderThanItsRectangle)
{
    const QString wide = QStringLiteral("A text far wider than its small rectangle");
    const struct {
        int type;
        QString text;
        unsigned align;
    } cases[] = {
        {ControlType::AlignCenter, QStringLiteral("Fits"), DT_CENTER},
        {ControlType::AlignRight, QStringLiteral("Fits"), DT_RIGHT},
        {ControlType::AlignCenter | ControlType::SingleLine, wide, DT_LEFT}, // centred but too wide: left
        {ControlType::AlignRight | ControlType::SingleLine, wide, DT_RIGHT}, // right stays right
    };
    for (const auto &c : cases) {
        rec.dc().clearCalls();
        // The rectangle is 1000 twips wide, enough for the short text at 12 points but not for the
        // long one on a single line.
        Draw(c.type, c.text, {1000, 2000, 2000, 2400});
        const GdiCall drawn = rec.calls(GdiCall::DrawText).at(0);
        // DT_LEFT, DT_CENTER and DT_RIGHT are 0, 1 and 2, so the mask 3 cuts the horizontal
        // alignment out of the other flags.
        EXPECT_EQ(drawn.flags & 3u, c.align) << c.text.toStdString();
        EXPECT_EQ(bool(drawn.flags & DT_WORDBREAK), !(c.type & ControlType::SingleLine));
    }
}

TEST_F(DrawControlTest, ShrinkToFitStepsDownToSixPoints)
{
    const LOGFONT ten = PrintFont(QStringLiteral("Arial"), 200, 400);
    // The box is 600 twips wide, too narrow for this text even at the smallest size tried, so the
    // search runs through to its lower limit.
    Draw(ControlType::SingleLine, QStringLiteral("Far too long a text for this box"), {1000, 2000, 1600, 2300}, 0, ten,
         true);
    QList<qint32> heights;
    for (const GdiCall &created : rec.calls(GdiCall::CreateFont))
        heights << created.font.lfHeight;
    // Each step takes off 20 twips, one point, from 10 points down to 6, and creates a font of its
    // own. The text still does not fit at -120, so the last font is used and no-clip is dropped.
    EXPECT_EQ(heights, (QList<qint32>{-200, -180, -160, -140, -120}));
    const GdiCall drawn = rec.calls(GdiCall::DrawText).at(0);
    EXPECT_EQ(drawn.font.lfHeight, -120);
    EXPECT_FALSE(drawn.flags & DT_NOCLIP) << "clipped to its rectangle";

    rec.dc().clearCalls();
    // 100 twips are 5 points, already below the limit, so there is no size left to step to.
    Draw(ControlType::SingleLine, QStringLiteral("Far too long a text for this box"), {1000, 2000, 1600, 2300}, 0,
         PrintFont(QStringLiteral("Arial"), 100, 400), true);
    const GdiCall small = rec.calls(GdiCall::DrawText).at(0);
    EXPECT_EQ(small.font.lfHeight, -100) << "at 6 points or less: drawn clipped at its own size";
    EXPECT_FALSE(small.flags & DT_NOCLIP);

    rec.dc().clearCalls();
    Draw(ControlType::Text, QStringLiteral("Fits"), {1000, 2000, 5000, 2400}, 0, ten, true);
    EXPECT_TRUE(rec.calls(GdiCall::DrawText).at(0).flags & DT_NOCLIP) << "a fitting text keeps no-clip";
}

// A text of several words made to fit that wraps breaks a word wider than
// its rectangle within the word, at its own size, where the rectangle has
// the lines for it; a word alone (a date, a number) is made smaller as ever.
TEST_F(DrawControlTest, AWordWiderThanItsRectangleBreaksWithinItWhereThereIsRoom)
{
    const LOGFONT nine = PrintFont(QStringLiteral("Arial"), 180, 400);
    // The rectangle is as wide as the first seven letters of the long word, so that word cannot
    // stand on one line at this size. Six lines of height leave room for the pieces when it is
    // broken.
    const SIZE start = Extent(QStringLiteral("reinves"), nine);
    Draw(ControlType::TopAligned, QStringLiteral("the reinvestment plan"), {1000, 2000, 1000 + start.cx, 2000 + 6 * start.cy},
         0, nine, true);
    const GdiCall broken = rec.calls(GdiCall::DrawText).at(0);
    EXPECT_EQ(broken.font.lfHeight, -180) << "at its own size";
    EXPECT_TRUE(broken.flags & DT_EDITCONTROL);
    EXPECT_TRUE(broken.flags & DT_NOCLIP) << "it fits";

    rec.dc().clearCalls();
    Draw(ControlType::TopAligned, QStringLiteral("reinvestment"), {1000, 2000, 1000 + start.cx, 2000 + 6 * start.cy}, 0,
         nine, true);
    const GdiCall alone = rec.calls(GdiCall::DrawText).at(0);
    // Heights are negative, so greater means smaller type: -160 would be 8 points against the 9 of
    // -180.
    EXPECT_GT(alone.font.lfHeight, -180) << "a word alone is made smaller";
    EXPECT_FALSE(alone.flags & DT_EDITCONTROL);
}

TEST_F(DrawControlTest, DotLeaderFillsToTheRightEdge)
{
    // The value is a local of the test because DrawControl replaces the text in it with the dots
    // it drew.
    Variant value(QStringLiteral("Wages"));
    const RECT item{1000, 2000, 5000, 2300};
    const qint32 result = DrawControl(rec.job, rec.dc(), ControlType::DotLeader | ControlType::SingleLine, value, item,
                                      0, kArial12, false, 0, 0);
    // Unlike plain text, which returns a device position, a dot leader returns the right edge in
    // page coordinates, without the -360 offset.
    EXPECT_EQ(result, 5000) << "the item's layout Right";
    const qint32 avail = 5000 - 1000 + 1 - Extent(QStringLiteral("Wages")).cx;
    // Two dots' width is held back before rounding down. If the word were 600 wide and a dot 66,
    // 3401 / 66 - 2 = 49.5 would give 49 dots.
    const int dots = int(std::floor(double(avail) / Extent(QStringLiteral(".")).cx - 2));
    ASSERT_GT(dots, 0);
    const auto drawn = rec.calls(GdiCall::DrawText);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[1].text, QString(dots, QLatin1Char('.')) + QLatin1Char(' '));
    // The dots are set against the right edge of the label's own rectangle, with neither word
    // break nor no-clip among the flags.
    EXPECT_EQ(drawn[1].flags, unsigned(DT_RIGHT));
    EXPECT_EQ(drawn[1].rect, drawn[0].rect);
    EXPECT_EQ(value.toString(), drawn[1].text) << "the caller's value holds the dots";

    rec.dc().clearCalls();
    Variant full(QStringLiteral("A label filling the item"));
    // The item is exactly as wide as its label, so one twip is available; divided by a dot's width
    // and less 2 this is negative, and the second DrawText is left out.
    DrawControl(rec.job, rec.dc(), ControlType::DotLeader | ControlType::SingleLine, full,
                {1000, 2000, 1000 + Extent(QStringLiteral("A label filling the item")).cx, 2300}, 0, kArial12, false,
                0, 0);
    EXPECT_EQ(rec.calls(GdiCall::DrawText).size(), 1) << "no room for dots: none drawn";
}

TEST_F(DrawControlTest, LinesBoxesAndEllipses)
{
    // For a line the value is the pen width in pixels. The ends become 720 - 360 + 50 = 410 and
    // 11520 - 360 + 50 = 11210, at y -(14760 + 100 - 360) = -14500.
    Draw(ControlType::Line, 2, {720, 14760, 11520, 14760}, 100, kArial12, false, 50, RGB(0, 0, 128));
    const GdiCall line = rec.calls(GdiCall::LineTo).at(0);
    EXPECT_EQ(line.rect, (RECT{410, -14500, 11210, -14500})) << "exact end points, no pixel extension";
    // The width comes from the exact 2.4 twips per pixel, so 2 pixels give 4.8 and round to 5; the
    // job's rounded PixelTwips of 2 would give 4.
    EXPECT_EQ(line.pen, (LOGPEN{PS_SOLID, 5, RGB(0, 0, 128)})) << "2 pixels at 600 dpi: 4.8 twips";

    rec.dc().clearCalls();
    Draw(ControlType::Box | ControlType::DotLeader, 1, {1000, 2000, 1200, 2200}, 0, kArial12, true);
    const GdiCall box = rec.calls(GdiCall::Rectangle).at(0);
    // Right and bottom get the additional pixel, 1200 - 360 + 2 = 842, whereas the cross below
    // ends at 840.
    EXPECT_EQ(box.rect, (RECT{640, -1640, 842, -1842}));
    EXPECT_TRUE(box.pattern) << "shaded";
    ASSERT_EQ(rec.calls(GdiCall::CreatePatternBrush).size(), 1);
    EXPECT_EQ(rec.calls(GdiCall::DeleteObject).last().handle, rec.calls(GdiCall::CreatePatternBrush).at(0).handle)
        << "the pattern brush lives for one box";
    const auto cross = rec.calls(GdiCall::LineTo);
    ASSERT_EQ(cross.size(), 2);
    // For LineTo the recorded rectangle holds the start and the end point. The first stroke falls
    // from the top left corner, the second rises from the bottom left one.
    EXPECT_EQ(cross[0].rect, (RECT{640, -1640, 840, -1840}));
    EXPECT_EQ(cross[1].rect, (RECT{640, -1840, 840, -1640})) << "the X stops one pixel inside the outline";

    rec.dc().clearCalls();
    Draw(ControlType::Box, 1, {1000, 2000, 1200, 2200}, 0, kArial12, false);
    EXPECT_FALSE(rec.calls(GdiCall::Rectangle).at(0).pattern);

    rec.dc().clearCalls();
    Draw(ControlType::Ellipse, 1, {1000, 2000, 1200, 2200}, 500, kArial12, false, 500);
    EXPECT_EQ(rec.calls(GdiCall::Ellipse).at(0).rect, (RECT{640, -1640, 840, -1840}))
        << "neither the line offsets nor the pixel extension";

    // These kinds have no drawing of their own: they return 0 and touch the context in no way, not
    // even to select a font or pen.
    for (int kind : {3, 5, 6, 7}) {
        rec.dc().clearCalls();
        EXPECT_EQ(Draw(kind, 1, {1000, 2000, 1200, 2200}), 0);
        EXPECT_TRUE(rec.dc().calls().isEmpty()) << "kind " << kind;
    }
}

TEST_F(DrawControlTest, FontsAndPensAreCreatedOnlyWhenTheyChange)
{
    // Strike-out and width do not count when the wanted font is compared with the selected one,
    // and the face name is compared without regard to case, so three texts share one created font.
    LOGFONT same = kArial12;
    same.lfStrikeOut = 1;
    same.lfWidth = 99;
    LOGFONT otherCase = kArial12;
    otherCase.setFaceName(QStringLiteral("ARIAL"));
    Draw(ControlType::Text, QStringLiteral("One"), {1000, 2000, 5000, 2400});
    Draw(ControlType::Text, QStringLiteral("Two"), {1000, 2400, 5000, 2800}, 0, same);
    Draw(ControlType::Text, QStringLiteral("Three"), {1000, 2800, 5000, 3200}, 0, otherCase);
    Draw(ControlType::Line, 1, {1000, 3200, 5000, 3200});
    // The line before has the same width and colour, so the box takes over its pen.
    Draw(ControlType::Box, 1, {1000, 3200, 5000, 3600});
    EXPECT_EQ(rec.calls(GdiCall::CreateFont).size(), 1);
    EXPECT_EQ(rec.calls(GdiCall::CreatePen).size(), 1);

    LOGFONT empty = kArial12;
    empty.setFaceName(QString());
    Draw(ControlType::Text, QStringLiteral("Default face"), {1000, 2000, 5000, 2400}, 0, empty);
    ASSERT_EQ(rec.calls(GdiCall::CreateFont).size(), 2) << "an empty face is a created font, not the initial one";
    EXPECT_EQ(rec.calls(GdiCall::CreateFont).at(1).font.faceName(), QString());

    // Reset requests: back to the initial objects, the created ones deleted.
    LOGFONT reset;
    // A face name of 32 blanks asks for the initial font, whereas the empty face name above asks
    // for a new one. The two must stay distinct, or a reset would create a font.
    reset.lfFaceName = QString(32, QLatin1Char(' '));
    SelectFont(rec.job, rec.dc(), reset);
    // A pen width of 0 is the matching request for the pen.
    SelectPen(rec.job, rec.dc(), 0, PS_SOLID, 0);
    EXPECT_EQ(rec.job.Drawing.hFont, 0u);
    EXPECT_EQ(rec.job.Drawing.hPen, 0u);
    EXPECT_EQ(rec.dc().liveObjectCount(), 1) << "only the shading bitmap is left";
}

TEST(DrawControlMonochrome, PensAndTextsAreBlack)
{
    // The job made with these arguments reports no colour, and both colours passed below are
    // replaced by black, the line's in its pen and the text's as text colour.
    RecordingJob rec(300, 0.25, 1);
    EXPECT_FALSE(rec.job.IsColorDevice);
    Variant width(1);
    DrawControl(rec.job, rec.dc(), ControlType::Line, width, {0, 0, 100, 0}, 0, LOGFONT{}, false, 0, RGB(255, 0, 0));
    Variant text(QStringLiteral("Navy"));
    DrawControl(rec.job, rec.dc(), ControlType::Text, text, {0, 0, 2000, 300}, 0, kArial12, false, 0, RGB(0, 0, 128));
    EXPECT_EQ(rec.calls(GdiCall::LineTo).at(0).pen.color, 0u);
    EXPECT_EQ(rec.calls(GdiCall::DrawText).at(0).textColor, 0u);
}

TEST_F(DrawControlTest, ErrorsPassUpWithTheContextStillStacked)
{
    const struct {
        int type;
        Variant value;
        int error;
    } cases[] = {
        {ControlType::Text, Variant::null(), 94},      // a Null has no text
        {96, QStringLiteral("x"), 9},                  // alignment 3
        {ControlType::Line, QStringLiteral("wide"), 13}, // a width that is no number
    };
    for (const auto &c : cases) {
        // A call that fails leaves its own name on the stack, so the stack is set anew for each
        // case; otherwise the names would add up.
        rec.job.ContextStack = QStringLiteral("PrintReturn");
        try {
            Draw(c.type, c.value, {0, 0, 100, 100});
            ADD_FAILURE() << "no error for type " << c.type;
        } catch (const VbError &e) {
            // These are Visual Basic's run-time error numbers: 94 for an invalid use of Null, 9
            // for a subscript out of range and 13 for a type mismatch. Type 96 is 3 times 32, an
            // alignment past left, centre and right.
            EXPECT_EQ(e.number(), c.error);
            EXPECT_EQ(rec.job.ContextStack, QStringLiteral("PrintReturn/DrawControl"));
        }
    }
    rec.job.ContextStack = QStringLiteral("PrintReturn");
    try {
        // Adding the page offset gives -2147483960, below the 32-bit minimum of -2147483648. It
        // has to end in error 6, overflow, and not wrap round to a large positive edge.
        Draw(ControlType::Text, QStringLiteral("x"), {-2147483600, 0, 100, 100});
        ADD_FAILURE() << "no overflow";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 6);
    }
}
