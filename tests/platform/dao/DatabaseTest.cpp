/*
 * Tests the database engine over real files in a temporary folder: opening and locking, repair and
 * compaction, transactions, queries, table definitions, online backup and content digests.
 * Expected failures are mostly checked by the error number that jetErrorOf catches. Where another
 * process must hold or read a file, a helper program is started and steered through its standard
 * input and output. Where a file must be damaged, the test first lets go of its own handle, then
 * writes bytes into the file or opens it with sqlite3 directly.
 */
#include "DaoTestFiles.h"

#include "tests/support/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

class DatabaseTest : public DaoTest {
protected:
    // Runs the helper to its end and returns what it printed: an error number, or 0 when the open
    // succeeded. The two flags after the path follow OpenDatabase's order, exclusive and then
    // read-only. A helper that fails to start prints nothing, and the empty string then fails the
    // comparison.
    QString helper(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(DAO_OPEN_HELPER), arguments);
        process.waitForFinished(30000);
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    void writeByte(const QString &file, qint64 offset, const QByteArray &bytes)
    {
        QFile f(file);
        // ReadWrite keeps the rest of the file, where WriteOnly would cut it to nothing. A failed
        // ASSERT leaves this function but not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(offset);
        f.write(bytes);
    }
};

TEST_F(DatabaseTest, OpenOutcomes)
{
    peopleDatabase()->Close();
    // The causes are told apart by number: 3024 for a missing file, 3044 for a folder, 3251 for a
    // password in the connect string.
    EXPECT_EQ(jetErrorOf([&] { workspace().OpenDatabase(path(QStringLiteral("missing.db"))); }), 3024);
    EXPECT_EQ(jetErrorOf([&] { workspace().OpenDatabase(m_dir.path()); }), 3044);
    EXPECT_EQ(jetErrorOf([&] { workspace().OpenDatabase(path(), false, false, QStringLiteral(";pwd=x")); }), 3251);

    QFile text(path(QStringLiteral("text.db")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Long enough that the file is not refused for being empty or short; what it lacks is a
    // database header.
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_EQ(jetErrorOf([&] { workspace().OpenDatabase(text.fileName()); }), 3049);

    // A closed client file's first byte is 1: the engine refuses it until it is "S" again.
    writeByte(path(), 0, QByteArray(1, '\1'));
    EXPECT_EQ(jetErrorOf([&] { workspace().OpenDatabase(path()); }), 3049);
    // An SQLite file begins with the text "SQLite format 3", so putting back this one byte makes
    // the header whole again.
    writeByte(path(), 0, QByteArray("S"));
    EXPECT_NO_THROW(workspace().OpenDatabase(path()));
}

TEST_F(DatabaseTest, ExclusiveOpensKeepOtherProcessesOut)
{
    peopleDatabase()->Close();
    {
        // The handle must stay in scope: the lock lasts as long as the database is held open.
        auto held = workspace().OpenDatabase(path(), true);
        EXPECT_EQ(helper({path(), QStringLiteral("0"), QStringLiteral("0")}), QStringLiteral("3045"));
        EXPECT_EQ(helper({path(), QStringLiteral("1"), QStringLiteral("1")}), QStringLiteral("3045"));
        // A second engine in the same process is kept out just as another process is; sharing is
        // by engine, not by process.
        DBEngine other;
        EXPECT_EQ(jetErrorOf([&] { other.Workspaces(0).OpenDatabase(path()); }), 3045);
        // The same engine shares the file it holds.
        EXPECT_NO_THROW(workspace().OpenDatabase(path()));
    }
    // The exclusive handle went with its scope, and the lock with it.
    EXPECT_EQ(helper({path(), QStringLiteral("0"), QStringLiteral("0")}), QStringLiteral("0"));

    auto shared = workspace().OpenDatabase(path());
    EXPECT_EQ(helper({path(), QStringLiteral("0"), QStringLiteral("0")}), QStringLiteral("0"));
    shared->Close();

    QProcess holder;
    holder.start(QStringLiteral(DAO_OPEN_HELPER), {path(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("hold")});
    // The helper prints its result once it has tried the open. Waiting for that line makes sure
    // the file is held before this process tries it; without the wait the two would race.
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("0"));
    DBEngine mine;
    EXPECT_EQ(jetErrorOf([&] { mine.Workspaces(0).OpenDatabase(path()); }), 3045);
    // The newline lets the waiting helper go on and end. The test waits for its exit, since the
    // lock is gone for certain only then.
    holder.write("\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_NO_THROW(mine.Workspaces(0).OpenDatabase(path()));
}

TEST_F(DatabaseTest, ReadOnlyOpensNeverWrite)
{
    {
        auto db = peopleDatabase();
        addPerson(*db, QStringLiteral("Adams"), 30);
    }
    // The writing handle is closed by now, so these bytes are the file at rest, to be compared
    // after the read-only session.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        auto db = workspace().OpenDatabase(path(), true, true);
        EXPECT_FALSE(db->Updatable());
        EXPECT_EQ(jetErrorOf([&] { db->Execute(QStringLiteral("UPDATE [People] SET [Age] = 1")); }), 3027);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"));
        EXPECT_FALSE(rs->Updatable());
        // The recordset refuses at Edit, before a value is set, with the same number as an UPDATE
        // on the database.
        EXPECT_EQ(jetErrorOf([&] { rs->Edit(); }), 3027);
        // Another process may still read it.
        EXPECT_EQ(helper({path(), QStringLiteral("0"), QStringLiteral("1")}), QStringLiteral("0"));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // SQLite keeps its rollback journal under this name while it writes; one left here would mean
    // that a write had begun.
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-journal")));
}

TEST_F(DatabaseTest, DamagedFileIsRepairedAndCompacted)
{
    {
        auto db = peopleDatabase();
        db->CreateTable(QStringLiteral("Filler"), {{QStringLiteral("Text"), dbMemo}});
        // One transaction spares a commit for each of the 402 rows. It is declared after the
        // database, so it ends before the handle is released.
        Transaction transaction(workspace());
        addPerson(*db, QStringLiteral("Adams"), 30);
        addPerson(*db, QStringLiteral("Baker"), 40);
        // 400 rows of 300 characters are about 120,000 bytes, some 30 pages if a page is 4096
        // bytes, so there is an eleventh leaf page to pick below.
        for (int i = 0; i < 400; ++i)
            db->Execute(QStringLiteral("INSERT INTO [Filler] ([Text]) VALUES (?)"), {Variant(QString(300, QLatin1Char('f')))});
        transaction.Commit();
    }
    int page = 0, pageSize = 0;
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        // The dbstat table lists which page belongs to which table. Choosing a leaf of [Filler]
        // keeps the damage away from [People], whose rows must all survive.
        sqlite3_prepare_v2(raw, "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat "
                                "WHERE name = 'Filler' AND pagetype = 'leaf' LIMIT 1 OFFSET 10", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        page = sqlite3_column_int(st, 0);
        pageSize = sqlite3_column_int(st, 1);
        sqlite3_finalize(st);
        sqlite3_close(raw);
    }
    // Pages count from 1, so page 12 of 4096 bytes would start at 11 * 4096 = 45056. The cast
    // comes before the product, which is then worked out in 64 bits. The 64 bytes wipe the page's
    // header and its first cell pointers.
    writeByte(path(), qint64(page - 1) * pageSize, QByteArray(64, '\xff'));
    // The file's header is intact, so the open must look further than that to find the damage.
    EXPECT_EQ(jetErrorOf([&] { workspace().OpenDatabase(path()); }), 3049);

    m_engine.RepairDatabase(path());
    // The repair's working file must not stay behind.
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".repair")));
    const QString compact = path(QStringLiteral("compact.tmp"));
    m_engine.CompactDatabase(path(), compact);
    // The target exists from the call before, and compaction does not overwrite it.
    EXPECT_EQ(jetErrorOf([&] { m_engine.CompactDatabase(path(), compact); }), 3204);

    auto db = workspace().OpenDatabase(compact);
    auto people = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"));
    EXPECT_EQ(people->RecordCount(), 2);
    EXPECT_EQ(people->value(QStringLiteral("Name")).toString(), QStringLiteral("Adams"));
    // Rows on the wiped page are lost. The test asks only that fewer than 400 are left, as the
    // exact number depends on how the rows were laid out in pages.
    EXPECT_LT(db->OpenRecordset(QStringLiteral("Filler"))->RecordCount(), 400);
}

