/*
 * Drives a PicCommand button through its setters, its properties and real mouse and key events,
 * and checks the outcome largely by reading pixels from a picture of the control. The fixture
 * gives each test a new host window and a button of 200 by 30 pixels, so expected positions can be
 * worked out by hand from that size. Other tests count signals: Click must come once for each
 * press, and property notifications must come in a fixed order, or not at all while properties are
 * being loaded.
 */
#include "KivControls/OleColor.h"
#include "KivControls/PicCommand.h"
#include "tests/KivControls/ControlTestSupport.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace KivControls;

namespace {

class PicCommandTest : public ::testing::Test {
protected:
    // The fixed size puts the middle of the button at x = 100, y = 15, which the pixel checks rely
    // on. Focus goes to the host's other widget last, after activation, because a focused button
    // draws different edges and a focus rectangle.
    void SetUp() override
    {
        cmd = new PicCommand(&host);
        cmd->setGeometry(10, 10, 200, 30);
        cmd->SetFont(CrispFont());
        cmd->SetCaption("Details...");
        host.Activate();
        host.other->setFocus();
    }
    // Centre column of the caption's text pixels, which have the button-text colour.
    double CaptionCentre()
    {
        // Only pixels of exactly the button-text colour count, so the caption needs a font whose
        // strokes are not blended with the background.
        const QImage shot = Shot(*cmd);
        const QRgb ink = SystemColor(SysColor::ButtonText).rgb();
        int first = -1, last = -1;
        // Starting at x = 20 passes over the status picture, which covers columns 3 to 17, and the
        // margins keep the button's edges out. Going column by column makes the first hit the
        // leftmost ink and the last hit the rightmost.
        for (int x = 20; x < cmd->width() - 5; ++x)
            for (int y = 4; y < cmd->height() - 4; ++y)
                if (shot.pixel(x, y) == ink) {
                    if (first < 0) {
                        first = x;
                    }
                    last = x;
                }
        // Dividing by 2.0 keeps half pixels: ink from 80 to 121 gives 100.5. Without any ink the
        // result is -1.
        return (first + last) / 2.0;
    }

