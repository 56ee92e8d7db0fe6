#include "Categories/shell/startup/ResponseFile.h"

#include "platform/values/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString DecodeLine(const QByteArray &line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    return utf8.hasError() ? DecodeWindows1252(line) : text;
}

// "5", "5 and 7", "5, 7 and 9".
QString LineList(const QList<int> &lines)
{
    QStringList numbers;
    for (int line : lines)
        numbers << QString::number(line);
    const QString last = numbers.takeLast();
    return numbers.isEmpty() ? last : numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

bool ResponseFile::IsResponseFile(const QString &file)
{
    return file.right(4).compare(QStringLiteral(".rsp"), Qt::CaseInsensitive) == 0;
}

ResponseFile ResponseFile::Read(const QString &file)
{
    ResponseFile list;
    QFile in(file);
    if (QFileInfo(file).isDir() || !in.open(QIODevice::ReadOnly))
        return list;
    QByteArray bytes = in.readAll();
    list.Found = in.error() == QFileDevice::NoError;
    if (!list.Found)
        return list;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QDir folder = QFileInfo(file).absoluteDir();
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        const QString name = DecodeLine(line).trimmed();
        const bool lastPiece = i == lines.size() - 1; // after the final line break
        if (name.isEmpty()) {
            if (list.EndLine == 0 && !lastPiece)
                list.EndLine = int(i + 1);
        } else if (list.EndLine != 0) {
            list.UnreadLines << int(i + 1);
        } else {
            list.Entries << QDir::cleanPath(folder.absoluteFilePath(name));
        }
    }
    return list;
}

QString ResponseFile::UnreadMessage(const QString &file) const
{
    if (UnreadLines.isEmpty())
        return {};
    return QStringLiteral("The list of the response file '") + file + QStringLiteral("' ends at its blank line ") +
           QString::number(EndLine) + (UnreadLines.size() == 1 ? QStringLiteral("; line ") : QStringLiteral("; lines ")) +
           LineList(UnreadLines) + QStringLiteral(" after it ") +
           (UnreadLines.size() == 1 ? QStringLiteral("was") : QStringLiteral("were")) + QStringLiteral(" not read.");
}
