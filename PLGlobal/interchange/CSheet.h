#pragma once

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

// The boxes of one sheet of a recall file entity, gathered before the
// sheet is written: first the boxes whose key is not number-prefixed, in the
// order they came; then the others in ascending order of their keys
// (compared as text without case), each key once.
class CSheet {
public:
    // Stores value under the box's key. A blank box or value stores
    // nothing. A number-prefixed key already present is replaced, or with
    // accumulate summed (both numbers) or joined (else).
    void AddBoxValue(const QString &box, const QString &value, bool accumulate);
    void Clear() { m_entries.clear(); }
    int BoxCount() const { return int(m_entries.size()); }
    // The box lines of every entry in list order.
    QString Data() const;
    // The same lines, those of the boxes named in order (comma-separated)
    // first.
    QString OrderedData(const QString &order) const;
    // True when the sheet holds a value for box.
    bool HoldsBox(const QString &box) const;
    // The value under the number key of box; "" when there is none.
    QString BoxValue(const QString &box) const;
    // Replaces the value under the number key of box; adds nothing.
    void SetBoxValue(const QString &box, const QString &value);

private:
    struct Entry {
        QString key;
        QString value;
    };
    int FindNumberKey(const QString &key) const;

    QVector<Entry> m_entries;
};

// A form entity's sheets: index 1 and up; index 0 and a gap hold none.
using SheetList = std::vector<std::unique_ptr<CSheet>>;

// The sheet at index, made (and the list grown) when missing.
CSheet &SheetAt(SheetList &sheets, int index);
// The last index of the list; 0 when it holds no sheet.
inline int LastSheet(const SheetList &sheets) { return sheets.empty() ? 0 : int(sheets.size()) - 1; }
