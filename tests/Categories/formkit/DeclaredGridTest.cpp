// A grid declared in a form: rows typed with the keys come back from the
// file, a cell is left only when valid; the rows it keeps are those of its opener's row (a name with an
// apostrophe included); the taxpayer/spouse/joint pivot; columns shown by
// the filing status and pro forma data; Delete All Entries.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DeclaredGrid.h"
#include "tests/Categories/formkit/DetailFormFixture.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/ThrowAway.h"

#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/spread/Spread.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using namespace FormKit;

// The owner's payments: [Form 902] rows of the opener's entity and name.
const FormSpec &PaymentGridSpec()
{
    static const FormSpec spec{
        .name = "frmGridSample",
        .caption = "Grid Sample",
        .tag = "GridSample",
        .handBack = DetailForm::HandBack::PublicStatus,
        .panels = {{.index = 0, .caption = "Payments", .handMade = "picGrid"}},
        .grids = {{.name = "ss", .tag = "I", .frame = "fraGrid", .prompt = "Enter the payments.",
                   .columns = {{GridCell::Caption, "Description", 10},
                               {GridCell::Amount, "Amount", 12, "[Amount - T]", "T"},
                               {GridCell::Date, "Date", 8, "[Date - T]", "T"},
                               {GridCell::Amount, "Amount", 12, "[Amount - S]", "S"},
                               {GridCell::Amount, "Amount", 12, "[Amount - J]", "J"}},
                   .table = "[Form 902]", .criteria = "[Entity] = {Entity} AND [Owner] = {[Name]}",
                   .rows = 6, .rowCaption = "Payment %1", .complete = {.box = "chc"},
                   .removeAll = {.button = "cmdRemove", .text = "Remove every payment of %1?"}}},
    };
    return spec;
}

// One line per gift with an amount column per person: the columns shown
// follow the filing status and the file's pro forma data.
const FormSpec &GiftGridSpec()
{
    static const FormSpec spec{
        .name = "frmGridGifts",
        .caption = "Gifts",
        .tag = "GridGifts",
        .handBack = DetailForm::HandBack::PublicStatus,
        .panels = {{.index = 0, .caption = "Gifts", .handMade = "picGrid"}},
        .grids = {{.name = "ss", .tag = "I", .frame = "fraGrid",
                   .columns = {{.cell = GridCell::Text, .header = "Description", .width = 54, .field = "[Owner]",
                                .looks = {{{Flag::Married}, 33.8}, {{Flag::Proforma}, 43.9}}},
                               {.cell = GridCell::Amount, .header = "Joint", .width = 10, .field = "[Amount - J]",
                                .shownWhen = {Flag::Married}},
                               {.cell = GridCell::Amount, .header = "Amount", .width = 10, .field = "[Amount - T]",
                                .looks = {{{Flag::Married}, 0, "{TpFirst}"}}},
                               {.cell = GridCell::Amount, .header = "Prior Year", .width = 10, .field = "[Prior - T]",
                                .shownWhen = {{Flag::Married, false}, {Flag::Proforma}}},
                               {.cell = GridCell::Amount, .header = "{SpFirst} ", .width = 10, .field = "[Amount - S]",
                                .shownWhen = {Flag::Married}}},
                   .table = "[Form 902]", .criteria = "[Entity] = {Entity}", .rows = 6}},
    };
    return spec;
}

// Payers: the rows of group "Payer" of [Form 903] as one list, added rows
// going to the group the miscellaneous entry names; a hidden code kept with
// each row, whose item it is, a check box and the row's detail button; a
// name alone counts as data.
const FormSpec &PayerGridSpec()
{
    static const FormSpec spec{
        .name = "frmPayerSample",
        .caption = "Payers",
        .tag = "PayerSample",
        .handBack = DetailForm::HandBack::PublicStatus,
        .panels = {{.index = 0, .caption = "Payers", .handMade = "picGrid"}},
        .grids = {{.name = "ss", .tag = "I", .frame = "fraGrid",
                   .columns = {{GridCell::Text, "Payer", 16, "[Payer]"},
                               {GridCell::Amount, "Amount", 10, "[Amount]"},
                               {.cell = GridCell::Text, .header = "Code", .field = "[Code]", .hidden = true},
                               {GridCell::Owner, "Received By", 10, "[TSJ]"},
                               {GridCell::Check, "Checked", 6, "[Flag]"},
                               {.cell = GridCell::Text, .header = "Status", .field = "[Detail Status]", .hidden = true},
                               {GridCell::Detail, "Other", 8, "Button"},
                               {.cell = GridCell::Amount, .header = "Prior", .field = "[Prior]", .hidden = true}},
                   .rows = 4, .complete = {.box = "chc1PayerSample", .tag = "I0_0.10"},
                   .removeAll = {.button = "cmdRemove"}, .dataColumns = "1-2",
                   .alias = {.form = 903, .group = "Payer", .addedGroupEntry = "Payer Group ID"},
                   .prior = {.field = "[Prior]", .label = "lblPrior", .caption = "Prior year amount:"}}},
    };
    return spec;
}

// A grid of two columns alone, for its size: a payer and an amount.
FormSpec TwoColumnGridSpec(const char *name, GridColumnSpec payer, GridColumnSpec amount)
{
    return FormSpec{
        .name = name,
        .caption = "Two Columns",
        .handBack = DetailForm::HandBack::PublicStatus,
        .panels = {{.index = 0, .caption = "Two Columns", .handMade = "picGrid"}},
        .grids = {{.name = "ss", .tag = "I", .frame = "fraGrid", .columns = {payer, amount}, .rows = 4}},
    };
}

