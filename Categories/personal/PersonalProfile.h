#pragma once

#include <QList>
#include <QObject>

class QLabel;
class QWidget;
class YesNo;
class frmPersonal;

namespace FormKit {
class PanelRows;
}

// The Personal Profile questionnaire: one yes/no question per category,
// read from [Questions]. An answer switches its whole category on or off;
// switching a category off is refused while any of its panels is in use,
// and otherwise unloads its form and clears its panels and stored values.
class PersonalProfile : public QObject {
    Q_OBJECT

public:
    // Builds its rows into the panel's hand-made part.
    PersonalProfile(frmPersonal &form, QWidget *box);

    // Builds the questions (build) and answers them from the rows.
    void Load(bool build);
    // Writes the answers back into the rows.
    void Save();
    void FocusFirst();

    int Count() const { return int(m_questions.size()); }
    YesNo *Question(int index) const { return m_questions.value(index); }
    QLabel *QuestionLabel(int index) const { return m_labels.value(index); }
    // The category a question switches.
    int CategoryOf(int index) const { return m_categories.value(index, -1); }

private:
    void AddQuestion(int index);
    void ChangeRule(int index);
    void RefusalRule(int index, bool *cancel);

    frmPersonal &m_form;
    QWidget *m_box; // picQuestionnaire
    FormKit::PanelRows *m_rows;
    QList<YesNo *> m_questions;
    QList<QLabel *> m_labels;
    QList<int> m_categories;
};
