#pragma once

#include "Categories/shell/install/InstallSource.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Install Taxpayer Data": the clients and firm customization of a chosen
// folder copied into the data folder and the program folder.
class frmInstallPL : public QDialog {
    Q_OBJECT

public:
    explicit frmInstallPL(QWidget *parent = nullptr);
    ~frmInstallPL() override;

    // Scans a folder as the source; the data folder is refused as reserved,
    // an unreadable folder with its message.
    void SetSourceFolder(const QString &folder);

    QLineEdit *Dir1 = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QListWidget *lstTaxpayers = nullptr;
    QLabel *lblHelp = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *cmdSelAll = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void ShowHelp(const QString &text);
    void SetStatusText(const QString &text);
    void Ok();

    QString m_source;
    InstallSource::Scan m_scan;
};
