#pragma once

#include "PLGlobal/utilities/OpenedEdits.h"

#include <QDialog>

#include <memory>

class CClientData;
class NumberBox;
class PicCommand;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Recordset;

// "Return to Accountant": the number of a file that has none. Skip, Esc and
// the close box keep no number, once the client says so where one was typed.
class SSNSend : public QDialog, public OpenedEdits::Window {
    Q_OBJECT

public:
    // Shows the dialog for the open file; the number typed, empty when skipped.
    static QString Ask(CClientData &cd);

    explicit SSNSend(const QString &taxpayerName, QWidget *parent = nullptr);

    QStringList HeldEdits() const override;

    QLabel *lblGenText = nullptr;
    NumberBox *sitxSSNEntry = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdSkip = nullptr;
    QString Number;

protected:
    void reject() override;

private:
    OpenedEdits m_opened{*this};
};

// "Client Comments": the client's comments, one note of the open file.
// Esc or the close box keeps the note as stored, once the client says so
// where it was changed.
class frmComments : public QDialog, public OpenedEdits::Window {
    Q_OBJECT

public:
    static void Show(CClientData &cd);

    explicit frmComments(CClientData &cd, QWidget *parent = nullptr);
    ~frmComments() override;

    QStringList HeldEdits() const override;

    QPlainTextEdit *txtComments = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdContinue = nullptr;

protected:
    void reject() override;

private:
    void Continue();
    void StoreText(const QString &text);

    std::shared_ptr<Recordset> m_note;
    OpenedEdits m_opened{*this};
};

// "Return to Accountant" ("Return to Brandel"): picks the client files and
// the destination folder, then returns them.
class frmSendTaxData : public QDialog {
    Q_OBJECT

public:
    explicit frmSendTaxData(QWidget *parent = nullptr);

    // One row per client: name, file name (the file's only link), each
    // under its column's caption.
    QTreeWidget *ProjList = nullptr;
    QLineEdit *Dir1 = nullptr; // the destination folder, chosen with Browse
    QPushButton *cmdBrowse = nullptr;
    QLabel *lblHelp = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Chooses a destination folder; refuses the data folder and an
    // unreadable folder with their messages. True when taken.
    bool SetDestination(const QString &folder);

private:
    void UpdateOk();
    void Browse();
    void Ok();

    QString m_destination;
};

// "Save Options": keep new client data for editing, or hand it over as pro
// forma data.
class frmSaveOptions : public QDialog {
    Q_OBJECT

public:
    explicit frmSaveOptions(QWidget *parent = nullptr);

    QRadioButton *optSaveOption0 = nullptr;
    QRadioButton *optSaveOption1 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    bool OKFlag = false;
    bool SaveAsProformaFlag = false;
};
