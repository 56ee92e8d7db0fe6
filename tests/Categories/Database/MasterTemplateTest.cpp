/*
 * Checks the master template database: its tables and columns, the layout of its form tables, its
 * box lists and its TXF references, and then how databases made from it behave. The fixture opens
 * the template anew for each test. The tests look up table definitions or run SQL and walk the
 * rows to Eof. Tests that write first ask the folder for a new client database and open that one
 * instead, so the template itself is only read.
 */
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"
#include "tests/support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

class MasterTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use an
        // empty db.
        ASSERT_TRUE(folder.isValid()) << "no master template in " << TestProgramFolder::builtProgramFolder().toStdString();
        // Opened shared and read-only, as the tests only look at the template.
        db = engine.Workspaces(0).OpenDatabase(folder.templatePath(), false, true);
    }

    // Members are destroyed in reverse order, so db lets go of the database before the engine and
    // the folder go away. Keep this order.
    TestProgramFolder folder;
    DBEngine engine;
    std::shared_ptr<Database> db;
};

// Pins the tables and columns by name. Additional columns and a different column order pass here;
// a missing name fails.
TEST_F(MasterTemplateTest, HoldsTheClientDatabaseTables)
{
    const struct {
        const char *table;
        std::vector<const char *> columns;
    } tables[] = {
        {"Form 101", {"Group Name", "Group ID", "Proformaed", "First Name", "Last Name", "SSN", "State",
                      "Deceased Flag", "Filing Status", "Dependent Number", "Dep Code", "Street", "Apt",
                      "City of Residence", "ZIP", "Foreign Country", "Sort ID"}},
        {"Form Info", {"Form Number", "Group Name", "Repeater Line #", "Alias Form Number", "Group ID", "Caption", "Box #s"}},
        {"Options", {"PL Version", "File Date Time", "Status", "Source", "Return Version"}},
        {"Miscellaneous", {"Keyword", "Value"}},
        {"Firm Info", {"Name 1", "Name 2", "Address 1", "Address 2", "City/State/ZIP", "Phone", "Fax",
                       "Internet Address", "Firm Contact", "Code", "Show Detail", "Allow Import", "Allow ELF"}},
        {"General", {"First Name", "Last Name", "SSN", "Client ID", "Office Group ID", "Proforma", "Return Version"}},
        {"Client Addr Info", {"Address", "Apt #", "City", "State", "ZIP", "Foreign Country"}},
        {"Panel Status", {"Category #", "Panel #", "Answer", "Completion", "Control Name", "Active",
                          "Question Caption", "List Caption"}},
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
        // Only a missing table reaches the catch, since EXPECT_NO_THROW deals with each column's
        // exception itself. One run therefore lists every missing table and column instead of
        // stopping at the first.
        try {
            const TableDef def = db->TableDefs(name);
            for (const char *column : t.columns)
                EXPECT_NO_THROW(def.Fields(QString::fromUtf8(column))) << t.table << "." << column;
        } catch (const VbError &) {
            ADD_FAILURE() << "no table " << t.table;
        }
    }

    // The types are pinned for a few columns only. Note that Group ID is an Integer in Form 101
    // but a Long in Form Info.
    const TableDef form101 = db->TableDefs(QStringLiteral("Form 101"));
    EXPECT_EQ(form101.Fields(0).Name(), QStringLiteral("Group Name"));
    EXPECT_EQ(form101.Fields(QStringLiteral("Proformaed")).Type(), dbBoolean);
    EXPECT_EQ(form101.Fields(QStringLiteral("Group ID")).Type(), dbInteger);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Other Data")).Fields(QStringLiteral("Parent Form")).Type(), dbLong);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Form Info")).Fields(QStringLiteral("Group ID")).Type(), dbLong);
}

