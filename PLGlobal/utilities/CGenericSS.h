#pragma once

#include <QObject>

class CNotes;
class Utilities;

// The spreadsheet dialog object: one per process, bound to the root object
// and the notes object. Only what the root object calls is here so far.
class CGenericSS : public QObject {
    Q_OBJECT
public:
    explicit CGenericSS(QObject *parent = nullptr) : QObject(parent) {}

    // Keeps both references for the object's life; ReleaseObjects drops them.
    void SetObjects(Utilities *utilities, CNotes *notes);
    void ReleaseObjects();
    Utilities *UtilitiesObject() const { return m_utilities; }
    CNotes *NotesObject() const { return m_notes; }

    // True while the dialog is on screen.
    bool IsDisplaying() const { return m_displaying; }
    void SetDisplaying(bool displaying) { m_displaying = displaying; }
    // The two-year comparison graph of the grid's columns.
    void ShowTwoYearGraph();

signals:
    // Emitted by ShowTwoYearGraph.
    void TwoYearGraphShown();

private:
    bool m_displaying = false;
    Utilities *m_utilities = nullptr;
    CNotes *m_notes = nullptr;
};
