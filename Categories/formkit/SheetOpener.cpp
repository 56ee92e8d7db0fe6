/*
 * Shows one declared sheet in the spreadsheet dialog: the declaration and the opener's context are
 * copied into the dialog before Display, and its outcome becomes a detail status for the caller
 * and the button.
 */
#include "Categories/formkit/SheetOpener.h"

#include "Categories/formkit/FormSpec.h"
#include "Categories/protocol/DetailForm.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/CGenericSS.h"

namespace FormKit {

int OpenSheet(CGenericSS &dialog, const SheetSpec &sheet, const SheetContext &context, QWidget *detailButton)
{
    // An empty condition holds, and so does any condition when the context supplies no test.
    const auto holds = [&context](const When &when) { return when.IsEmpty() || !context.holds || context.holds(when); };
    dialog.Title = WithName(sheet.caption, context.itemText);
    dialog.FormNumber = sheet.formNumber;
    dialog.TableName = sheet.tableName;
    dialog.GroupName = sheet.groups;
    dialog.Criteria = context.criteria;
    dialog.CriteriaValues = context.criteriaValues;
    dialog.HelpID = sheet.helpId;
    dialog.DetailNumber = sheet.detailNumber;
    dialog.DetailStatus = detailButton ? int(StoredControls::Value(detailButton).toLong()) : 0;
    dialog.Prompt = sheet.prompt;
    dialog.DateStyle = sheet.dateStyle;
    dialog.NonCannedDescr = sheet.nonCannedDescr;
    dialog.LockedColumns = sheet.lockedColumns;
    dialog.HideCanned = sheet.hideCanned;
    dialog.HeaderHeight = sheet.headerHeight;
    dialog.SpecialRequest = holds(sheet.special.when) ? sheet.special.request : 0;
    int column = 0;
    // Only shown columns take a number, so the numbers have no gaps: if the second of three fails
    // its condition, the third becomes column 2.
    for (const SheetColumn &c : sheet.columns)
        if (holds(c.when))
            dialog.SetColumnInfo(++column, c.type, c.header, c.field, c.width, c.locked, c.graphLegend, Variant(c.other));
    dialog.Display();
    if (dialog.Cancelled())
        return dialog.DetailStatus;
    const int status = dialog.AllEntriesRemoved() ? int(DetailLastItemRemoved) : dialog.DetailStatus;
    // The button stores blank once every entry is gone, while the caller still gets the removal
    // status.
    if (detailButton)
        StoredControls::SetValue(detailButton, Variant(status == DetailLastItemRemoved ? int(DetailBlank) : status));
    return status;
}

} // namespace FormKit
