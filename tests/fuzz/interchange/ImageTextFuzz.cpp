// Arbitrary bytes as the unpacked text of a data image, loaded table by table
// into a small client database.

#include "PLGlobal/interchange/DataImageReader.h"
#include "tests/fuzz/FuzzScratch.h"

#include "PLGlobal/interchange/ExchangeTextReader.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/DialogScript.h"
#include "platform/values/VbError.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Fixture {
    FuzzScratch dir;
    std::shared_ptr<Database> db;
    QString text;

    Fixture()
    {
        DialogScript::setFailureHandler([](const QString &) {});
        db = DBEngine::Default().Workspaces(0).CreateDatabase(dir.filePath("client.pl1"));
        db->CreateTable("General", {{"Client ID", dbText}, {"Office Group ID", dbText}});
        db->CreateTable("Form 101", {{"Group ID", dbLong}, {"First Name", dbText}, {"Birth Date", dbDate},
                                     {"Deceased", dbBoolean}, {"Wages", dbCurrency}, {"Notes", dbMemo}});
        db->CreateTable("Form Info", {{"Form Number", dbLong}});
        text = dir.filePath("image.txt");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    if (!WriteFuzzInput(f.text, data, size))
        return 0;
    // Every input starts from the same tables: its writes are rolled back.
    Transaction transaction(DBEngine::Default().Workspaces(0));
    try {
        ExchangeTextReader reader;
        reader.Open(f.text);
        if (reader.AtEnd())
            return 0;
        QString line = reader.ReadLine();
        DataImageReader(*f.db, DBEngine::Default().Workspaces(0), reader).LoadTables(line);
    } catch (const VbError &) {
    }
    return 0;
}
