// A detail form opened for a row of its opener's grid: its boxes show the
// row's cells, typing and OK write them back, Cancel leaves the row as it was.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/YesNo.h"
#include "tests/Categories/formkit/DetailFormFixture.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/ThrowAway.h"

#include "platform/spread/Spread.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace FormKit;

// The detail of a payer row: country (column 3), tax (4), paid in dollars
// (5), done (6), a code kept out of view (7). Column 2 is the grid's own.
// A second country box on column 3 sits in a frame that does not apply to
// these rows (the form hides it).
const FormSpec &RowDetailSpec()
{
    static const FormSpec spec{
        .name = "frmRowSample",
        .caption = "Row Sample",
        .tag = "RowSample",
        .handBack = DetailForm::HandBack::PublicStatus,
        .completeBox = "chcDone",
        .panels = {{.index = 0,
                    .caption = "Row",
                    .frames = {{"fraOther", "Other rows"}},
                    .controls = {
                        {.name = "txtCountry", .rowColumn = 3, .tag = "I0", .caption = "Country:"},
                        {.name = "sicrTax", .kind = Kind::Currency, .rowColumn = 4, .tag = "I0", .caption = "Tax paid:"},
                        {.name = "oppDollars", .kind = Kind::YesNo, .rowColumn = 5, .tag = "I0",
                         .caption = "Paid in dollars?"},
                        {.name = "chcDone", .kind = Kind::Check, .rowColumn = 6, .caption = "Done"},
                        {.name = "hdntxtCode", .rowColumn = 7, .hidden = true},
                        {.name = "txtOtherCountry", .frame = "fraOther", .rowColumn = 3, .caption = "Country:"},
                    }}},
    };
    return spec;
}

class DetailGridRowTest : public DetailFormFixture {
protected:
    void SetUp() override
    {
        DetailFormFixture::SetUp();
        grid.SetMaxCols(7);
        grid.SetMaxRows(2);
        const QStringList first{"Banque", "1000", "France", "120", "N", "", "3"};
        const QStringList second{"Credit", "500", "Canada", "", "", "1", ""};
        for (int c = 1; c <= 7; ++c) {
            SetSpreadCell(grid, 1, c, first[c - 1]);
            SetSpreadCell(grid, 2, c, second[c - 1]);
        }
    }

    QStringList Row(int row)
    {
        QStringList cells;
        for (int c = 1; c <= 7; ++c)
            cells << SpreadCellText(grid, row, c);
        return cells;
    }

    // Opens the form for a row of the grid and runs `act` once it has the keyboard.
    void OpenForRow(int row, const std::function<void(DeclaredDetailForm &)> &act)
    {
        DeclaredDetailForm form(RowDetailSpec());
        form.SetGridRow(&grid, row);
        form.Frame(QStringLiteral("fraOther"))->hide();
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            act(form);
            if (form.isVisible())
                ThrowingAway([&] { form.CancelButton()->click(); });
        });
        OpenDetailForm(form, &button);
    }

    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Type(const char *keys) { QTest::keyClicks(QApplication::focusWidget(), QLatin1String(keys)); }

    Spread grid;
};

// The row's cells show in their boxes; what is typed goes back to the
// row's cells on OK: an emptied box empties its cell, a ticked box writes
// "1", the hidden code and the grid's own column stay, the box of the
// hidden frame writes nothing; the other row is not touched.
TEST_F(DetailGridRowTest, OkWritesWhatWasTypedIntoTheRowsCells)
{
    OpenForRow(1, [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.ControlAs<QLineEdit>("txtCountry")->text(), QStringLiteral("France"));
        EXPECT_EQ(form.ControlAs<YesNo>("oppDollars")->Value(), KivControls::No);
        EXPECT_EQ(CStr(form.ControlAs<CurrencyBox>("sicrTax")->Value()), QStringLiteral("120"));
        EXPECT_FALSE(form.ControlAs<QCheckBox>("chcDone")->isChecked());
        ASSERT_EQ(QApplication::focusWidget(), form.Control("txtCountry"));
        Key(Qt::Key_End);
        for (int i = 0; i < 6; ++i)
            Key(Qt::Key_Backspace);
        Key(Qt::Key_Tab);
        Type("250");
        Key(Qt::Key_Tab);
        Type("y");
        Key(Qt::Key_Tab);
        Key(Qt::Key_Space);
        form.OkButton()->click();
    });
    EXPECT_EQ(Row(1), (QStringList{"Banque", "1000", "", "250", "Y", "1", "3"}));
    EXPECT_EQ(Row(2), (QStringList{"Credit", "500", "Canada", "", "", "1", ""}));
    EXPECT_EQ(button.DetailStatus(), DetailComplete);

    // Opened for the second row: its own cells, its tick from its cell.
    button.SetDetailStatus(KivControls::Blank);
    OpenForRow(2, [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.ControlAs<QLineEdit>("txtCountry")->text(), QStringLiteral("Canada"));
        EXPECT_TRUE(form.ControlAs<QCheckBox>("chcDone")->isChecked());
        EXPECT_EQ(form.ControlAs<YesNo>("oppDollars")->Value(), KivControls::Neither);
        Type("x");
        form.OkButton()->click();
    });
    EXPECT_EQ(SpreadCellText(grid, 2, 3), QStringLiteral("Canadax"));
}

// Cancel, Esc or closing the window leave the row as it was, whatever was typed.
TEST_F(DetailGridRowTest, CancelLeavesTheRowAsItWas)
{
    const QStringList before = Row(1);
    const std::function<void(DeclaredDetailForm &)> leave[] = {
        [](DeclaredDetailForm &form) { ThrowingAway([&] { form.CancelButton()->click(); }); },
        [](DeclaredDetailForm &) { ThrowingAway([] { Key(Qt::Key_Escape); }); },
        [](DeclaredDetailForm &form) { ThrowingAway([&] { form.close(); }); },
    };
    for (const auto &leaveIt : leave) {
        OpenForRow(1, [&](DeclaredDetailForm &form) {
            Type("Spain");
            Key(Qt::Key_Tab);
            Type("9");
            leaveIt(form);
            EXPECT_FALSE(form.isVisible());
        });
        EXPECT_EQ(Row(1), before);
    }
}

} // namespace
