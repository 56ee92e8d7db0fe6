/*
 * Finds an entry of a line edit's menu by its object name, else by its translated text, which a
 * table gives for the name.
 */
#include "platform/ui/LineEditMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <cstring>

namespace {

struct LineEditMenuEntry {
    const char *name;
    const char *text; // as QLineEdit writes it, before the shortcut
};

const LineEditMenuEntry lineEditMenuEntries[] = {
    {"edit-undo", "&Undo"},   {"edit-redo", "&Redo"},     {"edit-cut", "Cu&t"},        {"edit-copy", "&Copy"},
    {"edit-paste", "&Paste"}, {"edit-delete", "Delete"}, {"select-all", "Select All"},
};

} // namespace

QAction *LineEditMenuAction(const QMenu *menu, const char *name)
{
    QString text;
    // A name not in the table leaves the text empty, which switches off the search by text below.
    for (const LineEditMenuEntry &entry : lineEditMenuEntries)
        if (std::strcmp(entry.name, name) == 0)
            text = QCoreApplication::translate("QLineEdit", entry.text);
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions)
        if (action->objectName() == QLatin1String(name))
            return action;
    // The shortcut follows a tab, so "&Copy\tCtrl+C" is compared as "&Copy".
    for (QAction *action : actions)
        if (!text.isEmpty() && action->text().section(QLatin1Char('\t'), 0, 0) == text)
            return action;
    return nullptr;
}