// The key fields of every form table sit where the recall file, TXF import
// and the print-out look for them, and no group's box list runs past its
// table's data columns.
TEST_F(MasterTemplateTest, FormTablesKeepTheKeyFieldLayout)
{
    // The anchors and the digits leave out tables such as Form Info; the captured number links a
    // table to its Form Info rows.
    const QRegularExpression formTable(QStringLiteral("^Form (\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    for (const TableDef &def : db->TableDefs()) {
        const QString name = def.Name();
        const QRegularExpressionMatch match = formTable.match(name);
        if (!match.hasMatch())
            continue;
        const int form = match.captured(1).toInt();
        // Zero-based place of a column, ignoring case, or -1 when the table has no such column.
        auto position = [&](const char *column) {
            for (int i = 0; i < def.FieldCount(); ++i)
                if (def.Fields(i).Name().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(position("Group Name"), 0);
        EXPECT_EQ(position("Group ID"), 1);
        // Entity is optional, but where it exists it must be the third column.
        const int entity = position("Entity");
        EXPECT_TRUE(entity == -1 || entity == 2);
        // One parent column is enough to make the table a child. It then needs Entity, Parent
        // Entity and Parent Form together, at positions 2, 3 and 4, so a table with only half of
        // the pair fails.
        const bool child = position("Parent Entity") != -1 || position("Parent Form") != -1;
        if (child) {
            EXPECT_EQ(entity, 2);
            EXPECT_EQ(position("Parent Entity"), 3);
            EXPECT_EQ(position("Parent Form"), 4);
        }
        // Forms 131 and 133 have this column under the name ID.
        if (form >= 101 && form <= 999) {
            EXPECT_NE(position(form == 131 || form == 133 ? "ID" : "Sort ID"), -1)
                << "forms 101 to 999 end with a Sort ID Counter column (Categories/Database/README.md)";
        }

        // Number of leading key columns: Group Name and Group ID, then Entity, then the two parent
        // columns.
        const int keys = child ? 5 : entity == 2 ? 3 : 2;
        auto groups = db->OpenRecordset(
            QStringLiteral("SELECT [Group Name], [Box #s] FROM [Form Info] WHERE [Form Number] = %1").arg(form));
        for (; !groups->Eof(); groups->MoveNext()) {
            const QStringList boxes = groups->value(1).toString().split(QLatin1Char(','));
            // The columns after the keys are the room for boxes: a child table of 20 columns has
            // room for 15. Splitting an empty text still yields one entry, so an empty box list
            // counts as one.
            EXPECT_LE(boxes.size(), def.FieldCount() - keys) << groups->value(0).toString().toStdString();
        }
    }
}

// A recall file names only form, entity, sheet and box: the reader puts a
// box into the first group that lists it, so two groups of one form may
// share a box only where the import tells their rows apart otherwise.
TEST_F(MasterTemplateTest, GroupsOfAFormWriteBoxesOfTheirOwn)
{
    // Form 291's income rows go out in shared boxes and come back as
    // 'Miscellaneous Income' rows, which the import splits by their code.
    const QSet<QString> splitOnImport{QStringLiteral("291|Miscellaneous Income"), QStringLiteral("291|Social Security"),
                                      QStringLiteral("291|Tier 1 Railroad"), QStringLiteral("291|Unemployment")};
    // Remembers the first group seen for each form and box. Later groups are compared with that
    // first one, and the entry is not replaced.
    QHash<QString, QPair<int, QString>> owners; // form|box -> group ID, group name
    // The sort order decides which group becomes the owner of a shared box, and so which name
    // comes first in a failure message.
    auto rows = db->OpenRecordset(
        QStringLiteral("SELECT [Form Number], [Group Name], [Group ID], [Box #s] FROM [Form Info] "
                       "ORDER BY [Form Number], [Group Name], [Repeater Line #]"));
    for (; !rows->Eof(); rows->MoveNext()) {
        const QString form = rows->value(0).toString();
        const QString group = rows->value(1).toString();
        const int groupId = rows->value(2).toLong();
        const Variant boxList = rows->value(3);
        // Null is turned into an empty text before the split. That yields a single blank entry,
        // which the check below skips, as it does the gap left by a doubled comma.
        for (const QString &box : (boxList.isNull() ? QString() : boxList.toString()).split(QLatin1Char(','))) {
            if (box.trimmed().isEmpty())
                continue;
            // Lower case makes spellings that differ only in case collide: box 12A of form 291
            // would be stored as 291|12a.
            const QString key = form + QLatin1Char('|') + box.toLower();
            const auto owner = owners.constFind(key);
            if (owner == owners.constEnd()) {
                owners.insert(key, {groupId, group});
                continue;
            }
            // A box that turns up again under the same Group ID is no conflict.
            if (owner->first == groupId)
                continue;
            // Both groups have to be on the list. Social Security and Unemployment of form 291 may
            // share a box, but either of them sharing one with an unlisted group fails.
            const bool split = splitOnImport.contains(form + QLatin1Char('|') + owner->second) &&
                               splitOnImport.contains(form + QLatin1Char('|') + group);
            EXPECT_TRUE(split) << "form " << form.toStdString() << " box " << box.toStdString() << ": '"
                               << owner->second.toStdString() << "' and '" << group.toStdString() << "'";
        }
    }
}

// Checks the rows the template comes with: a single Options row, the groups of form 101 and the
// uniqueness of the group numbers.
TEST_F(MasterTemplateTest, HoldsItsRows)
{
    auto options = db->OpenRecordset(QStringLiteral("Options"));
    EXPECT_EQ(options->RecordCount(), 1);

    auto groups = db->OpenRecordset(QStringLiteral(
        "SELECT [Group Name], [Group ID] FROM [Form Info] WHERE [Form Number] = 101 ORDER BY [Group ID]"));
    QStringList names;
    for (; !groups->Eof(); groups->MoveNext())
        names << groups->value(0).toString();
    // The query sorts by Group ID, so this pins the order of the groups' numbers as well as their
    // names. A new group or a renumbering has to be entered here.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Taxpayer"), QStringLiteral("Spouse"), QStringLiteral("Dependents"),
                                  QStringLiteral("Address"), QStringLiteral("DiffAddress")}));

    // Group ID must be unique over all forms, not just within one. The query returns only numbers
    // used more than once, so it has to be at its end straight away.
    auto duplicates = db->OpenRecordset(
        QStringLiteral("SELECT [Group ID] FROM [Form Info] GROUP BY [Group ID] HAVING COUNT(*) > 1"));
    EXPECT_TRUE(duplicates->Eof());
}

