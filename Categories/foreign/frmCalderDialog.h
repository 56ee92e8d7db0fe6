#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a country's name: the host country when the calendar lists
// none, the new name of a listed one, or the next one. CountryName is set
// by the caller before and read after: the trimmed name, empty when
// cancelled. While the calendar help was never shown it shows it first
// (showHelp).
class frmCalderDialog : public QDialog {
    Q_OBJECT

public:
    frmCalderDialog(bool listEmpty, const QString &countryName, std::function<void()> showHelp, QWidget *parent);

    QString CountryName;

    QLabel *lblPrompt = nullptr;
    QLineEdit *txtCountry = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<void()> m_showHelp;
    bool m_activated = false;
};
