#pragma once

#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>

// The rows of a query, each as its columns' texts joined by "|"; a Null
// column reads as nullText.
inline QStringList QueryRows(Database &db, const QString &sql, const QString &nullText = QString())
{
    QStringList rows;
    auto rs = db.OpenRecordset(sql, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i)
            values << (rs->value(i).isNull() ? nullText : rs->value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
