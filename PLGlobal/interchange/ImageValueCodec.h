#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

class Variant;

// How one value travels on a row line of a data image.
namespace ImageValueCodec {

// Stand for the line breaks and the TAB a value holds, so that every value
// stays on its row line: CR LF, a CR alone, a LF alone, TAB.
inline const QString ImageCrLfCode = QString(2, QChar(1));
inline constexpr QChar ImageTabCode = QChar(2);
inline constexpr QChar ImageCrCode = QChar(3);
inline constexpr QChar ImageLfCode = QChar(4);

// The value's text: Null and Empty as "", Yes/No as "True"/"False", numbers
// with "." and no grouping, dates as "m/d/yyyy" with " h:mm:ss AM" when a
// time is set. Not yet encoded.
QString ImageValueText(const Variant &value);

// Replaces every line break and TAB of text by its code, in place.
void EncodeImageValue(QString &text);
// The reverse: every code back to the character it stands for.
void DecodeImageValue(QString &text);

// The values of a row line (the text after "/R "), one per field in field
// order: at most fieldCount, decoded; an empty value stands for a field
// left unassigned.
QStringList SplitImageRow(QStringView rowText, int fieldCount);

} // namespace ImageValueCodec