// Every TXF reference of the template, whatever table it fills, names its
// code's form, line and record format as the TXF reference of the year does.
TEST_F(MasterTemplateTest, TxfReferencesMatchTheTxfCodesOfTheYear)
{
    // The macro has to expand to a string literal, because QStringLiteral and the failure messages
    // use it directly.
    QFile codes(QStringLiteral(TXF_CODES_FILE));
    ASSERT_TRUE(codes.open(QIODevice::ReadOnly | QIODevice::Text)) << TXF_CODES_FILE;
    // code, kind of account, form, line, record format, copies, description
    QHash<int, QStringList> known; // code: form, line, format
    for (const QByteArray &raw : codes.readAll().split('\n')) {
        const QStringList cells = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        // Only lines with seven cells and a code starting with N count; headings and blank lines
        // drop out. The size is tested first, so cells[0] exists. A code N321 is stored under 321
        // with cells 2 to 4, the form, line and record format. If a code occurs twice, the later
        // line wins.
        if (cells.size() == 7 && cells[0].startsWith(QLatin1Char('N')))
            known.insert(cells[0].mid(1).toInt(), cells.mid(2, 3));
    }
    // Stops with one clear failure when the file was read but its layout no longer fits the
    // filter, instead of failing for row after row below.
    ASSERT_GT(known.size(), 200);

    auto rows = db->OpenRecordset(QStringLiteral("SELECT [Ref Number],[Tax Form],[Line #],[Type] FROM [Txf Info]"));
    int checked = 0;
    // The count goes up in the loop header, so rows that leave through continue are counted too.
    for (; !rows->Eof(); rows->MoveNext(), ++checked) {
        // A reference that is not a number converts to 0 and is then looked up as code 0.
        const int code = rows->value(0).toString().toInt();
        SCOPED_TRACE(code);
        const auto reference = known.constFind(code);
        if (reference == known.constEnd()) {
            ADD_FAILURE() << "no TXF code N" << code << " in " << TXF_CODES_FILE;
            continue;
        }
        EXPECT_EQ(rows->value(1).toString(), reference->at(0)) << "Tax Form";
        EXPECT_EQ(rows->value(2).toString(), reference->at(1)) << "Line #";
        EXPECT_EQ(rows->value(3).toString(), reference->at(2)) << "Type (record format)";
    }
    // An empty table would otherwise pass without a single comparison.
    EXPECT_GT(checked, 0);
}

// Makes a client database, opens it for writing and checks that it has the template's Form 101
// with its text comparison and its numbering of rows.
TEST_F(MasterTemplateTest, ClientDatabasesAreCopiesOfIt)
{
    // The folder must have pointed the configuration directory at its own path, so that settings
    // looked up through this variable come from the test folder and not from the user's.
    EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), folder.configPath());
    EXPECT_TRUE(QDir(folder.tempPath()).exists());
    const QString client = folder.newClientDatabase();
    ASSERT_FALSE(client.isEmpty());
    // Opened exclusively and writable, unlike the template in SetUp.
    auto clientDb = engine.Workspaces(0).OpenDatabase(client, true, false);
    clientDb->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name],[Group ID],[Filing Status]) VALUES('Taxpayer',1,2)"));
    // The row was stored as 'Taxpayer'; finding it as 'taxpayer' shows that text comparison in SQL
    // ignores case.
    auto taxpayer = clientDb->OpenRecordset(QStringLiteral("SELECT * FROM [Form 101] WHERE [Group Name] = 'taxpayer'"));
    ASSERT_FALSE(taxpayer->Eof());
    EXPECT_EQ(taxpayer->value(QStringLiteral("Filing Status")).toString(), QStringLiteral("2"));

    // Rows added without a Sort ID are numbered in the order they came; a
    // given number is kept, also one that repeats.
    clientDb->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name]) VALUES('Spouse')"));
    clientDb->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name],[Sort ID]) VALUES('Address',1)"));
    auto order = clientDb->OpenRecordset(QStringLiteral("SELECT [Group Name],[Sort ID] FROM [Form 101]"));
    QStringList rows;
    for (; !order->Eof(); order->MoveNext())
        rows << order->value(0).toString() + QLatin1Char('=') + order->value(1).toString();
    // The exact list also shows that Form 101 had no rows when the client database was made. The
    // query has no ORDER BY, so the rows are expected in the order they were added, with the
    // repeated number 1 last.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Taxpayer=1"), QStringLiteral("Spouse=2"), QStringLiteral("Address=1")}));
}

