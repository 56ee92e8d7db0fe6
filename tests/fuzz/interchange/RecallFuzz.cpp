// Arbitrary bytes as a recall file: its sections read and written into a
// small client database with a form of entities, a child form, the K-1
// and state payment tables and the tables of other data.

#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "tests/fuzz/interchange/StateTables.h"
#include "PLGlobal/clientdata/FormInfoTable.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/RecallEntityApplier.h"
#include "PLGlobal/interchange/RecallSectionReader.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Fixture : ClientFileFixture {
    FormInfoTable formInfo;

    Fixture()
        : ClientFileFixture(QStringLiteral("input.r1i"))
    {
        db->CreateTable("Form Info", {{"Form Number", dbInteger}, {"Group Name", dbText}, {"Repeater Line #", dbInteger},
                                      {"Alias Form Number", dbInteger}, {"Group ID", dbLong}, {"Caption", dbText},
                                      {"Box #s", dbText}});
        db->CreateTable("Form 171", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                                     {"Proformaed", dbBoolean}, {"Amount", dbCurrency}, {"Description", dbText},
                                     {"Date Paid", dbDate}, {"FS", dbText}});
        db->CreateTable("Form 173", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                                     {"Parent Entity", dbInteger}, {"Parent Form", dbLong}, {"Proformaed", dbBoolean},
                                     {"Count", dbLong}});
        db->CreateTable("Other Data", {{"Form", dbInteger}, {"Sheet", dbInteger}, {"Entity", dbInteger},
                                       {"Parent Form", dbLong}, {"Parent Entity", dbInteger}, {"Box", dbText},
                                       {"Value", dbText}});
        db->CreateTable("Paragraphs", {{"Form", dbInteger}, {"Entity", dbLong}, {"Sheet", dbInteger},
                                       {"Box", dbText}, {"Paragraph", dbMemo}});
        db->CreateTable("K-1 Data", {{"Entity", dbLong}, {"Code", dbText}, {"Form", dbText},
                                     {"Name of Passthrough Entity", dbText}, {"Sheet", dbInteger},
                                     {"Proformaed", dbBoolean}, {"Check Mark", dbInteger}});
        db->CreateTable("K-1 Data2", {{"Entity", dbLong}, {"Line 1a", dbCurrency}, {"Line 1a - P", dbCurrency}});
        db->CreateTable("K-1 Form Info", {{"Field Name", dbText}, {"K-1 Form", dbInteger}, {"1065 Form", dbInteger},
                                          {"1120S Form", dbInteger}, {"1041 Form", dbInteger},
                                          {"K-1 1065 Box", dbText}, {"K-1 1065 Box - P", dbText},
                                          {"K-1 1120S Box", dbText}, {"K-1 1120S Box - P", dbText},
                                          {"K-1 1041 Box", dbText}, {"K-1 1041 Box - P", dbText},
                                          {"1065 Box", dbText}, {"1065 Box - P", dbText}, {"1120S Box", dbText},
                                          {"1120S Box - P", dbText}, {"1041 Box", dbText}, {"1041 Box - P", dbText}});
        db->CreateTable("State Form Info", {{"Form Number", dbInteger}, {"State Name", dbText}, {"TSJ Box", dbInteger},
                                            {"Pay Box", dbInteger}, {"Date Box", dbInteger}});
        MakeStateTables(*db);
        for (const char *sql : {
                 "INSERT INTO [Form Info] VALUES (171,'Income',Null,Null,1711,'Income','10,11,12,13,14')",
                 "INSERT INTO [Form Info] VALUES (171,'Other',Null,Null,1712,'Other',',20,21')",
                 "INSERT INTO [Form Info] VALUES (173,'Detail',Null,Null,1731,'Detail',',30')",
                 "INSERT INTO [Form Info] VALUES (182,'Facsimile',Null,171,1821,'Facsimile','10')",
                 "INSERT INTO [K-1 Form Info] ([Field Name],[K-1 Form],[1065 Form],[K-1 1065 Box],[1065 Box]) "
                 "VALUES ('Name of Passthrough Entity',271,185,'31','30')",
                 "INSERT INTO [K-1 Form Info] ([Field Name],[K-1 Form],[1065 Form],[K-1 1065 Box],[K-1 1065 Box - P],"
                 "[1065 Box],[1065 Box - P]) VALUES ('Line 1a',272,185,'40','41','50','51')",
                 "INSERT INTO [State Form Info] VALUES (3601,'Ohio',10,20,24)",
                 "INSERT INTO [State Form Info] VALUES (3602,'Pennsylvania',10,20,24)",
             })
            db->Execute(QString::fromLatin1(sql));
        formInfo.Load(*db);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    return ReadRolledBack(f, data, size, [&] {
        ExchangeTextReader reader;
        reader.Open(f.text);
        RecallSectionReader sections(reader);
        QString line = reader.AtEnd() ? QString() : reader.ReadLine();
        while (!reader.AtEnd()) {
            if (line.startsWith(QLatin1String("\\@"), Qt::CaseInsensitive))
                sections.ReadRecallSection(line);
            else
                line = reader.ReadLine();
        }
        bool married = size % 2 == 1;
        RecallEntityApplier applier(*f.db, f.formInfo, [&] { return married; });
        for (const RecallEntity &entity : sections.Entities())
            applier.ApplyRecallEntity(entity);
    });
}
