// Every kind of date entry (boxes of both masks, a declared grid's date
// cells, a sheet's M/D/Y, M/D and M/Y cells) takes the same cases the same
// way: what it accepts is shown normalised and stored; what it refuses is
// refused once with its own message, keeps the focus for the next keys, is
// never stored and never replaces the value that was there before.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DeclaredGrid.h"
#include "Categories/formkit/SheetOpener.h"
#include "tests/Categories/formkit/DateCellsSpec.h"
#include "tests/Categories/formkit/DetailFormFixture.h"
#include "tests/Categories/formkit/EntryCases.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/ThrowAway.h"

#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace FormKit;
using namespace EntryCases;

const FormSpec &CaseBoxesSpec()
{
    static const FormSpec spec{
        .name = "frmDateCases",
        .caption = "Date Cases",
        .tag = "DateCases",
        .ok = {},
        .data = {BoxData()},
        .panels = {{.index = 0, .caption = "Dates", .controls = BoxControls()}},
    };
    return spec;
}

// One control of a kind, as the client reaches it: a click into it, keys,
// a click into another control of the window, OK and Cancel.
struct Entry {
    std::function<void()> click;
    std::function<void()> clickElsewhere;
    std::function<QString()> shown;
    std::function<bool()> focused;
    // Whether a box's whole text stands selected; none for a grid's cell.
    std::function<bool()> allSelected;
    QWidget *window = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};

// Keys go where the keyboard focus is; none there is a fault of its own.
QWidget *Focus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        ADD_FAILURE() << "no control has the keyboard focus";
    return focus;
}

void Keys(const QString &keys)
{
    for (const QChar c : keys)
        if (QWidget *focus = Focus())
            QTest::keyClick(focus, c.toLatin1());
}

void Tab()
{
    if (QWidget *focus = Focus())
        QTest::keyClick(focus, Qt::Key_Tab);
}

// A key after a refusal: Esc gives the refused entry up; Ctrl+PgDn and
// Ctrl+S are the main window's commands.
enum AfterRefusal { NoKey, Esc, CtrlPageDown, CtrlS };

void PressAfterRefusal(AfterRefusal key)
{
    if (key == Esc)
        QTest::keyClick(Focus(), Qt::Key_Escape);
    else if (key != NoKey)
        QTest::keyClick(Focus(), key == CtrlS ? Qt::Key_S : Qt::Key_PageDown, Qt::ControlModifier);
}

