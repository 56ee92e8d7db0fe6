/*
 * Gives the shell its timing, line reading, INI, registry and client file helpers. The timing
 * functions share one clock and one start tick, and ReadLine keeps its file open from call to
 * call, so both carry state across the whole program. The INI functions pass on to the private
 * profile calls and differ only in the file they name; the rest keep nothing between calls.
 */
#include "Categories/shell/modules/ShellUtility.h"

#include "Categories/protocol/ShellState.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/registry/PrivateProfile.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Windows1252.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace {

// Starts on first use and is not restarted after that, so readings taken at different times can be
// subtracted from each other.
QElapsedTimer &Clock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

// While this is still 0, elapsed time counts from the first use of the clock.
qint64 g_startTick = 0;

// There is one reader for the program: opening a second file ends the reading of the first.
std::unique_ptr<QFile> &LineFile()
{
    static std::unique_ptr<QFile> file;
    return file;
}

QString WinIni() { return QStringLiteral("win.ini"); }

} // namespace

namespace ShellUtility {

QString ProductKey() { return QStringLiteral("Software\\Kiv INCORPORATED\\2001 Pelory"); }
QString DebugOptionsKey() { return ProductKey() + QStringLiteral("\\Debug Options"); }

void StartTiming() { g_startTick = Clock().elapsed(); }

void ShowElapsedTime(const QString &text, bool reset)
{
    MsgBox(text + QStringLiteral("\nElapsed time (mS): ") + QString::number(Clock().elapsed() - g_startTick));
    // Read again after the message returns, so the time spent in it is not counted in the next
    // measurement.
    if (reset)
        g_startTick = Clock().elapsed();
}

// Rounds to whole milliseconds, so 0.25 waits 250; zero or less returns at once. The loop keeps
// the thread busy and the window does not repaint meanwhile.
void Wait(float seconds)
{
    const qint64 end = Clock().elapsed() + qint64(std::lround(double(seconds) * 1000.0));
    while (Clock().elapsed() < end) {
    }
}

QString ReadLine(const QString *path)
{
    std::unique_ptr<QFile> &file = LineFile();
    if (path) {
        // Closed before the new path is tried, so after a failed open the next call does not go on
        // reading the old file.
        file.reset();
        if (path->isEmpty())
            return QString();
        file = std::make_unique<QFile>(*path);
        if (!file->open(QIODevice::ReadOnly)) {
            file.reset();
            return QString();
        }
    }
    if (!file)
        return QString();
    // Closing here makes further calls without a path return empty until a new one is given.
    if (file->atEnd()) {
        file.reset();
        return QString();
    }
    QByteArray line = file->readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return DecodeWindows1252(line);
}

void WriteIniString(const QString &section, const QString &key, const QString &value)
{
    WritePrivateProfileString(section, key, value, Shell::gModes().IniFile);
}

int ReadIniInt(const QString &section, const QString &key, int defaultValue)
{
    // Keeps the low 16 bits as a signed number, the default included: 40000 comes back as -25536.
    return qint16(GetPrivateProfileInt(section, key, defaultValue, Shell::gModes().IniFile));
}

QString ReadIniString(const QString &section, const QString &key, const QString &defaultValue)
{
    // Asks with an empty default and puts in its own afterwards, so a key with an empty value gets
    // the default just as a missing key does. Text beyond 255 characters is cut.
    const QString value = GetPrivateProfileString(section, key, QString(), Shell::gModes().IniFile).left(255);
    return value.isEmpty() && !defaultValue.isNull() ? defaultValue : value;
}

void WriteWinIniString(const QString &section, const QString &key, const QString &value)
{
    WritePrivateProfileString(section, key, value, WinIni());
}

int GetWinIniInt(const QString &section, const QString &key, int defaultValue)
{
    return qint16(GetPrivateProfileInt(section, key, defaultValue, WinIni()));
}

// Follows ReadIniString in its 255-character limit and in its treatment of empty values.
QString GetWinIniString(const QString &section, const QString &key, const QString &defaultValue)
{
    const QString value = GetPrivateProfileString(section, key, QString(), WinIni()).left(255);
    return value.isEmpty() && !defaultValue.isNull() ? defaultValue : value;
}

// A missing value and one that is neither number nor text both give the default, so the caller
// cannot tell them apart.
Variant ReadRegistry(RegistryRoot root, const QString &key, const QString &valueName, const Variant &defaultValue)
{
    const std::optional<RegistryValue> value = Registry::readValue(root, key, valueName);
    if (!value)
        return defaultValue;
    switch (value->type) {
    case RegistryValue::Number:
        return Variant(int(value->number));
    case RegistryValue::String:
        return Variant(value->text);
    default:
        return defaultValue;
    }
}

// Fractions, currency and dates are stored as text, so ReadRegistry returns them as strings. A
// type not listed, such as Null, writes nothing and leaves a stored value as it was.
void WriteRegistry(RegistryRoot root, const QString &key, const QString &valueName, const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Boolean:
    case Variant::Type::Long:
        Registry::writeNumber(root, key, valueName, value.toLong());
        break;
    case Variant::Type::Double:
    case Variant::Type::Currency:
    case Variant::Type::Date:
    case Variant::Type::String:
        Registry::writeString(root, key, valueName, value.toString());
        break;
    default:
        break;
    }
}

} // namespace ShellUtility

bool ShellUtility::RowsExist(Database &db, const QString &sql)
{
    auto rs = db.OpenRecordset(sql, dbOpenSnapshot);
    // A recordset just opened is at its end only when it has no rows.
    return !rs->Eof();
}

QString ShellUtility::LowerBaseName(const QString &fileName)
{
    return QFileInfo(fileName).completeBaseName().toLower();
}

// Compares whole base names, since a pattern such as "smith.*" would also take in smith.jr.pl1,
// and CopyOrExplode deletes files by this list. Pass baseName without its extension. Hidden files
// are not listed, and a missing folder gives an empty list.
QStringList ShellUtility::ClientFiles(const QString &folder, const QString &baseName)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString &name : dir.entryList(QDir::Files))
        if (LowerBaseName(name) == baseName.toLower())
            files << dir.filePath(name);
    return files;
}
