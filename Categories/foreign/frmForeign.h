#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"

class QComboBox;
class YesNo;

// The Foreign category form: its declaration plus its own rules: the
// general-information cascade that lays out the first tab and puts the
// other panels in use, the person rows and the person list with the
// person's assignment questions, the W-2 answer of an imported employer
// and its checklist item, and the travel calendar opened for the shown
// person.
class frmForeign : public FormKit::DeclaredCategoryForm {
    Q_OBJECT

public:
    explicit frmForeign(QWidget *parent = nullptr);
    ~frmForeign() override;

    // Lays the first tab out from the stored answers and stores the panel
    // answers they lead to.
    void LoadGenInfo();
    // The entity of the person shown on the Foreign Work Information panel.
    int PersonEntity() const;
    // Tools > Graphs on the Foreign Employment panel: each employer's share
    // of the wages.
    void ShowGraph() override;

protected:
    void AfterLoad() override;
    void BeforeSave() override;
    void PanelShown(int panel) override;
    void PrepareDetail(const FormKit::ControlSpec &button, FormKit::DeclaredDetailForm &form) override;
    void DetailClosed(const FormKit::ControlSpec &button, int status) override;
    void QuestionAnswered(const QString &question) override;

private:
    enum Question { Q1, Q2, Q3, Q4, Q5, Q6 };
    YesNo *Ask(Question q) const;
    void Show(Question q, bool shown);
    void LayOut(const QList<Question> &shown);
    void ResetPanel(int panel);
    void UsePanel(int panel);
    void StorePanelAnswers(bool q3, bool q4);
    bool USWorkGuard(const QString &message);
    bool ForeignPanelsGuard();
    void WireCascade();
    void WireW2Answer();
    void WirePersons();
    void WirePersonQuestions();
    void ShowPerson(int index);
    void ShowPersonList();
    void AssignmentLayout();
    void DoesDataExist();
    void OpenCalendar();

    QComboBox *m_persons = nullptr;
    int m_person = 0;
    bool m_personShown = false;
};
