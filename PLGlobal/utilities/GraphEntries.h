#pragma once

#include "platform/values/Currency.h"

#include <QList>
#include <QString>

// The labelled amounts of one graph: at most ten, the tenth turning into
// "Other" once more come. Amounts are kept as absolute values, and the
// amounts held always add up to every amount added since the last Clear.
class GraphEntries {
public:
    static constexpr int MaxEntries = 10;

    void Add(const QString &legend, Currency amount);
    void Clear();

    int Count() const { return int(m_legends.size()); }
    // Entries count from 1.
    QString Legend(int entry) const { return m_legends.at(entry - 1); }
    Currency Amount(int entry) const { return m_amounts.at(entry - 1); }
    Currency Total() const;
    // 0 while nothing has been folded; 10 once entry 10 is "Other".
    int OtherIndex() const { return m_otherIndex; }

private:
    // The entry of least amount among entries 1..last (the first of equals).
    int Smallest(int last) const;

    QList<QString> m_legends;
    QList<Currency> m_amounts;
    int m_otherIndex = 0;
};
