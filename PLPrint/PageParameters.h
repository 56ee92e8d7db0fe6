#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/values/Currency.h"

#include <QList>
#include <QString>

#include <memory>

class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;

// One [Print Parameters] row of a group: a text, data field, line, box or
// ellipse drawn for each line of the group (or once per page for the
// page-level items, Group ID 0).
struct PrintItem {
    QString FieldName;      // empty for captions, lines, boxes, ellipses and yes/no items
    int ControlType = 0;    // kind and option bits (DrawingPrimitives.h)
    QString Caption;        // static text, "Identifier", a "TTL" total list, a yes/no answer, a pen width
    QString Enum;           // value token (ItemValues.h)
    Currency Total;         // running total of the page
    Gdi::RECT Rect;         // page twips, y down (top < bottom)
    Gdi::LOGFONT Font;
    Gdi::COLORREF Color = 0;
};

// A fixed line of a canned group: a caption of the client's [Form Info].
struct CannedRow {
    qint32 GroupID = 0;
    QString Text;
    int Count = 0; // data rows placed in this line on the page
};

// The factor by which a row of a client group enters a total.
struct TotalQualifier {
    qint32 GroupID = 0;
    float Factor = 1;
};

// One [Group Info] row of a print form with its items and selected rows.
// The lists hold their elements from index 0 (the first group of a print
// form, which carries the entity and link fields, is Groups[0]).
struct GroupParameters {
    qint16 FormNumber = 0;
    QString TableName;         // "Cmp/YN" makes a yes/no group
    QString GroupName;
    QString OtherCriteria;
    QString ChildEntityField;
    QString ParentEntityField;
    qint16 LinesPerSheet = 0;
    qint16 LineSpacing = 0;
    qint16 HLineSpacing = 0;
    QString CannedFieldName;   // not empty: a canned group
    qint32 DefinitionID = 0;   // its own Group ID, by which its items are named
    qint32 GroupID = 0;        // the client's [Form Info] Group ID; 0 until found
    RecordsetPtr Recordset;
    QList<PrintItem> Items;
    QList<CannedRow> CannedRows;
    QList<TotalQualifier> TotalQualifiers;

    bool isYesNo() const { return TableName.compare(QLatin1String("Cmp/YN"), Qt::CaseInsensitive) == 0; }
};

// One entry of a print list: a print form with the extra criteria it is
// printed with. The print run fills PrintForm and FormCriteria; the
// dispatcher and the definitions reader fill the rest.
struct PageParameters {
    QString PrintForm = {};
    QString FormCriteria = {}; // empty when none
    bool PrintAgain = false;
    QList<GroupParameters> Groups = {};
};

// A print form (element 0) followed by its attachments, in order.
using PrintList = QList<PageParameters>;

// How PrintReturn reads its PrintForms argument.
enum class PrintMethodEnums { Category = 0, TopLevel = 1, All = 2 };
