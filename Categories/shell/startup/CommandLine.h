#pragma once

#include "PLGlobal/clientdata/CClientData.h"

#include <QString>
#include <QStringList>

// What the command line asks for.
struct CommandLine {
    FileModeEnums FileMode = fmNormal;
    bool Print = false;
    bool TeamMode = false;
    bool TesterMode = false;
    bool BrandelMode = false;
    bool QXEdition = false;
    QString CommandFile; // the last token that is no switch
    QStringList IgnoredFiles; // the file names a later one replaced
    QStringList UnknownSwitches; // tokens that start with "/" and name no switch

    // Reads a command line: trimmed of blanks (as a response file's names
    // are), cut into tokens from the left (a token
    // that starts with a double quote runs to the next one, quotes dropped;
    // any other runs to the next blank), switches compared without case.
    // The last mode switch wins; unknown switches are ignored.
    static CommandLine Parse(QString text);
    // One line for each ignored argument and unknown switch, in the order
    // given.
    QStringList IgnoredMessages() const;
    // The process's arguments joined as one command line, each argument
    // that holds a blank in double quotes.
    static QString Join(const QStringList &arguments);
    // Team mode needs, besides its switch, the system-scope setting "Allow
    // Team Mode" (not 0) under the debug options key.
    static bool TeamModeAllowed();
};
