#pragma once

#include "Categories/formkit/FormSpec.h"
#include "platform/values/Variant.h"

#include <QList>
#include <QObject>

class QCheckBox;
class QLabel;
class QPushButton;
class QBoxLayout;
class Spread;

namespace FormKit {

class DeclaredForm;

// A grid built from its declaration into its panel's hand-made part: the
// prompt, the grid with its locked row captions and its columns' cell kinds,
// the "check if complete" box and the Delete All Entries button. A cell is
// left only when valid (the library's one cell-move rule); the button is
// enabled while a data column holds anything. With a table, Load and Save
// move the rows through the client data store with the criteria's values
// bound.
class DeclaredGrid : public QObject {
    Q_OBJECT

public:
    DeclaredGrid(const GridSpec &spec, DeclaredForm &form);

    const GridSpec &Spec() const { return m_spec; }
    Spread *Grid() const { return m_grid; }
    QCheckBox *CompleteBox() const { return m_complete; }
    QPushButton *RemoveButton() const { return m_remove; }
    // The row of its prompt; null without one.
    QBoxLayout *PromptRow() const { return m_promptRow; }

    // Sets the columns up for the owners shown ("T", "TS", "TSJ"; empty:
    // every column without an owner, and those of "T"), emptied.
    void ShowOwners(const QString &owners = QString());
    // Shows each column by its `shownWhen`, with the width and header of its
    // first look that holds (done by ShowOwners and Load).
    void ShowColumns();
    // The note under the grid while columns shown on a joint return alone
    // are hidden and hold amounts (kept, not shown).
    void ShowKeptNote();
    // Empties the data cells, loads the declared table's rows when there is
    // one, and puts the cursor in the first data cell.
    void Load();
    // Writes the grid's rows back to the declared table.
    void Save();
    // Not hidden by the form (a layout of the form without the grid).
    bool Shown() const;
    // True while a data column holds anything (with canned lines: an amount
    // on a canned line, or anything on the client's own lines).
    bool HoldsData();
    // The leading locked lines of the last load (canned lines, the empty
    // line, the heading).
    int LockedRows() const { return m_locked; }
    // Empties every data cell.
    void Clear();
    // The name "%1" stands for in the confirmation of Delete All Entries.
    void SetName(const QString &name) { m_name = name; }

    QString CellText(int row, int col);
    void SetCellText(int row, int col, const QString &text);
    // The columns shown now, from 1.
    const QList<const GridColumnSpec *> &Columns() const { return m_columns; }
    // The Detail column (0: none); the row's status is kept just before it.
    int DetailColumn() const;
    // Keeps the row's detail status (0 blank, 1 partial, 2 complete) and
    // shows it on the row's button.
    void SetDetailStatus(int row, int status);

    // Shows or hides the prior-year value of the active row with its caption.
    void ShowPrior(bool shown);
    bool PriorShown() const;
    QLabel *PriorLabel() const { return m_prior; }

    // Fits the header row to the shown captions (drawn bold, as the active
    // column's is): a column widens to its longest word, the row grows to
    // the lines; the grid's size follows.
    void FitHeaders();

    // Enables Delete All Entries while the grid holds data.
    void UpdateRemoveButton();

    // Shows that many rows without scrolling in place of the declared
    // `shownRows` (a form whose rows shown depend on run-time facts).
    void SetShownRows(int rows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Delete All Entries emptied the grid (the form puts back its defaults).
    void Cleared();
    // The row's detail button was pressed (the form opens the row's detail).
    void DetailRequested(int row);

private:
    void Build(DeclaredForm &form);
    void Size();
    void RemoveAll();
    QString Fields() const;
    bool HoldsDataIn(const QString &blocks);
    void ShowDetailStatuses();
    void LoadAlias();
    void BuildPrior(QBoxLayout &row);
    void ShowPriorOf(int row, int col);
    void SaveAlias();
    int FirstDataColumn() const;
    void LockCannedRows();
    void LockBeforeLoad();
    int BaseRows() const { return m_spec.minRows > 0 ? m_spec.minRows : m_spec.rows; }

    const GridSpec &m_spec;
    DeclaredForm &m_form;
    QWidget *m_area = nullptr;
    Spread *m_grid = nullptr;
    QLabel *m_prompt = nullptr;
    QBoxLayout *m_promptRow = nullptr;
    QLabel *m_prior = nullptr;
    QLabel *m_kept = nullptr; // says what the columns of a joint return hold while they are hidden
    QLabel *m_priorCaption = nullptr;
    QCheckBox *m_complete = nullptr;
    QPushButton *m_remove = nullptr;
    QList<const GridColumnSpec *> m_columns;
    QString m_name;
    int m_locked = 0;
    int m_shownRows = 0;
};

} // namespace FormKit
