#include "PLGlobal/utilities/frmGenericSS.h"

#include "KivControls/PicCommand.h"
#include "KivControls/VbKeys.h"
#include "PLGlobal/clientdata/Utility.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/CNotes.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/ui/EntryGate.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

using SpreadRoutines::AdjustRowCount;
using SpreadRoutines::TestSSBlock;

namespace {

// The Tools menu of the main window's menu bar.
constexpr int ToolsMenu = 4;

// The design, in twips.
constexpr int PromptLeft = 90;
constexpr int PromptHeight = 195;
constexpr int NotesSize = 405;
constexpr int GridLeft = 96;
constexpr int GridTop = 408;
constexpr int CheckLeft = 90;
constexpr int CheckWidth = 1995;
constexpr int CheckHeight = 255;
constexpr int ButtonWidth = 1005;
constexpr int ButtonHeight = 405;
constexpr int RemoveWidth = 1695;
constexpr int ButtonGap = 90;

using Utility::TwipsToPixels;

QPushButton *Button(const QString &name, const QString &caption, int width, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->resize(TwipsToPixels(width), TwipsToPixels(ButtonHeight));
    return button;
}

bool IsWithin(const QObject *object, const QWidget *ancestor)
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

} // namespace

frmGenericSS::frmGenericSS(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGenericSS"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setGeometry(TwipsToPixels(PromptLeft), 0, lblPrompt->width(), TwipsToPixels(PromptHeight));
    picNotes = new PicCommand(this);
    picNotes->setObjectName(QStringLiteral("picNotes"));
    picNotes->SetPictureType(KivControls::Note);
    picNotes->resize(TwipsToPixels(NotesSize), TwipsToPixels(NotesSize));
    picNotes->setVisible(false);
    ss = new Spread(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->verticalHeader()->hide();
    ss->SetMaxCols(0);
    ss->SetMaxRows(1);
    ss->move(TwipsToPixels(GridLeft), TwipsToPixels(GridTop));
    chc = new QCheckBox(QStringLiteral(" Check if complete"), this);
    chc->setObjectName(QStringLiteral("chc"));
    chc->setFocusPolicy(Qt::StrongFocus);
    chc->setGeometry(TwipsToPixels(CheckLeft), 0, TwipsToPixels(CheckWidth), TwipsToPixels(CheckHeight));
    cmdOK = Button(QStringLiteral("cmdOK"), QStringLiteral("OK"), ButtonWidth, this);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), ButtonWidth, this);
    cmdTools = Button(QStringLiteral("cmdTools"), QStringLiteral("Tools"), ButtonWidth, this);
    cmdRemove = Button(QStringLiteral("cmdRemove"), QStringLiteral("Delete All Entries"), RemoveWidth, this);

    // OK checks the grid's cell itself; Cancel keeps nothing.
    EntryGate::JudgesEntryItself(cmdOK);
    EntryGate::JudgesEntryItself(cmdCancel);
    OpenedEdits::CancelKeepsTheFocus(cmdCancel);
    OpenedEdits::CancelKeepsTheFocus(cmdRemove);
    connect(cmdOK, &QPushButton::clicked, this, [this] { EventBoundary::Run("cmdOK_Click", [this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmGenericSS::cmdCancel_Click);
    connect(cmdTools, &QPushButton::clicked, this, &frmGenericSS::cmdTools_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmGenericSS::cmdRemove_Click);
    connect(picNotes, &PicCommand::Click, this, &frmGenericSS::picNotes_Click);
    connect(ss, &Spread::LeaveCell, this, &frmGenericSS::ss_LeaveCell);
    connect(ss, &Spread::Change, this, &frmGenericSS::UpdateRemoveButton);
}

frmGenericSS::~frmGenericSS() = default;

void frmGenericSS::SetLockedRows(int lockedRows)
{
    m_lockedRows = std::abs(lockedRows);
    m_canned = lockedRows < 0;
}

void frmGenericSS::ShowGraph()
{
    if (m_parent)
        m_parent->ShowTwoYearGraph();
}

void frmGenericSS::Display()
{
    const QVariant help = property("HelpContextID");
    cmdOK->setProperty("HelpContextID", help);
    cmdCancel->setProperty("HelpContextID", help);
    try {
        LayOut();
    } catch (const VbError &error) {
        MsgBox(error.description(), vbOKOnly, QStringLiteral("frmGenericSS.Display line:  ") + QString::number(1));
        return;
    }
    SetStartCell();
    chc->setChecked(m_parent && m_parent->DetailStatus == 2);
    if (CNotes *notes = m_parent ? m_parent->NotesObject() : nullptr)
        picNotes->setVisible(notes->Status(this));
    m_allEntriesRemoved = false;
    UpdateRemoveButton();
    Utility::CenterFormInWorkArea(this);
    m_opened.Take();
    // Only OK clears this: any other way out keeps the table as it was.
    m_cancelled = true;
    // The window's one filter, on the application: it sees each key before
    // the focus widget does, once (a second filter on the grid would see
    // the grid's keys again), and the grid's focus and mouse events.
    qApp->installEventFilter(this);
    exec();
    qApp->removeEventFilter(this);
}

// Sizes the grid to its rows and columns within the screen's work area,
// and places the buttons under it; again while canned rows grow to the
// width their column settled at.
void frmGenericSS::LayOut()
{
    LayOutOnce();
    for (int pass = 0; pass < 3 && FitCannedRows(); ++pass)
        LayOutOnce();
}

void frmGenericSS::LayOutOnce()
{
    ss->move(ss->x(), TwipsToPixels(GridTop));
    FitHeaders();
    const bool noDescription = !m_parent || m_parent->NonCannedDescr.isEmpty();
    const int specialRequest = m_parent ? m_parent->SpecialRequestValue() : 0;
    m_growing = !(noDescription && m_canned);
    int rowsToShow = 0;
    if (m_growing) {
        m_minRows = std::max(m_lockedRows + 6, 11);
        if (ss->MaxRows() < m_minRows)
            AdjustRowCount(*ss, 0, m_minRows, m_minRows);
        rowsToShow = ss->MaxRows() - 2;
    } else {
        m_minRows = m_lockedRows;
        ss->SetMaxRows(m_lockedRows);
        rowsToShow = m_lockedRows;
    }
    if (specialRequest > 0)
        --rowsToShow;

    // Vertical: the prompt, the grid, the buttons.
    lblPrompt->setWordWrap(false);
    lblPrompt->adjustSize();
    lblPrompt->resize(lblPrompt->width(), std::max(lblPrompt->height(), TwipsToPixels(PromptHeight)));
    const int gridTop = std::max(ss->y(), lblPrompt->geometry().bottom() + 1 + TwipsToPixels(60));
    const int frameHeight = frameGeometry().height() - height();
    const int frameWidth = frameGeometry().width() - width();
    const int room = TwipsToPixels(Utility::GetWorkAreaHeight()) - frameHeight - gridTop - TwipsToPixels(150) - cmdOK->height();
    const int rowsThatFit = SpreadRoutines::HeightToRows(*ss, int(std::lround(room * Utility::TwipsPerPixel())));
    const int shownRows = std::max(0, std::min(rowsToShow, rowsThatFit));
    int gridHeight = ss->horizontalHeader()->height() + 2 * ss->frameWidth();
    bool cut = false; // taller (wrapped) rows left fewer rows room
    for (int r = 1, shown = 0; r <= ss->MaxRows() && shown < shownRows; ++r) {
        ss->SetRow(r);
        if (ss->RowHidden())
            continue;
        if (shown > 0 && gridHeight + ss->rowHeight(r - 1) > room) {
            cut = true;
            break;
        }
        gridHeight += ss->rowHeight(r - 1);
        ++shown;
    }

    const int buttonTop = gridTop + gridHeight + TwipsToPixels(90);
    for (QPushButton *button : {cmdOK, cmdCancel, cmdTools, cmdRemove})
        button->move(button->x(), buttonTop);
    // The check box's text shows whole in the window's font and scale.
    chc->setGeometry(chc->x(), buttonTop + TwipsToPixels(60), std::max(TwipsToPixels(CheckWidth), chc->sizeHint().width()),
                     std::max(chc->height(), chc->sizeHint().height()));
    int innerHeight = buttonTop + cmdOK->height() + TwipsToPixels(60);

    // Horizontal: the columns, room for a vertical scroll bar, the buttons.
    const auto columnsWidth = [this] {
        int w = 0;
        for (int c = 1; c <= ss->MaxCols(); ++c)
            if (!ss->isColumnHidden(c - 1))
                w += ss->columnWidth(c - 1);
        return w;
    };
    const double unit = Spread::WidthUnitPixels(ss->TwipsPerPixelX());
    const bool allRowsShown = !m_growing && rowsToShow <= rowsThatFit && !cut;
    const int borders = 2 * ss->frameWidth();
    const int allowance = allRowsShown ? borders : borders + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ss);
    ss->setVerticalScrollBarPolicy(allRowsShown ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    ss->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (ss->MaxCols() >= 1) {
        const int minimum =
            7 * TwipsToPixels(CheckLeft) + chc->width() + 3 * TwipsToPixels(ButtonWidth) + TwipsToPixels(RemoveWidth);
        const int excess = minimum - (columnsWidth() + allowance);
        if (excess > 0)
            ss->SetColWidth(1, ss->ColWidth(1) + std::floor((excess - 1) / unit));
        const int workWidth = TwipsToPixels(Utility::GetWorkAreaWidth());
        const int over = 2 * ss->x() + frameWidth + columnsWidth() + allowance - workWidth;
        if (over > 0)
            ss->SetColWidth(1, std::max(12.0, ss->ColWidth(1) - std::floor((over - 1) / unit)));
    }
    int gridWidth = allowance + columnsWidth();
    const int widest = TwipsToPixels(Utility::GetWorkAreaWidth()) - (2 * ss->x() + frameWidth);
    if (gridWidth > widest) {
        ss->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ss->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        gridWidth = widest;
    }
    ss->setGeometry(ss->x(), gridTop, gridWidth, gridHeight);

    const int innerWidth = gridWidth + 2 * ss->x();
    setFixedSize(innerWidth, innerHeight);
    picNotes->move(innerWidth - picNotes->width(), 0);
    lblPrompt->resize(innerWidth - 2 * lblPrompt->x() - picNotes->width(), lblPrompt->height());
    int right = ss->geometry().right() + 1;
    for (QPushButton *button : {cmdRemove, cmdTools, cmdCancel, cmdOK}) {
        button->move(right - button->width(), buttonTop);
        right = button->x() - TwipsToPixels(ButtonGap);
    }
    // A prompt wider than the grid wraps; what stands below it moves down.
    lblPrompt->setWordWrap(true);
    const int promptHeight = lblPrompt->heightForWidth(lblPrompt->width());
    if (promptHeight > lblPrompt->height()) {
        const int shift = promptHeight - lblPrompt->height();
        lblPrompt->resize(lblPrompt->width(), promptHeight);
        for (QWidget *below : std::initializer_list<QWidget *>{ss, chc, cmdOK, cmdCancel, cmdTools, cmdRemove})
            below->move(below->x(), below->y() + shift);
        innerHeight += shift;
        setFixedSize(innerWidth, innerHeight);
    }

    if (m_canned && m_lockedRows > 0) {
        SpreadRoutines::FormatSS(*ss, SpreadRoutines::LockedCells, 1, 1, 1, Variant(m_lockedRows));
        if (!noDescription && m_lockedRows >= 2)
            SpreadRoutines::FormatSS(*ss, SpreadRoutines::LockedCells, m_lockedRows - 1, 1,
                                     std::min(3, ss->MaxCols()), Variant(m_lockedRows));
    }
}

// Column captions show whole (SpreadRoutines::FitHeaders).
void frmGenericSS::FitHeaders() { SpreadRoutines::FitHeaders(*ss); }

bool frmGenericSS::FitCannedRows()
{
    return m_canned && SpreadRoutines::FitRowsToText(*ss, 1, 1, m_lockedRows);
}

// The cursor starts in the first unlocked cell of row 1 (row 2 when row 1
// is hidden by the special request).
void frmGenericSS::SetStartCell()
{
    const int row = m_parent && m_parent->SpecialRequestValue() == 1 ? 2 : 1;
    if (row > ss->MaxRows() || ss->MaxCols() < 1)
        return;
    int col = 1;
    ss->SetRow(row);
    for (int c = 1; c <= ss->MaxCols(); ++c) {
        ss->SetCol(c);
        if (!ss->Lock()) {
            col = c;
            break;
        }
    }
    ss->SetActiveCell(col, row);
}

QList<int> frmGenericSS::UnlistedColumns() const
{
    QString rest = m_parent ? m_parent->LockedColumns : QString();
    const QStringList listed = rest.split(QLatin1Char(','));
    int next = 0;
    QList<int> unlisted;
    for (int c = 1; c <= ss->MaxCols(); ++c) {
        if (next < listed.size() && int(Val(listed.at(next))) == c)
            ++next;
        else
            unlisted.append(c);
    }
    return unlisted;
}

bool frmGenericSS::HasFreeRows() const { return m_lockedRows < ss->MaxRows(); }

void frmGenericSS::UpdateRemoveButton()
{
    bool data = HasFreeRows() && TestSSBlock(*ss, m_lockedRows + 1, 1);
    if (!m_parent || m_parent->LockedColumns.isEmpty()) {
        data = data || (ss->MaxCols() >= 2 && ss->MaxRows() >= 1 && TestSSBlock(*ss, 1, 2));
    } else {
        for (int col : UnlistedColumns())
            data = data || (ss->MaxRows() >= 1 && TestSSBlock(*ss, 1, col, ss->MaxRows(), col));
    }
    cmdRemove->setEnabled(data);
}

void frmGenericSS::cmdRemove_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to remove all the data in this spreadsheet?"),
               vbYesNo | vbQuestion | vbDefaultButton2) == vbNo)
        return;
    const int minRows = m_minRows;
    const auto clear = [this, minRows](int firstRow, int firstCol, int lastCol) {
        if (firstRow <= ss->MaxRows() && firstCol <= lastCol)
            SpreadRoutines::ClearSSData(*ss, firstRow, firstCol, lastCol, minRows, false);
    };
    if (!m_parent || m_parent->LockedColumns.isEmpty()) {
        clear(1, 2, ss->MaxCols());
        clear(m_lockedRows + 1, 1, 1);
    } else {
        for (int col : UnlistedColumns())
            clear(1, col, col);
        clear(m_lockedRows + 1, 1, ss->MaxCols());
    }
    m_allEntriesRemoved = true;
    cmdRemove->setEnabled(false);
    chc->setChecked(false);
}

