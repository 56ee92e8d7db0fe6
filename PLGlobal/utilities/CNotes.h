#pragma once

#include <QObject>

class FormsCollection;

// Notes: one free-text note (with an optional currency name) per spot of the
// organizer, kept in [Notes].
class CNotes : public QObject {
    Q_OBJECT
public:
    explicit CNotes(QObject *parent = nullptr) : QObject(parent) {}

    // A forms list walked from its first form; it replaces the main
    // program's forms collection for the spot rule.
    void SetDLLFormsList(FormsCollection *objForms) { m_dllForms = objForms; }

    // For the root object: the main program's forms collection, and
    // dropping both lists at shutdown.
    void SetForms(FormsCollection *objForms) { m_forms = objForms; }
    void DropForms()
    {
        m_forms = nullptr;
        m_dllForms = nullptr;
    }

private:
    FormsCollection *m_forms = nullptr;
    FormsCollection *m_dllForms = nullptr;
};
