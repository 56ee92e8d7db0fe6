#pragma once

#include "platform/values/NumberText.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <limits>
#include <optional>

// The filing status the taxpayer's [Form 101] row keeps in [Filing Status]
// (its number; the Personal form's list entry at that place less one) and
// what each tells. The run-time facts, the forms' conditions and the
// print-out's conditions all read them here.
namespace FilingStatus {

enum Code : int {
    None = 0,
    Single = 1,
    MarriedJointly = 2,
    HeadOfHousehold = 3,
    QualifyingWidower = 4,
    MarriedSeparatelyItemized = 5,
    MarriedSeparatelyNotItemized = 6,
    MarriedSeparatelySpouseNotFiling = 7,
};

inline constexpr std::initializer_list<int> MarriedCodes{MarriedJointly};
inline constexpr std::initializer_list<int> MarriedSeparatelyCodes{MarriedSeparatelyItemized, MarriedSeparatelyNotItemized,
                                                                  MarriedSeparatelySpouseNotFiling};
inline constexpr std::initializer_list<int> HeadOfHouseholdCodes{HeadOfHousehold};
// A spouse's information is kept: married filing jointly or separately.
inline constexpr std::initializer_list<int> WithSpouseCodes{MarriedJointly, MarriedSeparatelyItemized,
                                                           MarriedSeparatelyNotItemized, MarriedSeparatelySpouseNotFiling};

constexpr bool Among(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

constexpr bool IsMarried(int code) { return Among(code, MarriedCodes); }
constexpr bool IsMarriedSeparately(int code) { return Among(code, MarriedSeparatelyCodes); }
constexpr bool IsHeadOfHousehold(int code) { return Among(code, HeadOfHouseholdCodes); }
constexpr bool HasSpouse(int code) { return Among(code, WithSpouseCodes); }

// The code a stored [Filing Status] holds, read by the one rule of a whole
// number a file writes (FileWholeNumber): None for an empty one; none for
// any other text ("3.7", "2x"), which no reader rounds or cuts to a code.
inline std::optional<int> StoredCode(const QString &stored)
{
    if (stored.trimmed().isEmpty())
        return None;
    const std::optional<qint64> code = FileWholeNumberOrNone(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return code ? std::optional<int>(int(*code)) : std::nullopt;
}

// The codes as an SQL list ("5, 6, 7").
inline QString SqlList(std::initializer_list<int> codes)
{
    QStringList numbers;
    for (int c : codes)
        numbers << QString::number(c);
    return numbers.join(QStringLiteral(", "));
}

} // namespace FilingStatus