class DateCasesTest : public DetailFormFixture {
protected:
    QList<Table> Tables() const override
    {
        return {{"Form 900", EntryCases::BoxFields() << FieldSpec{"MDY", dbDate} << FieldSpec{"MD", dbText}
                                                     << FieldSpec{"MY", dbText}},
                {"Form 902", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Paid", dbDate}}}};
    }
    QStringList MasterRows() const override { return {FormInfoRow(900, "Sample", 0, 9001, "Sample")}; }

    // Opens the window of that kind's control and lets `act` drive it; the
    // window is closed with OK when `act` leaves it open.
    void With(DateKind kind, const std::function<void(Entry &)> &act)
    {
        switch (kind) {
        case GridDate:
            return WithGrid(act);
        default:
            return IsBox(kind) ? WithBox(kind, act) : WithSheet(kind, act);
        }
    }

    // The stored value of that kind's field, as text.
    QString Stored(DateKind kind) { return Column(StoredSql(kind)).value(0); }

    // Only `typed` stored by that kind's control, typed and left with Tab.
    void StoreFirst(DateKind kind, const char *typed)
    {
        Run("DELETE FROM [Form 900]");
        Run("DELETE FROM [Form 902]");
        With(kind, [&](Entry &e) {
            e.click();
            Keys(QString::fromLatin1(typed));
            Tab();
        });
    }

private:
    // Cell 1 of column 2 of a grid; another cell is row 3's.
    static Entry CellEntry(Spread &grid, QWidget *window, QPushButton *ok, QPushButton *cancel)
    {
        return {.click = [&grid] { SpreadKeys::Click(grid, 1, 2); },
                .clickElsewhere = [&grid] { SpreadKeys::Click(grid, 3, 2); },
                .shown = [&grid] { return SpreadCellText(grid, 1, 2); },
                .focused = [&grid] {
                    return grid.ActiveRow() == 1 && grid.ActiveCol() == 2 &&
                           (grid.isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &grid);
                },
                .allSelected = {},
                .window = window,
                .ok = ok,
                .cancel = cancel};
    }

    // OK, or Cancel when OK leaves it open (a case that failed): the next
    // case starts without a window left over.
    static void Closed(QWidget *window, QPushButton *ok, QPushButton *cancel)
    {
        if (window->isVisible())
            ok->click();
        if (window->isVisible())
            ThrowingAway([cancel] { cancel->click(); });
    }

    void WithBox(DateKind kind, const std::function<void(Entry &)> &act)
    {
        DeclaredDetailForm form(CaseBoxesSpec());
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            TextBox *text = BoxText(&form, kind);
            QWidget *other = form.Control(QStringLiteral("txtNote"));
            Entry entry{.click = [text, kind] { ClickToType(text, kind); },
                        .clickElsewhere = [other] { QTest::mouseClick(other, Qt::LeftButton); },
                        .shown = [text] { return text->text(); },
                        .focused = [text] { return QApplication::focusWidget() == text; },
                        .allSelected = [text] { return !text->text().isEmpty() && text->selectedText() == text->text(); },
                        .window = &form,
                        .ok = form.OkButton(),
                        .cancel = form.CancelButton()};
            act(entry);
            Closed(&form, form.OkButton(), form.CancelButton());
        });
        OpenDetailForm(form, &button);
    }

    void WithGrid(const std::function<void(Entry &)> &act)
    {
        DeclaredDetailForm form(DateCellsSpec());
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            Entry entry = CellEntry(*form.Grid(QStringLiteral("ss"))->Grid(), &form, form.OkButton(),
                                    form.CancelButton());
            act(entry);
            Closed(&form, form.OkButton(), form.CancelButton());
        });
        OpenDetailForm(form, &button);
    }

    void WithSheet(DateKind kind, const std::function<void(Entry &)> &act)
    {
        const bool fullDate = kind == SheetMDY || kind == SheetMDYFull;
        const char *type = fullDate ? "M/D/Y" : kind == SheetMD ? "M/D" : "M/Y";
        const char *field = fullDate ? "[MDY]" : kind == SheetMD ? "[MD]" : "[MY]";
        const SheetSpec sheet{.name = "ssDates", .caption = "Dates", .formNumber = 900, .groups = "Sample",
                              .dateStyle = kind == SheetMY ? "mm/yy" : "",
                              .columns = {{.type = "Text", .header = "Line", .field = "[Note]"},
                                          {.type = type, .header = "Date", .field = field, .width = 12,
                                           .other = kind == SheetMDYFull ? "99//99//9999" : ""}}};
        CGenericSS dialog;
        QTimer::singleShot(0, [&] {
            frmGenericSS *window = dialog.Window();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            Entry entry = CellEntry(*window->ss, window, window->cmdOK, window->cmdCancel);
            act(entry);
            Closed(window, window->cmdOK, window->cmdCancel);
        });
        OpenSheet(dialog, sheet, {}, &button);
    }
};

