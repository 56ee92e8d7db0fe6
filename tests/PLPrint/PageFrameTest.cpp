/*
 * Checks the header, footer and logo that NewPage puts on printed pages. Each test fills a
 * PrintJobState and calls NewPage twice, for a cover and a second page. The recording tests then
 * look up the logged GDI calls by their text and compare rectangles, fonts and colours; the last
 * test writes a real PDF and reads its words back in points. Text positions are stated in twips
 * from the paper's edge, and the helpers turn them into device coordinates.
 */
#include "PLPrint/DrawingPrimitives.h"
#include "PLPrint/PageFrame.h"
#include "PLPrint/PrintJobState.h"
#include "platform/gdi/PdfDestination.h"
#include "platform/values/VbError.h"
#include "tests/PLPrint/PrintJobFixture.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/PdfWords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Gdi;

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);

void Names(PrintJobState &job)
{
    job.TPFirstName = QStringLiteral("Ann");
    job.TPLastName = QStringLiteral("Baker");
    job.SPFirstName = QStringLiteral("Bob");
    job.SPLastName = QStringLiteral("Baker-Smithson");
    job.FirmName1 = QStringLiteral("Firm One");
    job.FirmName2 = QStringLiteral("Firm Two");
    job.SectionCaption = QStringLiteral("Personal");
}

// The pointer refers into the caller's list, so that list must outlive it; the tests keep it in a
// local. Of equal texts the first one drawn is returned, and a text that was not drawn gives null.
const GdiCall *Text(const QList<GdiCall> &calls, const QString &text)
{
    for (const GdiCall &call : calls) {
        if (call.text == text)
            return &call;
    }
    return nullptr;
}

// The device x range of a page item's rectangle on the recording printer
// (page offset -360, 2 twips a pixel).
void ExpectSpan(const GdiCall *call, qint32 left, qint32 right)
{
    ASSERT_NE(call, nullptr);
    // An item from 720 to 11520 must be recorded from 360 to 11162: the right edge lies one pixel,
    // 2 twips, past the item's own.
    EXPECT_EQ(call->rect.left, left - 360) << call->text.toStdString();
    EXPECT_EQ(call->rect.right, right - 360 + 2) << call->text.toStdString();
}

// The text's band: drawn within the item's top and bottom (device y is negated).
void ExpectBand(const GdiCall *call, qint32 top, qint32 bottom)
{
    ASSERT_NE(call, nullptr);
    // The band 540 to 820 gives the limits -180 and -462. Higher on the page is the larger value,
    // so the text may be smaller than its band but not stick out of it.
    EXPECT_LE(call->rect.top, -(top - 360)) << call->text.toStdString();
    EXPECT_GE(call->rect.bottom, -(bottom - 360 + 2)) << call->text.toStdString();
}

// A recording printer whose NewPage fails.
class FailingPrinter : public RecordingDestination {
public:
    FailingPrinter() : RecordingDestination(LetterPage(600, 0.25)) {}

protected:
    // Raises the error that NewPage has to catch and turn into a false result, a number in the job
    // and a message.
    void startPage() override { throw VbError(482, QStringLiteral("Printer error")); }
};

} // namespace

