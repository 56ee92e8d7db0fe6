/*
 * Tests the facts the store keeps about a client, such as names, SSN, filing status and home
 * state, and how they agree with the rows in [General] and [Form 101]. Files are prepared by
 * closing them, changing rows by SQL and opening them again, because opening is when the store
 * reads its facts and settles differences between the two tables. Other tests go the opposite way:
 * they change facts through setters and look at the rows, at once or after a save. The last test
 * compares client identities without any file.
 */
#include "tests/PLGlobal/clientdata/ClientDataFixture.h"

#include "platform/dao/Database.h"

class FactsTest : public ClientDataTest {
protected:
    // A new closed client file, changed by SQL statements.
    QString PreparedFile(const QStringList &statements)
    {
        // The file has to be closed before the statements run on it, and its name is fetched while
        // it is still open.
        store->FileNew();
        const QString file = store->FileName();
        store->FileClose(true);
        RunOnClosedFile(file, statements);
        return file;
    }
};

TEST_F(FactsTest, NewFileGetsItsGeneralAndTaxpayerRows)
{
    store->FileNew();
    EXPECT_EQ(QueryValue("SELECT [Return Version] FROM [General]").toLong(), 1);
    EXPECT_EQ(QueryValue("SELECT [Group ID] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'").toLong(), 1);
    EXPECT_EQ(store->TpFirst(), "(Taxpayer)");
    // The placeholder stands in for the first name alone; the full name stays a bare blank between
    // two missing parts.
    EXPECT_EQ(store->TPName(), " ");
    EXPECT_FALSE(store->IsMarried());
    // A tab-separated list: a blank item, then the taxpayer. A recognized spouse adds two more
    // items.
    EXPECT_EQ(store->TSJ(), " \t(Taxpayer)");
}

TEST_F(FactsTest, TeamModeNamesAnEmptyFile)
{
    UseTeamMode();
    store->FileNew();
    EXPECT_EQ(store->TpFirst(), "Testing");
    EXPECT_FALSE(store->TpSSN().isEmpty());
}

TEST_F(FactsTest, SpouseNamesFollowTheFilingStatus)
{
    // The status is a whole number as a file writes one; any other text
    // is none, never cut or rounded to a code ("3.7" was 3 here and 4 in a
    // recall file's import).
    struct Case {
        // A status of 2 brings in the spouse, and blanks around it do not matter. With "2" and no
        // first name the placeholder "(Spouse)" appears; with "2 Married" or "2.4" there is no
        // status, so even the stored "Bo" is not shown.
        const char *status, *spouseFirst, *expected;
        int items;
    } cases[] = {
        {"3", "Bo", "", 2},
        {"2", "", "(Spouse)", 4},
        {" 2 ", "Bo", "Bo", 4},
        {"2 Married", "Bo", "", 2},
        {"2.4", "Bo", "", 2},
        {"1.7", "Bo", "", 2},
    };
    for (const Case &c : cases) {
        const QString file = PreparedFile({
            QString("UPDATE [Form 101] SET [First Name] = 'Al', [Filing Status] = '%1' "
                    "WHERE [Group Name] = 'Taxpayer'").arg(c.status),
            QString("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name]) VALUES ('Spouse',2,'%1')")
                .arg(c.spouseFirst),
        });
        ASSERT_TRUE(store->FileOpen(file));
        EXPECT_EQ(store->SpFirst(), c.expected) << c.status;
        EXPECT_EQ(store->TSJ().split('\t').size(), c.items) << c.status;
        // Closed without saving, since the file is deleted next and the following case prepares a
        // new one.
        store->FileClose(false);
        QFile::remove(file);
    }
}

TEST_F(FactsTest, GeneralWinsUnlessTheTaxpayerDied)
{
    // The two tables disagree on purpose: the name from [General] wins, while its missing SSN must
    // not hide the one in the taxpayer row.
    const QString alive = PreparedFile({
        "UPDATE [Form 101] SET [First Name] = 'Row', [SSN] = '111-11-1111' WHERE [Group Name] = 'Taxpayer'",
        "UPDATE [General] SET [First Name] = 'General', [SSN] = Null",
    });
    ASSERT_TRUE(store->FileOpen(alive));
    EXPECT_EQ(store->TpFirst(), "General");
    // [General] without an SSN keeps the taxpayer row's, through a save.
    EXPECT_EQ(store->TpSSN(), "111-11-1111");
    // Saving and reopening shows that the Null in [General] was not written back over the row's
    // SSN.
    store->FileClose(true);
    ASSERT_TRUE(store->FileOpen(alive));
    EXPECT_EQ(QueryValue("SELECT [SSN] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"),
              Variant("111-11-1111"));
    store->FileClose(false);

    const QString deceased = PreparedFile({
        "UPDATE [Form 101] SET [First Name] = 'Row', [Deceased Flag] = '1' WHERE [Group Name] = 'Taxpayer'",
        "UPDATE [General] SET [First Name] = 'General'",
    });
    ASSERT_TRUE(store->FileOpen(deceased));
    EXPECT_EQ(store->TpFirst(), "Row");
    // For a deceased taxpayer the row wins, and opening the file already corrects [General] to
    // match it.
    EXPECT_EQ(QueryValue("SELECT [First Name] FROM [General]"), Variant("Row"));
}

