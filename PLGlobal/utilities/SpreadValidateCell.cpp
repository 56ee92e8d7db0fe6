// The check of the cell the user leaves, by the cell's kind and mask.

#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/DateText.h"
#include "platform/values/TaxYear.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbFunctions.h"

#include <QDate>

namespace SpreadRoutines {

namespace {

bool IsDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The refusal of a date cell's text.
QString DateRefusal(const QString &text) { return QLatin1Char('\'') + text + QStringLiteral("' is not a valid date."); }

// A year of at most two digits with its century, a blank one as the tax
// year; other texts as they are.
QString FullYear(const QString &year)
{
    if (year.isEmpty())
        return YearCaption();
    if (IsDigits(year) && year.size() <= 2)
        return QString::number(ExpandTwoDigitYear(year.toInt()));
    return year;
}

// Cells whose every place must be "-" or a digit: an identification number
// or a Social Security Number. blankText is the mask's literals alone.
QString CheckNumberMask(Spread &grid, const QString &text, int places, const QString &blankText,
                     const QString &message)
{
    if (text.isEmpty() || text.trimmed() == blankText) {
        grid.SetText(QString());
        return {};
    }
    for (int i = 0; i < places; ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar();
        if (c != u'-' && !(c >= u'0' && c <= u'9'))
            return QLatin1Char('\'') + text + message;
    }
    return {};
}

// Masks with a fixed year ("99//99///98"): the text keeps month and day.
QString CheckFixedYearMask(Spread &grid, const QString &text, const QString &mask)
{
    static const QStringList accepted = {QStringLiteral("99/99/98"), QStringLiteral("99/99/99"),
                                         QStringLiteral("  /  /98"), QStringLiteral("  /  /99")};
    if (text.isEmpty() || accepted.contains(text))
        return {};
    QString month, day, year;
    StringUtilities::SplitDate(text, month, day, year);
    QString fullYear = FullYear(year);
    if (StringUtilities::NormalizeDateParts(month, day, fullYear).isEmpty())
        return DateRefusal(text);
    grid.SetText(month + QLatin1Char('/') + day + QLatin1Char('/') + mask.right(2));
    return {};
}

// Full dates with a four-digit year ("99//99//9999").
QString CheckFullDateMask(Spread &grid, const QString &text)
{
    static const QStringList unchecked = {QStringLiteral("99/99/98"), QStringLiteral("99/99/99"),
                                          QStringLiteral("  /  /98"), QStringLiteral("  /  /99")};
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QStringLiteral("/  /")) {
        grid.SetText(QString());
        return {};
    }
    QString month, day, year;
    StringUtilities::SplitDate(text, month, day, year);
    if (unchecked.contains(text)) {
        grid.SetText(month + QLatin1Char('/') + day + QLatin1Char('/') + FullYear(year).right(4));
        return {};
    }
    if (year.isEmpty())
        year = YearCaption();
    else if (IsDigits(year))
        year = QString::number(ExpandTwoDigitYear(year.toInt())).right(4);
    if (StringUtilities::NormalizeDateParts(month, day, year).isEmpty())
        return DateRefusal(text);
    grid.SetText(month + QLatin1Char('/') + day + QLatin1Char('/') + year);
    return {};
}

// A two-digit-year mask ("99//99//99"): the date is checked and written
// "mm/dd/yy", its year kept whole unless two digits give it back. The
// various date stays as it is.
QString CheckShortYearMask(Spread &grid, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QStringLiteral("/  /")) {
        grid.SetText(QString());
        return {};
    }
    QString month, day, year;
    StringUtilities::SplitDate(text, month, day, year);
    if (month == QStringLiteral("99") && day == QStringLiteral("99") && year == QStringLiteral("99"))
        return {};
    if (year.size() != 4)
        year = FullYear(year);
    if (StringUtilities::NormalizeDateParts(month, day, year).isEmpty())
        return DateRefusal(text);
    const QString yy = year.right(2);
    grid.SetText(month + QLatin1Char('/') + day + QLatin1Char('/') +
                 (ExpandTwoDigitYear(yy.toInt()) == year.toInt() ? yy : year));
    return {};
}

