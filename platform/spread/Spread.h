#pragma once

#include "platform/spread/CellSettings.h"
#include "platform/ui/GatedEntry.h"
#include "platform/values/Variant.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QHash>
#include <QTableWidget>
#include <QVector>

#include <functional>

class SpreadCell;

// The spreadsheet grid of the forms. Rows count from 1 to MaxRows and
// columns from 1 to MaxCols; row 0 is the column header row and column 0 the
// row header column. Properties work on the cell addressed by Row and Col,
// or, while BlockMode is True, on every cell of the block Col..Col2 x
// Row..Row2 (a Row or Col of -1 means every row or column). Clip and the copy
// action always use the block. Reading or writing a cell outside the grid
// raises error 380. RowHeight and ColWidth are in the grid's own units (see
// HeightUnitPixels and WidthUnitPixels).
//
// How a move is judged: the cursor moves through one gate. Every move the
// user makes (keys, with or without a cell being edited; a click or a drag
// in another cell) first stores the edit in progress and raises LeaveCell,
// with the cursor still on the cell it leaves; a cancelled move changes
// nothing: the current cell, the one cell drawn selected and the cell the
// keys go to stay the same, and a refused click goes nowhere. The cell
// clicked takes the keys: no row scrolls under the pointer while the click
// is handled (a row the grid's edge cuts is shown whole a moment later). The focus
// leaving the grid for another control of the window, and a command, ask
// the window's EntryGate, which asks MayLeaveCell (Judge) and tells the
// refusal the handler gave the cell (SetCellRefused) with the focus back on
// it; the grid has the gate tell the refusal of a move inside it too.
// The selection model keeps no state: it takes only a selection holding the
// current cell. A refused click leaves one state, the mouse ignored on the
// clicked widget until its button is released (EntryGate). Tab, Backtab and
// Enter go only to cells that take typing (shown, not locked, not a button);
// a button cell is reached by a click or the arrows.
// A mark cell (a check box, or a text cell one character long: an X box)
// opens no editor: X sets its mark and Space turns it over, however the
// cursor reached it; the other typed keys are swallowed.
// A text cell holds one line: a line break pasted into it becomes a space.
// Its maximum length limits what is typed, never a text the program set; a
// paste it would cut, and a character the returned files cannot hold, are
// refused with a word (KeepOnOneLine); a number or date cell refuses so a
// paste it does not take (CheckPastes). A number cell takes every key typed
// as it stands and reads its entry whole as it is left, by the typed
// numbers' rule (ReadTypedNumber): an entry it does not read is kept as
// typed, never read as another number, for the cell's check to refuse;
// a paste that would leave it no number is refused. A paste on a cell not being edited
// opens its editor and replaces what the cell holds, judged as there. Such a refusal is told once the
// editor's handler has returned, and its message box leaves the cell's edit
// open: the keys go on in it where they were.
// An edit stored as the grid is hidden (its window saving or closing)
// raises LeaveCell too. The program's own moves (SetActiveCell) ask
// nothing. A cell the check refused is marked (CellRefused) while it holds
// what was refused; Esc on it, or in its edit, puts back what it held
// before it was edited. A move refused leaves what was typed open in the
// cell's edit, selected, never shown as an entry taken: the keys typed
// next go into it.
// Esc in the editor Tab opened as the cursor came, nothing typed in it, is
// the window's (Cancel), as on a cell not being edited.
class Spread : public QTableWidget, public GatedEntry {
    Q_OBJECT
    Q_PROPERTY(int Row READ Row WRITE SetRow)
    Q_PROPERTY(int Col READ Col WRITE SetCol)
    Q_PROPERTY(int Row2 READ Row2 WRITE SetRow2)
    Q_PROPERTY(int Col2 READ Col2 WRITE SetCol2)
    Q_PROPERTY(bool BlockMode READ BlockMode WRITE SetBlockMode)
    Q_PROPERTY(int MaxRows READ MaxRows WRITE SetMaxRows)
    Q_PROPERTY(int MaxCols READ MaxCols WRITE SetMaxCols)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)