TEST_F(FactsTest, SaveWritesTheCachedNameAndAddress)
{
    store->FileNew();
    // The address goes in by SQL and not through a setter; the save must still carry it to [Client
    // Addr Info]. No apartment is given, so that column is expected to be Null.
    store->GetDatabase()->Execute("INSERT INTO [Form 101] ([Group Name],[Street],[City of Residence],[ZIP]) "
                                  "VALUES ('Address','1 Main St','Springfield','12345')");
    store->SetTpName("", "Doe");
    store->SetTpSSN("222-33-4444");
    // With its row gone, the taxpayer survives just in the store's cached facts; the save has to
    // create the row again, with group 1 and the last name set above.
    store->GetDatabase()->Execute("DELETE * FROM [Form 101] WHERE [Group Name] = 'Taxpayer'");
    ASSERT_TRUE(store->FileSave());
    EXPECT_EQ(QueryValue("SELECT [Address] FROM [Client Addr Info]"), Variant("1 Main St"));
    EXPECT_TRUE(QueryValue("SELECT [Apt #] FROM [Client Addr Info]").isNull());
    EXPECT_EQ(QueryValue("SELECT [First Name] FROM [General]"), Variant(""));
    EXPECT_EQ(QueryValue("SELECT [SSN] FROM [General]"), Variant("222-33-4444"));
    EXPECT_EQ(QueryValue("SELECT [Group ID] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'").toLong(), 1);
    EXPECT_EQ(QueryValue("SELECT [Last Name] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), Variant("Doe"));
}

TEST_F(FactsTest, HomeStateAndMarriedStatusChanges)
{
    store->FileNew();
    store->SetHomeState("NY");
    EXPECT_EQ(QueryValue("SELECT [State] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), Variant("NY"));
    // The word "reload" is not stored as a state: the home state is still NY afterwards.
    store->SetHomeState("reload");
    EXPECT_EQ(store->HomeState(), "NY");

    // Asking also resets the answer, so this first call, its result ignored, clears whatever is
    // pending. The next call must then say false, and after the change to status 2 exactly one
    // call says true.
    store->MarriedStatusChanged();
    EXPECT_FALSE(store->MarriedStatusChanged());
    store->SetFilingStatus(2);
    store->SetSpName("Bo");
    EXPECT_TRUE(store->MarriedStatusChanged());
    EXPECT_FALSE(store->MarriedStatusChanged());
    store->SetFilingStatus(1);
    // Leaving the married status also drops the spouse's name set above.
    EXPECT_TRUE(store->SpFirst().isEmpty());
}

// Whether two files name the same client: by SSN where both have one, else
// by the whole name; a file that names nobody is nobody's.
TEST(ClientIdentityTest, SameClientBySsnElseByName)
{
    // The first pair matches by SSN once the dashes are ignored, although the names are spelled
    // differently. The second has equal names, but differing SSNs decide. In the third one side
    // lacks an SSN, so names are compared without regard to case or outer blanks.
    const struct {
        ClientIdentity a, b;
        bool same;
    } cases[] = {
        {{"123-45-6789", "Delaney", "Ann"}, {"123456789", "Delany", "Anne"}, true},
        {{"123-45-6789", "Chen", "Wei"}, {"987-65-4321", "Chen", "Wei"}, false},
        {{"", "Delaney", "Ann"}, {"123-45-6789", " delaney ", "ANN"}, true},
        {{"000-00-0000", "Delaney", "Ann"}, {"", "Delaney", "Bo"}, false},
        {{"", "", ""}, {"", "", ""}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a.LastName.toStdString() + " / " + c.b.LastName.toStdString());
        // Asked in both directions, because the answer must not depend on which file is the one
        // asking.
        EXPECT_EQ(c.a.SameClientAs(c.b), c.same);
        EXPECT_EQ(c.b.SameClientAs(c.a), c.same);
    }
}
