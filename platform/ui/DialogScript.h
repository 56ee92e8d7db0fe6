#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <functional>

// One box as it was shown, with the answer it got.
struct DialogRecord {
    enum Kind { MessageBox, InputBox, OpenFile, SaveFile, Folder };

    Kind kind = MessageBox;
    QString title;           // as shown: the application title when none was given
    QString text;            // the prompt (message and input boxes)
    int buttons = vbOKOnly;  // message box: flags & 7
    int icon = 0;            // message box: vbCritical, vbQuestion, vbExclamation, vbInformation or 0
    int defaultButton = 1;   // message box: 1, 2 or 3
    QString defaultText;     // input box default; file dialog proposed file name
    QString filter;          // file dialogs, as the caller wrote it
    QString initialDir;      // file and folder dialogs
    bool multiSelect = false;

    int result = 0;          // message box: the button pressed
    QString answerText;      // input box text; the first chosen path
    QStringList answerFiles; // file and folder dialogs: the chosen paths
    bool cancelled = false;  // input box and file dialogs
    QPointer<QWidget> focus; // the widget the keys went to as the box was shown
};

// Answers the boxes that code under test shows, in order, and records each.
// While a script exists no real box is shown. A box the script did not
// expect (no answer left, or an answer for another kind of box or a button
// the box lacks) is recorded in unexpected(), reported to the failure
// handler with its text, and closed as Escape would (Cancel, empty text).
// Answers left over when the script ends are reported too.
//
// Scripts nest; the innermost one answers.
class DialogScript {
public:
    using FailureHandler = std::function<void(const QString &message)>;

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    // The next message box is answered with this button (vbYes, vbOK, ...).
    DialogScript &answer(int result);
    // As answer, for a box whose text starts with `text` and that may not
    // come: left unused, it is no failure. Another box meanwhile goes to
    // the script this one nests in.
    DialogScript &answerIfAsked(int result, const QString &text);
    // The next input box is answered with this text (OK), or cancelled.
    DialogScript &answerInput(const QString &text);
    DialogScript &cancelInput();
    // The next file or folder dialog returns these paths, or is cancelled.
    DialogScript &answerFile(const QString &path);
    DialogScript &answerFiles(const QStringList &paths);
    DialogScript &cancelFile();

    // Every box shown while the script was active, in order.
    const QList<DialogRecord> &shown() const { return m_shown; }
    // The texts of the boxes that no answer fitted.
    const QStringList &unexpected() const { return m_unexpected; }
    // Answers not used yet.
    int pending() const { return int(m_answers.size()); }

    // Where failures go. Test support installs one that fails the running
    // test; the default prints the message and aborts. The handler is also
    // told of a box shown with no script where no user can answer it.
    static void setFailureHandler(FailureHandler handler);
    static void reportFailure(const QString &message);

    // Used by the dialog functions: the innermost script, or null.
    static DialogScript *active();
    // Fills in the answer of a box and records it.
    void respond(DialogRecord &box);

private:
    struct Answer {
        enum Kind { Button, Input, Files } kind;
        int result = 0;
        QStringList texts;
        bool cancel = false;
        bool optional = false;
        QString textStart;
    };

    QString checkAnswer(const Answer &answer, const DialogRecord &box) const;
    void closeUnexpected(DialogRecord &box, const QString &why);

    QList<Answer> m_answers;
    QList<DialogRecord> m_shown;
    QStringList m_unexpected;
    DialogScript *m_outer = nullptr;
};

// While one lives no script answers: the boxes show as they do for a user
// (tests that answer the real boxes through the window system).
class ScriptsSuspended {
public:
    ScriptsSuspended();
    ~ScriptsSuspended();
    ScriptsSuspended(const ScriptsSuspended &) = delete;
    ScriptsSuspended &operator=(const ScriptsSuspended &) = delete;

private:
    DialogScript *m_suspended;
};

// Describes a box in one line for failure messages.
QString describeDialog(const DialogRecord &box);
