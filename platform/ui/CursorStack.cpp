/*
 * Keeps the pushed shapes in one process-wide list and mirrors each push and pop to Qt's override
 * cursor while a GUI application exists, so depth() and current() answer without one too.
 */
#include "platform/ui/CursorStack.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>

namespace {

QList<Qt::CursorShape> &shapes()
{
    static QList<Qt::CursorShape> stack;
    return stack;
}

bool guiRunning()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void CursorStack::push(Qt::CursorShape shape)
{
    shapes().append(shape);
    if (guiRunning())
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

void CursorStack::pop()
{
    if (shapes().isEmpty())
        return;
    shapes().removeLast();
    if (guiRunning())
        QGuiApplication::restoreOverrideCursor();
}

void CursorStack::clear()
{
    // Goes through pop() so that Qt drops one override cursor for each shape removed.
    while (!shapes().isEmpty())
        pop();
}

int CursorStack::depth()
{
    return int(shapes().size());
}

Qt::CursorShape CursorStack::current()
{
    return shapes().isEmpty() ? Qt::ArrowCursor : shapes().last();
}
