#include "KivControls/KivControl.h"

#include "KivControls/EditBoxControl.h"
#include "KivControls/SharedPictures.h"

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
    if (font.canConvert<QFont>() && font.isValid())
        setFont(font.value<QFont>());
    else
        setFont(QFont());
}

bool JudgesItsInput(const QWidget *control)
{
    return control && (control->inherits("DateBox") || control->inherits("NumberBox") ||
                       control->inherits("PercentBox") || control->inherits("CurrencyBox"));
}

QString RefusalOf(QWidget *control)
{
    auto *box = JudgesItsInput(control) ? qobject_cast<EditBoxControl *>(control) : nullptr;
    return box ? box->Refusal() : QString();
}