void frmGenericSS::cmdOK_Click()
{
    // A cell refused as it was left is refused once more; the window stays.
    if (!EntryGate::MayLeave(this))
        return;
    if (m_store)
        m_store();
    int status = 0;
    if (chc->isChecked())
        status = 2;
    else if (cmdRemove->isEnabled() || picNotes->isVisible())
        status = 1;
    if (m_parent)
        m_parent->DetailStatus = status;
    m_cancelled = false;
    done(Accepted);
}

// Rows typed or removed, or the box ticked, since the window opened are
// thrown away only once the client says so.
void frmGenericSS::cmdCancel_Click()
{
    if (!m_opened.MayDiscard(windowTitle()))
        return;
    m_cancelled = true;
    done(Rejected);
}

// Escape and a close request from the window system count as Cancel.
void frmGenericSS::reject() { cmdCancel_Click(); }

QStringList frmGenericSS::HeldEdits() const
{
    return {OpenedEdits::GridText(*ss), chc->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
}

void frmGenericSS::cmdTools_Click()
{
    Utilities *utilities = m_parent ? m_parent->UtilitiesObject() : nullptr;
    if (!utilities)
        return;
    try {
        utilities->PopupMenu(ToolsMenu);
    } catch (const VbError &) {
        // No main window to take the menu from.
    }
}

void frmGenericSS::picNotes_Click()
{
    if (CNotes *notes = m_parent ? m_parent->NotesObject() : nullptr)
        picNotes->setVisible(notes->Display(this, true));
}

void frmGenericSS::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        cmdTools_Click();
}

