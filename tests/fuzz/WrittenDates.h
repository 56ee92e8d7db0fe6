#pragma once

// What the fuzz targets hold a reader's stored dates against: the dates a
// file's text writes, read here on its own terms, never through the
// readers' date conversion.

#include <QDate>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>

// Whether the text writes the date of the serial, read here in any order
// a date is written: its day and month numbers of the text (the month its
// name, or the name's first three letters, too; the day may be the first,
// as a month and a year alone give, and "2/29" of a year without one), its
// year as written, in two digits (0 to 4 the 2000s, 5 to 99 the 1900s) or,
// where the text gives none, 2001; a time alone (a ":", "AM" or "PM") is
// the day 12/30/1899. A time of the serial is the text's hours (or those
// after noon), minutes and seconds.
inline bool WritesDate(const QString &text, double serial)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    static const char *const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    QList<qint64> numbers;
    QList<int> yearsWritten;
    for (auto it = digits.globalMatch(text); it.hasNext();) {
        const QString group = it.next().captured();
        qint64 n = 0;
        for (const QChar c : group)
            n = std::min<qint64>(n * 10 + c.digitValue(), 1000000);
        numbers << n;
        yearsWritten << int(group.size() <= 2 ? (n < 5 ? 2000 + n : n < 100 ? 1900 + n : n) : n);
    }
    QList<qint64> monthNumbers = numbers;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured().left(3).toLower();
        for (int m = 0; m < 12; ++m)
            if (name == QLatin1String(months[m]))
                monthNumbers << m + 1;
    }
    const double days = std::floor(serial);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    const qint64 seconds = std::llround((serial - days) * 86400);
    const int hour = int(seconds / 3600), minute = int(seconds / 60 % 60), second = int(seconds % 60);
    static const QRegularExpression time(QStringLiteral(":|[AaPp][Mm]"));
    const bool timeAlone = date == QDate(1899, 12, 30) && text.contains(time);
    const bool dayWritten = numbers.contains(date.day()) || date.day() == 1;
    const bool dateWritten = timeAlone || (dayWritten && monthNumbers.contains(date.month()) &&
                                           (yearsWritten.contains(date.year()) || date.year() == 2001));
    const bool timeWritten = seconds == 0 || ((numbers.contains(hour) || numbers.contains(hour - 12) ||
                                               (hour == 0 && numbers.contains(12))) &&
                                              (minute == 0 || numbers.contains(minute)) &&
                                              (second == 0 || numbers.contains(second)));
    return dateWritten && timeWritten;
}
