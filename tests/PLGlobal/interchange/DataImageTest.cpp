/*
 * Checks the text form of a data image in both directions. DataImageWriter turns a client database
 * into /T table lines and /R record lines with fields separated by tabs, and DataImageReader loads
 * such lines into a database made by Create. The loading tests cover which tables are replaced,
 * added to or skipped, and how a bad value stops its own table but not the ones after it. The last
 * tests run lists of amounts and numbers through single fields, using a new database for every
 * case.
 */
#include "ImageTestDatabase.h"

#include "PLGlobal/interchange/DataImageReader.h"
#include "PLGlobal/interchange/DataImageWriter.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "tests/PLGlobal/interchange/FileAmounts.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>

using namespace ImageTestDatabase;

namespace {

// Holds the temporary folder and the Load helper; each test makes its own databases, since some
// need two and others a new one per case.
class DataImageTest : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return dir.filePath(name); }

    // Loads a text into the database the way an import does.
    QStringList Load(Database &db, const QByteArray &text)
    {
        Write(Path("load.txt"), text);
        ExchangeTextReader reader;
        reader.Open(Path("load.txt"));
        // The loader takes its further lines from this same reader, so the reader must be open and
        // stay alive until LoadTables returns.
        DataImageReader loader(db, DefaultWorkspace(), reader);
        QStringList notes;
        // Skipped tables are reported through this callback and not by a dialog, so a test can
        // compare the notes as a list.
        loader.onSkippedTable = [&](const QString &note) { notes << note; };
        // LoadTables starts from a line already read, so the first one is fetched here; without
        // this the first /T line would not be handed over.
        QString line = reader.ReadLine();
        loader.LoadTables(line);
        return notes;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DataImageTest, TextHasTheLeadingTablesThenClientTablesWithRows)
{
    auto db = Create(Path("client.pl1"));
    db->Execute("INSERT INTO [General] ([Client ID]) VALUES ('C-1')");
    db->Execute("INSERT INTO [Notes] ([Category #]) VALUES (Null)");
    // This row holds one value of each kind: the Null comes out as an empty field, 1234.50 loses
    // its last zero, and the text carries a line break and a tab that would otherwise split the
    // record.
    AddPerson(*db, {1, "Taxpayer", "Ann", "O'Hara", Variant::null(), CDate(Variant("1/2/1960")), true,
                    CCur(Variant("1234.50")), 0.5, 7, "a\r\nb\tc"});
    DataImageWriter(*db).WriteText(Path("image.txt"));

    // Carriage return and line feed each become \x01 and the tab becomes \x02. The literals are
    // split because a hex escape would swallow a following b or c. Options has no rows and so gets
    // no /T line, and Form Info is left out although Create gives it a row.
    EXPECT_EQ(Bytes(Path("image.txt")),
              "/T GENERAL\r\n"
              "/R C-1\t\r\n"
              "/T QUESTIONS\r\n"
              "/R Template\tN\r\n"
              "/T Form 101\r\n"
              "/R 1\tTaxpayer\tAnn\tO'Hara\t\t1/2/1960\tTrue\t1234.5\t0.5\t7\ta\x01\x01" "b\x02" "c\r\n"
              "/T Notes\r\n"
              "/R \t\r\n");
}

TEST_F(DataImageTest, EveryClientTableRoundTripsRowForRow)
{
    auto original = Create(Path("client.pl1"));
    FillClient(*original);
    DataImageWriter(*original).WriteText(Path("image.txt"));

    auto target = Create(Path("new.pl1"));
    // An empty list means that the writer put out no table the reader would skip.
    EXPECT_TRUE(Load(*target, Bytes(Path("image.txt"))).isEmpty());
    for (const QString table : {"General", "Firm Info", "Client Addr Info", "Questions", "Form 101", "Notes",
                                "Options"})
        EXPECT_EQ(Rows(*target, table), Rows(*original, table)) << table.toStdString();
    EXPECT_EQ(Rows(*target, "Questions").size(), 1); // the template's rows were replaced
}

TEST_F(DataImageTest, FormTablesAreAddedToAndOtherTablesReplaced)
{
    auto db = Create(Path("client.pl1"));
    FillClient(*db);
    // Table marks and names match in either case. The C-2 record is one field short, and the
    // missing field loads as Null.
    Load(*db, "/t general\r\n"
              "/R C-2\r\n"
              "/T Form 101\r\n"
              "/R 4\tDependents\tNew\r\n"
              "/R \r\n"
              "/T Options\r\n");
    EXPECT_EQ(Rows(*db, "General"), (QList<QList<Variant>>{{"C-2", Variant::null()}}));
    const auto people = Rows(*db, "Form 101");
    // Four people come from FillClient and two from the image. The assertion also guards the
    // indexes 4 and 5 below.
    ASSERT_EQ(people.size(), 6);
    EXPECT_EQ(people[4][2], Variant("New"));
    EXPECT_EQ(people[5][0], Variant::null()); // a record of defaults
    EXPECT_EQ(Rows(*db, "Options").size(), 1); // a table line that is the last line is not loaded
}