// What each kind makes of eight digits, six, a slashed date, an impossible
// date and a date outside its period, typed into it and left with Tab. A
// date typed without its year is the tax year's in every grid and sheet
// cell; a year typed is kept where the cell shows one, and a month/day cell
// refuses a year other than 2001 rather than dropping it.
TEST_F(DateCasesTest, EveryKindTakesOrRefusesTheSameEntries)
{
    const QString notValid = QStringLiteral("' is not a valid date.");
    const QString monthDay = QStringLiteral(
        "' is not a valid date. This cell takes the month and day of a date in 2001 (mm/dd).");
    const QString period = QStringLiteral("Please enter a date within the period 01/01/1905 - 12/31/2004.");
    struct Case {
        DateKind kind;
        const char *typed;
        const char *shown;   // after Tab; empty when refused
        QString message;     // the refusal; empty when taken
        const char *stored;  // after OK
    };
    const Case cases[] = {
        {ShortBox, "05201999", "05/20/99", {}, "05/20/1999"},
        {ShortBox, "052099", "05/20/99", {}, "05/20/1999"},
        {ShortBox, "5/20/99", "05/20/99", {}, "05/20/1999"},
        {ShortBox, "02302001", "", "'02/30/2001" + notValid, ""},
        {ShortBox, "06152010", "", period, ""},
        {FullBox, "05201999", "05/20/1999", {}, "05/20/1999"},
        {FullBox, "052099", "05/20/1999", {}, "05/20/1999"},
        {FullBox, "5/20/99", "05/20/1999", {}, "05/20/1999"},
        {FullBox, "02302001", "", "'02/30/2001" + notValid, ""},
        {FullBox, "06152010", "", period, ""},
        {GridDate, "05201999", "05/20/99", {}, "05/20/1999"},
        {GridDate, "052099", "05/20/99", {}, "05/20/1999"},
        {GridDate, "5/20/99", "05/20/99", {}, "05/20/1999"},
        {GridDate, "02302001", "", "'02302001" + notValid, ""},
        {GridDate, "06152010", "06/15/2010", {}, "06/15/2010"},
        {GridDate, "01011799", "", "'01011799" + notValid, ""},
        {GridDate, "01012101", "", "'01012101" + notValid, ""},
        {SheetMDY, "05201999", "05/20/99", {}, "05/20/1999"},
        {SheetMDY, "052099", "05/20/99", {}, "05/20/1999"},
        {SheetMDY, "5/20/99", "05/20/99", {}, "05/20/1999"},
        {SheetMDY, "02302001", "", "'02/30/2001" + notValid, ""},
        {SheetMD, "0520", "05/20", {}, "05/20"},
        {SheetMD, "5/20", "05/20", {}, "05/20"},
        {SheetMD, "0230", "", "'0230" + notValid, ""},
        {SheetMY, "1201", "12/01", {}, "12/01"},
        {SheetMY, "122001", "12/01", {}, "12/01"},
        {SheetMY, "12/2001", "12/01", {}, "12/01"},
        {SheetMY, "1301", "", "'1301" + notValid, ""},
        // Without a year, or with one a cell shows or refuses.
        {GridDate, "1214", "12/14", {}, "12/14/2001"},
        {GridDate, "12/14", "12/14", {}, "12/14/2001"},
        {GridDate, "121410", "12/14/10", {}, "12/14/1910"},
        {GridDate, "12/14/2010", "12/14/2010", {}, "12/14/2010"},
        {GridDate, "12/14/1999", "12/14/99", {}, "12/14/1999"},
        {SheetMDY, "1214", "12/14/01", {}, "12/14/2001"},
        {SheetMDY, "0101", "01/01/01", {}, "01/01/2001"},
        {SheetMDY, "12/14", "12/14/01", {}, "12/14/2001"},
        {SheetMDY, "121499", "12/14/99", {}, "12/14/1999"},
        {SheetMDY, "12142010", "12/14/2010", {}, "12/14/2010"},
        {SheetMDYFull, "1214", "12/14/2001", {}, "12/14/2001"},
        {SheetMDYFull, "121499", "12/14/1999", {}, "12/14/1999"},
        {SheetMDYFull, "12142010", "12/14/2010", {}, "12/14/2010"},
        {SheetMD, "1214", "12/14", {}, "12/14"},
        {SheetMD, "12/14/01", "12/14", {}, "12/14"},
        {SheetMD, "12142001", "12/14", {}, "12/14"},
        {SheetMD, "5/20/99", "", "'5/20/99" + monthDay, ""},
        {SheetMD, "12312010", "", "'12312010" + monthDay, ""},
        {SheetMY, "0699", "06/99", {}, "06/99"},
        {SheetMY, "062010", "06/2010", {}, "06/2010"},
        {SheetMY, "06/15/99", "06/99", {}, "06/99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + ": " + c.typed);
        Run("DELETE FROM [Form 900]");
        Run("DELETE FROM [Form 902]");
        DialogScript script;
        if (!c.message.isEmpty())
            script.answer(vbOK);
        With(c.kind, [&](Entry &e) {
            e.click();
            Keys(QString::fromLatin1(c.typed));
            Tab();
            if (c.message.isEmpty()) {
                EXPECT_EQ(e.shown(), QString::fromLatin1(c.shown));
                return;
            }
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown().value(0).text, c.message);
            EXPECT_TRUE(e.focused());
            ThrowingAway([&] { e.cancel->click(); });
        });
        EXPECT_EQ(script.shown().size(), c.message.isEmpty() ? 0 : 1);
        EXPECT_EQ(Stored(c.kind), QString::fromLatin1(c.stored));
    }
}

