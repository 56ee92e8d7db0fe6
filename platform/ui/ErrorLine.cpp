/*
 * Prints a titled message in the local 8-bit encoding, flushed at once.
 */
#include "platform/ui/ErrorLine.h"

#include <cstdio>

namespace ErrorLine {

void Write(const QString &title, const QString &text)
{
    // The temporary byte arrays live until fprintf returns.
    std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace ErrorLine
