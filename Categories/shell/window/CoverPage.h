#pragma once

#include <QWidget>

class QLabel;

// The organizer's cover while no file is open: a leather tile, the firm's
// name plate, the title, the brass plate with the taxpayer's name and the
// buckle that opens the organizer.
class CoverPage : public QWidget {
    Q_OBJECT

public:
    explicit CoverPage(QWidget *parent = nullptr);

    void SetFirmName(const QString &name);
    void SetTaxpayerName(const QString &name);
    QString TaxpayerName() const;
    // While set the cover does not repaint.
    void SetPaintLock(bool locked) { m_paintLock = locked; }

signals:
    // The buckle was clicked, or Enter or a character key pressed.
    void OpenRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRect BuckleRect() const;
    QRect PlateRect() const;
    void Place();

    QLabel *m_lblPreparer = nullptr;
    QLabel *m_lblTaxPayer = nullptr;
    bool m_paintLock = false;
};
