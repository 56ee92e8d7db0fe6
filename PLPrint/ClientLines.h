#pragma once

#include <QString>

// The client's lines that the print run builds from the client database.

// "A & B X" when both last names are the same (trimmed, any case), else
// "A X & B Y"; without a spouse first name only the taxpayer's name.
QString BothNamesLine(const QString &tpFirst, const QString &tpLast, const QString &spFirst, const QString &spLast);

// Street, then "  Apt. No. " and the apartment when there is one.
QString StreetAptLine(const QString &street, const QString &apt);

// City, ", " and the state unless it is "FC" (foreign country), then two
// blanks, the ZIP, a blank and the foreign country; empty when that makes
// only a comma.
QString CityStateZipLine(const QString &city, const QString &state, const QString &zip, const QString &country);
