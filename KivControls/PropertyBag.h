#pragma once

#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>

// The persisted properties of one control: names and values in the order they
// were written. A form definition fills one and hands it to ReadProperties.
class PropertyBag {
public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<QPair<QString, QVariant>> entries);

    // The stored value, or `defaultValue` when the name is absent.
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;

    // Stores the value; with a default, a value equal to it is not stored
    // (and an earlier entry of that name is removed).
    void WriteProperty(const QString &name, const QVariant &value,
                       const std::optional<QVariant> &defaultValue = std::nullopt);

    bool Contains(const QString &name) const;
    QStringList Names() const;
    bool IsEmpty() const { return m_entries.isEmpty(); }

private:
    qsizetype IndexOf(const QString &name) const;

    QList<QPair<QString, QVariant>> m_entries;
};

// Writes "Font" only when `font` differs from the container's `ambient` font
// in size, weight, italic, name, strikethrough or underline (compared in that
// order); otherwise writes nothing.
void WriteFontProperty(PropertyBag &bag, const QFont &font, const QFont &ambient);

// True when the two fonts agree in every property that WriteFontProperty compares.
bool SameFontProperties(const QFont &a, const QFont &b);