// Columns wider together than the screen.
const FormSpec &WideGridSpec()
{
    static const FormSpec spec = TwoColumnGridSpec("frmGridWide", {GridCell::Text, "Payer", 150, "[Payer]"},
                                                   {GridCell::Amount, "Amount", 150, "[Amount]"});
    return spec;
}

// A long caption over a narrow column.
const FormSpec &HeaderGridSpec()
{
    static const FormSpec spec =
        TwoColumnGridSpec("frmGridHeader", {GridCell::Text, "Payer", 10, "[Payer]"},
                          {GridCell::Amount, "Extraordinarily Nontaxable Distributions", 3, "[Amount]"});
    return spec;
}

// Gifts of the opener's entity, as many as the client types.
const FormSpec &GrowingGridSpec()
{
    static const FormSpec spec{
        .name = "frmGridGrowing",
        .caption = "Gifts",
        .tag = "GridGrowing",
        .handBack = DetailForm::HandBack::PublicStatus,
        .panels = {{.index = 0, .caption = "Gifts", .handMade = "picGrid"}},
        .grids = {{.name = "ss", .tag = "I", .frame = "fraGrid",
                   .columns = {{GridCell::Text, "Description", 20, "[Owner]"},
                               {GridCell::Amount, "Amount", 12, "[Amount - T]"}},
                   .table = "[Form 902]", .criteria = "[Entity] = {Entity}", .minRows = 2,
                   .removeAll = {.button = "cmdRemove", .text = "Remove every gift?"}}},
    };
    return spec;
}

// The template's medical lines: canned lines, an empty line and the
// heading, then the client's own.
const FormSpec &CannedGridSpec()
{
    static const FormSpec spec{
        .name = "frmGridCanned",
        .caption = "Medical",
        .tag = "GridCanned",
        .handBack = DetailForm::HandBack::PublicStatus,
        .panels = {{.index = 0, .caption = "Medical", .handMade = "picGrid"}},
        .grids = {{.name = "ss", .tag = "Other medical expenses", .frame = "fraGrid",
                   .columns = {{GridCell::Text, "Description", 30, "[Description]"},
                               {GridCell::Amount, "Amount", 12, "[Amount - T]"}},
                   .table = "[3 Column TSJ]", .formNumber = 131, .groups = "Medical", .minRows = 20,
                   .removeAll = {.button = "cmdRemove"}}},
    };
    return spec;
}

// The entity's amounts beside the prior year's: a married client reads the
// prior year beside the grid, a single one in its column.
const FormSpec &PriorGridSpec()
{
    static const FormSpec spec{
        .name = "frmGridPrior",
        .caption = "Amounts",
        .tag = "GridPrior",
        .handBack = DetailForm::HandBack::PublicStatus,
        .panels = {{.index = 0, .caption = "Amounts", .handMade = "picGrid"}},
        .grids = {{.name = "ss", .tag = "I", .frame = "fraGrid",
                   .columns = {{GridCell::Text, "Description", 20, "[Owner]"},
                               {GridCell::Amount, "Amount", 12, "[Amount - T]"},
                               {.cell = GridCell::Amount, .header = "Prior Year", .width = 12, .field = "[Prior - T]",
                                .shownWhen = {Flag::Married, false}, .locked = true}},
                   .table = "[Form 902]", .criteria = "[Entity] = {Entity}", .rows = 4,
                   .removeAll = {.button = "cmdRemove", .text = "Remove every amount?"},
                   .prior = {.label = "lblPriorPair",
                             .caption = "Prior year amount:",
                             .pairs = "2/3",
                             .when = {Flag::Married}}}},
    };
    return spec;
}

// The prior-year pair beside Delete All Entries, a grid of a set height,
// and the first two descriptions locked before the rows load.
const FormSpec &FixedGridSpec()
{
    static const FormSpec spec{
        .name = "frmGridFixed",
        .caption = "Amounts",
        .tag = "GridFixed",
        .handBack = DetailForm::HandBack::PublicStatus,
        .panels = {{.index = 0, .caption = "Amounts", .handMade = "picGrid"}},
        .grids = {{.name = "ss", .tag = "I", .frame = "fraGrid",
                   .columns = {{GridCell::Text, "Description", 20, "[Owner]"},
                               {GridCell::Amount, "Amount", 12, "[Amount - T]"},
                               {.cell = GridCell::Amount, .field = "[Prior - T]", .hidden = true, .locked = true}},
                   .table = "[Form 902]", .criteria = "[Entity] = {Entity}", .minRows = 20,
                   .removeAll = {.button = "cmdRemove", .text = "Remove every amount?"},
                   .prior = {.label = "lblPriorPair",
                             .caption = "Prior year amount:",
                             .pairs = "2/3",
                             .when = {Flag::Married},
                             .besideRemove = true}, .height = 260, .lockedBeforeLoad = {1, 1, 2}}},
    };
    return spec;
}

const FormSpec &OwnerSpec()
{
    static const FormSpec spec{
        .name = "frmGridOwner",
        .caption = "Owner",
        .tag = "GridOwner",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Owner'"}},
        .panels = {{.index = 0, .caption = "Owner"}},
    };
    return spec;
}

// The opener: its row is the owner whose payments the grid shows.
class OwnerForm : public DeclaredDetailForm {
public:
    OwnerForm() : DeclaredDetailForm(OwnerSpec()) {}
    using DeclaredDetailForm::Load;
};

