// A partnership and an S corporation K-1 as the K-1 form keeps them go out
// in a recall file, come back through its reader and go out again byte for
// byte.

#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"

namespace {

class PartnerRecallTest : public StoreTest {
protected:
    QStringList Rows(const QString &sql) { return QueryRows(Db(), sql, QStringLiteral("Null")); }

    // Every amount of the K-1 lines, and the identification.
    static constexpr const char *Amounts =
        "[Line 1a],[Line 2],[Line 3],[Line 4a1],[Line 4a2],[Line 4b],[Line 4c],[Line 4d],[Line 4e1],[Line 4e2],"
        "[Line 4e3],[Line 4f],[Line 5a],[Line 6a],[Line 8],[Line 9],[Line 10],[Line 14a],[Line 14b1],[Line 14b2],"
        "[Line 15a],[Line 15b],[Line 15c],[Line 16a],[Line 16b1],[Line 16c]";
    static constexpr const char *Identification =
        "[Code],[Form],[Name of Passthrough Entity],[Employer ID Number],[Classification Code],[TSJ],"
        "[X If 100% Disposition],[Tax Shelter Registration Number]";

    QStringList K1s()
    {
        return Rows(QStringLiteral("SELECT ") + Identification + "," + Amounts + ",[Line 1a - P],[Line 16c - P] " +
                    "FROM [K-1 Data] INNER JOIN [K-1 Data2] ON [K-1 Data].[Entity] = [K-1 Data2].[Entity] "
                    "ORDER BY [K-1 Data].[Entity]");
    }
};

TEST_F(PartnerRecallTest, K1sOfTheFormRoundTrip)
{
    store->SetTpName("Pat", "Lee");
    store->SetTpSSN("123-45-6789");
    ASSERT_TRUE(store->FileSave());
    Run(QStringLiteral("INSERT INTO [K-1 Data] ([Entity],") + Identification +
        ") VALUES (1,'P','1065','Acme LP','12-3456789','3','J','X','TS-889')");
    Run(QStringLiteral("INSERT INTO [K-1 Data2] ([Entity],") + Amounts +
        ",[Line 1a - P],[Line 16c - P]) VALUES (1,-1500,2,3,41,42,43,44,45,46,47,48,49,5,6,8,9,10,141,1421,1422,"
        "151,152,153,161,162,163,-900,160)");
    Run(QStringLiteral("INSERT INTO [K-1 Data] ([Entity],") + Identification +
        ") VALUES (2,'S','1120S','Zeta Inc','98-7654321','1','T',Null,Null)");
    Run("INSERT INTO [K-1 Data2] ([Entity],[Line 1a],[Line 16a]) VALUES (2,2500.5,-75)");
    RecallRoundTrip(QStringLiteral("partner.r1i"),
                    {.kept = [this] { return K1s(); },
                     // Read back as the accountant's K-1s.
                     .readBack = [this] {
                         EXPECT_EQ(Rows("SELECT [Proformaed] FROM [K-1 Data] ORDER BY [Entity]"),
                                   (QStringList{"True", "True"}));
                     }});
}

} // namespace
