/*
 * Joins separate name, street and city fields into address lines, adding the separators between
 * them.
 */
#include "PLPrint/ClientLines.h"

QString BothNamesLine(const QString &tpFirst, const QString &tpLast, const QString &spFirst, const QString &spLast)
{
    const QString space = QStringLiteral(" ");
    const QString amp = QStringLiteral(" & ");
    // Ann, Smith, Bob and SMITH give "Ann & Bob Smith": the last name is written as the taxpayer's
    // has it.
    if (tpLast.trimmed().compare(spLast.trimmed(), Qt::CaseInsensitive) == 0)
        return tpFirst + (spFirst.isEmpty() ? QString() : amp) + spFirst + space + tpLast;
    QString line = tpFirst + space + tpLast;
    if (!spFirst.isEmpty())
        line += amp + spFirst + space + spLast;
    return line;
}

QString StreetAptLine(const QString &street, const QString &apt)
{
    return apt.isEmpty() ? street : street + QStringLiteral("  Apt. No. ") + apt;
}

QString CityStateZipLine(const QString &city, const QString &state, const QString &zip, const QString &country)
{
    QString line = city;
    if (state.compare(QLatin1String("FC"), Qt::CaseInsensitive) != 0)
        line += QStringLiteral(", ") + state;
    line += QStringLiteral("  ") + zip + QLatin1Char(' ') + country;
    // With all fields empty the line is a comma and blanks, which counts as no address.
    return line.trimmed() == QLatin1String(",") ? QString() : line;
}
