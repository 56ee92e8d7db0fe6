#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "PLGlobal/clientdata/FormInfoTable.h"
#include "PLGlobal/interchange/RecallEntityApplier.h"
#include "tests/PLGlobal/interchange/FileAmounts.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/QueryRows.h"
#include "tests/support/QStringPrinter.h"


namespace {

// Form 171: entities with two captioned groups; form 173: a child of 171;
// form 174: no entity, a box list with blanks after its commas; form 182
// keeps its rows in form 171's table; three state forms.
class RecallApplyTest : public StoreTest {
protected:
    QList<Table> Tables() const override
    {
        const FieldSpec sortId{"Sort ID", dbLong, true};
        return {
            {"Form 171", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                          {"Proformaed", dbBoolean}, {"Amount", dbCurrency}, {"Description", dbText},
                          {"Date Paid", dbDate}, {"Date Text", dbText}, {"FS", dbText}, sortId}},
            {"Form 173", FormColumns({{"Amount", dbCurrency}, sortId})},
            {"Form 174", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"A", dbText}, {"B", dbText}}},
            {"Form 175", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                          {"Count", dbLong}, {"Share", dbDouble}}},
        };
    }
    QStringList MasterRows() const override
    {
        return {FormInfo(171, "Income", 1711, "Income", ",10,11,12,13,14,15"),
                FormInfo(171, "Other", 1712, "Other", ",20,21"),
                FormInfo(173, "Detail", 1731, "Detail", ",30"),
                FormInfo(174, "Lines", 1741, "Lines", "10, 11"),
                FormInfo(175, "Counts", 1751, "Counts", "10,11"),
                // The template's own groups of form 182 make way for the test's.
                "DELETE FROM [Form Info] WHERE [Form Number] = 182",
                FormInfo(182, "Facsimile", 1821, "Facsimile", ",10", 171),
                "INSERT INTO [State Form Info] ([Form Number],[State Name],[TSJ Box],[Pay Box],[Date Box]) "
                "VALUES (3601,'Ohio',10,20,24)",
                "INSERT INTO [State Form Info] ([Form Number],[State Name],[TSJ Box],[Pay Box],[Date Box]) "
                "VALUES (3602,'Pennsylvania',10,20,24)",
                "INSERT INTO [State Form Info] ([Form Number],[State Name],[Pay Box]) "
                "VALUES (3603,'New Hampshire Interest',40)"};
    }

    static QString FormInfo(int form, const QString &group, int id, const QString &caption, const QString &boxes,
                            int alias = 0)
    {
        return QStringLiteral("INSERT INTO [Form Info] ([Form Number],[Group Name],[Group ID],[Caption],[Box #s],"
                              "[Alias Form Number]) VALUES (%1,'%2',%3,'%4','%5',%6)")
            .arg(form)
            .arg(group)
            .arg(id)
            .arg(caption, boxes, alias ? QString::number(alias) : QStringLiteral("Null"));
    }

    static RecallEntity Entity(int form, QList<std::pair<QString, QString>> boxes, int entity = 1, int sheet = 1,
                               int parentForm = 49999, int parentEntity = 1)
    {
        RecallEntity e;
        e.Form = std::int16_t(form);
        e.Entity = entity;
        e.Sheet = std::int16_t(sheet);
        e.ParentForm = parentForm;
        e.ParentEntity = parentEntity;
        for (const auto &[box, value] : boxes) {
            e.Boxes << box;
            e.Values << value;
        }
        return e;
    }

    void Apply(const QList<RecallEntity> &entities)
    {
        if (!applier) {
            formInfo.Load(Db());
            applier = std::make_unique<RecallEntityApplier>(Db(), formInfo, [this] { return married; });
        }
        for (const RecallEntity &e : entities)
            applier->ApplyRecallEntity(e);
    }

    // Rows of a query, each as its values joined by "|".
    QStringList Rows(const QString &sql) { return QueryRows(Db(), sql, QStringLiteral("Null")); }

    FormInfoTable formInfo;
    std::unique_ptr<RecallEntityApplier> applier;
    bool married = false;
};

