#include "Categories/shell/install/Installer.h"

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/taxpayers/ClientFileInfo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/FileUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kFirmImage = QStringLiteral("default.c1i");

QString BaseName(const QString &fileName) { return QFileInfo(fileName).completeBaseName(); }

// A private folder beside the program's temporary files.
std::unique_ptr<QTemporaryDir> PrivateFolder()
{
    const QString temp = Shell::gModes().AppPath + QStringLiteral("temp");
    QDir().mkpath(temp);
    auto folder = std::make_unique<QTemporaryDir>(temp + QStringLiteral("/installXXXXXX"));
    if (!folder->isValid())
        folder = std::make_unique<QTemporaryDir>();
    return folder;
}

// The firm file names the program takes from its customization.
QStringList FirmFileNames()
{
    const QString program = Installer::ProgramName().toLower();
    return {program + QStringLiteral(".rtf"), program + QStringLiteral(".bm2"), program + QStringLiteral(".bm3"),
            kFirmImage};
}

// A firm file that could not be put in place, named with why.
QString NotInstalled(const QString &target, const QString &why)
{
    return QStringLiteral("The firm's file '") + target + QStringLiteral("' could not be installed: ") + why +
           QLatin1Char('.');
}

// One firm file put in place through the one writer; a failure is named
// (the file in place, if any, stays as it was).
bool InstallFirmFile(const QString &source, const QString &target)
{
    const std::optional<VbError> error = FileUtilities::CopyFileError(source, target);
    if (!error)
        return true;
    Shell::ShowMessage(NotInstalled(target, QStringLiteral("Error %1, %2").arg(error->number()).arg(error->description())),
                       vbExclamation);
    return false;
}

} // namespace

namespace Installer {

QString ProgramName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

bool IsInstalled(const InstallSource::Entry &entry, const QString &dataFolder)
{
    const QString target = entry.TargetName();
    return !FileUtilities::FindFileNoCase(dataFolder, target).isEmpty() ||
           !FileUtilities::FindFileNoCase(dataFolder, BaseName(target) + QStringLiteral(".pl1")).isEmpty();
}

bool HoldsAnotherClient(const InstallSource::Entry &entry, const QString &dataFolder)
{
    const QString image = FileUtilities::FindFileNoCase(dataFolder, entry.TargetName());
    const QString database = FileUtilities::FindFileNoCase(dataFolder, BaseName(entry.TargetName()) + QStringLiteral(".pl1"));
    // A file that names nobody is left to the overwrite question.
    auto another = [&](const ClientIdentity &installed) {
        return installed.NamesSomeone() && !entry.Client.SameClientAs(installed);
    };
    ClientFileFacts facts;
    if (!image.isEmpty() && Returns::GetClientFileInfo(image, facts) && another(Returns::ClientOf(facts)))
        return true;
    CClientData *cd = Shell::gClientData();
    return !database.isEmpty() && cd && another(cd->DatabaseClientIdentity(database));
}

bool CopyOrExplode(const QString &sourceFolder, const InstallSource::Entry &entry, const QString &dataFolder,
                   bool overwrite, const QString &targetName)
{
    const QDir data(dataFolder);
    const QString target = data.filePath((targetName.isEmpty() ? entry.TargetName() : targetName).toLower());
    QString source = QDir(sourceFolder).filePath(entry.FileName);
    std::unique_ptr<QTemporaryDir> folder;
    if (entry.IsArchiveEntry()) {
        if (!InstallSource::IsClientImageName(entry.EntryName))
            return false;
        folder = PrivateFolder();
        QString failure;
        if (!folder->isValid() || CompressionLibrary::ExplodeFiles(source, folder->path(), 0, failure) != 0)
            return false;
        source = FileUtilities::FindFileNoCase(folder->path(), entry.EntryName);
        if (source.isEmpty())
            return false;
    }
    // The image takes the target's place whole, through the one writer; the
    // client's other files go only once it is there.
    if (FileUtilities::CopyFileError(source, target))
        return false;
    if (overwrite) {
        for (const QString &file : ShellUtility::ClientFiles(dataFolder, BaseName(target)))
            if (QFileInfo(file) != QFileInfo(target))
                FileUtilities::DeleteFile(file);
    }
    // The firm's data image that came with the client goes where the
    // customization step imports it from.
    if (folder) {
        const QString firmImage = FileUtilities::FindFileNoCase(folder->path(), kFirmImage);
        if (!firmImage.isEmpty())
            InstallFirmFile(firmImage, Shell::gModes().AppPath + kFirmImage);
    }
    return true;
}

bool InstallFirmCustomization(const QString &sourceFolder)
{
    const QString program = Shell::gModes().AppPath;
    const QDir source(sourceFolder);
    const QString firmArchive = FileUtilities::FindFileNoCase(sourceFolder, InstallSource::FirmArchiveName());
    QString failure;
    if (!firmArchive.isEmpty()) {
        // Unpacked apart; only the firm's own files reach the program folder.
        const std::unique_ptr<QTemporaryDir> folder = PrivateFolder();
        if (folder->isValid() && CompressionLibrary::ExplodeFiles(firmArchive, folder->path(), 0, failure) == 0) {
            const QDir unpacked(folder->path());
            for (const QString &name : unpacked.entryList(QDir::Files))
                if (FirmFileNames().contains(name.toLower()))
                    InstallFirmFile(unpacked.filePath(name), program + name.toLower());
        }
    } else {
        const QString prefix = ProgramName().toLower() + QLatin1Char('.');
        for (const QString &name : source.entryList({QStringLiteral("*.~??")}, QDir::Files)) {
            const QString lower = name.toLower();
            QString kind;
            if (lower.endsWith(QLatin1String(".~tf")))
                kind = QStringLiteral("rtf");
            else if (lower.endsWith(QLatin1String(".~m2")))
                kind = QStringLiteral("bm2");
            else if (lower.endsWith(QLatin1String(".~m3")))
                kind = QStringLiteral("bm3");
            if (kind.isEmpty() || !lower.startsWith(prefix) || lower.count(QLatin1Char('.')) != 1)
                continue;
            // Unpacked straight into its place (the library writes through
            // the one writer); the packed file goes only once that is done.
            const QString target = program + prefix + kind;
            if (CompressionLibrary::UnCompress(source.filePath(name), target, failure) != 0) {
                Shell::ShowMessage(NotInstalled(target, failure), vbExclamation);
                continue;
            }
            const QString consumed = FileUtilities::FindFileNoCase(program, name);
            if (!consumed.isEmpty())
                FileUtilities::DeleteFile(consumed);
        }
    }
    const QString firmImage = FileUtilities::FindFileNoCase(sourceFolder, kFirmImage);
    const QString installed = program + kFirmImage;
    if (!firmImage.isEmpty() && QFileInfo(firmImage) != QFileInfo(installed))
        InstallFirmFile(firmImage, installed);
    CClientData *cd = Shell::gClientData();
    if (!cd || !QFileInfo::exists(installed))
        return false;
    return cd->ReadDefaultCustomization(false);
}

} // namespace Installer