public:
    // Block operations of Action.
    enum ActionEnums {
        ActionActiveCell = 0,
        ActionDeleteRow = 5,
        ActionClearText = 12,
        ActionCopyRange = 19,
    };
    // The cursor kinds of CursorType, and the styles of CursorStyle.
    enum CursorTypeEnums { CursorTypeDefault = 0, CursorTypeLockedCell = 5 };
    enum CursorStyleEnums { CursorStyleUserDefined = 0, CursorStyleDefault = 1 };

    explicit Spread(QWidget *parent = nullptr);
    ~Spread() override;

    // --- Addressing -------------------------------------------------------
    int Row() const { return m_row; }
    void SetRow(int row) { m_row = row; }
    int Col() const { return m_col; }
    void SetCol(int col) { m_col = col; }
    int Row2() const { return m_row2; }
    void SetRow2(int row) { m_row2 = row; }
    int Col2() const { return m_col2; }
    void SetCol2(int col) { m_col2 = col; }
    bool BlockMode() const { return m_blockMode; }
    void SetBlockMode(bool on) { m_blockMode = on; }

    int MaxRows() const { return rowCount(); }
    void SetMaxRows(int rows);
    int MaxCols() const { return columnCount(); }
    void SetMaxCols(int cols);

    // The cell where the cursor stands (during LeaveCell: the cell it leaves).
    int ActiveRow() const;
    int ActiveCol() const;
    void SetActiveCell(int col, int row);

    // The cell's check refused what it holds (set by the check; cleared as
    // the program or the user changes the cell): it is never stored. The
    // refusal's text is what the gate tells as the cell is refused (empty:
    // the check told it itself).
    bool CellRefused(int row, int col) const;
    QString CellRefusal(int row, int col) const;
    void SetCellRefused(int row, int col, bool refused, const QString &refusal = QString());
    // The focus or a command leaves the cell for no other cell (see
    // EntryGate): stores the edit in progress and raises LeaveCell; false,
    // nothing moved, when it is refused.
    bool MayLeaveCell();
    // The entry gate's judgement of the active cell left for no cell
    // (MayLeaveCell), telling nothing; Esc's giving up of a refused cell.
    Refusal Judge() override;
    bool PutBack() override;
    bool SelectsRefused() const override { return true; }

    // --- Content of the addressed cell ------------------------------------
    QString Text() const;
    void SetText(const QString &text);
    Variant Value() const;
    void SetValue(const Variant &value);
    // Cells of the block: TAB between the cells of a row, CR LF between rows.
    QString Clip() const;
    void SetClip(const QString &text);

    // --- Settings of the addressed cell -----------------------------------
    int CellType() const;
    void SetCellType(int type);
    bool Lock() const;
    void SetLock(bool locked);
    QColor BackColor() const;
    void SetBackColor(const QColor &color);
    QColor ForeColor() const;
    void SetForeColor(const QColor &color);
    int TypeHAlign() const;
    void SetTypeHAlign(int align);
    int TypeMaxEditLen() const;
    void SetTypeMaxEditLen(int length);
    int TypeEditCharCase() const;
    void SetTypeEditCharCase(int charCase);
    int TypeFloatDecimalPlaces() const;
    void SetTypeFloatDecimalPlaces(int places);
    bool TypeFloatSeparator() const;
    void SetTypeFloatSeparator(bool shown);
    double TypeFloatMin() const;
    void SetTypeFloatMin(double value);
    double TypeFloatMax() const;
    void SetTypeFloatMax(double value);
    int TypeDateFormat() const;
    void SetTypeDateFormat(int format);
    bool TypeDateCentury() const;
    void SetTypeDateCentury(bool fourDigits);
    QString TypeDateMin() const;
    void SetTypeDateMin(const QString &mmddyyyy);
    QString TypeDateMax() const;
    void SetTypeDateMax(const QString &mmddyyyy);
    QString TypePicMask() const;
    void SetTypePicMask(const QString &mask);
    // Items separated by TAB.
    QString TypeComboBoxList() const;
    void SetTypeComboBoxList(const QString &items);
    bool TypeComboBoxEditable() const;
    void SetTypeComboBoxEditable(bool editable);
    // A list of people: its entries from the second on are the taxpayer,
    // the spouse and joint, which T, S and J choose (ComboTypeAhead).
    bool TypeComboBoxPersons() const;
    void SetTypeComboBoxPersons(bool persons);
    QString TypeButtonText() const;
    void SetTypeButtonText(const QString &text);
    // A null image is no picture.
    QImage TypeButtonPicture() const;
    void SetTypeButtonPicture(const QImage &picture);

    // --- Grid-wide settings -----------------------------------------------
    // Locked cells refuse editing only while Protect is True (the default).
    bool Protect() const { return m_protect; }
    void SetProtect(bool protect);
    // Bit 1: combo-box cells show their drop-down button in every cell.
    int ButtonDrawMode() const { return m_buttonDrawMode; }
    void SetButtonDrawMode(int mode);
    // CursorType picks the cursor kind that CursorStyle and CursorIcon set.
    int CursorType() const { return m_cursorType; }
    void SetCursorType(int type) { m_cursorType = type; }
    int CursorStyle() const;
    void SetCursorStyle(int style);
    QImage CursorIcon() const;
    void SetCursorIcon(const QImage &icon);
    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }
    int TopRow() const;
    void SetTopRow(int row);

    // --- Rows and columns -------------------------------------------------
    // The addressed row (Row) and column (Col).
    bool RowHidden() const;
    void SetRowHidden(bool hidden);
    bool ColHidden() const;
    void SetColHidden(bool hidden);
    // Row 0 is the header row, column 0 the row header column. A row beyond
    // MaxRows has the default height.
    double RowHeight(int row) const;
    void SetRowHeight(int row, double height);
    double ColWidth(int col) const;
    void SetColWidth(int col, double width);

    // --- Actions ----------------------------------------------------------
    int DestRow() const { return m_destRow; }
    void SetDestRow(int row) { m_destRow = row; }
    int DestCol() const { return m_destCol; }
    void SetDestCol(int col) { m_destCol = col; }
    // 0 makes the addressed cell active; 5 deletes the rows Row..Row2 (Row
    // alone outside BlockMode) and adds as many empty rows at the bottom; 12
    // empties the addressed cells, keeping their settings; 19 copies the
    // block with its settings to DestCol, DestRow. Others raise error 380.
    void SetAction(int action);

    // --- Units ------------------------------------------------------------
    // Pixels per unit of RowHeight and of ColWidth at a screen resolution.
    static double HeightUnitPixels(int twipsPerPixel);
    static double WidthUnitPixels(int twipsPerPixel);
    // The screen's twips per pixel (15 at 96 dpi).
    int TwipsPerPixelX() const;
    int TwipsPerPixelY() const;

    // The grid a widget belongs to (the grid, its viewport or a cell's
    // editor); null for none.
    static Spread *Holding(QWidget *widget);
    // Ends an edit in progress, storing what the editor holds.
    void FinishEdit();
    // What was typed into the active cell's open edit, not yet stored; null
    // when no edit is open or nothing was typed there.
    QString TypedEdit() const;
    // `text` typed into the active cell: its open edit's whole text
    // replaced, or an edit opened on it, left open and judged as the
    // client's typing is when the cell is left.
    void TypeIntoActiveCell(const QString &text);
    // Used by the editors: moves the cursor as the key (Qt::Key_Down,
    // Key_Right, Key_Left, Key_Return) would, through the gate (which stores the edit
    // and closes the editor, whether the move is refused or not); false,
    // the editor left open, when no cell lies that way.
    bool MoveFromEditor(Qt::Key key);

    // Used by the cells and the editors: the user changed a cell.
    void cellChangedByUser(int row, int col);
    // Stores what the user typed or chose; raises Change when it differs.
    void commitUserText(int row, int col, const QString &text);
    void commitUserValue(int row, int col, const Variant &value);
    // The cell's settings (the defaults for a cell that was never set).
    const CellSettings &cellSettings(int row, int col) const;

