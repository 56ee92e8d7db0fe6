#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Message box styles, as VB numbers them: buttons | icon | default button.
enum VbMsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button the user pressed.
enum VbMsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// Shows a message box owned by the window that has the keyboard focus (else
// the active window) and returns the button pressed. An empty title shows the
// application title.
int MsgBox(const QString &prompt, int flags = vbOKOnly, const QString &title = QString());

// Tells the client something once the event in hand has been handled: a
// message box (as MsgBox), or `tell` (another notice, or a command that may
// open a window). The one way to tell from inside an editor's own handler
// (a key, a text change, a paste, its menu): a window's event loop run
// there could close the editor (a grid's cell, as the window takes the
// focus) under the handler. What is told later is told in the order told,
// one at a time.
void TellLater(const QString &prompt, int flags = vbOKOnly, const QString &title = QString());
void TellLater(std::function<void()> tell);
// A refusal about `about` (a box, a grid) told later: told only while
// `about` is still shown, so that a refusal read in one batch with the Esc
// or the click that closed its window is never told over another window.
void TellLater(QWidget *about, const QString &prompt, int flags = vbOKOnly, const QString &title = QString());
// Tells now what waits to be told later (for a caller that must have it
// told before it goes on).
void TellWaiting();

// Shows an input box; returns the text typed, or an empty string on Cancel.
// *cancelled (when given) tells Cancel apart from an empty answer.
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &defaultText = QString(), bool *cancelled = nullptr);

// What a file dialog shows. The filter is written as pairs of description and
// patterns separated by "|": "TXF Files (*.txf)|*.txf|All Files (*.*)|*.*";
// several patterns of one pair are separated by ";".
struct FileDialogOptions {
    QString title = QString();
    QString filter = QString();
    QString initialDir = QString();
    QString fileName = QString(); // file name proposed in the name box
    bool overwritePrompt = true; // save dialog: ask before replacing a file
};

// The chosen file's full path, or empty when the user cancelled.
QString GetOpenFileName(const FileDialogOptions &options);
// Several files chosen in one open dialog (full paths); empty on Cancel.
QStringList GetOpenFileNames(const FileDialogOptions &options);
QString GetSaveFileName(const FileDialogOptions &options);
// The chosen folder, or empty when the user cancelled.
QString BrowseForFolder(const QString &title, const QString &initialDir = QString());

namespace Dialogs {

// Runs without a person (batch runs): no box waits. A message box of one
// button is answered with it; a question (a box of several buttons) with
// its way out, whatever its default: Cancel, else No, else its first
// button (never Yes, OK or Retry); input and file boxes are cancelled.
// Each box's text goes to
// standard error, also, once, that of a box shown to a person that closes
// after the run turned unattended (a stop makes it give way). A dialog
// script, while one runs, still answers first.
void setUnattended(bool unattended);
bool unattended();
// The boxes answered so far without a person, and of them the questions
// (a run that met one did not do all it was asked to).
int unattendedBoxCount();
int unattendedQuestionCount();

// The default title of every box; set once at start-up. Until it is set the
// application name is used.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// The window that owns a box: the window of the focus widget, else the
// active window, else none.
QWidget *ownerWindow();

// The result of closing a message box of the given buttons without choosing
// (Escape): Cancel where there is one, else No, else the first button.
int escapeResult(int flags);
// The buttons of a style in the order shown, as results (vbYes, vbNo, ...).
QList<int> buttonResults(int flags);

} // namespace Dialogs
