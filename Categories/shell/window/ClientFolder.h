#pragma once

#include <QString>

// The client files of the data folder, as the taxpayer list groups them.
namespace ClientFolder {

// "none" when the data folder holds no client file or client image, the
// path of the file when it holds exactly one, empty when it holds several.
QString OnlyOneDB(const QString &dataFolder);
// True when the data folder holds a client database ("*.pl1").
bool HasClientDatabase(const QString &dataFolder);

} // namespace ClientFolder
