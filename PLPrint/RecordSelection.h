#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QString>

struct GroupParameters;
struct PrintJobState;

// A WHERE clause being built, with the values bound to its "?" marks in order.
struct SqlWhere {
    QString Text;
    QList<Variant> Parameters;
};

// Appends one condition to a WHERE clause: alone into an empty clause,
// after a blank when it starts with "OR " or "AND ", else after " AND ".
// A condition of blanks adds nothing. With a client table name, a
// criterion in the print definitions' link syntax ("[Field]*condition")
// adds only its condition, a bare "[Field]" adds nothing, and a condition
// naming a field the table lacks is left out.
void AddCriteria(PrintJobState &job, SqlWhere &where, const QString &criteria,
                 const QList<Variant> &parameters = {}, const QString *tableName = nullptr);

// A column the selection adds to a group's rows when an item names it (a
// caption "Payment {[Row Place]}", "Payment {[Row Place]*4-3}"): the row's
// place among its item's rows (those sharing its Child Entity Field) of its
// group in table order, as a grid of the item's rows numbers its lines.
inline const QString RowPlaceField = QStringLiteral("Row Place");

// Selects the client rows of a group for an entity into group.Recordset:
// "-1" all rows of the group, "0" the set-up call that only looks up the
// group's Group ID (or the lines of a canned group), any other text one
// entity or linked record. extraCriteria is the print list entry's
// criterion. True when rows were selected for printing.
bool SelectRecordset(PrintJobState &job, GroupParameters &group, const QString &entity, const QString &extraCriteria);