class DeclaredGridTest : public DetailFormFixture {
protected:
    QList<Table> Tables() const override
    {
        return {{"Form 900", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbLong}, {"Name", dbText}}},
                {"Form 902", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbLong}, {"Owner", dbText},
                              {"Amount - T", dbCurrency}, {"Date - T", dbDate}, {"Amount - S", dbCurrency},
                              {"Amount - J", dbCurrency}, {"Prior - T", dbCurrency}}},
                {"Form 903", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Payer", dbText},
                              {"Amount", dbCurrency}, {"Code", dbText}, {"TSJ", dbText}, {"Flag", dbText},
                              {"Detail Status", dbText}, {"Prior", dbCurrency}}}};
    }

    QStringList MasterRows() const override
    {
        return {FormInfoRow(903, "Payer", 1, 9031, "Bank"), FormInfoRow(903, "Payer", 101, 9032, QString())};
    }

    void SetUp() override
    {
        DetailFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        Run("INSERT INTO [Form 900] ([Group Name], [Entity], [Name]) VALUES ('Owner', 7, 'O''Brien')");
        Run("INSERT INTO [Form 902] ([Entity], [Owner], [Amount - T]) VALUES (7, 'O''Brien', 10)");
        // Another owner's payment, and one of another entity.
        Run("INSERT INTO [Form 902] ([Entity], [Owner], [Amount - T]) VALUES (7, 'Ann', 99)");
        Run("INSERT INTO [Form 902] ([Entity], [Owner], [Amount - T]) VALUES (8, 'O''Brien', 98)");
        owner = std::make_unique<OwnerForm>();
        owner->Load();
    }

    // Opens the grid's form for the owner, lets `act` work on it, then
    // presses OK unless `act` closed it. The status handed back.
    int Open(const std::function<void(DeclaredDetailForm &, Spread &)> &act, const FormSpec &spec = PaymentGridSpec())
    {
        DeclaredDetailForm form(spec);
        OpenerContext opener;
        opener.form = owner.get();
        opener.rowData = QStringLiteral("dta");
        opener.entity = 7;
        form.SetOpener(opener);
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            act(form, *form.Grid(QStringLiteral("ss"))->Grid());
            if (form.isVisible())
                form.OkButton()->click();
        });
        return OpenDetailForm(form, &button);
    }

    static QString Cell(Spread &grid, int row, int col) { return SpreadCellText(grid, row, col); }

    static QImage Picture(Spread &grid, int row, int col)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        return grid.TypeButtonPicture();
    }

    // The owner's amounts and dates.
    QStringList Amounts() { return Column("SELECT [Amount - T] FROM [Form 902] WHERE [Owner] = 'O''Brien' AND [Entity] = 7"); }
    QStringList Dates()
    {
        return Column("SELECT Format([Date - T], 'mm/dd/yyyy') FROM [Form 902] WHERE [Owner] = 'O''Brien' AND [Entity] = 7");
    }

    struct Layout {
        int filingStatus;
        QStringList headers; // of the columns shown
        double descriptionWidth;
        QString typedField;  // where an amount typed after the description goes
        bool keptNote;       // the note that hidden columns hold amounts shows
    };

    // Each layout as the client sees it: a gift typed with the keys lands in
    // the first amount column shown; a hidden person's amount is kept, and a
    // note under the grid says so.
    void CheckGiftLayouts(std::initializer_list<Layout> layouts)
    {
        Run("UPDATE [Form 902] SET [Amount - S] = 5 WHERE [Owner] = 'Ann'");
        for (const Layout &layout : layouts) {
            SCOPED_TRACE(layout.filingStatus);
            store->SetFilingStatus(layout.filingStatus);
            store->SetTpName(QStringLiteral("Pat"), QStringLiteral("Doe"));
            store->SetSpName(QStringLiteral("Sam"));
            Open([&layout](DeclaredDetailForm &, Spread &grid) {
                QStringList headers;
                for (int c = 1; c <= grid.MaxCols(); ++c) {
                    grid.SetRow(-1);
                    grid.SetCol(c);
                    if (!grid.ColHidden())
                        headers << Cell(grid, 0, c);
                }
                EXPECT_EQ(headers, layout.headers);
                auto *note = grid.parentWidget()->findChild<QLabel *>(QStringLiteral("ssKept"));
                EXPECT_TRUE(note && note->isVisible() == layout.keptNote);
                EXPECT_DOUBLE_EQ(grid.ColWidth(1), layout.descriptionWidth);
                SpreadKeys::TypeAt(grid, 3, 1, QStringLiteral("Gift"));
                SpreadKeys::Press(grid, Qt::Key_Tab);
                SpreadKeys::Type(grid, QStringLiteral("25"));
                SpreadKeys::Press(grid, Qt::Key_Down);
            }, GiftGridSpec());
            EXPECT_EQ(Column("SELECT " + layout.typedField + " FROM [Form 902] WHERE [Owner] = 'Gift'"),
                      QStringList{"25"});
            EXPECT_EQ(Column("SELECT [Amount - S] FROM [Form 902] WHERE [Owner] = 'Ann'"), QStringList{"5"});
            Run("DELETE FROM [Form 902] WHERE [Owner] = 'Gift'");
        }
    }

    void TearDown() override
    {
        owner.reset();
        DetailFormFixture::TearDown();
    }

    std::unique_ptr<OwnerForm> owner;
};

// A detail form whose page opens with the grid's prompt: the notes mark
// stands at the prompt row's right end, keeping its room, and the row of
// its own above the page takes none.
struct NotesBesidePrompt : DeclaredDetailForm {
    NotesBesidePrompt() : DeclaredDetailForm(PaymentGridSpec()) {}
    void Place() { PlaceNotesIn(*Grid(QStringLiteral("ss"))->PromptRow()); }
};

