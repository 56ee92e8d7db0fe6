#include "platform/ui/Dialogs.h"

#include "platform/ui/DialogRouting.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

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

// The patterns of the filter's `index`th pair ("*.pdf", "*.txf;*.txt").
QStringList filterPatterns(const QString &filter, int index)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    const int at = 2 * index + 1;
    if (index < 0 || at >= parts.size())
        return {};
    QStringList patterns;
    for (const QString &pattern : parts.at(at).split(QLatin1Char(';')))
        if (!pattern.trimmed().isEmpty())
            patterns.append(pattern.trimmed());
    return patterns;
}

// A file to be saved under a filter's patterns ends as the first of them
// says ("report" becomes "report.pdf" under "*.pdf"), unless it matches one
// already, in any letter case.
QString withFilterExtension(const QString &path, const QStringList &patterns)
{
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || patterns.isEmpty())
        return path;
    for (const QString &pattern : patterns) {
        const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern),
                                       QRegularExpression::CaseInsensitiveOption);
        if (match.match(name).hasMatch())
            return path;
    }
    static const QRegularExpression plainExtension(QStringLiteral("^\\*(\\.[^*?\\[\\]]+)$"));
    const QRegularExpressionMatch extension = plainExtension.match(patterns.first());
    return extension.hasMatch() ? path + extension.captured(1) : path;
}

// A save box that gives a typed name its filter's extension before it
// accepts it, so that the box asks before replacing the file of that name.
class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget *owner, const DialogRecord &box) : QFileDialog(owner, box.title, box.initialDir), m_filter(box.filter) {}
    QString Extended(const QString &path) const
    {
        // (the first filter where the box names none of its own)
        return withFilterExtension(path, filterPatterns(m_filter, std::max(0, int(nameFilters().indexOf(selectedNameFilter())))));
    }

protected:
    void accept() override
    {
        const QStringList files = selectedFiles();
        auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (files.size() == 1 && name && !QFileInfo(files.first()).isDir() &&
            !name->text().contains(QRegularExpression(QStringLiteral("[*?]")))) {
            const QString extended = Extended(files.first());
            if (extended != files.first())
                name->setText(name->text() + extended.mid(files.first().size()));
        }
        QFileDialog::accept();
    }

private:
    QString m_filter;
};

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
    const QStringList filters = qtNameFilters(box.filter);
    SaveFileDialog dialog(Dialogs::ownerWindow(), box);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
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
    QStringList files = dialog.selectedFiles();
    // (a box of the desktop's own passes no name through accept())
    if (box.kind == DialogRecord::SaveFile && files.size() == 1)
        files.first() = dialog.Extended(files.first());
    return files;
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
