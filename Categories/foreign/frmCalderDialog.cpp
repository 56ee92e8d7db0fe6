/*
 * Asks for one country name and hands it back in CountryName. The constructor picks the prompt and
 * wires the buttons; OK stores the trimmed text, while a rejection leaves CountryName empty.
 * Closing without OK goes through reject, which first asks the opened-edits helper whether the
 * text may be dropped.
 */
#include "Categories/foreign/frmCalderDialog.h"

#include "platform/ui/SingleLineBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmCalderDialog::frmCalderDialog(bool listEmpty, const QString &countryName, std::function<void()> showHelp,
                                 QWidget *parent)
    : QDialog(parent), m_showHelp(std::move(showHelp))
{
    setObjectName(QStringLiteral("frmCalderDialog"));
    setWindowTitle(QStringLiteral("Foreign Country Name"));
    auto *layout = new QVBoxLayout(this);
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    txtCountry = new QLineEdit(this);
    txtCountry->setObjectName(QStringLiteral("txtCountry"));
    // The name goes back to the accountant: one line, of characters the
    // returned files hold.
    KeepOnOneLine(txtCountry);
    lblPrompt->setBuddy(txtCountry);
    // An empty list wins: even a name passed in is then left out of the box.
    if (listEmpty) {
        lblPrompt->setText(QStringLiteral("Enter the name of your host country:"));
    } else if (!countryName.isEmpty()) {
        txtCountry->setText(countryName);
        lblPrompt->setText(QStringLiteral("Enter the new name of this foreign country:"));
    } else {
        lblPrompt->setText(QStringLiteral("Enter the name of the next foreign country:"));
    }
    layout->addWidget(lblPrompt);
    layout->addWidget(txtCountry);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // A name filled in above came before textChanged is connected, so OK stays disabled until the
    // text is edited.
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    txtCountry->setMinimumWidth(txtCountry->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 24);

    connect(txtCountry, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdOK->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        CountryName = txtCountry->text().trimmed();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    OpenedEdits::CancelKeepsTheFocus(cmdCancel);
    // QDialog::reject emits this, so a cancel the user takes back leaves CountryName as it was.
    connect(this, &QDialog::rejected, this, [this] { CountryName.clear(); });
    // Taken last, so a name filled in above counts as the starting text and not as a change.
    m_opened.Take();
}

QStringList frmCalderDialog::HeldEdits() const { return {txtCountry->text()}; }

void frmCalderDialog::reject()
{
    if (m_opened.MayDiscard(windowTitle()))
        QDialog::reject();
}

void frmCalderDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtCountry->setFocus();
    // A dialog can be shown more than once; m_activated lets the help open for the first showing
    // only.
    if (!m_activated && m_showHelp) {
        m_activated = true;
        // After the dialog is laid out and painted, not in front of it.
        QTimer::singleShot(0, this, [this] { m_showHelp(); });
    }
}
