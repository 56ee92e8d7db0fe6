#include "Categories/shell/startup/BatchRun.h"

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/print/PrintSections.h"
#include "Categories/shell/print/ProgramPrinter.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/startup/HeadlessShell.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/startup/ResponseFile.h"
#include "Categories/shell/startup/StartupMessages.h"
#include "Categories/shell/startup/StopRequest.h"
#include "PLGlobal/clientdata/ClientFileKinds.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/StopCheck.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "platform/files/ReplacingFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>

namespace {

// The print-out of a file without a printer: a PDF file beside it.
QString PdfBeside(const QString &file)
{
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf");
}

QString RecallBeside(const QString &file) { return StringUtilities::ChangeExtension(file, QStringLiteral("t1i")); }

// What this run writes for an entry beside it.
QStringList OutputsOf(const QString &entry, bool print, bool process)
{
    QStringList outputs;
    if (print && ProgramPrinter::PrintsToPdf())
        outputs << PdfBeside(entry);
    if (process)
        outputs << RecallBeside(entry);
    return outputs;
}

// A set of files, each known by its name and by the file it is (any path
// or link to it): a file is in the set when it has one of its names or is
// one of its files.
class FileSet {
public:
    explicit FileSet(const QStringList &files = {})
    {
        for (const QString &file : files)
            Add(file);
    }
    void Add(const QString &file)
    {
        m_names.insert(QDir::cleanPath(file));
        struct stat info {};
        if (::stat(QFile::encodeName(file).constData(), &info) == 0)
            m_files.insert({info.st_dev, info.st_ino});
    }
    bool Holds(const QString &file) const
    {
        struct stat info {};
        return m_names.contains(QDir::cleanPath(file)) ||
               (::stat(QFile::encodeName(file).constData(), &info) == 0 && m_files.contains({info.st_dev, info.st_ino}));
    }

private:
    QSet<QString> m_names;
    QSet<std::pair<dev_t, ino_t>> m_files;
};

// What the run reads (its entries and its response file) and what it has
// written so far: no output of an entry may be either.
struct RunFiles {
    FileSet inputs;
    FileSet written;
};

// An output's files on disk, its name matched whatever its letter case:
// any of them would pass for the output.
QStringList OlderFilesOf(const QString &output)
{
    const QFileInfo info(output);
    QStringList files = FileUtilities::FindEntriesNoCase(info.path(), info.fileName());
    if ((info.exists() || info.isSymLink()) && !files.contains(output))
        files.prepend(output);
    return files;
}

// An older file of an output is replaced by the writer, which puts the
// output in place only whole. One it would not replace (a folder of that
// name, a file the user may not write) is found before the entry is
// opened: each such file with why. A file of the output's name in another
// letter case would pass for it, and goes once the output is in place: it
// is asked the same.
QList<std::pair<QString, int>> RefusedOlderOutputs(const QStringList &outputs)
{
    QList<std::pair<QString, int>> refused;
    for (const QString &output : outputs)
        for (const QString &older : OlderFilesOf(output))
            if (const int why = platform::files::ReplaceRefusal(QFile::encodeName(older).toStdString()))
                refused.append({older, why});
    return refused;
}

// The file at a name as it is now (none: {0, 0}): an output this run puts
// in place is a file of its own.
std::pair<dev_t, ino_t> FileAt(const QString &name)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(name).constData(), &info) != 0)
        return {0, 0};
    return {info.st_dev, info.st_ino};
}

// The organizer printed without its dialog: every category in use, the
// checklist and the notes. Without a printer the pages go to a PDF file
// beside the client file.
// A print-out that failed says why.
bool PrintFolvane(CClientData &cd)
{
    const QString pdf = ProgramPrinter::PrintsToPdf() ? PdfBeside(cd.FileName()) : QString();
    std::optional<VbError> failure;
    const bool printed = PrintSections::PrintOrganizer(
        cd, PrintSections::SectionList(PrintSections::LoadSections(cd, false)), false, pdf, &failure);
    if (!printed && failure && !StopRequest::Signal())
        Shell::ShowMessage(StartupMessages::PrintFailed(pdf, failure->number(), failure->description()), vbExclamation);
    return printed;
}

