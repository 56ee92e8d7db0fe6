/*
 * Keeps one page as an image that the device context paints on through m_painter, which stays
 * active between calls. clearPage files a copy of the page and blanks it, and paintEvent shows the
 * current image scaled to the widget.
 */
#include "platform/gdi/PreviewSurface.h"

#include <QPaintEvent>

namespace Gdi {

namespace {
constexpr int kScreenDpi = 96;
DeviceContext::Metrics ScreenPage() { return LetterPage(kScreenDpi); }
} // namespace

PreviewSurface::PreviewSurface(QWidget *parent)
    : QWidget(parent), PrintDestination(ScreenPage()),
      m_page(ScreenPage().width, ScreenPage().height, QImage::Format_RGB32)
{
    m_page.fill(Qt::white);
    m_painter.begin(&m_page);
    m_painter.setRenderHint(QPainter::Antialiasing);
    hdc().setPainter(&m_painter);
    setMinimumSize(m_page.width() / 2, m_page.height() / 2);
}

PreviewSurface::~PreviewSurface()
{
    hdc().setPainter(nullptr);
    m_painter.end();
}

QList<QImage> PreviewSurface::pages() const
{
    QList<QImage> all = m_cleared;
    all.append(m_page.copy());
    return all;
}

void PreviewSurface::clearPage()
{
    // Painting ends before the image is refilled. Beginning again resets the painter's state, so
    // the antialiasing hint is set anew; the device context still holds the same painter.
    m_painter.end();
    QImage blank(m_page.size(), m_page.format());
    blank.fill(Qt::white);
    if (m_page != blank)
        m_cleared.append(m_page.copy());
    m_page.fill(Qt::white);
    m_painter.begin(&m_page);
    m_painter.setRenderHint(QPainter::Antialiasing);
    update();
}

void PreviewSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // A page of 816 by 1056 in a widget of 816 by 528 shrinks to 408 by 528, with 204 pixels left
    // free on either side.
    const QSize fitted = m_page.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawImage(target, m_page);
}

} // namespace Gdi
