/*
 * Makes the push buttons of dialogs and lines them up in rows; a button belongs to the parent it
 * is given.
 */
#include "Categories/shell/modules/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ShellDialogs {

QPushButton *NamedButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The row has no parent yet: the caller must add it to a layout, which then owns it.
QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace ShellDialogs
