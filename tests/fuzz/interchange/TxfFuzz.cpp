// Arbitrary bytes as a TXF file: its header skipped and its records applied
// to a small client database with a detail, a summary and a tax-class
// reference.

#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/TxfRecordApplier.h"
#include "PLGlobal/clientdata/TxfTables.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Fixture : ClientFileFixture {
    Txf::TxfTables tables;

    Fixture()
        : ClientFileFixture(QStringLiteral("input.txf"))
    {
        db->CreateTable("Form Info", {{"Form Number", dbInteger}, {"Group Name", dbText},
                                      {"Repeater Line #", dbInteger}, {"Group ID", dbLong}});
        db->CreateTable("Txf Info", {{"Ref Number", dbInteger}, {"Type", dbInteger}, {"Group ID", dbLong},
                                     {"Tax Form", dbText}, {"Line #", dbText}, {"Description", dbText},
                                     {"Tax Class", dbText}, {"Sub Tax Class", dbText},
                                     {"Value 1 Field Index", dbInteger}, {"Value 2 Field Index", dbInteger},
                                     {"Value 3 Field Index", dbInteger}, {"Value 4 Field Index", dbInteger},
                                     {"Value 5 Field Index", dbInteger}, {"Value 6 Field Index", dbInteger},
                                     {"Description Field Index", dbInteger}});
        db->CreateTable("TXF Assignments", {{"Ref Number", dbInteger}, {"Field Index", dbInteger}, {"Value", dbText}});
        db->CreateTable("Form 900", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                                     {"Description", dbText}, {"Amount", dbCurrency}, {"Date", dbText}, {"TSJ", dbText}});
        db->CreateTable("Form 901", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Description", dbText},
                                     {"Amount", dbCurrency}, {"Count", dbLong}});
        for (const char *sql : {
                 "INSERT INTO [Form Info] VALUES (900,'Detailed',Null,1)",
                 "INSERT INTO [Form Info] VALUES (900,'Classed',Null,2)",
                 "INSERT INTO [Form Info] VALUES (901,'Summary',Null,3)",
                 "INSERT INTO [Form Info] VALUES (902,'Missing',Null,4)",
                 "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Value 1 Field Index],[Value 2 Field Index],"
                 "[Description Field Index]) VALUES (1,1,1,1,2,0)",
                 "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Value 1 Field Index],[Value 2 Field Index],"
                 "[Value 3 Field Index]) VALUES (2,1,3,1,0,2)",
                 "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Tax Class],[Sub Tax Class],"
                 "[Value 1 Field Index]) VALUES (3,1,2,'C','T',1)",
                 "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Value 1 Field Index]) VALUES (4,1,4,0)",
                 "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Value 1 Field Index],[Value 2 Field Index],"
                 "[Value 3 Field Index]) VALUES (321,4,1,0,2,1)",
                 "INSERT INTO [TXF Assignments] VALUES (3,3,'S')",
             })
            db->Execute(QString::fromLatin1(sql));
        tables.Load(*db, true);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    return ReadRolledBack(f, data, size, [&] {
        ExchangeTextReader reader;
        reader.Open(f.text, {true, true});
        for (int i = 0; i < 3 && !reader.AtEnd(); ++i)
            reader.ReadLine();
        Txf::SkipTXFRecord(reader);
        Txf::TxfRecordApplier applier(*f.db, f.tables, nullptr, [] {});
        while (!reader.AtEnd())
            applier.ApplyTXFRecord(reader);
    });
}
