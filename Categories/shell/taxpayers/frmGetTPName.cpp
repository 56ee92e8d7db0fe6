/*
 * Asks for a taxpayer's first name, last name and number and hands them back in TpFirst, TpLast
 * and TpSSN. A caller may fill the boxes with SetTpName before showing the dialog; showEvent then
 * puts the cursor where something is still missing. Ok copies the boxes to the results and closes
 * only when all three are given, while reject clears the names. m_opened holds the state that
 * reject compares against to tell whether the user changed anything.
 */
#include "Categories/shell/taxpayers/frmGetTPName.h"

#include "Categories/shell/modules/DialogButtons.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/NumberBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGate.h"
#include "platform/ui/SingleLineBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using ShellDialogs::ButtonRow;
using ShellDialogs::NamedButton;

frmGetTPName::frmGetTPName(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGetTPName"));
    setWindowTitle(QStringLiteral("Enter Taxpayer's Name"));
    auto *form = new QFormLayout(this);
    txtTpFirst = new QLineEdit(this);
    txtTpFirst->setObjectName(QStringLiteral("txtTpFirst"));
    txtTpLast = new QLineEdit(this);
    txtTpLast->setObjectName(QStringLiteral("txtTpLast"));
    for (QLineEdit *name : {txtTpFirst, txtTpLast})
        KeepOnOneLine(name);
    sitxTpSSN = new NumberBox(this);
    sitxTpSSN->setObjectName(QStringLiteral("sitxTpSSN"));
    form->addRow(QStringLiteral("First Name and Initial:"), txtTpFirst);
    form->addRow(QStringLiteral("Last Name:"), txtTpLast);
    form->addRow(QStringLiteral("Social Security Number:"), sitxTpSSN);
    cmdOK = NamedButton(QStringLiteral("OK"), "cmdOK", this);
    cmdOK->setDefault(true);
    cmdCancel = NamedButton(QStringLiteral("Cancel"), "cmdCancel", this);
    auto *buttons = ButtonRow({cmdOK, cmdCancel});
    form->addRow(buttons);
    // Leaving the number box judges it; OK judges it itself, Cancel keeps nothing.
    EntryGate::JudgeEntriesIn(this);
    EntryGate::JudgesEntryItself(cmdOK);
    EntryGate::JudgesEntryItself(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmGetTPName::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGetTPName::reject);
    OpenedEdits::CancelKeepsTheFocus(cmdCancel);
    // Comes last because HeldEdits reads all three boxes, which must exist by then.
    m_opened.Take();
}

QStringList frmGetTPName::HeldEdits() const { return {txtTpFirst->text(), txtTpLast->text(), sitxTpSSN->Text()}; }

// Esc and the close box arrive here as well as Cancel. When the user declines to discard, the
// dialog stays open with its results untouched; otherwise both names are emptied, while TpSSN
// keeps its value.
void frmGetTPName::reject()
{
    if (!m_opened.MayDiscard(windowTitle()))
        return;
    TpFirst.clear();
    TpLast.clear();
    QDialog::reject();
}

void frmGetTPName::SetTpName(const QString &first, const QString &last, const QString &ssn)
{
    TpFirst = first;
    TpLast = last;
    TpSSN = ssn;
    txtTpFirst->setText(first);
    txtTpLast->setText(last);
    if (!ssn.isEmpty())
        sitxTpSSN->SetText(ssn);
    // Takes the state anew so that the names filled in here do not count as the user's changes.
    m_opened.Take();
}

// Focus goes to the first empty name box, or to the number when both names are there.
void frmGetTPName::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (txtTpFirst->text().isEmpty())
        txtTpFirst->setFocus();
    else if (txtTpLast->text().isEmpty())
        txtTpLast->setFocus();
    else
        sitxTpSSN->setFocus();
}

void frmGetTPName::Ok()
{
    // The results are set before the check, so a refused OK leaves them filled; a later Cancel
    // clears the names again. Trimming makes a name of blanks count as empty.
    TpFirst = txtTpFirst->text().trimmed();
    TpLast = txtTpLast->text().trimmed();
    TpSSN = sitxTpSSN->Text();
    if (!sitxTpSSN->Value().isNull() && !TpFirst.isEmpty() && !TpLast.isEmpty()) {
        // OK is exempt from the check on leaving a box, so the number is judged here; a refusal
        // keeps the dialog open.
        if (!EntryGate::MayLeaveEntry(sitxTpSSN))
            return;
        accept();
        return;
    }
    Shell::ShowMessage(QStringLiteral("You must provide first and last names and SSN or press Cancel to quit."),
                       vbExclamation);
    // The focus follows the gap: no first name goes to the first box, "Ann" without a last name to
    // the second, and both names present to the number.
    if (TpFirst.isEmpty())
        txtTpFirst->setFocus();
    else if (!TpLast.isEmpty())
        sitxTpSSN->setFocus();
    else
        txtTpLast->setFocus();
}
