#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "platform/spread/Spread.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SpreadKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

using namespace SpreadRoutines;

namespace {

struct Case {
    int cellType;
    const char *mask; // picture mask, or the grid's Tag for date cells
    const char *text;
    const char *after;
    const char *message; // empty: no message
};

const char *const IdMessage = "' is not a valid ID Number.";
const char *const SsnMessage = "' is not a valid Social Security Number.";
const char *const DateMessage = "' is not a valid date.";

const Case cases[] = {
    {CellTypeFloat, "", "0", "", ""},
    {CellTypeFloat, "", "5", "5.00", ""},
    {CellTypeEdit, "", "13/45/99", "13/45/99", ""},

    {CellTypePic, "99-9999999", "  -       ", "", ""},
    {CellTypePic, "99-9999999", "12-3456789", "12-3456789", ""},
    {CellTypePic, "99-9999999", "12-34 6789", "12-34 6789", IdMessage},
    {CellTypePic, "99-9999999", "12-345", "12-345", IdMessage},
    {CellTypePic, "999-99-9999", "   -  -    ", "", ""},
    {CellTypePic, "999-99-9999", "123-45-6789", "123-45-6789", ""},
    {CellTypePic, "999-99-9999", "123-4x-6789", "123-4x-6789", SsnMessage},
    {CellTypePic, "99//99", "1", "1", DateMessage},
    {CellTypePic, "99//99", "5 /20", "05/20", ""},
    {CellTypePic, "99//99", "02/30", "02/30", DateMessage},
    {CellTypePic, "99//99//99", "5 /20/99", "05/20/99", ""},
    {CellTypePic, "99//99//99", "99/99/99", "99/99/99", ""},
    {CellTypePic, "99//99//99", "13/45/01", "13/45/01", DateMessage},

    {CellTypePic, "99//99//9999", "1/5/02", "01/05/2002", ""},
    {CellTypePic, "99//99//9999", "1/5/1999", "01/05/1999", ""},
    {CellTypePic, "99//99//9999", "02/30/2001", "02/30/2001", DateMessage},
    {CellTypePic, "99//99//9999", "  /  /    ", "", ""},
    {CellTypePic, "99//99//9999", "  /  /98", "//1998", ""},
    {CellTypePic, "99//99//9999", "99/99/02", "99/99/02", DateMessage},

    {CellTypePic, "99//99///98", "1/5/98", "01/05/98", ""},
    {CellTypePic, "99//99///98", "  /  /98", "  /  /98", ""},
    // The year typed is read by the one two-digit-year rule: "0" is 2000, a leap year.
    {CellTypePic, "99//99///98", "2/29/0", "02/29/98", ""},
    {CellTypePic, "99//99///98", "2/29/05", "2/29/05", DateMessage},
    {CellTypePic, "99//99//9999", "2/29/0", "02/29/2000", ""},
    {CellTypePic, "99//99//9999", "2/29/00", "02/29/2000", ""},
    {CellTypePic, "99//99///99", "13/01/99", "13/01/99", DateMessage},

    {CellTypeDate, "", "1/5/02", "01/05/02", ""},
    {CellTypeDate, "", "3/5", "03/05", ""},
    {CellTypeDate, "", "99/99/99", "99/99/99", ""},
    {CellTypeDate, "", "2/30/01", "2/30/01", DateMessage},
    {CellTypeDate, "", "/  /", "", ""},
    {CellTypeDate, "", "02/29/2000", "02/29/00", ""},
    {CellTypeDate, "Other_mm/yy", "3/01", "03/01", ""},
    {CellTypeDate, "Other_yy", "  /  /5", "  /  /05", ""},
    {CellTypeDate, "Other_yy", "7", "  /  /07", ""},
    {CellTypeDate, "Other_yy", "1/ /2", "1/ /2", DateMessage},
};

TEST(ValidateCell, ChecksAndTidiesTheActiveCellByItsKind)
{
    Spread ss;
    ss.SetMaxCols(3);
    ss.SetMaxRows(3);
    ss.SetActiveCell(2, 3);
    for (const Case &c : cases) {
        const QString mask = QString::fromLatin1(c.mask);
        const QString text = QString::fromLatin1(c.text);
        ss.SetRow(3);
        ss.SetCol(2);
        ss.SetCellType(c.cellType);
        if (c.cellType == CellTypePic)
            ss.SetTypePicMask(mask);
        ss.SetTag(c.cellType == CellTypeDate ? mask : QString());
        ss.SetText(text);
        ss.SetRow(1); // ValidateCell addresses the active cell itself
        ss.SetCol(1);

        const bool expectMessage = *c.message != 0;
        DialogScript script;
        if (expectMessage)
            script.answer(vbOK);
        EXPECT_EQ(ValidateCell(ss), expectMessage) << c.text << " / " << c.mask;
        EXPECT_EQ(ss.Text(), QString::fromLatin1(c.after)) << c.text << " / " << c.mask;
        // The grid keeps the verdict, so that a refused cell is never stored.
        EXPECT_EQ(ss.CellRefused(3, 2), expectMessage) << c.text << " / " << c.mask;
        if (expectMessage && !script.shown().isEmpty()) {
            const DialogRecord &box = script.shown().front();
            EXPECT_EQ(box.text, QLatin1Char('\'') + text + QString::fromLatin1(c.message));
            EXPECT_EQ(box.icon, vbExclamation);
            EXPECT_EQ(box.buttons, vbOKOnly);
        }
    }
}

} // namespace

