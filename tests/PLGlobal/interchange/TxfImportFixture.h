#pragma once

// A fixture of the TXF import tests: a program folder whose master template
// has test forms added: form 900 with entities (group 'Detailed' and the tax-class
// group 'Classed'), form 901 without, and references 901 to 907.

#include "tests/PLGlobal/clientdata/ClientDataFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QueryRows.h"

#include "platform/dao/Recordset.h"

#include <QDir>
#include <QFileInfo>

namespace txf_test {

// Test references: field indexes of form 900 are 0 Description, 1 Amount,
// 2 Payer, 3 Date, 4 TSJ; of form 901 0 Description, 1 Amount, 2 Count.
inline const QStringList kTestRows{
    "INSERT INTO [Form Info] ([Form Number],[Group Name],[Group ID]) VALUES (900,'Detailed',9001)",
    "INSERT INTO [Form Info] ([Form Number],[Group Name],[Group ID]) VALUES (900,'Classed',9002)",
    "INSERT INTO [Form Info] ([Form Number],[Group Name],[Group ID]) VALUES (901,'Summary',9011)",
    "INSERT INTO [Form Info] ([Form Number],[Group Name],[Group ID]) VALUES (902,'Missing',9021)",
    "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Value 1 Field Index],[Description Field Index]) "
    "VALUES (901,1,9001,1,0)",
    "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Value 1 Field Index],[Value 2 Field Index]) "
    "VALUES (902,1,9011,1,0)",
    "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Tax Class],[Sub Tax Class],[Value 1 Field Index]) "
    "VALUES (903,1,9002,'W2','T',1)",
    "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Tax Class],[Sub Tax Class],[Value 1 Field Index]) "
    "VALUES (904,1,9002,'W2','S',1)",
    "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Value 1 Field Index]) VALUES (905,1,9021,0)",
    "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Tax Form],[Line #],[Description]) "
    "VALUES (906,1,0,'F1040',Null,'Not placed')",
    "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Value 1 Field Index],[Value 2 Field Index],"
    "[Value 3 Field Index],[Value 4 Field Index]) VALUES (907,3,9001,2,1,3,0)",
    "INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],[Tax Class],[Sub Tax Class],[Value 1 Field Index],"
    "[Description Field Index]) VALUES (908,1,9002,'W2','T',1,0)",
    "INSERT INTO [TXF Assignments] ([Ref Number],[Field Index],[Value]) VALUES (903,4,'T')",
    "INSERT INTO [TXF Assignments] ([Ref Number],[Field Index],[Value]) VALUES (904,4,'S')",
};

inline QByteArray Header()
{
    return "V042\r\nAOrganizer test\r\nD12/31/2001\r\n^\r\n";
}

// One record: type, reference, copy and further lines.
inline QByteArray Record(char type, int ref, int copy, const QList<QByteArray> &lines)
{
    QByteArray text = QByteArray("T") + type + "\r\nN" + QByteArray::number(ref) + "\r\nC" +
                      QByteArray::number(copy) + "\r\nL1\r\n";
    for (const QByteArray &line : lines)
        text += line + "\r\n";
    return text + "^\r\n";
}

// An "X" line: the description stands from the 49th character on.
inline QByteArray X(const QByteArray &description)
{
    return "X" + QByteArray(47, ' ') + description;
}

} // namespace txf_test

using namespace txf_test;

class TxfImportTest : public ClientDataTest {
protected:
    void SetUp() override
    {
        ClientDataTest::SetUp();
        if (HasFatalFailure())
            return;
        ClosedFileMark::SetFileMark(MasterTemplate(), false);
        {
            DBEngine engine;
            auto db = engine.Workspaces(0).OpenDatabase(MasterTemplate(), true, false);
            db->CreateTable("Form 900", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                                         {"Description", dbText}, {"Amount", dbCurrency}, {"Payer", dbText},
                                         {"Date", dbText}, {"TSJ", dbText}});
            db->CreateTable("Form 901", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Description", dbText},
                                         {"Amount", dbCurrency}, {"Count", dbLong}});
            for (const QString &sql : kTestRows)
                db->Execute(sql);
            db->Close();
        }
        ClosedFileMark::SetFileMark(MasterTemplate(), true);
        txfFolder = appPath + QStringLiteral("txf/");
        QDir().mkpath(txfFolder);
    }

    QString TxfFile(const QByteArray &text, const QString &name = QStringLiteral("smith.txf"))
    {
        const QString path = txfFolder + name;
        Write(path, text);
        return path;
    }

    QString NewDatabase(const QString &name = QStringLiteral("pl000001.pl1")) const { return DatabasePath() + name; }

    // Imports the text, each of `boxes` message boxes answered OK; the
    // texts shown, or none when the import failed.
    QStringList ImportTelling(const QByteArray &text, qsizetype boxes)
    {
        for (qsizetype i = 0; i < boxes; ++i)
            script.answer(vbOK);
        if (!store->ImportTXF(TxfFile(text)))
            return {QStringLiteral("(not imported)")};
        QStringList shown;
        for (const auto &box : script.shown())
            shown << box.text;
        return shown;
    }

    // Rows of a query on the open file, each as its columns' texts joined by "|".
    QStringList Rows(const QString &sql) const { return QueryRows(*store->GetDatabase(), sql); }

    // Open file descriptors of this process that name the file.
    static int OpenHandles(const QString &path)
    {
        int count = 0;
        const QString target = QFileInfo(path).canonicalFilePath();
        for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            count += fd.symLinkTarget() == target;
        return count;
    }

    QString txfFolder;
};