// The keys were in the grid (on its cell or in its editor) while the
// first message stood.
bool ToldOverTheGrid(const DialogScript &script, const Spread &grid)
{
    const QWidget *focus = script.shown().value(0).focus;
    return focus && (focus == &grid || grid.isAncestorOf(focus));
}

// A refused entry, left by Tab, Shift+Tab, a click in another control, OK
// or Cancel: refused once each time, the focus stays for the next keys, and
// the value stored before is kept; a second bad entry typed over the first
// is refused as well. Cancel and the window's close go without a word; Esc
// after a refusal puts back what the box or cell held and keeps the window;
// Ctrl+PgDn and Ctrl+S, commands of the main window only, do nothing here.
// Every kind the entry gate judges takes the same ways: dates, SSN, EIN,
// percent and amount boxes, a grid's and a sheet's date cells. A box's
// message stands over the box, the keys already back in it.
TEST_F(DateCasesTest, ARefusedEntryIsNeverStoredAndKeepsTheFocus)
{
    enum Leave { ByTab, ByBackTab, ByClick, ByOk, ByEsc, ByCtrlPageDown, ByCtrlS, ByCancel, ByClose };
    const char *leaveNames[] = {"Tab",           "Shift+Tab",          "a click", "OK",
                                "Tab then Esc",  "Tab then Ctrl+PgDn", "Tab then Ctrl+S", "Cancel",
                                "the window's close"};
    for (const Refusal &k : Refusals()) {
        for (const Leave leave : {ByTab, ByBackTab, ByClick, ByOk, ByEsc, ByCtrlPageDown, ByCtrlS, ByCancel, ByClose}) {
            SCOPED_TRACE(std::string(KindName(k.kind)) + ", left by " + leaveNames[leave]);
            StoreFirst(k.kind, k.before);
            ASSERT_EQ(Stored(k.kind), QString::fromLatin1(k.stored));

            DialogScript script;
            bool keptOpen = false;
            With(k.kind, [&](Entry &e) {
                e.click();
                Keys(QString::fromLatin1(k.bad));
                if (leave == ByCancel || leave == ByClose) {
                    ThrowingAway([&] {
                        if (leave == ByCancel)
                            QTest::mouseClick(e.cancel, Qt::LeftButton);
                        else
                            e.window->close();
                    });
                    EXPECT_FALSE(e.window->isVisible());
                    return;
                }
                script.answer(vbOK);
                if (leave == ByBackTab)
                    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
                else if (leave == ByClick)
                    e.clickElsewhere();
                else if (leave == ByOk)
                    QTest::mouseClick(e.ok, Qt::LeftButton);
                else
                    Tab();
                ASSERT_EQ(script.shown().size(), 1);
                // The keys are back in the refused box, or on the refused
                // cell of its grid, while its message stands.
                if (IsBox(k.kind)) {
                    EXPECT_EQ(script.shown().first().focus, BoxText(e.window, k.kind));
                } else {
                    EXPECT_TRUE(ToldOverTheGrid(script, *e.window->findChild<Spread *>()));
                }
                PressAfterRefusal(leave == ByEsc ? Esc : leave == ByCtrlPageDown ? CtrlPageDown
                                                   : leave == ByCtrlS          ? CtrlS
                                                                               : NoKey);
                EXPECT_EQ(script.shown().size(), 1);
                EXPECT_TRUE(e.window->isVisible());
                EXPECT_TRUE(e.focused());
                // A box's caret stands where the typing stopped, nothing
                // selected; what Esc puts back stands selected.
                if (e.allSelected) {
                    EXPECT_EQ(e.allSelected(), leave == ByEsc);
                }
                if (leave == ByEsc) {
                    EXPECT_EQ(e.shown(), QString::fromLatin1(k.shownBefore));
                }
                keptOpen = e.window->isVisible();
                // The entry selected (a box's by Ctrl+A, a refused cell's
                // standing so), the next keys replace it, and a second bad
                // entry is refused too.
                if (e.allSelected && leave != ByEsc)
                    QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
                script.answer(vbOK);
                Keys(QString::fromLatin1(k.worse));
                Tab();
                EXPECT_EQ(script.shown().size(), 2);
                EXPECT_TRUE(e.focused());
                ThrowingAway([&] { QTest::mouseClick(e.cancel, Qt::LeftButton); });
                EXPECT_FALSE(e.window->isVisible());
            });
            if (leave != ByCancel && leave != ByClose) {
                EXPECT_TRUE(keptOpen);
            }
            EXPECT_EQ(Stored(k.kind), QString::fromLatin1(k.stored));
        }
    }
}

