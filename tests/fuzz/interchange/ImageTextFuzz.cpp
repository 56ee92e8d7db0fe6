// Arbitrary bytes as the unpacked text of a data image, read as the
// organizer reads one (UTF-8 when the whole text is, else Windows-1252; its
// lines after the first ending at CR LF alone) and loaded table by table
// into a small client database: every amount it stores is one the text
// writes, exactly, every whole number and real one the text writes as a
// number, no state's payment is below zero, and no row is added without
// the amount its line gave.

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
                                     {"Deceased", dbBoolean}, {"Wages", dbCurrency}, {"Notes", dbMemo},
                                     {"Count", dbInteger}, {"Rate", dbDouble}});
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
        reader.Open(f.text, ExchangeTextReader::BroughtIn());
        if (reader.AtEnd())
            return;
        const image_amounts::ImageText text = image_amounts::ReadImageText(f.text);
        const image_amounts::Columns before = image_amounts::ReadColumns(*f.db);
        const image_amounts::Numbers numbers = image_amounts::ReadNumbers(*f.db, text.tables);
        QString line = reader.ReadLine();
        DataImageReader(*f.db, DBEngine::Default().Workspaces(0), reader).LoadTables(line);
        image_amounts::CheckLoad(before, image_amounts::ReadColumns(*f.db), text);
        image_amounts::CheckNumbers(numbers, image_amounts::ReadNumbers(*f.db, text.tables), text);
    });
}