// A date cell's own earliest and latest dates ("mmddyyyy"; empty: none).
bool WithinCellRange(const Spread &grid, const QString &month, const QString &day, const QString &year)
{
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    const QDate earliest = QDate::fromString(grid.TypeDateMin(), QStringLiteral("MMddyyyy"));
    const QDate latest = QDate::fromString(grid.TypeDateMax(), QStringLiteral("MMddyyyy"));
    return (!earliest.isValid() || date >= earliest) && (!latest.isValid() || date <= latest);
}

// Date cells, and month/day or month/year cells (twoParts: a "99//99"
// mask, written "mm/dd" or "mm/yy"); the grid's Tag after its first "_"
// names the date style.
QString CheckDateCell(Spread &grid, const QString &text, bool twoParts = false)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QStringLiteral("/") || trimmed == QStringLiteral("/  /")) {
        grid.SetText(QString());
        return {};
    }
    QString month, day, year;
    const QString tag = grid.Tag();
    const int underscore = tag.indexOf(QLatin1Char('_'));
    const QString style = underscore < 0 ? QString() : tag.mid(underscore + 1);
    const bool monthYear = style == QStringLiteral("mm/yy");
    // Digits alone fill the places in turn: 04132001 and 041301 are
    // 04/13/2001 and 04/13/01 (0401 and 042001 in style "mm/yy").
    const bool digits = IsDigits(trimmed) && trimmed.size() >= 4 && trimmed.size() % 2 == 0;
    if (digits && monthYear && trimmed.size() <= 6) {
        month = trimmed.left(2);
        day = trimmed.mid(2);
    } else if (digits && trimmed.size() <= 8) {
        month = trimmed.left(2);
        day = trimmed.mid(2, 2);
        year = trimmed.mid(4);
    } else {
        StringUtilities::SplitDate(text, month, day, year);
    }

    if (monthYear) {
        // The second part is the year, unless a whole date was typed.
        if (year.isEmpty())
            year = day;
        day = QStringLiteral("1");
    } else if (style == QStringLiteral("yy") && day.isEmpty()) {
        const QString lone = year.isEmpty() ? month : month.isEmpty() ? year : QString();
        if (!IsDigits(lone))
            return DateRefusal(text);
        grid.SetText(QStringLiteral("  /  /") + QString::number(lone.toInt() + 100).right(2));
        return {};
    }
    if (month == QStringLiteral("99") && day == QStringLiteral("99") && year == QStringLiteral("99"))
        return {};

    if (year.isEmpty()) {
        year = YearCaption();
    } else if (IsDigits(year)) {
        // Years of three or more digits are taken as written.
        const int y = year.toInt();
        year = y >= 100 ? year : QString::number(ExpandTwoDigitYear(y));
    }
    if (StringUtilities::NormalizeDateParts(month, day, year).isEmpty() ||
        (!twoParts && !WithinCellRange(grid, month, day, year)))
        return DateRefusal(text);
    // A month/day cell keeps no year: one typed is the tax year's or refused.
    if (twoParts && !monthYear && year != YearCaption())
        return QLatin1Char('\'') + text +
               QStringLiteral("' is not a valid date. This cell takes the month and day of a date in ") + YearCaption() +
               QStringLiteral(" (mm/dd).");
    // Two places show the year only where the century rule gives it back.
    const QString yy = ExpandTwoDigitYear(year.right(2).toInt()) == year.toInt() ? year.right(2) : year;
    if (!twoParts &&
        (text.count(QLatin1Char('/')) >= 2 || (digits && !monthYear && trimmed.size() > 4)))
        grid.SetText(month + QLatin1Char('/') + day + QLatin1Char('/') + yy);
    else if (monthYear)
        grid.SetText(month + QLatin1Char('/') + yy);
    else
        grid.SetText(month + QLatin1Char('/') + day);
    return {};
}

