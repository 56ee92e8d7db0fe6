#pragma once

#include <QString>

// The client files of the data folder, as the taxpayer list groups them.
namespace ClientFolder {

// The full path of the data folder's single client file (client database,
// then pro forma image, then in team mode recall file); empty when there
// are several clients; "none" when there is none.
QString OnlyOneDB(const QString &dataFolder);
// True when the data folder holds a client database ("*.pl1").
bool HasClientDatabase(const QString &dataFolder);

} // namespace ClientFolder
