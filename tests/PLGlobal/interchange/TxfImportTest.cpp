// TXF import into a new client file.

#include "tests/PLGlobal/interchange/TxfImportFixture.h"

// Runs small TXF texts, built from Header, Record and X, through the store's ImportTXF and checks
// what ends up in the new client file by querying its form tables. References 901 to 908 are the
// fixture's own and write to forms 900 and 901; the other numbers rely on the rows the master
// template already has. Message boxes are answered in advance through a script, so the number of
// answers must match the boxes expected. A client file stays open after a successful import, so a
// test that imports twice calls FileClose(true) in between.
TEST_F(TxfImportTest, RefusedHeadersLeaveNoDatabase)
{
    // In order: the D line before the A line, a first line that is not V, a header cut off before
    // its D and ^ lines, and an empty file. The header is judged by the order of its lines as well
    // as by their letters.
    const QList<QByteArray> texts{"V042\r\nD12/31/2001\r\nAOrganizer\r\n^\r\n", "X042\r\nA\r\nD\r\n^\r\n",
                                  "V042\r\nA\r\n", ""};
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString file = TxfFile(text);
        // A script of its own for each text starts the count of boxes at zero, so the check for
        // exactly one box holds in each pass.
        DialogScript boxes;
        boxes.answer(vbOK);
        EXPECT_FALSE(store->ImportTXF(file));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().last().text,
                  QStringLiteral("The file '") + file + QStringLiteral("' does not appear to be valid TXF file."));
        EXPECT_EQ(boxes.shown().last().icon, vbCritical);
        // The refusal must come before a client file is created, or a bad file would use up a
        // client number.
        EXPECT_FALSE(QFileInfo::exists(NewDatabase()));
        EXPECT_TRUE(store->FileName().isEmpty());
        // The handle count reads /proc/self/fd, so a TXF file left open on the refusal path shows
        // up here.
        EXPECT_EQ(OpenHandles(file), 0);
    }
}

// A header with no records is a valid import: it makes a client file with a lone taxpayer and no
// form rows. The letters V, A and D are accepted in lower case too.
TEST_F(TxfImportTest, HeaderOnlyFileInLowerCaseMakesAnEmptyClientFile)
{
    QList<int> values;
    QObject::connect(store.get(), &CClientData::ProgressChanged, [&](int progress) { values << progress; });
    ASSERT_TRUE(store->ImportTXF(TxfFile("v042\r\na\r\nd\r\n^\r\n")));
    // With no records nothing is reported between 5, where the records start, and 98. The closing
    // 0 resets the progress display.
    EXPECT_EQ(values, (QList<int>{0, 1, 5, 98, 0}));
    EXPECT_EQ(store->FileName(), NewDatabase());
    EXPECT_EQ(store->DatabaseName(), NewDatabase());
    EXPECT_TRUE(Rows("SELECT * FROM [Form 900]").isEmpty());
    // The text after the bar is empty: without a spouse's record no filing status is set.
    EXPECT_EQ(Rows("SELECT [Group Name],[Filing Status] FROM [Form 101]"), QStringList{"Taxpayer|"});
    EXPECT_FALSE(store->GetOptionsEntry("PL Version").toString().isEmpty());
    EXPECT_EQ(store->GetOptionsEntry("File Date Time").toString(), QDate::currentDate().toString("MM/dd/yy"));
    ASSERT_NE(store->ProcessingInfo, nullptr);
    EXPECT_FALSE(store->IsImport());
}

// Details of one reference and copy add up in the row of their description, compared without
// regard to case, and the first spelling stays: 100.50 + 25 = 125.5 under "Acme Bank". The sign of
// an amount is dropped. The summary of 132.50 is the total of the three details (125.50 + 7), so
// writing it as well would count the money twice.
TEST_F(TxfImportTest, DetailsAccumulateByDescriptionAndSuppressTheirSummary)
{
    QList<int> values;
    QObject::connect(store.get(), &CClientData::ProgressChanged, [&](int progress) { values << progress; });
    const QByteArray text = Header() +
                            Record('D', 901, 1, {"$-100.50", X("Acme Bank")}) +
                            Record('D', 901, 1, {X("ACME BANK"), "$25"}) +
                            Record('D', 901, 3, {"$7", X("Other Bank")}) +
                            Record('S', 901, 1, {"$132.50"}) +
                            Record('D', 902, 1, {"$1000"}) +   // dropped: no description column
                            Record('S', 902, 1, {"$40", "PFirst"}) +
                            Record('S', 902, 1, {"$2.25", "PSecond"}) +
                            Record(' ', 902, 1, {"$1"});         // no type after a detail of 902: dropped
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    // The copy number becomes the entity, so copy 3 has a row of its own with entity 3.
    EXPECT_EQ(Rows("SELECT [Group Name],[Group ID],[Entity],[Description],[Amount] FROM [Form 900]"),
              (QStringList{"Detailed|9001|1|Acme Bank|125.5", "Detailed|9001|3|Other Bank|7"}));
    // The two summaries of 902 meet in one row: amounts add up, 40 + 2.25 = 42.25, while a text
    // replaces the one before it, so "Second" stays. The dropped detail of 1000 does not hold back
    // these summaries, because 902 has no description column.
    EXPECT_EQ(Rows("SELECT [Group Name],[Description],[Amount] FROM [Form 901]"),
              (QStringList{"Summary|Second|42.25"}));
    // One event per record, rising to 88.
    ASSERT_EQ(values.size(), 3 + 8 + 2);
    // The list is three opening values (0, 1, 5), eight record values, then 98 and 0. The sorted
    // range starts at the 5 and ends with the eighth record's 88.
    EXPECT_EQ(values.mid(3, 8).last(), 88);
    EXPECT_TRUE(std::is_sorted(values.begin() + 2, values.begin() + 11));
}