TEST_F(DatabaseTest, RepairCopiesRowsBeforeIndexesAndTriggers)
{
    {
        auto db = peopleDatabase();
        db->CreateTable(QStringLiteral("Log"), {{QStringLiteral("Name"), dbText}});
        addPerson(*db, QStringLiteral("Adams"), 30);
        // Differs from "Adams" by case alone. It goes in because no index exists yet, and clashes
        // once a unique one that ignores case is built.
        addPerson(*db, QStringLiteral("adams"), 31);
        addPerson(*db, QStringLiteral("Baker"), 40);
        db->Execute(QStringLiteral("INSERT INTO [Log] VALUES ('kept')"));
        db->Execute(QStringLiteral("CREATE INDEX ByName ON People (Name)"));
        // Made after the three people were added, so [Log] still holds just its one row.
        db->Execute(QStringLiteral("CREATE TRIGGER Logged AFTER INSERT ON People BEGIN INSERT INTO Log VALUES (new.Name); END"));
    }
    // The damage: a unique index over rows that clash.
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &raw), SQLITE_OK);
        // Changing the stored text of the index makes it unique without a look at the rows. A
        // plain CREATE UNIQUE INDEX would refuse them, so the clash could not be set up that way.
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = "
                                    "'CREATE UNIQUE INDEX ByName ON People (Name)' WHERE name = 'ByName'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    // Taken after the damage and before the repair, to compare with the copy that the repair sets
    // aside.
    const QByteArray damaged = Bytes(path());
    // The rebuilt file takes the damaged one's place as any file the
    // program replaces: its mode kept, nothing made under a name of its own.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0640), 0);
    // Hidden names are listed too, so that a leftover working file shows up whatever it is called.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Declared outside the lambda, which fills it by reference, because jetErrorOf hands back only
    // the error number.
    RepairReport report;
    ASSERT_EQ(jetErrorOf([&] { report = m_engine.RepairDatabase(path()); }), 0);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    QStringList after = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The copy of the damaged file is the one new name allowed; with it taken out, the folder must
    // list as before.
    after.removeOne(QFileInfo(report.damagedCopy).fileName());
    EXPECT_EQ(after, before);
    ASSERT_EQ(report.setAside.size(), 1);
    EXPECT_EQ(report.setAside.first().table, QStringLiteral("People"));
    EXPECT_EQ(report.setAside.first().sideTable, SetAsideTableName(QStringLiteral("People")));
    EXPECT_EQ(report.setAside.first().rows, 1);
    EXPECT_TRUE(report.damagedCopy.startsWith(m_dir.path()));
    EXPECT_EQ(Bytes(report.damagedCopy), damaged);

    auto db = workspace().OpenDatabase(path());
    auto people = db->OpenRecordset(QStringLiteral("SELECT [Name] FROM [People]"));
    // Of the three rows Adams and Baker stay; "adams", aged 31, is the one set aside.
    ASSERT_EQ(people->RecordCount(), 2);
    EXPECT_EQ(people->value(0), Variant(QStringLiteral("Adams")));
    // The row the unique index refused is kept beside its table.
    auto aside = db->OpenRecordset(QStringLiteral("SELECT [Name],[Age] FROM [MSysSetAside People]"));
    ASSERT_EQ(aside->RecordCount(), 1);
    EXPECT_EQ(aside->value(0), Variant(QStringLiteral("adams")));
    EXPECT_EQ(aside->value(1).toString(), QStringLiteral("31"));
    // Still 1: had the trigger been restored before the rows were copied, the copying would have
    // added to the log.
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("Log"))->RecordCount(), 1);
    // Index and trigger are back.
    EXPECT_EQ(jetErrorOf([&] { addPerson(*db, QStringLiteral("BAKER"), 1); }), 3022);
    addPerson(*db, QStringLiteral("Clark"), 50);
    // The row kept from before and one for Clark; the refused BAKER left no entry.
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("Log"))->RecordCount(), 2);
}

