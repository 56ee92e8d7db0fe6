#include "Categories/shell/window/WelcomeLetter.h"

#include "Categories/shell/protocol/ShellState.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Windows1252.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace WelcomeLetter {

QString PlainText(const QByteArray &rtf)
{
    QString text = DecodeWindows1252(rtf);
    if (!text.startsWith(QLatin1String("{\\rtf")))
        return text;
    // Groups that hold no letter text: font and colour tables, styles, info.
    static const QRegularExpression hidden(
        QStringLiteral(R"(\{\\(\*|fonttbl|colortbl|stylesheet|info)[^{}]*(\{[^{}]*\}[^{}]*)*\})"));
    text.remove(hidden);
    static const QRegularExpression paragraph(QStringLiteral(R"(\\(par|line)\b ?)"));
    text.replace(paragraph, QStringLiteral("\n"));
    static const QRegularExpression tab(QStringLiteral(R"(\\tab\b ?)"));
    text.replace(tab, QStringLiteral("\t"));
    static const QRegularExpression hex(QStringLiteral(R"(\\'([0-9a-fA-F]{2}))"));
    QRegularExpressionMatch match;
    while ((match = hex.match(text)).hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(),
                     DecodeWindows1252(QByteArray(1, char(match.captured(1).toInt(nullptr, 16)))));
    static const QRegularExpression control(QStringLiteral(R"(\\[a-zA-Z]+-?\d* ?)"));
    text.remove(control);
    text.remove(QLatin1Char('{'));
    text.remove(QLatin1Char('}'));
    text.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    text.remove(QLatin1Char('\r'));
    return text.trimmed();
}

void ShowLetter(const QString &fileName)
{
    const Shell::Modes &modes = Shell::gModes();
    const QString file = fileName.isEmpty()
                             ? modes.AppPath + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                                   QStringLiteral(".rtf")
                             : fileName;
    QString text;
    QFile letter(file);
    if (letter.open(QIODevice::ReadOnly))
        text = PlainText(letter.readAll());
    else
        Shell::ShowMessage(QStringLiteral("Can't find the welcome letter file (") + file + QStringLiteral(")."),
                           vbExclamation);
    // No person to close it: a run without one, or boxes answered by a script.
    if (Dialogs::unattended() || DialogScript::active())
        return;
    QDialog dialog(Dialogs::ownerWindow());
    dialog.setObjectName(QStringLiteral("frmWelcome"));
    dialog.setWindowTitle(modes.AppTitle);
    auto *layout = new QVBoxLayout(&dialog);
    auto *rtf = new QPlainTextEdit(text, &dialog);
    rtf->setObjectName(QStringLiteral("RTF"));
    rtf->setReadOnly(true);
    layout->addWidget(rtf);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(560, 420);
    dialog.exec();
}

} // namespace WelcomeLetter