// A state's estimated payment is never below zero, whoever writes it: the
// column's own rule refuses the value of SQL and of a recordset alike
// (3317, naming the table and column), and keeps what was there; zero and
// an empty amount pass.
TEST_F(MasterTemplateTest, AStatePaymentBelowZeroIsRefusedByTheColumn)
{
    const QString client = folder.newClientDatabase();
    ASSERT_FALSE(client.isEmpty());
    auto clientDb = engine.Workspaces(0).OpenDatabase(client, true, false);
    // Runs a write and returns the error's number and text. A write that goes through gives 0 and
    // an empty text, which cannot equal the expected refusal, so a missing error fails the
    // comparison too.
    const auto refusal = [](const std::function<void()> &write) {
        try {
            write();
        } catch (const VbError &error) {
            return std::pair(error.number(), error.description());
        }
        return std::pair(0, QString());
    };
    // One row covers the three kinds of amount the rule lets through: zero, Null and a positive
    // number. It is also the row that the refused writes below must leave as it is.
    clientDb->Execute(QStringLiteral("INSERT INTO [State Estimated Payments] ([State Name],[Payment #],[Amount - T],"
                                     "[Amount - S],[Amount - J]) VALUES ('Ohio',1,0,Null,250)"));
    for (const char *column : {"Amount - T", "Amount - S", "Amount - J"}) {
        SCOPED_TRACE(column);
        const QString name = QString::fromLatin1(column);
        // The message names table and column together, so each pass expects its own text, ending
        // the quoted name in 'Payments.Amount - T' for the first.
        const std::pair<int, QString> refused{
            3317, QStringLiteral("One or more values are prohibited by the validation rule set for 'State Estimated "
                                 "Payments.%1'. Enter a value that the expression for this field can accept.")
                      .arg(name)};
        // Uses payment number 2, so an insert that slipped through would show up as a second row
        // at the end.
        EXPECT_EQ(refusal([&] {
                      clientDb->Execute(QStringLiteral("INSERT INTO [State Estimated Payments] ([State Name],"
                                                       "[Payment #],[%1]) VALUES ('Ohio',2,-5)")
                                            .arg(name));
                  }),
                  refused);
        // The smallest step below zero that Currency can hold, so a rule that rounded the amount
        // first would let it pass.
        EXPECT_EQ(refusal([&] {
                      clientDb->Execute(QStringLiteral("UPDATE [State Estimated Payments] SET [%1] = -0.0001").arg(name));
                  }),
                  refused);
        auto rows = clientDb->OpenRecordset(QStringLiteral("SELECT * FROM [State Estimated Payments]"), dbOpenDynaset);
        // Edit, setValue and Update run inside one guarded call, so the test does not depend on
        // which of them raises the refusal.
        EXPECT_EQ(refusal([&] {
                      rows->Edit();
                      rows->setValue(name, Variant(Currency::fromLong(-5)));
                      rows->Update();
                  }),
                  refused);
        // The refused edit is still pending; it is dropped before the recordset is closed.
        rows->CancelUpdate();
        rows->Close();
    }
    auto kept = clientDb->OpenRecordset(QStringLiteral("SELECT [Payment #],[Amount - T],[Amount - S],[Amount - J] "
                                                       "FROM [State Estimated Payments]"));
    ASSERT_FALSE(kept->Eof());
    // The fields are joined into one text so that a failure shows the whole row. Null is spelled
    // out to keep it apart from zero and from an empty text.
    EXPECT_EQ(kept->value(0).toString() + "|" + kept->value(1).toString() + "|" +
                  (kept->value(2).isNull() ? QStringLiteral("Null") : kept->value(2).toString()) + "|" +
                  kept->value(3).toString(),
              QStringLiteral("1|0|Null|250"));
    // There must be no second row, which shows that none of the three refused inserts left
    // anything behind.
    kept->MoveNext();
    EXPECT_TRUE(kept->Eof());
}

} // namespace
