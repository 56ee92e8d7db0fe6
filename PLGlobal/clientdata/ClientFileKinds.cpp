/*
 * Ranks client files by their extension's index in one ordered list, which Precedence looks up and
 * StrongerBeside walks from the front to find a stronger file of the same name.
 */
#include "PLGlobal/clientdata/ClientFileKinds.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/StringUtilities.h"

#include <QFileInfo>
#include <QStringList>

namespace ClientFileKinds {

namespace {

const QStringList &Extensions()
{
    // The index is the rank, so "sta" has to stay at 4, the value of StatusRecord.
    static const QStringList order{QStringLiteral("pl1"), QStringLiteral("d1i"), QStringLiteral("c1i"),
                                   QStringLiteral("r1i"), QStringLiteral("sta")};
    return order;
}

} // namespace

bool ListsShow(const QString &fileName)
{
    // Eight characters, the dot and three more make 12.
    return QFileInfo(fileName).fileName().size() == 12;
}

int Precedence(const QString &fileName)
{
    const int at = int(Extensions().indexOf(QFileInfo(fileName).suffix().toLower()));
    return at < 0 ? int(Extensions().size()) : at;
}

QString StrongerBeside(const QString &fileName)
{
    const QFileInfo file(fileName);
    const int own = Precedence(fileName);
    // A recall file, rank 3, looks for pl1, d1i, then c1i; an unlisted kind, rank 5, tries the
    // first four but never a status record.
    for (int kind = 0; kind < own && kind < StatusRecord; ++kind) {
        const QString sibling = StringUtilities::ChangeExtension(file.fileName(), Extensions().at(kind));
        if (const QString found = FileUtilities::FindFileNoCase(file.path(), sibling); !found.isEmpty())
            return found;
    }
    return {};
}

} // namespace ClientFileKinds