TEST(PageFrame, FirstPageBareThenHeaderAndFooterWithoutLogo)
{
    RecordingJob rec;
    Names(rec.job);
    ASSERT_TRUE(NewPage(rec.job, rec.dc()));
    EXPECT_TRUE(rec.calls(GdiCall::DrawText).isEmpty()) << "the cover page has no header";
    EXPECT_EQ(rec.dc().GetMapMode(), MM_TWIPS);
    EXPECT_EQ(rec.dc().GetBkMode(), TRANSPARENT);

    ASSERT_TRUE(NewPage(rec.job, rec.dc()));
    EXPECT_EQ(rec.job.PageCount, 2);
    // Two pages leave a single recorded page change, as the first page needs none.
    EXPECT_EQ(rec.calls(GdiCall::NewPage).size(), 1);
    const auto drawn = rec.calls(GdiCall::DrawText);
    EXPECT_EQ(rec.texts(), (QStringList{QStringLiteral("Ann Baker"), QStringLiteral("Bob Baker-Smithson"),
                                        QStringLiteral("2001 Pelory\u2122"), QStringLiteral("Firm One"),
                                        QStringLiteral("Personal"), QStringLiteral("Firm Two"), QStringLiteral("Page 2")}));
    const GdiCall *tp = Text(drawn, QStringLiteral("Ann Baker"));
    ExpectSpan(tp, 720, 11520);
    ExpectBand(tp, 540, 820);
    // The low two bits hold the horizontal alignment: left is 0, centre 1, right 2. Left has no
    // bit of its own, so it can be told only after masking.
    EXPECT_EQ(tp->flags & 3u, unsigned(DT_CENTER));
    // Font heights are in twips, 20 to a point: 240 is 12 point, 200 is 10 point. The minus sign
    // asks GDI for the height of the characters, not of the cell.
    EXPECT_EQ(tp->font.lfHeight, -240);
    EXPECT_EQ(tp->font.lfWeight, 700);
    EXPECT_EQ(tp->font.faceName(), QStringLiteral("Arial"));
    EXPECT_EQ(tp->textColor, kNavy);
    ExpectBand(Text(drawn, QStringLiteral("Bob Baker-Smithson")), 820, 1100);
    const GdiCall *program = Text(drawn, QStringLiteral("2001 Pelory\u2122"));
    ExpectBand(program, 1100, 1380);
    EXPECT_EQ(program->font.lfHeight, -200);
    EXPECT_EQ(program->font.lfWeight, 400);
    const GdiCall *firm = Text(drawn, QStringLiteral("Firm One"));
    ExpectSpan(firm, 720, 11520);
    ExpectBand(firm, 14770, 15010);
    EXPECT_EQ(firm->flags & 3u, unsigned(DT_LEFT));
    EXPECT_EQ(Text(drawn, QStringLiteral("Personal"))->flags & 3u, unsigned(DT_RIGHT));
    ExpectBand(Text(drawn, QStringLiteral("Firm Two")), 15010, 15250);
    const GdiCall *page = Text(drawn, QStringLiteral("Page 2"));
    ExpectBand(page, 15010, 15250);
    EXPECT_EQ(page->flags & 3u, unsigned(DT_CENTER));
    EXPECT_EQ(page->textColor, 0u);
    const auto rule = rec.calls(GdiCall::LineTo);
    ASSERT_EQ(rule.size(), 1);
    // The rule runs from margin to margin, 14760 twips below the paper's top and 10 above the
    // first footer band: 14760 - 360 = 14400, negated.
    EXPECT_EQ(rule[0].rect, (RECT{360, -14400, 11160, -14400}));
    EXPECT_EQ(rule[0].pen.width, 5) << "2 pixels";
}

