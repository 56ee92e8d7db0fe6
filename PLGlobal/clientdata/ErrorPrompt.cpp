/*
 * Builds the message boxes that tell the user of errors and turns the answers into a bool the
 * caller can act on. Guarded steps ask through ContinueAfterError whether to go on, while whole
 * procedures report through ReportProcedureError. TellFailedStoresAsSaves registers two callbacks
 * with EventBoundary, so that a store failure passing through the guards is still reported where
 * its event entered.
 */
#include "PLGlobal/clientdata/ErrorPrompt.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

#include <QFileInfo>

// The line shown is the step number the guard was given, not a source line. An answer other than
// OK ends the member's remaining steps.
bool ContinueAfterError(const VbError &error, const QString &title, int line)
{
    const QString prompt = QStringLiteral("Error ") + QString::number(error.number()) +
                           QLatin1Char('\n') + error.description() +
                           QStringLiteral("\nError line  ") + QString::number(line);
    return MsgBox(prompt, vbOKCancel | vbCritical, title) == vbOK;
}

void ShowStoreMessage(const QString &prompt, const QString &operation)
{
    MsgBox(prompt, vbCritical, QStringLiteral("Error:  ClientData/") + operation);
}

bool ReportProcedureError(const QString &message, const QString &procedure, const VbError &error,
                          bool askContinue)
{
    // An error of a file's content (number 0) says what is wrong in its own words.
    const QString number = error.number() == 0 ? QString() : QString::number(error.number()) + QStringLiteral(", ");
    QString prompt = message + QStringLiteral("\n\nError: \t\t") + number + error.description() +
                     QStringLiteral("\nProcedure: \t") + procedure;
    if (askContinue)
        prompt += QStringLiteral("\n\nContinue procedure?");
    Utility::BusyCursor(3);
    const int answer = MsgBox(prompt, askContinue ? (vbYesNo | vbExclamation) : vbExclamation);
    Utility::BusyCursor(2);
    // Without the question the answer is ignored, so the result is false whatever button closed
    // the box.
    return askContinue && answer == vbYes;
}

void TellFailedStoresAsSaves()
{
    // The first callback supplies a busy count, which the second receives back as busy together
    // with the failure.
    EventBoundary::SetProgram({[] { return Utility::BusyCount(); },
                               [](int busy, const QString &procedure, const VbError &error) {
                                   // Code that raised the count may have been left by the
                                   // exception before lowering it. With 1 at the start and 3 now,
                                   // the calls repeat until the count is back to 1.
                                   while (Utility::BusyCount() > busy)
                                       Utility::BusyCursor(0);
                                   // Without an open data store the message is built here, naming
                                   // the file in capitals without its folder.
                                   if (const CClientData *store = LibraryState::ClientData())
                                       store->ReportSaveFailure(procedure, error);
                                   else
                                       ReportProcedureError(QStringLiteral("An error occurred attempting to save the file ") +
                                                                QFileInfo(error.file()).fileName().toUpper() +
                                                                QLatin1Char('.'),
                                                            procedure, error);
                               }});
}
