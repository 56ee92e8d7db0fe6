// The Personal category driven as a user drives it, against a client file.

#include "tests/Categories/personal-employment-retirement/PersonalFormFixture.h"

#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"

namespace {

// Enters names, a filing status, a street and a yes/no answer through the form's controls, closes
// and reopens the client file, then checks that controls, tab state, database and the store's
// married flag agree.
TEST_F(PersonalFormTest, ValuesSurviveCloseAndReopen)
{
    Open();
    Type("txtTpName", "Ann");
    Type("txtTpLast", "O'Brien");
    ChooseFilingStatus(1);
    EXPECT_EQ(form->tabCategory()->TabState(1), 0);
    ASSERT_TRUE(form->ShowPanel(1));
    Type("txtSpName", "Bob");
    ASSERT_TRUE(form->ShowPanel(2));
    Type("txtStreet", "1 Main St");
    Answer(Get<YesNo>("oppTpBlind"), true);
    form->UpdateData(true);

    CloseAndReopen();
    // CloseAndReopen unloads the form and loads it again, so controls are looked up by name
    // afterwards instead of being held across the call.
    EXPECT_EQ(Get<QLineEdit>("txtTpName")->text(), QStringLiteral("Ann"));
    EXPECT_EQ(Get<QLineEdit>("txtTpLast")->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(Get<QLineEdit>("txtSpName")->text(), QStringLiteral("Bob"));
    EXPECT_EQ(Get<QLineEdit>("txtSpLast")->text(), QStringLiteral("O'Brien")); // taken from the taxpayer at load
    EXPECT_EQ(Get<QLineEdit>("txtStreet")->text(), QStringLiteral("1 Main St"));
    EXPECT_EQ(Get<QComboBox>("cmbFilingStatus")->currentIndex(), 1);
    EXPECT_EQ(Get<YesNo>("oppTpBlind")->Text().toString(), QStringLiteral("X"));
    EXPECT_EQ(form->tabCategory()->TabState(1), 0);
    // The column holds the same X that the control shows for yes, not a Y.
    EXPECT_EQ(Column("SELECT [Blind] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), QStringList{"X"});
    EXPECT_TRUE(store->IsMarried());
}

} // namespace
