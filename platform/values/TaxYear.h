#pragma once

#include <QString>

// The tax year the organizer gathers.
inline constexpr int TaxYear = 2001;

// A year's caption: the tax year's ("2001"), or the one `yearsBack` before
// it (last year's "2000").
inline QString YearCaption(int yearsBack = 0)
{
    return QString::number(TaxYear - yearsBack);
}
