#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

// Text the files returned to the accountant carry: Windows-1252 (the data
// image, the recall file), which writes "?" for a character it cannot hold.

// The first character of `text` (a letter with its accents, or a pair of
// surrogates) the returned files cannot hold; empty: none.
QString FirstUnreturnable(const QString &text);
// Tells the client that `character` cannot be kept in `box`, once the
// handler in hand has returned (TellLater).
void RefuseUnreturnable(QWidget *box, const QString &character);
// Every text entry judges what an edit would put in before the edit reaches
// it, as a validator refuses a key: a character typed, composed (an input
// method) or dropped that the returned files cannot hold is refused with a
// word naming it, and the text is never changed, so nothing is put back.
// A character the box was given stays, and may be deleted. A box whose keys
// come through another widget (an editable list: its focus proxy) is judged
// there too. Pastes are judged by the box's own paste rule (KeepOnOneLine),
// or here for a box of several lines (KeepReturnable).
void JudgeReturnable(QWidget *box);
// A box of several lines refuses so what is typed, composed, dropped or
// pasted (the keys, its menu, the middle button); an Alt combination no
// menu or button takes types nothing in it, as in a box of one line.
void KeepReturnable(QPlainTextEdit *box);
