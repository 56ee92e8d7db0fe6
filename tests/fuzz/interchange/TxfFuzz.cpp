// Arbitrary bytes as a TXF file: its header skipped and its records applied
// to a small client database with details, summaries by payer, a tax class,
// a missing table and state estimated payments. A state left without a
// payment, whether the records ran to the end or stopped at a bad line,
// aborts.

#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "tests/fuzz/interchange/TxfFuzzDatabase.h"

#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Fixture : ClientFileFixture {
    Txf::TxfTables tables;

    Fixture()
        : ClientFileFixture(QStringLiteral("input.txf"))
    {
        txf_fuzz::MakeTxfFuzzTables(*db);
        tables.Load(*db, true);
    }
};

// A payment the import told and skipped leaves no state of its own behind:
// every listed state keeps at least one payment.
void CheckNoEmptyState(Database &db)
{
    auto empty = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [State Tax Info] WHERE [State Name] NOT IN "
                                                 "(SELECT [State Name] FROM [State Estimated Payments])"),
                                  dbOpenSnapshot);
    const long count = CLng(empty->value(0));
    empty->Close();
    if (count != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    return ReadRolledBack(f, data, size, [&] {
        try {
            txf_fuzz::ApplyTxfFile(*f.db, f.tables, f.text);
        } catch (const VbError &) {
        }
        CheckNoEmptyState(*f.db);
    });
}
