/*
 * Checks how GetEnumValue turns an item's token and its stored value into the text to print. A
 * token may be a keyword, a format, a comma-separated code list or a lookup in the client's
 * tables, and the fixture's job supplies the names, address, firm lines and mode that the keywords
 * read. Value hands both strings to GetEnumValue with that one job, so a test changes the job
 * first and then asks. The lookup tests also attach a client database and set ClientData before
 * they ask for a value.
 */
#include "PLPrint/ItemValues.h"
#include "PLPrint/PrintJobState.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/dao/Database.h"
#include "tests/PLPrint/PrintDefinitionsFixture.h"

#include <gtest/gtest.h>

namespace {

// One line of a table test; an empty expected text means that the token gives nothing for this
// value.
struct TokenCase {
    const char *token;
    const char *value;
    const char *expected;
};

class ItemValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        job.TPFirstName = QStringLiteral("Ann");
        job.TPLastName = QStringLiteral("Lee");
        job.SPFirstName = QStringLiteral("Bob");
        job.SPLastName = QStringLiteral("Lee");
        job.StreetLine = QStringLiteral("1 Main St");
        job.CityLine = QStringLiteral("Troy, NY  12180");
        job.BothNames = QStringLiteral("Ann & Bob Lee");
        job.FirmLines = {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"),
                         QStringLiteral("F5")};
        // The stack is given a known content so that a test can see it come back unchanged after
        // the calls.
        job.ContextStack = QStringLiteral("PrintReturn");
    }
    QString Value(const char *token, const char *value)
    {
        return GetEnumValue(job, QString::fromUtf8(token), QString::fromUtf8(value));
    }
    PrintJobState job;
};

TEST_F(ItemValuesTest, TokensGiveTheirTexts)
{
    // A code list is read as pairs of code and text, with an odd last entry as the default: "X"
    // against five entries gives "Joint", while "3" against four gives nothing. Codes match
    // without regard to case, and a bar in a text prints as a comma. Two-digit years turn at 05,
    // so 04 is 2004 and 05 is 1905. The complement tokens work on 1 minus the value: 0.4125 gives
    // 58.75.
    const TokenCase cases[] = {
        {"", "as is", "as is"},
        {"SomeFieldName", "as is", "as is"},
        {"TSJCode", "T", "Ann"},
        {"tsjcode", "s", "Bob"},
        {"TSJCode", "J", "Joint"},
        {"TSJCode", "tj", "Ann/Joint"},
        {"TSJCode", "TPNAME", "Ann Lee"},
        {"TSJCode", "SPName", "Bob Lee"},
        {"TSJCode", "X", ""},
        {"T,Taxpayer,S,Spouse,Joint", "S", "Spouse"},
        {"T,Taxpayer,S,Spouse,Joint", "X", "Joint"},
        {"1,One,2,Two", "3", ""},
        {"A,Smith|Jones", "a", "Smith,Jones"},
        {"Format#,##0", "1", ""}, // a comma makes it a code list
        {"StateCode", "ny", "New York"},
        {"StateCode", "QQ", ""},
        {"2 Digit Year", "01", "2001"},
        {"2 Digit Year", "04", "2004"},
        {"2 Digit Year", "05", "1905"},
        {"2 Digit Year", "99", "1999"},
        {"2 Digit Year", "", ""},
        {"DepCode", "2", "2"}, // no client data: the value
        {"Box [Substitute] of 3", "7", "Box 7 of 3"},
        {"Format##0.00", "3.14159", "3.14"},
        {"Formatmm/dd/yyyy", "3/5/2001", "03/05/2001"},
        {"FormatStandard", "not a number", "not a number"},
        {"Percent", "0.25", "25"},
        {"Percent", "1.5", "150"},
        {"Percent", "abc", ""},
        {"-Percent", "0.25", "75.00"},
        {"-Percent", "1", "0.00"},
        {"-Percent", "x", ""},
        {"PercentComplement", "0.25", "75"},
        {"PercentComplement", "0.4125", "58.75"},
        {"PercentComplement", "x", ""},
        {"-Format0.00##%", "0.25", "75.00%"},
        {"-format0.00##%", "0.3333", "66.67%"},
        {"-Format0.00##%", "1", "0.00%"},
        {"-Format0.00##%", "", ""},
        {"-Format0.00##%", "x", ""},
        {"EnumTable:CA/Filing Status", "", ""},
        {"StreetApt", "", "1 Main St"},
        {"CityStateZip", "", "Troy, NY  12180"},
        {"BothNames", "", "Ann & Bob Lee"},
        {"FirmLine1", "", "F1"},
        {"firmline5", "", "F5"},
        {"ProgramName", "", "2001 Pelory"},
        {"ProgramName1", "", ""},
        {"FolvaneTM", "", "TM"},
        {"BrandelTM", "", ""},
    };
    // The cases run on one unchanged job, so their order does not matter.
    for (const TokenCase &c : cases)
        EXPECT_EQ(Value(c.token, c.value).toStdString(), c.expected) << c.token << " / " << c.value;
    EXPECT_EQ(job.ContextStack, QStringLiteral("PrintReturn"));
}

