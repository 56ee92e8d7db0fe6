#pragma once

#include "KivControls/KivControl.h"

#include <QImage>

// Picture holder that recolours one colour: ResultPicture is Picture with
// every pixel of MaskColor replaced by ReplaceColor. It also carries the
// library-wide SetAppTitle, the caption of the library's message boxes.
class PicLite : public KivControl {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(quint32 MaskColor READ MaskColor WRITE SetMaskColor)
    Q_PROPERTY(quint32 ReplaceColor READ ReplaceColor WRITE SetReplaceColor)
    Q_PROPERTY(QImage ResultPicture READ ResultPicture)

public:
    explicit PicLite(QWidget *parent = nullptr);

    QImage Picture() const { return m_picture; }
    void SetPicture(const QImage &picture);
    OleColor MaskColor() const { return m_maskColor; }
    void SetMaskColor(OleColor color);
    OleColor ReplaceColor() const { return m_replaceColor; }
    void SetReplaceColor(OleColor color);
    QImage ResultPicture() const { return m_result; }

    Q_INVOKABLE void SetAppTitle(const QString &newTitle);

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetColorInput(OleColor &field, OleColor color, const QString &name);
    void RebuildResult();

    QImage m_picture;
    OleColor m_maskColor = 0;
    OleColor m_replaceColor = 0;
    QImage m_result;
};
