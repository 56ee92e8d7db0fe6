#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CClientData;

// The travel calendar's dates and storage, without a window: the 12-month
// period and the two-year window shown, the day values read from and
// written to the person's stays, non-work periods, settings and countries.
namespace TravelCalendar {

// Day tags: clear, working, non-working; plus ProForma for days that came
// with the accountant's data.
constexpr int Clear = 0, Working = 1, NonWorking = 2, ProForma = 4;

struct Period {
    QDate periodStart, periodEnd; // the 12-month period
    QDate windowStart, windowEnd; // the two years shown
    bool Inside(const QDate &day) const { return day >= periodStart && day <= periodEnd; }
};

// The period of a person: the calendar year 2001, unless the assignment did
// not last the whole year (entireYearNo): then it starts with an assignment
// begun in 2001, or ends with one ended in 2001. Invalid dates are unknown.
Period PeriodOf(bool entireYearNo, const QDate &assignmentStart, const QDate &assignmentEnd);

// Where the calendar keeps its day values (the month view, or a table in a
// test): the country a day is marked for, by its whole name ("U.S." for a
// U.S. day, empty when clear), and a tag per day, none until set.
class Days {
public:
    virtual ~Days() = default;
    virtual QString Country(const QDate &day) const = 0;
    virtual std::optional<int> Tag(const QDate &day) const = 0;
    virtual void SetCountry(const QDate &day, const QString &country) = 0;
    virtual void SetTag(const QDate &day, int tag) = 0;
};

// The country of a list entry: its name without " (host)".
QString CountryOf(const QString &entry);

// A country's caption on a day's face only: the name without " (host)", cut
// to seven (or six) letters and ".." when wider than the day (650 twips,
// measured by widthInTwips). Two countries may share one caption; a day
// keeps its country by its whole name.
class CountryCaptions {
public:
    explicit CountryCaptions(std::function<int(const QString &)> widthInTwips) : m_width(std::move(widthInTwips)) {}
    QString TruncCap(const QString &name) const;

private:
    std::function<int(const QString &)> m_width;
};

// The options and choices the calendar keeps per person.
struct Settings {
    bool us = false, foreign = true;
    int countryIndex = 0;
    bool working = true, nonWorking = false;
    int monthIndex = 1; // 1: January of the window's first year
    bool markDays = true, clearDays = false;
    bool complete = false;
    bool yearUS = false, yearForeign = true, yearAllCountries = false;
    QString hostName; // the host country's name
};

// What LoadCalendar found besides the day values.
struct Loaded {
    QDate firstEditableDay;          // days before it came with the accountant's stays
    std::optional<Settings> settings; // none stored yet
    QStringList countries;            // the list entries, in order
};

// Reads the person's stays and non-work periods into the days (stays
// marked for their country and tagged working, non-work periods tagged
// non-working, pro forma rows with the ProForma mark), and the settings and
// countries.
Loaded LoadCalendar(CClientData &clientData, int entity, const Period &period, Days &days);

// Writes the days back as the person's stays (by period, U.S. stays twice),
// non-work periods, settings and countries, reusing the person's rows and
// never touching pro forma ones. With no country listed every calendar row
// of the person goes, pro forma ones included.
void SaveCalendar(CClientData &clientData, int entity, const Period &period, const QDate &firstEditableDay,
                  const Days &days, const Settings &settings, const QStringList &countries);

// "MM/DD/YY".
QString FormatShortDate(const QDate &day);

} // namespace TravelCalendar