signals:
    // The cursor is about to leave (col, row) for (newCol, newRow); both new
    // numbers are -1 when the focus is about to move to another control of
    // the window, or a command asks (MayLeaveCell).
    // *cancel = true keeps the cursor, and the focus, where they are.
    void LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    // A button cell was pressed.
    void ButtonClicked(int col, int row, int buttonDown);
    // The user changed the content of a cell.
    void Change(int col, int row);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget *editor) override;

private:
    class Gate;
    struct Range {
        int first;
        int last;
    };
    struct CursorSetting {
        int style = CursorStyleDefault;
        QImage icon;
    };

    SpreadCell *cellAt(int row, int col) const;
    SpreadCell *ensureCell(int row, int col);
    void checkCell(int row, int col) const;
    Range rowRange(int first, int last) const;
    Range colRange(int first, int last) const;
    // Every cell that a property set reaches: the block in BlockMode, else
    // the addressed cell (or its whole row or column for -1).
    void forEachAddressed(const std::function<void(int row, int col)> &visit) const;
    void changeSettings(const std::function<void(CellSettings &)> &change);
    const CellSettings &addressedSettings() const;
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString &text);
    void deleteRows(int first, int last);
    void copyRange();
    void applyRowHeight(int row);
    void applyColWidth(int col);
    void updateCursorShape(const QPoint &pos);
    bool isButtonCell(int row, int col) const;
    // Rows and columns from 0: the cell is shown, not locked and not a button.
    bool takesTyping(int row, int col) const;
    // Rows and columns from 1: an unlocked check box or X box.
    bool takesMark(int row, int col) const;
    bool isXBox(int row, int col) const;
    // A key typed on a mark cell: true when it was used up.
    bool typeMark(int row, int col, const QKeyEvent *event);
    QModelIndex typingCellBelow();
    // The gate: true when the cursor may leave the current cell for `to`
    // (an invalid index: for another control), the edit in progress stored.
    bool mayLeave(const QModelIndex &to);
    // A refused entry typed into the current cell opens in its edit again.
    void keepRefusedEdit();
    // The active cell's refusal, as LeaveCell's handler gave it.
    Refusal cellRefusal() const;
    bool askLeave(const QModelIndex &to);
    bool moveTo(const QModelIndex &to);

    int m_row = 1;
    int m_col = 1;
    int m_row2 = 1;
    int m_col2 = 1;
    bool m_blockMode = false;
    int m_destRow = 0;
    int m_destCol = 0;
    bool m_protect = true;
    int m_buttonDrawMode = 0;
    int m_cursorType = CursorTypeDefault;
    QVector<CursorSetting> m_cursors;
    QString m_tag;
    QVector<double> m_rowUnits; // index 0: the header row
    QVector<double> m_colUnits; // index 0: the row header column
    QPersistentModelIndex m_pressed;
    QHash<QPersistentModelIndex, QString> m_refused; // the refusal of each refused cell
    // The cell edited since the cursor came to it, and its text before.
    QPersistentModelIndex m_edited;
    QString m_textBeforeEdit;
};
