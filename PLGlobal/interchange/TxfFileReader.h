#pragma once

#include <QString>

#include <functional>

class Database;
class TxfReport;
class VbError;
class Workspace;

namespace Txf {

class TxfTables;

// How the reading of a TXF file ended.
enum class TxfFileRead {
    NotTxf,  // its first lines are no "V", "A" and "D" header: nothing read
    Stopped, // a bad record was told and the answer was No, or a stop was asked for
    Read,    // every record read (bad ones told and skipped)
};

// What one TXF file is read with. goOn is asked after a bad record whether
// to go on with the records after it; progress is told after each record
// the share of the file read (0 to 1).
struct TxfFileReading {
    Database &db;
    Workspace &workspace;
    const TxfTables &tables;
    TxfReport *report = nullptr;
    std::function<void()> marryClient;
    std::function<bool(const VbError &)> goOn;
    std::function<void(double)> progress;
    // Asked after each record: true ends the reading, nothing kept.
    std::function<bool()> stopAsked;
};

// Reads the TXF file into the database: its header checked, then record
// after record in one transaction, the records read before a No kept (none
// after a stop asked for or a store that failed).
// The file's own errors (it cannot be opened or read) pass to the caller.
TxfFileRead ReadTxfFile(const QString &fileName, const TxfFileReading &reading);

} // namespace Txf
