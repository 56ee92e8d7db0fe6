/*
 * Opens the checklist window on request and switches single checklist rows of [Questions] in the
 * open client database.
 */
#include "PLGlobal/utilities/CChecklist.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/frmChecklist.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbErrors.h"

void CChecklist::Display()
{
    frmChecklist dialog(Dialogs::ownerWindow());
    dialog.Display();
}

void CChecklist::SetState(const QString &tag, bool state)
{
    CClientData *store = &LibraryState::Store();
    if (store->KivBrandel)
        return;
    // The tag is joined into the statement as text, so SqlQuoteText must quote it; a tag that no
    // row carries changes nothing.
    store->CurrentDatabase().Execute(QStringLiteral("UPDATE [Questions] SET [Flag] = ") +
                                     (state ? QStringLiteral("True") : QStringLiteral("False")) +
                                     QStringLiteral(" WHERE [TextFormID] = 'Cheklist'  AND [AnswerControlID] = ") +
                                     SqlQuoteText(tag));
}
