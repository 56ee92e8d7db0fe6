#pragma once

#include "Categories/shell/taxpayers/ClientFileInfo.h"
#include "Categories/shell/taxpayers/TaxpayerScan.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace Returns {

// The client chosen at the last Display; empty names after Cancel.
struct Chosen {
    QString FileName; // full path; empty when the user cancelled
    QString LastName;
    QString FirstName;
    QString SSN;
};
const Chosen &LastChosen();

// Scans the data folder and shows the list modally; the chosen client
// afterwards in LastChosen().
void Display();

} // namespace Returns

// "List of Taxpayers": one row per client of the data folder.
class frmReturns : public QDialog {
    Q_OBJECT

public:
    explicit frmReturns(QWidget *parent = nullptr);

    QListWidget *lstReturns = nullptr;
    QListWidget *fleReturns = nullptr; // the files, in team mode
    QLabel *lblClientId = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdCancel = nullptr; // cmdOK(0)
    QPushButton *cmdOK = nullptr;     // cmdOK(1)

private:
    void Scan();
    void RowSelected();
    void FileSelected();
    void Ok();
    void Delete();

    QString m_folder;
    QList<Returns::TaxpayerRow> m_rows;
};
