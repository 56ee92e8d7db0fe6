/*
 * Builds a grid window for one use, loads a table into it and stores the rows when the window asks
 * for it. SetColumnInfo makes the window on its first call and formats the grid at once, so the
 * columns must be described before Display. Display runs ShowOn, which hands the collected
 * settings to the client data store, waits for the window, keeps its outcome and deletes it; the
 * settings are then cleared for the next use. The two-year graph totals the same live grid, so it
 * has figures only while the window exists.
 */
#include "PLGlobal/utilities/CGenericSS.h"

#include "KivControls/PicCommand.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/Utility.h"
#include "PLGlobal/clientdata/IPLQMain.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "PLGlobal/utilities/frmGraphs.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QLabel>

using SpreadRoutines::FormatSS;

namespace {

// The form whose grid lists its rows through the alias loader.
constexpr int OtherIncomeForm = 291;

using LibraryState::Store;

// Sets the block of column col, rows 1 down, the way FormatSS left it.
void ColumnBlock(Spread &grid, int col, const std::function<void()> &change)
{
    // The block starts at row 1, so the header in row 0 keeps its own look. Block mode must be off
    // again afterwards, or later cell settings would go to the whole column.
    grid.SetRow(1);
    grid.SetRow2(grid.MaxRows());
    grid.SetCol(col);
    grid.SetCol2(col);
    grid.SetBlockMode(true);
    change();
    grid.SetBlockMode(false);
}

} // namespace

CGenericSS::CGenericSS(QObject *parent) : QObject(parent) {}

CGenericSS::~CGenericSS() { UnloadWindow(); }

void CGenericSS::SetObjects(Utilities *utilities, CNotes *notes)
{
    m_utilities = utilities;
    m_notes = notes;
}

void CGenericSS::ReleaseObjects()
{
    m_utilities = nullptr;
    m_notes = nullptr;
    // Undoes the SetParent(this) of LoadWindow, as the window may outlive this call; it is not
    // deleted here.
    if (m_window)
        m_window->SetParent(nullptr);
}

frmGenericSS &CGenericSS::LoadWindow()
{
    if (!m_window) {
        m_window = new frmGenericSS(Dialogs::ownerWindow());
        m_window->SetParent(this);
    }
    return *m_window;
}

frmGenericSS *CGenericSS::Window() const { return m_window; }

// The QPointer turns null when the window is deleted, so the next LoadWindow makes a new one.
// Without a window this deletes null, which does nothing.
void CGenericSS::UnloadWindow() { delete m_window.data(); }

