/*
 * Finds the published name of an enumeration member in static tables: the enumeration's name picks
 * a row of allNames, and the value indexes that row's names.
 */
#include "KivControls/KivEnums.h"

#include <cstring>

namespace KivControls {

namespace {
struct EnumNames {
    const char *enumName;
    const char *const *members; // indexed by value, from 0
    int count;
};

// In these arrays the position is the value, so their order has to follow the enumerations in
// KivEnums.h.
const char *const answerNames[] = {"Neither", "Yes", "No"};
const char *const numberFormatNames[] = {"SSN", "Federal ID", "Routing #", "Custom"};
const char *const displayStyleNames[] = {"Code", "Description"};
const char *const detailStatusNames[] = {"Blank", "Partial", "Complete"};
const char *const pictureTypeNames[] = {"Check Mark", "Plus", "Minus", "Note", "Graph", "WebLink"};
const char *const dateFormatNames[] = {"mm/yy", "mm/dd/yy", "mm/dd/yyyy", "mm/dd",
                                       "yy", "yyyy", "mm/yyyy", "mm/dd/yy Only Year Required"};

// Each count has to equal its array's length, as it is the upper bound of the index below.
const EnumNames allNames[] = {
    {"AnswerEnums", answerNames, 3},
    {"NumberFormatEnums", numberFormatNames, 4},
    {"DisplayStyleEnums", displayStyleNames, 2},
    {"DetailStatusEnums", detailStatusNames, 3},
    {"ButtonPictureTypeEnums", pictureTypeNames, 6},
    {"DateFormatEnums", dateFormatNames, 8},
};
} // namespace

QString TypeLibraryName(const char *enumName, int value)
{
    for (const EnumNames &e : allNames) {
        // "NumberFormatEnums" with 2 gives "Routing #"; with 4 or -1 it gives an empty string. The
        // name must match in case too.
        if (std::strcmp(e.enumName, enumName) == 0)
            return value >= 0 && value < e.count ? QString::fromLatin1(e.members[value]) : QString();
    }
    return {};
}

} // namespace KivControls