// A code list's text naming the client's people is a married client's: a
// single client's value takes the next text of its code, or the default.
TEST_F(ItemValuesTest, NamingCaptionsServeAMarriedClient)
{
    // The list holds KY twice, then TN, then the default. For a married client the first KY text
    // is taken; for a single one it names both people and is passed over, so the second KY text
    // serves.
    const char *list = "KY,{TJ} payment:,KY,Own payment:,TN,Total payment:,Payment:";
    struct Case {
        bool married;
        const char *token, *value, *expected;
    };
    // The default is held to the same rule: for OH and a single client "{S} paid" names a person,
    // and the result is empty. Braces around an unknown code stay in the text as they are.
    const Case cases[] = {
        {true, list, "ky", "Ann/Joint payment:"},
        {false, list, "KY", "Own payment:"},
        {true, list, "TN", "Total payment:"},
        {false, list, "OH", "Payment:"},
        {false, "KY,{TJ} payment:,Payment:", "KY", "Payment:"},
        {true, "KY,{T} and {S} ({J}) of {TJ},Payment:", "KY", "Ann and Bob (Joint) of Ann/Joint"},
        {false, "KY,{T} paid,{S} paid", "OH", ""},
        {true, "KY,{X} is no code,Payment:", "KY", "{X} is no code"},
    };
    for (const Case &c : cases) {
        // Married is set for each case because the job is shared and would otherwise keep the last
        // case's state.
        job.Married = c.married;
        EXPECT_EQ(Value(c.token, c.value).toStdString(), c.expected) << c.token << " / " << c.value;
    }
    // The name looks like a code itself. Only the one in the list is replaced, by name, slash and
    // "Joint"; reading the result again would put the name in a second time.
    job.TPFirstName = QStringLiteral("{TJ}"); // a name is put in once, never read again
    job.Married = true;
    EXPECT_EQ(Value("KY,{TJ} payment:", "KY"), QStringLiteral("{TJ}/Joint payment:"));
}

TEST_F(ItemValuesTest, BrandelModeNamesTheAccountantsProgram)
{
    // The mode changes the program's name and swaps which of the two trademark tokens gives "TM";
    // the other becomes empty.
    job.BrandelMode = true;
    EXPECT_EQ(Value("ProgramName", ""), QStringLiteral("Quorrel Organizer"));
    EXPECT_EQ(Value("FolvaneTM", ""), QString());
    EXPECT_EQ(Value("BrandelTM", ""), QStringLiteral("TM"));
}

TEST_F(ItemValuesTest, DateAndTimeTokensIgnoreTheValue)
{
    // The clock is not fixed here, so just the shape is checked: ten characters for a date such as
    // 03/05/2001, and a time ending in AM or PM.
    EXPECT_EQ(Value("Date", "x").size(), 10);
    EXPECT_TRUE(Value("Time", "x").endsWith(QLatin1String("M")));
}

