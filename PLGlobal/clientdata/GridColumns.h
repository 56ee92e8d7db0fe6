#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

class Recordset;
struct CriteriaPair;
class Spread;

// The column map of a spreadsheet grid and the conversions between its
// cells and the fields of a record. Column c (from 1) is fed by the c-th
// name of the comma-separated field list (written with brackets); an empty
// name feeds nothing. "[TSJ]" columns show the whose-item choice as an item
// position, "[State]" columns the state's position in the code list, button
// cells the detail-status picture of the number left of them, combo-box
// cells their item position, every other cell its text.
class GridColumns {
public:
    GridColumns(Spread &grid, const QString &fields, bool married);

    bool HasField(int col) const { return !Field(col).isEmpty(); }
    QString Field(int col) const { return At(col).field; }

    // Fill or read column col of the grid's addressed row (Row).
    void Load(int col, const Recordset &rs);
    // Button cells are written as text only with buttonsAsText; a cell the
    // grid marks refused leaves the field as it was.
    void Save(int col, Recordset &rs, bool buttonsAsText);

private:
    // A column's field as listed, its name without brackets and the kind of
    // its conversion, worked out once for every row.
    struct Column {
        enum class Kind { Cell, Whose, State };
        QString field;
        QString name;
        Kind kind = Kind::Cell;
    };

    const Column &At(int col) const;

    Spread &m_grid;
    QList<Column> m_columns; // index 0 unused
    bool m_married;
};

// The selection of a grid's rows: the groups of groupNames (names separated
// by TAB) of a table, narrowed by otherCriteria (an SQL condition whose
// values the caller has quoted); without group names the condition alone.
QString GridSelection(const QString &table, const QString &groupNames, const QString &otherCriteria);

// "[Form n]".
QString FormTableName(int formNumber);

// The grid's description of its free rows: its Tag up to the first "_".
QString GridDescription(const Spread &grid);

// Sets the fields that a criteria text names to its values (added rows);
// a "?" takes the next of the bound parameters.
void SetCriteriaFields(Recordset &rs, const QList<CriteriaPair> &pairs, const QList<Variant> &parameters = {});

// A form number and group names come together or not at all; False after
// telling the user.
bool FormAndGroupsAgree(int formNumber, const QString &groupNames);