TEST_F(RecallApplyTest, BoxesFillRecordsOfTheirRows)
{
    Apply({Entity(171, {{"21", "Twenty-one"}, {"10", "100"}, {"11", "Rent"}, {"99", "loose"}}, 2, 3),
           // The same form again: records of its own, also with the same entity.
           Entity(171, {{"10", "5"}}, 2, 4),
           // Boxes of two rows in turn.
           Entity(171, {{"10", "1"}, {"21", "b"}, {"11", "c"}, {"20", "4"}}, 5, 9)});
    EXPECT_EQ(Rows("SELECT [Group Name],[Group ID],[Entity],[Proformaed],[Amount],[Description] FROM [Form 171]"),
              (QStringList{"Other|1712|2|True|Null|Twenty-one", "Income|1711|2|True|100|Rent",
                           "Income|1711|2|True|5|Null", "Income|1711|5|True|1|c", "Other|1712|5|True|4|b"}));
    EXPECT_EQ(Rows("SELECT [Form],[Sheet],[Entity],[Parent Form],[Parent Entity],[Box],[Value] FROM [Other Data]"),
              QStringList{"171|3|2|49999|1|99|loose"});
}

TEST_F(RecallApplyTest, ValuesTheEngineRefusesAreRepairedOrDropped)
{
    const struct {
        const char *box, *value, *column, *stored;
    } cases[] = {
        {"10", "<125>", "Amount", "-125"},          {"10", "#N/A", "Amount", "Null"},
        {"12", "4/15/01", "Date Paid", "4/15/2001"}, {"13", "4/15/01", "Date Text", "04/15/2001"},
        {"13", "4/1/1", "Date Text", "4/1/1"},       {"13", "not a date", "Date Text", "not a date"},
    };
    for (const auto &c : cases) {
        Run("DELETE * FROM [Form 171]");
        Apply({Entity(171, {{c.box, c.value}, {"11", "kept"}})});
        EXPECT_EQ(Rows(QStringLiteral("SELECT [%1],[Description] FROM [Form 171]").arg(c.column)),
                  QStringList{QString(c.stored) + "|kept"})
            << c.value;
    }
    // A blank is no value: it leaves the amount as it was.
    Run("DELETE * FROM [Form 171]");
    Apply({Entity(171, {{"10", "7"}, {"10", ""}, {"10", " "}, {"11", "kept"}})});
    EXPECT_EQ(Rows("SELECT [Amount],[Description] FROM [Form 171]"), QStringList{"7|kept"});
    EXPECT_TRUE(applier->NotImported().isEmpty());
    EXPECT_TRUE(script.shown().isEmpty());
}

// An amount is kept as the recall file writes it, or refused: the row it
// belongs to is left out whole, also when a box of that row came before it
// (the other rows of the entity are written), and the amount is named with
// what went with it (told in team mode as well, with the field and the
// amount as written).
TEST_F(RecallApplyTest, AnAmountIsKeptAsWrittenOrRefusedWithItsRow)
{
    UseTeamMode();
    // A recall file's own forms: a negative in angle brackets, nothing after
    // it; a # before digits is no mark of a missing value.
    std::vector<FileAmount> amounts = FileAmounts();
    amounts.insert(amounts.end(), {{"<5>", "-5"}, {"<1,234.5", "-1234.5"}, {"<5>9", {}}, {"<5> 9", {}},
                                   {"#5", {}}, {"#1,234.5", {}}});
    for (const auto &[amount, kept] : amounts) {
        SCOPED_TRACE(amount.toStdString());
        Run("DELETE * FROM [Form 171]");
        applier.reset();
        DialogScript boxes;
        if (kept.isEmpty())
            boxes.answer(vbOK);
        Apply({Entity(171, {{"11", "Rent"}, {"10", amount}, {"21", "Other row"}}, 4)});
        QStringList rows{"Other|Null|Other row"};
        if (!kept.isEmpty())
            rows.prepend("Income|" + kept + "|Rent");
        EXPECT_EQ(Rows("SELECT [Group Name],[Amount],[Description] FROM [Form 171]"), rows);
        if (kept.isEmpty()) {
            ASSERT_EQ(applier->NotImported().size(), 1);
            EXPECT_TRUE(applier->NotImported()[0].startsWith("Form 171, entity 4, box 10: '" + amount + "' "));
            EXPECT_TRUE(applier->NotImported()[0].endsWith("; its row, with box 11, was not imported."));
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_TRUE(boxes.shown()[0].text.contains("\t\tField\t= Amount\n") &&
                        boxes.shown()[0].text.contains("\t\tValue\t= {" + amount + "}\n"))
                << boxes.shown()[0].text.toStdString();
        } else {
            EXPECT_TRUE(applier->NotImported().isEmpty());
        }
    }
}

