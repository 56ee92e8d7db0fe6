#include "Categories/formkit/SheetOpener.h"

#include "Categories/formkit/FormSpec.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/CGenericSS.h"

namespace FormKit {

int OpenSheet(CGenericSS &dialog, const SheetSpec &sheet, const QString &criteria, QWidget *detailButton)
{
    dialog.Title = sheet.caption;
    dialog.FormNumber = sheet.formNumber;
    dialog.GroupName = sheet.groups;
    dialog.Criteria = criteria;
    dialog.HelpID = sheet.helpId;
    dialog.DetailNumber = sheet.detailNumber;
    dialog.DetailStatus = detailButton ? int(StoredControls::Value(detailButton).toLong()) : 0;
    dialog.Prompt = sheet.prompt;
    dialog.NonCannedDescr = sheet.nonCannedDescr;
    dialog.LockedColumns = sheet.lockedColumns;
    dialog.HideCanned = sheet.hideCanned;
    int column = 0;
    for (const SheetColumn &c : sheet.columns)
        dialog.SetColumnInfo(++column, c.type, c.header, c.field, c.width, c.locked, c.graphLegend, Variant(c.other));
    dialog.Display();
    if (detailButton)
        StoredControls::SetValue(detailButton, Variant(dialog.DetailStatus));
    return dialog.DetailStatus;
}

} // namespace FormKit
