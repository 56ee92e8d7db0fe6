/*
 * Asks for a client's number before the client's file is opened. Validate takes the stored number
 * from the taxpayer list's last choice or from the file itself, and runs the dialog only when
 * there is a number to check and a person to type it. Ok and Cancel leave their outcome in one
 * variable shared by all dialogs, which Validate reads after exec returns.
 */
#include "Categories/shell/taxpayers/Password.h"

#include "Categories/shell/modules/DialogButtons.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/taxpayers/ClientFileInfo.h"
#include "Categories/shell/taxpayers/Returns.h"
#include "Categories/shell/taxpayers/SsnLogin.h"
#include "KivControls/NumberBox.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using ShellDialogs::ButtonRow;
using ShellDialogs::NamedButton;

namespace {

// Outlives the dialog, so LastValidateState still answers after it is gone; each new dialog starts
// it afresh.
int g_lastValidateState = Password::Undecided;

} // namespace

Password::Password(const QString &storedSsn, const QString &firstName, const QString &lastName, QWidget *parent)
    : QDialog(parent), m_storedSsn(storedSsn)
{
    setObjectName(QStringLiteral("Password"));
    setWindowTitle(QStringLiteral("Social Security Number Verification"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("A correct Social Security Number is required to access this file."),
                                 this));
    lblGenText = new QLabel(QStringLiteral("Please enter the Social Security Number for ") + firstName +
                                QLatin1Char(' ') + lastName + QLatin1Char('.'),
                            this);
    lblGenText->setObjectName(QStringLiteral("lblGenText"));
    layout->addWidget(lblGenText);
    KivtxSSNEntry = new NumberBox(this);
    KivtxSSNEntry->setObjectName(QStringLiteral("KivtxSSNEntry"));
    layout->addWidget(KivtxSSNEntry);
    cmdOk = NamedButton(QStringLiteral("OK"), "cmdOk", this);
    cmdOk->setDefault(true);
    cmdCancel = NamedButton(QStringLiteral("Cancel"), "cmdCancel", this);
    auto *buttons = ButtonRow({cmdOk, cmdCancel});
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &Password::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &Password::Cancel);
    // Without this an earlier file's Accepted would still stand if this dialog were closed by
    // Escape, which rejects it without passing through Cancel.
    g_lastValidateState = Undecided;
}

void Password::Ok()
{
    const QString entered = KivtxSSNEntry->Text();
    CClientData *cd = Shell::gClientData();
    // The firm password, multiplier and date are fetched anew at each try, so a dialog left open
    // past midnight is judged by the new day.
    if (SsnLogin::Accepts(entered, m_storedSsn, cd ? cd->FirmPassword() : QString(), SsnLogin::DailyMultiplier(),
                          QDate::currentDate())) {
        g_lastValidateState = Accepted;
        accept();
        return;
    }
    Shell::ShowMessage(QStringLiteral("Invalid Social Security Number entered.  Please try again."), vbExclamation);
    KivtxSSNEntry->SetValue(Variant::null());
    // The focus comes back into the box, as after any message: its blank
    // entry is selected, so that the next digits are typed from the start.
    KivtxSSNEntry->clearFocus();
    KivtxSSNEntry->setFocus(Qt::OtherFocusReason);
    // The dialog stays open after a wrong entry; a later right one replaces this with Accepted.
    g_lastValidateState = Refused;
}

void Password::Cancel()
{
    g_lastValidateState = Refused;
    reject();
}

int Password::LastValidateState() { return g_lastValidateState; }

bool Password::Validate(const QString &fileName)
{
    if (Shell::gModes().TeamMode)
        return true;
    ClientFileFacts facts;
    // A file picked in the list was read during its scan, so it is not read again here. Where the
    // names were left empty, or another file is asked for, the file itself is read.
    const Returns::Chosen &chosen = Returns::LastChosen();
    // The list's values serve only the file chosen there.
    if (!chosen.LastName.isEmpty() && QFileInfo(chosen.FileName) == QFileInfo(fileName)) {
        facts.SSN = chosen.SSN;
        facts.LastName = chosen.LastName;
        facts.FirstName = chosen.FirstName;
    } else if (QString status; !Returns::GetClientFileInfo(fileName, facts, &status)) {
        // Refused without a word so far: the person is told why.
        if (const QString why = Returns::WhyNotOpened(fileName, status); !why.isEmpty())
            Shell::ShowMessage(why, vbExclamation);
        return false;
    }
    // Nothing to compare an entry with, so no dialog comes up, in an unattended run either.
    if (SsnLogin::HasNoNumber(facts.SSN))
        return true;
    // Nobody is there to type the number: the file is refused, never
    // waited for.
    if (Dialogs::unattended()) {
        Shell::ShowMessage(QStringLiteral("The file '") + fileName +
                               QStringLiteral("' asks for its client's Social Security Number, which a run without a "
                                              "person cannot give: it was not opened."),
                           vbExclamation);
        return false;
    }
    Utility::BusyCursor(3);
    Password dialog(facts.SSN, facts.FirstName, facts.LastName, Dialogs::ownerWindow());
    dialog.exec();
    Utility::BusyCursor(2);
    if (QWidget *main = Dialogs::ownerWindow())
        main->update();
    // Undecided counts as a refusal here, as Refused does: closing the dialog in whatever way
    // never opens the file.
    return g_lastValidateState == Accepted;
}
