/*
 * Gathers box values for a sheet and turns them into box lines. AddBoxValue keeps one list in two
 * parts, unsorted keys first and sorted number-prefixed keys after them, and the writers walk that
 * list as it stands. Lookups share the key comparison used for sorting, so a key found by one is
 * equal for the other.
 */
#include "PLGlobal/interchange/CSheet.h"

#include "PLGlobal/interchange/RecallFormat.h"
#include "platform/values/VbFunctions.h"

using namespace RecallFormat;

namespace {

int CompareKeys(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

void CSheet::AddBoxValue(const QString &box, const QString &value, bool accumulate)
{
    if (box.trimmed().isEmpty() || value.trimmed().isEmpty())
        return;
    const QString key = BoxKey(box);
    const int n = int(m_entries.size());
    int place = n; // 0-based
    int lo = 0;
    while (lo < n && !IsNumberPrefixed(m_entries[lo].key))
        ++lo;
    // With no number-prefixed entry yet, place stays n and either kind of key goes to the end.
    if (lo < n) {
        if (!IsNumberPrefixed(key)) {
            // Goes in just before the sorted part, without a search for an equal key, so such a
            // key can occur twice.
            place = lo;
        } else {
            int hi = n - 1;
            while (hi >= lo) {
                const int mid = (lo + hi) / 2;
                const int order = CompareKeys(key, m_entries[mid].key);
                if (order < 0) {
                    hi = mid - 1;
                } else if (order > 0) {
                    lo = mid + 1;
                } else {
                    QString &old = m_entries[mid].value;
                    if (!accumulate)
                        old = value;
                    else if (IsNumeric(Variant(old)) && IsNumeric(Variant(value)))
                        old = Variant(CDbl(Variant(old)) + CDbl(Variant(value))).toString();
                    else
                        old += value;
                    return;
                }
            }
            // The search ends with lo at the first larger key: from lo 2 and hi 4, a key between
            // entries 3 and 4 gives place 4.
            place = lo;
        }
    }
    m_entries.insert(place, Entry{key, value});
}

QString CSheet::Data() const
{
    QString text;
    for (const Entry &entry : m_entries)
        text += BoxLine(entry.key, entry.value);
    return text;
}

QString CSheet::OrderedData(const QString &order) const
{
    // The outer commas make whole names match: box 1 is not found in "10,11".
    const QString list = QLatin1Char(',') + order + QLatin1Char(',');
    QString first, rest;
    for (const Entry &entry : m_entries) {
        QString box = entry.key;
        if (box.startsWith(QLatin1Char('0')))
            box.remove(0, 1);
        const QString line = BoxLine(entry.key, entry.value);
        if (list.contains(QLatin1Char(',') + box.trimmed() + QLatin1Char(','), Qt::CaseInsensitive))
            first += line;
        else
            rest += line;
    }
    return first + rest;
}

int CSheet::FindNumberKey(const QString &key) const
{
    // Scans from the start because the leading entries are not sorted.
    for (int i = 0; i < m_entries.size(); ++i)
        if (CompareKeys(m_entries[i].key, key) == 0)
            return i;
    return -1;
}

bool CSheet::HoldsBox(const QString &box) const
{
    return FindNumberKey(BoxKey(box)) >= 0;
}

QString CSheet::BoxValue(const QString &box) const
{
    const int i = FindNumberKey(NumberKey(box));
    return i < 0 ? QString() : m_entries[i].value;
}

void CSheet::SetBoxValue(const QString &box, const QString &value)
{
    const int i = FindNumberKey(NumberKey(box));
    if (i >= 0)
        m_entries[i].value = value;
}

CSheet &SheetAt(SheetList &sheets, int index)
{
    // Growing leaves null gaps; sheets already made stay where they are, so earlier references
    // remain valid.
    if (int(sheets.size()) <= index)
        sheets.resize(size_t(index) + 1);
    if (!sheets[size_t(index)])
        sheets[size_t(index)] = std::make_unique<CSheet>();
    return *sheets[size_t(index)];
}
