// TXF files as finance programs write them today.

#include "tests/PLGlobal/interchange/TxfImportFixture.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "tests/PLGlobal/interchange/FileAmounts.h"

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

// State estimated payments carry their date, amount (an expense: a payment
// is negative) and state: each lands with its state's estimated payments,
// the state added to the client's states; the summary after them is
// dropped. One that names no state is the home state's. Money back is no
// payment: it is refused with its field and value; a payment of zero is a
// slot not paid and adds no row.
TEST_F(TxfImportTest, StateEstimatedPaymentsLandWithTheirStates)
{
    const QByteArray payments =
        Header() +
        Record('D', 522, 1, {"D01/16/2001", "$-200.00", "POH", FixedX("01/16/2001", "-200.00", "", "Ohio Treasurer")}) +
        Record('D', 522, 1, {"D04/16/2001", "$-150.00", "PCalifornia", FixedX("04/16/2001", "-150.00", "", "FTB")}) +
        Record('D', 522, 1, {"D06/15/2001", "$-200.00", "Poh", FixedX("06/15/2001", "-200.00", "", "Ohio Treasurer")}) +
        Record('D', 522, 1, {"D07/02/2001", "$+25.00", "POH"}) + // money back
        Record('D', 522, 1, {"D08/01/2001", "$0.00", "POH"}) +
        Record('D', 522, 1, {"D08/01/2001", "$0", "PWV"}) +
        Record('D', 522, 1, {"D04/16/2001", "$-80.00", "PNH"}) +
        Record('D', 522, 1, {"D09/17/2001", "$-75.00", "P"}) +
        Record('S', 522, 1, {"$-680.00", "POH"});
    script.answer(vbOK);
    ASSERT_TRUE(store->ImportTXF(TxfFile(payments)));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              "Could not assign value.\nTable:  State Estimated Payments\nField:  Amount - T\nValue:  +25.00");
    EXPECT_EQ(Rows("SELECT [State Name],[State Code] FROM [State Tax Info]"),
              (QStringList{"Ohio|OH", "California|CA", "New Hampshire (Interest and Dividends)|NH"}));
    const QString estimates = "SELECT [State Name],[State Code],[Payment #],[Amount - T],Format([Date - T],'mm/dd/yyyy') "
                              "FROM [State Estimated Payments]";
    EXPECT_EQ(Rows(estimates), (QStringList{"Ohio|OH|1|200|01/16/2001", "California|CA|1|150|04/16/2001",
                                            "Ohio|OH|2|200|06/15/2001",
                                            "New Hampshire (Interest and Dividends)|NH|1|80|04/16/2001"}));
    // Dates are stored as dates, as typed ones and recalled ones are: a date finds them.
    EXPECT_EQ(Rows("SELECT [State Name] FROM [State Estimated Payments] WHERE [Date - T] = #4/16/2001#"),
              (QStringList{"California", "New Hampshire (Interest and Dividends)"}));
    EXPECT_EQ(Rows("SELECT Count(*) FROM [State Estimated Payments] WHERE [Date - T] > #6/1/2001#"), QStringList{"1"});
    EXPECT_TRUE(Rows("SELECT * FROM [Form 131]").isEmpty());
    store->FileClose(true);

    // With a home state, the payment without one is the home state's.
    RunOnClosedFile(MasterTemplate(),
                    {"INSERT INTO [Form 101] ([Group Name],[Group ID],[State]) VALUES ('Taxpayer',1,'OH')"});
    ASSERT_TRUE(store->ImportTXF(TxfFile(Header() + Record('D', 522, 1, {"D09/17/2001", "$-75.00", "P"}) +
                                             Record('D', 522, 1, {"D01/15/2002", "$-60.00"}),
                                         "jones.txf")));
    EXPECT_EQ(Rows("SELECT [State Name] FROM [State Tax Info]"), QStringList{"Ohio"});
    EXPECT_EQ(Rows(estimates), (QStringList{"Ohio|OH|1|75|09/17/2001", "Ohio|OH|2|60|01/15/2002"}));
}

