#include "KivControls/EnumEntries.h"

#include <algorithm>

namespace {
const QChar kTab(9);
} // namespace

QStringList EnumEntries::descriptionLines(const QString &text)
{
    return text.split(QStringLiteral("\r\n"));
}

QList<EnumEntries::Entry> EnumEntries::build(const QList<Row> &rows, bool showCodes,
                                             const std::function<int(const QString &)> &widthOf,
                                             int &maxTextWidth)
{
    QList<Entry> entries;
    entries.append({QStringLiteral("(none)") + kTab, 0});
    int widest = 0;
    for (const Row &row : rows) {
        const int head = int(entries.size());
        const QStringList lines = descriptionLines(row.text);
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            QString text;
            if (i == 0)
                text = showCodes ? row.code + kTab + line : line + kTab + row.code;
            else
                text = showCodes ? kTab + line : line + kTab;
            entries.append({text, head});
            widest = std::max(widest, widthOf(line));
        }
    }
    maxTextWidth = widest;
    return entries;
}

QString EnumEntries::itemCode(const QString &entryText, bool showCodes)
{
    const int tab = int(entryText.indexOf(kTab));
    if (tab < 0)
        return showCodes ? entryText : QString();
    return showCodes ? entryText.left(tab) : entryText.mid(tab + 1);
}
