/*
 * Splits a Tag into its parts, "I5_0.2" into I, 5 and "0.2", and refuses one with no digits after
 * the letter or anything but an underscore following them.
 */
#include "Categories/formkit/ControlTag.h"

std::optional<ControlTag> ControlTag::Parse(const QString &tag)
{
    static const QString kinds = QStringLiteral("IZMNER");
    if (tag.size() < 2 || !kinds.contains(tag.at(0).toUpper()))
        return std::nullopt;
    int end = 1;
    while (end < tag.size() && tag.at(end).isDigit())
        ++end;
    if (end == 1 || (end < tag.size() && tag.at(end) != QLatin1Char('_')))
        return std::nullopt;
    ControlTag parsed;
    parsed.kind = tag.at(0).toUpper();
    parsed.panel = tag.mid(1, end - 1).toInt();
    parsed.rest = tag.mid(end + 1);
    return parsed;
}
