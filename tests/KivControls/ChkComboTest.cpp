/*
 * Checks a combo box whose items carry a completion status: how the selection, the previous and
 * newest index and the statuses follow insertions and removals, which bad calls raise which error,
 * and how keys, mouse, painting and stored properties behave. The fixture gives each test a new,
 * empty combo in a host window and a spy on Click, whose running count tells real selection
 * changes from calls that only look like one. Tests that use keys, the open list or visibility
 * activate the host first; the others work on a window that is not shown.
 */
#include "KivControls/ChkCombo.h"
#include "KivControls/OleColor.h"
#include "platform/values/VbError.h"
#include "tests/KivControls/ControlTestSupport.h"

#include <QListWidget>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace KivControls;

namespace {

class ChkComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        combo = new ChkCombo(&host);
        combo->setGeometry(10, 10, 150, 20);
        clicks = std::make_unique<QSignalSpy>(combo, &ChkCombo::Click);
    }
    void Fill(std::initializer_list<const char *> items)
    {
        for (const char *item : items)
            combo->AddItem(item);
    }
    // Gives 0 when nothing is raised, so a table of cases can hold a legal call beside the bad
    // ones. An exception other than VbError passes through and fails the test.
    int RaisedError(const std::function<void()> &member)
    {
        try {
            member();
        } catch (const VbError &e) {
            return e.number();
        }
        return 0;
    }

    // Declared before the spy and so destroyed after it: the spy is gone by the time the host
    // deletes the combo, its child.
    HostWindow host;
    ChkCombo *combo = nullptr;
    std::unique_ptr<QSignalSpy> clicks;
};

