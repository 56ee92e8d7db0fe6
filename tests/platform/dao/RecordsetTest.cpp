/*
 * Exercises recordsets over a database of people: moving, finding, editing, field types, and the
 * form in which values reach the table. A write starts with Edit or AddNew, collects values in a
 * buffer and is saved by Update; moving away or CancelUpdate drops it. Dynasets read their rows
 * again from the table, while snapshots keep what they first read. Many tests therefore open a
 * second recordset to see what was stored and not what the first one holds. The ValueRows test
 * covers row storage alone, without a database.
 */
#include "DaoTestFiles.h"

#include "platform/dao/Recordset.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/values/VbFunctions.h"

#include <sqlite3.h>

#include <thread>

namespace {

// Every test starts with Adams 30, Baker 40 and Clark 55, stored in that order. Positions 0, 1 and
// 2 in the tests stand for these rows, so another person added here would shift positions and
// counts throughout.
class RecordsetTest : public DaoTest {
protected:
    void SetUp() override
    {
        db = peopleDatabase();
        addPerson(*db, QStringLiteral("Adams"), 30);
        addPerson(*db, QStringLiteral("Baker"), 40);
        addPerson(*db, QStringLiteral("Clark"), 55);
    }

    std::shared_ptr<Database> db;
};

TEST_F(RecordsetTest, NavigatesAndReportsEdges)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"));
    EXPECT_FALSE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    EXPECT_EQ(rs->value(QStringLiteral("Name")).toString(), QStringLiteral("Adams"));

    rs->MoveNext();
    rs->MoveNext();
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    // Stepping past the last row is allowed and leads to Eof with position -1. Only a further step
    // from there raises 3021.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    EXPECT_EQ(jetErrorOf([&] { rs->MoveNext(); }), 3021);
    EXPECT_EQ(jetErrorOf([&] { rs->value(0); }), 3021);
    // From Eof, one step back lands on the last row. The lower-case name in the next lookup finds
    // the same field as "Name".
    rs->MovePrevious();
    EXPECT_EQ(rs->value(QStringLiteral("name")).toString(), QStringLiteral("Clark"));

    rs->MoveFirst();
    // The start mirrors the end: the first step before row 0 sets Bof, and the second one fails.
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(jetErrorOf([&] { rs->MovePrevious(); }), 3021);

    rs->setAbsolutePosition(1);
    EXPECT_EQ(rs->value(QStringLiteral("[Name]")).toString(), QStringLiteral("Baker"));
    // With three rows the valid positions are 0 to 2, so 3 is refused with 3001, an invalid
    // argument, and not with the 3021 of a missing record.
    EXPECT_EQ(jetErrorOf([&] { rs->setAbsolutePosition(3); }), 3001);
    rs->MoveLast();
    EXPECT_EQ(rs->AbsolutePosition(), 2);

    // An empty result is at both edges at once, and even MoveFirst fails, so callers must test Eof
    // before moving.
    auto empty = db->OpenRecordset(QStringLiteral("SELECT * FROM [People] WHERE [Age] > 1000"));
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->Bof());
    EXPECT_EQ(empty->AbsolutePosition(), -1);
    EXPECT_EQ(jetErrorOf([&] { empty->MoveFirst(); }), 3021);
    EXPECT_EQ(jetErrorOf([&] { empty->MoveLast(); }), 3021);
}

TEST_F(RecordsetTest, RowsComeInStoredOrderWithoutOrderBy)
{
    // Renaming the first row makes the stored order differ from the order by name: Zed now sorts
    // last but is still stored first.
    db->Execute(QStringLiteral("UPDATE [People] SET [Name] = 'Zed' WHERE [Name] = 'Adams'"));
    // The index tempts SQLite to answer the WHERE on Name by walking the index, which would give
    // Baker, Clark, Zed. Only the order by rowid that translation adds keeps Zed in front.
    db->connection().execute(QStringLiteral("CREATE INDEX people_name ON People (Name)"));
    auto rs = db->OpenRecordset(QStringLiteral("SELECT [Name] FROM [People] WHERE [Name] > 'A'"));
    QStringList names;
    for (; !rs->Eof(); rs->MoveNext())
        names << rs->value(0).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Zed"), QStringLiteral("Baker"), QStringLiteral("Clark")}));

    auto sorted = db->OpenRecordset(QStringLiteral("SELECT [Name] FROM [People] ORDER BY [Name] DESC"));
    EXPECT_EQ(sorted->value(0).toString(), QStringLiteral("Zed"));
}

TEST_F(RecordsetTest, EditUpdateAndCancel)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"));
    // Without Edit or AddNew there is no buffer to write to, so both setting and saving raise
    // 3020.
    EXPECT_EQ(jetErrorOf([&] { rs->setValue(QStringLiteral("Age"), 1); }), 3020);
    EXPECT_EQ(jetErrorOf([&] { rs->Update(); }), 3020);

    rs->MoveNext();
    rs->Edit();
    EXPECT_EQ(rs->EditMode(), dbEditInProgress);
    // The text "41" is converted to the field's type when it is set, not when it is saved, so the
    // buffer already gives back a number.
    rs->Fields(QStringLiteral("Age")).setValue(Variant(QStringLiteral("41")));
    EXPECT_EQ(rs->value(QStringLiteral("Age")), Variant(41)); // the edit buffer
    rs->Update();
    EXPECT_EQ(rs->EditMode(), dbEditNone);
    // LastModified marks the row just saved, which after an edit is the current one.
    EXPECT_EQ(rs->LastModified(), rs->Bookmark());

    rs->Edit();
    rs->setValue(QStringLiteral("Age"), 99);
    // Dropping the buffer uncovers the row's own value again, 41 and not 99.
    rs->CancelUpdate();
    EXPECT_EQ(rs->value(QStringLiteral("Age")), Variant(41));

    rs->Edit();
    rs->setValue(QStringLiteral("Age"), 77);
    rs->MoveFirst(); // moving drops an edit that was not saved

    // A fresh query shows that 77 never reached the table. It finds Baker by 'baker' because text
    // columns compare without case.
    auto check = db->OpenRecordset(QStringLiteral("SELECT [Age] FROM [People] WHERE [Name] = 'baker'"));
    EXPECT_EQ(check->value(0), Variant(41));
}

