/*
 * Decides by name alone which tables belong in an image and in what order. Writing asks for the
 * ordered list, and loading asks IsClientDataTable about each named table, so both sides share the
 * same exclusion lists.
 */
#include "PLGlobal/interchange/ImageTables.h"

namespace ImageTables {

namespace {

const QStringList &LeadingTables()
{
    static const QStringList names{QStringLiteral("General"), QStringLiteral("Firm Info"),
                                   QStringLiteral("Client Addr Info"), QStringLiteral("Questions")};
    return names;
}

const QStringList &ReferenceTables()
{
    static const QStringList names{
        QStringLiteral("Form Info"),      QStringLiteral("State Form Info"),
        QStringLiteral("K-1 Form Info"),  QStringLiteral("Txf Info"),
        QStringLiteral("Txf Assignments"), QStringLiteral("States Loaded"),
        QStringLiteral("Return Processing Info"), QStringLiteral("Enum Tables")};
    return names;
}

bool IsSystemTable(const QString &name)
{
    return name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

} // namespace

bool IsClientDataTable(const QString &name)
{
    return !IsSystemTable(name) && !ReferenceTables().contains(name, Qt::CaseInsensitive);
}

QList<ImageTable> ImageTableOrder(const QStringList &databaseTables)
{
    QList<ImageTable> order;
    // The outer loop runs over the leading names, so their order holds whatever order the database
    // lists them in, and an absent one is passed over. A table "general" yields name "general" and
    // line name "GENERAL".
    for (const QString &leading : LeadingTables()) {
        for (const QString &name : databaseTables) {
            if (name.compare(leading, Qt::CaseInsensitive) == 0) {
                order.append({name, leading.toUpper()});
                break;
            }
        }
    }
    for (const QString &name : databaseTables) {
        // Leading tables were added above; without this test they would appear twice.
        if (!IsClientDataTable(name) || LeadingTables().contains(name, Qt::CaseInsensitive))
            continue;
        order.append({name, name});
    }
    return order;
}

} // namespace ImageTables
