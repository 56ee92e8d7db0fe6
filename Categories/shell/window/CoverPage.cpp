/*
 * Paints the cover and turns a click on the buckle or a key press into OpenRequested. The
 * background, title, plate and buckle are drawn in paintEvent, while the two names are child
 * labels that lie above the painting. Place positions the labels and runs after a name changes and
 * after each resize. BuckleRect and PlateRect compute the shapes from the current size, so
 * painting, label placement and hit testing agree.
 */
#include "Categories/shell/window/CoverPage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Leather(96, 52, 28);
const QColor LeatherGrain(110, 62, 34);
const QColor Brass(196, 160, 72);
const QColor BrassEdge(140, 108, 40);

} // namespace

CoverPage::CoverPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picCover"));
    // Needed for keyPressEvent to receive keys, by click as well as by Tab.
    setFocusPolicy(Qt::StrongFocus);
    m_lblPreparer = new QLabel(this);
    m_lblPreparer->setObjectName(QStringLiteral("lblPreparer"));
    m_lblPreparer->setAlignment(Qt::AlignCenter);
    m_lblPreparer->setStyleSheet(QStringLiteral("QLabel { color: #f0e0b0; border: 2px solid #c4a048; padding: 6px; }"));
    QFont plate = m_lblPreparer->font();
    plate.setPointSize(16);
    plate.setBold(true);
    m_lblPreparer->setFont(plate);
    m_lblPreparer->hide();
    m_lblTaxPayer = new QLabel(this);
    m_lblTaxPayer->setObjectName(QStringLiteral("lblTaxPayer"));
    m_lblTaxPayer->setAlignment(Qt::AlignCenter);
    m_lblTaxPayer->hide();
}

// The text is set before Place, because the label's size hint depends on it.
void CoverPage::SetFirmName(const QString &name)
{
    m_lblPreparer->setText(name);
    m_lblPreparer->setVisible(!name.isEmpty());
    Place();
}

void CoverPage::SetTaxpayerName(const QString &name)
{
    m_lblTaxPayer->setText(name);
    Place();
}

QString CoverPage::TaxpayerName() const { return m_lblTaxPayer->text(); }

QRect CoverPage::BuckleRect() const
{
    // A sixth of the height, but at least 60: a cover of 800 by 600 gets a buckle 100 high at left
    // 730, top 250.
    const int h = qMax(60, height() / 6);
    return QRect(width() - 70, (height() - h) / 2, 60, h);
}

QRect CoverPage::PlateRect() const
{
    // Half the width, at most 360: a cover of 800 by 600 gets a plate at left 220, top 484, which
    // leaves 60 below it.
    const int w = qMin(360, width() / 2);
    return QRect((width() - w) / 2, height() - 60 - 56, w, 56);
}

void CoverPage::Place()
{
    // Names on the plates: 12-point type, 10-point when it does not fit.
    const QString name = m_lblTaxPayer->text();
    m_lblTaxPayer->setVisible(!name.isEmpty());
    if (!name.isEmpty()) {
        // The inset keeps the label off the plate's painted edge.
        const QRect plate = PlateRect().adjusted(2, 2, -2, -2);
        QFont font = m_lblTaxPayer->font();
        // Starts from 12 points each time, so a name shrunk earlier grows back when the cover
        // widens.
        font.setPointSize(12);
        font.setBold(true);
        if (QFontMetrics(font).horizontalAdvance(name) > plate.width())
            font.setPointSize(10);
        m_lblTaxPayer->setFont(font);
        m_lblTaxPayer->setGeometry(plate);
    }
    const QSize firm = m_lblPreparer->sizeHint();
    m_lblPreparer->setGeometry((width() - firm.width()) / 2, 14, firm.width(), firm.height());
}

void CoverPage::paintEvent(QPaintEvent *)
{
    if (m_paintLock)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Leather);
    painter.setPen(LeatherGrain);
    // Dots lie 6 apart and every second row is shifted by 3: row 0 has x = 0, 6, 12 and the row at
    // y = 6 has x = 3, 9, 15. They are collected to be drawn in one call.
    QList<QPoint> grain;
    grain.reserve((height() / 6 + 1) * (width() / 6 + 1));
    for (int y = 0; y < height(); y += 6)
        for (int x = (y / 6 % 2) * 3; x < width(); x += 6)
            grain.append(QPoint(x, y));
    painter.drawPoints(grain.constData(), int(grain.size()));

    // Title, centred between the left edge and the buckle.
    const QRect buckle = BuckleRect();
    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Brass);
    painter.drawText(QRect(0, 0, buckle.left(), height()), Qt::AlignCenter,
                     QStringLiteral("Pelory\n2001 Tax Organizer"));

    // Brass plate and buckle.
    QPainterPath plate;
    plate.addRoundedRect(PlateRect(), 8, 8);
    painter.fillPath(plate, Brass);
    painter.setPen(QPen(BrassEdge, 2));
    painter.drawPath(plate);
    QPainterPath buckleShape;
    buckleShape.addRoundedRect(buckle, 10, 10);
    painter.fillPath(buckleShape, Brass);
    painter.drawPath(buckleShape);
    // Leather painted over the middle turns the brass shape into a frame.
    painter.fillRect(buckle.adjusted(16, 14, -16, -14), Leather);

    // Corner brackets.
    painter.setPen(QPen(Brass, 3));
    painter.drawLine(width() - 40, 6, width() - 6, 6);
    painter.drawLine(width() - 6, 6, width() - 6, 40);
    painter.drawLine(width() - 40, height() - 6, width() - 6, height() - 6);
    painter.drawLine(width() - 6, height() - 6, width() - 6, height() - 40);
}

void CoverPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Place();
}

void CoverPage::mousePressEvent(QMouseEvent *event)
{
    // Clicks elsewhere on the cover do nothing.
    if (BuckleRect().contains(event->position().toPoint()))
        emit OpenRequested();
}

void CoverPage::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Codes 32 to 122 run from the blank to "z", so control characters such as Escape (27) do not
    // open the organizer.
    const bool character = text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() <= 122;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || character) {
        event->accept();
        emit OpenRequested();
        return;
    }
    // Other keys keep their usual handling.
    QWidget::keyPressEvent(event);
}