TEST_F(DeclaredGridTest, TheNotesMarkStandsBesideThePrompt)
{
    NotesBesidePrompt form;
    auto *prompt = form.findChild<QLabel *>();
    ASSERT_NE(prompt, nullptr);
    ASSERT_EQ(prompt->text(), QStringLiteral("Enter the payments."));
    const auto top = [&] {
        form.layout()->activate();
        return prompt->mapTo(&form, QPoint()).y();
    };
    form.resize(form.sizeHint());
    const int below = top();
    form.Place();
    form.Place(); // placed once
    form.resize(form.sizeHint());
    EXPECT_EQ(below - top(), form.picNotes()->sizeHint().height() + form.layout()->spacing());
    form.picNotes()->show();
    form.show();
    form.layout()->activate();
    const QRect mark(form.picNotes()->mapTo(&form, QPoint()), form.picNotes()->size());
    EXPECT_EQ(mark.top(), top());
    EXPECT_LE(prompt->mapTo(&form, QPoint()).x() + prompt->width(), mark.left());
}

TEST_F(DeclaredGridTest, RowsTypedWithTheKeysAreKeptForTheOpenersRow)
{
    const int status = Open([](DeclaredDetailForm &form, Spread &grid) {
        EXPECT_EQ(grid.MaxCols(), 3); // the taxpayer's columns alone
        EXPECT_EQ(grid.MaxRows(), 6);
        EXPECT_EQ(Cell(grid, 4, 1), QStringLiteral("Payment 4"));
        EXPECT_EQ(Cell(grid, 1, 2), QStringLiteral("10"));
        EXPECT_TRUE(form.Grid(QStringLiteral("ss"))->RemoveButton()->isEnabled());
        SpreadKeys::TypeAt(grid, 2, 2, QStringLiteral("20"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("06/15/01"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(grid.ActiveRow(), 3);
        SpreadKeys::Type(grid, QStringLiteral("09/15/01"));
        SpreadKeys::Click(grid, 4, 2);
        SpreadKeys::Type(grid, QStringLiteral("30"));
        // An invalid date keeps the cursor in its cell until emptied.
        SpreadKeys::TypeAt(grid, 5, 3, QStringLiteral("02/30/01"));
        DialogScript script;
        script.answer(vbOK);
        SpreadKeys::Press(grid, Qt::Key_Down);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().value(0).text, QStringLiteral("'02/30/01' is not a valid date."));
        EXPECT_EQ(grid.ActiveRow(), 5);
        SpreadKeys::Press(grid, Qt::Key_Delete);
        SpreadKeys::Click(grid, 6, 2);
    });
    EXPECT_EQ(status, DetailPartial);
    EXPECT_EQ(Amounts(), (QStringList{"10", "20", "", "30"}));
    EXPECT_EQ(Dates(), (QStringList{"", "06/15/2001", "09/15/2001", ""}));
    EXPECT_EQ(Column("SELECT [Amount - T] FROM [Form 902] WHERE [Owner] <> 'O''Brien' OR [Entity] <> 7"),
              (QStringList{"99", "98"}));

    Open([](DeclaredDetailForm &form, Spread &grid) {
        EXPECT_EQ(Cell(grid, 2, 2), QStringLiteral("20"));
        EXPECT_EQ(Cell(grid, 2, 3), QStringLiteral("06/15/01"));
        EXPECT_EQ(Cell(grid, 3, 3), QStringLiteral("09/15/01"));
        EXPECT_EQ(Cell(grid, 4, 2), QStringLiteral("30"));
        ThrowingAway([&] { form.CancelButton()->click(); });
    });
}

// OK checks the cell a refusal keeps the cursor in, once, and stays open;
// the date typed next is stored. Cancel after a refusal closes without a
// word and stores nothing.
TEST_F(DeclaredGridTest, OkChecksTheRefusedCellAndCancelClosesWithoutAWord)
{
    Open([](DeclaredDetailForm &form, Spread &grid) {
        const QStringList refused{QStringLiteral("'02/30/01' is not a valid date.")};
        DialogScript script;
        SpreadKeys::TypeAt(grid, 2, 3, QStringLiteral("02/30/01"));
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(grid, Qt::Key_Down); }), refused);
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { QTest::mouseClick(form.OkButton(), Qt::LeftButton); }), refused);
        ASSERT_TRUE(form.isVisible());
        SpreadKeys::Type(grid, QStringLiteral("02/28/01"));
        EXPECT_TRUE(BoxesShownBy(script, 0, [&] { QTest::mouseClick(form.OkButton(), Qt::LeftButton); }).isEmpty());
    });
    const QStringList stored = Dates();
    EXPECT_TRUE(stored.contains(QStringLiteral("02/28/2001"))) << stored.join(QLatin1Char(' ')).toStdString();

    Open([](DeclaredDetailForm &form, Spread &grid) {
        DialogScript script;
        SpreadKeys::TypeAt(grid, 2, 3, QStringLiteral("13/45/01"));
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(grid, Qt::Key_Down); }).size(), 1);
        EXPECT_TRUE(
            BoxesShownBy(script, 0, [&] { ThrowingAway([&] { QTest::mouseClick(form.CancelButton(), Qt::LeftButton); }); }).isEmpty());
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(Dates(), stored);
}

// Several owners shown: each amount column is headed by its person.
TEST_F(DeclaredGridTest, ThePivotHeadsEachOwnersColumnByThePerson)
{
    store->SetTpName(QStringLiteral("Pat"), QStringLiteral("Doe"));
    store->SetSpName(QStringLiteral("Sam"));
    const std::pair<QString, QStringList> cases[] = {
        {"T", {"Description", "Amount", "Date"}},
        {"TS", {"Description", "Pat/Joint", "Date", "Sam"}},
        {"TSJ", {"Description", "Pat", "Date", "Sam", "Joint"}},
    };
    Open([&cases](DeclaredDetailForm &form, Spread &grid) {
        for (const auto &[owners, headers] : cases) {
            SCOPED_TRACE(owners.toStdString());
            form.Grid(QStringLiteral("ss"))->ShowOwners(owners);
            QStringList shown;
            for (int c = 1; c <= grid.MaxCols(); ++c)
                shown << Cell(grid, 0, c);
            EXPECT_EQ(shown, headers);
        }
        ThrowingAway([&] { form.CancelButton()->click(); });
    });
}