TEST_F(DataImageTest, TablesThatHoldNoClientDataAreSkippedWithANote)
{
    auto db = Create(Path("client.pl1"));
    // The first two tables exist in the database, so it is their names that keep them out. A note
    // repeats the name as the image spells it, and loading goes on with General.
    const QStringList notes = Load(*db, "/T FORM INFO\r\n"
                                        "/R 999\tInjected\r\n"
                                        "/T MSysStoredQueries\r\n"
                                        "/R evil\tDROP TABLE [General]\r\n"
                                        "/T General\r\n"
                                        "/R C-3\tSouth\r\n"
                                        "\r\n");
    EXPECT_EQ(notes, (QStringList{"Skipped table FORM INFO (not client data)",
                                  "Skipped table MSysStoredQueries (not client data)"}));
    // Still the one row from Create: a skipped table is neither emptied nor added to.
    EXPECT_EQ(Rows(*db, "Form Info").size(), 1);
    EXPECT_EQ(Rows(*db, "MSysStoredQueries").size(), 1);
    EXPECT_EQ(Rows(*db, "General"), (QList<QList<Variant>>{{"C-3", "South"}}));
}

TEST_F(DataImageTest, AFailingTableIsReportedAndTheNextTableStillLoads)
{
    auto db = Create(Path("client.pl1"));
    DialogScript script;
    // One OK for each table that fails: the bad Group ID, the unknown table and the malformed /T
    // line.
    script.answer(vbOK).answer(vbOK).answer(vbOK);
    // "not a number" cannot go into Group ID, so the Spouse row fails and the Dependents row after
    // it is not tried. "/Tbad" has no space after the mark and yields an empty table name, which
    // is why the third message reads "table .".
    Load(*db, "/T Form 101\r\n"
              "/R 1\tTaxpayer\r\n"
              "/R not a number\tSpouse\r\n"
              "/R 3\tDependents\r\n"
              "/T No Such Table\r\n"
              "/R x\r\n"
              "/Tbad\r\n"
              "/T Client Addr Info\r\n"
              "/R 1 Main St\r\n"
              "\r\n");
    // Stops the test here if a dialog is missing, before shown() is indexed.
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_TRUE(script.shown()[0].text.startsWith(
        "An error occurred attempting to process table Form 101.\n\nError: \t\t3421, "));
    EXPECT_TRUE(script.shown()[0].text.endsWith("\nProcedure: \tLoadTableFromImage"));
    EXPECT_EQ(script.shown()[0].buttons, vbOKOnly);
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_TRUE(script.shown()[1].text.startsWith("An error occurred attempting to process table No Such Table."));
    EXPECT_TRUE(script.shown()[2].text.startsWith("An error occurred attempting to process table ."));

    // The row before the failure stays; the rest of that table is passed over.
    const auto people = Rows(*db, "Form 101");
    ASSERT_EQ(people.size(), 1);
    EXPECT_EQ(people[0][1], Variant("Taxpayer"));
    EXPECT_EQ(Rows(*db, "Client Addr Info"), (QList<QList<Variant>>{{"1 Main St", Variant::null()}}));
}

// A state's payment takes nothing below zero: the image's -5 is refused
// with its field and value, its row not added; a zero (a slot not paid, as
// typed) is kept.
TEST_F(DataImageTest, AStatePaymentBelowZeroIsRefused)
{
    auto db = Create(Path("client.pl1"));
    db->CreateTable("State Estimated Payments", {{"State Name", dbText}, {"Payment #", dbInteger},
                                                 {"Amount - T", dbCurrency, false, ">= 0"},
                                                 {"Amount - S", dbCurrency, false, ">= 0"}});
    DialogScript script;
    script.answer(vbOK);
    // Row 3 leaves Amount - T empty and puts -5 into Amount - S, so the message must name the
    // second amount. Row 4 is valid but comes after the failure in the same table, so it is not
    // loaded either.
    Load(*db, "/T State Estimated Payments\r\n/R Ohio\t1\t250\r\n/R Ohio\t2\t0\r\n/R Ohio\t3\t\t-5\r\n"
              "/R Ohio\t4\t25\r\n\r\n");
    EXPECT_EQ(Rows(*db, "State Estimated Payments"),
              (QList<QList<Variant>>{{"Ohio", 1, CCur(Variant(250)), Variant::null()},
                                     {"Ohio", 2, CCur(Variant(0)), Variant::null()}}));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.contains("\nField: \t\tAmount - S\nValue: \t\t-5\nProcedure: "))
        << script.shown()[0].text.toStdString();
}

