#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class FormsCollection;
class Recordset;
class frmNotes;
class QWidget;

// Notes: one free-text note (with an optional currency name) per spot of the
// organizer, kept in [Notes]. The spot of a form is worked out from the open
// windows: the main window's category (IPLQMain::CategoryIx), the active
// category form's panel tab, the selection of the repeater lists ("rpt" &
// panel, else "rpt") on the forms from the active category form to the
// calling form in the forms collection, and the number in the calling
// form's picNotes Tag.
class CNotes : public QObject {
    Q_OBJECT
public:
    explicit CNotes(QObject *parent = nullptr) : QObject(parent) {}

    // A forms list walked from its first form; it replaces the main
    // program's forms collection for the spot rule.
    void SetDLLFormsList(FormsCollection *objForms) { m_dllForms = objForms; }

    // Deletes the note of the form's spot and moves the notes of the later
    // repeated items of the same list down by one.
    void Delete(QWidget *objForm);
    // True when the form's spot has a note.
    bool Status(QWidget *objForm);
    // The note, a TAB and its currency name; empty when there is none.
    QString Text(QWidget *objForm);
    // Shows the notes dialog for the form's spot and stores or deletes the
    // note; True when the spot has a note afterwards.
    bool Display(QWidget *objForm, bool showCurrency = false);

    // For the root object: the main program's forms collection, and
    // dropping both lists at shutdown.
    void SetForms(FormsCollection *objForms) { m_forms = objForms; }
    void DropForms()
    {
        m_forms = nullptr;
        m_dllForms = nullptr;
    }

private:
    struct Spot {
        int category = 0;
        int panel = 0;
        int primary = -1;
        int detail = 0;
        int secondary = -1;
    };
    // False after the spot rule reported an error.
    bool FindSpot(QWidget *objForm, Spot &spot) const;
    static QString Criteria(const Spot &spot);
    static std::optional<QStringList> StoredNote(const Spot &spot);
    QString Caption(QWidget *objForm, const Spot &spot) const;
    static bool StoreNote(Recordset &rs, const Spot &spot, const QString &caption, const frmNotes &dialog);

    FormsCollection *m_forms = nullptr;
    FormsCollection *m_dllForms = nullptr;
};
