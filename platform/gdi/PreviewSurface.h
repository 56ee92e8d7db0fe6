#pragma once

#include "platform/gdi/PrintDestination.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QWidget>

namespace Gdi {

// A preview surface: a widget showing one letter-size page at screen
// resolution (96 dpi, 15 twips a pixel) that keeps what is drawn on it.
// Cls clears it for the next page; the pages it cleared (blank ones left
// out) stay readable through pages().
class PreviewSurface : public QWidget, public PrintDestination {
    Q_OBJECT

public:
    explicit PreviewSurface(QWidget *parent = nullptr);
    ~PreviewSurface() override;

    Kind kind() const override { return Preview; }

    const QImage &page() const { return m_page; }
    // Every page cleared by Cls, oldest first, then the current one.
    QList<QImage> pages() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void clearPage() override;

private:
    QImage m_page;
    QList<QImage> m_cleared;
    QPainter m_painter;
};

} // namespace Gdi
