#pragma once

#include <QString>

// Calendar parts of a VB date serial, the time rounded to the second.
struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 7; // 1 Monday .. 7 Sunday
    bool hasDate = false; // the day part is not 0 (12/30/1899)
    bool hasTime = false; // the fraction is not 0
};

// The one two-digit-year rule of every date these programs read: 0-4 are
// 2000-2004, 5-99 are 1905-1999; other years are taken as written.
int ExpandTwoDigitYear(int year);

// Raises 6 (Overflow) outside 1/1/100 .. 12/31/9999.
void CheckDateSerial(double serial);
DateParts SerialToParts(double serial);
// A date and/or time text under United States settings ("3/15/01", "March 15, 2001",
// "2001-03-15 13:45", "1:30 PM"); two-digit years by ExpandTwoDigitYear, a missing year is 2001.
bool ParseDateText(const QString &text, double &serial);
// CStr of a date: "m/d/yyyy", "h:mm:ss AM" or both.
QString DateSerialToText(double serial);
