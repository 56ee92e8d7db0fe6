/*
 * Forwards packing, unpacking and address calls to libpelrik01.so, which is loaded at run time
 * from the application's folder. Each wrapper first gets its function through Entry and returns
 * 53, with failure filled in, when that does not succeed; GetLocalIP returns an empty text
 * instead. The two single-file unpacking calls pass their result through Unpacked, which turns a
 * nonzero code into a message. ImplodeImage and ExplodeFiles hand back the library's code without
 * describing it.
 */
#include "PLGlobal/clientdata/CompressionLibrary.h"

#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "compression/pelrik01.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace CompressionLibrary {

namespace {

// One export of the library, kept once found. Each is called through a
// pointer of its own declared type (compression/pelrik01.h): a call through
// another type is undefined.
template <typename Fn>
Fn Entry(const char *name, Fn &cached, QString &failure)
{
    if (cached)
        return cached;
    const QString path = LibraryState::AppPath() + QStringLiteral("libpelrik01.so");
    // The library is not closed again, because the cached pointers are valid only while it stays
    // loaded. A failed load or lookup leaves cached null, so the next call tries again.
    if (void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
        cached = reinterpret_cast<Fn>(dlsym(library, name));
    if (!cached)
        failure = QStringLiteral("File not found: ") + StringUtilities::FileNameFromPath(path);
    return cached;
}

// What a code of the library means. Codes 1 to 4 of an unpacking whose
// files could both be opened are the codec's; otherwise a code is the
// system's.
QString Describe(int code, bool codecCode)
{
    // Codes 2 to 4 have two meanings: 2 is a bad literal mode from the codec but a missing file
    // from the system. Codes the first switch does not list go on to the second.
    if (codecCode) {
        switch (code) {
        case 1: return QStringLiteral("Not a packed file (bad dictionary size)");
        case 2: return QStringLiteral("Not a packed file (bad literal mode)");
        case 3: return QStringLiteral("The packed data is too short");
        case 4: return QStringLiteral("The packed data is damaged");
        default: break;
        }
    }
    switch (code) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 4: return QStringLiteral("Too many open files");
    case 5: return QStringLiteral("Access denied");
    case 8: return QStringLiteral("Not enough memory");
    case 19: return QStringLiteral("The disk is write-protected");
    case 32: return QStringLiteral("The file is in use by another process");
    case 80: return QStringLiteral("The file exists");
    case 87: return QStringLiteral("Invalid parameter");
    case 112: return QStringLiteral("Disk full");
    case 206: return QStringLiteral("File name too long");
    case 223: return QStringLiteral("File too large");
    default: return QStringLiteral("General failure");
    }
}

// The description of an unpacking's result, into failure when it failed.
int Unpacked(int code, const QString &source, const QString &target, QString &failure)
{
    // Whether the code is the codec's is inferred after the call: the source must be readable and
    // the target's folder must exist. If either fails, the code is read as the system's.
    if (code != 0)
        failure = Describe(code, QFileInfo(source).isReadable() && QFileInfo(QFileInfo(target).absolutePath()).isDir());
    return code;
}

} // namespace

int ImplodeImage(const QString &source, const QString &target, const ClientHeaderRecord &header,
                 QString &failure)
{
    static decltype(&::ImplodeImage) implode = nullptr;
    if (!Entry("ImplodeImage", implode, failure))
        return 53;
    const QByteArray bytes = header.ToBytes();
    return implode(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(),
                   reinterpret_cast<const unsigned char *>(bytes.constData()));
}

int ExplodeImage(const QString &source, const QString &target, ClientHeaderRecord &header,
                 QString &failure)
{
    static decltype(&::ExplodeImage) explode = nullptr;
    if (!Entry("ExplodeImage", explode, failure))
        return 53;
    unsigned char bytes[ClientHeaderRecord::Size] = {};
    const int result = explode(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), bytes);
    // The header is replaced even when unpacking failed; bytes the library did not fill are zero,
    // so check the result before using it.
    header = ClientHeaderRecord::FromBytes(QByteArray(reinterpret_cast<const char *>(bytes), ClientHeaderRecord::Size));
    return Unpacked(result, source, target, failure);
}

int ExplodeFiles(const QString &archive, const QString &folder, int flag, QString &failure)
{
    static decltype(&::ExplodeFiles) explode = nullptr;
    if (!Entry("ExplodeFiles", explode, failure))
        return 53;
    // Here failure is set only when the function could not be loaded; a nonzero code from the
    // library arrives without a text.
    return explode(QFile::encodeName(archive).constData(), QFile::encodeName(folder).constData(), flag);
}

int UnCompress(const QString &source, const QString &destination, QString &failure)
{
    static decltype(&::UnCompress) uncompress = nullptr;
    if (!Entry("UnCompress", uncompress, failure))
        return 53;
    return Unpacked(uncompress(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()),
                    source, destination, failure);
}

QString GetLocalIP()
{
    static decltype(&::GetLocalIP) localIp = nullptr;
    static decltype(&::FreeByteString) release = nullptr;
    QString failure;
    // Both functions are looked up before the first is called, so a string is never obtained
    // without the means to release it.
    if (!Entry("GetLocalIP", localIp, failure) || !Entry("FreeByteString", release, failure))
        return {};
    const ByteString address = localIp();
    // The text is copied before the release, since address.data belongs to the library's string.
    const QString text = address.data ? QString::fromLatin1(address.data, address.length) : QString();
    release(address);
    return text;
}

} // namespace CompressionLibrary