TEST(PageFrame, LogoPagesAlignTheNamesAndSwapTheFooter)
{
    for (const bool footer : {false, true}) {
        RecordingJob rec;
        Names(rec.job);
        rec.job.HasReportFooter = footer;
        rec.job.Logo = QImage(40, 10, QImage::Format_RGB32);
        rec.job.LogoWidth = 3240;
        rec.job.LogoHeight = 810;
        NewPage(rec.job, rec.dc());
        NewPage(rec.job, rec.dc());
        const auto pictures = rec.calls(GdiCall::PaintPicture);
        ASSERT_EQ(pictures.size(), 2) << "the logo on every page, the cover included";
        // The last two numbers are the logo's width and height, not its right and bottom edges.
        // The position is 720 less the page offset of 360, and y is not negated as it is for text.
        EXPECT_EQ(pictures[0].rect, (RECT{360, 360, 3240, 810})) << "0.5 in from the paper's edges";

        const auto drawn = rec.calls(GdiCall::DrawText);
        SIZE tp;
        SIZE sp;
        // Text is measured in the font selected at the time, so the bold 12 point of the names has
        // to go in first.
        rec.dc().SelectObject(rec.dc().CreateFontIndirect(PrintFont(QStringLiteral("Arial"), 240, 700)));
        rec.dc().GetTextExtentPoint32(QStringLiteral("Ann Baker"), -1, tp);
        rec.dc().GetTextExtentPoint32(QStringLiteral("Bob Baker-Smithson"), -1, sp);
        // Both names start at one left edge, set by the wider of them so that it ends at the right
        // margin; the extra 2 is one pixel.
        const qint32 left = 11520 - std::max(tp.cx, sp.cx) - 2;
        const GdiCall *taxpayer = Text(drawn, QStringLiteral("Ann Baker"));
        const GdiCall *spouse = Text(drawn, QStringLiteral("Bob Baker-Smithson"));
        ExpectSpan(taxpayer, left, 11520);
        ExpectSpan(spouse, left, 11520);
        EXPECT_EQ(taxpayer->flags & 3u, unsigned(DT_LEFT));
        const GdiCall *program = Text(drawn, QStringLiteral("2001 Pelory\u2122"));
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->font.lfWeight, 400);
        if (footer) {
            ExpectBand(Text(drawn, QStringLiteral("Firm One")), 14770, 15010);
            ExpectBand(Text(drawn, QStringLiteral("Firm Two")), 15010, 15250);
            ExpectBand(program, 15010, 15250);
            EXPECT_EQ(program->flags & 3u, unsigned(DT_RIGHT));
        } else {
            // The firm names are set in the job, yet without a report footer they stay away and
            // the program line takes the left place.
            EXPECT_EQ(Text(drawn, QStringLiteral("Firm One")), nullptr);
            EXPECT_EQ(Text(drawn, QStringLiteral("Firm Two")), nullptr);
            ExpectBand(program, 14770, 15010);
            EXPECT_EQ(program->flags & 3u, unsigned(DT_LEFT));
        }
        ExpectBand(Text(drawn, QStringLiteral("Personal")), 14770, 15010);
        EXPECT_EQ(Text(drawn, QStringLiteral("Page 2"))->font.lfWeight, 400);
    }
}

TEST(PageFrame, WithoutSpouseAndOnMonochromeAndBrandel)
{
    RecordingJob rec(300, 0.25, 1);
    Names(rec.job);
    rec.job.SPFirstName.clear();
    rec.job.SPLastName.clear();
    rec.job.BrandelMode = true;
    NewPage(rec.job, rec.dc());
    NewPage(rec.job, rec.dc());
    EXPECT_FALSE(rec.texts().contains(QStringLiteral(" "))) << "the spouse line is only a blank: not drawn";
    EXPECT_TRUE(rec.texts().contains(QStringLiteral("Quorrel\u2122 Organizer")));
    // In one colour the navy of the names has to give way to black, which is 0.
    for (const GdiCall &call : rec.calls(GdiCall::DrawText))
        EXPECT_EQ(call.textColor, 0u) << call.text.toStdString();
}

TEST(PageFrame, PreviewIsClearedAtEveryPage)
{
    RecordingJob rec(96, 0.0, 24, PrintDestination::Preview);
    // An inch is 1440 twips, so 96 pixels to the inch make 15 twips a pixel. Without an offset the
    // logo below stands at the full 720.
    EXPECT_EQ(rec.job.PixelTwipsX, 15);
    EXPECT_EQ(rec.job.PageOffsetX, 0);
    rec.job.Logo = QImage(40, 10, QImage::Format_RGB32);
    rec.job.LogoWidth = 2000;
    rec.job.LogoHeight = 500;
    NewPage(rec.job, rec.dc());
    NewPage(rec.job, rec.dc());
    EXPECT_EQ(rec.calls(GdiCall::Cls).size(), 2);
    EXPECT_TRUE(rec.calls(GdiCall::StartDoc).isEmpty());
    EXPECT_TRUE(rec.calls(GdiCall::NewPage).isEmpty());
    EXPECT_EQ(rec.calls(GdiCall::PaintPicture).at(1).rect, (RECT{720, 720, 2000, 500}));
}

