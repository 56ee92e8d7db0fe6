#include "platform/ui/Dialogs.h"

#include "platform/ui/DialogRouting.h"

#include <QFileDialog>

namespace {

// "Text (*.txt)|*.txt|All (*.*)|*.*" -> "Text (*.txt) (*.txt)", "All (*.*) (*.*)";
// the dialog hides the added pattern part, so the description shows as written.
QStringList qtNameFilters(const QString &filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(QStringLiteral("%1 (%2)").arg(parts.at(i), patterns));
    }
    return filters;
}

DialogRecord fileBox(DialogRecord::Kind kind, const FileDialogOptions &options)
{
    DialogRecord box;
    box.kind = kind;
    box.title = options.title;
    box.filter = options.filter;
    box.initialDir = options.initialDir;
    box.defaultText = options.fileName;
    return box;
}

QStringList showFileDialog(const DialogRecord &box, const FileDialogOptions &options)
{
    QFileDialog dialog(Dialogs::ownerWindow(), box.title, box.initialDir);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = qtNameFilters(box.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    switch (box.kind) {
    case DialogRecord::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
        break;
    case DialogRecord::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    default:
        dialog.setFileMode(box.multiSelect ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile);
        break;
    }
    if (!box.defaultText.isEmpty())
        dialog.selectFile(box.defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QStringList runFileBox(DialogRecord &box, const FileDialogOptions &options)
{
    if (answerWithoutUser(box))
        return box.cancelled ? QStringList() : box.answerFiles;
    const ShownToPerson shown(box);
    return showFileDialog(box, options);
}

} // namespace

QString GetOpenFileName(const FileDialogOptions &options)
{
    DialogRecord box = fileBox(DialogRecord::OpenFile, options);
    return runFileBox(box, options).value(0);
}

QStringList GetOpenFileNames(const FileDialogOptions &options)
{
    DialogRecord box = fileBox(DialogRecord::OpenFile, options);
    box.multiSelect = true;
    return runFileBox(box, options);
}

QString GetSaveFileName(const FileDialogOptions &options)
{
    DialogRecord box = fileBox(DialogRecord::SaveFile, options);
    return runFileBox(box, options).value(0);
}

QString BrowseForFolder(const QString &title, const QString &initialDir)
{
    FileDialogOptions options;
    options.title = title;
    options.initialDir = initialDir;
    DialogRecord box = fileBox(DialogRecord::Folder, options);
    return runFileBox(box, options).value(0);
}
