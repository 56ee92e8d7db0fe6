#pragma once

struct PrintJobState;

namespace Gdi {
class DeviceContext;
}

// Prints the foreign travel calendar of the taxpayer and then the spouse:
// two calendar pages (the calendar year in which the person's qualifying
// 12-month period begins, and the next) with a legend and twelve month
// grids showing each travel day's country code, non-working days shaded;
// then a summary page of monthly totals for each of those years that has
// travel days, the last one printed also carrying the totals of 2001 and
// of the qualifying period. A person without foreign filing information,
// trips or non-work periods is skipped.
void PrintCalendar(PrintJobState &job, Gdi::DeviceContext &hdc);
