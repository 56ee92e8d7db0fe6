/*
 * Finds what a folder offers for installation. ScanFolder sorts the matching files by name: some
 * just set the customization flag, single client files become one entry each, and archives go to
 * ArchiveEntries, which walks their members and lists the client images inside. Members are read
 * in place and nothing is unpacked.
 */
#include "Categories/shell/install/InstallSource.h"

#include "Categories/shell/taxpayers/ClientFileInfo.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

namespace {

// A member header is a 4-byte tag, a 14-byte name and a 4-byte length at offset 18, 22 bytes in
// all.
constexpr int HeaderSize = 22;
constexpr int NameSize = 14;

// Accepts a name with no path in it: separators, colons, control characters and the two dot names
// are refused, so "..\a" fails on its backslash.
bool IsBareName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace

namespace InstallSource {

QString FirmArchiveName() { return QStringLiteral("Pelrik01.g1i"); }

bool IsClientImageName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^pl[0-9]{6}\\.c1i$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

QList<Entry> ArchiveEntries(const QString &archivePath)
{
    QList<Entry> entries;
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly))
        return entries;
    const QString archiveName = QFileInfo(archivePath).fileName();
    while (!archive.atEnd()) {
        const QByteArray header = archive.read(HeaderSize);
        if (header.size() < HeaderSize || header.left(4).toUpper() != "VOKA")
            break;
        QByteArray rawName = header.mid(4, NameSize);
        // A name shorter than its field ends at the first NUL; one that fills all 14 bytes has
        // none.
        const int end = rawName.indexOf('\0');
        if (end >= 0)
            rawName.truncate(end);
        const QString name = QString::fromLatin1(rawName);
        // A bad name discards the entries gathered so far, whereas the breaks in this loop keep
        // them.
        if (!IsBareName(name))
            return {};
        // The signed 64-bit type holds any 32-bit length and lets the subtraction below go
        // negative instead of wrapping.
        qint64 length = qFromLittleEndian<quint32>(header.constData() + 18);
        if (IsClientImageName(name)) {
            const QByteArray client = archive.read(ClientHeaderRecord::Size);
            if (client.size() < ClientHeaderRecord::Size)
                break;
            // The length covers the client header just read, so what remains is the distance to
            // the next member.
            length -= ClientHeaderRecord::Size;
            const ClientHeaderRecord record = ClientHeaderRecord::FromBytes(client);
            // An SSN of 0 is passed on as empty text.
            entries.append({record.LastName + QStringLiteral(", ") + record.FirstName, archiveName, name.toLower(),
                            {record.SSN == 0 ? QString() : record.SsnText(), record.LastName, record.FirstName}});
        }
        // Seeking may succeed beyond the end of a file, so the position is also compared with the
        // size.
        if (length < 0 || !archive.seek(archive.pos() + length) || archive.pos() > archive.size())
            break;
    }
    return entries;
}

Scan ScanFolder(const QString &folder)
{
    Scan scan;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.?1i")}, QDir::Files)) {
        const QString lower = name.toLower();
        // The firm archive also ends in ".g1i", so this test must come before the archive branch
        // or its members would be listed.
        if (lower == QLatin1String("default.c1i") || lower == FirmArchiveName().toLower()) {
            scan.Customization = true;
        } else if (lower.endsWith(QLatin1String(".c1i"))) {
            ClientFileFacts facts;
            // A file whose facts can't be read is left out, and the scan goes on. The empty third
            // field marks an entry that is a file of its own, not an archive member.
            if (Returns::GetClientFileInfo(dir.filePath(name), facts))
                scan.Entries.append({facts.LastName + QStringLiteral(", ") + facts.FirstName, name, QString(),
                                     Returns::ClientOf(facts)});
        } else if (lower.endsWith(QLatin1String(".g1i")) || lower.endsWith(QLatin1String(".x1i"))) {
            scan.Entries.append(ArchiveEntries(dir.filePath(name)));
        }
    }
    return scan;
}

} // namespace InstallSource
