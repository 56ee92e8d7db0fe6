#pragma once

// The small client database the TXF fuzz target imports into, and the
// reading of one TXF file into it: shared by the target and by the test
// that checks its seeds reach every kind of record the import places.

#include "tests/fuzz/interchange/StateTables.h"
#include "PLGlobal/clientdata/TxfTables.h"
#include "PLGlobal/interchange/TxfFileReader.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"
#include "platform/dao/Database.h"

#include <QString>

#include <functional>

namespace txf_fuzz {

// Form 900 has entities, its data columns 0 Description, 1 Amount, 2 Date,
// 3 TSJ; form 901 has none: 0 Description, 1 Amount, 2 Count. References:
//   1    details of payers (a description column)
//   2    summaries without a description column
//   3    a tax class whose rows fill one entity together (an assignment of S)
//   4    a group whose table is missing
//   287  interest by payer: the "P" line names the payer's row (form 900)
//   288  the same into a table without entities (form 901)
//   321  sales: details without a description column
//   522  state estimated payments (date, amount, state), placed by the import
// The taxpayer's home state is Ohio, Kentucky already listed with payments.
inline void MakeTxfFuzzTables(Database &db)
{
    db.CreateTable("Form Info", {{"Form Number", dbInteger}, {"Group Name", dbText},
                                 {"Repeater Line #", dbInteger}, {"Group ID", dbLong}});
    db.CreateTable("Txf Info", {{"Ref Number", dbInteger}, {"Type", dbInteger}, {"Group ID", dbLong},
                                {"Tax Form", dbText}, {"Line #", dbText}, {"Description", dbText},
                                {"Tax Class", dbText}, {"Sub Tax Class", dbText},
                                {"Value 1 Field Index", dbInteger}, {"Value 2 Field Index", dbInteger},
                                {"Value 3 Field Index", dbInteger}, {"Value 4 Field Index", dbInteger},
                                {"Value 5 Field Index", dbInteger}, {"Value 6 Field Index", dbInteger},
                                {"Description Field Index", dbInteger}});
    db.CreateTable("TXF Assignments", {{"Ref Number", dbInteger}, {"Field Index", dbInteger}, {"Value", dbText}});
    db.CreateTable("Form 900", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                                {"Description", dbText}, {"Amount", dbCurrency}, {"Date", dbText}, {"TSJ", dbText}});
    db.CreateTable("Form 901", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Description", dbText},
                                {"Amount", dbCurrency}, {"Count", dbLong}});
    db.CreateTable("Form 101", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Filing Status", dbInteger},
                                {"State", dbText}});
    MakeStateTables(db);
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
             "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Tax Form],[Line #],[Description],"
             "[Value 1 Field Index],[Value 2 Field Index],[Description Field Index]) "
             "VALUES (287,3,1,'Sched B','1','Interest income',1,0,0)",
             "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Value 1 Field Index],[Value 2 Field Index],"
             "[Description Field Index]) VALUES (288,3,3,1,0,0)",
             "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Value 1 Field Index],[Value 2 Field Index],"
             "[Value 3 Field Index]) VALUES (321,4,1,0,2,1)",
             "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Tax Form],[Line #],[Description],"
             "[Description Field Index]) VALUES (522,6,0,'Sched A','5','State estimated tax payments',0)",
             "INSERT INTO [TXF Assignments] VALUES (3,3,'S')",
             "INSERT INTO [Form 101] VALUES ('Taxpayer',1,1,'OH')",
             "INSERT INTO [State Tax Info] ([State Name],[State Code]) VALUES ('Kentucky','KY')",
             "INSERT INTO [State Estimated Payments] ([State Name],[State Code],[Payment #],[Amount - T]) "
             "VALUES ('Kentucky','KY',1,100)",
         })
        db.Execute(QString::fromLatin1(sql));
}

// Reads the TXF file at `path` into the database as the import reads one
// (its header checked, its records in one transaction). A bad record is
// answered by `goOn` (Yes without one); `afterRecord` is called after each
// record.
inline Txf::TxfFileRead ApplyTxfFile(Database &db, const Txf::TxfTables &tables, const QString &path,
                                     const std::function<bool(const VbError &)> &goOn = {},
                                     const std::function<void()> &afterRecord = {})
{
    return Txf::ReadTxfFile(path, {db, DBEngine::Default().Workspaces(0), tables, nullptr, [] {},
                                   [&goOn](const VbError &error) { return !goOn || goOn(error); },
                                   [&afterRecord](double) {
                                       if (afterRecord)
                                           afterRecord();
                                   },
                                   {}});
}

} // namespace txf_fuzz
