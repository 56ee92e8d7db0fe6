#pragma once

#include <QImage>
#include <QString>

class QComboBox;

// The library's compiled-in resources turned into process-wide tables: the
// states and territories (names, two-letter codes, "code - name" texts), the
// state form series numbers, and the status pictures.
namespace Resources {

// Builds the lists and the form series table; unless tablesOnly, also loads
// the pictures. Later calls rebuild nothing that is already loaded.
void LoadResourceTables(bool tablesOnly);
bool TablesLoaded();

// The lists as stored: a TAB, then every entry followed by a TAB. Entry 0 is
// empty, entries 1 to 62 are the states; the code-and-name list ends with one
// more entry of a single blank.
QString StateNames();
QString StateCodeNames();
QString StateCodes();

// List index of the entry equal to stateName (any case) in the codes list
// (abbreviated) or the names list; -1 when none or only the empty entry 0.
int IndexOfState(const QString &stateName, bool abbreviated);
// The entry at an index of the codes or the names list; empty out of range.
QString StateFromIndex(int stateIndex, bool abbreviated);
// A two-character text is a code and gives its name; anything else is a
// name and gives its code; empty when not found.
QString ToggleStateCode(const QString &stateCodeName);
// The state's form series number; 0 when the code is unknown or has none.
int GetFormSeries(const QString &stateCode);

// Fill a combo box with every entry of the codes (or code-and-name) list,
// the form series number of each entry as its item data.
void LoadStateCodes(QComboBox *combo);
void LoadStateCodeNames(QComboBox *combo);

// The status pictures, loaded by LoadResourceTables(false).
enum PictureId {
    DetailsComplete = 107,   // check mark, "Details" with one dot
    DetailsBlank = 108,      // "Details" with three dots
    DetailsPartial = 109,    // arrow, "Details" with two dots
    CompletePicture = 110,   // check mark, "Complete"
    AllRecordsComplete = 111,
    LibraryIcon = 101,       // also the locked-cell cursor of the grids
};
QImage Picture(PictureId id);
// The button picture of a detail status (0 blank, 1 partial, 2 complete);
// any other raises error 9.
PictureId DetailStatusPicture(int status);

} // namespace Resources
