/*
 * Checks the Utilities members that fill and read combo boxes and validate entries: states,
 * persons, coded items, Yes/No questions and dates, together with the V key of CVarious. Tests
 * that need taxpayer data or stored settings call OpenNewFile first and close the file at the end.
 * Message box answers go into script and dialog handlers into OnNextModal, in both cases before
 * the call that opens the window.
 */
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "PLGlobal/utilities/CVarious.h"
#include "platform/spread/CellSettings.h"
#include "platform/spread/Spread.h"
#include "platform/values/VbError.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/PLGlobal/utilities/RootFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// Joins each caption to its item data, so one comparison covers text, code and order. The blank
// entry reads "=0", and an item without data would also show 0.
QStringList Items(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i) + QLatin1Char('=') + QString::number(combo.itemData(i).toInt());
    return items;
}

TEST_F(RootTest, StatesByIndexNameAndCode)
{
    // The second argument selects lookup by code instead of by name, and case does not matter.
    // Index 0 is the blank entry and 62, Various, the last name, so 0, -1 and 63 all give an empty
    // string below.
    EXPECT_EQ(utilities->IndexOfState("al", true), 1);
    EXPECT_EQ(utilities->IndexOfState("Various"), 62);
    EXPECT_EQ(utilities->IndexOfState(""), -1);
    EXPECT_EQ(utilities->StateFromIndex(1), "Alabama");
    EXPECT_EQ(utilities->StateFromIndex(1, true), "AL");
    EXPECT_EQ(utilities->StateFromIndex(0), "");
    EXPECT_EQ(utilities->StateFromIndex(-1), "");
    EXPECT_EQ(utilities->StateFromIndex(63), "");
    EXPECT_EQ(utilities->ToggleStateCode("NY"), "New York");
    EXPECT_EQ(utilities->ToggleStateCode("New York"), "NY");
    EXPECT_EQ(utilities->ToggleStateCode("Atlantis"), "");
    EXPECT_EQ(utilities->GetFormSeries("CA"), 39);
    EXPECT_EQ(utilities->GetFormSeries("TX"), 0);
    EXPECT_TRUE(utilities->StateNames().startsWith("\tAlabama\tAlaska\t"));

    QComboBox codes;
    utilities->LoadStateCodes(&codes);
    ASSERT_EQ(codes.count(), 64); // the store's lists end with one more empty entry
    EXPECT_EQ(codes.itemText(0), "");
    // The blank entry at 0 keeps combo positions equal to state indexes, so an index from
    // IndexOfState can be used directly as an item position.
    const int ny = utilities->IndexOfState("NY", true);
    EXPECT_EQ(codes.itemText(ny), "NY");
    // The item data is the form series, the same 39 that GetFormSeries gives for CA.
    EXPECT_EQ(codes.itemData(utilities->IndexOfState("CA", true)).toInt(), 39);
    QComboBox names;
    utilities->LoadStateCodeNames(&names);
    EXPECT_EQ(names.itemText(ny), "NY - New York");
}

TEST_F(RootTest, PersonCombosFollowTheFilingStatus)
{
    CClientData &store = OpenNewFile();
    store.SetTpName("Ann", "Lee");
    store.SetFilingStatus(1);
    QComboBox combo;
    utilities->LoadTSJBCombo(&combo, true, true);
    // Both optional entries were asked for, yet with filing status 1 the list has no spouse and no
    // Joint entry.
    EXPECT_EQ(Items(combo), QStringList({"Ann=1", "=0"}));
    combo.setCurrentIndex(0);
    utilities->SetTSJComboCode(&combo, "B"); // not a joint return: left as it was
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(utilities->GetTSJComboCode(&combo), "T");

    store.SetFilingStatus(2);
    // With an empty spouse name the list falls back to the caption "(Spouse)".
    store.SetSpName(QString());
    utilities->LoadTSJBCombo(&combo, true, true);
    EXPECT_EQ(Items(combo), QStringList({"Ann=1", "(Spouse)=2", "Joint=3", "=0"}));
    // Codes match in either case. B and the unknown X both select the blank entry at index 3,
    // which reads back as an empty string, so B does not survive a round trip.
    const struct {
        const char *code;
        int index;
        const char *readBack;
    } cases[] = {{"s", 1, "S"}, {"J", 2, "J"}, {"T", 0, "T"}, {"B", 3, ""}, {"X", 3, ""}};
    for (const auto &c : cases) {
        utilities->SetTSJComboCode(&combo, c.code);
        EXPECT_EQ(combo.currentIndex(), c.index) << c.code;
        EXPECT_EQ(utilities->GetTSJComboCode(&combo), c.readBack) << c.code;
    }

    utilities->LoadTSCombo(&combo);
    EXPECT_EQ(Items(combo), QStringList({"Ann=1", "(Spouse)=2"}));
    // This list has no blank entry, so B clears the selection instead.
    utilities->SetTSJComboCode(&combo, "B");
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(utilities->GetTSJComboCode(&combo), "");
    utilities->LoadTSBCombo(&combo);
    EXPECT_EQ(Items(combo), QStringList({"Ann=1", "(Spouse)=2", "=0"}));

    combo.setCurrentIndex(1); // a spouse item left from a joint return reads as the taxpayer
    store.SetFilingStatus(1);
    EXPECT_EQ(utilities->GetTSJComboCode(&combo), "T");
    store.FileClose(false);
}

