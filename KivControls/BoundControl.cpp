/*
 * Reaches the bound value by name through Qt's property system, so one pair of methods serves
 * controls whose value properties differ.
 */
#include "KivControls/BoundControl.h"

// Only the pointer to the name is kept, so the string must outlive the control.
BoundControl::BoundControl(const char *boundProperty, QWidget *parent)
    : KivControl(parent), m_boundProperty(boundProperty)
{
    connect(this, &KivControl::PropertyChanged, this, [this](const QString &name) {
        if (name == QLatin1String(m_boundProperty))
            m_dataChanged = true;
    });
}

Variant BoundControl::boundValue() const
{
    return property(m_boundProperty).value<Variant>();
}

void BoundControl::setBoundValue(const Variant &value)
{
    setProperty(m_boundProperty, QVariant::fromValue(value));
}
