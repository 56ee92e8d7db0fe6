#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

// Cell kinds, numbered as the grid's CellType numbers them.
enum SpreadCellType : int {
    CellTypeDate = 0,
    CellTypeEdit = 1,
    CellTypeFloat = 2,
    CellTypeInteger = 3,
    CellTypePic = 4,
    CellTypeStaticText = 5,
    CellTypeTime = 6,
    CellTypeButton = 7,
    CellTypeComboBox = 8,
    CellTypePicture = 9,
    CellTypeCheckBox = 10,
};

// Horizontal alignment of a cell's text (TypeHAlign).
enum SpreadHAlign : int { HAlignLeft = 0, HAlignRight = 1, HAlignCenter = 2 };

// Letter case of an edit cell (TypeEditCharCase).
enum SpreadCharCase : int { CharCaseLower = 0, CharCaseNone = 1, CharCaseUpper = 2 };

// Everything a cell keeps besides its content: its kind and the settings of
// that kind, its lock and its colours. An invalid colour is the grid's default.
struct CellSettings {
    int cellType = CellTypeEdit;
    int hAlign = HAlignLeft;
    int maxEditLen = 60;
    int charCase = CharCaseNone;

    int floatDecimalPlaces = 2;
    bool floatSeparator = false;
    double floatMin = -99999999.99;
    double floatMax = 99999999.99;

    int dateFormat = 2;      // month/day/year
    bool dateCentury = false; // four-digit years shown
    QString dateMin;         // "mmddyyyy"
    QString dateMax;

    QString picMask; // "9" a digit place; "/" makes the next character literal

    QStringList comboList;
    bool comboEditable = false;
    bool comboPersons = false; // entry i is the person i (blank, taxpayer, spouse, joint)

    QString buttonText;
    QImage buttonPicture;

    bool locked = false;
    QColor backColor;
    QColor foreColor;
};
