#pragma once

#include "platform/dao/Recordset.h"
#include "platform/values/Variant.h"

// Small helpers of the store's record access.

// A column value as text, Null read as the empty text.
inline QString FieldText(const Variant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A column value with Null read as 0.
inline Variant Nz(const Variant &value)
{
    return value.isNull() ? Variant(0) : value;
}

// A panel's answer as [Panel Status] keeps it: an answer of blanks is no
// answer, kept as Null.
inline Variant PanelAnswerValue(const QString &answer)
{
    return answer.trimmed().isEmpty() ? Variant::null() : Variant(answer);
}

// Puts the first row into editing, or a new row when there is none.
inline void EditOrAdd(Recordset &rs)
{
    if (rs.Eof())
        rs.AddNew();
    else
        rs.Edit();
}

// A field name without the square brackets SQL may carry around it.
inline QString Unbracketed(const QString &name)
{
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        return name.mid(1, name.size() - 2);
    return name;
}
