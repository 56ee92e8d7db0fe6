/*
 * Turns one line of text into the switches and the file name a start works with. Parse cuts tokens
 * off the front with NextToken until the text is empty, and sorts them into switches, a file name
 * and unknown switches. Join builds such a line from separate arguments, adding quotes that
 * NextToken takes off again. IgnoredMessages puts into words what Parse set aside.
 */
#include "Categories/shell/startup/CommandLine.h"

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/startup/ResponseFile.h"

namespace {

// Cuts the next token off the front of text (already trimmed).
QString NextToken(QString &text)
{
    QString token;
    if (text.startsWith(QLatin1Char('"'))) {
        // The search starts at 1 to pass the opening quote: for "my file" /print the closing one
        // is at 8, the token is my file, and /print is left. Without a closing quote the whole
        // rest becomes the token.
        const int end = text.indexOf(QLatin1Char('"'), 1);
        token = end < 0 ? text.mid(1) : text.mid(1, end - 1);
        text = end < 0 ? QString() : text.mid(end + 1);
    } else {
        const int end = text.indexOf(QLatin1Char(' '));
        token = end < 0 ? text : text.left(end);
        text = end < 0 ? QString() : text.mid(end + 1);
    }
    text = ResponseFile::Trimmed(text);
    return token;
}

} // namespace

CommandLine CommandLine::Parse(QString text)
{
    CommandLine line;
    text = ResponseFile::Trimmed(text);
    while (!text.isEmpty()) {
        const QString token = NextToken(text);
        const QString lower = token.toLower();
        if (lower == QLatin1String("/peloranteam"))
            line.TeamMode = true;
        else if (lower == QLatin1String("/tester"))
            line.TesterMode = true;
        else if (lower == QLatin1String("/print"))
            line.Print = true;
        else if (lower == QLatin1String("/process"))
            line.FileMode = fmProcess;
        else if (lower == QLatin1String("/view"))
            line.FileMode = fmView;
        else if (lower == QLatin1String("/edit"))
            line.FileMode = fmEdit;
        else if (lower == QLatin1String("/preproforma"))
            line.FileMode = fmPreProforma;
        else if (lower == QLatin1String("/welcome"))
            line.FileMode = fmPreviewRTF;
        else if (lower == QLatin1String("/preparer"))
            line.BrandelMode = true;
        else if (lower == QLatin1String("/qx"))
            line.QXEdition = true;
        else if (!token.isEmpty() && (!token.startsWith(QLatin1Char('/')) || token.indexOf(QLatin1Char('/'), 1) > 0)) {
            // A second slash tells a path from a switch: /home/a.z1i lands here, /foo among the
            // unknown switches. An earlier name is kept for the message and for the batch run's
            // status.
            if (!line.CommandFile.isEmpty())
                line.IgnoredFiles << line.CommandFile;
            line.CommandFile = token;
        } else if (!token.isEmpty())
            line.UnknownSwitches << token;
    }
    return line;
}

QStringList CommandLine::IgnoredMessages() const
{
    QStringList messages;
    for (const QString &token : UnknownSwitches)
        messages << QStringLiteral("The switch '%1' is not known and was ignored.").arg(token);
    // Both values go into one arg call, so a "%2" inside a file name is not itself replaced.
    for (const QString &file : IgnoredFiles)
        messages << QStringLiteral("The file name '%1' was ignored: only the last file name, '%2', is used.")
                        .arg(file, CommandFile);
    return messages;
}

QString CommandLine::Join(const QStringList &arguments)
{
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted << (argument.contains(QLatin1Char(' ')) ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
    return quoted.join(QLatin1Char(' '));
}

bool CommandLine::TeamModeAllowed()
{
    return ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(),
                                      QStringLiteral("Allow Team Mode"), Variant(0))
               .toLong() != 0;
}