namespace {

// The cell a grid leaves is judged alike whether the grid is shown or not,
// for a move to another cell or to no cell: refused without a word, its
// message kept with the cell for the entry gate to tell.
TEST(ValidateCell, LeavingACellJudgesItWithoutAWord)
{
    for (const bool shown : {false, true}) {
        for (const int newRow : {2, -1}) {
            QWidget window;
            auto *ss = new Spread(&window);
            ss->SetMaxCols(2);
            ss->SetMaxRows(2);
            ss->SetActiveCell(1, 1);
            ss->SetCellType(CellTypeDate);
            ss->SetText(QStringLiteral("2/30/01"));
            if (shown)
                window.show();
            DialogScript script;
            bool cancel = false;
            EXPECT_FALSE(LeaveCell(*ss, 1, newRow, 0, &cancel)) << shown << newRow;
            EXPECT_TRUE(cancel) << shown << newRow;
            EXPECT_TRUE(script.shown().isEmpty()) << shown << newRow;
            EXPECT_EQ(ss->CellRefusal(1, 1), QStringLiteral("'2/30/01' is not a valid date.")) << shown << newRow;
        }
    }
}

} // namespace

namespace {

// A window whose LeaveCell handler checks the cell with ValidateCell (as a
// form may): a refused date cell left by Tab, or by a click on another
// control of the window, is told once (the check's message), never a
// second time by the grid or the entry gate, and the cursor stays.
TEST(ValidateCell, AWindowsCheckInLeaveCellIsToldOnce)
{
    QWidget window;
    auto *ss = new Spread(&window);
    auto *other = new QLineEdit(&window);
    ss->setGeometry(0, 0, 300, 200);
    other->setGeometry(0, 210, 100, 24);
    ss->SetMaxCols(2);
    ss->SetMaxRows(2);
    ss->SetRow(1);
    ss->SetCol(1);
    ss->SetCellType(CellTypeDate);
    QObject::connect(ss, &Spread::LeaveCell, ss,
                     [ss](int, int, int, int, bool *cancel) { *cancel = ValidateCell(*ss); });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"a click on another control", [other] { QTest::mouseClick(other, Qt::LeftButton); }},
    };
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        SpreadKeys::Click(*ss, 1, 1);
        SpreadKeys::Type(*ss, QStringLiteral("2/30/01"));
        DialogScript script;
        EXPECT_EQ(BoxesShownBy(script, 1, leave), QStringList{"'2/30/01' is not a valid date."});
        EXPECT_EQ(ss->ActiveCol(), 1);
        EXPECT_TRUE(ss->CellRefused(1, 1));
        SpreadKeys::Press(*ss, Qt::Key_Escape);
    }
}

} // namespace
