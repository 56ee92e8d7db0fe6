#pragma once

#include <QString>

// The states whose estimated payments a married client enters per person:
// each by its code and name. Those filing their own returns have the
// spouse's column beside the taxpayer's (joint payments in the taxpayer's);
// the others a joint column as well. Every other state has one column.
namespace StateEstimateColumns {

struct State {
    const char *code, *name;
};

inline constexpr State OwnReturnStates[] = {{"KY", "Kentucky"}, {"PA", "Pennsylvania"}};
inline constexpr State ThreePersonStates[] = {
    {"DC", "District of Columbia"}, {"DE", "Delaware"}, {"IA", "Iowa"}, {"MT", "Montana"}, {"VA", "Virginia"}};

// The states whose form takes one payment in a box of its own, with no grid.
inline constexpr State OneBoxStates[] = {{"TN", "Tennessee"}, {"UT", "Utah"}};

// Whether a state (by its code or its name) is one of them.
template <size_t N>
bool Among(const State (&states)[N], const QString &codeOrName)
{
    for (const State &state : states)
        if (codeOrName.compare(QLatin1String(state.code), Qt::CaseInsensitive) == 0 ||
            codeOrName.compare(QLatin1String(state.name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace StateEstimateColumns