// Esc after a box's refusal puts back what the box last took, an entry the
// client took in this window but did not save included, never the stored
// value behind it: the window stays, the entry selected for the next keys;
// the next Esc is Cancel, which keeps the stored value.
TEST_F(DateCasesTest, EscAfterARefusalPutsBackWhatTheBoxLastTook)
{
    for (const Refusal &c : Refusals()) {
        if (!c.newer)
            continue; // a cell
        SCOPED_TRACE(KindName(c.kind));
        StoreFirst(c.kind, c.before);
        ASSERT_EQ(Stored(c.kind), QString::fromLatin1(c.stored));
        DialogScript script;
        bool closedBySecondEsc = false;
        With(c.kind, [&](Entry &e) {
            e.click();
            Keys(QString::fromLatin1(c.newer));
            Tab();
            ASSERT_EQ(script.shown().size(), 0);
            e.click();
            Keys(QString::fromLatin1(c.bad));
            script.answer(vbOK);
            Tab();
            ASSERT_EQ(script.shown().size(), 1);
            QTest::keyClick(Focus(), Qt::Key_Escape);
            EXPECT_TRUE(e.window->isVisible());
            EXPECT_TRUE(e.focused());
            EXPECT_EQ(e.shown(), QString::fromLatin1(c.newerShown));
            EXPECT_TRUE(e.allSelected());
            ThrowingAway([] { QTest::keyClick(Focus(), Qt::Key_Escape); });
            closedBySecondEsc = !e.window->isVisible();
        });
        EXPECT_TRUE(closedBySecondEsc);
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_EQ(Stored(c.kind), QString::fromLatin1(c.stored));
    }
}