TEST_F(DatabaseTest, CommitRefusedByAReaderRollsBackAndLaterWritesLast)
{
    peopleDatabase()->Close();
    QProcess reader;
    // The helper opens the file shared and read-only and, in this mode, keeps a read going until
    // it is sent a line.
    reader.start(QStringLiteral(DAO_OPEN_HELPER), {path(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("read")});
    ASSERT_TRUE(reader.waitForReadyRead(30000));
    ASSERT_EQ(reader.readLine().trimmed(), QByteArray("0"));
    {
        auto db = workspace().OpenDatabase(path());
        {
            Transaction transaction(workspace());
            addPerson(*db, QStringLiteral("Adams"), 30);
            // The insert itself succeeds; it is the commit that cannot get past the other
            // process's read.
            EXPECT_EQ(jetErrorOf([&] { transaction.Commit(); }), 3218);
        }
        // With the scope left, the refused transaction is rolled back and no level stays open;
        // otherwise Baker's insert would fall inside it.
        EXPECT_EQ(workspace().transactionLevel(), 0);
        reader.write("\n");
        reader.closeWriteChannel();
        // The reader must be gone before the next write, or that would be refused as well.
        ASSERT_TRUE(reader.waitForFinished(30000));
        addPerson(*db, QStringLiteral("Baker"), 40);
    }
    // A fresh engine reads what really reached the file: Baker alone, with Adams rolled back.
    DBEngine other;
    auto people = other.Workspaces(0).OpenDatabase(path())->OpenRecordset(QStringLiteral("People"));
    ASSERT_EQ(people->RecordCount(), 1);
    EXPECT_EQ(people->value(QStringLiteral("Name")), Variant(QStringLiteral("Baker")));
}

TEST_F(DatabaseTest, TransactionsAreSavepoints)
{
    auto db = peopleDatabase();
    // Opens a new recordset at each call, so the count is of the table as it stands then.
    auto count = [&] { return db->OpenRecordset(QStringLiteral("People"))->RecordCount(); };
    Workspace &ws = workspace();

    ws.BeginTrans();
    addPerson(*db, QStringLiteral("Adams"), 30);
    ws.BeginTrans();
    addPerson(*db, QStringLiteral("Baker"), 40);
    // Undoes the inner level, Baker, and leaves the outer one open; the commit that follows keeps
    // Adams.
    ws.Rollback();
    ws.CommitTrans();
    EXPECT_EQ(count(), 1);
    // Both levels are closed by now, so another commit or rollback has nothing to act on and
    // raises 3034.
    EXPECT_EQ(jetErrorOf([&] { ws.CommitTrans(); }), 3034);
    EXPECT_EQ(jetErrorOf([&] { ws.Rollback(); }), 3034);

    {
        // Left without a Commit, so its destructor rolls back, and the row added through the
        // recordset goes too. The recordset, declared later, is destroyed first.
        Transaction transaction(ws);
        auto rs = db->OpenRecordset(QStringLiteral("People"));
        rs->AddNew();
        rs->setValue(QStringLiteral("Name"), QStringLiteral("Clark"));
        rs->Update();
    }
    EXPECT_EQ(count(), 1);
    {
        Transaction transaction(ws);
        addPerson(*db, QStringLiteral("Davis"), 50);
        transaction.Commit();
    }
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, ExecuteAndStoredQueries)
{
    auto db = peopleDatabase();
    addPerson(*db, QStringLiteral("Adams"), 30);
    addPerson(*db, QStringLiteral("Baker"), 40);
    addPerson(*db, QStringLiteral("Clark"), 55);

    db->Execute(QStringLiteral("UPDATE [People] SET [Member] = True WHERE [Age] >= 40"));
    // Baker at 40 and Clark at 55; Adams at 30 is below the limit.
    EXPECT_EQ(db->RecordsAffected(), 2);
    db->Execute(QStringLiteral("DELETE * FROM [People] WHERE [Name] = 'nobody'"));
    EXPECT_EQ(db->RecordsAffected(), 0);

    // The numbers name the cause: 3065 for a SELECT given to Execute, 3078 for an unknown table,
    // 3061 for an unknown field, 3075 for bad syntax.
    EXPECT_EQ(jetErrorOf([&] { db->Execute(QStringLiteral("SELECT * FROM [People]")); }), 3065);
    EXPECT_EQ(jetErrorOf([&] { db->Execute(QStringLiteral("DELETE * FROM [Nobody]")); }), 3078);
    EXPECT_EQ(jetErrorOf([&] { db->Execute(QStringLiteral("UPDATE [People] SET [Nope] = 1")); }), 3061);
    EXPECT_EQ(jetErrorOf([&] { db->Execute(QStringLiteral("UPDATE [People] SET WHERE")); }), 3075);

    // A stored query is a row of this table, its name beside its SQL; the test makes the table
    // itself.
    db->CreateTable(QStringLiteral("MSysStoredQueries"), {{QStringLiteral("Name"), dbText}, {QStringLiteral("SQL"), dbMemo}});
    db->Execute(QStringLiteral("INSERT INTO [MSysStoredQueries] VALUES ('Members', 'SELECT [Name] FROM [People] WHERE [Member]')"));
    db->Execute(QStringLiteral("INSERT INTO [MSysStoredQueries] VALUES ('Birthday', 'UPDATE [People] SET [Age] = [Age] + 1')"));
    // The name is found whatever its case, and the query returns the two rows that were made
    // members above.
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("members"))->RecordCount(), 2);
    // An action query runs by its name alone, in brackets, and RecordsAffected then counts its
    // rows: all three people.
    db->Execute(QStringLiteral("[Birthday]"));
    EXPECT_EQ(db->RecordsAffected(), 3);
    EXPECT_EQ(jetErrorOf([&] { db->OpenRecordset(QStringLiteral("Nothing")); }), 3078);
}

