#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QString>

#include <functional>

class CGenericSS;
class QWidget;

namespace FormKit {

class When;
struct SheetSpec;

// What the opener adds to a sheet's declaration: the rows' condition (its
// "?" marks taking criteriaValues, in order), the item text for "%1" in the
// title, and whether a column's or the special request's conditions hold.
struct SheetContext {
    QString criteria;
    QString itemText;
    std::function<bool(const When &)> holds;
    QList<Variant> criteriaValues = {};
};

// Describes the sheet to the spreadsheet dialog, shows the rows the
// criteria select, and hands the dialog's status to the detail button (a
// cancelled dialog hands back the status it was given). Returns the status:
// -1 when the user removed every entry.
int OpenSheet(CGenericSS &dialog, const SheetSpec &sheet, const SheetContext &context, QWidget *detailButton);

} // namespace FormKit