TEST_F(ChkComboTest, AddingToAnEmptyListSelectsNothing)
{
    combo->AddItem("W-2 1");
    EXPECT_EQ(combo->NewIndex(), 0);
    EXPECT_EQ(combo->ListCount(), 1);
    EXPECT_EQ(combo->ListCompletionStatus(0), Blank);
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(ChkComboTest, InsertingAndRemovingKeepTheSelectedItemAndStatuses)
{
    Fill({"a", "b", "c", "d"});
    combo->SetListCompletionStatus(2, Complete);
    combo->SetListCompletionStatus(3, Partial);
    combo->SetListIndex(1);
    combo->SetListIndex(2); // PreviousIndex 1
    // The baseline for the end of the test: the count must still be two after the insertions and
    // removals.
    ASSERT_EQ(clicks->count(), 2);

    combo->AddItem("x", 2); // at the selected index: "c" stays selected
    EXPECT_EQ(combo->NewIndex(), 2);
    EXPECT_EQ(combo->ListIndex(), 3);
    EXPECT_EQ(combo->Text(), "c");
    EXPECT_EQ(combo->PreviousIndex(), 1); // before the insertion point: unchanged
    // The new row starts Blank and the statuses behind it move with their items: Complete of "c"
    // goes from 2 to 3, Partial of "d" from 3 to 4.
    EXPECT_EQ(combo->ListCompletionStatus(2), Blank);
    EXPECT_EQ(combo->ListCompletionStatus(3), Complete);
    EXPECT_EQ(combo->ListCompletionStatus(4), Partial);

    // Row 0 lies before both indexes, so both shift: the selection from 3 to 4, the previous one
    // from 1 to 2.
    combo->AddItem("y", 0);
    EXPECT_EQ(combo->ListIndex(), 4);
    EXPECT_EQ(combo->PreviousIndex(), 2);

    combo->RemoveItem(0); // before the selection: shifts it down
    EXPECT_EQ(combo->ListIndex(), 3);
    EXPECT_EQ(combo->Text(), "c");
    EXPECT_EQ(combo->PreviousIndex(), 1);
    EXPECT_EQ(combo->NewIndex(), -1); // the item added last is gone
    EXPECT_EQ(combo->ListCompletionStatus(3), Complete);
    EXPECT_EQ(combo->ListCompletionStatus(4), Partial);

    // No neighbour is selected in place of "c". The list is now a, b, x, d: "d" slides from 4 to 3
    // with its Partial, and ProxyMax is the last index, 3.
    combo->RemoveItem(3); // the selected item
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(combo->ProxyMin(), -1);
    EXPECT_EQ(combo->ListCompletionStatus(3), Partial);
    EXPECT_EQ(combo->ListCount(), 4);
    EXPECT_EQ(combo->ProxyMax(), 3);
    EXPECT_EQ(clicks->count(), 2); // adding and removing raise no Click

    combo->Clear();
    EXPECT_EQ(combo->ListCount(), 0);
    EXPECT_EQ(combo->PreviousIndex(), -1);
    EXPECT_EQ(combo->NewIndex(), -1);
    EXPECT_EQ(combo->ProxyMax(), -1);
}

TEST_F(ChkComboTest, SelectingTheSameIndexRaisesNoClickButSetsPreviousIndex)
{
    Fill({"a", "b"});
    combo->SetListIndex(1);
    // No change of selection, so no Click, yet the current index is still copied: PreviousIndex
    // becomes 1 instead of the -1 the first call left.
    combo->SetListIndex(1);
    EXPECT_EQ(clicks->count(), 1);
    EXPECT_EQ(combo->PreviousIndex(), 1);
    // Dropping the selection counts as a change like any other and raises Click.
    combo->SetListIndex(-1);
    EXPECT_EQ(clicks->count(), 2);
    EXPECT_EQ(combo->PreviousIndex(), 1);
}

TEST_F(ChkComboTest, BadIndexesAndDesignSurfaceRaiseErrors)
{
    Fill({"a", "b"});
    // With two items the valid item indexes are 0 and 1. A bad ListIndex raises 380, a bad index
    // elsewhere 381. AddItem also takes 2, which appends; that case must stay last, because a
    // third item would make index 2 valid for the cases above it.
    struct Case {
        const char *what;
        std::function<void()> member;
        int error;
    } cases[] = {
        {"ListIndex = -2", [&] { combo->SetListIndex(-2); }, 380},
        {"ListIndex = ListCount", [&] { combo->SetListIndex(2); }, 380},
        {"List(ListCount)", [&] { combo->List(2); }, 381},
        {"List Let(-1)", [&] { combo->SetList(-1, "x"); }, 381},
        {"AddItem at -2", [&] { combo->AddItem("x", -2); }, 381},
        {"AddItem past the end", [&] { combo->AddItem("x", 3); }, 381},
        {"RemoveItem(2)", [&] { combo->RemoveItem(2); }, 381},
        {"ItemData(-1)", [&] { combo->ItemData(-1); }, 381},
        {"ListCompletionStatus(2)", [&] { combo->SetListCompletionStatus(2, Complete); }, 381},
        {"AddItem at the end", [&] { combo->AddItem("x", 2); }, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RaisedError(c.member), c.error) << c.what;
    // Two items and the one legal insertion: the refused calls added and removed nothing.
    EXPECT_EQ(combo->ListCount(), 3);

    // Items 0 and 1 exist, so the 387 comes from the mode and not from the index. ListCount, List
    // and Text can still be read.
    combo->SetAmbientUserMode(false);
    EXPECT_EQ(RaisedError([&] { combo->ListIndex(); }), 387);
    EXPECT_EQ(RaisedError([&] { combo->SetList(0, "x"); }), 387);
    EXPECT_EQ(RaisedError([&] { combo->SetItemData(0, 1); }), 387);
    EXPECT_EQ(RaisedError([&] { combo->ListCompletionStatus(0); }), 387);
    EXPECT_EQ(RaisedError([&] { combo->SetListCompletionStatus(0, Partial); }), 387);
    EXPECT_EQ(combo->ListCount(), 3);
    EXPECT_EQ(combo->List(1), "b");
    EXPECT_EQ(combo->Text(), "");
}

TEST_F(ChkComboTest, ListLetKeepsItemDataAndStatus)
{
    Fill({"a", "b"});
    combo->SetItemData(1, 42);
    combo->SetListCompletionStatus(1, Complete);
    combo->SetListIndex(1);
    // Replaces the text of the selected row in place: Text follows at once, but the selection has
    // not moved, so the only Click is the one from SetListIndex.
    combo->SetList(1, "Dependent 2");
    EXPECT_EQ(combo->ItemData(1), 42);
    EXPECT_EQ(combo->ListCompletionStatus(1), Complete);
    EXPECT_EQ(combo->Text(), "Dependent 2");
    EXPECT_EQ(clicks->count(), 1);
}

TEST_F(ChkComboTest, KeyboardMovesTheSelectionAndThenKeepsOne)
{
    Fill({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    host.Activate();
    combo->setFocus();
    // Each step starts where the one before ended, and clicks is the running total. Page Down
    // moves eight rows, 0 to 8, and then stops at the last row, 9. Unlike setting the same index
    // from code, a key that moves nothing leaves PreviousIndex alone: Up on row 0 keeps it at -1.
    struct Step {
        Qt::Key key;
        int index, previous, clicks;
    } steps[] = {
        {Qt::Key_Up, -1, -1, 0},   // nothing before "no selection"
        {Qt::Key_Down, 0, -1, 1},  // the first move selects the first item
        {Qt::Key_Up, 0, -1, 1},    // no way back to "no selection"
        {Qt::Key_PageDown, 8, 0, 2},
        {Qt::Key_PageDown, 9, 8, 3},
        {Qt::Key_Home, 0, 9, 4},
        {Qt::Key_End, 9, 0, 5},
        {Qt::Key_Left, 8, 9, 6},
        {Qt::Key_Escape, 8, 9, 6},
    };
    for (const Step &s : steps) {
        QTest::keyClick(combo, s.key);
        EXPECT_EQ(combo->ListIndex(), s.index) << s.key;
        EXPECT_EQ(combo->PreviousIndex(), s.previous) << s.key;
        EXPECT_EQ(clicks->count(), s.clicks) << s.key;
    }
    combo->SetListIndex(-1); // only code goes back to no selection
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->ListIndex(), -1);
}

TEST_F(ChkComboTest, OpenListShowsUpToEightRowsAndChoosesWithTheMouse)
{
    host.Activate();
    QSignalSpy dropDown(combo, &ChkCombo::DropDown), closeUp(combo, &ChkCombo::CloseUp);
    QListWidget *list = combo->ListWindow();
    // The frame takes up height both above and below the rows, hence twice its width.
    const int frame = 2 * list->frameWidth();

    QTest::mouseClick(combo, Qt::LeftButton);
    EXPECT_EQ(dropDown.count(), 1);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->height(), combo->ItemHeight() + frame); // one empty row
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(closeUp.count(), 1);
    EXPECT_EQ(clicks->count(), 0);

    for (int i = 1; i <= 20; ++i)
        combo->AddItem(QStringLiteral("Item %1").arg(i));
    // The first of the two Clicks counted at the end; choosing row 5 with the mouse gives the
    // second.
    combo->SetListIndex(3);
    combo->ShowDropDown();
    EXPECT_EQ(list->height(), 8 * combo->ItemHeight() + frame);
    EXPECT_EQ(list->currentRow(), 3);
    // The rectangle is in viewport coordinates, so the click below goes to the viewport and not to
    // the list widget.
    const QRect row = list->visualItemRect(list->item(5));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(dropDown.count(), 2);
    EXPECT_EQ(closeUp.count(), 2);
    EXPECT_EQ(combo->ListIndex(), 5);
    EXPECT_EQ(combo->PreviousIndex(), 3);
    EXPECT_EQ(clicks->count(), 2);
}

TEST_F(ChkComboTest, ShowingAndHidingTheControlRaisesActiveStateChanged)
{
    host.Activate();
    // The two arguments follow visible and enabled: hiding while enabled gives false, true;
    // showing once disabled gives true, false. SetEnabled on the hidden control adds no signal of
    // its own, so the count is two.
    QSignalSpy state(combo, &ChkCombo::ActiveStateChanged);
    combo->hide();
    combo->SetEnabled(false);
    combo->show();
    host.hide(); // the container, not the control: nothing
    ASSERT_EQ(state.count(), 2);
    EXPECT_EQ(state[0], QList<QVariant>({false, true}));
    EXPECT_EQ(state[1], QList<QVariant>({true, false}));
}

TEST_F(ChkComboTest, ItemsDrawTheirCompletionIcon)
{
    Fill({"a", "b", "c"});
    combo->SetListCompletionStatus(1, Partial);
    combo->SetListCompletionStatus(2, Complete);
    const QPoint glyph(1, 6); // an inked pixel of both status glyphs in a 16-pixel row
    const QRgb back = SystemColor(SysColor::Window).rgb(), highlight = SystemColor(SysColor::Highlight).rgb();
    // Item 0 is Blank and draws no glyph, so the background shows through. Partial is dark yellow
    // and Complete dark green, and both turn to the bright shade on the highlight.
    struct Case {
        int item;
        bool selected;
        QRgb colour;
    } cases[] = {
        {0, false, back},
        {0, true, highlight},
        {1, false, qRgb(0x80, 0x80, 0)},
        {1, true, qRgb(0xFF, 0xFF, 0)},
        {2, false, qRgb(0, 0x80, 0)},
        {2, true, qRgb(0, 0xFF, 0)},
        {-1, false, back}, // the empty selection field
    };
    for (const Case &c : cases) {
        QImage image(100, 16, QImage::Format_RGB32);
        // Red shows up a pixel that DrawItem left unpainted.
        image.fill(Qt::red);
        {
            // The painter must be finished before the pixels are read, so it lives in this inner
            // block.
            QPainter painter(&image);
            OwnerDrawItem item;
            item.itemID = c.item;
            item.itemState = c.selected ? OwnerDraw::Selected : 0;
            item.painter = &painter;
            item.rcItem = image.rect();
            combo->DrawItem(item);
        }
        EXPECT_EQ(image.pixel(glyph), c.colour) << c.item << c.selected;
        // Far right of the glyph and the one-letter text: the background has to fill the row, not
        // just the part behind them.
        EXPECT_EQ(image.pixel(95, 8), c.selected ? highlight : back) << c.item << c.selected;
    }
}

TEST_F(ChkComboTest, SystemBackColourAboveFifteenPaintsThatColour)
{
    // The high bit marks a system colour and the low part is its index: 0x18 is 24, the entry
    // compared below.
    combo->SetBackColor(0x80000018);
    const QImage shot = Shot(*combo);
    EXPECT_EQ(shot.pixel(30, combo->height() / 2), SystemColor(24).rgb());
}

TEST_F(ChkComboTest, PersistedProperties)
{
    // Only values that differ from their defaults are written, so an untouched combo leaves the
    // bag empty.
    PropertyBag defaults;
    combo->WriteProperties(defaults);
    EXPECT_TRUE(defaults.IsEmpty());
    combo->ReadProperties(PropertyBag{{"BackColor", 0x80000018u}, {"Enabled", false}});
    EXPECT_EQ(combo->BackColor(), 0x80000018u);
    EXPECT_FALSE(combo->Enabled());
    // Not in the bag that was read, so it has its default and is missing from the names written
    // below.
    EXPECT_EQ(combo->ForeColor(), 0x80000012u);
    PropertyBag bag;
    combo->WriteProperties(bag);
    EXPECT_EQ(bag.Names(), QStringList({"BackColor", "Enabled"}));
}

} // namespace
