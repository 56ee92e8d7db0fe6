#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

class Variant;

// How one value travels on a row line of a data image.
namespace ImageValueCodec {

// Stand for the CR LF pairs and the TABs a value holds, so that every value
// stays on its row line. A CR or a LF alone stays as it is: the image reader
// ends lines only at CR LF.
inline const QString ImageCrLfCode = QString(2, QChar(1));
inline constexpr QChar ImageTabCode = QChar(2);

// The value's text: Null and Empty as "", Yes/No as "True"/"False", numbers
// in decimal digits with "." and no grouping or exponent, dates as
// "m/d/yyyy" with " h:mm:ss AM" when a time is set. Not yet encoded.
QString ImageValueText(const Variant &value);

// Replaces every CR LF pair and every TAB of text by its code, in place.
void EncodeImageValue(QString &text);
// The reverse: every pair of code 1 back to CR LF, every code 2 back to TAB.
void DecodeImageValue(QString &text);

// The values of a row line (the text after "/R "), one per field in field
// order: at most fieldCount, decoded; an empty value stands for a field
// left unassigned.
QStringList SplitImageRow(QStringView rowText, int fieldCount);

} // namespace ImageValueCodec
