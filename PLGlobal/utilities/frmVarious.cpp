/*
 * Explains a date of all 9's in a modal box and remembers whether the client wants to see it
 * again. OK writes the state of the check box to the store and then closes.
 */
#include "PLGlobal/utilities/frmVarious.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/values/VbErrors.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The key of the stored entry, so a changed text would no longer find what was stored under the
// old one.
const QString frmVarious::HideKeyword = QStringLiteral("Hide Various Dialog");

frmVarious::frmVarious(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVarious"));
    setWindowTitle(QStringLiteral("Date Format"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("All 9's have been entered to indicate 'various' date."), this);
    label->setObjectName(QStringLiteral("lblVarious"));
    chkDontShow = new QCheckBox(QStringLiteral("Don't display this message again."), this);
    chkDontShow->setObjectName(QStringLiteral("chkDontShow"));
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    layout->addWidget(label);
    layout->addWidget(chkDontShow);
    layout->addWidget(cmdOk, 0, Qt::AlignHCenter);
    // Escape and the close box end the dialog through QDialog::reject, which stores nothing.
    connect(cmdOk, &QPushButton::clicked, this, &frmVarious::cmdOk_Click);
}

void frmVarious::cmdOk_Click()
{
    // An event handler: an error is reported here and the dialog closes.
    GuardedSteps guard(QStringLiteral("frmVarious"));
    guard(1, [&] {
        // An unticked box is stored too, as false.
        LibraryState::Store().SetMiscEntry(HideKeyword, Variant(chkDontShow->isChecked()));
    });
    accept();
}
