/*
 * Edits one note and its optional currency name and leaves the storing to a function set by the
 * caller. Load fills both boxes and takes them as the opened state, by which Cancel decides
 * whether to ask. OK runs the store and closes the window only if that returns; Delete empties
 * both boxes and goes on through OK, so a deleted note is stored as an empty one. NoteText gives
 * the text in its stored form, and Cancelled tells how the window was closed.
 */
#include "PLGlobal/utilities/frmNotes.h"

#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/utilities/ControlState.h"
#include "PLGlobal/utilities/DeletionQuestion.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/ReturnedText.h"
#include "platform/ui/SingleLineBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString SpecifyCurrency = QStringLiteral("Specify Currency");
const QString ClearCurrency = QStringLiteral("Clear Currency");

// Leading and trailing blanks off (blanks only, as the stored notes have them).
QString TrimBlanks(const QString &text)
{
    // QString::trimmed would also take tabs and line ends; here "  a \n" becomes "a \n", as its
    // last character is no blank. A text of blanks only gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

frmNotes::frmNotes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNotes"));
    setWindowTitle(QStringLiteral("Notes Window"));
    setModal(true);
    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    KeepReturnable(txtNotes);
    txtCurrency = new QLineEdit(this);
    txtCurrency->setObjectName(QStringLiteral("txtCurrency"));
    KeepOnOneLine(txtCurrency);
    txtCurrency->hide();
    txtCurrency->installEventFilter(this);
    cmdCurrency = new QPushButton(SpecifyCurrency, this);
    cmdCurrency->setObjectName(QStringLiteral("cmdCurrency"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdDelete = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdCurrency);
    buttons->addWidget(txtCurrency, 1);
    buttons->addStretch();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtNotes, 1);
    layout->addLayout(buttons);
    resize(480, 300);

    // The store can throw, and an exception must not leave a slot into Qt's event loop, so OK and
    // Delete run inside EventBoundary.
    connect(cmdOK, &QPushButton::clicked, this, [this] { EventBoundary::Run("cmdOK_Click", [this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmNotes::cmdCancel_Click);
    connect(cmdCurrency, &QPushButton::clicked, this, &frmNotes::cmdCurrency_Click);
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { EventBoundary::Run("cmdDelete_Click", [this] { cmdDelete_Click(); }); });
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &frmNotes::Text_Change);
    connect(txtCurrency, &QLineEdit::textChanged, this, &frmNotes::Text_Change);
    Text_Change(); // nothing to delete yet
    OpenedEdits::CancelKeepsTheFocus(cmdCancel);
    OpenedEdits::CancelKeepsTheFocus(cmdDelete);
    m_opened.Take();
}

void frmNotes::Load(const QString &notes, const QString &currency)
{
    txtNotes->setPlainText(notes);
    txtCurrency->setText(currency);
    if (!currency.isEmpty()) {
        cmdCurrency->setText(ClearCurrency);
        txtCurrency->show();
    }
    Text_Change();
    // Taken after the boxes are filled, so that loading does not count as a change by the client.
    m_opened.Take();
}

QStringList frmNotes::HeldEdits() const { return {txtNotes->toPlainText(), txtCurrency->text()}; }

QString frmNotes::NoteText() const
{
    QString text = TrimBlanks(StringUtilities::StoredLineEnds(txtNotes->toPlainText()));
    // Looks for CR LF pairs, so the line ends are converted first: "abc" with two line ends after
    // it gives "abc".
    while (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

void frmNotes::cmdOK_Click()
{
    if (m_store)
        m_store();
    done(Accepted);
}

// The note is kept as it was, once the client says so where it was changed.
void frmNotes::cmdCancel_Click()
{
    if (!m_opened.MayDiscard(windowTitle()))
        return;
    m_cancelled = true;
    // Calls done, since reject is overridden to come back here.
    done(Rejected);
}

// The close box and Escape: as Cancel.
void frmNotes::reject() { cmdCancel_Click(); }

void frmNotes::ShowCurrency(bool shown)
{
    cmdCurrency->setText(shown ? ClearCurrency : SpecifyCurrency);
    txtCurrency->setVisible(shown);
}

void frmNotes::cmdCurrency_Click()
{
    if (ControlState::Visible(txtCurrency)) {
        ShowCurrency(false);
        // Cleared as well as hidden, because the text is read whether or not the box shows.
        txtCurrency->clear();
    } else {
        ShowCurrency(true);
        txtCurrency->setFocus();
    }
}

void frmNotes::cmdDelete_Click()
{
    if (!DeletionConfirmed(QStringLiteral("this note")))
        return;
    // A note that cannot be deleted (a full disk) stays on screen.
    const QString notes = txtNotes->toPlainText();
    const QString currency = txtCurrency->text();
    const bool currencyShown = ControlState::Visible(txtCurrency);
    // Holds the copies by reference, so they are declared before it. It is set up before the boxes
    // are emptied, so that a failure in a later step finds it in place.
    const EventBoundary::OnFailure kept([&] {
        txtNotes->setPlainText(notes);
        txtCurrency->setText(currency);
        ShowCurrency(currencyShown);
    });
    txtNotes->clear();
    txtCurrency->clear();
    ShowCurrency(false);
    cmdOK_Click();
}

void frmNotes::Text_Change()
{
    cmdDelete->setEnabled(!(txtNotes->toPlainText() + txtCurrency->text()).isEmpty());
}

bool frmNotes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCurrency && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtCurrency, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}
