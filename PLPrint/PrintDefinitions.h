#pragma once

struct PageParameters;
struct PrintJobState;

// Reads the groups and items of the print form form.PrintForm from the
// print definitions ([Group Info], [Print Parameters]) into form.Groups,
// looking up each group's Group ID (or canned lines) in the client's
// [Form Info]. A group's items come in falling field name order, items
// without a field name last. A yes/no group ([Cmp/YN]) takes its items'
// answers from the client's stored values, and a stored "Y" or "N" makes
// the form printable (unless the item's Enum says NotY or NotN).
void ReadPageParameters(PrintJobState &job, PageParameters &form);

class Recordset;
struct PrintItem;

// The positions of a [Print Parameters] recordset's columns, found once for
// all its rows (raises 3265 when one is missing).
struct PrintItemColumns {
    explicit PrintItemColumns(Recordset &rows);
    int FieldName, Caption, Enum, ControlType, Left, Top, Right, Bottom, Size, Weight, Italic, Underline,
        CharacterSet, FontName, Color;
};

// The kind, rectangle, font and colour columns of a [Print Parameters] row.
void ReadItemLook(const Recordset &row, const PrintItemColumns &columns, PrintItem &item);
