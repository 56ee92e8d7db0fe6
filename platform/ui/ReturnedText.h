#pragma once

#include <QString>

class QPlainTextEdit;

// Text the files returned to the accountant carry: Windows-1252 (the data
// image, the recall file), which writes "?" for a character it cannot hold.

// The first character of `text` (a letter with its accents, or a pair of
// surrogates) the returned files cannot hold; empty: none.
QString FirstUnreturnable(const QString &text);
// Tells the client that `character` cannot be kept, once the handler in
// hand has returned (TellLater).
void RefuseUnreturnable(const QString &character);
// A box of several lines refuses, as a one-line box does (KeepOnOneLine), a
// character typed or pasted that the returned files cannot hold: the box
// shows again what it held, and the message names the character. One the
// box was given stays.
void KeepReturnable(QPlainTextEdit *box);