// A payment the store cannot hold exactly (beyond the currency range, a
// fifth decimal, or a cent value a stored amount would not give back) is
// told and skipped: its state is not added, and the records after it are
// imported.
TEST_F(TxfImportTest, APaymentTheStoreCannotHoldIsToldAndSkipped)
{
    const std::vector<std::pair<QByteArray, QByteArray>> refused = {
        {"-1e300", "PA"},
        {"-922,337,203,685,477.5809", "KY"},
        {"-12.00005", "MD"},
        {"-549,755,813,888.07", "NJ"},
        {"-600,000,000,000.06", "NY"},
    };
    QByteArray payments = Header();
    for (const auto &[amount, state] : refused)
        payments += Record('D', 522, 1, {"D04/16/2001", "$" + amount, "P" + state});
    payments += Record('D', 522, 1, {"D04/16/2001", "$-549,755,813,887.07", "PNJ"}) +
                Record('D', 522, 1, {"D04/16/2001", "$-150.00", "POH"}) +
                Record('D', 280, 1, {"$-100.00", "XRed Cross"});
    for (size_t i = 0; i < refused.size(); ++i)
        script.answer(vbOK);
    ASSERT_TRUE(store->ImportTXF(TxfFile(payments)));
    ASSERT_EQ(script.shown().size(), qsizetype(refused.size()));
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(script.shown().at(qsizetype(i)).text,
                  QStringLiteral("Could not assign value.\nTable:  State Estimated Payments\nField:  Amount - T\nValue:  ") +
                      QString::fromLatin1(refused[i].first));
    EXPECT_EQ(Rows("SELECT [State Name] FROM [State Tax Info]"), (QStringList{"New Jersey", "Ohio"}));
    EXPECT_EQ(Rows("SELECT [State Code],[Amount - T] FROM [State Estimated Payments]"),
              (QStringList{"NJ|549755813887.07", "OH|150"}));
    EXPECT_EQ(Rows("SELECT [Description],[Amount] FROM [Form 133]"), QStringList{"Red Cross|100"});
}

// An amount with more decimals than the store keeps (four) would be stored
// rounded: a state payment's is told and skipped with its state, another
// record's is told and the record skipped; four decimals go in as they are.
TEST_F(TxfImportTest, AnAmountFinerThanTheStoreIsToldAndSkipped)
{
    const QByteArray payments = Header() +
                                Record('D', 522, 1, {"D04/16/2001", "$-0.00005", "PPA"}) +
                                Record('D', 522, 1, {"D04/16/2001", "$-12.34567", "PNJ"}) +
                                Record('D', 522, 1, {"D04/16/2001", "$-12.3456", "POH"}) +
                                Record('D', 280, 1, {"$-100.000001", "XRed Cross"}) +
                                Record('D', 280, 1, {"$-0.00001", X("St. Mary's Church")}) +
                                Record('D', 280, 1, {"$-40.1250", X("St. Mary's Church")}) +
                                Record('D', 280, 1, {"$-1.99999", X("St. Mary's Church")});
    for (int i = 0; i < 5; ++i)
        script.answer(vbOK);
    ASSERT_TRUE(store->ImportTXF(TxfFile(payments)));
    QStringList told;
    for (const auto &box : script.shown())
        told << box.text.section(QLatin1Char('\n'), -2);
    EXPECT_EQ(told, (QStringList{"Field:  Amount - T\nValue:  -0.00005", "Field:  Amount - T\nValue:  -12.34567",
                                 "Field:  Amount\nValue:  -100.000001", "Field:  Amount\nValue:  -0.00001",
                                 "Field:  Amount\nValue:  -1.99999"}));
    EXPECT_EQ(Rows("SELECT [State Name] FROM [State Tax Info]"), QStringList{"Ohio"});
    EXPECT_EQ(Rows("SELECT [State Code],[Amount - T] FROM [State Estimated Payments]"), QStringList{"OH|12.3456"});
    EXPECT_EQ(Rows("SELECT [Description],[Amount] FROM [Form 133]"), QStringList{"St. Mary's Church|40.125"});
}