TEST(PageFrame, FailedPageIsRecordedAndReported)
{
    FailingPrinter printer;
    PrintJobState job;
    job.NoClientData = true;
    AttachDestination(job, printer);
    // The first page succeeds even on this printer; the error comes with the change to the second.
    ASSERT_TRUE(NewPage(job, printer.hdc()));
    job.Diagnostic = true;
    DialogScript script;
    script.answer(vbOK);
    EXPECT_FALSE(NewPage(job, printer.hdc()));
    EXPECT_EQ(job.PrintError, 482);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Error encountered, print will abort.\n\n482, Printer error"));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Pelory Printout"));
    EXPECT_EQ(script.shown()[0].icon, int(vbExclamation));
}

TEST(PageFrame, PdfTextPositionsOfTheHeaderAndFooter)
{
    // Declared before the destination and so destroyed after it: the file is not removed while the
    // destination still exists.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.pdf"));
    PdfDestination pdf(path);
    PrintJobState job;
    job.NoClientData = true;
    Names(job);
    AttachDestination(job, pdf);
    NewPage(job, pdf.hdc());
    NewPage(job, pdf.hdc());
    // The document must be ended before it is read, as a PDF is complete only then.
    pdf.EndDoc();

    QString error;
    const QList<PdfWord> words = ReadPdfWords(path, &error);
    ASSERT_FALSE(words.isEmpty()) << error.toStdString();
    // Points are 20 twips. "Page 2": centred on 6120 twips, in the band 15010 to 15250.
    const PdfWord *pageWord = FindPdfWord(words, QStringLiteral("Page"), 2);
    const PdfWord *number = FindPdfWord(words, QStringLiteral("2"), 2);
    ASSERT_NE(pageWord, nullptr);
    ASSERT_NE(number, nullptr);
    // The text is read back word by word, so the middle lies halfway between the left of "Page"
    // and the right of "2". In twips it is (720 + 11520) / 2 = 6120, or 306 points.
    EXPECT_NEAR((pageWord->xMin + number->xMax) / 2, 306.0, 1.0);
    // 15010 / 20 = 750.5 and 15250 / 20 = 762.5, counted downwards from the top, with one point of
    // tolerance.
    EXPECT_GE(pageWord->yMin, 750.5 - 1.0);
    EXPECT_LE(pageWord->yMax, 762.5 + 1.0);
    // The firm at the left margin (36 pt) of the footer's first band.
    const PdfWord *firm = FindPdfWord(words, QStringLiteral("Firm"), 2);
    ASSERT_NE(firm, nullptr);
    EXPECT_NEAR(firm->xMin, 36.0, 0.5);
    EXPECT_GE(firm->yMin, 738.5 - 1.0);
    EXPECT_LE(firm->yMax, 750.5 + 1.0);
    // The section caption ends at the right margin (576 pt).
    const PdfWord *section = FindPdfWord(words, QStringLiteral("Personal"), 2);
    ASSERT_NE(section, nullptr);
    EXPECT_NEAR(section->xMax, 576.0, 1.0);
    // The taxpayer's name centred in the top band, 27 to 41 pt.
    const PdfWord *ann = FindPdfWord(words, QStringLiteral("Ann"), 2);
    const PdfWord *baker = FindPdfWord(words, QStringLiteral("Baker"), 2);
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(baker, nullptr);
    EXPECT_NEAR((ann->xMin + baker->xMax) / 2, 306.0, 1.0);
    EXPECT_GE(ann->yMin, 27.0 - 1.0);
    EXPECT_LE(ann->yMax, 41.0 + 1.0);
    EXPECT_EQ(FindPdfWord(words, QStringLiteral("Ann"), 1), nullptr) << "the cover has no header";
}
