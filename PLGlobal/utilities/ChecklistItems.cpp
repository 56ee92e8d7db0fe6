/*
 * Selects the checklist's rows and walks them, passing on those whose category tab is in use.
 * ForEachShown moves through a recordset its caller has opened, and the callback reads from the
 * row the recordset stands on at that moment. AnyUnanswered does both over a snapshot.
 */
#include "PLGlobal/utilities/ChecklistItems.h"

#include "PLGlobal/clientdata/IPLQMain.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

namespace ChecklistItems {

QString SwitchedOn()
{
    return QStringLiteral("SELECT * FROM [Questions] Where [TextFormID] = 'Cheklist' And ([Display Code] = 1 or "
                          "([Display Code] = 3 and [Flag] = True)) ORDER BY [Category Code]");
}

QString SwitchedOnToStore()
{
    return QStringLiteral("SELECT * FROM [Questions] Where [TextFormID] = 'Cheklist' And ([Display Code] = 1 or "
                          "([Display Code] = 3 and [Flag] = TRUE)) ORDER BY [Category Code]");
}

void ForEachShown(Recordset &rows, const std::function<void(int)> &item)
{
    IPLQMain *main = LibraryState::MainWindow();
    if (!main)
        RaiseObjectNotSet();
    int n = 0;
    for (; !rows.Eof(); rows.MoveNext()) {
        // Category code 300 gives 300 / 100 - 1 = 2, the tab whose state is asked for.
        const int category = CInt(Variant(CDbl(rows.value(QStringLiteral("Category Code"))) / 100 - 1));
        if (main->CategoryTabState(category) == 0)
            item(n++);
    }
}

bool AnyUnanswered(Database &db)
{
    auto rows = db.OpenRecordset(SwitchedOn(), dbOpenSnapshot);
    bool unanswered = false;
    ForEachShown(*rows, [&](int) {
        const Variant answer = rows->value(QStringLiteral("Answer"));
        // Null and -1 both count as no answer. One such row settles the result, though the walk
        // still runs to the end.
        unanswered = unanswered || answer.isNull() || Val(answer) == -1;
    });
    rows->Close();
    return unanswered;
}

} // namespace ChecklistItems