TEST_F(RecordsetTest, AddedRowsJoinTheEndAndKeepTheCurrentRecord)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"));
    rs->MoveNext();
    // Kept to show below that adding a row does not move the current record.
    const RecordBookmark baker = rs->Bookmark();
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), dbEditAdd);
    // The buffer of a new row starts out Null and does not copy Baker, the current record.
    EXPECT_TRUE(rs->value(QStringLiteral("Name")).isNull());
    rs->setValue(QStringLiteral("Name"), QStringLiteral("Davis"));
    rs->Update();
    EXPECT_EQ(rs->Bookmark(), baker);
    EXPECT_EQ(rs->RecordCount(), 4);
    // The way to reach a row just added: Update returned to Baker, and LastModified holds the
    // bookmark of the new row.
    rs->setBookmark(rs->LastModified());
    EXPECT_EQ(rs->value(QStringLiteral("Name")).toString(), QStringLiteral("Davis"));
    EXPECT_EQ(rs->AbsolutePosition(), 3);

    // On an empty selection the added row is there but not current.
    auto empty = db->OpenRecordset(QStringLiteral("SELECT * FROM [People] WHERE [Name] = 'Nobody'"));
    empty->AddNew();
    empty->setValue(QStringLiteral("Name"), QStringLiteral("Nobody"));
    empty->Update();
    EXPECT_EQ(empty->AbsolutePosition(), -1);
    EXPECT_TRUE(empty->Eof());
    // An explicit move makes the added row current; until then the recordset stays at Eof although
    // it holds a row.
    empty->MoveFirst();
    EXPECT_EQ(empty->value(QStringLiteral("Name")).toString(), QStringLiteral("Nobody"));

    // Three people from the fixture, Davis and Nobody make five.
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("People"))->RecordCount(), 5);
}

TEST_F(RecordsetTest, DeleteLeavesADeletedCurrentRecord)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"));
    rs->MoveNext();
    rs->Delete();
    // The position stays on the deleted row, which has its own error, 3167, distinct from the 3021
    // of having no record. Eof is false in this state, though the position reads -1.
    EXPECT_EQ(jetErrorOf([&] { rs->value(0); }), 3167);
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    EXPECT_FALSE(rs->Eof());
    // The step goes to the row that followed the deleted one, so a loop that deletes and then
    // moves on skips nothing.
    rs->MoveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Name")).toString(), QStringLiteral("Clark"));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT * FROM [People] WHERE [Name] = 'Baker'"))->RecordCount(), 0);

    rs->Delete();
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(jetErrorOf([&] { rs->Delete(); }), 3021);
    // The number belongs to no row of this recordset, and an unknown bookmark raises an error
    // instead of leaving the position as it was.
    EXPECT_EQ(jetErrorOf([&] { rs->setBookmark(12345); }), 3159);
}

// Enough rows that the recordset keeps them in several blocks: deleting
// near the front and at block edges, adding and editing keep every row's values
// (a computed column shows the kept values: rows are read again from the table).
TEST_F(RecordsetTest, ManyRowsKeepTheirValuesThroughDeletesAndAdds)
{
    // One transaction for all the inserts spares SQLite a commit for each row. The commit comes
    // before the recordset is opened.
    Transaction transaction(workspace());
    // Ages 3 to 699 are 697 rows, and the three of the fixture bring them to 700.
    for (int age = 3; age < 700; ++age)
        addPerson(*db, QStringLiteral("P%1").arg(age), age);
    transaction.Commit();
    // P30, P40 and P55 share their ages with the fixture's people, so the order within a tie is
    // not fixed by the query. The expected rows are therefore read from the recordset below and
    // not worked out.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT *, [Age] * 2 AS [Twice] FROM [People] ORDER BY [Age]"),
                                dbOpenDynaset);
    // A plain copy of one row. The vector of these gets the same deletes, adds and edits as the
    // recordset and is compared with it at the end.
    struct Row {
        QString name;
        long long age;
        long long twice;
    };
    std::vector<Row> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows.push_back({rs->value(QStringLiteral("Name")).toString(), rs->value(QStringLiteral("Age")).toLong(),
                        rs->value(QStringLiteral("Twice")).toLong()});
    ASSERT_EQ(rows.size(), 700u);

    // Positions count in the list as it stands after the earlier deletes: once row 5 is gone, 169
    // is the row that began at 170. When -1 comes up, 695 rows are left, so it means position 694.
    for (const int at : {5, 169, 170, 339, 400, -1}) {
        const int position = at < 0 ? int(rows.size()) - 1 : at; // -1: the last row
        rs->setAbsolutePosition(position);
        rs->Delete();
        // Must remove the same position as the recordset did, or every later row would be compared
        // with its neighbour.
        rows.erase(rows.begin() + position);
    }
    rs->AddNew();
    rs->setValue(QStringLiteral("Name"), Variant(QStringLiteral("Zed")));
    rs->setValue(QStringLiteral("Age"), Variant(900));
    rs->Update();
    rows.push_back({QStringLiteral("Zed"), 900, -1}); // -1: Null, nothing computed it
    rs->setAbsolutePosition(350);
    rs->Edit();
    rs->setValue(QStringLiteral("Age"), Variant(901));
    rs->Update();
    // Only the age changes in the copy. Twice keeps the value computed when the query ran, and the
    // row stays at position 350 although 901 would sort it to the end.
    rows[350].age = 901;

    // Six deletes and one add leave 695 rows. The sizes must agree before the loop uses one index
    // for both.
    ASSERT_EQ(rs->RecordCount(), int(rows.size()));
    for (int position = 0; position < int(rows.size()); ++position) {
        rs->setAbsolutePosition(position);
        EXPECT_EQ(rs->value(QStringLiteral("Name")).toString(), rows[position].name) << position;
        EXPECT_EQ(rs->value(QStringLiteral("Age")).toLong(), rows[position].age) << position;
        const Variant twice = rs->value(QStringLiteral("Twice"));
        // Null is mapped to -1, which no computed value can equal, since the lowest age is 3 and
        // its double is 6.
        EXPECT_EQ(twice.isNull() ? -1 : twice.toLong(), rows[position].twice) << position;
    }
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("People"))->RecordCount(), int(rows.size()));
}