TEST_F(RootTest, CodedCombosPackCharactersAndNumbers)
{
    QComboBox combo;
    utilities->LoadComboDataString(&combo, "Alpha", "AB");
    utilities->LoadComboDataString(&combo, "Beta", "WXYZ");
    // The characters are packed as base-256 digits, first one highest: A is 65 and B is 66, so 65
    // * 256 + 66 = 16706.
    EXPECT_EQ(combo.itemData(0).toInt(), 16706);
    utilities->SetComboIndex(&combo, Variant("WXYZ"), true);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(utilities->GetComboValue(&combo, true), Variant("WXYZ"));
    utilities->SetComboIndex(&combo, Variant("AB"), true);
    EXPECT_EQ(utilities->GetComboValue(&combo, true), Variant("AB"));
    // Without the coded flag the same item reads as its plain number.
    EXPECT_EQ(utilities->GetComboValue(&combo), Variant("16706"));

    QComboBox numbers;
    numbers.addItem("None", 0);
    numbers.addItem("Five", 5);
    numbers.addItem("No value", -1);
    // Text is matched by its whole number, so "5.4" finds the item with 5. A single space stands
    // for the item with 0, in both directions. Null, an empty string and a number not in the list
    // clear the selection, which reads back as null.
    const struct {
        Variant value;
        int index;
        Variant readBack;
    } cases[] = {{Variant("5.4"), 1, Variant("5")},  {Variant(5), 1, Variant("5")},
                 {Variant(" "), 0, Variant(" ")},    {Variant::null(), -1, Variant::null()},
                 {Variant(""), -1, Variant::null()}, {Variant("7"), -1, Variant::null()}};
    for (const auto &c : cases) {
        utilities->SetComboIndex(&numbers, c.value);
        EXPECT_EQ(numbers.currentIndex(), c.index);
        EXPECT_EQ(utilities->GetComboValue(&numbers), c.readBack);
    }
    // An item whose data is -1 reads as null even though it is selected.
    numbers.setCurrentIndex(2);
    EXPECT_TRUE(utilities->GetComboValue(&numbers).isNull());

    // Four characters starting above 127 do not fit the item data.
    script.answer(vbOK);
    // The first character has code 233, and 233 * 16777216 = 3909091328 exceeds the largest 32-bit
    // signed value, 2147483647. The failed item is not added, so the count stays at 2.
    utilities->LoadComboDataString(&combo, "Accent", QString::fromUtf8("\u00e9ABC"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).title, "LoadComboDataString");
    EXPECT_TRUE(script.shown().at(0).text.startsWith("Error 6\nOverflow\n"));
    EXPECT_EQ(combo.count(), 2);
}

TEST_F(RootTest, YesNoChangeRefusedWhileTheDetailHoldsData)
{
    PicCommand button;
    button.SetDetailStatus(KivControls::Blank);
    // False lets the change go ahead; true means it was refused and the user has been told.
    EXPECT_FALSE(utilities->ValidateYNChange(&button, "Disabled"));
    EXPECT_TRUE(script.shown().isEmpty());
    button.SetDetailStatus(KivControls::Partial);
    script.answer(vbOK);
    EXPECT_TRUE(utilities->ValidateYNChange(&button, "Disabled"));
    ASSERT_EQ(script.shown().size(), 1);
    const DialogRecord &box = script.shown().at(0);
    EXPECT_EQ(box.text, "Please go to the Disabled detail form and delete all data there before changing this "
                        "question.");
    EXPECT_EQ(box.icon, vbExclamation);
    EXPECT_EQ(box.buttons, vbOKOnly);
    EXPECT_EQ(box.title, "Organizer");
}

