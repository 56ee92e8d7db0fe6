/*
 * Splits text at delimiters, cuts paths to their folder and replaces text without regard to case.
 */
#include "Categories/shell/modules/ShellStrings.h"

#include "PLGlobal/clientdata/StringUtilities.h"

namespace ShellStrings {

Variant Parse(QString &text, const QString &delimiter, bool nullIfEmpty)
{
    const QString part = StringUtilities::SplitAtDelimiter(text, delimiter);
    if (nullIfEmpty && part.isEmpty())
        return Variant::null();
    return Variant(part);
}

// The later of the two separators wins, so mixed paths work: "C:\a/b.txt" gives "C:\a/".
QString GetDirectory(const QString &path)
{
    const int last = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return last < 0 ? QString() : path.left(last + 1);
}

QString ReplaceAll(const QString &text, const QString &find, const QString &replacement)
{
    // Qt finds an empty text around each character and would insert the replacement there.
    if (find.isEmpty())
        return text;
    QString result = text;
    return result.replace(find, replacement, Qt::CaseInsensitive);
}

} // namespace ShellStrings
