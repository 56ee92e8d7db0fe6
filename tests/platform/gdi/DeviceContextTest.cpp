/*
 * Checks a recording printer context against known numbers: object selection and deletion, device
 * capabilities, text measuring and wrapping, and the list of drawing calls it keeps. The context
 * belongs to a RecordingDestination, so that object has to outlive each reference taken from it.
 * Most expected sizes come from measuring a sample string on the same context, which leaves the
 * wrapping checks to compare line counts and widest lines. The LayoutText tests need no context
 * and work from TextMetrics alone.
 */
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/PrintDestination.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

using namespace Gdi;

namespace {

// Callers pass a negative height, which in GDI asks for that em height; a positive one would ask
// for the cell height, and the expected widths would no longer hold.
LOGFONT Font(const QString &face, qint32 height, qint32 weight = 400)
{
    LOGFONT f;
    f.lfHeight = height;
    f.lfWeight = weight;
    f.setFaceName(face);
    return f;
}

// dest is declared before dc because members are initialised in order and dc refers into it. In
// MM_TWIPS a unit is 1/1440 inch and y grows upward, so rectangles below the origin have negative
// tops and bottoms.
struct TwipsContext : ::testing::Test {
    RecordingDestination dest{LetterPage(600)};
    DeviceContext &dc = dest.hdc();
    void SetUp() override { dc.SetMapMode(MM_TWIPS); }
};

} // namespace

TEST(DeviceContextObjects, SelectObjectReturnsWhatItReplacedAndSelectedObjectsStay)
{
    RecordingDestination dest(LetterPage(300));
    DeviceContext &dc = dest.hdc();
    const HGDIOBJ first = dc.CreatePen(PS_SOLID, 10, 0);
    const HGDIOBJ second = dc.CreatePen(PS_SOLID, 20, 0);
    const HGDIOBJ initial = dc.SelectObject(first);
    EXPECT_NE(initial, 0u);
    EXPECT_EQ(dc.SelectObject(second), first);
    EXPECT_FALSE(dc.DeleteObject(second)) << "a selected object is not deleted";
    // Selecting second released first, so first can go now; second has to wait until initial is
    // put back in its place.
    EXPECT_TRUE(dc.DeleteObject(first));
    EXPECT_EQ(dc.SelectObject(initial), second);
    EXPECT_TRUE(dc.DeleteObject(second));
    EXPECT_FALSE(dc.DeleteObject(initial)) << "the initial objects belong to the context";
    EXPECT_EQ(dc.liveObjectCount(), 0);
    // The temporary array lives until the end of the full expression, so its pointer is still
    // valid inside CreateBitmap. Rows are padded to 16 bits, hence eight words for eight rows.
    EXPECT_EQ(dc.SelectObject(dc.CreateBitmap(8, 8, 1, 1, std::array<quint16, 8>{}.data())), 0u)
        << "a bitmap is not selected into a printer context";
}

TEST(DeviceContextObjects, DeviceCapsAndModes)
{
    // Letter paper is 8.5 by 11 inches, 5100 by 6600 pixels at 600 dpi; a margin of 0.25 inch
    // takes 150 pixels from each side and leaves 4800 by 6300.
    RecordingDestination dest(LetterPage(600, 0.25, 1));
    DeviceContext &dc = dest.hdc();
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 4800);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 6300);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 1);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.SetMapMode(MM_TWIPS), MM_TEXT);
    // An unknown mode returns 0 and changes nothing, as the next line confirms.
    EXPECT_EQ(dc.SetMapMode(99), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_TWIPS);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
}

