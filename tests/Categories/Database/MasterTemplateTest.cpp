#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"
#include "tests/support/TestProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class MasterTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid()) << "no master template in " << TestProgramFolder::builtProgramFolder().toStdString();
        db = engine.Workspaces(0).OpenDatabase(folder.templatePath(), false, true);
    }

    TestProgramFolder folder;
    DBEngine engine;
    std::shared_ptr<Database> db;
};

TEST_F(MasterTemplateTest, HoldsTheClientDatabaseTables)
{
    const struct {
        const char *table;
        std::vector<const char *> columns;
    } tables[] = {
        {"Form 101", {"Group Name", "Group ID", "Entity", "Parent Form", "Parent Entity", "Proformaed", "First Name",
                      "Last Name", "SSN", "State", "Deceased Flag", "Filing Status", "Dependent Number", "Dep Code",
                      "Street", "Apt", "City of Residence", "ZIP", "Foreign Country"}},
        {"Form Info", {"Form Number", "Group Name", "Repeater Line #", "Alias Form Number", "Group ID", "Caption", "Box #s"}},
        {"Options", {"PL Version", "File Date Time", "Status", "Source", "Return Version"}},
        {"Miscellaneous", {"Keyword", "Value"}},
        {"Firm Info", {"Name 1", "Name 2", "Address 1", "Address 2", "City/State/ZIP", "Phone", "Fax",
                       "Internet Address", "Firm Contact", "Code", "Show Detail", "Allow Import", "Allow ELF"}},
        {"General", {"First Name", "Last Name", "SSN", "Client ID", "Office Group ID", "Proforma", "Return Version"}},
        {"Client Addr Info", {"Address", "Apt #", "City", "State", "ZIP", "Foreign Country"}},
        {"Panel Status", {"Category #", "Panel #", "Answer", "Completion", "Control Name"}},
        {"Cmp/YN", {"Form Name", "Control Name", "Value", "YesNo"}},
        {"RptInfo", {"Form Name", "Panel #", "RptIndex", "Control Name", "Value", "YesNo"}},
        {"Linked Data", {"Form Number", "VBForm", "RptIx", "Location", "Entity"}},
        {"Questions", {"TextFormID", "Category Code", "Include/Exclude"}},
        {"Enum Tables", {"State Code", "Table Name", "Enum Code", "Enum Text"}},
        {"Other Data", {"Form", "Sheet", "Entity", "Parent Form", "Parent Entity", "Box", "Value"}},
        {"Notes", {"Category #", "Panel #", "Primary Repeater #", "Detail #", "Secondary Repeater #"}},
        {"Return Processing Info", {"Tracking Number", "DCN", "DCN State", "File Federal ELF", "Suppress State Return",
                                    "File State ELF", "Rejection Message", "Return Status"}},
        {"MSysStoredQueries", {"Name", "SQL"}},
    };
    for (const auto &t : tables) {
        const QString name = QString::fromUtf8(t.table);
        try {
            const TableDef def = db->TableDefs(name);
            for (const char *column : t.columns)
                EXPECT_NO_THROW(def.Fields(QString::fromUtf8(column))) << t.table << "." << column;
        } catch (const VbError &) {
            ADD_FAILURE() << "no table " << t.table;
        }
    }

    const TableDef form101 = db->TableDefs(QStringLiteral("Form 101"));
    EXPECT_EQ(form101.Fields(0).Name(), QStringLiteral("Group Name"));
    EXPECT_EQ(form101.Fields(QStringLiteral("Proformaed")).Type(), dbBoolean);
    EXPECT_EQ(form101.Fields(QStringLiteral("Group ID")).Type(), dbInteger);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Other Data")).Fields(QStringLiteral("Parent Form")).Type(), dbLong);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Form Info")).Fields(QStringLiteral("Group ID")).Type(), dbLong);
}

TEST_F(MasterTemplateTest, HoldsItsRows)
{
    auto options = db->OpenRecordset(QStringLiteral("Options"));
    EXPECT_EQ(options->RecordCount(), 1);

    auto groups = db->OpenRecordset(QStringLiteral(
        "SELECT [Group Name], [Group ID] FROM [Form Info] WHERE [Form Number] = 101 ORDER BY [Group ID]"));
    QStringList names;
    for (; !groups->Eof(); groups->MoveNext())
        names << groups->value(0).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Taxpayer"), QStringLiteral("Spouse"), QStringLiteral("Dependents"),
                                  QStringLiteral("Address")}));

    auto duplicates = db->OpenRecordset(
        QStringLiteral("SELECT [Group ID] FROM [Form Info] GROUP BY [Group ID] HAVING COUNT(*) > 1"));
    EXPECT_TRUE(duplicates->Eof());
}

TEST_F(MasterTemplateTest, ClientDatabasesAreCopiesOfIt)
{
    EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), folder.configPath());
    EXPECT_TRUE(QDir(folder.tempPath()).exists());
    const QString client = folder.newClientDatabase();
    ASSERT_FALSE(client.isEmpty());
    auto clientDb = engine.Workspaces(0).OpenDatabase(client, true, false);
    clientDb->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name],[Group ID],[Filing Status]) VALUES('Taxpayer',1,2)"));
    auto taxpayer = clientDb->OpenRecordset(QStringLiteral("SELECT * FROM [Form 101] WHERE [Group Name] = 'taxpayer'"));
    ASSERT_FALSE(taxpayer->Eof());
    EXPECT_EQ(taxpayer->value(QStringLiteral("Filing Status")).toString(), QStringLiteral("2"));
}

} // namespace
