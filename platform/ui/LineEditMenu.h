#pragma once

class QAction;
class QMenu;

// An entry of a line edit's own menu (QLineEdit::createStandardContextMenu)
// by its name: "edit-undo", "edit-redo", "edit-cut", "edit-copy",
// "edit-paste", "edit-delete", "select-all"; null when the menu has none.
// Found by that name where Qt gives its entries one, else by the entry's
// text (Qt 6.4 names none).
QAction *LineEditMenuAction(const QMenu *menu, const char *name);
