#pragma once

#include "KivControls/EditState.h"

#include <QString>

// The entry rules of a date box: the blank pattern and display picture of each
// style, the normalising of a typed entry and the check of its parts.
class DatePattern {
public:
    // Styles as DateFormatEnums numbers them.
    enum Style { MonthYear2 = 0, Date2 = 1, Date4 = 2, MonthDay = 3, Year2 = 4, Year4 = 5,
                 MonthYear4 = 6, Date2OnlyYearRequired = 7 };

    // Pattern of style 1; a style outside 0 to 7 leaves the pattern as it was.
    DatePattern() { setStyle(Date2); }
    void setStyle(int style);

    int style() const { return m_style; }
    const QString &emptyMask() const { return m_emptyMask; }
    const QString &displayFormat() const { return m_displayFormat; }
    int maxLength() const { return int(m_displayFormat.size()); }
    // A two-digit year place that also takes the year's century as it is
    // typed (05201999 is 05/20/1999 until the box is left), so that no typed
    // digit of a year is lost.
    bool takesCentury() const;
    // What the text box holds at most: the pattern, and a century where taken.
    int entryLength() const { return maxLength() + (takesCentury() ? 2 : 0); }

    // Normalises entry in place and tells whether it is a valid entry of the style.
    // dateText receives "month/day/year" (year completed) for a full date; it
    // stays empty for a blank, "various" or year-only entry.
    bool parse(QString &entry, QString &dateText, bool allowVarious) const;
    // For a two-digit year place: the "month/day/year" of an entry that is a
    // real date but whose four-digit year the two places cannot give back
    // (05/20/2010); empty for any other entry.
    QString yearBeyondPlaces(const QString &entry) const;

    // Text before the first "/", then before the second, then the rest; trimmed.
    static void split(const QString &entry, QString &part1, QString &part2, QString &part3);

    // Whether month, day and year (digit texts) name a real day.
    static bool isValidDateParts(const QString &month, const QString &day, const QString &year);

    // A typed character (after the host saw it): worked on s; keyAscii ends 0
    // unless the text box is to see it (copy, cut and paste).
    void keyPress(EditState &s, int &keyAscii) const;
    // Delete: worked on s and consumed.
    void keyDown(EditState &s, int &keyCode) const;

    // "00" to "04" become 2000 to 2004, "05" to "99" 1905 to 1999; only the last
    // two characters of the year count.
    static QString completeTwoDigitYear(const QString &year);

private:
    // parse; anyFullYear also takes a four-digit year the places cannot keep.
    bool parseEntry(QString &entry, QString &dateText, bool allowVarious, bool anyFullYear) const;

    int m_style = -1;
    QString m_emptyMask;
    QString m_displayFormat;
};
