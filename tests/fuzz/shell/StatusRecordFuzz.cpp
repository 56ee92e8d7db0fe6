// Arbitrary bytes as the status record beside a client file, read as the
// taxpayer list reads it. A record read and written again must read back
// the same, and the number always shows as "999-99-9999".

#include "tests/fuzz/FuzzScratch.h"

#include "Categories/shell/taxpayers/ClientFileInfo.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "status_record_fuzz: %s\n", what);
        std::abort();
    }
}

bool Same(const ClientHeaderRecord &a, const ClientHeaderRecord &b)
{
    return a.FileDate == b.FileDate && a.ClientId == b.ClientId && a.LastName == b.LastName &&
           a.FirstName == b.FirstName && a.SSN == b.SSN;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static FuzzScratch dir;
    static const QString path = dir.filePath(QStringLiteral("pl000001.sta"));
    static const QRegularExpression ssnShape(QStringLiteral("^\\d{3}-\\d{2}-\\d{4}$"));
    if (!WriteFuzzInput(path, data, size))
        return 0;

    ClientFileFacts facts;
    Check(Returns::GetClientFileInfo(path, facts), "a readable status record was refused");
    Check(!facts.FileDate.isEmpty(), "no file date");
    Check(!(facts.LastName + facts.FirstName).isEmpty(), "no name shown");
    if (size > 0)
        Check(ssnShape.match(facts.SSN).hasMatch(), "the number is not shown as 999-99-9999");

    const ClientHeaderRecord record =
        ClientHeaderRecord::FromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QByteArray written = record.ToBytes();
    Check(written.size() == ClientHeaderRecord::Size, "the record is not 128 bytes");
    Check(Same(ClientHeaderRecord::FromBytes(written), record), "a record written again reads back changed");
    return 0;
}
