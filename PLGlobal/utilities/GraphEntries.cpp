/*
 * Keeps a graph's labelled amounts in two parallel lists, matched by index, so a change to one
 * must be made to the other. Add appends up to ten entries; after that it folds smaller amounts
 * into entry 10, moving amounts between entries without dropping any, so Total comes out as if
 * nothing had been folded.
 */
#include "PLGlobal/utilities/GraphEntries.h"

void GraphEntries::Clear()
{
    m_legends.clear();
    m_amounts.clear();
    m_otherIndex = 0;
}

Currency GraphEntries::Total() const
{
    Currency total;
    for (Currency amount : m_amounts)
        total = total + amount;
    return total;
}

int GraphEntries::Smallest(int last) const
{
    int smallest = 1;
    for (int i = 2; i <= last; ++i)
        if (m_amounts.at(i - 1) < m_amounts.at(smallest - 1))
            smallest = i;
    return smallest;
}

void GraphEntries::Add(const QString &legend, Currency amount)
{
    if (amount < Currency())
        amount = -amount;
    if (Count() < MaxEntries) {
        m_legends.append(legend);
        m_amounts.append(amount);
        return;
    }
    Currency &other = m_amounts[MaxEntries - 1];
    int smallest = Smallest(m_otherIndex == 0 ? MaxEntries : MaxEntries - 1);
    // The tenth entry itself is the smallest: it becomes "Other" with its
    // own amount and the new one competes with entries 1 to 9.
    if (smallest == MaxEntries && amount > other)
        smallest = Smallest(MaxEntries - 1);
    m_otherIndex = MaxEntries;
    m_legends[MaxEntries - 1] = QStringLiteral("Other");
    if (smallest == MaxEntries || amount <= m_amounts.at(smallest - 1)) {
        other = other + amount;
        return;
    }
    // With entry 3 the smallest, its amount goes to "Other" before it is overwritten, entries 4 to
    // 9 move down to 3 to 8, and the new one becomes entry 9.
    other = other + m_amounts.at(smallest - 1);
    for (int i = smallest; i < MaxEntries - 1; ++i) {
        m_legends[i - 1] = m_legends.at(i);
        m_amounts[i - 1] = m_amounts.at(i);
    }
    m_legends[MaxEntries - 2] = legend;
    m_amounts[MaxEntries - 2] = amount;
}
