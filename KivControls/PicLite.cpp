/*
 * Keeps a picture beside a copy in which one colour is swapped for another, and paints the copy at
 * the top left corner. The setters and ReadProperties change the inputs and then call
 * RebuildResult, so painting does no pixel work. m_picture itself is not recoloured, so each
 * rebuild starts from the original pixels.
 */
#include "KivControls/PicLite.h"

#include "KivControls/ControlMessage.h"

#include <QPainter>
#include <QPixmap>

PicLite::PicLite(QWidget *parent) : KivControl(parent) {}

void PicLite::SetPicture(const QImage &picture)
{
    m_picture = picture;
    RebuildResult();
    update();
    NotifyPropertyChanged(QStringLiteral("Picture"));
}

void PicLite::SetMaskColor(OleColor color)
{
    SetColorInput(m_maskColor, color, QStringLiteral("MaskColor"));
}

void PicLite::SetReplaceColor(OleColor color)
{
    SetColorInput(m_replaceColor, color, QStringLiteral("ReplaceColor"));
}

void PicLite::SetColorInput(OleColor &field, OleColor color, const QString &name)
{
    // An unchanged colour costs no rebuild and sends no notification.
    if (color == field)
        return;
    field = color;
    RebuildResult();
    update();
    NotifyPropertyChanged(name);
}

void PicLite::SetAppTitle(const QString &newTitle)
{
    SetMessageTitle(newTitle);
}

void PicLite::RebuildResult()
{
    // Cleared first, so that without a picture no old result stays behind and paintEvent draws
    // nothing.
    m_result = QImage();
    if (m_picture.isNull())
        return;
    // The loop below reads each pixel as a 32-bit QRgb, which this format guarantees.
    QImage copy = m_picture.convertToFormat(QImage::Format_RGB32);
    // System colours are resolved now; a later change of them needs a new input.
    const QRgb mask = TranslateColor(m_maskColor).rgb() & RGB_MASK;
    const QRgb replacement = TranslateColor(m_replaceColor).rgb();
    for (int y = 0; y < copy.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x) {
            // The top byte is masked off on both sides: a pixel 0xffff00ff matches the mask
            // 0x00ff00ff.
            if ((line[x] & RGB_MASK) == mask)
                line[x] = replacement;
        }
    }
    m_result = copy;
}

void PicLite::InitProperties() {}

void PicLite::ReadProperties(const PropertyBag &bag)
{
    const QVariant picture = bag.ReadProperty(QStringLiteral("Picture"));
    // The type is tested too, because a QImage variant can also convert to QPixmap. A missing
    // entry ends as a null image.
    if (picture.canConvert<QPixmap>() && picture.typeId() == QMetaType::QPixmap)
        m_picture = picture.value<QPixmap>().toImage();
    else
        m_picture = picture.value<QImage>();
    // The colours are assigned directly, so one rebuild serves all three inputs.
    m_replaceColor = bag.ReadProperty(QStringLiteral("ReplaceColor"), 0u).toUInt();
    m_maskColor = bag.ReadProperty(QStringLiteral("MaskColor"), 0u).toUInt();
    RebuildResult();
    update();
}

void PicLite::WriteProperties(PropertyBag &bag) const
{
    if (!m_picture.isNull())
        bag.WriteProperty(QStringLiteral("Picture"), m_picture);
    bag.WriteProperty(QStringLiteral("ReplaceColor"), m_replaceColor, 0u);
    bag.WriteProperty(QStringLiteral("MaskColor"), m_maskColor, 0u);
}

void PicLite::paintEvent(QPaintEvent *)
{
    if (m_result.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_result);
}