// An action word at characters 44 to 49 (a finance program's "Checks",
// "Spent") ends inside the description window: its tail is not the name.
TEST_F(TxfImportTest, XDescriptionsDropTheWordTheirWindowCuts)
{
    // "X" and 42 blanks fill 43 characters, so "Checks" stands at 44 to 49 and only its "s" falls
    // inside the description, which starts at 49. "s Church of St. Mary" must become "Church of
    // St. Mary". In the fourth record the "x" is the 48th character and the window starts with a
    // blank, so there only trimming is needed. The last record leaves nothing but the "s", which
    // gives an empty description while its amount is still written.
    const QByteArray padded = "X" + QByteArray(42, ' ');
    const QByteArray text = Header() +
                            Record('D', 901, 1, {"$10", X("Acme Bank")}) +
                            Record('D', 901, 2, {"$20", padded + "Checks Church of St. Mary"}) +
                            Record('D', 901, 3, {"$30", padded + "Spents Bank Charges"}) +
                            Record('D', 901, 4, {"$40", "X" + QByteArray(46, ' ') + "x Lone"}) +
                            Record('D', 901, 5, {"$50", padded + "Checks"});
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    EXPECT_EQ(Rows("SELECT [Entity],[Description],[Amount] FROM [Form 900]"),
              (QStringList{"1|Acme Bank|10", "2|Church of St. Mary|20", "3|Bank Charges|30", "4|Lone|40", "5||50"}));
}

// A summary whose description matches no row is written to the first row of its group instead of
// adding one. To see this the summary must first get past the rule that drops summaries after
// details of the same reference, which is why the two imports differ by one record.
TEST_F(TxfImportTest, SummaryAfterAFruitlessSearchGoesToTheFirstRow)
{
    // Form 900 'Detailed' through reference 907 (no description column) and 901.
    const QByteArray text = Header() +
                            Record('D', 901, 1, {"$10", X("First")}) +
                            Record('D', 901, 1, {"$20", X("Second")}) +
                            Record('S', 901, 1, {"$5", X("Third")});
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    // The summary follows details of its reference: dropped.
    EXPECT_EQ(Rows("SELECT [Description],[Amount] FROM [Form 900]"), (QStringList{"First|10", "Second|20"}));
    // The store refuses to import while a client file is open, so the first one is closed before
    // the second import.
    store->FileClose(true);

    // The detail of 907 writes nothing itself, as 907 has no description column, but 901 is then
    // no longer the last detail reference. The summary is now taken: no row is called "Third", so
    // it goes to the first row, where 10 + 5 = 15 and the text "First" is replaced.
    const QByteArray summaries = Header() +
                                 Record('D', 901, 1, {"$10", X("First")}) +
                                 Record('D', 901, 1, {"$20", X("Second")}) +
                                 Record('D', 907, 1, {"$1"}) + // resets the last detail reference
                                 Record('S', 901, 1, {"$5", X("Third")});
    ASSERT_TRUE(store->ImportTXF(TxfFile(summaries)));
    EXPECT_EQ(Rows("SELECT [Description],[Amount] FROM [Form 900]"), (QStringList{"Third|15", "Second|20"}));
}

// For references with a tax class the entity is not the copy number: each new combination of
// class, sub class and copy takes the next number. W2/T copy 7 is 1, W2/S copy 7 is 2 and W2/T
// copy 2 is 3. Reference 908 shares class and copy with the first record, so its detail also
// belongs to entity 1.
TEST_F(TxfImportTest, TaxClassesNumberEntitiesAndFindTheirRowsByEntity)
{
    const QByteArray text = Header() +
                            Record('S', 903, 7, {"$100"}) +   // W2 T copy 7: entity 1
                            Record('D', 908, 7, {"$1", X("Extra")}) + // detail: a new row of entity 1
                            Record('S', 904, 7, {"$200"}) +   // W2 S copy 7: entity 2
                            Record('S', 903, 2, {"$300"}) +   // W2 T copy 2: entity 3
                            Record('S', 904, 7, {"$5"});      // entity 2's row, not the row in its place
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    // Entity 2 is in the third row because entity 1 has two. The last record must find it by its
    // entity: 200 + 5 = 205. Taking the second row would have added the 5 to the "Extra" row. That
    // row has no TSJ because the assignments name only 903 and 904.
    EXPECT_EQ(Rows("SELECT [Group Name],[Entity],[Amount],[TSJ] FROM [Form 900]"),
              (QStringList{"Classed|1|100|T", "Classed|1|1|", "Classed|2|205|S", "Classed|3|300|T"}));
    // A value of S assigned to TSJ is what makes the client married: a Spouse row is added and the
    // Taxpayer row gets filing status 2.
    EXPECT_TRUE(store->IsMarried());
    EXPECT_EQ(Rows("SELECT [Group Name],[Group ID],[Filing Status] FROM [Form 101]"),
              (QStringList{"Taxpayer|1|2", "Spouse|2|"}));
}