// Rows written one after another with other fields set each write their
// own fields only, whatever the row before set.
TEST_F(RecordsetTest, EachWriteSetsOnlyItsOwnFields)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People] ORDER BY [Name]"), dbOpenDynaset);
    // Four shapes of row in turn: both fields, the name only, the age only, then both again. Eve
    // must not take over Dee's 20, nor the nameless row Eve's name.
    const std::pair<const char *, int> added[] = {{"Dee", 20}, {"Eve", -1}, {nullptr, 22}, {"Gus", 23}};
    for (const auto &[name, age] : added) { // -1 / nullptr: not set
        rs->AddNew();
        if (name)
            rs->setValue(QStringLiteral("Name"), Variant(QString::fromLatin1(name)));
        if (age >= 0)
            rs->setValue(QStringLiteral("Age"), Variant(age));
        rs->Update();
    }
    // The recordset was sorted by name when it opened and the added rows joined its end, so the
    // first three positions are still Adams, Baker and Clark.
    rs->MoveFirst(); // Adams 30
    rs->Edit();
    rs->setValue(QStringLiteral("Age"), Variant(31));
    rs->Update();
    rs->MoveNext(); // Baker 40
    rs->Edit();
    rs->setValue(QStringLiteral("Name"), Variant(QStringLiteral("Bakers")));
    rs->Update();
    rs->MoveNext(); // Clark 55
    rs->Edit();
    rs->setValue(QStringLiteral("Age"), Variant(56));
    rs->setValue(QStringLiteral("Paid"), Variant(Currency::fromDouble(5)));
    rs->Update();

    // The order by rowid lists the rows as they were inserted, which lets the nameless row take
    // its place in the expected list.
    auto check = db->OpenRecordset(QStringLiteral("SELECT [Name], [Age], [Paid] FROM [People] ORDER BY rowid"));
    QStringList rows;
    for (; !check->Eof(); check->MoveNext()) {
        QStringList row;
        // Null is shown as a dash, so a field left unset can be told from one that took over an
        // old value.
        for (int i = 0; i < 3; ++i)
            row << (check->value(i).isNull() ? QStringLiteral("-") : check->value(i).toString());
        rows << row.join(QLatin1Char(' '));
    }
    EXPECT_EQ(rows, QStringList({"Adams 31 -", "Bakers 40 -", "Clark 56 5", "Dee 20 -", "Eve - -", "- 22 -",
                                 "Gus 23 -"}));
}

// Emptied blocks of rows are kept per thread for later rows. Rows still held
// when the thread ends, after its kept blocks are gone, are freed all the
// same, and blocks taken again hold only their new rows.
TEST(ValueRowsTest, KeptBlocksServeNewRowsAndOutliveNoThread)
{
    // A thread of its own is needed because the kept blocks go away only when their thread ends.
    // Since join waits for that end, the late freeing of held happens within this test.
    std::thread([] {
        thread_local ValueRows held; // made first: destroyed after the thread's kept blocks
        held.reset(3);
        // Row r holds r * 10 + c in column c, so the last row's column 2 is 6992, checked at the
        // end after other has used and returned blocks.
        for (int r = 0; r < 700; ++r)
            held.append([r](int c) { return Variant(r * 10 + c); });
        ValueRows other;
        // Going from 5 columns to 2 changes how rows lie in the blocks taken again, so a value
        // left from the first round would show up in the wrong place.
        for (const int columns : {5, 2}) {
            other.reset(columns); // the 5-column blocks are kept, then taken again
            for (int r = 0; r < 600; ++r)
                other.append([r, columns](int c) { return Variant(QString::number(r * columns + c)); });
        }
        // Checks the first and last rows and one in between, for the second round only: row 511
        // with two columns holds 511 * 2 + 1 = 1023 in column 1.
        for (const int r : {0, 511, 599})
            EXPECT_EQ(other.row(r)[1].toString(), QString::number(r * 2 + 1));
        EXPECT_EQ(held.row(699)[2].toLong(), 6992);
    }).join();
}