// An append without a field list fills the target's fields by the selected
// names, whatever their order; a name the target lacks is refused.
TEST_F(DatabaseTest, AppendMatchesSelectedFieldsByName)
{
    auto db = peopleDatabase();
    db->CreateTable(QStringLiteral("Src"), {{QStringLiteral("Name"), dbText}, {QStringLiteral("Amount"), dbCurrency},
                                            {QStringLiteral("Extra"), dbText}});
    // The order differs from [Src] on purpose: filled by position, "Bank" would land in [Amount].
    db->CreateTable(QStringLiteral("Dst"), {{QStringLiteral("Amount"), dbCurrency}, {QStringLiteral("Note"), dbText},
                                            {QStringLiteral("Name"), dbText}, {QStringLiteral("Extra"), dbText}});
    db->Execute(QStringLiteral("INSERT INTO [Src] VALUES ('Bank', 12.5, 'x')"));

    // Returns the rows as Name|Amount|Note|Extra, with Null as an empty piece, and then empties
    // the table so that the next case starts from nothing.
    const auto rows = [&] {
        QStringList out;
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [Dst]"));
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (const char *field : {"Name", "Amount", "Note", "Extra"}) {
                const Variant value = rs->value(QLatin1String(field));
                values << (value.isNull() ? QString() : value.toString());
            }
            out << values.join(QLatin1Char('|'));
        }
        db->Execute(QStringLiteral("DELETE * FROM [Dst]"));
        return out;
    };
    // In the third case [Extra], "x", goes to [Note] by its alias, and Left("Bank", 2) gives the
    // name "Ba"; no amount or extra is selected, hence "Ba||x|".
    const struct {
        const char *sql;
        const char *row;
    } cases[] = {
        {"INSERT INTO [Dst] SELECT [Src].[Name],[Src].[Amount] FROM [Src]", "Bank|12.5||"},
        {"INSERT INTO Dst SELECT DISTINCTROW Amount, [Name] FROM Src WHERE [Amount] > 1", "Bank|12.5||"},
        {"INSERT INTO [Dst] SELECT [Src].[Extra] AS [Note], Left([Name], 2) As Name FROM [Src];", "Ba||x|"},
        {"INSERT INTO [Dst] SELECT * FROM [Src]", "Bank|12.5||x"},
        {"INSERT INTO [Dst] SELECT [Src].* FROM [Src]", "Bank|12.5||x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        db->Execute(QString::fromLatin1(c.sql));
        EXPECT_EQ(rows(), QStringList{QString::fromLatin1(c.row)});
    }

    try {
        db->Execute(QStringLiteral("INSERT INTO [Dst] SELECT [Src].[Name], [Src].[Amount] AS [Total] FROM [Src]"));
        ADD_FAILURE() << "an unknown field was appended";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 3127);
        EXPECT_EQ(e.description(), QStringLiteral("The INSERT INTO statement contains the following unknown field "
                                                  "name: 'Total'. Make sure you have typed the name correctly, and "
                                                  "try the operation again."));
    }
    // An expression without an alias has no name that the target could match, so it is refused
    // like an unknown field.
    EXPECT_EQ(jetErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO [Dst] SELECT [Amount] * 2 FROM [Src]")); }),
              3127);
    // The refused appends left no part of a row behind.
    EXPECT_EQ(rows(), QStringList());
}

