#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QPushButton;
class QTextEdit;

// The firm's welcome letter, shown modally. An empty name shows the letter
// of the program folder (program file name & ".rtf") with the check box of
// "Show Intro Screen"; a name shows that file without it. A letter that
// cannot be read is reported and no window shows.
namespace WelcomeLetter {

// The letter installed with the program, which the firm may replace.
QString ProgramLetter();
void ShowLetter(const QString &fileName);
// Before a file is opened from the cover or File > Open: the program's
// letter, when "Show Intro Screen" asks for it and there is one.
void ShowIntroLetter();

} // namespace WelcomeLetter

class frmWelcome : public QDialog {
    Q_OBJECT

public:
    explicit frmWelcome(const QString &fileName, QWidget *parent = nullptr);

    // False when the file could not be read (the user has been told).
    bool Loaded() const { return m_loaded; }

    QTextEdit *RTF = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QCheckBox *chkDontShow = nullptr;

private:
    void Close();
    void Print();

    bool m_loaded = false;
};