TEST_F(ItemValuesTest, EnumTableLooksUpBoundValues)
{
    PrintDefinitionsFixture fixture;
    // The lookup needs both the attached database and ClientData; the test without them expects an
    // exception.
    fixture.attach(job);
    CClientData clientData;
    job.ClientData = &clientData;
    fixture.client(QStringLiteral("INSERT INTO [Enum Tables] ([State Code], [Table Name], [Enum Code], [Enum Text]) "
                                  "VALUES (?, ?, ?, ?)"),
                   {QStringLiteral("CA"), QStringLiteral("Filing Status"), QStringLiteral("2"), QStringLiteral("Joint")});
    // Apostrophes stand in the state and the code to show that the lookup does not break on them.
    // The table name is empty, which is what a token without a slash asks for.
    fixture.client(QStringLiteral("INSERT INTO [Enum Tables] ([State Code], [Table Name], [Enum Code], [Enum Text]) "
                                  "VALUES (?, ?, ?, ?)"),
                   {QStringLiteral("O'NE"), QString(), QStringLiteral("O'Neil"), QStringLiteral("quoted")});
    EXPECT_EQ(Value("EnumTable:CA/Filing Status", "2"), QStringLiteral("Joint"));
    // A code with no row gives an empty text, not the code and not an error.
    EXPECT_EQ(Value("EnumTable:CA/Filing Status", "3"), QString());
    EXPECT_EQ(Value("EnumTable:O'NE", "O'Neil"), QStringLiteral("quoted"));
}

// An item kept for owners of several kinds is named by the owner its own
// field names and its place in that owner's list, in table order.
TEST_F(ItemValuesTest, ItemOwnerNamesOwnerAndPlace)
{
    PrintDefinitionsFixture fixture;
    fixture.attach(job);
    CClientData clientData;
    job.ClientData = &clientData;
    fixture.client(QStringLiteral("INSERT INTO [Form 171] ([Group Name], [Entity], [Business Name]) VALUES ('General Information', 4, 'Mill')"));
    fixture.client(QStringLiteral("INSERT INTO [Form 231] ([Group Name], [Entity], [Principal Product]) VALUES ('General Information', 4, 'Corn')"));
    const char *home = "INSERT INTO [Form 298] ([Group Name], [Entity], [Sch C Entity], [Sch F Entity]) VALUES ('General Information', ?, ?, ?)";
    // The rows go in as 12, 11, 10, 13, so the place in an owner's list follows the order of
    // insertion and not the entity number. Business 4 owns 12 and 10, which become Home 1 and Home
    // 2; 11 belongs to farm 4 and starts a count of its own.
    for (const QList<Variant> &row : {QList<Variant>{12, 4, Variant()}, QList<Variant>{11, Variant(), 4},
                                      QList<Variant>{10, 4, Variant()}, QList<Variant>{13, 9, Variant()}})
        fixture.client(QString::fromLatin1(home), row);
    // After the group and the caption come the owner fields, each with the number of its kind: 3
    // is a farm, named by its product, and 1 a business, named by its business name. The field
    // that is filled in the item's row decides the owner.
    const char *token = "ItemOwner:Form 298/General Information/Home/Sch F Entity=3/Sch C Entity=1";
    const TokenCase cases[] = {
        {token, "12", "Business: Mill - Home 1"},
        {token, "10", "Business: Mill - Home 2"},
        {token, "11", "Farm: Corn - Home 1"},
        {token, "13", "Business:  - Home 1"}, // an owner since removed
        {token, "99", ""},
        {token, "", ""},
        {"ItemOwner:Form 298/General Information/Home/Sch C Entity=4", "12", ""}, // no such kind
    };
    for (const TokenCase &c : cases)
        EXPECT_EQ(Value(c.token, c.value).toStdString(), c.expected) << c.token << " / " << c.value;
}

TEST_F(ItemValuesTest, EnumTableWithoutClientDataFails)
{
    EXPECT_THROW(Value("EnumTable:CA/Filing Status", "2"), std::exception);
    // An empty value is answered before any lookup, so it does not need client data.
    EXPECT_EQ(Value("EnumTable:CA/Filing Status", ""), QString());
}

} // namespace
