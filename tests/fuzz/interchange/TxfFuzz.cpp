// Arbitrary bytes as a TXF file: its header skipped and its records applied
// to a small client database with details, summaries by payer, a tax class,
// a missing table and state estimated payments.

#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "tests/fuzz/interchange/TxfFuzzDatabase.h"

#include <cstddef>
#include <cstdint>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    return ReadRolledBack(f, data, size, [&] { txf_fuzz::ApplyTxfFile(*f.db, f.tables, f.text); });
}
