#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The main program's open forms in the order they were loaded (its "Forms
// collection"). The main program adds a form when it loads it and removes it
// when it unloads it; the library walks it to find the forms between the
// active category form and a calling detail form (notes). A form destroyed
// without Remove simply drops out.
class FormsCollection {
public:
    // Appends a form as the last loaded; a form already held moves to the end.
    void Add(QWidget *form);
    void Remove(QWidget *form);
    void Clear() { m_forms.clear(); }

    // Oldest first.
    QList<QWidget *> Forms() const;
    int Count() const { return int(Forms().size()); }

private:
    QList<QPointer<QWidget>> m_forms;
};