TEST_F(DatabaseTest, TableDefsDescribeColumns)
{
    auto db = peopleDatabase();
    db->CreateTable(QStringLiteral("Form 101"), {{QStringLiteral("Group Name"), dbText}, {QStringLiteral("Group ID"), dbInteger}});
    QStringList names;
    for (const TableDef &table : db->TableDefs())
        names << table.Name();
    // The names come sorted and not in the order of creation, as [People] was made first.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Form 101"), QStringLiteral("People")}));

    // Brackets around the name and its case make no difference to the lookup.
    const TableDef people = db->TableDefs(QStringLiteral("[people]"));
    EXPECT_EQ(people.FieldCount(), 6);
    EXPECT_EQ(people.Fields(QStringLiteral("AGE")).Type(), dbLong);
    // Positions count from 0, so the second column is 1.
    EXPECT_EQ(people.Fields(QStringLiteral("Age")).OrdinalPosition(), 1);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Form 101")).Fields(1).Type(), dbInteger);
    EXPECT_EQ(jetErrorOf([&] { db->TableDefs(QStringLiteral("Nope")); }), 3265);
    EXPECT_EQ(jetErrorOf([&] { people.Fields(QStringLiteral("Nope")); }), 3265);
    // A field reached through a table definition describes a column and has no record behind it,
    // so asking for its value is an error.
    EXPECT_EQ(jetErrorOf([&] { people.Fields(0).Value(); }), 3219);
}

} // namespace

