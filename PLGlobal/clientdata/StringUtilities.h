#pragma once

#include <QDate>
#include <QString>

class QWidget;

#include <cstdint>

// Plain text, name and date conversions shared by the library.
namespace StringUtilities {

// The three trimmed parts of a date text written with "/", "-" or a blank.
void SplitDate(const QString &text, QString &month, QString &day, QString &year);

// "mm/dd/yyyy" ("mm/dd/yy" with twoDigitYear) when the parts make a valid date,
// else empty. Valid parts are rewritten in their padded form.
QString NormalizeDateParts(QString &month, QString &day, QString &year, bool twoDigitYear = false);
QString NormalizeDate(const QString &text, bool twoDigitYear = false);

// A date from a text: a missing month or day is 1, a missing year 2001, a
// year of one or two digits is 2000-2004 below 5, else 1905-1999. Throws
// VbError 13 when the text makes no date.
QDate ParseDateValue(const QString &text);

// A date as "mm/dd/yy".
QString FormatMMDDYY(const QDate &date);
// A date text as "mm/dd/yy"; a text that is no date comes back unchanged.
QString FormatMMDDYY(const QString &text);

// The text after the last "/" of a path; the whole text when it has none.
QString FileNameFromPath(const QString &path);

// The path with only the last extension of its last component replaced
// (export.2001.txf gives export.2001.pl1); a name without one gets it added.
// A client's files share the name up to that extension. Folders are never
// touched.
QString ChangeExtension(const QString &fileName, const QString &extension);

// The part of text before the first delimiter (found in any case); text keeps
// what follows it. Without a delimiter the whole text comes back and text is
// left empty.
QString SplitAtDelimiter(QString &text, const QString &delimiter);

// Line ends at the widget boundary: text typed in a widget has LF, text
// stored has CR LF.
QString StoredLineEnds(const QString &typed);
QString ShownLineEnds(const QString &stored);

// Every apostrophe doubled, for a text inside an SQL literal.
QString DoubleQuotes(const QString &text);

// The active window; when there is none, the form the main window reports
// as active.
QWidget *GetActiveForm();

// Up to four character codes packed into a number, most significant first,
// and back. Four characters the first of which is above 127 do not fit: 6.
std::int32_t EncodeComboData(const QString &text);
QString DecodeComboData(std::int32_t value);

} // namespace StringUtilities