// One entry of the list: opened as a working copy, printed and/or written
// as a recall file, closed. False when any of it failed (said on the error
// stream, naming the entry) or was left undone because the run was told to
// stop: the step in hand is finished, the rest left out.
bool ProcessEntry(CClientData &cd, const QString &entry, bool print, RunFiles &files)
{
    const bool process = Shell::gModes().FileMode == fmProcess;
    const QFileInfo file(entry);
    if (!file.exists()) {
        Shell::ShowMessage(StartupMessages::FileNotFound(entry), vbExclamation);
        return false;
    }
    // A folder, a named pipe or a device is named and never opened.
    if (!file.isFile()) {
        Shell::ShowMessage(file.isDir() ? StartupMessages::IsAFolder(entry) : StartupMessages::NoRegularFile(entry),
                           vbExclamation);
        return false;
    }
    // Taken up: what the run writes for it must be no file it reads nor
    // one an earlier entry wrote, and an older output of it goes.
    const QStringList outputs = OutputsOf(entry, print, process);
    for (const QString &output : outputs)
        for (const QString &name : QStringList{output} + OlderFilesOf(output)) {
            if (files.inputs.Holds(name)) {
                Shell::ShowMessage(StartupMessages::OutputIsInput(entry, name), vbExclamation);
                return false;
            }
            if (files.written.Holds(name)) {
                Shell::ShowMessage(StartupMessages::OutputWrittenEarlier(entry, name), vbExclamation);
                return false;
            }
        }
    // Outputs named as those of a stronger file of the entry's name beside
    // it (the firm's client file pl000001.pl1 beside a returned
    // pl000001.d1i) are that file's, as its status record is: never
    // replaced, nor made for another client.
    if (const QString stronger = ClientFileKinds::StrongerBeside(entry); !stronger.isEmpty() && !outputs.isEmpty()) {
        for (const QString &output : outputs)
            Shell::ShowMessage(StartupMessages::OutputOfAnother(entry, output, stronger), vbExclamation);
        return false;
    }
    if (const auto refused = RefusedOlderOutputs(outputs); !refused.isEmpty()) {
        for (const auto &[older, why] : refused)
            Shell::ShowMessage(StartupMessages::OlderOutputStays(entry, older, why), vbExclamation);
        return false;
    }
    QList<std::pair<dev_t, ino_t>> olderFiles;
    for (const QString &output : outputs)
        olderFiles << FileAt(output);
    // What this run put in place for the entry.
    const auto writtenNow = [&](qsizetype i) {
        const auto now = FileAt(outputs.at(i));
        return now != std::pair<dev_t, ino_t>{0, 0} && now != olderFiles.at(i);
    };
    // What a killed run was still writing beside it goes.
    platform::files::RemoveAbandoned(QFile::encodeName(file.absolutePath()).toStdString());
    if (!cd.FileOpen(entry, false)) {
        Shell::ShowMessage(StartupMessages::FileSkipped(entry), vbExclamation);
        return false;
    }
    // A store that fails on its way (a full disk) closes the entry unchanged.
    const EventBoundary::OnFailure closed([&cd] { cd.FileClose(false, false); });
    // What was not imported has been named; nothing is made of the rest.
    if (!cd.NotImported().isEmpty()) {
        cd.FileClose(false, false);
        Shell::ShowMessage(StartupMessages::NotImportedWhole(entry), vbExclamation);
        return false;
    }
    bool done = true;
    // The status record the open was to bring up to date, not written (its
    // name a folder, a full disk): named, and the run ends 1.
    if (const QString fault = cd.StatusRecordFault(); !fault.isEmpty()) {
        Shell::ShowMessage(StartupMessages::StatusRecordNotWritten(
                               StringUtilities::ChangeExtension(entry, QStringLiteral("sta")), fault),
                           vbExclamation);
        done = false;
    }
    if (print && (StopRequest::Signal() || !PrintFolvane(cd))) {
        if (!StopRequest::Signal())
            Shell::ShowMessage(StartupMessages::NotPrinted(entry), vbExclamation);
        done = false;
    }
    if (print && process)
        StopRequest::HoldForTest();
    if (process && (StopRequest::Signal() || !cd.WriteRecallFile(QString(), QString(), true))) {
        if (!StopRequest::Signal())
            Shell::ShowMessage(StartupMessages::RecallNotWritten(entry), vbExclamation);
        done = false;
    }
    cd.FileClose(false, false);
    // Stopped before the entry was done: it is named as not processed, and
    // nothing this run wrote for it stays.
    if (!done && StopRequest::Signal()) {
        for (qsizetype i = 0; i < outputs.size(); ++i)
            if (writtenNow(i))
                QFile::remove(outputs.at(i));
        return false;
    }
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        if (!writtenNow(i))
            continue;
        files.written.Add(outputs.at(i));
        // Replaced: its older files of another letter case go.
        for (const QString &older : OlderFilesOf(outputs.at(i)))
            if (older != outputs.at(i) && ::unlink(QFile::encodeName(older).constData()) != 0) {
                Shell::ShowMessage(StartupMessages::OlderOutputStays(entry, older, errno), vbExclamation);
                done = false;
            }
    }
    return done;
}

