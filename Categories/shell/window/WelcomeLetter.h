#pragma once

#include <QString>

// The firm's welcome letter, shown modally. An empty name shows the letter
// of the program folder (program file name & ".rtf").
namespace WelcomeLetter {

void ShowLetter(const QString &fileName);
// The letter's text with the rich-text markup left out.
QString PlainText(const QByteArray &rtf);

} // namespace WelcomeLetter