// A name's text reused for another name (the same storage written over) finds
// the other field; a name in another case or bracketed finds the same field.
TEST_F(RecordsetTest, FieldNamesFoundWhateverTextHoldsThem)
{
    db->Execute(QStringLiteral("UPDATE [People] SET [Paid] = 12.5, [Born] = #3/15/1960# WHERE [Name] = 'Adams'"));
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People] ORDER BY [Name]"), dbOpenDynaset);
    QString key(QStringLiteral("Paid"));
    // Gives the key storage of its own that can be written, so the replacements below change the
    // text in place.
    key.detach();
    const QChar *storage = key.constData();
    // The second round asks for each name again after the same storage has held all the others.
    for (int round = 0; round < 2; ++round) {
        key.replace(0, 4, QStringLiteral("Paid"));
        EXPECT_EQ(rs->value(key).toCurrency(), Currency::fromDouble(12.5));
        key.replace(0, 4, QStringLiteral("Born"));
        // All the names have four letters, so replace does not need new storage. If the address
        // did change, the lookups would no longer show what this test is about, hence ASSERT.
        ASSERT_EQ(key.constData(), storage);
        EXPECT_EQ(rs->value(key).toDate().date(), QDate(1960, 3, 15));
        key.replace(0, 4, QStringLiteral("born"));
        EXPECT_EQ(rs->value(key).toDate().date(), QDate(1960, 3, 15));
        key.replace(0, 4, QStringLiteral("Name"));
        EXPECT_EQ(rs->value(key).toString(), QStringLiteral("Adams"));
    }
    EXPECT_EQ(rs->value(QStringLiteral("[Age]")).toLong(), 30);
    // A name that merely begins like a field, here Age, must not find it.
    EXPECT_EQ(jetErrorOf([&] { rs->value(QStringLiteral("Aged")); }), 3265);
}

TEST_F(RecordsetTest, FindsWithJetCriteria)
{
    // Only Clark gets these values. In the other rows Born and Member stay Null, which is why
    // IsNull([Born]) finds row 0 and [Member] = False finds nothing: Null equals neither True nor
    // False.
    db->Execute(QStringLiteral("UPDATE [People] SET [Born] = #3/15/1960#, [Member] = True WHERE [Name] = 'Clark'"));
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"));

    const struct {
        const char *criteria;
        int position; // -1: no match
    } cases[] = {
        {"[Name] = 'BAKER'", 1},
        {"[Name] Like 'c*'", 2},
        {"[Age] > 45 And [Age] < 60", 2},
        {"[Born] = #3/15/1960#", 2},
        {"[Member] = True", 2},
        {"[Member] = False", -1},
        {"IsNull([Born])", 0},
        {"[Name] & '' = 'Adams'", 0},
        {"[People].[Name] = 'Adams'", 0},
        {"[Name] = 'Nobody'", -1},
    };
    for (const auto &c : cases) {
        // Each search starts from row 1, so a match at position 0 shows that FindFirst begins at
        // the front and not at the current record.
        rs->MoveFirst();
        rs->MoveNext();
        rs->FindFirst(QString::fromUtf8(c.criteria));
        EXPECT_EQ(rs->NoMatch(), c.position < 0) << c.criteria;
        // A search that fails leaves the current record where it was, at 1. Callers must look at
        // NoMatch, not at Eof.
        EXPECT_EQ(rs->AbsolutePosition(), c.position < 0 ? 1 : c.position) << c.criteria;
    }

    rs->MoveFirst();
    // FindNext begins after the current record. From row 0 it finds Baker, then Clark, and the
    // third call finds nothing and stays on Clark.
    rs->FindNext(QStringLiteral("[Age] >= 40"));
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->FindNext(QStringLiteral("[Age] >= 40"));
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    rs->FindNext(QStringLiteral("[Age] >= 40"));
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    // Searches from the end, where Clark's 55 fails and Baker's 40 matches. FindPrevious then goes
    // on from there to Adams.
    rs->FindLast(QStringLiteral("[Age] < 50"));
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->FindPrevious(QStringLiteral("[Age] < 50"));
    EXPECT_EQ(rs->AbsolutePosition(), 0);

    // An unknown name inside criteria raises 3070, unlike the 3265 for a field asked for directly.
    EXPECT_EQ(jetErrorOf([&] { rs->FindFirst(QStringLiteral("[Nope] = 1")); }), 3070);
}

