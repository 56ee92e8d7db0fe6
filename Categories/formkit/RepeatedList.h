#pragma once

#include "Categories/formkit/FormSpec.h"

#include <QObject>
#include <QPointer>

#include <functional>

class ChkCombo;
class Data;
class PicCommand;
class QLabel;
class QWidget;
class Recordset;

namespace FormKit {

class DeclaredForm;

// A list of repeated items over a data control, item i being row i of its
// recordset: the list (ChkCombo) with its caption, the Add and Remove
// buttons, per-item stored values in [RptInfo], the item names and the
// messages of removal.
class RepeatedList : public QObject {
    Q_OBJECT

public:
    RepeatedList(const ListSpec &spec, DeclaredForm &form, QWidget *page);

    const ListSpec &Spec() const { return m_spec; }
    ChkCombo *Combo() const { return m_combo; }
    // The list, its caption and its Add and Remove buttons.
    QList<QWidget *> Widgets() const;
    Data *DataControl() const;
    int Count() const;
    int Current() const;

    // Fills the list from the rows and selects the marked item (or the first).
    int Fill();
    // Adds a row and its item ("Dependent 3"), selects it and puts the
    // focus in it.
    void Add();
    // What a form's class writes into a new item's row besides what the
    // list writes (its name, number and declared values).
    using RowValues = std::function<void(Recordset &row, const QString &name)>;
    // Adds an item of each name (a form's pick list: the states chosen),
    // each row with the list's values and `values`, and selects the first;
    // the item shown before is stored as any pick of another item stores it.
    void AddItems(const QStringList &names, const RowValues &values = {});
    // Puts the focus in the new item's first box: its name box, else the box
    // a single item starts in, else the panel's own first control. Add does
    // it; a form whose class adds the items (from a pick list) calls it.
    void FocusNewItem();
    // Removes the current item after the refusal and confirmation rules.
    void Remove();
    // Saves the current item: its completion and per-item values.
    void Save();
    // The panel's question answered No: the current row deleted, then, once
    // that is stored, the list emptied on screen.
    void DeleteCurrentRecord();
    void ClearShown();
    // Deletes the current row as Remove does: its `removeSql` first.
    void DeleteCurrentRow();

    // Runs when the last item went: the panel is blank and its question No.
    std::function<void()> Emptied;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static int IconStyle(Icon icon);
    static void ExecuteForEntity(const QString &sql, qint32 entity);
    void Select();
    void RateShownItem();
    void AddRows(const QStringList &names, const RowValues &values, bool named);
    QWidget *SharedBox(QWidget *widget) const;
    void FocusChanged(QWidget *old, QWidget *now);
    void RateEveryItem();
    void ShowFirstDisplay(int index);
    void ShowHeldDetails(int index);
    void UpdateVisibility();
    // The first of refusal.whileHeld that holds data; -1 when none does.
    int HeldDetail() const;

    const ListSpec &m_spec;
    DeclaredForm &m_form;
    ChkCombo *m_combo = nullptr;
    QLabel *m_label = nullptr;
    PicCommand *m_add = nullptr;
    PicCommand *m_remove = nullptr;
    bool m_filling = false;
    // The shared box with the focus, and whether it was blank as it took it.
    QPointer<QWidget> m_shared;
    bool m_sharedWasBlank = false;
};

} // namespace FormKit
