#pragma once

#include <QObject>
#include <QString>

// The enumerations of the controls library. The C++ member names are the
// library's names with blanks and signs left out; TypeLibraryName() gives the
// names as the library publishes them ("Check Mark", "Routing #", ...).
namespace KivControls {
Q_NAMESPACE

enum AnswerEnums : int { Neither = 0, Yes = 1, No = 2 };
Q_ENUM_NS(AnswerEnums)

enum NumberFormatEnums : int { SSN = 0, FederalID = 1, RoutingNumber = 2, Custom = 3 };
Q_ENUM_NS(NumberFormatEnums)

enum DisplayStyleEnums : int { Code = 0, Description = 1 };
Q_ENUM_NS(DisplayStyleEnums)

enum DetailStatusEnums : int { Blank = 0, Partial = 1, Complete = 2 };
Q_ENUM_NS(DetailStatusEnums)

enum ButtonPictureTypeEnums : int { CheckMark = 0, Plus = 1, Minus = 2, Note = 3, Graph = 4, WebLink = 5 };
Q_ENUM_NS(ButtonPictureTypeEnums)

enum DateFormatEnums : int {
    mmyy = 0,
    mmddyy = 1,
    mmddyyyy = 2,
    mmdd = 3,
    yy = 4,
    yyyy = 5,
    mmyyyy = 6,
    mmddyyOnlyYearRequired = 7
};
Q_ENUM_NS(DateFormatEnums)

// The published member name of value `value` of the enumeration named
// `enumName` ("AnswerEnums", ...); empty for an unknown enumeration or value.
QString TypeLibraryName(const char *enumName, int value);

} // namespace KivControls
