#pragma once

#include <QString>

// The kinds of file a client may have side by side under one name, strongest
// first: client database, returned image, pro forma image, recall file,
// status record. The strongest one present is the client's file; the status
// record caches who that file belongs to.
namespace ClientFileKinds {

// True for a file whose name the lists of client files show (File > Open,
// Return to Accountant): eight characters and a three-letter extension, as
// the organizer names them ("pl000001.pl1").
bool ListsShow(const QString &fileName);

// 0 for a client database up to 4 for a status record; any other kind of
// file comes after them all.
int Precedence(const QString &fileName);
constexpr int StatusRecord = 4;

// A file of fileName's name and a stronger kind lying beside it (its name
// matched without regard to case), empty when none: the status record of
// that name then stands for that file, not for fileName.
QString StrongerBeside(const QString &fileName);

} // namespace ClientFileKinds