void CGenericSS::SetColumnInfo(int Column, const QString &ColType, const QString &Header, const QString &FieldName,
                               float Width, bool Locked, const QString &GraphLegend, const Variant &Other)
{
    Spread &grid = *LoadWindow().ss;
    if (Column > grid.MaxCols())
        grid.SetMaxCols(Column);
    // The lists grow to the highest column described, so columns may come in any order; index 0
    // stays empty.
    if (Column >= m_fieldNames.size()) {
        m_fieldNames.resize(Column + 1);
        m_graphLegends.resize(Column + 1);
    }
    m_fieldNames[Column] = FieldName;
    m_graphLegends[Column] = GraphLegend;
    grid.SetRow(0);
    grid.SetCol(Column);
    grid.SetText(Header);

    // Kinds are compared in lower case. A kind that matches none of the branches gets no cell
    // format, only the header and the default width of 12.
    const QString kind = ColType.toLower();
    const QString other = CStr(Other);
    float defaultWidth = 12;
    if (kind == QLatin1String("tsj")) {
        SpreadRoutines::FormatPersons(grid, 1, Column, Store().TSJ());
    } else if (kind == QLatin1String("state")) {
        defaultWidth = 14;
        FormatSS(grid, CellTypeComboBox, 1, Column, Column, Variant(Resources::StateCodeNames() + QLatin1Char('\t')));
    } else if (kind == QLatin1String("combo")) {
        // The leading blank entry lets the user choose nothing: with Other "A\tB" the list is
        // blank, A, B.
        FormatSS(grid, CellTypeComboBox, 1, Column, Column, Variant(QStringLiteral(" \t") + other));
    } else if (kind == QLatin1String("x box")) {
        defaultWidth = 8;
        FormatSS(grid, CellTypeEdit, 1, Column, Column, Variant(1));
        // FormatSS limits the cell to one character; the block then centres it and makes it upper
        // case, so a typed x shows as X.
        ColumnBlock(grid, Column, [&grid] {
            grid.SetTypeHAlign(HAlignCenter);
            grid.SetTypeEditCharCase(CharCaseUpper);
        });
    } else if (kind == QLatin1String("percent")) {
        FormatSS(grid, CellTypeFloat, 1, Column, Column, Variant(other));
    } else if (kind == QLatin1String("amount")) {
        defaultWidth = 17;
        FormatSS(grid, CellTypeFloat, 1, Column, Column, Variant(other));
    } else if (kind == QLatin1String("m/d") || kind == QLatin1String("m/y")) {
        defaultWidth = 10;
        FormatSS(grid, CellTypePic, 1, Column, Column, Variant(QStringLiteral("99//99")));
    } else if (kind == QLatin1String("m/d/y")) {
        defaultWidth = 10;
        FormatSS(grid, CellTypePic, 1, Column, Column,
                 Variant(other.isEmpty() ? QStringLiteral("99//99//99") : other));
    } else if (kind == QLatin1String("idno")) {
        defaultWidth = 10;
        FormatSS(grid, CellTypePic, 1, Column, Column, Variant(QStringLiteral("99-9999999")));
    } else if (kind == QLatin1String("ssn")) {
        defaultWidth = 11;
        FormatSS(grid, CellTypePic, 1, Column, Column, Variant(QStringLiteral("999-99-9999")));
    } else if (kind == QLatin1String("hidden")) {
        grid.SetCol(Column);
        grid.SetColHidden(true);
    } else if (kind.startsWith(QLatin1String("text"))) {
        defaultWidth = 24;
        // The digits after "text" give the length: "text40" allows 40 characters, while plain
        // "text" gives 0 and so takes 76.
        const int length = int(Val(kind.mid(4)));
        FormatSS(grid, CellTypeEdit, 1, Column, Column, Variant(length == 0 ? 76 : length));
    }
    grid.SetColWidth(Column, Width == 0 ? defaultWidth : Width);
    if (Locked)
        FormatSS(grid, SpreadRoutines::LockedCells, 1, Column, Column);
}

void CGenericSS::SetGraphQualifications(const QString &IgnoreRows, const QString &SubtractRows,
                                        const QString &OnlyRows)
{
    m_ignoreRows = IgnoreRows;
    m_subtractRows = SubtractRows;
    m_onlyRows = OnlyRows;
}

void CGenericSS::SetGraphState(bool enabled)
{
    if (IPLQMain *main = LibraryState::MainWindow())
        main->SetGraphState(enabled);
}

void CGenericSS::Display()
{
    // ShowOn writes its step here by reference, so the number survives the exception: an error
    // while the rows are loaded reports 5.
    int line = 0;
    try {
        ShowOn(*LoadWindow().ss, line);
    } catch (const VbError &error) {
        // ShowOn did not reach its own clean-up, so the flag and the window are put right here
        // before the error is passed on or shown. A store failure goes on to the caller; the
        // others end in a message.
        m_displaying = false;
        UnloadWindow();
        if (error.isStoreFailure())
            throw;
        MsgBox(QStringLiteral("CGenericSS.Display line   :  ") + QString::number(line), vbOKOnly,
               error.description());
        return;
    }
    Reset();
}

