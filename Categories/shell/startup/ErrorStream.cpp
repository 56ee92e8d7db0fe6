/*
 * Passes the shell's messages to ErrorLine under the program's name.
 */
#include "Categories/shell/startup/ErrorStream.h"

#include "platform/ui/ErrorLine.h"

namespace ErrorStream {

void Say(const QString &text)
{
    ErrorLine::Write(QStringLiteral("Pelory"), text);
}

} // namespace ErrorStream
