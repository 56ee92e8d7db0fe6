#pragma once

#include "PLGlobal/utilities/GraphEntries.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The graph window: one per process, made on first use. It collects the
// entries added by any caller, and Display draws them as a pie or as the
// two-year comparison in a modal window. Closing the window, or a refused
// request, unloads it: its entries and label texts are gone.
class frmGraphs : public QDialog {
    Q_OBJECT
public:
    // The window, made when it is not loaded.
    static frmGraphs *Instance();
    static bool IsLoaded();
    // Drops the window and its entries.
    static void Unload();

    void Add(const QString &legend, Currency amount);
    // Shows the entries modally and unloads the window when it closes; a
    // request of fewer than two entries, or a pie whose amounts add up to
    // nothing, is refused and unloads it at once. The window must not be
    // used after this returns.
    void Display(int graphType, const QString &title);

    const GraphEntries &Entries() const { return m_entries; }
    int GraphType() const { return m_graphType; }
    QString Title() const { return m_title; }

    QWidget *pic = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *lblNote = nullptr;
    QLabel *lblTotal = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    frmGraphs();
    ~frmGraphs() override;
    void Form_Resize();
    // True when the request is refused (after its message).
    bool Refused() const;

    GraphEntries m_entries;
    int m_graphType = 0;
    QString m_title;
};
