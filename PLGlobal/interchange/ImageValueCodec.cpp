#include "PLGlobal/interchange/ImageValueCodec.h"

#include "platform/values/Variant.h"

namespace ImageValueCodec {

QString ImageValueText(const Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    return value.toString();
}

void EncodeImageValue(QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n' || c == u'\t')
            break;
    }
    if (i == n)
        return;
    QString out;
    out.reserve(n + 8);
    out.append(QStringView(text).left(i));
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            if (i + 1 < n && text.at(i + 1) == u'\n') {
                out.append(ImageCrLfCode);
                ++i;
            } else {
                out.append(ImageCrCode);
            }
        } else if (c == u'\n') {
            out.append(ImageLfCode);
        } else if (c == u'\t') {
            out.append(ImageTabCode);
        } else {
            out.append(c);
        }
    }
    text = out;
}

void DecodeImageValue(QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const ushort c = text.at(i).unicode();
        if (c >= 1 && c <= 4)
            break;
    }
    if (i == n)
        return;
    QString out;
    out.reserve(n + 8);
    out.append(QStringView(text).left(i));
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QChar(1) && i + 1 < n && text.at(i + 1) == QChar(1)) {
            out.append(QLatin1String("\r\n"));
            ++i;
        } else if (c == ImageTabCode) {
            out.append(u'\t');
        } else if (c == ImageCrCode) {
            out.append(u'\r');
        } else if (c == ImageLfCode) {
            out.append(u'\n');
        } else {
            out.append(c);
        }
    }
    text = out;
}

QStringList SplitImageRow(QStringView rowText, int fieldCount)
{
    QStringList values;
    if (fieldCount <= 0)
        return values;
    qsizetype start = 0;
    while (values.size() < fieldCount) {
        const qsizetype tab = rowText.indexOf(u'\t', start);
        QString value = (tab < 0 ? rowText.mid(start) : rowText.mid(start, tab - start)).toString();
        DecodeImageValue(value);
        values.append(value);
        if (tab < 0)
            break;
        start = tab + 1;
    }
    return values;
}

} // namespace ImageValueCodec
