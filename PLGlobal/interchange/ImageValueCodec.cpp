/*
 * Converts values between fields and the text of a row line. Writing takes a value's text and then
 * encodes it; reading cuts the row at its TABs and then decodes each piece.
 */
#include "PLGlobal/interchange/ImageValueCodec.h"

#include "platform/values/NumberText.h"
#include "platform/values/Variant.h"

namespace ImageValueCodec {

QString ImageValueText(const Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    if (value.type() != Variant::Type::Double)
        return value.toString();
    // A real in decimal digits as a file writes a number, its fifteen digits
    // without an exponent (1E-07 is 0.0000001), so that a reader takes it back.
    DecimalText number;
    ParseNumericText(value.toString(), number);
    return (number.negative ? QStringLiteral("-") : QString()) + PlainDecimalText(number);
}

void EncodeImageValue(QString &text)
{
    // A quick way out for ordinary text. A lone CR gets past this test but is left unchanged, as
    // only CR LF pairs are replaced.
    if (!text.contains(u'\r') && !text.contains(u'\t'))
        return;
    text.replace(QLatin1String("\r\n"), ImageCrLfCode);
    text.replace(u'\t', ImageTabCode);
}

void DecodeImageValue(QString &text)
{
    if (!text.contains(QChar(1)) && !text.contains(ImageTabCode))
        return;
    text.replace(ImageCrLfCode, QLatin1String("\r\n"));
    text.replace(ImageTabCode, u'\t');
}

// Cuts first and decodes afterwards, so a TAB restored inside a value does not split it. With
// three fields, "a<TAB><TAB>b" gives "a", "" and "b", while "a" gives a list of one, so callers
// must go by the list's size. Text beyond the last field is dropped.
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