// On entering the grid: an empty row below a cursor on the last row, and
// no trailing empty rows below the cursor.
void frmGenericSS::ss_GotFocus()
{
    if (m_growing)
        AdjustRowCount(*ss, ss->MaxRows(), ss->ActiveRow(), m_minRows);
}

// The grid asks only when the cursor or the focus is about to leave the
// cell, never while it stays the active control.
void frmGenericSS::ss_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    Q_UNUSED(col);
    Q_UNUSED(newCol);
    if (SpreadRoutines::LeaveCell(*ss, row, newRow, m_growing ? m_minRows : 0, cancel))
        UpdateRemoveButton();
}

// The keys the main window takes as commands go there, in order, and act
// once the key's handlers have returned: a window a command opens could
// close the cell's editor under them. Other keys stay the sheet's.
void frmGenericSS::Form_KeyDown(QKeyEvent *event)
{
    const QPointer<Utilities> utilities = m_parent ? m_parent->UtilitiesObject() : nullptr;
    const int key = VbKeyCode(event);
    const int shift = VbShiftState(event);
    if (!utilities || !utilities->TakesCtlKey(key, shift))
        return;
    TellLater([utilities, key, shift] {
        try {
            if (utilities)
                utilities->CtlKey(key, shift);
        } catch (const VbError &) {
            // No main window to pass the key to.
        }
    });
}

bool frmGenericSS::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys reach the window first (their first receiver is the focus).
        if (watched == QApplication::focusWidget() && IsWithin(watched, this)) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Enter on the "check if complete" box just ticked presses OK
            // (in the grid it ends the cell's edit).
            if (watched == chc && key->modifiers() == Qt::NoModifier &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                EventBoundary::Run("cmdOK_Click", [this] { cmdOK_Click(); });
                return true;
            }
            // An "X Box" column's keys are the grid's own (a mark cell).
            Form_KeyDown(key);
        }
        break;
    case QEvent::FocusIn:
        if (watched == ss)
            ss_GotFocus();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == ss->viewport() && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            cmdTools_Click();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