// A whole number or a share is kept as the recall file writes it, or
// refused with its row, named with its box and value: never read as the
// language reads a number ("&H32" and "5E1" are not 50).
TEST_F(RecallApplyTest, ANumberIsKeptAsWrittenOrRefusedWithItsRow)
{
    for (const auto &[number, kept] : FileNumbers()) {
        SCOPED_TRACE(number.toStdString());
        Run("DELETE * FROM [Form 175]");
        applier.reset();
        Apply({Entity(175, {{"10", number}, {"11", number}}, 3)});
        if (kept.isEmpty()) {
            EXPECT_TRUE(Rows("SELECT * FROM [Form 175]").isEmpty());
            EXPECT_EQ(applier->NotImported(),
                      (QStringList{"Form 175, entity 3, box 10: '" + number +
                                       "' does not fit its field; its row, with box 11, was not imported.",
                                   "Form 175, entity 3, box 11: '" + number +
                                       "' does not fit its field; its row, with box 10, was not imported."}));
        } else {
            EXPECT_EQ(Rows("SELECT [Count],[Share] FROM [Form 175]"), QStringList{kept + "|" + kept});
            EXPECT_TRUE(applier->NotImported().isEmpty());
        }
    }
}

// A count is a whole number as the recall file writes it: a fraction is
// refused with its row, named with its box and value, never rounded
// ("2.675" is not 3); a share keeps it.
TEST_F(RecallApplyTest, ACountsFractionIsRefusedWithItsRow)
{
    for (const auto &[number, kept] : FileWholeNumbers()) {
        SCOPED_TRACE(number.toStdString());
        Run("DELETE * FROM [Form 175]");
        applier.reset();
        Apply({Entity(175, {{"10", number}, {"11", number}}, 3)});
        if (kept.isEmpty()) {
            EXPECT_TRUE(Rows("SELECT * FROM [Form 175]").isEmpty());
            EXPECT_EQ(applier->NotImported(), QStringList{"Form 175, entity 3, box 10: '" + number +
                                                          "' does not fit its field; its row, with box 11, was not "
                                                          "imported."});
        } else {
            EXPECT_EQ(Rows("SELECT [Count] FROM [Form 175]"), QStringList{kept});
            EXPECT_TRUE(applier->NotImported().isEmpty());
        }
    }
}

// A state whose payment amount cannot be stored gets none of its payments
// (no state without its amounts); a K-1 with such an amount is not taken
// up, nor changed when it is there already.
TEST_F(RecallApplyTest, AStateOrK1WithAnAmountRefusedIsLeftOut)
{
    Apply({Entity(3601, {{"20", "12.34567"}, {"21", "123456789012.3456"}, {"25", "6/15/2001"}, {"50", "y"}}, 1, 1, 0,
                  0),
           Entity(185, {{"30", "Acme LP"}, {"50", "1500"}}, 3, 5), Entity(185, {{"51", "12.00001"}}, 3, 6),
           Entity(185, {{"30", "Beta LP"}, {"51", "1,2,3"}, {"199", "x"}}, 7, 8)});
    EXPECT_TRUE(Rows("SELECT * FROM [State Tax Info]").isEmpty());
    EXPECT_TRUE(Rows("SELECT * FROM [State Estimated Payments]").isEmpty());
    EXPECT_EQ(Rows("SELECT [K-1 Data].[Entity],[Name of Passthrough Entity],[Line 1a],[Line 1a - P] FROM [K-1 Data] "
                   "INNER JOIN [K-1 Data2] ON [K-1 Data].Entity = [K-1 Data2].Entity"),
              QStringList{"3|Acme LP|1500|Null"});
    EXPECT_EQ(Rows("SELECT [Form],[Box],[Value] FROM [Other Data]"), QStringList{"3601|50|y"});
    EXPECT_EQ(applier->NotImported(),
              (QStringList{"Form 3601, entity 1, box 20: '12.34567' has more than four decimals or is too large an "
                           "amount; the estimated payments of Ohio were not imported.",
                           "Form 185, entity 3, box 51: '12.00001' has more than four decimals or is too large an "
                           "amount; its K-1, with all its boxes, was not imported.",
                           "Form 185, entity 7, box 51: '1,2,3' is no amount; its K-1, with all its boxes, was not "
                           "imported."}));
    EXPECT_TRUE(script.shown().isEmpty()); // outside team mode only the import tells it
}

