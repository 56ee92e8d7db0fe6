#pragma once

// Amounts as an exchange file (TXF, recall file, data image) may write them,
// each with what the store keeps of it: the amount digit for digit, or
// nothing when it is refused (a fifth decimal, an amount a stored amount
// would not give back, a comma that does not group thousands or a group led
// by a zero, a number that is no decimal amount as written).

#include <QString>

#include <vector>

struct FileAmount {
    QString written;
    QString kept; // empty: refused
};

inline const std::vector<FileAmount> &FileAmounts()
{
    static const std::vector<FileAmount> amounts = {
        {"12345678901.23456", {}},
        {"99999999999.99999", {}},
        {"123456789012.3456", "123456789012.3456"},
        {"922337203685477.58", {}},
        {"922337203685477.5808", {}},
        {"-600,000,000,000.06", {}},
        {"-549,755,813,888.07", {}},
        {"-549,755,813,887.07", "-549755813887.07"},
        {"-12.50", "-12.5"},
        {"1234,56", {}},
        {"1,2,3", {}},
        {"-1,234,567.5", "-1234567.5"},
        {"0,500", {}},
        {"-0,250", {}},
        // Decimal digits as written: no radix, exponent, "$" after the
        // digits or more than four decimals, trailing zeros counted.
        {"&HFFFF", {}},
        {"&H10", {}},
        {"&H8000", {}},
        {"&O17", {}},
        {"&17", {}},
        {"1e3", {}},
        {"1D3", {}},
        {"5$", {}},
        {"12.50000", {}},
        {"12.5000", "12.5"},
        {"$1,234.5", "1234.5"},
    };
    return amounts;
}

// Numbers other than amounts as such a file (or the firm's customization)
// may write them, each with the whole number a reader keeps of it, or
// nothing when it is refused: a number is decimal digits with a sign and a
// point as the file writes it, never a radix, an exponent, a grouping comma
// or an amount's "$" or brackets.
inline const std::vector<FileAmount> &FileNumbers()
{
    static const std::vector<FileAmount> numbers = {
        {"50", "50"}, {"-7", "-7"}, {"+3", "3"}, {" 42 ", "42"}, {"007", "7"},
        {"&H32", {}}, {"&O62", {}}, {"&62", {}}, {"5E1", {}},    {".2E1", {}}, {"1D2", {}},
        {"1,000", {}}, {"$5", {}},  {"(5)", {}}, {"5-", {}},     {"0x32", {}},
    };
    return numbers;
}

// Whole numbers (a count, a payment's number, an entity) as such a file may
// write them, each with what a field of whole numbers keeps of it: the
// number, or nothing when it has a fraction, which is never rounded.
inline const std::vector<FileAmount> &FileWholeNumbers()
{
    static const std::vector<FileAmount> numbers = {
        {"2.675", {}}, {"12.50000", {}}, {".5", {}}, {"-0.5", {}}, {"12.0", "12"}, {"-3", "-3"},
    };
    return numbers;
}
