#pragma once

#include "platform/dao/DataBindable.h"

#include <QComboBox>
#include <QLineEdit>

// What a Qt input bound to a field of a data control keeps: the field's
// name and whether the user changed the value since it was loaded.
class BoundField : public DataBindable {
public:
    QString DataField() const override { return m_dataField; }
    void SetDataField(const QString &field) { m_dataField = field; }
    bool DataChanged() const override { return m_changed; }
    void setDataChanged(bool changed) override { m_changed = changed; }

private:
    QString m_dataField;
    bool m_changed = false;
};

// A text box bound to a field: the text, or Null when empty. Every change
// of the text marks it changed.
class BoundTextBox : public QLineEdit, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    explicit BoundTextBox(QWidget *parent = nullptr);

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;
};

// A list of the states ("code - name") bound to a field holding the state's
// code, Null for none. Delete or Backspace clears the choice.
class BoundStateCombo : public QComboBox, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    explicit BoundStateCombo(QWidget *parent = nullptr);

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// An editable combo bound to a field: its text, or Null when empty.
class BoundComboBox : public QComboBox, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    explicit BoundComboBox(QWidget *parent = nullptr);

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;
};
