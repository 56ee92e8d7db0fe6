/*
 * Checks how PicLite derives a result picture from a source picture by swapping one exact colour
 * for another. Most tests feed it the four-pixel sample and read single pixels of ResultPicture.
 * The result is kept until an input is set anew, which decides when notifications come and when a
 * system colour is looked up.
 */
#include "KivControls/PicLite.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Four pixels: black, pure red, almost red, white.
QImage sample()
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    image.setPixel(2, 0, qRgb(254, 0, 0));
    image.setPixel(3, 0, qRgb(255, 255, 255));
    return image;
}

TEST(PicLiteTest, ReplacesExactlyTheMaskColour)
{
    PicLite lite;
    lite.SetPicture(sample());
    // Defaults (both black): the result looks like the picture.
    EXPECT_EQ(lite.ResultPicture(), sample());

    // These colours carry red in the lowest byte, the reverse of qRgb, so 0x0000FF is red and
    // 0xFF0000 is blue.
    lite.SetMaskColor(0x0000FF);    // red
    lite.SetReplaceColor(0x00FF00); // green
    const QImage result = lite.ResultPicture();
    EXPECT_EQ(result.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(result.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(result.pixel(2, 0), qRgb(254, 0, 0)); // near colours stay
    EXPECT_EQ(result.pixel(3, 0), qRgb(255, 255, 255));
    EXPECT_EQ(lite.Picture(), sample()); // source untouched

    // The control paints the result at its top-left corner.
    lite.resize(6, 3);
    const QImage shot = lite.grab().toImage();
    EXPECT_EQ(shot.pixel(1, 0), qRgb(0, 255, 0));
}

TEST(PicLiteTest, UnchangedColourNeitherRebuildsNorNotifies)
{
    PicLite lite;
    lite.SetPicture(sample());
    QSignalSpy changed(&lite, &KivControl::PropertyChanged);
    // Both colours are already 0, so neither call may notify. SetPicture makes no such comparison.
    lite.SetMaskColor(0);
    lite.SetReplaceColor(0);
    EXPECT_EQ(changed.count(), 0);
    lite.SetMaskColor(0xFFFFFF);
    lite.SetPicture(lite.Picture()); // the same picture notifies again
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toString(), "MaskColor");
    EXPECT_EQ(changed[1][0].toString(), "Picture");
}

TEST(PicLiteTest, EmptyPictureEmptiesTheResult)
{
    PicLite lite;
    lite.SetPicture(sample());
    lite.SetPicture(QImage());
    EXPECT_TRUE(lite.ResultPicture().isNull());
}

TEST(PicLiteTest, SystemReplaceColourIsResolvedWhenTheResultIsBuilt)
{
    PicLite lite;
    lite.SetPicture(sample());
    // The palette belongs to the whole application, so it is saved here and put back at the end
    // for the tests that follow.
    const QPalette saved = QGuiApplication::palette();
    // The high bit marks a system colour index instead of an RGB value. The mask is still black,
    // so pixel 0 takes the colour.
    lite.SetReplaceColor(0x8000000F); // button face
    const QRgb face = saved.color(QPalette::Button).rgb();
    EXPECT_EQ(lite.ResultPicture().pixel(0, 0), face);

    QPalette changed = saved;
    changed.setColor(QPalette::Button, QColor(1, 2, 3));
    QGuiApplication::setPalette(changed);
    EXPECT_EQ(lite.ResultPicture().pixel(0, 0), face); // no input changed
    lite.SetMaskColor(0xFFFFFF); // a new input: the white pixel gets today's button face
    EXPECT_EQ(lite.ResultPicture().pixel(3, 0), qRgb(1, 2, 3));
    QGuiApplication::setPalette(saved);
}

TEST(PicLiteTest, PropertiesRoundTripThroughTheBag)
{
    PicLite lite;
    PropertyBag empty;
    lite.WriteProperties(empty);
    EXPECT_TRUE(empty.IsEmpty()); // all defaults

    lite.ReadProperties(PropertyBag{{"Picture", sample()}, {"MaskColor", 0x0000FFu}, {"ReplaceColor", 0xFF0000u}});
    EXPECT_EQ(lite.ResultPicture().pixel(1, 0), qRgb(0, 0, 255));
    PropertyBag bag;
    lite.WriteProperties(bag);
    // Names are compared in written order, which differs from the order they were read in.
    EXPECT_EQ(bag.Names(), QStringList({"Picture", "ReplaceColor", "MaskColor"}));
}

} // namespace