namespace {

// The online backup of an open database is the file the closed database
// leaves, byte for byte, and the database stays open and usable; a target
// that exists is refused.
TEST_F(DatabaseTest, BackUpToCopiesTheOpenFileByteForByte)
{
    auto db = peopleDatabase();
    // Ages run from 0 to 299, so the delete below takes 100 rows and leaves 200. It also changes
    // the file after it was filled, which a byte-for-byte copy must follow.
    for (int i = 0; i < 300; ++i)
        addPerson(*db, QStringLiteral("Person %1").arg(i), i);
    db->Execute(QStringLiteral("CREATE TABLE [Extra] ([Note] TEXT)"));
    db->Execute(QStringLiteral("DELETE FROM [People] WHERE [Age] < 100"));
    const QString copy = path(QStringLiteral("copy.db"));
    db->BackUpTo(copy);
    addPerson(*db, QStringLiteral("After"), 1); // still open
    EXPECT_EQ(jetErrorOf([&] { db->BackUpTo(copy); }), 3204);
    const QByteArray backedUp = Bytes(copy);
    // Takes out the row added to show that the database was still usable, before the second backup
    // is made.
    db->Execute(QStringLiteral("DELETE FROM [People] WHERE [Name] = 'After'"));
    const QString second = path(QStringLiteral("second.db"));
    db->BackUpTo(second);
    db->Close();
    // The second copy was made while the database was open; it is compared only after Close, when
    // the original is at rest.
    EXPECT_EQ(Bytes(second), Bytes(path()));
    ASSERT_GT(backedUp.size(), 4096);
    auto reopened = workspace().OpenDatabase(copy);
    // 200 and not 201: the row added after the first backup is not in it.
    EXPECT_EQ(reopened->OpenRecordset(QStringLiteral("SELECT Count(*) FROM [People]"))->value(0).toLong(), 200);
}

// The copy is for its owner alone whatever the umask, and goes only into a
// file of its own: a new one, or the empty file made for it (kept, mode
// and all). A link at the name, dangling or not, is refused and never
// followed; so is a file that holds anything.
TEST_F(DatabaseTest, BackUpToWritesOnlyAFileOfItsOwn)
{
    auto db = peopleDatabase();
    addPerson(*db, QStringLiteral("Ann"), 40);
    // With this mask a file created in the usual way would be 0644, so the 0600 below must come
    // from the backup itself. The mask belongs to the whole process, so Restore puts it back even
    // when an ASSERT ends the test early.
    const mode_t mask = ::umask(022);
    struct Restore {
        mode_t mask;
        ~Restore() { ::umask(mask); }
    } restore{mask};
    auto modeOf = [](const QString &file) {
        struct stat info {};
        // lstat looks at the name itself and does not follow a link; a missing file gives 0.
        return ::lstat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    };
    auto inodeOf = [](const QString &file) {
        struct stat info {};
        return ::lstat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : 0;
    };

    const QString fresh = path(QStringLiteral("fresh.db"));
    db->BackUpTo(fresh);
    EXPECT_EQ(modeOf(fresh), 0600u);

    const QString made = path(QStringLiteral("made.db"));
    {
        QFile file(made);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    // The same inode afterwards shows that the empty file was filled in place and not replaced by
    // a new one.
    const auto inode = inodeOf(made);
    db->BackUpTo(made);
    EXPECT_EQ(inodeOf(made), inode);
    EXPECT_EQ(modeOf(made), 0600u);
    EXPECT_EQ(Bytes(made), Bytes(fresh));

    const QString victim = path(QStringLiteral("victim.db"));
    const QString dangling = path(QStringLiteral("dangling.db"));
    // The link's target does not exist, so following the link would create it; the check that it
    // is still missing catches that.
    ASSERT_TRUE(QFile::link(victim, dangling));
    EXPECT_EQ(jetErrorOf([&] { db->BackUpTo(dangling); }), 3204);
    EXPECT_FALSE(QFileInfo::exists(victim));

    const QString empty = path(QStringLiteral("empty.db"));
    // An empty file is accepted under its own name, as above, so the refusal here is due to the
    // link.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString linked = path(QStringLiteral("linked.db"));
    ASSERT_TRUE(QFile::link(empty, linked));
    EXPECT_EQ(jetErrorOf([&] { db->BackUpTo(linked); }), 3204);
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

// A change of what the file holds is seen however small or however made:
// an amount that differs only below its fifteenth digit, a table dropped
// (no row counted as changed), a write through another open of the file;
// and a value put back gives the digest of before.
TEST_F(DatabaseTest, ContentDigestSeesEveryChangeOfTheStoredValues)
{
    auto db = peopleDatabase();
    addPerson(*db, QStringLiteral("Ann"), 40);
    // This amount and the next have 16 digits and differ in the last. Turned into text of 15
    // digits, both would give the same digest.
    db->Execute(QStringLiteral("UPDATE [People] SET [Paid] = 123456789012.3456"));
    const QByteArray before = db->ContentDigest();
    EXPECT_EQ(db->ContentDigest(), before);
    db->Execute(QStringLiteral("UPDATE [People] SET [Paid] = 123456789012.3457"));
    const QByteArray changed = db->ContentDigest();
    EXPECT_NE(changed, before);
    db->Execute(QStringLiteral("UPDATE [People] SET [Paid] = 123456789012.3456"));
    EXPECT_EQ(db->ContentDigest(), before);

    // The table has no rows, so its definition alone must change the digest, and dropping it must
    // bring the old one back.
    db->CreateTable(QStringLiteral("Extra"), {{QStringLiteral("Note"), dbText}});
    const QByteArray withTable = db->ContentDigest();
    EXPECT_NE(withTable, before);
    db->Execute(QStringLiteral("DROP TABLE [Extra]"));
    EXPECT_EQ(db->ContentDigest(), before);

    // A write by another engine is not counted by this handle, so the digest has to be taken from
    // the file's present contents.
    DBEngine other;
    auto second = other.Workspaces(0).OpenDatabase(path());
    second->Execute(QStringLiteral("UPDATE [People] SET [Age] = 41"));
    second->Close();
    EXPECT_NE(db->ContentDigest(), before);
}

// The digest follows what the tables hold, not how it was written.
TEST_F(DatabaseTest, ContentDigestFollowsTheValuesOnly)
{
    auto db = peopleDatabase();
    addPerson(*db, QStringLiteral("Ann"), 40);
    addPerson(*db, QStringLiteral("Bob"), 41);
    const QByteArray before = db->ContentDigest();
    // Writes the value already there: a row is updated, but the contents are the same.
    db->Execute(QStringLiteral("UPDATE [People] SET [Age] = 40 WHERE [Name] = 'Ann'"));
    EXPECT_EQ(db->ContentDigest(), before);
    db->Execute(QStringLiteral("DELETE FROM [People] WHERE [Name] = 'Bob'"));
    addPerson(*db, QStringLiteral("Bob"), 41); // a new rowid, the same row
    EXPECT_EQ(db->ContentDigest(), before);
    db->Execute(QStringLiteral("UPDATE [People] SET [Age] = 42 WHERE [Name] = 'Ann'"));
    EXPECT_NE(db->ContentDigest(), before);
    // The age is put back first, so that [Notes], Null since addPerson left it unset, is the one
    // difference.
    db->Execute(QStringLiteral("UPDATE [People] SET [Age] = 40 WHERE [Name] = 'Ann'"));
    db->Execute(QStringLiteral("UPDATE [People] SET [Notes] = '' WHERE [Name] = 'Ann'"));
    EXPECT_NE(db->ContentDigest(), before); // an empty text is no Null
}

} // namespace