// The same store imports both files, so what it learned about a spouse in the first must be
// forgotten before the second. Otherwise jones.txf, which has only taxpayer records, would also
// get a Spouse row and filing status 2.
TEST_F(TxfImportTest, SingleClientAfterAMarriedOneGetsNoSpouse)
{
    ASSERT_TRUE(store->ImportTXF(TxfFile(Header() + Record('S', 904, 1, {"$200"}))));
    EXPECT_EQ(Rows("SELECT [Group Name] FROM [Form 101]"), (QStringList{"Taxpayer", "Spouse"}));
    store->FileClose(true);

    ASSERT_TRUE(store->ImportTXF(TxfFile(Header() + Record('S', 903, 1, {"$100"}), "jones.txf")));
    EXPECT_EQ(Rows("SELECT [Group Name],[Filing Status] FROM [Form 101]"), QStringList{"Taxpayer|"});
    EXPECT_FALSE(store->IsMarried());
}

// Values go to columns by their position in the record, and the letter of the line decides the
// conversion: an amount loses its blank, sign and thousands comma, and a date is padded to
// two-digit parts, 3/7/1 becoming 03/07/01. Reference 907 takes four values, so "PFifth" is
// ignored.
TEST_F(TxfImportTest, ValuesAreConvertedByTheirLineCode)
{
    // 907: P payer, $ amount, D date, and a fourth value into Description.
    const QByteArray text = Header() +
                            Record('S', 907, 1, {"P  Payer Inc  ", "$ -1,250.125", "D 3/7/1", "PFourth", "PFifth"}) +
                            Record('S', 907, 2, {"PBad Date", "$0", "D2/30/2001"});
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    // Copy 2 shares the row here. Its payer replaces "Payer Inc", its $0 adds nothing to 1250.125,
    // and 2/30/2001 is not a date, so the first record's date stays. It has no fourth value, so
    // "Fourth" stays too.
    EXPECT_EQ(Rows("SELECT [Payer],[Amount],[Date],[Description] FROM [Form 900]"),
              (QStringList{"Bad Date|1250.125|03/07/01|Fourth"}));
}

// Four ways a record can write nothing: 999 is not in the reference table, 905 leads to form 902,
// which has no table, 906 has group 0, and the hand-made 901 record has neither a copy line nor
// values. None of them stops the import, as the last record's 3 in form 901 shows.
TEST_F(TxfImportTest, UnknownReferencesAndMissingTablesWriteNothing)
{
    const QByteArray text = Header() +
                            Record('S', 999, 1, {"$1"}) +
                            Record('S', 905, 1, {"$1"}) +
                            Record('S', 905, 2, {"$1"}) +
                            Record('S', 906, 1, {"$1"}) +
                            "TS\r\nN901\r\nL1\r\n^\r\n" + // no copy line, no values
                            Record('S', 902, 1, {"$3"});
    // One answer is enough although 905 occurs twice: the missing table is reported for the group
    // the first time only. The texts of 999 and 906 raise no box.
    script.answer(vbOK);
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    ASSERT_EQ(script.shown().size(), 1); // told once per group
    EXPECT_EQ(script.shown().first().text, QStringLiteral("Error opening table Form 902.\nGroup ID:  9021."));
    EXPECT_EQ(script.shown().first().icon, vbExclamation);
    EXPECT_TRUE(Rows("SELECT * FROM [Form 900]").isEmpty());
    EXPECT_EQ(Rows("SELECT [Amount] FROM [Form 901]"), QStringList{"3"});
}

// A refused value costs only its own column. The user is told the form, group, field and value,
// Amount stays empty, and the date that follows still goes to its own column.
TEST_F(TxfImportTest, AValueTheColumnRefusesIsReportedAndTheRestWritten)
{
    // 907's first value (P) goes to Payer, its second ($ expected) into Amount: a text there is refused.
    const QByteArray text = Header() + Record('S', 907, 1, {"PPayer", "PNot an amount", "D1/2/2001"});
    script.answer(vbOK);
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().text,
              QStringLiteral("Could not assign value.\nForm:  900\nGroup ID:  9001\nField:  Amount\nValue:  Not an amount"));
    EXPECT_EQ(Rows("SELECT [Payer],[Amount],[Date] FROM [Form 900]"), QStringList{"Payer||01/02/2001"});
}