TEST_F(RecordsetTest, FieldsHaveTypesAndConvertValues)
{
    auto rs = db->OpenRecordset(QStringLiteral("People"));
    // A bare table name without a type argument opens a table-type recordset; a SELECT would not
    // name a table to open.
    EXPECT_EQ(rs->Type(), dbOpenTable);
    const int types[] = {dbText, dbLong, dbCurrency, dbDate, dbBoolean, dbMemo};
    ASSERT_EQ(rs->FieldCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rs->Fields(i).Type(), types[i]);
        EXPECT_EQ(rs->Fields(i).OrdinalPosition(), i);
    }
    EXPECT_EQ(jetErrorOf([&] { rs->Fields(QStringLiteral("Nope")); }), 3265);
    EXPECT_EQ(jetErrorOf([&] { rs->Fields(6); }), 3265);

    // One edit spans all the refused values and the accepted ones after them, so a refusal must
    // leave the edit open.
    rs->Edit();
    // Text that cannot be read as the field's type gives 3421, and so does empty text for a
    // number. 3e10 is a proper number but beyond the 2147483647 a Long can hold, so it gives 3349.
    const struct {
        const char *field;
        Variant value;
        int error;
    } refused[] = {
        {"Age", Variant(QStringLiteral("abc")), 3421},
        {"Age", Variant(QString()), 3421},
        {"Age", Variant(3e10), 3349},
        {"Born", Variant(QStringLiteral("not a date")), 3421},
        {"Member", Variant(QStringLiteral("perhaps")), 3421},
        {"Paid", Variant(QStringLiteral("12x")), 3421},
    };
    for (const auto &c : refused)
        EXPECT_EQ(jetErrorOf([&] { rs->setValue(QString::fromLatin1(c.field), c.value); }), c.error) << c.field;

    rs->setValue(QStringLiteral("Age"), Variant(41.5)); // halves to even
    // Currency keeps four decimals: 1.23456 is rounded to 1.2346, which is 12346 in raw
    // ten-thousandths.
    rs->setValue(QStringLiteral("Paid"), Variant(1.23456));
    rs->setValue(QStringLiteral("Born"), Variant(QStringLiteral("4/15/2001")));
    rs->setValue(QStringLiteral("Member"), Variant(QStringLiteral("True")));
    // A number set in a text field is kept as its text, "12", which the query on Notes below
    // relies on.
    rs->setValue(QStringLiteral("Notes"), Variant(12));
    rs->setValue(QStringLiteral("Name"), Variant::null());
    rs->Update();

    auto back = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"), dbOpenSnapshot);
    EXPECT_EQ(back->value(QStringLiteral("Age")), Variant(42));
    EXPECT_EQ(back->value(QStringLiteral("Paid")), Variant(Currency::fromRaw(12346)));
    EXPECT_EQ(back->value(QStringLiteral("Born")), Variant(QDate(2001, 4, 15)));
    EXPECT_EQ(back->value(QStringLiteral("Member")), Variant(true));
    EXPECT_EQ(back->value(QStringLiteral("Notes")), Variant(QStringLiteral("12")));
    EXPECT_TRUE(back->value(QStringLiteral("Name")).isNull());

    // How the values lie in the file: Yes/No -1, dates as ISO text, text without case.
    auto stored = db->OpenRecordset(QStringLiteral(
        "SELECT [Member] + 0 AS m, Len([Born] & '') AS n FROM [People] WHERE [Notes] = '12'"));
    // Adding 0 makes the column a computed one, so the stored number shows in place of a Boolean.
    EXPECT_EQ(stored->value(QStringLiteral("m")), Variant(-1));
    // Prepared on the connection itself, so SQLite's own column values are read without the
    // recordset's conversion. Row 1 is Adams, the first person inserted and the row edited above.
    auto raw = db->connection().prepare(QStringLiteral("SELECT typeof(Born), Born FROM People WHERE rowid = 1"));
    ASSERT_TRUE(raw.step());
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(raw.get(), 0)), "text");
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(raw.get(), 1)), "2001-04-15");
}

// A table made elsewhere: a column's type comes from the first word of its
// declared type in any case; an unknown word leaves the type to the values.
TEST_F(RecordsetTest, FieldTypesFollowTheDeclaredTypesInAnySpelling)
{
    // A separate file written through SQLite alone, so the declared types are exactly the words
    // given here.
    const QString file = path(QStringLiteral("spelled.db"));
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE Spelled (a integer, b Text(50), c double precision, d longtext, "
                           "e VarChar (20), f yesno, g dateTime, h money, i smallint, j numeric, k longtexts);"
                           "INSERT INTO Spelled (j, k) VALUES (2.5, 'x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The file is closed here before the engine opens it by itself.
    sqlite3_close(raw);
    auto spelled = workspace().OpenDatabase(file)->OpenRecordset(QStringLiteral("SELECT * FROM [Spelled]"), dbOpenSnapshot);
    // Only the first word counts: "double precision" is a double, and Text(50) ends its word at
    // the bracket. Integer is a Long, while smallint is the shorter dbInteger. The word longtexts
    // is not longtext, so k takes its type from the stored 'x'.
    const int types[] = {dbLong, dbText, dbDouble, dbMemo, dbText, dbBoolean, dbDate, dbCurrency, dbInteger, dbDouble, dbText};
    ASSERT_EQ(spelled->FieldCount(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(spelled->Fields(i).Type(), types[i]) << spelled->Fields(i).Name().toStdString();
}

TEST_F(RecordsetTest, SnapshotsAndComputedFieldsAreReadOnly)
{
    auto snapshot = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"), dbOpenSnapshot);
    EXPECT_FALSE(snapshot->Updatable());
    // Edit, AddNew and Delete are each refused at once, before any value is set.
    EXPECT_EQ(jetErrorOf([&] { snapshot->Edit(); }), 3027);
    EXPECT_EQ(jetErrorOf([&] { snapshot->AddNew(); }), 3027);
    EXPECT_EQ(jetErrorOf([&] { snapshot->Delete(); }), 3027);

    // One distinct age may belong to several people, so there is no single row to write back to,
    // even though no snapshot was asked for.
    auto distinct = db->OpenRecordset(QStringLiteral("SELECT DISTINCT [Age] FROM [People]"));
    EXPECT_FALSE(distinct->Updatable());

    auto computed = db->OpenRecordset(QStringLiteral("SELECT [Name], [Age] * 2 AS Twice FROM [People]"));
    // A computed column does not make the whole recordset read-only. Name could still be edited,
    // and only setting Twice itself raises 3164.
    EXPECT_TRUE(computed->Updatable());
    EXPECT_EQ(computed->Fields(QStringLiteral("Twice")).Type(), dbLong);
    computed->Edit();
    EXPECT_EQ(jetErrorOf([&] { computed->setValue(QStringLiteral("Twice"), 1); }), 3164);
}

TEST_F(RecordsetTest, BindsParametersInsteadOfQuoting)
{
    addPerson(*db, QStringLiteral("O'Brien"), 30);
    // The apostrophe needs no doubling because the value never becomes part of the SQL text. The
    // comparison still ignores case, as o'brien finds O'Brien.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People] WHERE [Name] = ?"), dbOpenDynaset,
                                {Variant(QStringLiteral("o'brien"))});
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->value(QStringLiteral("Age")), Variant(30));
}

TEST_F(RecordsetTest, ParameterCountsMustMatchThePlaceholders)
{
    // Joins the number and the text of an error into one string, and gives an empty string when
    // nothing was raised, which then fails the comparison.
    const auto description = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const VbError &error) {
            return QStringLiteral("%1 %2").arg(error.number()).arg(error.description());
        }
        return QString();
    };
    const QString insert = QStringLiteral("INSERT INTO [People] ([Name], [Age]) VALUES (?, ?)");
    // The message counts the values still missing, not all the placeholders: two are wanted and
    // one is given, so it says 1. With none given, as below, it says 2.
    EXPECT_EQ(description([&] { db->Execute(insert, {Variant(QStringLiteral("Davis"))}); }),
              QStringLiteral("3061 Too few parameters. Expected 1."));
    // Too many values is another error, 3001, since the surplus value has no placeholder to go to.
    EXPECT_EQ(jetErrorOf([&] { db->Execute(insert, {Variant(QStringLiteral("Davis")), Variant(1), Variant(2)}); }), 3001);
    EXPECT_EQ(description([&] {
                  db->OpenRecordset(QStringLiteral("SELECT * FROM [People] WHERE [Age] > ? AND [Name] <> ?"), dbOpenDynaset);
              }),
              QStringLiteral("3061 Too few parameters. Expected 2."));
    // The refused inserts left no row behind, not even a partly filled one.
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("People"))->RecordCount(), 3);
}

