#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QString>

#include <array>

struct PrintJobState;

namespace Gdi {
class DeviceContext;
}

// Travel-day counts of the travel calendar: rows 0 to 11 the months of the
// first calendar year printed, 12 to 23 those of the next year, 24 the days
// within the qualifying period, 25 the days of 2001; columns 0/1 U.S.
// non-working/working, 2/3 the host country, 4/5 other countries.
using DayCountTable = std::array<std::array<qint16, 6>, 26>;

// One table of travel-day totals at the rectangle's left and top: the
// title with "Workdays" and "Non-Workdays", a line each for the U.S., the
// host country and other countries, and their "Totals".
void PrintTotals(PrintJobState &job, Gdi::DeviceContext &hdc, const Gdi::RECT &rect, const QString &title,
                 const DayCountTable &dayCounts, int row);
