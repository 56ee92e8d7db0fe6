/*
 * Reads an RTF letter into a read-only text box and shows it modally, with a button that prints
 * it. ShowIntroLetter tests the stored setting and the file's existence, then goes through
 * ShowLetter, which builds the dialog. The constructor does all the reading, so Loaded() must be
 * asked before exec. An empty file name stands for the program's own letter and also keeps the
 * check box in view; Close writes that box back to the setting that ShowIntroLetter reads.
 */
#include "Categories/shell/window/WelcomeLetter.h"

#include "Categories/shell/modules/DialogButtons.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/ShellState.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RtfReader.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using ShellDialogs::NamedButton;

namespace {

const QString ShowIntroScreenValue = QStringLiteral("Show Intro Screen");

long ShowIntroSetting()
{
    // With nothing stored, the answer is 0 in BrandelMode and 1 otherwise, so outside that mode
    // the letter shows until the user clears the box.
    return ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), ShowIntroScreenValue,
                                      Variant(Shell::gModes().BrandelMode ? 0 : 1))
        .toLong();
}

} // namespace

namespace WelcomeLetter {

QString ProgramLetter()
{
    // AppPath is joined without a separator, so it must already end in one. Only the last suffix
    // is cut: shell.v2.exe gives shell.v2.rtf.
    return Shell::gModes().AppPath + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
           QStringLiteral(".rtf");
}

void ShowLetter(const QString &fileName)
{
    frmWelcome dialog(fileName, Dialogs::ownerWindow());
    // The dialog is built even when unattended, so a letter that cannot be read is still reported;
    // only the modal wait is skipped.
    if (Dialogs::unattended() || !dialog.Loaded())
        return;
    dialog.exec();
}

void ShowIntroLetter()
{
    // A missing program letter is passed over silently here, whereas ShowLetter would report it.
    if (ShowIntroSetting() != 0 && QFileInfo::exists(ProgramLetter()))
        ShowLetter(QString());
}

} // namespace WelcomeLetter

frmWelcome::frmWelcome(const QString &fileName, QWidget *parent) : QDialog(parent)
{
    const Shell::Modes &modes = Shell::gModes();
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowTitle(modes.AppTitle);
    auto *layout = new QVBoxLayout(this);
    RTF = new QTextEdit(this);
    RTF->setObjectName(QStringLiteral("RTF"));
    RTF->setReadOnly(true);
    layout->addWidget(RTF);
    auto *row = new QHBoxLayout;
    chkDontShow = new QCheckBox(QStringLiteral("&Show this screen the next time you start ") + modes.AppTitle, this);
    chkDontShow->setObjectName(QStringLiteral("chkDontShow"));
    cmdPrint = NamedButton(QStringLiteral("&Print"), "cmdPrint", this);
    cmdClose = NamedButton(QStringLiteral("Close"), "cmdClose", this);
    cmdClose->setDefault(true);
    row->addWidget(chkDontShow);
    row->addStretch();
    row->addWidget(cmdPrint);
    row->addWidget(cmdClose);
    layout->addLayout(row);
    connect(cmdClose, &QPushButton::clicked, this, &frmWelcome::Close);
    connect(cmdPrint, &QPushButton::clicked, this, &frmWelcome::Print);
    resize(640, 480);

    Utility::BusyCursor(1);
    const long show = ShowIntroSetting();
    chkDontShow->setChecked(show != 0);
    QString file = fileName;
    if (file.isEmpty()) {
        file = WelcomeLetter::ProgramLetter();
    } else {
        // Hiding the box does more than tidy the window: Close takes a hidden box as the sign that
        // the setting must not be written.
        chkDontShow->hide();
    }
    // Only a regular file is read: a named pipe or a device is named and
    // refused, never waited on.
    QFile letter;
    if (FileUtilities::OpenRegularFile(letter, file)) {
        RtfReader::Read(letter.readAll(), *RTF->document());
        m_loaded = true;
    }
    Utility::BusyCursor(0);
    if (!m_loaded) {
        // A folder of that name falls to the second message, as a missing file does; the first is
        // for things such as pipes and devices.
        const QFileInfo info(file);
        if (info.exists() && !info.isFile() && !info.isDir())
            Shell::ShowMessage(QStringLiteral("The welcome letter file (") + file +
                                   QStringLiteral(") is not a regular file and was not read."),
                               vbExclamation);
        else
            Shell::ShowMessage(QStringLiteral("Can't find the welcome letter file (") + file + QStringLiteral(")."),
                               vbExclamation);
    }
}

void frmWelcome::Close()
{
    // Reached from the Close button alone. Escape rejects the dialog without coming here, so a
    // changed check box is then not stored.
    if (!chkDontShow->isHidden())
        ShellUtility::WriteRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), ShowIntroScreenValue,
                                    Variant(chkDontShow->isChecked() ? 1 : 0));
    accept();
}

void frmWelcome::Print()
{
    // Disabled while printing, so a second click cannot start another job. A disabled button loses
    // the focus, which is why it is given back at the end.
    cmdPrint->setEnabled(false);
    Utility::BusyCursor(1);
    const QString name = Shell::gModes().PrinterName;
    // No chosen name means the system's default printer. A name the system does not know gives a
    // null info, and nothing is printed.
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        RTF->document()->print(&printer);
    }
    Utility::BusyCursor(0);
    cmdPrint->setEnabled(true);
    cmdPrint->setFocus();
}
