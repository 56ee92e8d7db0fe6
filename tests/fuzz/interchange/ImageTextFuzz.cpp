// Arbitrary bytes as the unpacked text of a data image, loaded table by table
// into a small client database: every amount it stores is one the text
// writes, exactly, no state's payment is below zero, and no row is added
// without the amount its line gave.

#include "PLGlobal/interchange/DataImageReader.h"
#include "tests/fuzz/ImageAmounts.h"
#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "tests/fuzz/interchange/StateTables.h"

#include "PLGlobal/clientdata/ExchangeTextReader.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Fixture : ClientFileFixture {
    Fixture()
        : ClientFileFixture(QStringLiteral("image.txt"))
    {
        db->CreateTable("General", {{"Client ID", dbText}, {"Office Group ID", dbText}});
        db->CreateTable("Form 101", {{"Group ID", dbLong}, {"First Name", dbText}, {"Birth Date", dbDate},
                                     {"Deceased", dbBoolean}, {"Wages", dbCurrency}, {"Notes", dbMemo}});
        db->CreateTable("Form Info", {{"Form Number", dbLong}});
        MakeStateTables(*db);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    return ReadRolledBack(f, data, size, [&] {
        ExchangeTextReader reader;
        reader.Open(f.text);
        if (reader.AtEnd())
            return;
        const image_amounts::Columns before = image_amounts::ReadColumns(*f.db);
        QString line = reader.ReadLine();
        DataImageReader(*f.db, DBEngine::Default().Workspaces(0), reader).LoadTables(line);
        image_amounts::CheckLoad(before, image_amounts::ReadColumns(*f.db), image_amounts::ReadImageText(f.text));
    });
}
