#pragma once

#include "PLGlobal/utilities/OpenedEdits.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a country's name: the host country when the calendar lists
// none, the new name of a listed one, or the next one. CountryName is set
// by the caller before and read after: the trimmed name, empty when
// cancelled. While the calendar help was never shown it shows it first
// (showHelp). Cancel, Esc and the close box ask first where the name was
// changed.
class frmCalderDialog : public QDialog, public OpenedEdits::Window {
    Q_OBJECT

public:
    frmCalderDialog(bool listEmpty, const QString &countryName, std::function<void()> showHelp, QWidget *parent);

    QString CountryName;
    QStringList HeldEdits() const override;

    QLabel *lblPrompt = nullptr;
    QLineEdit *txtCountry = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    std::function<void()> m_showHelp;
    bool m_activated = false;
    OpenedEdits m_opened{*this};
};
