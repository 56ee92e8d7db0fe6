#pragma once

#include "Categories/formkit/DeclaredForm.h"
#include "Categories/protocol/DetailForm.h"
#include "PLGlobal/utilities/OpenedEdits.h"

#include <QPointer>

class QBoxLayout;
class PicCommand;
class QEventLoop;
class QPushButton;
class QScrollArea;
class Spread;

namespace FormKit {

// A detail form built from its declaration: one panel, a notes button, a
// Tools button, OK and Cancel. Shown modally by Display. OK gives the
// status Blank when the form holds nothing, Complete when its required
// inputs are all given, else Partial, and hands it back the way the
// declaration says; a row the form made itself (CheckRecord) goes again
// when the form is left blank. Cancel drops the edits and keeps the status;
// it asks first when the form holds changes made since it opened.
// Values kept once per form ("*") are read from [Cmp/YN] and written back
// however the form closes.
class DeclaredDetailForm : public DeclaredForm, public DetailForm, public OpenedEdits::Window {
    Q_OBJECT

public:
    explicit DeclaredDetailForm(const FormSpec &spec, QWidget *parent = nullptr);

    QWidget *Widget() override { return this; }
    HandBack HandBackKind() const override;
    QWidget *picNotes() override;
    QWidget *cmdTools() override;
    void Display() override;

    // OK (or Close on a close-only form); Cancel, null on a close-only form.
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

    // Puts a name where the title, captions and frames have "%1".
    void ShowName(const QString &name);

    // Opens the form for a row of its opener's grid: the controls with a
    // `rowColumn` load from that row's cells, and OK (never Cancel) writes
    // them back; nothing reaches the file until the grid's own form saves.
    void SetGridRow(Spread *grid, int row);
    // The text of a cell of that row; empty without one.
    QString RowText(int column) const;

    // The status OK would hand back now: the complete box's, else Blank
    // when the form is left blank (LeftBlank), else Complete or Partial by
    // the completion rules. A form judging its status by rules of its own
    // overrides it.
    virtual int CloseStatus();

    // What Cancel throws away: its grids' rows, what its bound controls hold
    // off their rows, and the cells of the opener's grid row it shows.
    QStringList HeldEdits() const override;

protected:
    // Loads the form before it shows: data controls, "shown when" controls.
    virtual void Load();
    // False keeps the form open (an invalid entry, say).
    virtual bool OkAllowed();
    // Nothing entered and no note: panel 0 blank by the completion rules,
    // the list's items counted where it declares
    // onDetailForm.closeCountsItems, and no prior-year value marked where
    // the form declares priorYear.notBlank.
    bool LeftBlank();
    // On OK, after the rows were saved (when the form was not left blank).
    virtual void Saved(int status);
    // On OK once it is allowed, whatever the status (Blank too): after the
    // form's rows were saved or deleted, before its status is handed back.
    virtual void Accepted(int status);
    // On Cancel, after the edits were dropped.
    virtual void Cancelled();
    // The rows the form made itself, and the current row of a list that
    // deletes it (blankDeletesRow), deleted when the form is left blank.
    void DeleteOwnRows();
    bool OwnsRows() const;
    bool DeletesBlankItem() const;
    bool KeepsFormValues() const;
    // Fits the window to its panel within the screen, as when it opens: a
    // form that hides or shows frames while open calls it to grow or shrink.
    void FitToScreen();
    // The notes mark at the right end of that row atop the page (a grid's
    // prompt row), in place of a row of its own above the page.
    void PlaceNotesIn(QBoxLayout &row);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void OK();
    // What the form holds stored, as OK closes it with status; the store's
    // error passes.
    void Store(int status);
    // A list's current item as the form closes with that status
    // (onDetailForm.closeSavesItem).
    void SaveClosedItem(RepeatedList &list, int status);
    // The declared grids with a table: emptied when the form is left blank,
    // then written back (those the form shows).
    void SaveGrids(int status);
    // Where typing starts as the form opens: its list's box for one item,
    // the list for several, else panel 0's `focus`, else its first shown
    // control that takes the keyboard.
    QWidget *StartingControl();
    void Cancel();
    void HandBackStatus(int status);
    void LoadGridRow();
    void SaveGridRow();
    // The text a control writes into its cell of the opener's grid row.
    static QString RowCellText(QWidget *control);
    void ShowToolsMenu(const QPoint &at);
    int PageHeight(int width) const;
    bool EnterPressesOk(const QWidget *focused) const;

    QBoxLayout *m_notesRow = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_page = nullptr;
    QPushButton *m_tools = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_closing = false;
    QEventLoop *m_loop = nullptr;
    // The page's width and height when the window was last fitted to it.
    int m_fittedPageWidth = 0;
    int m_fittedPageHeight = 0;
    bool m_refitPending = false;
    QPointer<Spread> m_rowGrid;
    int m_gridRow = 0;
    OpenedEdits m_opened{*this};
};

} // namespace FormKit