// An amount is stored digit for digit as the file writes it, or refused: told
// with its field and the amount as written, and its record skipped before a
// row is added or changed. A sum the store cannot keep is refused the same way.
TEST_F(TxfImportTest, AnAmountIsStoredAsWrittenOrRefusedWithoutARow)
{
    // An amount bound for a text column (the payer) keeps every digit too.
    QByteArray text = Header() + Record('S', 907, 1, {"$-12345678901.23456", "$5"});
    QStringList stored{"|5"}, told;
    for (size_t i = 0; i < FileAmounts().size(); ++i) {
        const FileAmount &amount = FileAmounts()[i];
        const QByteArray bank = "Bank " + QByteArray::number(qsizetype(i));
        text += Record('D', 901, 1, {"$" + amount.written.toLatin1(), X(bank)});
        if (amount.kept.isEmpty())
            told << "Could not assign value.\nForm:  900\nGroup ID:  9001\nField:  Amount\nValue:  " + amount.written;
        else // without its sign, as every amount line
            stored << QString::fromLatin1(bank) + QLatin1Char('|') + QString(amount.kept).remove(QLatin1Char('-'));
    }
    // A sum past what a stored amount gives back leaves the row as it was.
    text += Record('D', 901, 1, {"$600000000000", X("Bank S")}) + Record('D', 901, 1, {"$0.06", X("Bank S")});
    stored << "Bank S|600000000000";
    told << "Could not assign value.\nForm:  900\nGroup ID:  9001\nField:  Amount\nValue:  0.06";
    EXPECT_EQ(ImportTelling(text, told.size()), told);
    EXPECT_EQ(Rows("SELECT [Description],[Amount] FROM [Form 900]"), stored);
    EXPECT_EQ(Rows("SELECT [Payer] FROM [Form 900] WHERE [Payer] IS NOT NULL"), QStringList{"12345678901.23456"});
}

// A number other than an amount (a count) is stored as the file writes it,
// and a summary adds it to the row's as written; any other form of a
// number ("&H32", "5E1") is told with its field and value, never read as
// the language reads it.
TEST_F(TxfImportTest, ANumberIsStoredAsWrittenOrTold)
{
    RunOnClosedFile(MasterTemplate(), {"INSERT INTO [Txf Info] ([Ref Number],[Type],[Group ID],"
                                       "[Value 1 Field Index]) VALUES (909,1,9011,2)"});
    QByteArray text = Header() + Record('S', 909, 1, {"P7"});
    QStringList told;
    QString sum = "7";
    // A count's fraction is refused too, never rounded.
    std::vector<FileAmount> numbers = FileNumbers();
    numbers.insert(numbers.end(), FileWholeNumbers().begin(), FileWholeNumbers().end());
    for (const auto &[number, kept] : numbers) {
        text += Record('S', 909, 1, {"P" + number.toLatin1()});
        if (kept.isEmpty())
            told << "Could not assign value.\nForm:  901\nGroup ID:  9011\nField:  Count\nValue:  " + number.trimmed();
        else
            sum = QString::number(sum.toInt() + kept.toInt());
    }
    EXPECT_EQ(ImportTelling(text, told.size()), told);
    EXPECT_EQ(Rows("SELECT [Count] FROM [Form 901]"), QStringList{sum});
}

