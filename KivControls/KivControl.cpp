/*
 * Implements what the controls share: a font that follows the container, change notifications and
 * guarded event handling. The setters here store the value, then notify, then repaint, so a
 * listener reading the property back gets the new value. ReadProperties and WriteProperties cover
 * just the font here.
 */
#include "KivControls/KivControl.h"

#include "KivControls/SharedPictures.h"

#include "platform/ui/EventBoundary.h"

#include <QApplication>

KivControl::KivControl(QWidget *parent) : QWidget(parent)
{
    StartKivLibrary();
}

void KivControl::InitProperties()
{
    setFont(QFont()); // follows the container's font
}

void KivControl::ReadProperties(const PropertyBag &bag)
{
    ReadFontProperty(bag);
}

void KivControl::WriteProperties(PropertyBag &bag) const
{
    WriteFontProperty(bag, font(), AmbientFont());
}

QFont KivControl::AmbientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void KivControl::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    NotifyPropertyChanged(QStringLiteral("Enabled"));
    update();
}

void KivControl::SetFont(const QFont &font)
{
    setFont(font);
    NotifyPropertyChanged(QStringLiteral("Font"));
    Refresh();
}

bool KivControl::event(QEvent *event)
{
    // Starts as true so that an event cut short by a failure counts as handled and Qt does not
    // offer it to the parent.
    bool handled = true;
    EventBoundary::Run([&] { handled = QWidget::event(event); });
    return handled;
}

void KivControl::NotifyPropertyChanged(const QString &propertyName)
{
    emit PropertyChanged(propertyName);
}

void KivControl::SetColorProperty(OleColor &field, OleColor value, const QString &name)
{
    field = value;
    NotifyPropertyChanged(name);
    update();
}

void KivControl::ReadFontProperty(const PropertyBag &bag)
{
    const QVariant font = bag.ReadProperty(QStringLiteral("Font"));
    // An entry that is not a font is treated like a missing one.
    if (font.canConvert<QFont>() && font.isValid())
        setFont(font.value<QFont>());
    else
        setFont(QFont());
}
