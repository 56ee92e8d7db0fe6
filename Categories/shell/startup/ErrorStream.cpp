#include "Categories/shell/startup/ErrorStream.h"

#include <cstdio>

namespace ErrorStream {

void Say(const QString &text)
{
    std::fprintf(stderr, "Pelory: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace ErrorStream
