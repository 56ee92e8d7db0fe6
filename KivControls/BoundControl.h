#pragma once

#include "KivControls/KivControl.h"
#include "platform/dao/DataBindable.h"

// A control with a bound property that a data control reads and writes
// (YesNo.Text, PicCommand.BoundDetailStatus, NumberBox.Value, ...). The bound
// property is a Q_PROPERTY of type Variant named at construction. Every
// notification of that property marks the control changed, so that its data
// control writes it back.
class BoundControl : public KivControl, public DataBindable {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    BoundControl(const char *boundProperty, QWidget *parent = nullptr);

    const char *BoundPropertyName() const { return m_boundProperty; }

    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;
    QString DataField() const override { return m_dataField; }
    void SetDataField(const QString &field) { m_dataField = field; }
    bool DataChanged() const override { return m_dataChanged; }
    void setDataChanged(bool changed) override { m_dataChanged = changed; }

private:
    const char *m_boundProperty;
    QString m_dataField;
    bool m_dataChanged = false;
};