TEST_F(DeclaredGridTest, ColumnsShowByTheFilingStatus)
{
    CheckGiftLayouts({{1, {"Description", "Amount"}, 54, "[Amount - T]", true},
                      {2, {"Description", "Joint", "Pat", "Sam "}, 33.8, "[Amount - J]", false}});
}

// A file with the accountant's data: a single client sees the prior year.
class DeclaredGridProformaTest : public DeclaredGridTest {
protected:
    QStringList MasterRows() const override { return {"INSERT INTO [General] ([Proforma]) VALUES (True)"}; }
};

TEST_F(DeclaredGridProformaTest, ColumnsShowByTheFilingStatusAndProformaData)
{
    ASSERT_TRUE(store->IsProforma());
    CheckGiftLayouts({{1, {"Description", "Amount", "Prior Year"}, 43.9, "[Amount - T]", true},
                      {2, {"Description", "Joint", "Pat", "Sam "}, 33.8, "[Amount - J]", false}});
}

// A growing grid keeps one empty row below what is typed, so the keys reach
// a row past its first size; Delete All Entries takes it back to its minimum.
TEST_F(DeclaredGridTest, AGrowingGridTakesRowsPastItsFirstSize)
{
    Open([](DeclaredDetailForm &, Spread &grid) {
        EXPECT_EQ(grid.MaxRows(), 3); // the two rows of entity 7 and an empty one
        SpreadKeys::TypeAt(grid, 3, 1, QStringLiteral("Gift"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("5"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        SpreadKeys::Press(grid, Qt::Key_Home);
        SpreadKeys::Type(grid, QStringLiteral("Hat"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("6"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(grid.ActiveRow(), 5);
        EXPECT_EQ(grid.MaxRows(), 6);
    }, GrowingGridSpec());
    EXPECT_EQ(Column("SELECT [Owner] & '/' & [Amount - T] FROM [Form 902] WHERE [Entity] = 7"),
              (QStringList{"O'Brien/10", "Ann/99", "Gift/5", "Hat/6"}));

    DialogScript script;
    Open([&script](DeclaredDetailForm &form, Spread &grid) {
        EXPECT_EQ(grid.MaxRows(), 5);
        script.answer(vbYes);
        QTest::mouseClick(form.Grid(QStringLiteral("ss"))->RemoveButton(), Qt::LeftButton);
        EXPECT_EQ(grid.MaxRows(), 2);
        ThrowingAway([&] { form.CancelButton()->click(); });
    }, GrowingGridSpec());
}

// Canned lines keep their descriptions, the empty line and the heading take
// nothing; Delete All Entries (the library's question) empties the amounts
// and drops the client's own lines.
TEST_F(DeclaredGridTest, CannedLinesComeFirstAndKeepTheirDescriptions)
{
    const QString medical = QStringLiteral("SELECT [Group ID] & ':' & [Description] & '/' & [Amount - T] FROM [3 Column TSJ] "
                                           "WHERE [Group Name] = 'Medical' AND ([Amount - T] > 0 OR [Group ID] = 1311)");
    Open([](DeclaredDetailForm &form, Spread &grid) {
        DeclaredGrid &declared = *form.Grid(QStringLiteral("ss"));
        ASSERT_EQ(declared.LockedRows(), 8); // six canned lines, the empty line, the heading
        EXPECT_EQ(Cell(grid, 8, 1), QStringLiteral("Other medical expenses"));
        EXPECT_FALSE(declared.RemoveButton()->isEnabled());
        SpreadKeys::TypeAt(grid, 1, 1, QStringLiteral("Pills"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("300"));
        SpreadKeys::TypeAt(grid, 7, 2, QStringLiteral("5"));
        SpreadKeys::TypeAt(grid, 9, 1, QStringLiteral("Glasses"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("40"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(Cell(grid, 1, 1), QStringLiteral("Prescription medicines and drugs"));
        EXPECT_EQ(Cell(grid, 7, 2), QString());
        EXPECT_TRUE(declared.RemoveButton()->isEnabled());
    }, CannedGridSpec());
    EXPECT_EQ(Column(medical), (QStringList{"13101:/300", "1311:Glasses/40"}));

    DialogScript script;
    Open([&script](DeclaredDetailForm &form, Spread &grid) {
        EXPECT_EQ(Cell(grid, 9, 1), QStringLiteral("Glasses"));
        script.answer(vbYes);
        QTest::mouseClick(form.Grid(QStringLiteral("ss"))->RemoveButton(), Qt::LeftButton);
        EXPECT_EQ(Cell(grid, 1, 1), QStringLiteral("Prescription medicines and drugs"));
        EXPECT_EQ(Cell(grid, 1, 2), QString());
        EXPECT_EQ(Cell(grid, 9, 1), QString());
        EXPECT_EQ(Cell(grid, 8, 1), QStringLiteral("Other medical expenses"));
    }, CannedGridSpec());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("Are you sure you want to remove all the data in this spreadsheet?"));
    EXPECT_TRUE(Column(medical).isEmpty());
}

TEST_F(DeclaredGridTest, ThePriorYearAmountShowsForTheEnteredCell)
{
    Run("UPDATE [Form 902] SET [Prior - T] = 1200 WHERE [Owner] = 'O''Brien' AND [Entity] = 7");
    store->SetFilingStatus(2);
    DialogScript script;
    Open([&script](DeclaredDetailForm &form, Spread &grid) {
        auto *caption = form.findChild<QLabel *>(QStringLiteral("lblPriorPairLbl"));
        auto *amount = form.findChild<QLabel *>(QStringLiteral("lblPriorPair"));
        ASSERT_TRUE(caption && amount);
        EXPECT_TRUE(caption->isVisibleTo(&form));
        SpreadKeys::Click(grid, 1, 2);
        EXPECT_EQ(amount->text(), QStringLiteral("1,200"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(amount->text(), QString());
        SpreadKeys::Press(grid, Qt::Key_Up);
        EXPECT_EQ(amount->text(), QStringLiteral("1,200"));
        script.answer(vbYes);
        QTest::mouseClick(form.Grid(QStringLiteral("ss"))->RemoveButton(), Qt::LeftButton);
        EXPECT_FALSE(caption->isVisibleTo(&form));
        ThrowingAway([&] { form.CancelButton()->click(); });
    }, PriorGridSpec());

    // Single: the prior year in its own column, which takes no typing.
    store->SetFilingStatus(1);
    Open([](DeclaredDetailForm &form, Spread &grid) {
        EXPECT_FALSE(form.findChild<QLabel *>(QStringLiteral("lblPriorPairLbl"))->isVisibleTo(&form));
        SpreadKeys::TypeAt(grid, 1, 3, QStringLiteral("7"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(Cell(grid, 1, 3), QStringLiteral("1,200"));
    }, PriorGridSpec());
    EXPECT_EQ(Column("SELECT [Prior - T] FROM [Form 902] WHERE [Owner] = 'O''Brien' AND [Entity] = 7"),
              QStringList{"1200"});
}

// Delete All Entries asks, naming the owner; the grid left empty is blank
// and its rows go, other owners' rows stay.
TEST_F(DeclaredGridTest, DeleteAllEntriesEmptiesTheGridAndItsRowsGo)
{
    DialogScript script;
    const int status = Open([&script](DeclaredDetailForm &form, Spread &) {
        DeclaredGrid &grid = *form.Grid(QStringLiteral("ss"));
        grid.SetName(QStringLiteral("O'Brien"));
        grid.CompleteBox()->setChecked(true);
        script.answer(vbYes);
        QTest::mouseClick(grid.RemoveButton(), Qt::LeftButton);
        EXPECT_FALSE(grid.HoldsData());
        EXPECT_FALSE(grid.RemoveButton()->isEnabled());
        EXPECT_FALSE(grid.CompleteBox()->isChecked());
    });
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("Remove every payment of O'Brien?"));
    EXPECT_EQ(status, DetailBlank);
    EXPECT_TRUE(Amounts().isEmpty());
    EXPECT_EQ(Column("SELECT [Amount - T] FROM [Form 902]"), (QStringList{"99", "98"}));
}

// A click on Delete All Entries answered No leaves the cell's open edit as
// it found it, the keys typed next going on in it; answered Yes, what an
// open edit held goes with the rest.
TEST_F(DeclaredGridTest, DeleteAllEntriesKeepsTheOpenEditOnNoAndTakesItOnYes)
{
    DialogScript script;
    QString kept;
    const int status = Open([&](DeclaredDetailForm &form, Spread &grid) {
        QPushButton *remove = form.Grid(QStringLiteral("ss"))->RemoveButton();
        SpreadKeys::TypeAt(grid, 2, 2, QStringLiteral("20"));
        script.answer(vbNo);
        QTest::mouseClick(remove, Qt::LeftButton);
        SpreadKeys::Type(grid, QStringLiteral("5"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        kept = Cell(grid, 2, 2);
        SpreadKeys::TypeAt(grid, 3, 2, QStringLiteral("40"));
        script.answer(vbYes);
        QTest::mouseClick(remove, Qt::LeftButton);
        SpreadKeys::Press(grid, Qt::Key_Tab);
    });
    EXPECT_EQ(script.shown().size(), 2);
    EXPECT_EQ(kept, QStringLiteral("205"));
    EXPECT_EQ(status, DetailBlank);
    EXPECT_TRUE(Amounts().isEmpty());
}

// Hidden, owner and check-box columns and whole amounts: typed with the
// keys (Tab passes the hidden column by), kept with their rows, the hidden one in the grid for
// the form's class; a name alone enables Delete All Entries.
TEST_F(DeclaredGridTest, HiddenOwnerAndCheckColumnsKeepTheirRowsValues)
{
    store->SetFilingStatus(2);
    store->SetTpName(QStringLiteral("Pat"), QStringLiteral("Doe"));
    store->SetSpName(QStringLiteral("Sam"));
    Run("INSERT INTO [Form 903] ([Group Name], [Payer], [Amount], [Code], [TSJ]) VALUES ('Payer', 'Bank', 5, 'X9', 'S')");
    Open(
        [](DeclaredDetailForm &form, Spread &grid) {
            DeclaredGrid &declared = *form.Grid(QStringLiteral("ss"));
            grid.SetCol(3);
            grid.SetRow(-1);
            EXPECT_TRUE(grid.ColHidden());
            EXPECT_EQ(declared.CellText(1, 3), QStringLiteral("X9"));
            EXPECT_EQ(Cell(grid, 1, 4), QStringLiteral("Sam"));
            SpreadKeys::TypeAt(grid, 2, 1, QStringLiteral("Fund"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Type(grid, QStringLiteral("7000"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            EXPECT_EQ(Cell(grid, 2, 2), QStringLiteral("7,000")); // whole dollars
            EXPECT_EQ(grid.ActiveCol(), 4);
            SpreadKeys::Type(grid, QStringLiteral("J"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Press(grid, Qt::Key_Space);
            SpreadKeys::Click(grid, 3, 1);
        },
        PayerGridSpec());
    EXPECT_EQ(Column("SELECT [Payer] & '|' & [Amount] & '|' & [Code] & '|' & [TSJ] & '|' & [Flag] FROM [Form 903]"),
              (QStringList{"Bank|5|X9|S|", "Fund|7000||J|1"}));

    Run("DELETE FROM [Form 903]");
    Open(
        [](DeclaredDetailForm &form, Spread &grid) {
            DeclaredGrid &declared = *form.Grid(QStringLiteral("ss"));
            EXPECT_FALSE(declared.RemoveButton()->isEnabled());
            SpreadKeys::TypeAt(grid, 1, 1, QStringLiteral("Payer only"));
            SpreadKeys::Press(grid, Qt::Key_Down);
            EXPECT_TRUE(declared.RemoveButton()->isEnabled());
            ThrowingAway([&] { form.CancelButton()->click(); });
        },
        PayerGridSpec());
}

// The "check if complete" box carries its Tag: ticked, the completion
// rules find the form's panel filled although the grid holds nothing.
TEST_F(DeclaredGridTest, TheCompleteBoxTakesItsTag)
{
    Open(
        [](DeclaredDetailForm &form, Spread &) {
            QCheckBox *box = form.Grid(QStringLiteral("ss"))->CompleteBox();
            EXPECT_TRUE(DeclaredForm::Library().IsPanelBlank(&form, 0));
            QTest::mouseClick(box, Qt::LeftButton);
            ASSERT_TRUE(box->isChecked());
            EXPECT_FALSE(DeclaredForm::Library().IsPanelBlank(&form, 0));
            ThrowingAway([&] { form.CancelButton()->click(); });
        },
        PayerGridSpec());
}

// The group's rows whatever their group ID, in one list; a row typed goes
// to the group the miscellaneous entry names; other groups' rows stay.
TEST_F(DeclaredGridTest, AliasGridListsTheGroupsRowsAndAddsToTheNamedGroup)
{
    Run("INSERT INTO [Form 903] ([Group Name], [Group ID], [Payer]) VALUES ('Payer', 9031, 'Bank')");
    Run("INSERT INTO [Form 903] ([Group Name], [Group ID], [Payer]) VALUES ('Payer', 9032, 'Broker')");
    Run("INSERT INTO [Form 903] ([Group Name], [Group ID], [Payer]) VALUES ('Other', 9040, 'Elsewhere')");
    store->SetMiscEntry("Payer Group ID", Variant(9039));
    Open(
        [](DeclaredDetailForm &, Spread &grid) {
            EXPECT_EQ(Cell(grid, 1, 1), QStringLiteral("Bank"));
            EXPECT_EQ(Cell(grid, 2, 1), QStringLiteral("Broker"));
            SpreadKeys::TypeAt(grid, 3, 1, QStringLiteral("Fund"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Type(grid, QStringLiteral("3"));
            SpreadKeys::Press(grid, Qt::Key_Down);
        },
        PayerGridSpec());
    EXPECT_EQ(Column("SELECT [Group Name] & '|' & [Group ID] & '|' & [Payer] & '|' & [Amount] FROM [Form 903] "
                     "ORDER BY [Payer]"),
              (QStringList{"Payer|9031|Bank|", "Payer|9032|Broker|", "Other|9040|Elsewhere|", "Payer|9039|Fund|3"}));
}

// The prior-year pair stands right of Delete All Entries in its row; the
// grid is as high as declared; the two descriptions locked before the load
// refuse typing while their amounts and the lines below take it.
TEST_F(DeclaredGridTest, APriorPairBesideTheButtonAndCellsLockedBeforeTheLoad)
{
    Run("UPDATE [Form 902] SET [Prior - T] = 1200 WHERE [Owner] = 'O''Brien' AND [Entity] = 7");
    store->SetFilingStatus(2);
    Open(
        [](DeclaredDetailForm &form, Spread &grid) {
            DeclaredGrid &declared = *form.Grid(QStringLiteral("ss"));
            QPushButton *remove = declared.RemoveButton();
            QLabel *caption = form.findChild<QLabel *>(QStringLiteral("lblPriorPairLbl"));
            ASSERT_TRUE(caption && caption->isVisibleTo(&form));
            const QRect button(remove->mapTo(&form, QPoint(0, 0)), remove->size());
            const QPoint pair = caption->mapTo(&form, caption->rect().center());
            EXPECT_GT(pair.x(), button.right());
            EXPECT_TRUE(pair.y() >= button.top() && pair.y() <= button.bottom()) << pair.y();
            EXPECT_GE(grid.height(), 260);

            const QString first = Cell(grid, 1, 1);
            SpreadKeys::TypeAt(grid, 1, 1, QStringLiteral("X"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Type(grid, QStringLiteral("15"));
            SpreadKeys::TypeAt(grid, 2, 1, QStringLiteral("Y"));
            SpreadKeys::TypeAt(grid, 3, 1, QStringLiteral("Gift"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Type(grid, QStringLiteral("25"));
            SpreadKeys::Press(grid, Qt::Key_Down);
            EXPECT_EQ(Cell(grid, 1, 1), first);
            EXPECT_EQ(Cell(grid, 1, 2), QStringLiteral("15"));
            EXPECT_FALSE(Cell(grid, 2, 1).contains(QLatin1Char('Y')));
            EXPECT_EQ(Cell(grid, 3, 1), QStringLiteral("Gift"));
        },
        FixedGridSpec());
    EXPECT_EQ(Column("SELECT [Owner] & '/' & [Amount - T] FROM [Form 902] WHERE [Entity] = 7 ORDER BY [Owner]"),
              (QStringList{"Ann/99", "Gift/25", "O'Brien/15"}));
}

// The label below the grid follows the active row's prior-year value as
// the cursor moves; Delete All Entries hides it.
TEST_F(DeclaredGridTest, PriorLabelFollowsTheActiveRow)
{
    Run("INSERT INTO [Form 903] ([Group Name], [Payer], [Prior]) VALUES ('Payer', 'Bank', 1200)");
    Run("INSERT INTO [Form 903] ([Group Name], [Payer], [Prior]) VALUES ('Payer', 'Fund', 250)");
    DialogScript script;
    script.answer(vbYes);
    Open(
        [](DeclaredDetailForm &form, Spread &grid) {
            DeclaredGrid &declared = *form.Grid(QStringLiteral("ss"));
            EXPECT_FALSE(declared.PriorShown());
            declared.ShowPrior(true);
            QLabel *prior = declared.PriorLabel();
            EXPECT_EQ(prior->text(), QStringLiteral("1,200"));
            SpreadKeys::Click(grid, 2, 2);
            EXPECT_EQ(prior->text(), QStringLiteral("250"));
            SpreadKeys::Press(grid, Qt::Key_Down);
            EXPECT_EQ(prior->text(), QString());
            SpreadKeys::Press(grid, Qt::Key_Up);
            SpreadKeys::Press(grid, Qt::Key_Up);
            EXPECT_EQ(prior->text(), QStringLiteral("1,200"));
            QTest::mouseClick(declared.RemoveButton(), Qt::LeftButton);
            EXPECT_FALSE(declared.PriorShown());
            ThrowingAway([&] { form.CancelButton()->click(); });
        },
        PayerGridSpec());
}

// Each row's button shows the status its row keeps; pressed, it asks the
// form for the row's detail, whose status the row then keeps; Delete All
// Entries puts every button back to blank.
TEST_F(DeclaredGridTest, DetailButtonsShowTheirRowsStatus)
{
    const QImage blank = Resources::Picture(Resources::DetailsBlank);
    const QImage partial = Resources::Picture(Resources::DetailsPartial);
    const QImage complete = Resources::Picture(Resources::DetailsComplete);
    ASSERT_FALSE(blank.isNull());
    Run("INSERT INTO [Form 903] ([Group Name], [Payer], [Detail Status]) VALUES ('Payer', 'Bank', '2')");
    Run("INSERT INTO [Form 903] ([Group Name], [Payer]) VALUES ('Payer', 'Fund')");
    Open(
        [&](DeclaredDetailForm &form, Spread &grid) {
            DeclaredGrid &declared = *form.Grid(QStringLiteral("ss"));
            EXPECT_EQ(declared.DetailColumn(), 7);
            EXPECT_EQ(Picture(grid, 1, 7), complete);
            EXPECT_EQ(Picture(grid, 2, 7), blank);
            QList<int> asked;
            QObject::connect(&declared, &DeclaredGrid::DetailRequested, &form, [&](int row) {
                asked << row;
                declared.SetDetailStatus(row, 1);
            });
            SpreadKeys::Click(grid, 2, 7);
            EXPECT_EQ(asked, QList<int>{2});
            EXPECT_EQ(Picture(grid, 2, 7), partial);
        },
        PayerGridSpec());
    EXPECT_EQ(Column("SELECT [Payer] & '|' & [Detail Status] FROM [Form 903]"), (QStringList{"Bank|2", "Fund|1"}));

    DialogScript script;
    script.answer(vbYes);
    Open(
        [&](DeclaredDetailForm &form, Spread &grid) {
            QTest::mouseClick(form.Grid(QStringLiteral("ss"))->RemoveButton(), Qt::LeftButton);
            EXPECT_EQ(Picture(grid, 1, 7), blank);
            EXPECT_EQ(Picture(grid, 2, 7), blank);
            ThrowingAway([&] { form.CancelButton()->click(); });
        },
        PayerGridSpec());
}

// A grid wider than the screen asks for most of it and scrolls the rest.
TEST_F(DeclaredGridTest, AGridWiderThanTheScreenScrolls)
{
    Open(
        [](DeclaredDetailForm &form, Spread &grid) {
            const int room = grid.screen()->availableGeometry().width();
            EXPECT_LE(grid.minimumWidth(), room * 3 / 4);
            EXPECT_LE(form.frameGeometry().width(), room);
            EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
            ThrowingAway([&] { form.CancelButton()->click(); });
        },
        WideGridSpec());
}

// Fitted to its captions, a header shows each word whole and the grid
// grows with its columns instead of scrolling them.
TEST_F(DeclaredGridTest, FittedHeadersShowTheirWordsAndTheGridGrows)
{
    Open(
        [](DeclaredDetailForm &form, Spread &grid) {
            const int before = grid.minimumWidth();
            form.Grid(QStringLiteral("ss"))->FitHeaders();
            QFont bold = grid.horizontalHeader()->font();
            bold.setBold(true);
            EXPECT_GT(grid.columnWidth(1), QFontMetrics(bold).horizontalAdvance(QStringLiteral("Extraordinarily")));
            EXPECT_GT(grid.minimumWidth(), before);
            QTRY_COMPARE(grid.horizontalScrollBar()->maximum(), 0);
            ThrowingAway([&] { form.CancelButton()->click(); });
        },
        HeaderGridSpec());
}

} // namespace