// A summary's amount given in a "P" line adds to the row's in any form an
// amount is written ("1,000", "$5", "(5)"), never replaces it; one the
// column cannot keep ("$.50000") is told and its record skipped, never
// written as a row without its amount.
TEST_F(TxfImportTest, ASummarysAmountInAnyWrittenFormAddsToItsRow)
{
    const QByteArray text = Header() + Record('D', 901, 1, {"P$.50000", X("Bank Z")}) + Record('S', 902, 1, {"P7"}) +
                            Record('S', 902, 1, {"P1,000"}) + Record('S', 902, 1, {"P$5"}) +
                            Record('S', 902, 1, {"P(2)"}) + Record('S', 902, 1, {"P10"});
    EXPECT_EQ(ImportTelling(text, 1),
              QStringList{"Could not assign value.\nForm:  900\nGroup ID:  9001\nField:  Amount\nValue:  $.50000"});
    EXPECT_EQ(Rows("SELECT [Description] FROM [Form 900]"), QStringList{});
    EXPECT_EQ(Rows("SELECT [Amount] FROM [Form 901]"), QStringList{"1020"});
}

// Writers that put the payee alone on the X line.
TEST_F(TxfImportTest, AShortPayeeLineIsTheDescription)
{
    const QByteArray text = Header() +
                            Record('D', 280, 1, {"$-100.00", "XSt. Mary's Church"}) +
                            Record('D', 280, 1, {"$-40.00", "X  st. mary's church  "}) +
                            Record('D', 280, 1, {"$-25.00", "X" + QByteArray(46, ' ') + "x"}) + // reaches no window
                            Record('D', 280, 1, {"$-10.00", X("Red Cross")});
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    EXPECT_EQ(Rows("SELECT [Description],[Amount] FROM [Form 133]"),
              (QStringList{"St. Mary's Church|140", "x|25", "Red Cross|10"}));
}

// A record ends at a line that begins with "^", one the import skips (an
// unknown reference, the header) too: the record after an end line "^ "
// is imported, never swallowed with the one skipped.
TEST_F(TxfImportTest, ARecordSkippedEndsAtItsEndLineWithTrailingBlanks)
{
    QByteArray unknown = Record('D', 9999, 1, {"$5"});
    unknown.replace("^\r\n", "^ \r\n");
    QByteArray header = Header();
    header.replace("^\r\n", "^ \r\n");
    const QByteArray text = header + Record('D', 280, 1, {"$-40.00", X("Red Cross")}) + unknown +
                            Record('D', 280, 1, {"$-10.00", X("Salvation Army")});
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    EXPECT_EQ(Rows("SELECT [Description],[Amount] FROM [Form 133]"),
              (QStringList{"Red Cross|40", "Salvation Army|10"}));
}

// Summaries that name their payer or item in a "P" line: a row each, the
// same name adding up under its first spelling; one without a name keeps
// going into the first row.
TEST_F(TxfImportTest, SummariesWithTheirOwnPayersKeepTheirOwnRows)
{
    const QByteArray text = Header() +
                            Record('S', 287, 1, {"$41.50", "PFirst National Bank"}) +
                            Record('S', 287, 1, {"$1200.07", "PO'Brien Savings & Loan"}) +
                            Record('S', 287, 1, {"$8.50", "Pfirst national bank"}) +
                            Record('S', 287, 1, {"$1.00"}) +
                            "TS\r\nN302\r\nC1\r\nL1\r\n$45.99\r\nPSoftware subscriptions\r\n^\r\n"
                            "TS\r\nN302\r\nC1\r\nL2\r\n$120.00\r\nPContinuing education\r\n^\r\n"
                            "TS\r\nN302\r\nC1\r\nL3\r\n$4.01\r\nPSoftware subscriptions\r\n^\r\n";
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    EXPECT_EQ(Rows("SELECT [Source],[Savings/Loans Bank and Other] FROM [Form 152]"),
              (QStringList{"First National Bank|51", "O'Brien Savings & Loan|1200.07"}));
    EXPECT_EQ(Rows("SELECT [Entity],[Description],[Amount] FROM [Form 172]"),
              (QStringList{"1|Software subscriptions|50", "1|Continuing education|120"}));
}