// Display's steps, numbered for the error report.
void CGenericSS::ShowOn(Spread &grid, int &line)
{
    frmGenericSS &window = *m_window;
    line = 1;
    // 15 twips per pixel is 96 dots per inch (1440 / 15); other resolutions get the taller header.
    if (HeaderHeight == 0)
        HeaderHeight = grid.TwipsPerPixelY() == 15 ? 20 : 24;
    grid.SetRowHeight(0, HeaderHeight);

    line = 2;
    QStringList fields;
    // A column without a field name keeps its empty place, so that list position and column number
    // agree: names A and C in columns 1 and 3 give "A,,C".
    for (int c = 1; c <= grid.MaxCols(); ++c)
        fields.append(m_fieldNames.value(c));
    const QString fieldList = fields.join(QLatin1Char(','));

    line = 3;
    if (TableName.isEmpty())
        TableName = QStringLiteral("[Form %1]").arg(FormNumber);

    line = 4;
    // The tag carries the description and the date style in one text: "Other" with "yy" becomes
    // "Other_yy", and without a style it is just "Other".
    grid.SetTag(DateStyle.isEmpty() ? NonCannedDescr : NonCannedDescr + QLatin1Char('_') + DateStyle);

    line = 5;
    CClientData &store = Store();
    if (FormNumber == OtherIncomeForm)
        window.SetLockedRows(store.LoadSSWithAlias(&grid, FormNumber, GroupName, fieldList, Criteria, CriteriaValues));
    else
        window.SetLockedRows(
            store.LoadSS(&grid, FormNumber, GroupName, fieldList, Criteria, !HideCanned, &TableName,
                         LockedColumns, CriteriaValues));

    line = 6;
    window.setWindowTitle(Title);
    window.lblPrompt->setText(Prompt);
    // CNotes::FindSpot reads this Tag as the detail number of the note's spot, so it must be set
    // before the notes are used from this window.
    window.picNotes->SetTag(QString::number(DetailNumber));
    window.setProperty("HelpContextID", HelpID);

    line = 7;
    if (SpecialRequest > 0) {
        // The row is hidden whatever the rows loaded: a shorter grid grows to it.
        if (SpecialRequest > grid.MaxRows())
            SpreadRoutines::AdjustRowCount(grid, 0, SpecialRequest, 0);
        grid.SetRow(SpecialRequest);
        grid.SetRowHidden(true);
    }

    line = 8;
    // A comparison needs two columns, so the main window's graph command is enabled from the
    // second legend on.
    int graphed = 0;
    for (const QString &legend : std::as_const(m_graphLegends))
        if (!legend.isEmpty())
            ++graphed;
    SetGraphState(graphed >= 2);

    line = 9;
    // OK stores the rows before the window closes: rows that cannot be
    // stored (a full disk) keep the window open with them as typed.
    window.SetStore([&] {
        if (FormNumber == OtherIncomeForm)
            store.SaveSSWithAlias(&grid, FormNumber, GroupName, fieldList,
                                  CInt(store.GetMiscEntry(QStringLiteral("Other Income Group ID"))), Criteria,
                                  CriteriaValues);
        else
            store.SaveSS(&grid, FormNumber, GroupName, fieldList, Criteria, !HideCanned, &TableName, CriteriaValues);
    });
    m_displaying = true;
    window.Display();
    window.SetStore({});

    line = 10;
    // The outcome is copied before UnloadWindow, which deletes the window it comes from; the grid
    // reference is not to be used after that either.
    m_displaying = false;
    m_cancelled = window.Cancelled();
    m_allEntriesRemoved = window.AllEntriesRemoved();
    UnloadWindow();
}

// Leaves m_cancelled and m_allEntriesRemoved alone, because the caller reads them after Display
// has returned.
void CGenericSS::Reset()
{
    m_fieldNames.clear();
    m_graphLegends.clear();
    SpecialRequest = 0;
    HeaderHeight = 0;
    FormNumber = 0;
    HideCanned = false;
    GraphType = 0;
    HelpID = 0;
    DateStyle.clear();
    GroupName.clear();
    Criteria.clear();
    CriteriaValues.clear();
    Title.clear();
    LockedColumns.clear();
    TableName.clear();
    Prompt.clear();
    GraphBottomNote.clear();
    m_ignoreRows.clear();
    m_subtractRows.clear();
    m_onlyRows.clear();
    NonCannedDescr.clear();
    SetGraphState(false);
}

// Each column with a legend becomes one entry, its amount the column total under the row lists of
// SetGraphQualifications. It has to run before Reset, which empties the legends, the lists and the
// title.
void CGenericSS::ShowTwoYearGraph()
{
    frmGraphs *graph = frmGraphs::Instance();
    if (m_window) {
        Spread &grid = *m_window->ss;
        for (int i = 1; i < m_graphLegends.size(); ++i)
            if (!m_graphLegends.at(i).isEmpty())
                graph->Add(m_graphLegends.at(i), SpreadRoutines::GetSSTotal(grid, QString::number(i), m_ignoreRows,
                                                                            m_subtractRows, m_onlyRows));
    }
    graph->lblNote->setText(GraphBottomNote);
    graph->Display(1, QStringLiteral("Two Year Comparison - ") + Title);
}
