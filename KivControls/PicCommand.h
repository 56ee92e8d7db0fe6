#pragma once

#include "KivControls/DrawRoutines.h"
#include "KivControls/BoundControl.h"
#include "KivControls/SubClass.h"
#include "platform/values/Variant.h"

#include <QImage>

class QPushButton;

// Push button with a picture left of its caption. With PictureType CheckMark
// the picture shows DetailStatus (none, partial mark, check mark); the other
// types show a fixed picture. The control draws its inner button `cmd`
// completely itself. BoundDetailStatus is the bound twin of DetailStatus.
class PicCommand : public BoundControl, private ISubClass {
    Q_OBJECT
    Q_PROPERTY(KivControls::DetailStatusEnums DetailStatus READ DetailStatus WRITE SetDetailStatus)
    Q_PROPERTY(Variant BoundDetailStatus READ BoundDetailStatus WRITE SetBoundDetailStatus)
    Q_PROPERTY(KivControls::ButtonPictureTypeEnums PictureType READ PictureType WRITE SetPictureType)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Value READ Value WRITE SetValue)

public:
    using DetailStatusEnums = KivControls::DetailStatusEnums;
    using ButtonPictureTypeEnums = KivControls::ButtonPictureTypeEnums;

    explicit PicCommand(QWidget *parent = nullptr);
    ~PicCommand() override;

    DetailStatusEnums DetailStatus() const { return m_detailStatus; }
    void SetDetailStatus(DetailStatusEnums status);
    Variant BoundDetailStatus() const;
    void SetBoundDetailStatus(const Variant &status);
    ButtonPictureTypeEnums PictureType() const { return m_pictureType; }
    void SetPictureType(ButtonPictureTypeEnums type);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    // True while the inner button is pressed (held down or being clicked).
    bool Value() const;
    // True presses the button: Click is raised before this returns.
    void SetValue(bool value);

    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    // The inner button (the control's focus proxy).
    QPushButton *Button() const { return m_cmd; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    QSize sizeHint() const override;

    // Draws the button as an owner-drawn item (its edges, face, caption,
    // picture and focus rectangle).
    void DrawButton(const OwnerDrawItem &item);

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ButtonPicture {
        QImage picture;
        int width = 0;  // layout size reserved for the picture
        int height = 0;
        bool showsFocus = true;
    };
    // The picture for a device of that pixel ratio (the layout size is the same).
    ButtonPicture CurrentPicture(qreal devicePixelRatio = 1) const;
    bool WndProc(QWidget *hwnd, QEvent *event) override;
    void PaintInnerButton();
    static void DrawButtonBorder(QPainter &painter, QRect &rect, bool focused, bool pressed);

    QPushButton *m_cmd;
    SubClassSlot m_cmdSlot;
    DetailStatusEnums m_detailStatus = KivControls::Blank;
    ButtonPictureTypeEnums m_pictureType = KivControls::CheckMark;
    QString m_caption;
    bool m_clicking = false;
};
