/*
 * Keeps guarded pointers to the open forms in load order; Forms skips destroyed ones, and the next
 * Add or Remove drops their entries.
 */
#include "PLGlobal/utilities/FormsCollection.h"

void FormsCollection::Add(QWidget *form)
{
    if (!form)
        return;
    Remove(form);
    m_forms.append(form);
}

void FormsCollection::Remove(QWidget *form)
{
    m_forms.removeIf([form](const QPointer<QWidget> &held) { return held.isNull() || held == form; });
}

QList<QWidget *> FormsCollection::Forms() const
{
    QList<QWidget *> forms;
    for (const QPointer<QWidget> &form : m_forms)
        if (form)
            forms.append(form);
    return forms;
}
