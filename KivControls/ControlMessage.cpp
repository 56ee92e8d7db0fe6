/*
 * Keeps one message title in a function-local static, which starts as LibraryTitle() on first use;
 * each box takes the title in force when it is shown.
 */
#include "KivControls/ControlMessage.h"

#include "platform/ui/Dialogs.h"

namespace {
QString &messageTitle()
{
    static QString title = LibraryTitle();
    return title;
}
} // namespace

QString LibraryTitle()
{
    return QStringLiteral("KivCtls");
}

QString MessageTitle()
{
    return messageTitle();
}

void SetMessageTitle(const QString &title)
{
    messageTitle() = title;
}

int ShowControlMessage(const QString &text, int flags)
{
    return MsgBox(text, flags, MessageTitle());
}