TEST_F(RecordsetTest, ComputedTextComparesWithoutCase)
{
    // Becomes the fourth row, at position 3, and differs from the 'CC' in the conditions only by
    // case.
    addPerson(*db, QStringLiteral("cc"), 20);
    const auto count = [&](const char *where) {
        return db->OpenRecordset(QStringLiteral("SELECT * FROM [People] WHERE ") + QString::fromUtf8(where))->RecordCount();
    };
    // Of four names only cc is left out. A comparison that minded case would count all four.
    EXPECT_EQ(count("([Name] & '') <> 'CC'"), 3);
    EXPECT_EQ(count("'CC' = [Name] & ''"), 1);
    EXPECT_EQ(count("UCase([Name]) = 'cc'"), 1);
    EXPECT_EQ(count("Left([Name], 1) = 'C'"), 2);
    EXPECT_EQ(count("Trim([Name]) IN ('CC', 'ADAMS')"), 2);
    EXPECT_EQ(count("IIf([Age] > 0, [Name], 'x') = 'BAKER'"), 1);
    // From the second letter on, the names read dams, aker, lark and c. Without case only c lies
    // between C and D, since dams is longer than D and sorts after it.
    EXPECT_EQ(count("Mid([Name], 2) BETWEEN 'C' AND 'D'"), 1);

    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"));
    rs->FindFirst(QStringLiteral("[Name] & '' = 'CC'"));
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->AbsolutePosition(), 3);
}

// An amount is stored as a real that gives it back to the ten-thousandth,
// or refused (3349) unchanged: never stored in a second form.
TEST_F(RecordsetTest, CurrencyIsStoredExactlyOrRefused)
{
    // A double holds every ten-thousandth below 2^39 = 549755813888. Above that its steps are
    // about 0.000122, so some amounts survive and others do not: in 549755813888.07 the nearest
    // step is about .069946, which reads back as .0699, so it is refused, while 900000000000.0001
    // still rounds back to itself. Whole amounts of this size are exact.
    const struct {
        const char *amount;
        bool stored;
    } cases[] = {
        {"123456789.1234", true},        {"-549755813887.07", true},      {"549755813887.9999", true},
        {"922337203685477", true},       {"-922337203685477", true},      {"-549755813888.07", false},
        {"-900000000000.0001", true},    {"99999999999999.99", false},    {"922337203685477.5807", false},
        {"-922337203685477.5808", false},
    };
    auto rs = db->OpenRecordset(QStringLiteral("People"));
    for (const auto &c : cases) {
        const Variant amount = CCur(Variant(QString::fromUtf8(c.amount)));
        rs->AddNew();
        rs->setValue(QStringLiteral("Name"), QString::fromUtf8(c.amount));
        rs->setValue(QStringLiteral("Paid"), amount);
        // The field accepts the amount, and the refusal comes only when the row is saved.
        // jetErrorOf gives 0 when nothing is raised.
        EXPECT_EQ(jetErrorOf([&] { rs->Update(); }), c.stored ? 0 : 3349) << c.amount;
        if (!c.stored) {
            rs->CancelUpdate();
            // The same limit holds for an amount bound as a parameter, so a statement cannot get
            // round the check made by Update.
            EXPECT_EQ(jetErrorOf([&] {
                          db->Execute(QStringLiteral("INSERT INTO [People] ([Paid]) VALUES (?)"), {amount});
                      }),
                      3349)
                << c.amount;
            continue;
        }
        // The amount's own text was stored as the name and serves as the key to find its row
        // again.
        auto back = db->OpenRecordset(QStringLiteral("SELECT [Paid] FROM [People] WHERE [Name] = ?"), dbOpenSnapshot,
                                      {Variant(QString::fromUtf8(c.amount))});
        EXPECT_EQ(back->value(0).toCurrency().toString(), QString::fromUtf8(c.amount)) << c.amount;
    }
    // Six of the ten amounts are stored, and with the three people of the fixture that makes nine
    // rows. The refused ones left nothing.
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("People"))->RecordCount(), 9);
}