// A date line where the record's amount belongs (its lines out of order)
// would leave the amount line nowhere: the record is refused, told with the
// amount's field and the date line's value, and nothing of it is written.
TEST_F(TxfImportTest, ADateLineWhereTheAmountBelongsRefusesItsRecord)
{
    // Pairs of the record's lines and the value the box must show: the text after the D, trimmed,
    // or the bare "D" when nothing follows it. Whether the date is valid makes no difference,
    // since 13/45/2001 is refused like the others.
    const QList<std::pair<QList<QByteArray>, QString>> refused{
        {{"D01/02/2001", "$5"}, "01/02/2001"},
        {{"D", "$5"}, "D"},
        {{"D 13/45/2001", "$5"}, "13/45/2001"},
    };
    QByteArray text = Header();
    for (const auto &[lines, value] : refused)
        text += Record('S', 260, 1, lines);
    // In their order the date is a value more than the reference takes.
    text += Record('S', 260, 2, {"$7", "D01/02/2001"}) + Record('S', 907, 1, {"PPayer", "D1/2/2001", "$5"});
    // The loop runs to refused.size() inclusive, which gives four answers: one for each of the
    // three records of 260 and one for the record of 907 at the end.
    for (int i = 0; i <= refused.size(); ++i)
        script.answer(vbOK);
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    QStringList told;
    for (const auto &box : script.shown())
        told << box.text;
    QStringList expected;
    for (const auto &[lines, value] : refused)
        expected << "Could not assign value.\nForm:  299\nGroup ID:  2991\nField:  State Income Tax Refund\nValue:  " + value;
    expected << QStringLiteral("Could not assign value.\nForm:  900\nGroup ID:  9001\nField:  Amount\nValue:  1/2/2001");
    EXPECT_EQ(told, expected);
    EXPECT_EQ(Rows("SELECT [Group Name],[State Income Tax Refund] FROM [Form 299]"),
              QStringList{"State & Local Tax Refunds|7"});
    // The payer of the 907 record came before the misplaced date and was acceptable by itself. The
    // table must still be empty, since a refused record is refused as a whole, unlike one with a
    // single value its column does not take.
    EXPECT_TRUE(Rows("SELECT * FROM [Form 900]").isEmpty());
}

// Answering No to the error box undoes the whole import. A good record stands before the bad one,
// so the client file already exists with data when the error comes, and it must be removed again,
// the TXF file closed and the running flag cleared.
TEST_F(TxfImportTest, ABadRecordEndsTheImportWithNothingLeft)
{
    const QList<QByteArray> bad{"$twelve", "C1x"};
    for (const QByteArray &line : bad) {
        SCOPED_TRACE(line.toStdString());
        // Record always writes a valid copy line of its own, so the record with the bad copy
        // number is put together by hand.
        const QByteArray text = Header() + Record('S', 902, 1, {"$5"}) +
                                (line.startsWith('C') ? "TS\r\nN902\r\n" + line + "\r\n^\r\n"
                                                      : Record('S', 902, 2, {line}));
        const QString file = TxfFile(text);
        DialogScript boxes;
        boxes.answer(vbNo);
        EXPECT_FALSE(store->ImportTXF(file));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown().first().text.startsWith(
            QStringLiteral("An error occurred attempting to import the file ") + file + QStringLiteral(".\n\nError: ")));
        EXPECT_EQ(boxes.shown().first().buttons, vbYesNo);
        EXPECT_FALSE(QFileInfo::exists(NewDatabase()));
        EXPECT_TRUE(store->FileName().isEmpty());
        EXPECT_EQ(OpenHandles(file), 0);
        EXPECT_FALSE(store->TXFImportRunning());
    }
}