TEST_F(RecallApplyTest, KeyFieldsByTableLayout)
{
    Apply({Entity(173, {{"30", "7"}}, 4, 1, 171, 2), Entity(174, {{"10", "a"}, {"11", "b"}, {" 11", "c"}}),
           Entity(182, {{"10", "9"}}, 5)});
    EXPECT_EQ(Rows("SELECT [Group Name],[Group ID],[Entity],[Parent Entity],[Parent Form],[Proformaed],[Amount] "
                   "FROM [Form 173]"),
              QStringList{"Detail|1731|4|2|171|True|7"});
    // Only the item as it stands matches: " 11", not "11".
    EXPECT_EQ(Rows("SELECT [A],[B] FROM [Form 174]"), QStringList{"a|c"});
    EXPECT_EQ(Rows("SELECT [Box],[Value] FROM [Other Data]"), QStringList{"11|b"});
    // Form 182 lives in form 171's table and makes the client a facsimile.
    EXPECT_EQ(Rows("SELECT [Group Name],[Entity],[Amount] FROM [Form 171]"), QStringList{"Facsimile|5|9"});
    EXPECT_TRUE(applier->IsFacsimile());
}

TEST_F(RecallApplyTest, SpouseRecordsTakeTheirPrefix)
{
    Apply({Entity(171, {{"10", "1"}, {"14", "S"}}), Entity(171, {{"10", "2"}, {"14", "T"}})});
    EXPECT_EQ(Rows("SELECT [Group Name],[FS] FROM [Form 171]"), (QStringList{"S-Income|S", "Income|T"}));
}

TEST_F(RecallApplyTest, ParagraphsOfOtherData)
{
    Apply({Entity(400, {{"30", "\r\nLine one\r\ntwo\tcols"}, {"5", "77"}}, 3, 14, 0, 0)});
    EXPECT_EQ(Rows("SELECT [Form],[Sheet],[Entity],[Box],[Value] FROM [Other Data]"),
              (QStringList{"400|14|3|30|p~", "400|14|3|5|77"}));
    EXPECT_EQ(Rows("SELECT [Form],[Entity],[Box],[Sheet],[Paragraph] FROM [Paragraphs]"),
              QStringList{"400|3|30|14|Line one" + QString(2, QChar(1)) + "two" + QChar(2) + "cols"});
}

TEST_F(RecallApplyTest, IndexInList)
{
    EXPECT_EQ(RecallEntityApplier::IndexInList("12,13,14", "13"), 1);
    EXPECT_EQ(RecallEntityApplier::IndexInList("12,13", "15"), -1);
    EXPECT_EQ(RecallEntityApplier::IndexInList("", ""), 0);
    EXPECT_EQ(RecallEntityApplier::IndexInList("a,12m", "12M"), 1);
    EXPECT_EQ(RecallEntityApplier::IndexInList("10, 11", "11"), -1);
}

TEST_F(RecallApplyTest, K1SectionsFillTheirRecordWhateverTheirSheet)
{
    // Form 185 (a partnership's K-1): box 30 names the entity, 50 and 51
    // are line 1a and its prior-year twin.
    Apply({Entity(185, {{"30", "Acme LP"}, {"50", "1500"}, {"199", "x"}}, 3, 5),
           Entity(185, {{"51", "1200"}}, 3, 6),
           // A K-1 of another kind under the same number.
           Entity(271, {{"30", "P"}, {"31", "Other LP"}}, 3, 7),
           // A K-1 of no known kind for form 272.
           Entity(272, {{"40", "7"}}, 8, 7)});
    EXPECT_EQ(Rows("SELECT [K-1 Data].[Entity],[Form],[Code],[Sheet],[Proformaed],[Check Mark],"
                   "[Name of Passthrough Entity],[Line 1a],[Line 1a - P] FROM [K-1 Data] INNER JOIN [K-1 Data2] "
                   "ON [K-1 Data].Entity = [K-1 Data2].Entity"),
              QStringList{"3|1065|P|5|True|1|Acme LP|1500|1200"});
    EXPECT_EQ(Rows("SELECT [Form],[Sheet],[Entity],[Box],[Value] FROM [Other Data]"),
              (QStringList{"185|5|3|199|x", "271|7|3|30|P", "271|7|3|31|Other LP", "272|7|8|40|7"}));
}

TEST_F(RecallApplyTest, K1FormsOfAnyKind)
{
    // Form 271 gives the code in box 30; forms 272 and 273 find it, on the
    // sheets that follow as the recall writer numbers them.
    Apply({Entity(271, {{"30", "S"}, {"31", "Beta Inc"}}, 4, 2), Entity(272, {{"40", "10"}, {"41", "8"}}, 4, 3),
           Entity(271, {{"31", "Trust"}}, 6, 9), Entity(272, {{"40", "11"}}, 6, 10)});
    EXPECT_EQ(Rows("SELECT [K-1 Data].[Entity],[Form],[Code],[Name of Passthrough Entity],[Line 1a],[Line 1a - P] "
                   "FROM [K-1 Data] INNER JOIN [K-1 Data2] ON [K-1 Data].Entity = [K-1 Data2].Entity"),
              (QStringList{"4|K-1|S|Beta Inc|10|8", "6|K-1||Trust|11|Null"}));
    EXPECT_TRUE(Rows("SELECT * FROM [Other Data]").isEmpty());
}