    HostWindow host;
    // Created with the host as its parent and not deleted here.
    PicCommand *cmd = nullptr;
};

TEST_F(PicCommandTest, CheckMarkButtonShowsTheStatusPicture)
{
    // Row 3, column 0 of both status glyphs is inked; the picture sits at
    // x = left + gap (1) + 2 and is centred by its layout height 10.
    const QPoint glyph(3, (30 - 10) / 2 + 3);
    struct Case {
        DetailStatusEnums status;
        QRgb colour;
    } cases[] = {
        {Blank, SystemColor(SysColor::ButtonFace).rgb()},
        {Partial, qRgb(0x80, 0x80, 0)},
        {Complete, qRgb(0, 0x80, 0)},
        {static_cast<DetailStatusEnums>(7), SystemColor(SysColor::ButtonFace).rgb()},
    };
    // The order matters: 7, which is no named status, follows Complete, so a check mark left over
    // from the case before would show as green instead of the button face.
    for (const Case &c : cases) {
        cmd->SetDetailStatus(c.status);
        EXPECT_EQ(Shot(*cmd).pixel(glyph), c.colour) << c.status;
    }
}

// Runs with QT_SCALE_FACTOR=2 (ctest: kivctls_scale_two): the status picture
// is drawn from its picture at twice the size, not blown up from the small
// one, so its edges stay sharp.
TEST_F(PicCommandTest, AtScaleTwoTheStatusPictureHasItsOwnPixels)
{
    if (cmd->devicePixelRatioF() < 2)
        GTEST_SKIP() << "the screen is not at 200 %";
    cmd->SetDetailStatus(Complete);
    // RGB32 makes pixel() return opaque values that compare directly with qRgb.
    const QImage shot = cmd->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb green = qRgb(0, 0x80, 0);
    const QRgb face = SystemColor(SysColor::ButtonFace).rgb();
    // The 15 by 10 check mark at x = 3, y = 10, in 2 by 2 blocks of device pixels.
    int splitBlocks = 0;
    // x and y count logical pixels: (3, 10) stands for the device pixels (6, 20) to (7, 21). Each
    // of the four must be pure green or pure face colour, since smooth scaling would leave
    // mixtures.
    for (int y = 10; y < 20; ++y) {
        for (int x = 3; x < 18; ++x) {
            const QRgb block[] = {shot.pixel(2 * x, 2 * y), shot.pixel(2 * x + 1, 2 * y),
                                  shot.pixel(2 * x, 2 * y + 1), shot.pixel(2 * x + 1, 2 * y + 1)};
            for (QRgb p : block)
                ASSERT_TRUE(p == green || p == face) << "blended pixel at " << x << "," << y;
            // The bool adds 1 for a block whose four pixels are not all alike.
            splitBlocks += !(block[0] == block[1] && block[0] == block[2] && block[0] == block[3]);
        }
    }
    // A picture blown up from the small one has no block of two colours.
    EXPECT_GT(splitBlocks, 0);
}

TEST_F(PicCommandTest, CaptionMovesRightBy16PixelsHalvedWhenAStatusShows)
{
    // Measured before the status is set, so the second check compares two positions of the same
    // caption and does not depend on how its letters fill their width.
    const double blank = CaptionCentre();
    EXPECT_NEAR(blank, 100, 3);
    cmd->SetDetailStatus(Complete);
    EXPECT_NEAR(CaptionCentre() - blank, 8, 1);
}

TEST_F(PicCommandTest, WideCaptionLeavesNoGapBeforeThePicture)
{
    cmd->SetPictureType(Plus);
    // Plus glyph: its left edge is inked on rows 6 to 11; y0 = (30 - 18) / 2.
    const int y = (30 - 18) / 2 + 8;
    QImage shot = Shot(*cmd);
    // The free width is split into three equal gaps: before the picture, between picture and
    // caption, and after the caption. A caption 50 pixels wide would give (200 - 50 - 18) / 3 =
    // 44, and the inked column would be 46.
    const int gap = (200 - QFontMetrics(cmd->font()).horizontalAdvance("Details...") - 18) / 3;
    EXPECT_EQ(shot.pixel(gap + 2, y), qRgb(0, 0x80, 0));
    // Sixty wide letters exceed the button, so the formula above would turn negative. The gap must
    // stop at 0, which puts the inked column at x = 2.
    cmd->SetCaption(QString(60, 'W'));
    shot = Shot(*cmd);
    EXPECT_EQ(shot.pixel(2, y), qRgb(0, 0x80, 0));
}

TEST_F(PicCommandTest, BoundDetailStatusIsNeverNull)
{
    QSignalSpy notified(cmd, &KivControl::PropertyChanged);
    cmd->SetBoundDetailStatus(Variant(2));
    EXPECT_EQ(cmd->DetailStatus(), Complete);
    cmd->SetBoundDetailStatus(Variant::null());
    EXPECT_EQ(cmd->DetailStatus(), Blank);
    EXPECT_EQ(cmd->BoundDetailStatus(), Variant(0));
    cmd->SetBoundDetailStatus(Variant(1.0));
    EXPECT_EQ(cmd->DetailStatus(), Partial);
    // Three assignments give two notifications each, DetailStatus first and BoundDetailStatus
    // second.
    ASSERT_EQ(notified.count(), 6);
    EXPECT_EQ(notified[0][0].toString(), "DetailStatus");
    EXPECT_EQ(notified[1][0].toString(), "BoundDetailStatus");
}

TEST_F(PicCommandTest, ValueTruePressesTheButtonOnce)
{
    int clicks = 0;
    bool valueInClick = false;
    QObject::connect(cmd, &PicCommand::Click, [&] {
        ++clicks;
        valueInClick = cmd->Value();
    });
    // The press happens inside the setter, so the handler has already run when the next line
    // counts. Value reads true only during that Click and is false again afterwards.
    cmd->SetValue(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(valueInClick);
    EXPECT_FALSE(cmd->Value());
    cmd->SetValue(false);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(cmd->Button(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(cmd->Button(), Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
}

TEST_F(PicCommandTest, EdgesShowIdlePressedAndFocusedStates)
{
    const QRgb face = SystemColor(SysColor::ButtonFace).rgb();
    const QRgb shadow = SystemColor(SysColor::ButtonShadow).rgb();
    const QRgb light = SystemColor(SysColor::ButtonHighlight).rgb();
    const QRgb black = qRgb(0, 0, 0);
    // The bottom right pixel of a 200 by 30 button.
    const int r = 199, b = 29;
    struct Case {
        const char *what;
        ButtonPictureTypeEnums type;
        bool focus, press;
        QRgb outer, inner, outerBottomRight;
    } cases[] = {
        {"idle", CheckMark, false, false, light, face, black},
        {"focused", CheckMark, true, false, black, light, black},
        {"pressed and focused", CheckMark, true, true, black, shadow, black},
        {"note focused", Note, true, false, light, face, black},
        {"note pressed", Note, true, true, shadow, black, light},
    };
    for (const Case &c : cases) {
        cmd->SetPictureType(c.type);
        if (c.focus)
            cmd->Button()->setFocus();
        else
            host.other->setFocus();
        // setDown shows the pressed look without a click. It is undone at the end of each round so
        // that the next case starts with the button up.
        cmd->Button()->setDown(c.press);
        const QImage shot = Shot(*cmd);
        EXPECT_EQ(shot.pixel(0, 0), c.outer) << c.what;
        EXPECT_EQ(shot.pixel(1, 1), c.inner) << c.what;
        EXPECT_EQ(shot.pixel(r, b), c.outerBottomRight) << c.what;
        const bool focusShown = c.type != Note && c.focus;
        // The focus rectangle is drawn 4 pixels inside the button.
        EXPECT_EQ(shot.pixel(4, 4) != face, focusShown) << c.what;
        cmd->Button()->setDown(false);
    }
}

TEST_F(PicCommandTest, DisabledButtonEmbossesItsCaptionAndKeepsItsPicture)
{
    cmd->SetDetailStatus(Complete);
    cmd->SetEnabled(false);
    const QImage shot = Shot(*cmd);
    QSet<QRgb> colours;
    // Columns from 25 on hold only the caption, as the picture ends at column 17. The disabled
    // caption must contain the shadow colour and no pixel in the normal text colour.
    for (int y = 4; y < shot.height() - 4; ++y) // inside the edges
        for (int x = 25; x < 190; ++x)
            colours.insert(shot.pixel(x, y));
    EXPECT_TRUE(colours.contains(SystemColor(SysColor::ButtonShadow).rgb()));
    EXPECT_FALSE(colours.contains(SystemColor(SysColor::ButtonText).rgb()));
    EXPECT_EQ(shot.pixel(3, (30 - 10) / 2 + 3), qRgb(0, 0x80, 0));
}

TEST_F(PicCommandTest, PersistedProperties)
{
    PicCommand fresh;
    // The name must be set before InitProperties, which takes the first caption from it.
    fresh.setObjectName("cmdTpDisabledMore");
    fresh.InitProperties();
    EXPECT_EQ(fresh.Caption(), "cmdTpDisabledMore");

    PicCommand loaded;
    QSignalSpy notified(&loaded, &KivControl::PropertyChanged);
    loaded.ReadProperties(PropertyBag{{"DetailStatus", 1}, {"PictureType", 3}, {"Enabled", false}, {"Caption", "Notes"}});
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(loaded.DetailStatus(), Partial);
    EXPECT_EQ(loaded.PictureType(), Note);
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_FALSE(loaded.Button()->isEnabled());
    EXPECT_TRUE(loaded.isEnabled()); // its own window stays enabled
    PropertyBag bag;
    loaded.WriteProperties(bag);
    // The comparison includes the order of the names, so moving a write in WriteProperties fails
    // here.
    EXPECT_EQ(bag.Names(), QStringList({"DetailStatus", "PictureType", "Enabled", "Caption"}));
}

} // namespace
