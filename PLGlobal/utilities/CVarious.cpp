/*
 * Enters the various date into the focused date field when V is pressed, then shows the
 * explanation dialog unless the client file hides it.
 */
#include "PLGlobal/utilities/CVarious.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/frmVarious.h"
#include "platform/spread/CellSettings.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

namespace {

const QString VariousDate = QStringLiteral("99/99/99");
// The V key, as the key-down and the key-press handlers see it.
constexpr int KeyV = 86;
constexpr int KeyLowerV = 118;

bool HideDialog()
{
    const Variant hide = LibraryState::Store().GetMiscEntry(frmVarious::HideKeyword);
    // A missing or empty entry counts as not hidden, and is tested first so that CBool is given a
    // real value.
    return !hide.isNull() && !hide.isEmpty() && CBool(hide);
}

} // namespace

void CVarious::Check(QWidget *objCtl, int keyCode)
{
    if ((keyCode != KeyV && keyCode != KeyLowerV) || !objCtl)
        return;
    if (auto *grid = qobject_cast<Spread *>(objCtl)) {
        grid->SetCol(grid->ActiveCol());
        // The grid's row is remembered before moving to the active cell and put back when that
        // cell is not a picture cell.
        const int row = grid->Row();
        grid->SetRow(grid->ActiveRow());
        if (grid->CellType() != CellTypePic) {
            grid->SetRow(row);
            return;
        }
        grid->SetText(VariousDate);
    } else if (objCtl->inherits("DateBox")) {
        objCtl->setProperty("Value", QVariant::fromValue(Variant(VariousDate)));
    } else {
        return;
    }
    if (!HideDialog()) {
        frmVarious dialog(Dialogs::ownerWindow());
        dialog.exec();
    }
}
