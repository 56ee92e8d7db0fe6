/*
 * Formats the version; adding 1000 pads the revision: 7 becomes 1007, then "007".
 */
#include "PLGlobal/clientdata/LibraryVersion.h"

QString LibraryVersionText(int major, int revision)
{
    return QString::number(major) + QLatin1Char('.') + QString::number(revision + 1000).right(3);
}

QString LibraryVersionText()
{
    return LibraryVersionText(PLGLOBAL_VERSION_MAJOR, PLGLOBAL_VERSION_REVISION);
}
