#pragma once

#include "KivControls/KivEnums.h"
#include "KivControls/OleColor.h"
#include "KivControls/PropertyBag.h"

#include <QFont>
#include <QString>
#include <QWidget>

// Screen pixels are counted as 15 twips (96 dpi).
constexpr int TwipsPerPixel = 15;

// What every control of the library shares: the property-changed
// notification, the ambient properties of its container, persistence through
// a property bag, and the members Enabled, Font and Tag.
//
// A control notifies every change of a persisted or bound property through
// NotifyPropertyChanged(name), which emits PropertyChanged(name).
class KivControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)

public:
    explicit KivControl(QWidget *parent = nullptr);

    // A new control (placed on a design surface): the defaults.
    virtual void InitProperties();
    // A loaded control: its persisted properties; absent names take defaults.
    virtual void ReadProperties(const PropertyBag &bag);
    // The persisted properties, each omitted when it holds its default.
    virtual void WriteProperties(PropertyBag &bag) const;

    // Ambient properties of the container. A control is in run mode unless
    // its container is a design surface.
    bool AmbientUserMode() const { return m_userMode; }
    void SetAmbientUserMode(bool userMode) { m_userMode = userMode; }
    // The container's font (the application font without a container).
    QFont AmbientFont() const;

    // The window that stands for the control (its own unless a control says otherwise).
    virtual QWidget *hwnd() { return this; }

    // The control's own enabled state (a disabled container does not change it).
    virtual bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    virtual void SetEnabled(bool enabled);
    QFont Font() const { return font(); }
    void SetFont(const QFont &font);
    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }

    // Repaints the control.
    Q_INVOKABLE virtual void Refresh() { update(); }

signals:
    // A persisted or bound property changed (the container's notification).
    void PropertyChanged(const QString &propertyName);

protected:
    // The control's own handling of an event: a store that fails in it (a
    // handler of the control's Click or Change) ends the event there.
    bool event(QEvent *event) override;

    void NotifyPropertyChanged(const QString &propertyName);

    // Let of a colour property: stores it, notifies `name`, repaints.
    void SetColorProperty(OleColor &field, OleColor value, const QString &name);

    // Reads "Font" with the ambient font as default: without an entry the
    // control follows its container's font.
    void ReadFontProperty(const PropertyBag &bag);

private:
    bool m_userMode = true;
    QString m_tag;
};
