#include "Categories/formkit/BoundTextBox.h"

namespace {

Variant TextOrNull(const QString &text) { return text.isEmpty() ? Variant::null() : Variant(text); }

QString ShownText(const Variant &value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

} // namespace

BoundTextBox::BoundTextBox(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { setDataChanged(true); });
}

Variant BoundTextBox::boundValue() const { return TextOrNull(text()); }

void BoundTextBox::setBoundValue(const Variant &value) { setText(ShownText(value)); }

BoundComboBox::BoundComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentTextChanged, this, [this] { setDataChanged(true); });
}

Variant BoundComboBox::boundValue() const { return TextOrNull(currentText()); }

void BoundComboBox::setBoundValue(const Variant &value) { setCurrentText(ShownText(value)); }