TEST_F(RecallApplyTest, StatePayments)
{
    const struct {
        int form;
        bool married;
        QList<std::pair<QString, QString>> boxes;
        QStringList payments; // Payment #, Amount - T, Date - T, Amount - S, Amount - J, Date - J
        QStringList otherData;
    } cases[] = {
        {3601, false, {{"20", "250"}, {"24", "4/15/2001"}, {"22", "0"}, {"200", "x"}, {"50", "y"}},
         {"1|250|4/15/2001|Null|Null|Null", "2|Null|Null|Null|Null|Null", "3|Null|Null|Null|Null|Null",
          "4|Null|Null|Null|Null|Null"},
         {"200|x", "50|y"}},
        {3601, true, {{"21", "100"}, {"25", "6/15/2001"}},
         {"1|Null|Null|Null|Null|Null", "2|Null|Null|Null|100|6/15/2001", "3|Null|Null|Null|Null|Null",
          "4|Null|Null|Null|Null|Null"},
         {}},
        {3601, true, {{"10", "S"}, {"20", "5"}},
         {"1|Null|Null|5|Null|Null", "2|Null|Null|Null|Null|Null", "3|Null|Null|Null|Null|Null",
          "4|Null|Null|Null|Null|Null"},
         {"10|S"}},
        {3602, true, {{"20", "7"}, {"10", "J"}},
         {"1|7|Null|Null|Null|Null", "2|Null|Null|Null|Null|Null", "3|Null|Null|Null|Null|Null",
          "4|Null|Null|Null|Null|Null"},
         {"10|T"}},
        {3601, false, {{"50", "no payment"}}, {}, {"50|no payment"}},
        // Boxes are matched as written: these are no payment boxes.
        {3601, false, {{"20", "5"}, {"2E1", "6"}, {"020", "7"}, {"&H16", "8"}, {"24", "4/15/2001"}},
         {"1|5|4/15/2001|Null|Null|Null", "2|Null|Null|Null|Null|Null", "3|Null|Null|Null|Null|Null",
          "4|Null|Null|Null|Null|Null"},
         {"2E1|6", "020|7", "&H16|8"}},
    };
    for (const auto &c : cases) {
        Run("DELETE * FROM [State Tax Info]");
        Run("DELETE * FROM [State Estimated Payments]");
        Run("DELETE * FROM [Other Data]");
        married = c.married;
        Apply({Entity(c.form, c.boxes, 1, 1, 0, 0)});
        EXPECT_EQ(Rows("SELECT [Payment #],[Amount - T],[Date - T],[Amount - S],[Amount - J],[Date - J] FROM "
                       "[State Estimated Payments] ORDER BY [Payment #]"),
                  c.payments)
            << c.form << (c.married ? " married" : "");
        EXPECT_EQ(Rows("SELECT [Box],[Value] FROM [Other Data]"), c.otherData);
        EXPECT_EQ(Rows("SELECT [State Name],[State Code],[Proformaed] FROM [State Tax Info]"),
                  c.payments.isEmpty() ? QStringList()
                                       : QStringList{c.form == 3601 ? "Ohio|OH|True" : "Pennsylvania|PA|True"});
    }
    // New Hampshire's interest tax form has no look-up of its name.
    Apply({Entity(3603, {{"40", "12"}})});
    EXPECT_EQ(Rows("SELECT [State Code] FROM [State Tax Info] WHERE [State Name] = 'New Hampshire Interest'"),
              QStringList{"NH"});
}

TEST_F(RecallApplyTest, ErrorsAreShownInTeamMode)
{
    UseTeamMode();
    Run("ALTER TABLE [Other Data] RENAME TO [Other Data Gone]");
    script.answer(vbOK);
    Apply({Entity(500, {{"7", "v"}}, 2, 3, 0, 0)});
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].title.startsWith("ERROR CREATING DATABASE (Error ")) << script.shown()[0].title.toStdString();
    EXPECT_EQ(script.shown()[0].text,
              "Error occurred on: \tOther Data Form\t= 500\n\t\tSheet\t\t= 3\n\t\tEntity\t\t= 2\n"
              "\t\tParent Form\t= 0\n\t\tParent Entity\t= 0\n\t\tBox\t\t= 7\n\t\tValue\t\t= {v}\n"
              "\t\tVL\t\t= {1}\n\n  ** Please report this error to the Pelory Group ** ");
}

} // namespace