// A cell's limit written as the cell writes its numbers, without the
// zeros that end its decimals.
QString ShownLimit(const Spread &grid, double limit)
{
    const int places = grid.CellType() == CellTypeInteger ? 0 : grid.TypeFloatDecimalPlaces();
    QString pattern = grid.CellType() == CellTypeFloat && grid.TypeFloatSeparator() ? QStringLiteral("#,##0")
                                                                                     : QStringLiteral("0");
    if (places > 0)
        pattern += QLatin1Char('.') + QString(places, QLatin1Char('#'));
    QString shown = Format(Variant(limit), pattern);
    if (shown.endsWith(QLatin1Char('.')))
        shown.chop(1);
    return shown;
}

// A number cell: what the typed numbers' rule does not read ("1234,56",
// "1e3"; a whole number cell's "2.5") and a value outside the cell's limits
// are refused (never stored); a zero shows as blank.
QString CheckNumberCell(Spread &grid, const QString &text)
{
    if (text.isEmpty())
        return {};
    const TypedNumber typed =
        ReadTypedNumber(text, grid.CellType() == CellTypeInteger ? TypedKind::Whole : TypedKind::Amount);
    if (!typed.refusal.isEmpty())
        return typed.refusal;
    const double value = CDbl(grid.Value());
    if (value > grid.TypeFloatMax())
        return QLatin1Char('\'') + text + QStringLiteral("' is more than ") + ShownLimit(grid, grid.TypeFloatMax()) +
               QLatin1Char('.');
    if (value < grid.TypeFloatMin())
        return QLatin1Char('\'') + text + QStringLiteral("' is less than ") + ShownLimit(grid, grid.TypeFloatMin()) +
               QLatin1Char('.');
    if (value == 0)
        grid.SetText(QString());
    return {};
}

} // namespace

namespace {

QString CheckCell(Spread &grid)
{
    const QString text = grid.Text();
    switch (grid.CellType()) {
    case CellTypeFloat:
    case CellTypeInteger:
        return CheckNumberCell(grid, text);
    case CellTypePic: {
        const QString mask = grid.TypePicMask();
        if (mask == QStringLiteral("99//99///98") || mask == QStringLiteral("99//99///99"))
            return CheckFixedYearMask(grid, text, mask);
        if (mask == QStringLiteral("99//99//9999"))
            return CheckFullDateMask(grid, text);
        if (mask == QStringLiteral("99//99//99"))
            return CheckShortYearMask(grid, text);
        if (mask == QStringLiteral("99//99"))
            return CheckDateCell(grid, text, true);
        if (mask == QStringLiteral("99-9999999"))
            return CheckNumberMask(grid, text, 10, QStringLiteral("-"), QStringLiteral("' is not a valid ID Number."));
        if (mask == QStringLiteral("999-99-9999"))
            return CheckNumberMask(grid, text, 11, QStringLiteral("-  -"),
                                   QStringLiteral("' is not a valid Social Security Number."));
        return {};
    }
    case CellTypeDate:
        return CheckDateCell(grid, text);
    default:
        return {};
    }
}

} // namespace

QString JudgeCell(Spread &grid)
{
    const int row = grid.ActiveRow();
    const int col = grid.ActiveCol();
    grid.SetRow(row);
    grid.SetCol(col);
    const QString refusal = CheckCell(grid);
    grid.SetCellRefused(row, col, !refusal.isEmpty(), refusal);
    return refusal;
}

// Tells a refusal and gives the grid the focus again (the message box gives
// its window the keyboard back). The cell stays refused as told, without
// its text, so that the grid does not tell it a second time.
bool ValidateCell(Spread &grid)
{
    const int row = grid.ActiveRow();
    const int col = grid.ActiveCol();
    const QString refusal = JudgeCell(grid);
    if (refusal.isEmpty())
        return false;
    grid.SetCellRefused(row, col, true);
    MsgBox(refusal, vbOKOnly | vbExclamation);
    grid.setFocus(Qt::OtherFocusReason);
    return true;
}

// The cell is judged without a word: the grid has the entry gate tell a
// refusal, the focus back on the cell (a hidden grid's, never).
bool LeaveCell(Spread &grid, qint32 row, qint32 newRow, int minRows, bool *cancel)
{
    if (!JudgeCell(grid).isEmpty()) {
        *cancel = true;
        return false;
    }
    if (newRow != -1 && minRows > 0)
        AdjustRowCount(grid, row, newRow, minRows);
    return true;
}

} // namespace SpreadRoutines
