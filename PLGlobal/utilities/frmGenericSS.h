#pragma once

#include "PLGlobal/utilities/OpenedEdits.h"

#include <QDialog>
#include <QList>

#include <functional>

class CGenericSS;
class PicCommand;
class QCheckBox;
class QLabel;
class QPushButton;
class Spread;

// The spreadsheet window: the grid of one tax-form list, the caller's
// prompt, the notes button, "Check if complete", OK, Cancel, Tools and
// "Delete All Entries". It sizes itself to its grid and the screen, keeps a
// growing grid one empty row longer than its data, checks each cell the
// user leaves, and on OK hands the detail status back to its parent.
// Closing it any way but OK counts as Cancel, which asks first when rows
// were changed since it opened.
class frmGenericSS : public QDialog, public OpenedEdits::Window {
    Q_OBJECT
public:
    explicit frmGenericSS(QWidget *parent = nullptr);
    ~frmGenericSS() override;

    // The grid's rows and the complete box.
    QStringList HeldEdits() const override;

    bool AllEntriesRemoved() const { return m_allEntriesRemoved; }
    bool Cancelled() const { return m_cancelled; }
    // The loader's result: the number of leading fixed rows, negative when
    // they are canned rows.
    void SetLockedRows(int lockedRows);
    void SetParent(CGenericSS *parent) { m_parent = parent; }

    // What OK stores before the window closes; a store that fails keeps
    // the window open with its rows as typed.
    void SetStore(std::function<void()> store) { m_store = std::move(store); }
    // Lays the window out and shows it modally; returns once it is closed.
    void Display();
    // The parent's two-year comparison graph.
    void ShowGraph();

    // The fewest rows the grid keeps, and whether it grows (set by Display).
    int MinimumRows() const { return m_minRows; }
    bool Growing() const { return m_growing; }

    QLabel *lblPrompt = nullptr;
    PicCommand *picNotes = nullptr;
    Spread *ss = nullptr;
    QCheckBox *chc = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdTools = nullptr;
    QPushButton *cmdRemove = nullptr;

protected:
    void reject() override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LayOut();
    void LayOutOnce();
    void FitHeaders();
    // Grows a canned row whose description is wider than its column to the
    // lines it wraps to; true when one grew.
    bool FitCannedRows();
    void SetStartCell();
    // The grid columns not in LockedColumns, read in ascending order.
    QList<int> UnlistedColumns() const;
    // True when the grid has a row below the fixed rows.
    bool HasFreeRows() const;
    void UpdateRemoveButton();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdTools_Click();
    void cmdRemove_Click();
    void picNotes_Click();
    void ss_GotFocus();
    void ss_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void Form_KeyDown(QKeyEvent *event);

    CGenericSS *m_parent = nullptr;
    int m_lockedRows = 0;
    bool m_canned = false;
    int m_minRows = 0;
    bool m_growing = false;
    bool m_allEntriesRemoved = false;
    bool m_cancelled = false;
    std::function<void()> m_store;
    OpenedEdits m_opened{*this};
};
