// TXF files as finance programs write them today.

#include "tests/PLGlobal/interchange/TxfImportFixture.h"

namespace {

// A transaction line of a fixed-width export: date, amount, an action word
// from character 44, the payee in the window from character 49 (after the
// action word when that reaches it) and the memo.
QByteArray FixedX(const QByteArray &date, const QByteArray &amount, const QByteArray &action, const QByteArray &payee,
                  const QByteArray &memo = {})
{
    QByteArray line = ("X" + date.leftJustified(10) + " " + amount.rightJustified(12)).leftJustified(43) + action;
    if (line.size() > 48)
        line += ' ';
    return (line.leftJustified(48) + payee).leftJustified(88) + memo;
}

} // namespace

// A fixed-width export with details before their summaries: the rows it
// makes stay exactly as they are.
TEST_F(TxfImportTest, AFixedWidthExportMakesTheSameRows)
{
    const QByteArray text =
        "V042\r\nAFixed width export\r\nD02/14/2002\r\n^\r\n" +
        Record('S', 460, 1, {"$52000.00"}) + Record('S', 461, 1, {"$-8000.00"}) + Record('S', 464, 1, {"$-1500.00"}) +
        Record('D', 287, 1, {"$41.50", "PFirst National Bank", FixedX("01/31/2001", "41.50", "", "First National Bank")}) +
        Record('D', 287, 1, {"$12.25", "PFirst National Bank", FixedX("02/28/2001", "12.25", "Int", "First National Bank")}) +
        Record('D', 287, 1, {"$100.07", "PO'Brien Savings & Loan",
                             FixedX("12/31/2001", "100.07", "", "O'Brien Savings & Loan", "year end")}) +
        Record('S', 287, 1, {"$153.82", "PInterest"}) +
        Record('D', 280, 1, {"$-100.00", FixedX("03/01/2001", "-100.00", "Checks", "Red Cross")}) +
        Record('D', 280, 1, {"$-50.00", FixedX("05/01/2001", "-50.00", "1044", "St. Mary's Church", "building fund")}) +
        Record('D', 280, 1, {"$-25.00", FixedX("09/01/2001", "-25.00", "1071", "Red Cross")}) +
        Record('S', 280, 1, {"$-175.00"}) +
        Record('D', 521, 1, {"D04/16/2001", "$-2000.00", FixedX("04/16/2001", "-2000.00", "", "IRS")}) +
        Record('D', 521, 1, {"D06/15/2001", "$-2000.00", FixedX("06/15/2001", "-2000.00", "", "IRS")}) +
        Record('D', 302, 1, {"$45.99", FixedX("02/02/2001", "45.99", "", "Software subscriptions")}) +
        Record('D', 302, 1, {"$120.00", FixedX("07/07/2001", "120.00", "", "Continuing education")}) +
        Record('D', 302, 1, {"$10.00", FixedX("08/08/2001", "10.00", "", "Software subscriptions")}) +
        Record('S', 302, 1, {"$175.99"}) +
        Record('D', 475, 1, {"$12000.00", FixedX("12/31/2001", "12000.00", "", "Fidelity Investments")}) +
        Record('D', 529, 1, {"$-1200.00", FixedX("12/31/2001", "-1200.00", "", "Fidelity Investments")}) +
        Record('S', 276, 1, {"$2400.00"}) + Record('S', 283, 1, {"$9100.00"});
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    EXPECT_TRUE(script.shown().isEmpty());
    QStringList rows;
    for (const char *table : {"Form 131", "Form 132", "Form 133", "Form 152", "Form 172", "Form 332", "Form 352",
                              "Form 353", "State Tax Info", "State Estimated Payments"})
        for (const QString &row : Rows(QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(table))))
            rows << QLatin1String(table) + QLatin1Char(':') + row;
    EXPECT_EQ(rows, (QStringList{
                        "Form 131:RE Taxes|1313|||2400|||||1",
                        "Form 132:Home Mortgage Interest - Financial Institution|1321|||9100||||||||||||||1",
                        "Form 133:Cash 50%|1331||Red Cross|125|||||||1",
                        "Form 133:Cash 50%|1331||St. Mary's Church|50|||||||2",
                        "Form 152:Interest Income|1521|||||||||||||||||||||||||||First National Bank|53.75||||||||1||",
                        "Form 152:Interest Income|1521|||||||||||||||||||||||||||O'Brien Savings & Loan|100.07||||||||2||",
                        "Form 172:Expenses|17222|1|Software subscriptions|55.99||||1",
                        "Form 172:Expenses|17222|1|Continuing education|120||||2",
                        "Form 332:Federal Tax Payments|3321|2000|04/16/2001||||||||1||||",
                        "Form 332:Federal Tax Payments|3321|2000|06/15/2001||||||||2||||",
                        "Form 352:Wages|3521|T|||||52000||8000||||||||||||||||||||||||1500|||||||||||1",
                        "Form 353:Pension & Annuity Income|3531||Fidelity Investments|12000||||1200||||||||||||||||1",
                    }));
}