TEST_F(TwipsContext, TextWidthsAreTheMetricCompatibleFaces)
{
    // Advance widths of the standard sans face: H 1479, e 1139, l 455, o 1139
    // in 2048ths of the em; "Hello" at 240 twips is 4667 / 2048 x 240.
    for (const char *face : {"Arial", "MS Sans Serif", "arial"}) {
        dc.SelectObject(dc.CreateFontIndirect(Font(QString::fromLatin1(face), -240)));
        SIZE size;
        ASSERT_TRUE(dc.GetTextExtentPoint32(QStringLiteral("Hello"), -1, size));
        EXPECT_EQ(size.cx, 547) << face;
        EXPECT_EQ(size.cy, 268) << face << ": the face's ascent 1854 and descent 434 of 2048";
    }
}

TEST_F(TwipsContext, CalcRectKeepsLeftAndTopAndBoundsTheText)
{
    dc.SelectObject(dc.CreateFontIndirect(Font(QStringLiteral("Arial"), -240)));
    SIZE one;
    dc.GetTextExtentPoint32(QStringLiteral("Hello"), -1, one);

    // With one.cx 547 and one.cy 268 the result is {1000, -500, 1547, -768}: DT_CENTER does not
    // shift a measured rectangle.
    RECT r{1000, -500, 9000, -900};
    EXPECT_EQ(dc.DrawText(QStringLiteral("Hello"), -1, r, DT_CALCRECT | DT_CENTER | DT_NOPREFIX), one.cy);
    EXPECT_EQ(r, (RECT{1000, -500, 1000 + one.cx, -500 - one.cy})) << "y grows upward in twips";

    // Word break: each word on its own line in a narrow rectangle; a word
    // wider than the rectangle stays whole and widens the result.
    RECT narrow{0, 0, one.cx + 10, -100};
    dc.DrawText(QStringLiteral("Hello Hello Hello"), -1, narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(narrow.bottom, -3 * one.cy);
    EXPECT_EQ(narrow.right, one.cx);
    RECT tight{0, 0, 100, -100};
    dc.DrawText(QStringLiteral("Hello"), -1, tight, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(tight.right, one.cx);
    EXPECT_EQ(tight.bottom, -one.cy);
    // An edit box's wrap breaks a word wider than the rectangle after its
    // last character that fits (one at least), and goes on at the blanks.
    SIZE hel;
    dc.GetTextExtentPoint32(QStringLiteral("Hel"), -1, hel);
    // "Hel" is 360 wide and the rectangle 365, while "Hell" would need 413, so the word breaks
    // after the third letter. The rest, "lo", cannot share its line with the next "Hello", which
    // makes four lines.
    RECT broken{0, 0, hel.cx + 5, -100};
    dc.DrawText(QStringLiteral("Hello Hello"), -1, broken, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_EQ(broken.bottom, -4 * one.cy) << "Hel, lo, Hel, lo";
    EXPECT_EQ(broken.right, hel.cx);
    // Even one letter is wider than 10 here; taking at least one for each line is what lets the
    // layout advance.
    RECT letters{0, 0, 10, -100};
    dc.DrawText(QStringLiteral("Hi"), -1, letters, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_EQ(letters.bottom, -2 * one.cy) << "a letter a line";
    // As many words as fit share a line, doubled blanks included.
    SIZE three;
    dc.GetTextExtentPoint32(QStringLiteral("Hello Hello  Hello"), -1, three);
    RECT wide{0, 0, three.cx + 10, -100};
    // Seven words make lines of three, three and one. The first line holds the doubled blank and
    // is the widest, so it sets the right edge.
    dc.DrawText(QStringLiteral("Hello Hello  Hello Hello Hello Hello  Hello"), -1, wide, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(wide.bottom, -3 * one.cy);
    EXPECT_EQ(wide.right, three.cx);

    // Without the word break only line ends break lines.
    RECT lines{0, 0, 100, -100};
    dc.DrawText(QStringLiteral("Hello Hello\r\nHello"), -1, lines, DT_CALCRECT);
    EXPECT_EQ(lines.bottom, -2 * one.cy);

    // Prefix characters: "&&" is one ampersand unless DT_NOPREFIX.
    SIZE amp;
    // GetTextExtentPoint32 gives "&" no special meaning, so this is the width with one ampersand
    // drawn.
    dc.GetTextExtentPoint32(QStringLiteral("A&B"), -1, amp);
    RECT prefixed{0, 0, 5000, -100};
    dc.DrawText(QStringLiteral("A&&B"), -1, prefixed, DT_CALCRECT);
    EXPECT_EQ(prefixed.right, amp.cx);

    // Empty text: nothing to measure.
    RECT empty{10, -10, 500, -500};
    EXPECT_EQ(dc.DrawText(QString(), -1, empty, DT_CALCRECT), 0);
    EXPECT_EQ(empty, (RECT{10, -10, 10, -10}));
}

// Lines end at CR LF, CR or LF (the break itself belongs to no line); prefix
// characters go unless DT_NOPREFIX.
TEST(LayoutText, LinesEndAtLineBreaksAndPrefixesGo)
{
    const TextMetrics metrics(Font(QStringLiteral("Arial"), -200), 200);
    const struct {
        const char *text;
        unsigned format;
        QStringList lines;
    } cases[] = {
        {"one", DT_NOPREFIX, {QStringLiteral("one")}},
        {"a\r\nb\rc\n\nd", DT_NOPREFIX, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(), QStringLiteral("d")}},
        {"end\r\n", DT_NOPREFIX, {QStringLiteral("end"), QString()}},
        {"A&&B&c\n&x", 0, {QStringLiteral("A&Bc"), QStringLiteral("x")}},
        {"A&&B", DT_NOPREFIX, {QStringLiteral("A&&B")}},
    };
    for (const auto &c : cases) {
        QStringList lines;
        // Without DT_WORDBREAK the width of 10000 wraps nothing, so each line here comes from a
        // line break in the text. "end\r\n" therefore gives a last, empty line.
        for (const TextLine &line : LayoutText(metrics, QString::fromLatin1(c.text), c.format, 10000))
            lines << line.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(TwipsContext, RecordingKeepsDrawingCallsWithTheirState)
{
    const LOGFONT bold = Font(QStringLiteral("Arial"), -200, 700);
    dc.SelectObject(dc.CreateFontIndirect(bold));
    dc.SelectObject(dc.CreatePen(PS_SOLID, 5, RGB(0, 0, 128)));
    dc.SetTextColor(RGB(0, 0, 255));
    // Empties the list, so that the indexes below count from the first drawing call of this test.
    dc.clearCalls();

    RECT r{720, -540, 11520, -820};
    // DT_CALCRECT overwrites the rectangle it is given, so measuring works on a copy and r stays
    // as the expected value.
    RECT measured = r;
    dc.DrawText(QStringLiteral("Name"), -1, measured, DT_CALCRECT);
    dc.DrawText(QStringLiteral("Name"), -1, r, DT_CENTER | DT_NOCLIP);
    dc.MoveToEx(720, -14760);
    dc.LineTo(11520, -14760);
    dc.Rectangle(1, -2, 3, -4);
    dc.Ellipse(5, -6, 7, -8);

    const QList<GdiCall> &calls = dc.calls();
    ASSERT_EQ(calls.size(), 4) << "measuring is not drawing";
    EXPECT_EQ(calls[0].op, GdiCall::DrawText);
    EXPECT_EQ(calls[0].rect, r);
    EXPECT_EQ(calls[0].text, QStringLiteral("Name"));
    EXPECT_EQ(calls[0].flags, unsigned(DT_CENTER | DT_NOCLIP));
    EXPECT_EQ(calls[0].font.lfWeight, 700);
    EXPECT_EQ(calls[0].font.faceName(), QStringLiteral("Arial"));
    EXPECT_EQ(calls[0].textColor, RGB(0, 0, 255));
    EXPECT_EQ(calls[0].mapMode, MM_TWIPS);
    EXPECT_EQ(calls[1].op, GdiCall::LineTo);
    // MoveToEx adds no entry of its own; its point appears as the left and top of the line's
    // rectangle, with the end point as right and bottom.
    EXPECT_EQ(calls[1].rect, (RECT{720, -14760, 11520, -14760}));
    EXPECT_EQ(calls[1].pen, (LOGPEN{PS_SOLID, 5, RGB(0, 0, 128)}));
    EXPECT_EQ(calls[2].op, GdiCall::Rectangle);
    EXPECT_EQ(calls[2].rect, (RECT{1, -2, 3, -4}));
    EXPECT_FALSE(calls[2].pattern) << "the default brush is hollow";
    EXPECT_EQ(calls[3].op, GdiCall::Ellipse);
}

namespace {

// A long paragraph wraps as the longest runs of words that fit, each line
// measured as it stands (doubled blanks kept inside a line, dropped where
// it breaks; a word wider than the width alone on its line), wherever it
// lies in the paragraph.
TEST(LayoutText, ALongParagraphWrapsAsTheLongestRunsOfWordsThatFit)
{
    const TextMetrics metrics(Font(QStringLiteral("Arial"), -180), 180);
    QString paragraph = QStringLiteral(" ");
    quint32 seed = 7;
    for (int i = 0; i < 3000; ++i) {
        // A fixed seed and wrapping unsigned arithmetic give the same paragraph on each run. The
        // first step gives 3429651764, whose upper half 52332 is divisible by 12, so the first
        // word is one letter long.
        seed = seed * 1103515245u + 12345u;
        // Word 1500 is 300 times "s", 90 units each at this size: 27000 in all, far wider than a
        // line.
        const int length = i == 1500 ? 300 : int(seed >> 16) % 12 + 1;
        paragraph += QString(length, QChar(u'a' + i % 26)) + (seed % 5 == 0 ? QStringLiteral("  ") : QStringLiteral(" "));
    }
    paragraph += QStringLiteral("end");
    const qint32 width = 10440;

    // The lines a reader finds by trying one more word at a time.
    const QFontMetricsF measure(metrics.font());
    // Measures the whole candidate line and rounds once; adding up rounded word widths could drift
    // from it.
    const auto fits = [&](const QString &text) { return std::lround(measure.horizontalAdvance(text)) <= width; };
    QStringList expected;
    qsizetype start = 0;
    while (start < paragraph.size()) {
        // The search starts one past start so that the paragraph's leading blank stays in the
        // first line and is not taken for the end of an empty word.
        qsizetype end = paragraph.indexOf(QLatin1Char(' '), start + 1);
        qsizetype taken = -1;
        while (end > 0 && fits(paragraph.mid(start, end - start))) {
            taken = end;
            // Steps over the whole run of blanks, so the next search finds the end of the
            // following word and not the second blank of a pair.
            while (end < paragraph.size() && paragraph[end] == QLatin1Char(' '))
                ++end;
            end = paragraph.indexOf(QLatin1Char(' '), end);
        }
        // No blank is left and the remainder fits, so it is the last line. If it does not fit, the
        // break falls at taken and the last word is tried again on its own.
        if (end < 0 && fits(paragraph.mid(start))) {
            expected << paragraph.mid(start);
            break;
        }
        // Not even the first word fits, so it is taken whole, as happens with the 300 letter word.
        if (taken < 0)
            taken = paragraph.indexOf(QLatin1Char(' '), start + 1);
        if (taken < 0) {
            expected << paragraph.mid(start);
            break;
        }
        QString line = paragraph.mid(start, taken - start);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        expected << line;
        // The next line starts at a word: the blanks at the break belong to neither line.
        start = taken;
        while (start < paragraph.size() && paragraph[start] == QLatin1Char(' '))
            ++start;
    }
    QStringList lines;
    for (const TextLine &line : LayoutText(metrics, paragraph, DT_WORDBREAK | DT_NOPREFIX, width))
        lines << line.text;
    ASSERT_GT(expected.size(), 100);
    EXPECT_EQ(lines, expected);
}

} // namespace