// The largest amounts kept compare, order, take a minimum and add in SQL as
// the amounts they are.
TEST_F(RecordsetTest, TheLargestAmountsKeptComputeRightInSql)
{
    // The first two lie just inside 2^39 on either side of zero, and the third is the smallest
    // amount above zero.
    const char *const amounts[][2] = {
        {"Adams", "-549755813887.07"}, {"Baker", "549755813887.9999"}, {"Clark", "0.0001"}};
    for (const auto &[name, amount] : amounts)
        db->Execute(QStringLiteral("UPDATE [People] SET [Paid] = ? WHERE [Name] = ?"),
                    {CCur(Variant(QString::fromUtf8(amount))), Variant(QString::fromUtf8(name))});
    const auto column = [&](const QString &sql) {
        QStringList values;
        for (auto rs = db->OpenRecordset(sql, dbOpenSnapshot); !rs->Eof(); rs->MoveNext())
            values << rs->value(0).toString();
        return values;
    };
    EXPECT_EQ(column(QStringLiteral("SELECT [Name] FROM [People] WHERE [Paid] > 0 ORDER BY [Paid]")),
              (QStringList{"Clark", "Baker"}));
    EXPECT_EQ(column(QStringLiteral("SELECT [Name] FROM [People] ORDER BY [Paid] DESC")),
              (QStringList{"Baker", "Clark", "Adams"}));
    auto low = db->OpenRecordset(QStringLiteral("SELECT Min([Paid]) AS Low, Max([Paid]) AS High FROM [People]"));
    // The result of Min is a computed value and not the Paid column itself, so CCur turns it back
    // into an amount before the comparison.
    EXPECT_EQ(CCur(low->value(0)).toString(), QStringLiteral("-549755813887.07"));
    EXPECT_EQ(CCur(low->value(1)).toString(), QStringLiteral("549755813887.9999"));
    // Baker is left out because adding 1 would take his amount past 2^39. Taking off 0.9999 gives
    // exactly 549755813887 instead.
    db->Execute(QStringLiteral("UPDATE [People] SET [Paid] = [Paid] + 1 WHERE [Name] <> 'Baker'"));
    db->Execute(QStringLiteral("UPDATE [People] SET [Paid] = [Paid] - 0.9999 WHERE [Name] = 'Baker'"));
    auto rs = db->OpenRecordset(QStringLiteral("People"));
    QStringList paid;
    for (; !rs->Eof(); rs->MoveNext())
        paid << rs->value(QStringLiteral("Paid")).toCurrency().toString();
    EXPECT_EQ(paid, (QStringList{"-549755813886.07", "549755813887", "1.0001"}));
}

TEST_F(RecordsetTest, WritesThroughATwoTableJoin)
{
    db->CreateTable(QStringLiteral("K-1 Data"), {{QStringLiteral("Entity"), dbLong}, {QStringLiteral("Code"), dbText}});
    db->CreateTable(QStringLiteral("K-1 Data2"), {{QStringLiteral("Entity"), dbLong}, {QStringLiteral("Box"), dbCurrency}});
    const QString sql = QStringLiteral("SELECT [K-1 Data].*,[K-1 Data2].* FROM [K-1 Data] INNER JOIN [K-1 Data2] ON "
                                       "[K-1 Data].Entity = [K-1 Data2].Entity WHERE [K-1 Data].[Entity] = 7");
    auto rs = db->OpenRecordset(sql, dbOpenDynaset);
    ASSERT_TRUE(rs->Eof());
    // Both tables have an Entity column, so each is named with its table in front, and the plain
    // name then finds no field at all.
    EXPECT_EQ(rs->Fields(0).Name(), QStringLiteral("K-1 Data.Entity"));
    EXPECT_EQ(rs->Fields(2).Name(), QStringLiteral("K-1 Data2.Entity"));
    EXPECT_EQ(jetErrorOf([&] { rs->Fields(QStringLiteral("Entity")); }), 3265);

    // One added row of the join becomes a row in each table. Both Entity fields must be set to 7,
    // or the new rows would meet neither the join nor the WHERE.
    rs->AddNew();
    rs->setValue(QStringLiteral("K-1 Data.Entity"), 7);
    // Brackets around the table and the field separately find the same field as the unbracketed
    // form above.
    rs->setValue(QStringLiteral("[K-1 Data2].[Entity]"), 7);
    rs->setValue(QStringLiteral("Code"), QStringLiteral("E"));
    rs->setValue(QStringLiteral("Box"), 12.5);
    rs->Update();

    auto again = db->OpenRecordset(sql, dbOpenDynaset);
    // A count of one shows that both rows were written and that they join.
    ASSERT_EQ(again->RecordCount(), 1);
    EXPECT_EQ(again->value(QStringLiteral("Code")).toString(), QStringLiteral("E"));
    // Box and Code belong to different tables, so this one Update has to write to both. The two
    // queries below look at each table by itself.
    again->Edit();
    again->setValue(QStringLiteral("Box"), 20);
    again->setValue(QStringLiteral("Code"), QStringLiteral("F"));
    again->Update();
    auto check = db->OpenRecordset(QStringLiteral("SELECT [Box] FROM [K-1 Data2] WHERE [Entity] = 7"));
    EXPECT_EQ(check->value(0), Variant(Currency::fromLong(20)));
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT [Code] FROM [K-1 Data]"))->value(0).toString(),
              QStringLiteral("F"));

    // Names that differ only in case are shared names too.
    db->CreateTable(QStringLiteral("K-1 Data3"), {{QStringLiteral("ENTITY"), dbLong}, {QStringLiteral("Memo"), dbText}});
    auto cased = db->OpenRecordset(QStringLiteral("SELECT [K-1 Data].*,[K-1 Data3].* FROM [K-1 Data] INNER JOIN "
                                                  "[K-1 Data3] ON [K-1 Data].Entity = [K-1 Data3].ENTITY"));
    EXPECT_EQ(cased->Fields(0).Name(), QStringLiteral("K-1 Data.Entity"));
    // Each qualified name keeps the spelling of its own table. Memo occurs once and so stays
    // unqualified.
    EXPECT_EQ(cased->Fields(2).Name(), QStringLiteral("K-1 Data3.ENTITY"));
    EXPECT_EQ(cased->Fields(3).Name(), QStringLiteral("Memo"));
}

