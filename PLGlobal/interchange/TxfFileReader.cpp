#include "PLGlobal/interchange/TxfFileReader.h"

#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/TxfRecordApplier.h"
#include "PLGlobal/interchange/TxfReport.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"

#include <algorithm>

namespace Txf {

TxfFileRead ReadTxfFile(const QString &fileName, const TxfFileReading &reading)
{
    // TXF files come from other programs: UTF-8 or Windows-1252, any line ends.
    ExchangeTextReader file;
    file.Open(fileName, ExchangeTextReader::BroughtIn());
    // The header: "V" and the version, "A" and the program, "D" and the date.
    static const char header[] = {'V', 'A', 'D'};
    for (char code : header) {
        const QString line = file.AtEnd() ? QString() : file.ReadLine();
        if (!line.startsWith(QLatin1Char(code), Qt::CaseInsensitive))
            return TxfFileRead::NotTxf;
        if (code == 'V' && reading.report)
            reading.report->SetVersion(line.mid(1));
    }
    SkipTXFRecord(file);

    // One transaction for the file's rows. A bad record is told and asks
    // whether to go on: Yes goes on with the records after it, No ends the
    // reading. A stop asked for ends it, nothing kept; so does a store that
    // fails (a full disk), which passes on to be told.
    Transaction transaction(reading.workspace);
    TxfRecordApplier applier(reading.db, reading.tables, reading.report, reading.marryClient);
    const double size = double(std::max<qint64>(file.Size(), 1));
    bool goOn = true;
    while (goOn && !file.AtEnd()) {
        try {
            applier.ApplyTXFRecord(file);
        } catch (const VbError &error) {
            PassStoreFailure(error);
            goOn = reading.goOn(error);
        }
        if (reading.progress)
            reading.progress(double(file.Position()) / size);
        if (reading.stopAsked && reading.stopAsked())
            return TxfFileRead::Stopped;
    }
    transaction.Commit();
    return goOn ? TxfFileRead::Read : TxfFileRead::Stopped;
}

} // namespace Txf
