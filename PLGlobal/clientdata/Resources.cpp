/*
 * Turns built-in state data and image resources into one set of tables that lives as long as the
 * process. The text tables are built on first need by whichever lookup comes first, while the
 * pictures have to be loaded by an explicit call. The names, codes, combined texts and form series
 * numbers run in parallel, so an index found in one list is valid in the others. Lookups, the code
 * and name toggle and the combo boxes all rest on that shared index, and a change to the order or
 * number of entries must keep it.
 */
#include "PLGlobal/clientdata/Resources.h"

#include "platform/values/VbError.h"

#include <QComboBox>
#include <QStringList>

#include <array>

namespace Resources {

namespace {

struct StateEntry {
    const char *code;
    const char *name;
};

// The states and territories in list order (entries 1 to 62).
constexpr std::array<StateEntry, 62> kStates{{
    {"AL", "Alabama"}, {"AK", "Alaska"}, {"AZ", "Arizona"}, {"AR", "Arkansas"},
    {"AA", "Overseas Military"}, {"AE", "Overseas Military"}, {"AP", "Overseas Military"},
    {"CA", "California"}, {"CZ", "Canal Zone"}, {"CO", "Colorado"}, {"CT", "Connecticut"},
    {"DE", "Delaware"}, {"DC", "District of Columbia"}, {"FL", "Florida"}, {"GA", "Georgia"},
    {"GU", "Guam"}, {"HI", "Hawaii"}, {"ID", "Idaho"}, {"IL", "Illinois"}, {"IN", "Indiana"},
    {"IA", "Iowa"}, {"KS", "Kansas"}, {"KY", "Kentucky"}, {"LA", "Louisiana"}, {"ME", "Maine"},
    {"MD", "Maryland"}, {"MA", "Massachusetts"}, {"MI", "Michigan"}, {"MN", "Minnesota"},
    {"MS", "Mississippi"}, {"MO", "Missouri"}, {"MT", "Montana"}, {"NE", "Nebraska"},
    {"NV", "Nevada"}, {"NH", "New Hampshire"}, {"NJ", "New Jersey"}, {"NM", "New Mexico"},
    {"NY", "New York"}, {"NC", "North Carolina"}, {"ND", "North Dakota"}, {"OH", "Ohio"},
    {"OK", "Oklahoma"}, {"ON", "Ontario"}, {"OR", "Oregon"}, {"OT", "Other Territories"},
    {"PA", "Pennsylvania"}, {"PR", "Puerto Rico"}, {"RI", "Rhode Island"},
    {"SC", "South Carolina"}, {"SD", "South Dakota"}, {"TN", "Tennessee"}, {"TX", "Texas"},
    {"UT", "Utah"}, {"VT", "Vermont"}, {"VA", "Virginia"}, {"VI", "Virgin Islands"},
    {"WA", "Washington"}, {"WV", "West Virginia"}, {"WI", "Wisconsin"}, {"WY", "Wyoming"},
    {"FC", "Foreign Countries"}, {"XX", "Various"},
}};

// Pairs of a state code and its two-digit form series number.
constexpr const char *kFormSeries =
    "AL35AZ37AR38CA39CO40CT41DC43DE42FL44GA45HI47ID48IL49IN50IA51KS52KY53LA54ME55MD56"
    "MA57MI58MN59MS60MO61MT62NE63NH65NJ66NM67NY68NC69ND70OH71OK72OR73PA74RI76SC77TN79"
    "UT81VT82VA83WV86WI87";

// The texts and the pictures have a flag each because they load separately.
struct Tables {
    bool loaded = false;
    bool picturesLoaded = false;
    QString names, codes, codeNames;
    QStringList nameList, codeList, codeNameList;
    // Indexed like codeList: the empty entry 0, the 62 states and the closing entry make 64 slots.
    // A value of 0 means no series number.
    std::array<unsigned char, 64> formSeries{};
    QImage pictures[5]; // 107 to 111
    QImage icon;
};

// A local static is created at the first call, so use does not depend on the order in which other
// statics are set up.
Tables &State()
{
    static Tables tables;
    return tables;
}

void BuildTables(Tables &t)
{
    // The leading tab makes entry 0 empty, which puts Alabama at index 1.
    t.names = t.codes = t.codeNames = QStringLiteral("\t");
    for (const StateEntry &s : kStates) {
        const QString code = QLatin1String(s.code);
        const QString name = QLatin1String(s.name);
        t.names += name + QLatin1Char('\t');
        t.codes += code + QLatin1Char('\t');
        t.codeNames += code + QStringLiteral(" - ") + name + QLatin1Char('\t');
    }
    // Text after the last tab turns the closing entry into a blank instead of an empty one; the
    // other two lists close with an empty entry.
    t.codeNames += QLatin1Char(' ');
    t.nameList = t.names.split(QLatin1Char('\t'));
    t.codeList = t.codes.split(QLatin1Char('\t'));
    t.codeNameList = t.codeNames.split(QLatin1Char('\t'));

    const QString series = QLatin1String(kFormSeries);
    t.formSeries.fill(0);
    for (int i = 1; i < t.codeList.size() && i < int(t.formSeries.size()); ++i) {
        const QString &code = t.codeList[i];
        // The closing entry of the codes is empty. Searching for an empty text would match at
        // position 0 and give it Alabama's 35.
        if (code.isEmpty())
            continue;
        // Digits stand between the codes, so a match can begin only at a pair: AL is found at 0,
        // and the two characters from position 2 give 35. TX has no pair and stays 0.
        const int at = series.indexOf(code);
        if (at >= 0)
            t.formSeries[i] = static_cast<unsigned char>(series.mid(at + 2, 2).toInt());
    }
    t.loaded = true;
}

void LoadPictures(Tables &t)
{
    // Picture numbers 107 to 111 go to slots 0 to 4; number 107 is read from res107.png.
    for (int id = DetailsComplete; id <= AllRecordsComplete; ++id)
        t.pictures[id - DetailsComplete] = QImage(QStringLiteral(":/plglobal/res%1.png").arg(id));
    t.icon = QImage(QStringLiteral(":/plglobal/res%1.png").arg(int(LibraryIcon)));
    t.picturesLoaded = true;
}

// Lets a lookup work without an earlier LoadResourceTables call. It does not load the pictures.
const Tables &Loaded()
{
    Tables &t = State();
    if (!t.loaded)
        BuildTables(t);
    return t;
}

const QStringList &List(bool abbreviated)
{
    return abbreviated ? Loaded().codeList : Loaded().nameList;
}

// The empty entry 0 is added too, so a combo position is also the list index that StateFromIndex
// takes.
void FillCombo(QComboBox *combo, const QStringList &entries)
{
    const Tables &t = Loaded();
    combo->clear();
    for (int i = 0; i < entries.size(); ++i)
        combo->addItem(entries[i], i < int(t.formSeries.size()) ? int(t.formSeries[i]) : 0);
}

} // namespace

// A call for the tables only can be followed later by one that adds the pictures.
void LoadResourceTables(bool tablesOnly)
{
    Tables &t = State();
    if (!t.loaded)
        BuildTables(t);
    if (!tablesOnly && !t.picturesLoaded)
        LoadPictures(t);
}

bool TablesLoaded() { return State().loaded; }

QString StateNames() { return Loaded().names; }
QString StateCodeNames() { return Loaded().codeNames; }
QString StateCodes() { return Loaded().codes; }

int IndexOfState(const QString &stateName, bool abbreviated)
{
    const QStringList &list = List(abbreviated);
    for (int i = 0; i < list.size(); ++i) {
        // An empty text meets entry 0 first and gives -1, before the closing entry is reached.
        // Where entries share a name the first wins: Overseas Military gives 5, the index of AA.
        if (list[i].compare(stateName, Qt::CaseInsensitive) == 0)
            return i == 0 ? -1 : i;
    }
    return -1;
}

QString StateFromIndex(int stateIndex, bool abbreviated)
{
    const QStringList &list = List(abbreviated);
    if (stateIndex < 0 || stateIndex >= list.size())
        return {};
    return list[stateIndex];
}

QString ToggleStateCode(const QString &stateCodeName)
{
    const bool isCode = stateCodeName.size() == 2;
    // The index from one list is read in the other: CA is entry 8 of the codes, and entry 8 of the
    // names is California.
    const int index = IndexOfState(stateCodeName, isCode);
    return index < 0 ? QString() : StateFromIndex(index, !isCode);
}

// Takes the code in any case: ca is entry 8, whose number is 39.
int GetFormSeries(const QString &stateCode)
{
    const int index = IndexOfState(stateCode, true);
    if (index < 0 || index >= int(Loaded().formSeries.size()))
        return 0;
    return Loaded().formSeries[index];
}

void LoadStateCodes(QComboBox *combo) { FillCombo(combo, Loaded().codeList); }
void LoadStateCodeNames(QComboBox *combo) { FillCombo(combo, Loaded().codeNameList); }

PictureId DetailStatusPicture(int status)
{
    // The picture numbers do not follow the status order, so the status cannot simply be added to
    // a base number.
    switch (status) {
    case 0:
        return DetailsBlank;
    case 1:
        return DetailsPartial;
    case 2:
        return DetailsComplete;
    default:
        throw VbError(9, QStringLiteral("Subscript out of range"));
    }
}

QImage Picture(PictureId id)
{
    // Reads the state without loading anything, so the images are null until
    // LoadResourceTables(false) has run.
    const Tables &t = State();
    // The icon's number, 101, lies outside the 107 to 111 range of the array, so it is kept and
    // tested apart.
    if (id == LibraryIcon)
        return t.icon;
    if (id >= DetailsComplete && id <= AllRecordsComplete)
        return t.pictures[id - DetailsComplete];
    return {};
}

} // namespace Resources
