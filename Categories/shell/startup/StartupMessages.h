#pragma once

#include <QString>
#include <QStringList>

// The start-up module's messages, as the user sees them.
namespace StartupMessages {

QString RegionalSettings(const QString &appTitle);
inline const QString FileRequired =
    QStringLiteral("File required by the command line parameter(s) was not specified.");
inline const QString PreProformaFormat =
    QStringLiteral("Invalid file format specified with /PREPROFORMA command switch.");
inline const QString ViewFormat = QStringLiteral("Invalid file format specified with /VIEW command switch.");
inline const QString NoWorkspace = QStringLiteral("Could not initialize database workspace.  Terminating program.");
inline const QString RunningForBrandel =
    QStringLiteral("Pelory is currently running.  This operation cannot be performed unless the previous "
                   "instance of Pelory is closed.\n\nNOTE:  Brandel should have prevented this from occurring!");
inline const QString BusyForBrandel =
    QStringLiteral("Pelory is currently performing an operation for Pelory Brandel.  Please complete that "
                   "operation before starting Pelory.");
inline const QString InstallOffer =
    QStringLiteral("If you have received a data diskette [or data from another source] with your Pelory "
                   "program, click Yes to install it now.  Otherwise, click No to continue.\n\n"
                   "Install taxpayer data?");
inline const QString CompletedProcessing = QStringLiteral("Pelory completed processing.");
QString StartupError(int number, const QString &description, const QString &appTitle);
QString FileSkipped(const QString &fileName);
// An entry left alone because something in it could not be imported.
QString NotImportedWhole(const QString &fileName);
QString FileNotFound(const QString &fileName);
QString IsAFolder(const QString &fileName);
// A named pipe, a device or a socket: never opened, so never waited on.
QString NoRegularFile(const QString &fileName);
QString NotPrinted(const QString &fileName);
// Why a print-out failed: the error that ended it, and the PDF file it was
// written into (empty: a printer).
QString PrintFailed(const QString &pdfFile, int number, const QString &description);
QString RecallNotWritten(const QString &fileName);
// The status record an entry's open was to bring up to date, with why it
// could not be written ("Error 75, Path/File access error").
QString StatusRecordNotWritten(const QString &record, const QString &why);
// An entry left alone because what the run would write for it is a file
// of the run's own input.
QString OutputIsInput(const QString &fileName, const QString &output);
// An entry left alone because what the run would write for it an earlier
// entry of the run has written already.
QString OutputWrittenEarlier(const QString &fileName, const QString &output);
// An entry left alone because its output is named as the output of a
// stronger file of its name beside it (owner: a client file beside a
// returned image), which would be replaced or passed for that file's.
QString OutputOfAnother(const QString &fileName, const QString &output, const QString &owner);
// An entry left alone because an older output of it would not be replaced
// (error: the errno value why).
QString OlderOutputStays(const QString &fileName, const QString &output, int error);
// A batch run told to stop by a signal, with the files it did not take up.
QString Stopped(int signal, const QStringList &notProcessed);
QString NotAvailable(const QString &what);
// A start refused because an organizer of the program folder runs.
QString AlreadyRunning(const QString &programFolder);
// The open file closed without saving because the program was told to stop.
QString ClosedWithoutSaving(const QString &fileName);

} // namespace StartupMessages
