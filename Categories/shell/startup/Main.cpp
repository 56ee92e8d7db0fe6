/*
 * Turns the process's arguments into one kind of run and returns its exit status. Main parses the
 * command line before the application object exists, because the switches decide which platform Qt
 * starts on, then hands the result to Run. Run fills the shared Shell::gModes(), refuses a start
 * whose settings or file do not fit, and goes on to the welcome letter, the batch run or the
 * interactive run. A VbError that leaves Run is shown in a box and ends the program with 1.
 */
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/startup/BatchRun.h"
#include "Categories/catalogue/CategoryImplementations.h"
#include "Categories/shell/startup/CommandLine.h"
#include "Categories/shell/startup/ErrorStream.h"
#include "Categories/shell/startup/InteractiveRun.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/startup/RegionalCheck.h"
#include "Categories/shell/startup/ResponseFile.h"
#include "Categories/shell/startup/StartupMessages.h"
#include "Categories/shell/startup/StoppableBoxes.h"
#include "Categories/shell/team/TeamTools.h"
#include "Categories/shell/window/WelcomeLetter.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "platform/registry/ConfigFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"
#include "platform/values/VbError.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

#include <unistd.h>

namespace {

// The extension must be four characters long, dot included, because it is compared with the last
// four of the file name: "A.Z1I" matches ".z1i".
bool EndsWith(const QString &file, const QString &extension)
{
    return file.right(4).compare(extension, Qt::CaseInsensitive) == 0;
}

// Batch runs open no window: they run on the offscreen platform whatever
// display the environment names (none, one that cannot be reached, or one
// that can), and never connect to one.
void ChoosePlatform(const CommandLine &line)
{
    if (!line.Print && line.FileMode != fmProcess)
        return;
    // Qt reads this while the application object is made, so a later call would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
}

// Qt ends a program whose window system cannot be reached (no display, a
// display that does not answer) with its own message and an abort. While
// the application is made, such an end says so in our words and ends 1.
QtMessageHandler g_qtHandler = nullptr;

void NoWindowSystem(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Other messages go on to the earlier handler. It is still null if one arrives before Main has
    // stored what qInstallMessageHandler returned.
    if (type != QtFatalMsg) {
        if (g_qtHandler)
            g_qtHandler(type, context, message);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    ErrorStream::Say(QStringLiteral("The organizer's window cannot be opened: no display could be reached (%1). "
                                    "The batch runs (/process, /print) need none.")
                         .arg(display.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                                : QStringLiteral("DISPLAY is ") + QString::fromLocal8Bit(display)));
    // Returning from a fatal message would let Qt abort. _exit also skips destructors and exit
    // handlers, which suits an application object that is only half made.
    _exit(1);
}

// The accountant's printer ("Form": device name before the first comma)
// becomes the program's printer when it is installed.
void TakeBrandelPrinter()
{
    const QString form = ShellUtility::ReadRegistry(HKEY_CURRENT_USER, QStringLiteral("Software\\KivVEXUL"),
                                                    QStringLiteral("Form"), Variant(QString()))
                             .toString()
                             .section(QLatin1Char(','), 0, 0);
    if (form.isEmpty())
        return;
    // Names are matched without case, but the installed printer's own spelling is stored. Without
    // a match PrinterName stays as it was.
    for (const QPrinterInfo &printer : QPrinterInfo::availablePrinters()) {
        if (printer.printerName().compare(form, Qt::CaseInsensitive) == 0) {
            Shell::gModes().PrinterName = printer.printerName();
            return;
        }
    }
}

// A start refused by its own check: its box, and the status 1. A stop
// while the box stands makes it give way and ends the start with 128 + the
// signal.
int RefuseStart(const QString &text)
{
    if (const int stopped = StoppableBoxes::Show([&] { Shell::ShowMessage(text, vbExclamation); }))
        return stopped;
    return 1;
}

int Run(const CommandLine &line)
{
    Shell::Modes &modes = Shell::gModes();
    modes.ErrorTrapping = true;
    modes.KivBrandel = false;
    modes.WindowsDir = windowsDirectory();
    // Set before the first check below, whose message carries the title.
    modes.AppTitle = QStringLiteral("Pelory");
    Dialogs::setApplicationTitle(modes.AppTitle);

    if (!RegionalSettingsValid())
        return RefuseStart(StartupMessages::RegionalSettings(modes.AppTitle));

    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The path keeps a trailing slash so that names can be appended directly: for /opt/x/Pelory it
    // is /opt/x/ and the help file is /opt/x/Pelory.hlp.
    modes.AppPath = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    modes.IniFile = modes.WindowsDir + QLatin1Char('/') + programName + QStringLiteral(".ini");
    modes.HelpFile = modes.AppPath + programName + QStringLiteral(".hlp");

    modes.TeamMode = line.TeamMode && CommandLine::TeamModeAllowed();
    modes.TesterMode = line.TesterMode;
    modes.BrandelMode = line.BrandelMode;
    modes.QXEdition = line.QXEdition;
    modes.FileMode = line.FileMode;
    // A file named relative to where the program was started.
    modes.CommandFile =
        line.CommandFile.isEmpty() ? QString() : ResponseFile::PlainPath(QDir::currentPath(), line.CommandFile);
    // Must follow the resolving of the command file: once the folder has changed, currentPath() no
    // longer tells where the program was started.
    QDir::setCurrent(modes.AppPath);
    modes.SavePrompt = modes.FileMode == fmNormal || modes.FileMode == fmEdit || modes.FileMode == fmPreProforma;

    // A program installed in one of these folders runs in BrandelMode even without /preparer. This
    // has to be settled before the printer is taken below.
    const QString folder = modes.AppPath.toLower();
    if (folder.contains(QStringLiteral("vexul/peloran/pl")) || folder.contains(QStringLiteral("vxl32/peloran/pl")))
        modes.BrandelMode = true;
    if (modes.BrandelMode) {
        TakeBrandelPrinter();
        QDir(modes.AppPath).mkpath(QStringLiteral("temp"));
    }
    const bool showCommand = ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(),
                                                        QStringLiteral("Show Command"), Variant(0))
                                 .toLong() != 0;
    // exec waits for a person, so an unattended run skips this box.
    if (showCommand && !modes.TeamMode && !Dialogs::unattended()) {
        frmPeloran command(CommandLine::Join(QCoreApplication::arguments().mid(1)));
        command.exec();
    }

    // A plain start, with no mode switch and no /print, is the one case that may go on without a
    // file.
    if ((line.Print || modes.FileMode != fmNormal) && modes.CommandFile.isEmpty())
        return RefuseStart(StartupMessages::FileRequired);
    if (modes.FileMode == fmPreProforma && !EndsWith(modes.CommandFile, QStringLiteral(".r1i")))
        return RefuseStart(StartupMessages::PreProformaFormat);
    if (modes.FileMode == fmView && !EndsWith(modes.CommandFile, QStringLiteral(".z1i")))
        return RefuseStart(StartupMessages::ViewFormat);
    // Tested ahead of the batch run, so /welcome together with /print shows the letter and starts
    // no batch.
    if (modes.FileMode == fmPreviewRTF) {
        WelcomeLetter::ShowLetter(modes.CommandFile);
        return 0;
    }
    SupplyCategoryImplementations();
    // /print alone is enough for a batch run, whatever the file mode; with /view, for example, the
    // .z1i check above has already been made.
    if (line.Print || modes.FileMode == fmProcess)
        return BatchRun::Run(line.Print, !line.IgnoredFiles.isEmpty());
    return InteractiveRun::Run();
}

} // namespace