// Yes after a bad record goes on with the records after it, in this file
// and in the capital gains file; the box names the file the line is in.
TEST_F(TxfImportTest, GoingOnAfterABadRecordImportsTheRecordsAfterIt)
{
    // The second record's amount is a full-width digit five, which Unicode counts as a digit but
    // an amount line does not accept. Its following $100 must be skipped with the rest of the
    // record. The "^ " after C1x has a trailing blank and must still end that record, or the $7
    // record would be skipped along with it.
    const QString file = TxfFile(Header() + Record('S', 902, 1, {"$5"}) + Record('S', 902, 2, {"$\xef\xbc\x95", "$100"}) +
                                 Record('S', 902, 3, {"$6"}) + "TS\r\nN902\r\nC1x\r\n^ \r\n" +
                                 Record('S', 902, 4, {"$7"}));
    const QString gains = TxfFile(Header() + Record('D', 321, 1, {"P10 sh. Acme", "D01/05/01", "D06/30/01", "$x"}) +
                                      Record('D', 321, 1, {"P20 sh. Zeta", "D01/05/01", "D06/30/01", "$100", "$150"}),
                                  QStringLiteral("gains.txf"));
    // One Yes for each bad record: two in the main file and one in the capital gains file.
    script.answer(vbYes).answer(vbYes).answer(vbYes);
    ASSERT_TRUE(store->ImportTXF(file, gains));
    QStringList told;
    for (const auto &box : script.shown())
        told << box.text.section(QLatin1Char('\n'), 0, 2);
    const QString prefix = QStringLiteral("An error occurred attempting to import the file ");
    EXPECT_EQ(told, (QStringList{prefix + file + ".\n\nError: \t\tLine 15 of the file, \"$\uff15\", is an amount line "
                                                 "whose amount is not a number.",
                                 prefix + file + ".\n\nError: \t\tLine 26 of the file, \"C1x\", is a copy line whose "
                                                 "copy number is not a whole number.",
                                 prefix + gains + ".\n\nError: \t\tLine 12 of the file, \"$x\", is an amount line "
                                                  "whose amount is not a number."}));
    // 5 + 6 + 7 = 18: the three good records of the main file, with nothing from the two bad ones.
    EXPECT_EQ(Rows("SELECT [Amount] FROM [Form 901]"), QStringList{"18"});
    EXPECT_EQ(Rows("SELECT [Description],[Cost or Other Basis] FROM [Form 191]"), QStringList{"20 sh. Zeta|100"});
}

// The new client is numbered after the clients of the data folder, as File >
// New numbers one, whatever the TXF file is called; an existing client is
// never replaced, and the import names the client it makes.
TEST_F(TxfImportTest, TheNewClientTakesTheNextClientNumber)
{
    const QString existing = NewDatabase();
    // The content is not a database on purpose: the name alone takes number 1, and the bytes are
    // compared afterwards to show that the file was not touched.
    Write(existing, "older client file");
    const QString file = TxfFile(Header() + Record('S', 902, 1, {"$5"}));
    QStringList statuses;
    QObject::connect(store.get(), &CClientData::StatusChanged, [&](const QString &status) { statuses << status; });
    ASSERT_TRUE(store->ImportTXF(file));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(store->FileName(), NewDatabase(QStringLiteral("pl000002.pl1")));
    EXPECT_EQ(Rows("SELECT [Amount] FROM [Form 901]"), QStringList{"5"});
    EXPECT_TRUE(statuses.contains(QStringLiteral("Importing file SMITH.TXF into PL000002.PL1...")));
    EXPECT_EQ(Bytes(existing), QByteArray("older client file"));
    store->FileClose(true);

    // The same file again is another client.
    ASSERT_TRUE(store->ImportTXF(file));
    EXPECT_EQ(store->FileName(), NewDatabase(QStringLiteral("pl000003.pl1")));
}

// The encoding is detected from the bytes: text that is not valid UTF-8 is read as Windows-1252. A
// byte order mark must not become part of the first line, or the V would not be found, and the
// empty line after the last "^" must not count as a record.
TEST_F(TxfImportTest, FilesAsTheyComeFromOtherPrograms)
{
    // UTF-8 with LF line ends and a line feed after the last "^"; Windows-1252 with CR LF.
    QByteArray utf8 = Header() + Record('D', 901, 1, {"$1", X("Caf\xc3\xa9")}) + "\n";
    utf8.replace("\r\n", "\n");
    ASSERT_TRUE(store->ImportTXF(TxfFile("\xEF\xBB\xBF" + utf8)));
    EXPECT_EQ(Rows("SELECT [Description] FROM [Form 900]"), QStringList{QStringLiteral("Caf\u00e9")});
    store->FileClose(true);

    ASSERT_TRUE(store->ImportTXF(TxfFile(Header() + Record('D', 901, 1, {"$1", X("Caf\xe9")}), "ansi.txf")));
    EXPECT_EQ(Rows("SELECT [Description] FROM [Form 900]"), QStringList{QStringLiteral("Caf\u00e9")});
    store->FileClose(true);

    // Judged on the whole file: plain ASCII for more than one read, then a Windows-1252 byte.
    const QByteArray longHeader = "V042\r\nA" + QByteArray(70000, 'x') + "\r\nD12/31/2001\r\n^\r\n";
    // The 70000 characters of the A line push the byte E9 far into the file. A decision made on
    // the first block alone would see only ASCII, take the text for UTF-8 and lose the accent.
    ASSERT_TRUE(store->ImportTXF(TxfFile(longHeader + Record('D', 901, 1, {"$1", X("Caf\xe9")}), "long.txf")));
    EXPECT_EQ(Rows("SELECT [Description] FROM [Form 900]"), QStringList{QStringLiteral("Caf\u00e9")});
}

