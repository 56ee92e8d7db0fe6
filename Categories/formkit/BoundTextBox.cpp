#include "Categories/formkit/BoundTextBox.h"

#include "PLGlobal/clientdata/Resources.h"

#include <QKeyEvent>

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

BoundStateCombo::BoundStateCombo(QWidget *parent) : QComboBox(parent)
{
    Resources::LoadStateCodeNames(this);
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setDataChanged(true); });
}

Variant BoundStateCombo::boundValue() const
{
    return currentIndex() > 0 ? Variant(Resources::StateFromIndex(currentIndex(), true)) : Variant::null();
}

void BoundStateCombo::setBoundValue(const Variant &value)
{
    const QString code = ShownText(value);
    setCurrentIndex(code.isEmpty() ? -1 : Resources::IndexOfState(code, true));
}

void BoundStateCombo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        setCurrentIndex(-1);
        return;
    }
    QComboBox::keyPressEvent(event);
}

BoundComboBox::BoundComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentTextChanged, this, [this] { setDataChanged(true); });
}

Variant BoundComboBox::boundValue() const { return TextOrNull(currentText()); }

void BoundComboBox::setBoundValue(const Variant &value) { setCurrentText(ShownText(value)); }
