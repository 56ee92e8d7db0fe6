#pragma once

class QLineEdit;

// A single-line text box holds one line: a line break that reaches it
// (pasted, dropped or typed through an input method) becomes the space the
// box shows for it, so that the text it holds is the text it shows.
void KeepOnOneLine(QLineEdit *box);
