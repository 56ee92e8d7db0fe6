#pragma once

#include "platform/values/Variant.h"

#include <QString>

class Data;

// What a bound control offers its data control: the bound value, the name of
// the field it shows (DataField) and whether the user changed it since the
// data control last loaded it (DataChanged). A control binds with Data::bind.
class DataBindable {
public:
    virtual Variant boundValue() const = 0;
    virtual void setBoundValue(const Variant &value) = 0;
    virtual QString DataField() const = 0;
    virtual bool DataChanged() const = 0;
    virtual void setDataChanged(bool changed) = 0;

    // The data control this control is bound to, or null.
    Data *DataSource() const { return m_dataSource; }

protected:
    DataBindable() = default;
    DataBindable(const DataBindable &) = delete;
    DataBindable &operator=(const DataBindable &) = delete;
    virtual ~DataBindable(); // leaves its data control

private:
    friend class Data;
    Data *m_dataSource = nullptr;
};
