#include "PLGlobal/clientdata/ClosedFileMark.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/utilities/LibraryState.h"

#include <QFile>

namespace ClosedFileMark {

void SetFileMark(const QString &fileName, bool closing)
{
    if (fileName.isEmpty() || !QFile::exists(fileName) || FileUtilities::FileIsLocked(fileName))
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return;
    char first = 0;
    if (!file.getChar(&first))
        return;
    char wanted = first;
    if (!closing)
        wanted = Open;
    else if (!LibraryState::DebugMode())
        wanted = Closed;
    if (wanted == first)
        return;
    if (file.seek(0) && file.putChar(wanted))
        file.flush();
}

bool IsMarked(const QString &fileName)
{
    QFile file(fileName);
    char first = 0;
    return file.open(QIODevice::ReadOnly) && file.getChar(&first) && first == Closed;
}

} // namespace ClosedFileMark
