#pragma once

#include <QChar>
#include <QString>

class QWidget;

// What the completion rules read of any control of a form, by class and
// member name: the control's own Visible and Enabled flags, its Tag, the
// blank test and the reset to blank.
namespace ControlState {

// The control's own flags, as the form set them: a hidden page or a
// disabled container does not change them.
bool Visible(const QWidget *control);
bool Enabled(const QWidget *control);
// Shown on its panel: the control's own flag and those of the frames that
// hold it (a hidden frame hides what it holds). The form and a tab
// control's pages, shown or not, do not count.
bool ShownOnPanel(const QWidget *control, const QWidget *form);

QString Tag(const QWidget *control);
// The Tag's first character, upper-cased; a null character for no Tag.
QChar TagLetter(const QWidget *control);

// A detail button (PicCommand) and its DetailStatus; reading the status of
// another control raises VbError 438.
bool IsDetailButton(const QWidget *control);
int DetailStatus(const QWidget *control);
// A spreadsheet grid: never part of the completion rules.
bool IsGrid(const QWidget *control);

// True when the control holds nothing. A property that cannot be read
// counts as blank.
bool IsBlank(const QWidget *control);

// Clears a control whose Tag letter is I, N or Z; others are left alone.
// Errors are ignored.
void Initialize(QWidget *control);

// The control of the form with that name (any case), or null.
QWidget *Find(const QWidget *form, const QString &name);

} // namespace ControlState
