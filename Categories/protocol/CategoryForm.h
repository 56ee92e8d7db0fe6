#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class TabFolder;

// What every category form offers the shell and the library. The form is a
// widget whose objectName is its form id ("frmPersonal") and whose dynamic
// property "Tag" is its key in [Cmp/YN] and [RptInfo].
//
// The shell drives a form in this order (the duties each step carries are
// in CategoryFormDuties.h):
//   1. Load      - RegisteredForm::Load creates it hidden, then calls Load()
//   2. Activated - each time the shell shows it as the current category
//   3. UpdateData(true) before another category becomes current;
//      TakeAnswers on every loaded form before a save, a print-out, a
//      recall file or the return (CategoryFormDuties::TakeEveryAnswer)
//   4. Unload    - hidden and detached first; the form saves and removes
//      itself from the loaded forms, then is deleted
// Keys pressed on the form go to CtlKeyForward(key, shift, true).
class CategoryForm {
public:
    virtual ~CategoryForm() = default;

    virtual QWidget *Widget() = 0;
    QString FormName() { return Widget()->objectName(); }

    // One tab per panel, tab index = panel index 0 to 10; state 0 in use.
    virtual TabFolder *tabCategory() = 0;
    // The Notes button; null when the form has none.
    virtual QWidget *picNotes() = 0;

    // The last control of the form that had the focus.
    QPointer<QWidget> RealActiveControl;

    // The form's load: runs once, before the form is first shown.
    virtual void Load() = 0;
    // The form became the current category.
    virtual void Activated() = 0;
    // Saves the form: with refresh every data control, without it the
    // current item of each list; then panel status and stored values.
    virtual void UpdateData(bool refresh) = 0;
    // Saves every answer the form holds, as its unload does (every data
    // control, each list's current item with its own answers, the grids,
    // then panel status and stored values); the form stays as it is.
    virtual void TakeAnswers() = 0;
    // The form's unload: saves without refresh, leaves the loaded forms.
    virtual void Unload() = 0;

    // Tools > Graphs; only forms that enable the command need it.
    virtual void ShowGraph() {}
    // Personal: the taxpayer's name and number from the shell's name check.
    virtual void SetName(const QString &, const QString &, const QString &) {}
    // Personal: the topic search keeps the profile questionnaire's answers
    // before it reads the topics, and shows them again (with build, the
    // questionnaire is made anew) after it has switched a category on.
    virtual void SaveProfile() {}
    virtual void LoadProfile(bool /*build*/) {}
};
