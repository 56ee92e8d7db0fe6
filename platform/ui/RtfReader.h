#pragma once

#include <QByteArray>

class QTextDocument;

// Rich text (RTF) read into a text document: paragraphs, fonts and sizes,
// bold, italic and underline, alignment, colours, tabs and the character
// escapes. Groups it does not know are skipped. Malformed input never fails:
// what could be read is kept. Text that is not RTF is read as plain
// Windows-1252 text.
namespace RtfReader {

bool IsRtf(const QByteArray &bytes);
void Read(const QByteArray &bytes, QTextDocument &document);

} // namespace RtfReader