// Why a response file gave no list.
QString UnreadList(const QString &file)
{
    const QFileInfo list(file);
    if (list.isDir())
        return StartupMessages::IsAFolder(file);
    if (!list.exists())
        return StartupMessages::FileNotFound(file);
    return list.isFile() ? StartupMessages::FileSkipped(file) : StartupMessages::NoRegularFile(file);
}

} // namespace

namespace BatchRun {

int Run(bool print, bool filesIgnored)
{
    const StopRequest stopRequest;
    // A print-out told to stop ends between its pages, a recall file
    // between its sections.
    StopCheck::Set([] { return StopRequest::Signal() != 0; });
    const auto noStopCheck = qScopeGuard([] { StopCheck::Set(nullptr); });
    const Shell::Modes &modes = Shell::gModes();
    if (!PLQMain::ObtainWorkspace()) {
        Shell::ShowMessage(StartupMessages::NoWorkspace, vbCritical);
        return 1;
    }
    PLQMain::CreateGlobalObjects(true);
    PLQMain::RegisterCategoryForms();
    CClientData &cd = *Shell::gClientData();
    bool allProcessed = !filesIgnored;
    {
        HeadlessShell shell(cd);
        QStringList entries{modes.CommandFile};
        if (ResponseFile::IsResponseFile(modes.CommandFile)) {
            const ResponseFile list = ResponseFile::Read(modes.CommandFile);
            entries = list.Entries;
            if (!list.Found) {
                Shell::ShowMessage(UnreadList(modes.CommandFile), vbExclamation);
                allProcessed = false;
            }
            for (const int line : list.RefusedLines)
                Shell::ShowMessage(ResponseFile::RefusedMessage(modes.CommandFile, line), vbExclamation);
            if (!list.UnreadLines.isEmpty())
                Shell::ShowMessage(list.UnreadMessage(modes.CommandFile), vbExclamation);
            allProcessed = allProcessed && list.RefusedLines.isEmpty() && list.UnreadLines.isEmpty();
        }
        RunFiles files{FileSet(QStringList(entries) << modes.CommandFile), FileSet()};
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // An entry is a batch run's event: a store that fails in it
            // is told, and the entry is not processed.
            bool done = false;
            const int questions = Dialogs::unattendedQuestionCount();
            EventBoundary::Run(QStringLiteral("ProcessEntry"),
                               [&] { done = ProcessEntry(cd, entries.at(i), print, files); });
            // A question no person could answer (answered with its way out):
            // the entry was not done as asked, wherever it was asked.
            allProcessed = allProcessed && done && Dialogs::unattendedQuestionCount() == questions;
            if (StopRequest::Signal()) {
                Shell::ShowMessage(StartupMessages::Stopped(StopRequest::Signal(), entries.mid(done ? i + 1 : i)),
                                   vbExclamation);
                break;
            }
        }
    }
    PLQMain::ReleaseGlobalObjects();
    if (StopRequest::Signal())
        return 128 + StopRequest::Signal();
    const bool showCommand =
        ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(), QStringLiteral("Show Command"),
                                   Variant(0))
            .toLong() != 0;
    if (showCommand && allProcessed)
        Shell::ShowMessage(StartupMessages::CompletedProcessing, vbOKOnly);
    return allProcessed ? 0 : 1;
}

} // namespace BatchRun