TEST_F(RootTest, InvalidDateFieldShowsItsMessageAndTakesTheFocus)
{
    QWidget form;
    auto *date = new DateBox(&form);
    auto *other = new QLineEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    other->setFocus();
    // A null pointer or a control that is not a DateBox counts as nothing to complain about.
    EXPECT_FALSE(utilities->ValidateDateField(nullptr));
    EXPECT_FALSE(utilities->ValidateDateField(other));
    date->SetValue(Variant(QDate(2001, 3, 15)));
    EXPECT_FALSE(utilities->ValidateDateField(date));

    // The allowance is on only while 99/99/99 goes in. Once it is off again, the value already in
    // the box counts as invalid.
    date->SetAllowVarious(true);
    date->SetValue(Variant("99/99/99"));
    date->SetAllowVarious(false);
    script.answer(vbOK);
    EXPECT_TRUE(utilities->ValidateDateField(date));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).text, "'99/99/99' is not a valid date.");
    // The focus may sit on an inner widget of the DateBox, so a descendant is accepted as well.
    EXPECT_TRUE(date->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == date);
}

TEST_F(RootTest, DateValueOfAText)
{
    // Slashes, dashes and spaces all separate the parts. Two-digit years fall in either century,
    // 99 giving 1999 and 04 giving 2004, and text that is no date raises an error instead of
    // returning an empty date.
    EXPECT_EQ(utilities->GetDateValue("3/15/99"), QDate(1999, 3, 15));
    EXPECT_EQ(utilities->GetDateValue("3-15-04"), QDate(2004, 3, 15));
    EXPECT_EQ(utilities->GetDateValue("3 15"), QDate(2001, 3, 15));
    EXPECT_THROW(utilities->GetDateValue("never"), VbError);
}

TEST_F(RootTest, VKeyEntersTheVariousDateAndExplainsUntilTicked)
{
    OpenNewFile();
    CVarious &various = *utilities->Various();
    DateBox date;
    date.SetAllowVarious(true);

    various.Check(&date, 65); // not V
    EXPECT_TRUE(date.Value().isNull());

    QString title;
    // The handler is set up first because Check does not return until the dialog is closed. It is
    // given null if no dialog appeared.
    OnNextModal([&](QWidget *dialog) {
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->findChild<QPushButton *>("cmdOk")->click();
    });
    // 118 and 86 are the character codes of v and V; both enter the date.
    various.Check(&date, 118);
    EXPECT_EQ(date.Value(), Variant("99/99/99"));
    EXPECT_EQ(title, "Date Format");
    // Closing the dialog with the box unticked stores "False", so the next V explains again.
    // "True", stored further down, stops it.
    EXPECT_EQ(utilities->ClientData()->GetMiscEntry("Hide Various Dialog"), Variant("False"));

    date.SetValue(Variant::null());
    OnNextModal([](QWidget *dialog) {
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox *>("chkDontShow")->setChecked(true);
        dialog->findChild<QPushButton *>("cmdOk")->click();
    });
    various.Check(&date, 86);
    EXPECT_EQ(date.Value(), Variant("99/99/99"));
    EXPECT_EQ(utilities->ClientData()->GetMiscEntry("Hide Various Dialog"), Variant("True"));

    // No explanation now: a dialog would be recorded here.
    bool shown = false;
    OnNextModal([&shown](QWidget *dialog) { shown = dialog != nullptr; });
    Spread grid;
    grid.SetMaxRows(2);
    grid.SetMaxCols(2);
    // Row -1 addresses the whole column, so every cell of column 2 becomes a picture cell.
    grid.SetRow(-1);
    grid.SetCol(2);
    grid.SetCellType(CellTypePic);
    // setCurrentCell counts from 0 while SetRow and SetCol count from 1, so (1, 1) here is the
    // cell read below as row 2, column 2.
    grid.setCurrentCell(1, 1);
    various.Check(&grid, 86);
    grid.SetRow(2);
    EXPECT_EQ(grid.Text(), "99/99/99");
    grid.setCurrentCell(0, 0); // a cell of another kind takes nothing
    grid.SetRow(1);
    grid.SetCol(1);
    grid.SetCellType(CellTypeEdit);
    various.Check(&grid, 86);
    EXPECT_EQ(grid.Text(), "");
    // Gives the handler set up above its turn before shown is tested, and while that variable
    // still exists.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    utilities->ClientData()->FileClose(false);
}

} // namespace
