/*
 * Runs message and input boxes and the notices put off until later. MsgBox and InputBox fill a
 * DialogRecord and offer it to answerWithoutUser, which tries the active script, then the
 * unattended run, and returns false when a person must see the real Qt dialog. TellLater queues
 * its notices in one Teller, which a posted event empties after the current handler has returned.
 * The unattended switch, its counters and the application title are process-wide.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/DialogRouting.h"
#include "platform/ui/ErrorLine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QWidget>

#include <utility>

namespace {

bool g_realDialogsAllowed = false;
bool g_unattended = false;
int g_unattendedBoxes = 0;
int g_unattendedQuestions = 0;

QString &storedTitle()
{
    static QString title;
    return title;
}

QString titleOrDefault(const QString &title)
{
    return title.isEmpty() ? Dialogs::applicationTitle() : title;
}

QMessageBox::StandardButton standardButton(int result)
{
    switch (result) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon messageIcon(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

int showMessageBox(const DialogRecord &box)
{
    QMessageBox dialog(messageIcon(box.icon), box.title, box.text, QMessageBox::NoButton, Dialogs::ownerWindow());
    // Plain text keeps a prompt that contains markup characters from being rendered as rich text.
    dialog.setTextFormat(Qt::PlainText);
    const QList<int> results = Dialogs::buttonResults(box.buttons);
    QList<QAbstractButton *> buttons;
    for (int result : results) {
        QAbstractButton *button = dialog.addButton(standardButton(result));
        // Every button but OK answers to its first letter, alone or with
        // Alt, as Yes and No do.
        if (result != vbOK && !button->text().contains(QLatin1Char('&')))
            button->setText(QLatin1Char('&') + button->text());
        buttons.append(button);
    }
    // defaultButton counts from 1 and the list from 0; value() gives null instead of failing when
    // the index is out of range.
    dialog.setDefaultButton(qobject_cast<QPushButton *>(buttons.value(box.defaultButton - 1)));
    const int escape = Dialogs::escapeResult(box.buttons);
    dialog.setEscapeButton(buttons.value(results.indexOf(escape)));
    // Made before exec() so that it knows whether the run was unattended when the box opened.
    const ShownToPerson shown(box);
    dialog.exec(); // the keyboard goes back to its window (KeyboardHandBack)
    const int index = buttons.indexOf(dialog.clickedButton());
    // A box closed with no button clicked has index -1 and counts as Escape.
    return index < 0 ? escape : results.at(index);
}

// A box of an unattended run: a box of one button is answered with it, a
// question with its way out (Cancel, else No, else its first button),
// whatever its default: nothing is decided, nor tried again, without a
// person ("Continue procedure?" goes no further). Input and file boxes are
// cancelled. Its text goes to standard error under the application's
// title, whatever title the box carries.
void answerUnattended(DialogRecord &box)
{
    ++g_unattendedBoxes;
    if (box.kind == DialogRecord::MessageBox) {
        const QList<int> results = Dialogs::buttonResults(box.buttons);
        // Yes/No (6, 7) has two results, so it returns vbNo and counts as a question; a plain OK
        // box returns vbOK and counts only as a box.
        if (results.size() > 1) {
            box.result = Dialogs::escapeResult(box.buttons);
            ++g_unattendedQuestions;
        } else {
            box.result = results.value(0, vbOK);
        }
    } else {
        box.cancelled = true;
    }
    ErrorLine::Write(Dialogs::applicationTitle(), box.text);
}

// What is told later, told in turn once the event in hand has been handled.
class Teller : public QObject {
public:
    using QObject::QObject;

    static Teller *Instance()
    {
        // The teller belongs to the application and dies with it; the QPointer then turns null,
        // and a later application gets a new one.
        static QPointer<Teller> teller;
        if (!teller && QCoreApplication::instance())
            teller = new Teller(QCoreApplication::instance());
        return teller;
    }

    void Add(std::function<void()> tell)
    {
        m_waiting.append(std::move(tell));
        // One posted event serves the whole queue. While notices are being told none is needed, as
        // the running loop also reaches what is added now.
        if (!m_posted && !m_telling) {
            m_posted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
    }

    // One at a time: what is told meanwhile (inside a box's loop) waits.
    void TellWaiting()
    {
        if (m_telling)
            return;
        const QScopedValueRollback telling(m_telling, true);
        // Each notice leaves the queue before it runs, so a nested event loop cannot tell it
        // twice.
        while (!m_waiting.isEmpty())
            m_waiting.takeFirst()();
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // Cleared first, so that a notice added after this pass posts a new event. If
        // TellWaiting() was called directly before, the event finds an empty queue and does
        // nothing.
        m_posted = false;
        TellWaiting();
        return true;
    }

private:
    QList<std::function<void()>> m_waiting;
    bool m_posted = false;
    bool m_telling = false;
};

} // namespace

// Keeps a reference to the record, which must outlive this object.
ShownToPerson::ShownToPerson(const DialogRecord &box)
    : m_box(box), m_wasUnattended(g_unattended)
{
}

ShownToPerson::~ShownToPerson()
{
    // A box opened when the run was already unattended is not written here; only a change during
    // its life counts.
    if (g_unattended && !m_wasUnattended)
        ErrorLine::Write(Dialogs::applicationTitle(), m_box.text);
}

void allowRealDialogs(bool allow)
{
    g_realDialogsAllowed = allow;
}

bool answerWithoutUser(DialogRecord &box)
{
    // A script goes first, even in an unattended run, and gets the focus widget before anything
    // can move it.
    if (DialogScript *script = DialogScript::active()) {
        box.focus = QApplication::focusWidget();
        script->respond(box);
        return true;
    }
    if (g_unattended) {
        answerUnattended(box);
        return true;
    }
    const QString platform = QGuiApplication::platformName();
    // Real boxes need a widget application and either a platform with visible windows or the
    // explicit permission of allowRealDialogs().
    if (qobject_cast<QApplication *>(QCoreApplication::instance())
        && (g_realDialogsAllowed
            || (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))))
        return false;
    // The box is closed before the report, so its caller gets a usable result if the handler
    // returns.
    box.result = Dialogs::escapeResult(box.buttons);
    box.cancelled = true;
    DialogScript::reportFailure(
        QStringLiteral("%1 shown with no dialog script").arg(describeDialog(box)));
    return true;
}

int MsgBox(const QString &prompt, int flags, const QString &title)
{
    DialogRecord box;
    box.kind = DialogRecord::MessageBox;
    box.title = titleOrDefault(title);
    box.text = prompt;
    // The style packs three fields: vbYesNo | vbQuestion | vbDefaultButton2 is 4 + 32 + 256 = 292,
    // which gives buttons 4, icon 32 and default button 256 / 256 + 1 = 2.
    box.buttons = flags & 7;
    box.icon = flags & 0x70;
    box.defaultButton = (flags & 0x300) / 256 + 1;
    // A default beyond the buttons falls back to the first: the third of a Yes/No box becomes 1.
    if (box.defaultButton > Dialogs::buttonResults(flags).size())
        box.defaultButton = 1;
    if (answerWithoutUser(box))
        return box.result;
    return showMessageBox(box);
}

// Without an application there is no event loop to wait for, so the notice is told at once.
void TellLater(std::function<void()> tell)
{
    if (Teller *teller = Teller::Instance())
        teller->Add(std::move(tell));
    else
        tell();
}

void TellLater(const QString &prompt, int flags, const QString &title)
{
    TellLater([prompt, flags, title] { MsgBox(prompt, flags, title); });
}

void TellLater(QWidget *about, const QString &prompt, int flags, const QString &title)
{
    // The widget is held by a QPointer, which turns null if the widget is destroyed before the
    // notice's turn; the notice is then dropped, as it is for a hidden widget.
    TellLater([about = QPointer<QWidget>(about), prompt, flags, title] {
        if (about && about->isVisible())
            MsgBox(prompt, flags, title);
    });
}

void TellWaiting()
{
    if (Teller *teller = Teller::Instance())
        teller->TellWaiting();
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText,
                 bool *cancelled)
{
    DialogRecord box;
    box.kind = DialogRecord::InputBox;
    box.title = titleOrDefault(title);
    box.text = prompt;
    box.defaultText = defaultText;
    if (!answerWithoutUser(box)) {
        const ShownToPerson shown(box);
        QInputDialog dialog(Dialogs::ownerWindow());
        dialog.setWindowTitle(box.title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(defaultText);
        // Closing the dialog in another way than by accepting it counts as Cancel, and the typed
        // text is then not read.
        box.cancelled = dialog.exec() != QDialog::Accepted;
        if (!box.cancelled)
            box.answerText = dialog.textValue();
    }
    if (cancelled)
        *cancelled = box.cancelled;
    return box.cancelled ? QString() : box.answerText;
}

namespace Dialogs {

void setUnattended(bool unattended)
{
    g_unattended = unattended;
}

bool unattended()
{
    return g_unattended;
}

int unattendedBoxCount()
{
    return g_unattendedBoxes;
}

int unattendedQuestionCount()
{
    return g_unattendedQuestions;
}

void setApplicationTitle(const QString &title)
{
    storedTitle() = title;
}

QString applicationTitle()
{
    return storedTitle().isEmpty() ? QCoreApplication::applicationName() : storedTitle();
}

QWidget *ownerWindow()
{
    // Focus and active window are asked of a widget application only; with any other, the box has
    // no owner.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    if (QWidget *focus = QApplication::focusWidget())
        return focus->window();
    return QApplication::activeWindow();
}

QList<int> buttonResults(int flags)
{
    // Masks the flags itself, so callers may pass a whole style. The values 6 and 7 name no button
    // set and give OK alone.
    switch (flags & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

// Abort/Retry/Ignore has neither Cancel nor No and so gives vbAbort; OK alone gives vbOK. The list
// is never empty, so first() is valid.
int escapeResult(int flags)
{
    const QList<int> results = buttonResults(flags);
    if (results.contains(vbCancel))
        return vbCancel;
    if (results.contains(vbNo))
        return vbNo;
    return results.first();
}

} // namespace Dialogs
