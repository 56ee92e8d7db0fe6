// One date rule for every date entry of the kit, box or grid cell: eight
// digits are month, day and a four-digit year, six digits or a two-digit
// year take the century rule, and a date that cannot be kept is refused with
// the control's message; never a year the client did not type.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DeclaredGrid.h"
#include "tests/Categories/formkit/DateCellsSpec.h"
#include "tests/Categories/formkit/DetailFormFixture.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"

#include "KivControls/DateBox.h"
#include "platform/spread/Spread.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace FormKit;

// A date box of each style the kit declares.
const FormSpec &DatesSpec()
{
    static const FormSpec spec{
        .name = "frmDatesSample",
        .caption = "Dates Sample",
        .tag = "DatesSample",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Sample'", .checkRecord = true}},
        .panels = {{.index = 0,
                    .caption = "Dates",
                    .controls = {{.name = "sidtFull", .kind = Kind::Date, .data = "dta", .field = "Full", .tag = "I0",
                                  .caption = "Full:"},
                                 {.name = "sidtShort", .kind = Kind::Date, .data = "dta", .field = "Short", .tag = "I0",
                                  .caption = "Short:", .dateStyle = DateStyle::Short},
                                 {.name = "sidtVarious", .kind = Kind::Date, .data = "dta", .field = "Various",
                                  .tag = "I0", .caption = "Various:", .dateStyle = DateStyle::Various},
                                 {.name = "sidtMonth", .kind = Kind::Date, .data = "dta", .field = "Month", .tag = "I0",
                                  .caption = "Month:", .dateStyle = DateStyle::MonthYear}}}},
    };
    return spec;
}

class DateEntryTest : public DetailFormFixture {
protected:
    QList<Table> Tables() const override
    {
        return {{"Form 900", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Full", dbDate}, {"Short", dbDate},
                              {"Various", dbText}, {"Month", dbText}}},
                {"Form 902", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Paid", dbDate}}}};
    }
    QStringList MasterRows() const override { return {FormInfoRow(900, "Sample", 0, 9001, "Sample")}; }

    // Opens the form, lets `act` type into it, then presses OK.
    void Open(const std::function<void(DeclaredDetailForm &)> &act, const FormSpec &spec = DatesSpec())
    {
        DeclaredDetailForm form(spec);
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            act(form);
            if (form.isVisible())
                form.OkButton()->click();
        });
        OpenDetailForm(form, &button);
    }

    // A click into the box, Home, the digits, then Tab; the text the box shows.
    static QString TypeInto(DeclaredDetailForm &form, const char *box, const QString &digits)
    {
        TextBox *text = form.ControlAs<DateBox>(box)->DateTextBox();
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, text->rect().center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClicks(QApplication::focusWidget(), digits);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return text->text();
    }

    QString Stored(const char *field)
    {
        return Column(QStringLiteral("SELECT Format([%1], 'mm/dd/yyyy') FROM [Form 900]").arg(field)).value(0);
    }
};

// Eight digits and six digits give the year typed in every date box, and a
// four-digit year the box's two places cannot give back is refused.
TEST_F(DateEntryTest, DigitsTypedIntoEveryDateBoxKeepTheirYear)
{
    struct Case {
        const char *box;
        const char *digits;
        const char *shown; // after Tab
    };
    const Case cases[] = {
        {"sidtFull", "05201999", "05/20/1999"},
        {"sidtShort", "09082001", "09/08/01"},
        {"sidtVarious", "052099", "05/20/99"},
        {"sidtMonth", "051999", "05/99"},
    };
    Open([&](DeclaredDetailForm &form) {
        for (const Case &c : cases)
            EXPECT_EQ(TypeInto(form, c.box, QString::fromLatin1(c.digits)), QString::fromLatin1(c.shown)) << c.box;
    });
    EXPECT_EQ(Stored("Full"), "05/20/1999");
    EXPECT_EQ(Stored("Short"), "09/08/2001");

    Open([&](DeclaredDetailForm &form) {
        EXPECT_EQ(TypeInto(form, "sidtShort", "05201999"), "05/20/99");
        EXPECT_EQ(TypeInto(form, "sidtShort", "052099"), "05/20/99");
        // 2010 in two places would read 1910: outside the period the two
        // places give, refused with its message; the box keeps the text.
        DialogScript script;
        script.answer(vbOK);
        TextBox *text = form.ControlAs<DateBox>("sidtShort")->DateTextBox();
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, text->rect().center());
        QTest::keyClick(text, Qt::Key_Home);
        QTest::keyClicks(text, "05202010");
        QTest::keyClick(text, Qt::Key_Tab);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().value(0).text, "Please enter a date within the period 01/01/1905 - 12/31/2004.");
        EXPECT_EQ(QApplication::focusWidget(), text);
        // The caret stands after what was typed: the entry selected, typing
        // replaces it.
        EXPECT_FALSE(text->hasSelectedText());
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(text, "05201999");
    });
    EXPECT_EQ(Stored("Short"), "05/20/1999");
}

// The grid's date cells take the same digits, and refuse once what is no date.
TEST_F(DateEntryTest, DigitsTypedIntoDateCellsKeepTheirYear)
{
    Open([](DeclaredDetailForm &form) {
        Spread &grid = *form.Grid(QStringLiteral("ss"))->Grid();
        SpreadKeys::TypeAt(grid, 1, 2, QStringLiteral("05201999"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        SpreadKeys::Type(grid, QStringLiteral("052099"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        SpreadKeys::Type(grid, QStringLiteral("9/8/01"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        DialogScript script;
        script.answer(vbOK);
        SpreadKeys::Type(grid, QStringLiteral("02302001"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().value(0).text, "'02302001' is not a valid date.");
        EXPECT_EQ(grid.ActiveRow(), 4);
        SpreadKeys::Type(grid, QStringLiteral("03012001"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        // A year two places cannot give back is shown whole.
        SpreadKeys::Type(grid, QStringLiteral("03012010"));
        SpreadKeys::Press(grid, Qt::Key_Up);
        EXPECT_EQ(SpreadCellText(grid, 5, 2), "03/01/2010");
        EXPECT_EQ(SpreadCellText(grid, 1, 2), "05/20/99");
        EXPECT_EQ(SpreadCellText(grid, 4, 2), "03/01/01");
    }, DateCellsSpec());
    EXPECT_EQ(Column("SELECT Format([Paid], 'mm/dd/yyyy') FROM [Form 902]"),
              (QStringList{"05/20/1999", "05/20/1999", "09/08/2001", "03/01/2001", "03/01/2010"}));
}

} // namespace
