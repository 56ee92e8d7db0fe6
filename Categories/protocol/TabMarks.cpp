#include "Categories/protocol/TabMarks.h"

#include "KivControls/OleColor.h"
#include "KivControls/PicLite.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

// The pictures' background, replaced by the tab's colour.
const QColor MaskColor(255, 0, 255);
const QColor ActiveMark(0, 0, 255);
const QColor InactiveMark(255, 255, 255);
// The outline that keeps a white mark clear of a light tab colour.
const QColor Outline(0, 0, 0);

// The mark's shape in a 15 by 15 box.
QPainterPath Shape(bool complete)
{
    QPainterPath path;
    if (complete) {
        path.moveTo(2.5, 7.5);
        path.lineTo(6, 11);
        path.lineTo(12.5, 3.5);
    } else {
        path.moveTo(3, 2.5);
        path.lineTo(12.5, 7.5);
        path.lineTo(3, 12.5);
        path.closeSubpath();
    }
    return path;
}

// Drawn without smoothing: every pixel is the mask, the outline or the mark,
// so that the mask colour alone is replaced.
QImage Draw(bool complete, bool active, int scale)
{
    QImage image(TabMarks::MarkSize * scale, TabMarks::MarkSize * scale, QImage::Format_RGB32);
    image.fill(MaskColor);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(scale, scale);
    const QPainterPath shape = Shape(complete);
    const QColor mark = active ? ActiveMark : InactiveMark;
    const qreal width = complete ? 2.5 : 1.5;
    if (!active) {
        painter.setPen(QPen(Outline, width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(complete ? Qt::NoBrush : QBrush(Outline));
        painter.drawPath(shape);
    }
    painter.setPen(QPen(mark, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(complete ? Qt::NoBrush : QBrush(mark));
    painter.drawPath(shape);
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}

// The drawn pictures of bmpComplete and bmpPartial, at each scale.
const QImage &Drawn(bool complete, bool active, int scale)
{
    static std::array<QImage, 8> drawn;
    QImage &image = drawn[(complete ? 4 : 0) + (active ? 2 : 0) + (scale - 1)];
    if (image.isNull())
        image = Draw(complete, active, scale);
    return image;
}

} // namespace

namespace TabMarks {

QImage Mark(int completion, bool active, const QColor &background, qreal devicePixelRatio)
{
    if (completion != 1 && completion != 2)
        return {};
    PicLite picture;
    picture.setObjectName(completion == 2 ? QStringLiteral("bmpComplete") : QStringLiteral("bmpPartial"));
    picture.SetMaskColor(ToOleColor(MaskColor));
    picture.SetPicture(Drawn(completion == 2, active, devicePixelRatio >= 1.5 ? 2 : 1));
    picture.SetReplaceColor(ToOleColor(background));
    return picture.ResultPicture();
}

} // namespace TabMarks