// An amount is loaded as the image writes it, or refused: its row is not
// added, and the message names the field and the amount as written.
TEST_F(DataImageTest, AnAmountIsLoadedAsWrittenOrRefusedWithoutARow)
{
    // An empty kept marks an amount that must be refused; otherwise it is the text the stored
    // value must give.
    for (const auto &[amount, kept] : FileAmounts()) {
        SCOPED_TRACE(amount.toStdString());
        auto db = Create(Path("client.pl1"));
        DialogScript script;
        // An answer is queued only where a message is expected.
        if (kept.isEmpty())
            script.answer(vbOK);
        // The five tabs after Pat leave fields 3 to 6 empty and put the amount in field 7, Wages.
        Load(*db, "/T Form 101\r\n/R 1\tTaxpayer\tPat\t\t\t\t\t" + amount.toLatin1() + "\r\n\r\n");
        const auto people = Rows(*db, "Form 101");
        if (kept.isEmpty()) {
            EXPECT_TRUE(people.isEmpty());
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_TRUE(script.shown()[0].text.contains("\nField: \t\tWages\nValue: \t\t" + amount + "\nProcedure: "))
                << script.shown()[0].text.toStdString();
        } else {
            ASSERT_EQ(people.size(), 1);
            EXPECT_EQ(people[0][7].toString(), kept);
        }
        // Closed before the file is removed, so that the next turn can create client.pl1 anew and
        // its row count starts from nothing.
        db->Close();
        QFile::remove(Path("client.pl1"));
    }
}

// A whole number or a share is loaded as the image writes it, or refused
// with its field and value and its row not added: never read as the
// language reads a number ("&H32" and "5E1" are not 50).
TEST_F(DataImageTest, ANumberIsLoadedAsWrittenOrRefusedWithoutARow)
{
    // Positions count from 0 in the Form 101 record and serve twice: to place the number in the
    // line and to read it back from the row.
    const struct {
        int position;
        QString field;
    } fields[] = {{0, "Group ID"}, {8, "Rate"}, {9, "Age"}};
    for (const auto &[number, kept] : FileNumbers()) {
        for (const auto &[position, field] : fields) {
            SCOPED_TRACE(number.toStdString() + " " + field.toStdString());
            auto db = Create(Path("client.pl1"));
            DialogScript script;
            if (kept.isEmpty())
                script.answer(vbOK);
            // All eleven fields are present, so replacing one leaves the others in place. For
            // position 0 the number takes the place of the Group ID "1".
            QStringList row{"1", "Taxpayer", "Pat", "", "", "", "", "", "", "", ""};
            row[position] = number;
            Load(*db, "/T Form 101\r\n/R " + row.join('\t').toLatin1() + "\r\n\r\n");
            const auto people = Rows(*db, "Form 101");
            if (kept.isEmpty()) {
                EXPECT_TRUE(people.isEmpty());
                // The message is read only once exactly one is known to have been shown.
                ASSERT_EQ(script.shown().size(), 1);
                EXPECT_TRUE(script.shown()[0].text.contains("\nField: \t\t" + field + "\nValue: \t\t" + number +
                                                            "\nProcedure: "))
                    << script.shown()[0].text.toStdString();
            } else {
                ASSERT_EQ(people.size(), 1);
                // Compared as text, so a value that was rounded or read in another way shows up.
                EXPECT_EQ(people[0][position].toString(), kept);
            }
            db->Close();
            QFile::remove(Path("client.pl1"));
        }
    }
}

// A field of whole numbers takes a whole number as the image writes it; a
// fraction is refused with its field and value and its row not added,
// never rounded ("2.675" is not 3, ".5" not 0); a share keeps it.
TEST_F(DataImageTest, AWholeNumbersFractionIsRefusedNeverRounded)
{
    const struct {
        int position;
        QString field;
        // True where the field takes whole numbers only; Rate is a share and may hold a fraction.
        bool whole;
    } fields[] = {{0, "Group ID", true}, {8, "Rate", false}, {9, "Age", true}};
    for (const auto &[number, kept] : FileWholeNumbers()) {
        for (const auto &[position, field, whole] : fields) {
            SCOPED_TRACE(number.toStdString() + " " + field.toStdString());
            auto db = Create(Path("client.pl1"));
            DialogScript script;
            // An empty kept marks a fraction, and it is refused only in a whole-number field:
            // "2.675" fails for Group ID and Age but loads into Rate, so that turn queues no
            // answer and expects a row.
            const bool refused = whole && kept.isEmpty();
            if (refused)
                script.answer(vbOK);
            QStringList row{"1", "Taxpayer", "Pat", "", "", "", "", "", "", "", ""};
            row[position] = number;
            Load(*db, "/T Form 101\r\n/R " + row.join('\t').toLatin1() + "\r\n\r\n");
            const auto people = Rows(*db, "Form 101");
            if (refused) {
                EXPECT_TRUE(people.isEmpty());
                ASSERT_EQ(script.shown().size(), 1);
                EXPECT_TRUE(script.shown()[0].text.contains("\nField: \t\t" + field + "\nValue: \t\t" + number))
                    << script.shown()[0].text.toStdString();
            } else {
                ASSERT_EQ(people.size(), 1);
                // Compared as numbers, since ".5" and "0.5" are the same value but different text.
                EXPECT_EQ(people[0][position].toDouble(), number.toDouble());
            }
            db->Close();
            QFile::remove(Path("client.pl1"));
        }
    }
}
