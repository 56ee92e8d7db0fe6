/*
 * Builds the texts for start-up problems, batch runs and closing without saving. Each function
 * returns its text and leaves showing or logging it to the caller. Names are mostly joined in with
 * plus signs rather than arg, so a percent sign in a file name stays as it is.
 */
#include "Categories/shell/startup/StartupMessages.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "platform/values/VbError.h"

namespace StartupMessages {

QString RegionalSettings(const QString &appTitle)
{
    return appTitle + QStringLiteral(" will not function correctly with the current regional settings.\n\n"
                                     "The Regional Settings applet of the Control Panel must be set to English "
                                     "(United States).\n\nGo to Start/Control Panel/Regional Settings and select "
                                     "English (United States) before running this program.");
}

QString StartupError(int number, const QString &description, const QString &appTitle)
{
    // The number goes in first, then both texts in one call, so that a "%3" inside description is
    // not taken for the title's place. Number 53 with "File not found" begins "Error 53(File not
    // found)".
    return QStringLiteral("Error %1(%2) occurred in startup of %3.").arg(number).arg(description, appTitle);
}

QString FileSkipped(const QString &fileName)
{
    return QStringLiteral("The file '") + fileName + QStringLiteral("' could not be opened and was skipped.");
}

QString NotImportedWhole(const QString &fileName)
{
    return QStringLiteral("The file '") + fileName + QStringLiteral("' was not imported whole and was skipped.");
}

QString FileNotFound(const QString &fileName)
{
    return QStringLiteral("The file '") + fileName + QStringLiteral("' was not found and was skipped.");
}

QString IsAFolder(const QString &fileName)
{
    return QStringLiteral("The file '") + fileName + QStringLiteral("' is a folder and was skipped.");
}

QString NoRegularFile(const QString &fileName)
{
    return QStringLiteral("The file '") + fileName + QStringLiteral("' is not a regular file and was skipped.");
}

QString NotPrinted(const QString &fileName)
{
    return QStringLiteral("The file '") + fileName + QStringLiteral("' could not be printed.");
}

QString PrintFailed(const QString &pdfFile, int number, const QString &description)
{
    // The description is filled in last, so a percent sign in it is not replaced by a later arg.
    const QString error = QStringLiteral("Error %1, %2.").arg(number).arg(description);
    // With no file name the wording changes, as there is nothing to quote.
    if (pdfFile.isEmpty())
        return QStringLiteral("The print-out could not be finished: ") + error;
    return QStringLiteral("The print-out '") + pdfFile + QStringLiteral("' could not be written: ") + error;
}

QString RecallNotWritten(const QString &fileName)
{
    return QStringLiteral("The recall file of '") + fileName + QStringLiteral("' could not be written.");
}

QString StatusRecordNotWritten(const QString &record, const QString &why)
{
    // The full stop is added here, so why should come without one.
    return QStringLiteral("The status record '") + record + QStringLiteral("' could not be written: ") + why +
           QLatin1Char('.');
}

QString OutputIsInput(const QString &fileName, const QString &output)
{
    // Both parameters are QString, so the compiler accepts them swapped: the skipped entry comes
    // first, the path it would have written second.
    return QStringLiteral("The file '") + fileName + QStringLiteral("' was skipped: its output '") + output +
           QStringLiteral("' would replace an input of this run.");
}

QString OutputWrittenEarlier(const QString &fileName, const QString &output)
{
    return QStringLiteral("The file '") + fileName + QStringLiteral("' was skipped: its output '") + output +
           QStringLiteral("' was written by an earlier entry of this run.");
}

QString OutputOfAnother(const QString &fileName, const QString &output, const QString &owner)
{
    // The order is the skipped file, the disputed output, then the other file that lays claim to
    // that output.
    return QStringLiteral("The file '") + fileName + QStringLiteral("' was skipped: its output '") + output +
           QStringLiteral("' is named as the output of '") + owner + QStringLiteral("' beside it.");
}

QString OlderOutputStays(const QString &fileName, const QString &output, int error)
{
    // The VbError is used as a value and not thrown: it turns the error code and the output's name
    // into the number and description shown below.
    const VbError why = FileUtilities::FileWriteError(error, output);
    return QStringLiteral("The file '") + fileName + QStringLiteral("' was skipped: an older '") + output +
           QStringLiteral("' cannot be replaced: Error ") + QString::number(why.number()) + QStringLiteral(", ") +
           why.description() + QLatin1Char('.');
}

QString Stopped(int signal, const QStringList &notProcessed)
{
    QString text = QStringLiteral("The run was stopped by signal %1.").arg(signal);
    // Each file left over gets its own line, so signal 15 with two files gives three lines; an
    // empty list leaves the first sentence alone.
    for (const QString &file : notProcessed)
        text += QStringLiteral("\nThe file '") + file + QStringLiteral("' was not processed.");
    return text;
}

QString NotAvailable(const QString &what)
{
    // The sentence opens with what, so the caller supplies it with its capital letter.
    return what + QStringLiteral(" is not available in this version.");
}

QString AlreadyRunning(const QString &programFolder)
{
    // The folder is quoted as passed; for a start refused by the lock,
    // SingleInstance::RunningFolder gives the holder's folder, which can differ from this start's
    // own.
    return QStringLiteral("Pelory already runs from the program folder '") + programFolder +
           QStringLiteral("': this start was refused and did nothing.");
}

QString ClosedWithoutSaving(const QString &fileName)
{
    return QStringLiteral("The file '") + fileName +
           QStringLiteral("' was closed without saving: the changes since it was last saved are not kept.");
}

} // namespace StartupMessages
