#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class CategoryForm;
class Recordset;
class RegisteredForm;
class TabFolder;

// The organizer's questionnaire state in memory: per category its form and
// caption, and for the category itself (panel -1) and each panel 0 to 10 the
// answer that switches the panel on, whether it was the active one, its
// completion, and the names that tie the panel to its question on the form.
// The same class serves as the list of loaded category forms, most recently
// activated first (Age 1).
//
// Category and panel indexes are not checked by the members that take them,
// except where an error number is given.
class Category {
public:
    static constexpr int MaxPanelCount = 10;
    // Paints one tab (tab control, tab index, active); SetTabPicture unless
    // a test replaces it.
    using TabPainter = std::function<void(TabFolder *, int, bool)>;

    Category();
    ~Category();

    int Count() const { return int(m_entries.size()); }

    QString Caption(int index) const;
    void SetCaption(int index, const QString &caption);
    // 32002 for an index below 0 or not below Count.
    RegisteredForm *Form(int index) const;
    // 32000 for an empty id, 32001 for an unknown one.
    RegisteredForm *Form(const QString &formId) const;
    QString FormID(int index) const;
    bool FormAvailable(const QString &formId) const;

    bool GetPanelEnabled(int category, int panel) const;
    int GetPanelCompletion(int category, int panel) const;
    // Keeps the answer's first character; Null or empty keep a blank.
    void SetPanelAnswer(int category, int panel, const Variant &answer, bool partial = false);
    // With a form: that form's panel, its tab repainted on a change. Without
    // one (null): panel is a category index, its organizer tab repainted.
    void SetPanelCompletion(CategoryForm *form, int panel, int value);
    // Panels 1 to 10 active when selected; 0 and -1 keep their flags.
    void SetActivePanel(int category, int selectedPanel);

    // What LoadParameters stored, for readers of the model.
    QString PanelAnswer(int category, int panel) const;
    bool PanelActive(int category, int panel) const;
    QString ControlName(int category, int panel) const;
    QString QuestionCaption(int category, int panel) const;

    // Adds or moves the form to the front (Age 1). 32000 for an empty id.
    void AddForm(RegisteredForm *form, const QString &formId);
    // 32001 for an unknown id.
    void RemoveForm(const QString &formId);
    // The least recently added or activated form; null when empty.
    RegisteredForm *OldestForm() const;
    // The forms in list order, for whoever walks them.
    QList<RegisteredForm *> Forms() const;
    int Age(int index) const;

    // Copies the current row of a [Panel Status] recordset into its entry.
    void LoadParameters(Recordset &rs);
    // Copies Answer and Completion of the row's panel into the row (in edit
    // mode; the caller updates).
    void SaveParameters(Recordset &rs);

    // Shows the stored state on the form: question captions and answers,
    // tab states and pictures, the active panel.
    void LoadPanelStatus(CategoryForm &form);
    // Writes the form's panel rows of [Panel Status].
    void SavePanelStatus(CategoryForm &form);

    void SetTabPainter(TabPainter painter) { m_painter = std::move(painter); }

private:
    static constexpr int Slots = MaxPanelCount + 2;
    struct Entry {
        QString Caption;
        RegisteredForm *Form = nullptr;
        QString FormID;
        int Age = 0;
        std::array<QChar, Slots> Answer;
        std::array<bool, Slots> Active{};
        std::array<int, Slots> Completion{};
        std::array<QString, Slots> ControlName;
        std::array<QString, Slots> QuestionCaption;
        Entry() { Answer.fill(QLatin1Char(' ')); }
    };
    static int slot(int panel) { return panel + 1; }
    int FindCategoryIndex(const QString &formId) const;
    const Entry &entry(int index) const { return m_entries[index]; }
    Entry &entry(int index) { return m_entries[index]; }
    void paint(TabFolder *tab, int index, bool active) const;

    QList<Entry> m_entries;
    TabPainter m_painter;
};
