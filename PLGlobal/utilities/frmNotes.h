#pragma once

#include "PLGlobal/utilities/OpenedEdits.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The notes dialog: the note text, an optional currency name, and Specify
// (or Clear) Currency, Cancel, Delete and OK. Closing it any other way than
// OK or Delete counts as Cancel, which asks first when the note or its
// currency was changed.
class frmNotes : public QDialog, public OpenedEdits::Window {
    Q_OBJECT
public:
    explicit frmNotes(QWidget *parent = nullptr);

    // Shows a stored note (LF line ends) and its currency name.
    void Load(const QString &notes, const QString &currency);
    // What OK (and Delete) store before the window closes; a store that
    // fails keeps the window open with what was typed.
    void SetStore(std::function<void()> store) { m_store = std::move(store); }
    bool Cancelled() const { return m_cancelled; }
    // The note as stored: blanks trimmed, CR LF line ends, no trailing
    // line ends.
    QString NoteText() const;
    QStringList HeldEdits() const override;

    QPlainTextEdit *txtNotes = nullptr;
    QLineEdit *txtCurrency = nullptr;
    QPushButton *cmdCurrency = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdCurrency_Click();
    void cmdDelete_Click();
    void Text_Change();
    void ShowCurrency(bool shown);

    bool m_cancelled = false;
    std::function<void()> m_store;
    OpenedEdits m_opened{*this};
};