// Every way a client takes from a refused date cell of each grid kind:
// the refusal is said once, nothing moves on screen (the one cell drawn
// current is the refused cell, where the keys go), Esc puts back what the
// cell held, the window's keys that are no leave do nothing, a second bad
// entry is refused as well and a good one lands in the refused cell.
TEST_F(DateCasesTest, EveryWayOutOfARefusedDateCellKeepsItCurrentOnScreen)
{
    struct Kinds {
        DateKind kind;
        const char *before; // typed and stored first
        const char *shownBefore;
        const char *bad;
        const char *worse;
        const char *good;
        const char *goodShown;
        const char *stored; // `before` as stored
    };
    const Kinds kinds[] = {
        {GridDate, "121501", "12/15/01", "13452001", "02302001", "030201", "03/02/01", "12/15/2001"},
        {SheetMDY, "121501", "12/15/01", "13452001", "02302001", "030201", "03/02/01", "12/15/2001"},
        {SheetMD, "1215", "12/15", "1345", "0230", "0302", "03/02", "12/15"},
        {SheetMY, "1201", "12/01", "1301", "0001", "0302", "03/02", "12/01"},
    };
    enum Way { ByTab, ByClickInACell, ByClickElsewhere, ByOk, ByEsc, ByCtrlPageDown, ByCtrlS };
    const char *wayNames[] = {"Tab", "a click in another cell", "a click elsewhere", "OK", "Esc", "Ctrl+PgDn",
                              "Ctrl+S"};
    for (const Kinds &k : kinds) {
        for (const Way way : {ByTab, ByClickInACell, ByClickElsewhere, ByOk, ByEsc, ByCtrlPageDown, ByCtrlS}) {
            SCOPED_TRACE(std::string(KindName(k.kind)) + ", then " + wayNames[way]);
            StoreFirst(k.kind, k.before);
            ASSERT_EQ(Stored(k.kind), QString::fromLatin1(k.stored));

            DialogScript script;
            With(k.kind, [&](Entry &e) {
                Spread &grid = *e.window->findChild<Spread *>();
                const QStringList refused{"1,2"};
                e.click();
                Keys(QString::fromLatin1(k.bad));
                script.answer(vbOK);
                switch (way) {
                case ByTab:
                case ByEsc:
                case ByCtrlPageDown:
                case ByCtrlS:
                    Tab();
                    break;
                case ByClickInACell:
                    e.clickElsewhere();
                    break;
                case ByClickElsewhere:
                    QTest::mouseClick(e.window->findChild<QPushButton *>(QStringLiteral("cmdTools")), Qt::LeftButton);
                    break;
                case ByOk:
                    QTest::mouseClick(e.ok, Qt::LeftButton);
                    break;
                }
                ASSERT_EQ(script.shown().size(), 1);
                EXPECT_TRUE(ToldOverTheGrid(script, grid));
                PressAfterRefusal(way == ByEsc ? Esc : way == ByCtrlPageDown ? CtrlPageDown
                                                   : way == ByCtrlS          ? CtrlS
                                                                             : NoKey);
                EXPECT_EQ(script.shown().size(), 1);
                EXPECT_TRUE(e.window->isVisible());
                EXPECT_TRUE(e.focused());
                EXPECT_EQ(SpreadCellsDrawnSelected(grid), refused);
                if (way == ByEsc) {
                    EXPECT_EQ(e.shown(), QString::fromLatin1(k.shownBefore));
                }

                script.answer(vbOK);
                Keys(QString::fromLatin1(k.worse));
                Tab();
                EXPECT_EQ(script.shown().size(), 2);
                EXPECT_TRUE(e.focused());
                EXPECT_EQ(SpreadCellsDrawnSelected(grid), refused);
                Keys(QString::fromLatin1(k.good));
                Tab();
                EXPECT_EQ(script.shown().size(), 2);
                EXPECT_EQ(SpreadCellText(grid, 1, 2), QString::fromLatin1(k.goodShown));
                ThrowingAway([&] { QTest::mouseClick(e.cancel, Qt::LeftButton); });
                EXPECT_FALSE(e.window->isVisible());
            });
            EXPECT_EQ(Stored(k.kind), QString::fromLatin1(k.stored));
        }
    }
}

} // namespace
