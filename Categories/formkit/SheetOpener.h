#pragma once

#include <QString>

class CGenericSS;
class QWidget;

namespace FormKit {

struct SheetSpec;

// Describes the sheet to the spreadsheet dialog, shows the rows the
// criteria select, and hands the dialog's status to the detail button (a
// cancelled dialog hands back the status it was given). Returns the status.
int OpenSheet(CGenericSS &dialog, const SheetSpec &sheet, const QString &criteria, QWidget *detailButton);

} // namespace FormKit
