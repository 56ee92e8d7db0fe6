#pragma once

#include <functional>

class QLineEdit;
class QRegularExpression;
class QString;

// A single-line text box holds one line: a line break that reaches it
// (pasted, dropped or typed through an input method) becomes the space the
// box shows for it, so that the text it holds is the text it shows; a paste
// stays one step of the box's Undo. A paste it would cut at its maximum
// length (Ctrl+V, Shift+Insert, its menu's Paste, the middle button) is
// refused whole, the message naming the text, its length and the box's
// limit; a character typed past that length is refused too, the message
// naming the text as it would be and the limit. A character the files returned to the accountant (Windows-1252)
// cannot hold, typed, composed, dropped or pasted, is refused with a word
// naming it before it reaches the box (JudgeReturnable): the text is never
// changed. An Alt combination no menu or button takes types nothing. Every
// refusal is told once the box's handler has returned (TellLater).
void KeepOnOneLine(QLineEdit *box);

// A box of one kind of entry (a number, a date: its validator judges what
// it holds) takes a paste as a single-line box does, the blanks at its ends
// dropped; one it would cut, or that its validator refuses, is refused with
// a word: for the validator, `refusal` with the pasted text in place of %1.
// A character typed past its length is refused with a word; one its
// validator refuses is dropped.
void CheckPastes(QLineEdit *box, const QString &refusal);
// A box whose entry a rule judges whole (a number as typed): a paste is
// refused with the rule's word when the text the box would hold is no
// entry the rule takes (`judge` gives the refusal, empty when it takes
// it); what is typed is taken, for the rule to judge as the box is left.
void CheckPastes(QLineEdit *box, std::function<QString(const QString &held)> judge);

// A box of one line (KeepOnOneLine) that takes only texts `pattern` matches
// or may still match as typing goes on: a character typed or a paste it
// does not take is refused with a word, `refusal` with the text as it
// would be (the paste) in place of %1. A text set is kept as it is.
void TakeOnly(QLineEdit *box, const QRegularExpression &pattern, const QString &refusal);

// Sets the box's text whole, as a Windows edit box shows a text longer than
// its limit: the box's maximum length (as it stood at the first call) limits
// what the client types, never a text set here; while the text is longer,
// the box takes no more characters than the text has.
void SetWholeText(QLineEdit *box, const QString &text);

// A pasted text as a refusal names it: on one line, its first 40
// characters and "..." when it is longer.
QString NamedPaste(const QString &text);