// A file counts as capital gains only when it has records and they are all sales. One other
// reference between two sales is enough for a no, as is a header alone, and a file that does not
// exist gives a no as well.
TEST_F(TxfImportTest, CapitalGainsFilesAreToldApart)
{
    const QList<std::pair<QByteArray, bool>> cases{
        {Header() + Record('D', 321, 1, {}) + Record('D', 323, 2, {}), true},
        {Header() + Record('D', 321, 1, {}) + Record('S', 902, 1, {}) + Record('D', 323, 1, {}), false},
        {Header(), false},
        {Header() + "N99999\r\n", false},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(store->TXFIsCapitalGains(TxfFile(text)), expected) << text.toStdString();
    EXPECT_FALSE(store->TXFIsCapitalGains(txfFolder + QStringLiteral("missing.txf")));
}

// The second import is started from inside the first, by the slot for progress 5, because the
// signal calls the slot directly while ImportTXF is still on the stack.
TEST_F(TxfImportTest, ASecondImportWhileOneRunsIsRefused)
{
    QList<bool> states;
    QObject::connect(store.get(), &CClientData::TXFImportRunningChanged, [&](bool running) { states << running; });
    // Starts as true so that the test also fails if the slot never gets to its call.
    bool inner = true;
    const QString other = TxfFile(Header(), "other.txf");
    QObject::connect(store.get(), &CClientData::ProgressChanged, [&](int progress) {
        if (progress == 5 && store->TXFImportRunning())
            inner = store->ImportTXF(other);
    });
    ASSERT_TRUE(store->ImportTXF(TxfFile(Header() + Record('S', 902, 1, {"$5"}))));
    EXPECT_FALSE(inner);
    // Just one change to true and one to false: the refused inner call must not clear the running
    // flag of the outer import.
    EXPECT_EQ(states, (QList<bool>{true, false}));
    EXPECT_FALSE(QFileInfo::exists(NewDatabase("pl000002.pl1")));
}

// An import needs the store to have no open file. It does not close or replace the one at hand: it
// says so, fails, and leaves the open file's name as it was.
TEST_F(TxfImportTest, AnOpenFileIsNotReplaced)
{
    store->FileNew();
    const QString open = store->FileName();
    script.answer(vbOK);
    EXPECT_FALSE(store->ImportTXF(TxfFile(Header())));
    EXPECT_EQ(script.shown().first().text, QStringLiteral("Previous file not yet closed!"));
    EXPECT_EQ(store->FileName(), open);
}

// The master template's own references.

TEST_F(TxfImportTest, WagesOfAMarriedCoupleFillOneRowPerW2)
{
    // 460 and 461 fill the taxpayer's row, 506 and 507 the spouse's. Copy 2 of 460 is a second W-2
    // and so a third row. The state tax of copy 1 comes last and must go back to the first row,
    // not to the one written most recently.
    const QByteArray text = Header() +
                            Record('S', 460, 1, {"$50000.00"}) +
                            Record('S', 461, 1, {"$-8000.00"}) +
                            Record('S', 506, 1, {"$40000.00"}) +
                            Record('S', 507, 1, {"$-6000.00"}) +
                            Record('S', 460, 2, {"$1000.00"}) +
                            Record('S', 464, 1, {"$-1500.00"});
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    EXPECT_EQ(Rows("SELECT [Group Name],[TS],[Taxable Wages],[Fed Tax W/H],[State Tax W/H] FROM [Form 352]"),
              (QStringList{"Wages|T|50000|8000|1500", "Wages|S|40000|6000|", "Wages|T|1000||"}));
    EXPECT_EQ(Rows("SELECT [Group Name],[Filing Status] FROM [Form 101]"), (QStringList{"Taxpayer|2", "Spouse|"}));
}

// Each 1099-R is one row named after its payer; the same payer's IRA
// distribution is a 1099-R of its own.
TEST_F(TxfImportTest, DistributionsKeepTheirPayers)
{
    const QByteArray fidelity = X("Fidelity Investments");
    // Copy 1 of 475, 476 and 529 meets in one row through the payer's name, and it does not matter
    // whether the X line stands before or after the amount. 477 sets the IRA mark and has a row of
    // its own although the payer is the same.
    const QByteArray text = Header() +
                            Record('D', 475, 1, {"$12000.00", fidelity}) +
                            Record('S', 475, 1, {"$12000.00"}) + // the summary of its details: dropped
                            Record('D', 476, 1, {fidelity, "$10000.00"}) +
                            Record('D', 529, 1, {"$-1200.00", fidelity}) +
                            Record('D', 477, 2, {"$3000.00", fidelity}) +
                            Record('D', 475, 3, {"$8000.00", X("State Teachers Retirement")});
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    EXPECT_EQ(Rows("SELECT [Name of Payer],[Gross Distribution],[Taxable Amount - Override],[Fed Tax W/H],"
                   "[X If IRA Distribution] FROM [Form 353] WHERE [Group Name] = 'Pension & Annuity Income'"),
              (QStringList{"Fidelity Investments|12000|10000|1200|", "Fidelity Investments|3000|||X",
                           "State Teachers Retirement|8000|||"}));
}

// The two files go into one client: the main file first, then the gains file's sales. The expected
// dates show that parts are padded while a year keeps the two or four digits it was written with.
TEST_F(TxfImportTest, CapitalGainsComeFromTheSecondFile)
{
    const QString main = TxfFile(Header() + Record('S', 475, 1, {"$12000"}) + Record('S', 477, 2, {"$3000"}) +
                                 Record('S', 478, 2, {"$2500"}));
    const QString gains = TxfFile(Header() +
                                  Record('D', 321, 1, {"P100 sh. Acme", "D01/05/01", "D06/30/01", "$1000.00", "$1500.00"}) +
                                  Record('D', 323, 1, {"P50 sh. Zeta", "D3/1/1999", "D7/2/2001", "$2000", "$1800"}) +
                                  Record('S', 323, 1, {"$2000", "$1800"}), // their summary: dropped
                                  QStringLiteral("gains.txf"));
    ASSERT_TRUE(store->TXFIsCapitalGains(gains));
    ASSERT_FALSE(store->TXFIsCapitalGains(main));
    QList<int> progress;
    QObject::connect(store.get(), &CClientData::ProgressChanged, [&](int value) { progress << value; });
    ASSERT_TRUE(store->ImportTXF(main, gains));
    // 5 marks the start of a file's records and 88 the end of them, so each is seen once for each
    // file.
    EXPECT_EQ(progress.count(5), 2); // each file starts again
    EXPECT_EQ(progress.count(88), 2);
    EXPECT_EQ(store->FileName(), NewDatabase());
    EXPECT_EQ(Rows("SELECT [Description],[Date Aquired],[Date Sold],[Cost or Other Basis],[Gross Sales Price] "
                   "FROM [Form 191] WHERE [Group Name] = 'Stocks, Bonds Sales'"),
              (QStringList{"100 sh. Acme|01/05/01|06/30/01|1000|1500", "50 sh. Zeta|03/01/1999|07/02/2001|2000|1800"}));
    EXPECT_EQ(Rows("SELECT [Gross Distribution],[Taxable Amount - Override],[X If IRA Distribution] FROM [Form 353]"),
              (QStringList{"12000||", "3000|2500|X"}));
}

// Records of one kind need not follow one another: the two of 273 add up to 150 with 484 in
// between, and Red Cross gets 100 + 25 = 125 around United Way. The summary of 280, 175, equals
// its three details and is dropped.
TEST_F(TxfImportTest, DeductionsByPayeeAndByKind)
{
    const QByteArray text = Header() +
                            Record('S', 273, 1, {"$120.00"}) +
                            Record('S', 484, 1, {"$800.00"}) +
                            Record('S', 273, 1, {"$30.00"}) +
                            Record('S', 274, 1, {"$65.00"}) +
                            Record('D', 280, 1, {"$-100.00", X("Red Cross")}) +
                            Record('D', 280, 1, {"$-50.00", X("United Way")}) +
                            Record('D', 280, 1, {"$-25.00", X("Red Cross")}) +
                            Record('S', 280, 1, {"$-175.00"}) +
                            Record('S', 276, 1, {"$2400.00"}) +
                            Record('S', 283, 1, {"$9100.00"}) +
                            Record('D', 521, 1, {"D04/15/01", "$-1000.00"}) +
                            Record('D', 521, 1, {"D06/15/01", "$-1000.00"});
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    // Medical kinds fill the canned lines of their own groups.
    EXPECT_EQ(Rows("SELECT [Group ID],[Group Name],[Description],[Amount] FROM [Form 131]"),
              (QStringList{"13101|Medical||150", "13102|Medical||800", "13104|Medical||65", "1313|RE Taxes||2400"}));
    EXPECT_EQ(Rows("SELECT [Group Name],[Description],[Amount] FROM [Form 133]"),
              (QStringList{"Cash 50%|Red Cross|125", "Cash 50%|United Way|50"}));
    EXPECT_EQ(Rows("SELECT [Group Name],[Amount] FROM [Form 132]"),
              (QStringList{"Home Mortgage Interest - Financial Institution|9100"}));
    // Two details of the same amount stay two rows, each with its own date. Adding them up would
    // lose the date of one payment.
    EXPECT_EQ(Rows("SELECT [Payment 1],[Date 1] FROM [Form 332]"), (QStringList{"1000|04/15/01", "1000|06/15/01"}));
}

// After the first import the reference rows are deleted from the template, yet the second still
// places 904 and assigns its S. 904 did not occur in the first file, so the tables must have been
// read whole, not by reference as needed. It follows that changes to them are not seen by a store
// that has already imported.
TEST_F(TxfImportTest, TheReferenceTablesAreReadOncePerStore)
{
    ASSERT_TRUE(store->ImportTXF(TxfFile(Header() + Record('S', 902, 1, {"$5"}))));
    store->FileClose(true);
    RunOnClosedFile(MasterTemplate(), {"DELETE FROM [Txf Info]", "DELETE FROM [TXF Assignments]"});

    ASSERT_TRUE(store->ImportTXF(TxfFile(Header() + Record('S', 904, 1, {"$7"}), "jones.txf")));
    EXPECT_EQ(Rows("SELECT [Amount],[TSJ] FROM [Form 900]"), QStringList{"7|S"});
    EXPECT_TRUE(store->IsMarried());
}

// Here the payer comes from a P line, not an X line, and still keeps the details apart. The
// summary of 150.50 is 120.50 + 30 again and is dropped. The benefits of 483 belong to the spouse,
// which is enough to make the client married.
TEST_F(TxfImportTest, InterestAndDividendsByPayerAndBenefitsByPerson)
{
    const QByteArray text = Header() +
                            Record('D', 287, 1, {"$120.50", "PFirst Bank"}) +
                            Record('D', 287, 1, {"$30.00", "PCredit Union"}) +
                            Record('S', 287, 1, {"$150.50"}) +
                            Record('D', 286, 1, {"$400", "PIndex Fund"}) +
                            Record('S', 266, 1, {"$9600"}) +
                            Record('S', 483, 1, {"$7200"});
    ASSERT_TRUE(store->ImportTXF(TxfFile(text)));
    EXPECT_EQ(Rows("SELECT [Group Name],[Source],[Savings/Loans Bank and Other] FROM [Form 152]"),
              (QStringList{"Interest Income|First Bank|120.5", "Interest Income|Credit Union|30"}));
    EXPECT_EQ(Rows("SELECT [Group Name],[Source],[Ordinary Dividends] FROM [Form 153]"),
              (QStringList{"Dividend Income|Index Fund|400"}));
    EXPECT_EQ(Rows("SELECT [TSJ],[Benefits Received] FROM [Form 190]"), (QStringList{"T|9600", "S|7200"}));
    EXPECT_TRUE(store->IsMarried());
}

// The chosen file lies in the data folder under the name of a first client. It must be refused on
// its header, with its content unchanged and no client file opened.
TEST_F(TxfImportTest, AClientFileChosenAsTheTxfFileIsLeftAlone)
{
    const QString client = NewDatabase();
    Write(client, "client database");
    script.answer(vbOK);
    EXPECT_FALSE(store->ImportTXF(client));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().text,
              QStringLiteral("The file '") + client + QStringLiteral("' does not appear to be valid TXF file."));
    EXPECT_EQ(Bytes(client), QByteArray("client database"));
    EXPECT_TRUE(store->FileName().isEmpty());
}