// Each field names the table and column it comes from: shared names of a
// three-table join are qualified with their own table, an alias keeps its
// column's name as its source, and a computed column has no source.
TEST_F(RecordsetTest, FieldsNameTheirSources)
{
    db->CreateTable(QStringLiteral("Trips"), {{QStringLiteral("Entity"), dbLong}, {QStringLiteral("Place"), dbText}});
    db->CreateTable(QStringLiteral("Days"), {{QStringLiteral("entity"), dbLong}, {QStringLiteral("Count"), dbLong}});
    db->CreateTable(QStringLiteral("Costs"), {{QStringLiteral("ENTITY"), dbLong}, {QStringLiteral("Amount"), dbDouble}});
    // The three tables are empty, so names and sources must come from the statement alone and not
    // from any row.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Trips.*, Days.*, Costs.*, Costs.Amount AS Paid, 1 + 1 AS Entity "
                                               "FROM Trips, Days, Costs"),
                                dbOpenSnapshot);
    struct Expected {
        const char *name, *table, *field;
    };
    // The computed Entity shares its name with three columns but stays unqualified, as it has no
    // table to be named by.
    const Expected expected[] = {
        {"Trips.Entity", "Trips", "Entity"}, {"Place", "Trips", "Place"},   {"Days.entity", "Days", "entity"},
        {"Count", "Days", "Count"},          {"Costs.ENTITY", "Costs", "ENTITY"}, {"Amount", "Costs", "Amount"},
        {"Paid", "Costs", "Amount"},         {"Entity", "", ""},
    };
    ASSERT_EQ(rs->Fields().size(), qsizetype(std::size(expected)));
    for (int i = 0; i < int(std::size(expected)); ++i) {
        const Field field = rs->Fields(i);
        EXPECT_EQ(field.Name(), QString::fromUtf8(expected[i].name)) << i;
        EXPECT_EQ(field.SourceTable(), QString::fromUtf8(expected[i].table)) << i;
        EXPECT_EQ(field.SourceField(), QString::fromUtf8(expected[i].field)) << i;
    }
}

TEST_F(RecordsetTest, DynasetsShowChangesMadeMeanwhile)
{
    auto dynaset = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"));
    auto snapshot = db->OpenRecordset(QStringLiteral("SELECT * FROM [People]"), dbOpenSnapshot);
    // Changes the row after both recordsets were opened and before either has moved to it.
    db->Execute(QStringLiteral("UPDATE [People] SET [Age] = 41, [Member] = True WHERE [Name] = 'Baker'"));
    dynaset->MoveNext();
    snapshot->MoveNext();
    EXPECT_EQ(dynaset->value(QStringLiteral("Age")), Variant(41));
    EXPECT_EQ(snapshot->value(QStringLiteral("Age")), Variant(40));

    // An edit saves only what it changed.
    dynaset->Edit();
    // Changes Age behind the open edit, whose row was read while Age was still 41.
    db->Execute(QStringLiteral("UPDATE [People] SET [Age] = 42 WHERE [Name] = 'Baker'"));
    dynaset->setValue(QStringLiteral("Member"), false);
    // Writes Member alone. Saving the whole row would put the old 41 back over the 42.
    dynaset->Update();
    auto check = db->OpenRecordset(QStringLiteral("SELECT [Age], [Member] FROM [People] WHERE [Name] = 'Baker'"));
    EXPECT_EQ(check->value(0), Variant(42));
    EXPECT_EQ(check->value(1), Variant(false));
    // After the save the dynaset shows the table's current value, also for a field this edit did
    // not touch.
    EXPECT_EQ(dynaset->value(QStringLiteral("Age")), Variant(42));
}

TEST_F(RecordsetTest, ClosedObjectsRefuseWork)
{
    auto rs = db->OpenRecordset(QStringLiteral("People"));
    rs->Close();
    EXPECT_EQ(jetErrorOf([&] { rs->MoveNext(); }), 3420);
    auto other = db->OpenRecordset(QStringLiteral("People"));
    db->Close();
    // Closing the database also shuts the recordsets opened from it, and even asking for Eof then
    // raises 3420.
    EXPECT_EQ(jetErrorOf([&] { other->Eof(); }), 3420);
    EXPECT_EQ(jetErrorOf([&] { db->Execute(QStringLiteral("DELETE * FROM [People]")); }), 3420);
}

} // namespace