namespace PLQMain {

int Main(int argc, char **argv)
{
    // Taken from argv because QCoreApplication::arguments() needs the application object, which
    // must not exist before ChoosePlatform has run.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = CommandLine::Parse(CommandLine::Join(arguments));
    for (const QString &message : line.IgnoredMessages())
        ErrorStream::Say(message);
    ChoosePlatform(line);
    // Our handler stands only while the application object is made; afterwards the earlier one is
    // put back, so a later fatal message is not reported as a missing display.
    g_qtHandler = qInstallMessageHandler(NoWindowSystem);
    EventBoundary::Application app(argc, argv);
    qInstallMessageHandler(g_qtHandler);
    // Set before Run, which may show boxes from its first check on. Any non-empty value of the
    // variable counts, even "0".
    if (line.Print || line.FileMode == fmProcess || !qEnvironmentVariableIsEmpty("PELORY_UNATTENDED"))
        Dialogs::setUnattended(true);
    try {
        return Run(line);
    } catch (const VbError &error) {
        Utility::BusyCursor(3);
        Shell::ShowMessage(StartupMessages::StartupError(error.number(), error.description(),
                                                         Shell::gModes().AppTitle),
                           vbCritical);
        // Comes after the box and while app still lives, since app is declared outside the try
        // block. After a failed batch run there is no main window, and Release passes over that
        // step.
        InteractiveRun::Release();
        return 1;
    }
}

} // namespace PLQMain