// An export as a current finance program writes it for 2001: a sale whose
// cost is not known has an empty amount line, and the file's name has dots
// of its own.
TEST_F(TxfImportTest, AFinanceProgramsExportImportsWhole)
{
    // The empty "$" still counts as a value: it leaves the cost empty and holds its place, so that
    // 1500.00 goes to the sales price. The "$ " of 287 does the same before its payer.
    const QByteArray text = "V042\r\nAFinance Program 2025\r\nD 02/14/2025\r\n^\r\n"
                            "TD\r\nN321\r\nC1\r\nL1\r\nP100 sh. Acme\r\nD01/05/2001\r\nD06/30/2001\r\n$\r\n$1500.00\r\n^\r\n"
                            "TD\r\nN323\r\nC1\r\nL1\r\nP50 sh. Zeta\r\nD03/01/1999\r\nD07/02/2001\r\n$2000.00\r\n$1800.00\r\n^\r\n"
                            "TD\r\nN287\r\nC1\r\nL1\r\n$ \r\nPFirst Bank\r\n^\r\n"
                            "TS\r\nN460\r\nC1\r\nL1\r\n$52000.00\r\n^\r\n";
    ASSERT_TRUE(store->ImportTXF(TxfFile(text, QStringLiteral("export-4.13_ty2001.txf"))));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(store->FileName(), NewDatabase());
    EXPECT_EQ(Rows("SELECT [Description],[Date Aquired],[Date Sold],[Cost or Other Basis],[Gross Sales Price] "
                   "FROM [Form 191] WHERE [Group Name] = 'Stocks, Bonds Sales'"),
              (QStringList{"100 sh. Acme|01/05/2001|06/30/2001||1500", "50 sh. Zeta|03/01/1999|07/02/2001|2000|1800"}));
    EXPECT_EQ(Rows("SELECT [Source],[Savings/Loans Bank and Other] FROM [Form 152]"), QStringList{"First Bank|"});
    EXPECT_EQ(Rows("SELECT [Taxable Wages] FROM [Form 352]"), QStringList{"52000"});
    store->FileClose(true);

    // Another export of the same program is another client file, with
    // files of its own beside it.
    ASSERT_TRUE(store->ImportTXF(TxfFile(Header(), QStringLiteral("export-4.14_ty2001.txf"))));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(store->FileName(), NewDatabase(QStringLiteral("pl000002.pl1")));
    store->FileClose(true);
    // The names of the two exports are alike up to their first dot. The client files and the .sta
    // files beside them are named by client number, so neither import uses the other's.
    for (const char *name : {"pl000001.pl1", "pl000001.sta", "pl000002.pl1", "pl000002.sta"})
        EXPECT_TRUE(QFileInfo::exists(NewDatabase(QString::fromLatin1(name)))) << name;
}
