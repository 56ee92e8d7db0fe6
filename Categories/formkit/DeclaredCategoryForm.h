#pragma once

#include "Categories/formkit/DeclaredForm.h"
#include "Categories/protocol/CategoryForm.h"

class PicCommand;
class TabFolder;

namespace FormKit {

// A category form built from its declaration: one tab of tabCategory per
// panel, the notes button, and the shell's protocol (load, activate, save,
// unload). Each panel's question (its gate) switches its tab; turning a
// question away from Yes is refused while the panel holds data, and
// otherwise empties the panel's list and deletes its row.
class DeclaredCategoryForm : public DeclaredForm, public CategoryForm {
    Q_OBJECT

public:
    explicit DeclaredCategoryForm(const FormSpec &spec, QWidget *parent = nullptr);
    ~DeclaredCategoryForm() override;

    QWidget *Widget() override { return this; }
    TabFolder *tabCategory() override { return m_tabs; }
    QWidget *picNotes() override;

    void Load() override;
    void Activated() override;
    void UpdateData(bool refresh) override;
    void TakeAnswers() override;
    void Unload() override;

    // The category index of the form.
    int CategoryIndex() const { return Spec().category; }
    // Shows a panel as the user's click on its tab would.
    bool ShowPanel(int panel);

protected:
    // Hooks of the form's own class.
    // After the generic load (panel status, stored values, data controls, lists).
    virtual void AfterLoad();
    // A panel was shown (after focus and help context were set); also the
    // panel the form loads on, after AfterLoad, while the form is not shown yet.
    virtual void PanelShown(int panel);
    // Before the generic save (lists and data controls).
    virtual void BeforeSave();
    // The refusal of a panel question turned away from Yes: "Please go to
    // the " & panel & " panel and delete all data before changing this
    // answer." unless the form words it its own way.
    virtual QString GateRefusal(int panel) const;

    // Answers a panel's question (gate) and switches its tab, as the user would.
    void SetPanelAnswer(int panel, const QString &answer);
    // True when the panel holds data, read from the form and the model.
    bool PanelInUse(int panel);

    int ShownPanel() const override;

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WireGate(const PanelSpec &panel);
    void TabActivating(int *target);
    void TabShown(int panel);
    QWidget *ListPanelShown(RepeatedList &list);
    void FocusMoved(QWidget *old, QWidget *now);

    TabFolder *m_tabs = nullptr;
    // The panel a switch leaves, until the panel it goes to is shown.
    int m_panelLeft = -1;
};

} // namespace FormKit