// A file without copy lines: the question names the line and what is
// wrong with it; the other faults of a record's lines likewise.
TEST_F(TxfImportTest, ABadLineIsNamedInPlainWords)
{
    const QList<std::pair<QByteArray, QString>> cases{
        {"TD\r\nN321\r\nP1.5 BTC\r\nD01/05/2001\r\n^\r\n",
         "Line 7 of the file, \"P1.5 BTC\", is a value line before the record's copy line (the \"C\" line that "
         "names which copy of the item the record is)."},
        {Record('S', 902, 1, {"$5"}) + Record('S', 902, 2, {"$twelve"}),
         "Line 15 of the file, \"$twelve\", is an amount line whose amount is not a number."},
        {"TS\r\nN902\r\nC1x\r\n^\r\n",
         "Line 7 of the file, \"C1x\", is a copy line whose copy number is not a whole number."},
        // Numbers as the file writes them: a radix or an exponent is none.
        {"TS\r\nN902\r\nC&H1\r\n^\r\n",
         "Line 7 of the file, \"C&H1\", is a copy line whose copy number is not a whole number."},
        {"TS\r\nN902\r\nC1E0\r\n^\r\n",
         "Line 7 of the file, \"C1E0\", is a copy line whose copy number is not a whole number."},
        {"TS\r\nN&H386\r\nC1\r\n$5\r\n^\r\n",
         "Line 6 of the file, \"N&H386\", is a reference line whose reference number is not a whole number."},
        {"TS\r\nN9.02E2\r\nC1\r\n$5\r\n^\r\n",
         "Line 6 of the file, \"N9.02E2\", is a reference line whose reference number is not a whole number."},
        // A whole number has no fraction: never rounded (N287.5 filed the
        // record under reference 288).
        {"TS\r\nN287.5\r\nC1\r\n$12.50\r\n^\r\n",
         "Line 6 of the file, \"N287.5\", is a reference line whose reference number is not a whole number."},
        {"TS\r\nN902\r\nC2.675\r\n^\r\n",
         "Line 7 of the file, \"C2.675\", is a copy line whose copy number is not a whole number."},
    };
    for (const auto &[records, problem] : cases) {
        SCOPED_TRACE(records.toStdString());
        const QString file = TxfFile(Header() + records);
        DialogScript boxes;
        boxes.answer(vbNo);
        EXPECT_FALSE(store->ImportTXF(file));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text,
                  QStringLiteral("An error occurred attempting to import the file ") + file +
                      QStringLiteral(".\n\nError: \t\t") + problem +
                      QStringLiteral("\nProcedure: \tImportTXF\n\nContinue procedure?"));
    }
}

// Every style of line end reads the same records, also where a line end
// falls on the border of the reader's 64 KB chunks, and without a final one.
TEST_F(TxfImportTest, EveryLineEndStyleReadsTheSameRecords)
{
    const QByteArray records = Record('D', 280, 1, {"$-100.00", "XRed Cross"}) +
                               Record('S', 287, 1, {"$41.50", "PFirst National Bank"}) +
                               "TS\r\nN287\r\nC1\r\nL1\r\n$1.25\r\nPO'Brien Savings & Loan";
    for (const QByteArray ending : {"\r\n", "\n", "\r"}) {
        for (const int padding : {0, 65536 - 8, 65536 - 9}) {
            SCOPED_TRACE(std::to_string(ending.size()) + " " + std::to_string(padding));
            QByteArray text = "V042\r\nA" + QByteArray(padding, 'x') + "\r\nD12/31/2001\r\n^\r\n" + records;
            text.replace("\r\n", ending);
            ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
            EXPECT_EQ(Rows("SELECT [Description],[Amount] FROM [Form 133]"), QStringList{"Red Cross|100"});
            EXPECT_EQ(Rows("SELECT [Source],[Savings/Loans Bank and Other] FROM [Form 152]"),
                      (QStringList{"First National Bank|41.5", "O'Brien Savings & Loan|1.25"}));
            store->FileClose(true);
            FileUtilities::DeleteFile(NewDatabase());
        }
    }
}
