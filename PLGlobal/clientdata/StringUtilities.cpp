/*
 * Converts texts between the forms that people type, widgets show and the database stores. The
 * date functions share SplitDate: NormalizeDate is strict and gives an empty text for bad parts,
 * while ParseDateValue fills in missing parts and leaves the final judgement to CDate. The rest
 * handle paths, delimiters, line ends, SQL apostrophes and the packing of short codes into
 * numbers, and keep no state between calls.
 */
#include "PLGlobal/clientdata/StringUtilities.h"

#include "PLGlobal/clientdata/IPLQMain.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/SqlQuote.h"
#include "platform/values/DateText.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"
#include "platform/values/Windows1252.h"

#include <QApplication>

#include <limits>

namespace StringUtilities {

namespace {

bool AllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    // isDigit also accepts the digits of other scripts, so the code limit keeps to 0 through 9.
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

QString Padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

void SplitDate(const QString &text, QString &month, QString &day, QString &year)
{
    // A slash wins over a hyphen and a hyphen over a blank. Only the first two separators split:
    // 3/15 gives month 3, day 15 and an empty year, and anything after a second separator stays in
    // the year.
    QChar separator = QLatin1Char(' ');
    if (text.contains(QLatin1Char('/')))
        separator = QLatin1Char('/');
    else if (text.contains(QLatin1Char('-')))
        separator = QLatin1Char('-');

    QString rest = text;
    int at = rest.indexOf(separator);
    month = (at < 0 ? rest : rest.left(at)).trimmed();
    rest = at < 0 ? QString() : rest.mid(at + 1);

    at = rest.indexOf(separator);
    if (at >= 0) {
        day = rest.left(at).trimmed();
        year = rest.mid(at + 1).trimmed();
    } else {
        day = rest.trimmed();
        year.clear();
    }
}

QString NormalizeDateParts(QString &month, QString &day, QString &year, bool twoDigitYear)
{
    if (!AllDigits(month) || !AllDigits(day) || !AllDigits(year))
        return {};
    const int m = month.toInt();
    const int d = day.toInt();
    const int y = year.toInt();
    if (m < 1 || m > 12)
        return {};
    // The year decides the length of February, so 2/29 passes only in a leap year.
    const int lastDay = QDate(ExpandTwoDigitYear(y), m, 1).daysInMonth();
    if (d < 1 || d > lastDay)
        return {};

    // The caller's parts are rewritten only after every check has passed; on failure they stay as
    // they were.
    month = Padded(m, 2);
    day = Padded(d, 2);
    year = Padded(y, twoDigitYear ? 2 : 4);
    return month + QLatin1Char('/') + day + QLatin1Char('/') + year;
}

QString NormalizeDate(const QString &text, bool twoDigitYear)
{
    QString month, day, year;
    SplitDate(text, month, day, year);
    return NormalizeDateParts(month, day, year, twoDigitYear);
}

QDate ParseDateValue(const QString &text)
{
    QString month, day, year;
    SplitDate(text, month, day, year);
    if (month.isEmpty())
        month = QStringLiteral("1");
    if (day.isEmpty())
        day = QStringLiteral("1");
    if (year.isEmpty())
        year = YearCaption();
    // This step must precede the next, which looks only at two-digit years: 4 becomes 04 and then
    // 2004, 5 becomes 05 and then 1905.
    if (year.size() == 1)
        year.prepend(QLatin1Char('0'));
    if (year.size() == 2)
        year = (year.toInt() < 5 ? QStringLiteral("20") : QStringLiteral("19")) + year;
    return CDate(Variant(month + QLatin1Char('/') + day + QLatin1Char('/') + year)).toQDate();
}

QString FormatMMDDYY(const QDate &date)
{
    return Format(Variant(date), QStringLiteral("mm/dd/yy"));
}

QString FormatMMDDYY(const QString &text)
{
    // The inner call makes six digits, 030501 for March 5, 2001, and the outer one sets the
    // slashes between them.
    return Format(Variant(Format(Variant(text), QStringLiteral("mmddyy"))), QStringLiteral("00/00/00"));
}

QString FileNameFromPath(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ChangeExtension(const QString &fileName, const QString &extension)
{
    const int nameStart = fileName.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot before the name belongs to a folder: a.b/file has its name at 4 and its dot at 1, so
    // the extension is added at the end.
    const QString stem = dot < nameStart ? fileName : fileName.left(dot);
    return stem + QLatin1Char('.') + extension;
}

QString SplitAtDelimiter(QString &text, const QString &delimiter)
{
    // An empty delimiter counts as not found, since it would match at the start and take nothing
    // off the text. With "=" the text a=b=c returns a and keeps b=c, so repeated calls walk
    // through the parts.
    const int at = delimiter.isEmpty() ? -1 : text.indexOf(delimiter, 0, Qt::CaseInsensitive);
    if (at < 0) {
        QString whole = text;
        text.clear();
        return whole;
    }
    QString before = text.left(at);
    text = text.mid(at + delimiter.size());
    return before;
}

QString DoubleQuotes(const QString &text)
{
    const QString literal = SqlQuoteText(text); // 'text' with its apostrophes doubled
    return literal.mid(1, literal.size() - 2);
}

QString StoredLineEnds(const QString &typed)
{
    // Existing CR LF pairs are reduced to LF first, or the replacement would turn them into CR CR
    // LF.
    QString text = ShownLineEnds(typed);
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString ShownLineEnds(const QString &stored)
{
    QString text = stored;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

QWidget *GetActiveForm()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const IPLQMain *main = LibraryState::MainWindow();
    return main ? main->ActiveForm() : nullptr;
}

std::int32_t EncodeComboData(const QString &text)
{
    // Each byte is a base 256 digit: AB gives 65 * 256 + 66 = 16706. The sum is kept in 64 bits so
    // that four bytes can exceed the 32-bit range and be caught below.
    qint64 value = 0;
    for (char byte : EncodeWindows1252(text.left(4)))
        value = value * 256 + static_cast<unsigned char>(byte);
    if (value > std::numeric_limits<std::int32_t>::max())
        RaiseOverflow();
    return static_cast<std::int32_t>(value);
}

QString DecodeComboData(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char byte = static_cast<char>((bits >> shift) & 0xFFu);
        // Leading zero bytes are padding and are dropped, so 16706 gives AB again and 0 gives an
        // empty text.
        if (byte != 0 || !bytes.isEmpty())
            bytes.append(byte);
    }
    return DecodeWindows1252(bytes);
}

} // namespace StringUtilities
