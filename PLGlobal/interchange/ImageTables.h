#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which tables of a client database a data image carries, and in which order.
namespace ImageTables {

// A table as the image writes it: the database's name and the name on its
// table line.
struct ImageTable {
    QString name;
    QString lineName;
};

// True for a table that holds client data: not a system object ("MSys..."),
// not one of the master template's reference tables. Names compared without
// regard to case.
bool IsClientDataTable(const QString &name);

// The tables of an image, from the database's tables in the engine's order:
// [General], [Firm Info], [Client Addr Info] and [Questions] first (their
// line names in capitals, when the database has them), then every other
// client data table once.
QList<ImageTable> ImageTableOrder(const QStringList &databaseTables);

} // namespace ImageTables
