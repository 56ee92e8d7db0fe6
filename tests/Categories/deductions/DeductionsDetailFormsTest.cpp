// The Deductions detail forms opened from the category form: noncash gifts
// between $500 and $5,000, charities of gifts over $5,000 with their
// donated property, charitable miles, and the property lost in a casualty.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/frmVarious.h"
#include "tests/Categories/deductions/DeductionsFormFixture.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>

namespace {

using FormKit::DeclaredDetailForm;
using EngineTest::WhenShown;

class DeductionsDetailFormsTest : public DeductionsFormFixture {
protected:

    void Open(int panel, const char *gate, const char *question = nullptr)
    {
        OpenDeductions();
        if (HasFatalFailure())
            return;
        EngineTest::Answer(form->ControlAs<YesNo>(QLatin1String(gate)), true);
        ASSERT_TRUE(form->ShowPanel(panel));
        if (question)
            EngineTest::Answer(form->ControlAs<YesNo>(QLatin1String(question)), true);
    }


    // Presses a detail button of the form and lets `act` work on the detail
    // form it opens.
    void OpenDetail(const char *button, const char *detail, std::function<void(DeclaredDetailForm &)> act)
    {
        WhenShown(QLatin1String(detail), std::move(act));
        emit Button(button)->Click();
        QApplication::processEvents();
    }

    static QLineEdit *Text(DeclaredDetailForm &f, const char *name) { return f.ControlAs<QLineEdit>(QLatin1String(name)); }

    // The questions of every gift form answered Yes, as the client would.
    void OpenGiftQuestions()
    {
        Open(2, "oppCharCont", "oppNoncash");
        if (HasFatalFailure())
            return;
        EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppNCashUnd")), false);
        EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppNCashOvr")), true);
        EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppNCashOvr5000")), true);
    }

    // The window of a modal form shown over another has the keyboard (the
    // offscreen platform may leave it with the window below).
    static void TakeKeyboard(QWidget &window)
    {
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
    }

    // The form opened empty takes the keyboard in its first item's name box,
    // and Add puts it in the next item's: what is typed names the items.
    static void TypeNames(DeclaredDetailForm &f, const char *nameBox)
    {
        SCOPED_TRACE(f.objectName().toStdString());
        TakeKeyboard(f);
        QLineEdit *name = Text(f, nameBox);
        EXPECT_EQ(QApplication::focusWidget(), name);
        QTest::keyClicks(QApplication::focusWidget(), "First");
        QTest::mouseClick(f.ControlAs<PicCommand>(QStringLiteral("cmdAdd"))->focusProxy(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), name);
        QTest::keyClicks(QApplication::focusWidget(), "Second");
        ChkCombo *list = f.List(QStringLiteral("rpt"))->Combo();
        EXPECT_EQ(list->List(0), "First");
        EXPECT_EQ(list->List(1), "Second");
    }

};

// An empty form opens on its first item; the method
// "Other" asks for its description; removing the last item answers the
// question No on the category form.
TEST_F(DeductionsDetailFormsTest, GiftsBetween500And5000)
{
    DialogScript script;
    Open(2, "oppCharCont", "oppNoncash");
    EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppNCashUnd")), false);
    EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppNCashOvr")), true);
    OpenDetail("cmdNCashOvr", "frmNCashOvr", [&](DeclaredDetailForm &f) {
        EXPECT_EQ(f.List(QStringLiteral("rpt"))->Combo()->List(0), "Donated Item 1");
        Text(f, "txtDonatedPropDesc")->setText(QStringLiteral("Sofa"));
        auto *method = f.ControlAs<QComboBox>(QStringLiteral("cmbFMVCode"));
        method->setCurrentIndex(4);
        emit method->activated(4);
        EXPECT_TRUE(Text(f, "txtOtherFMVDesc")->isVisibleTo(&f));
        Text(f, "txtOtherFMVDesc")->setText(QStringLiteral("Dealer quote"));
        method->setCurrentIndex(0);
        emit method->activated(0);
        EXPECT_FALSE(Text(f, "txtOtherFMVDesc")->isVisibleTo(&f));
        EXPECT_TRUE(Text(f, "txtOtherFMVDesc")->text().isEmpty());
        f.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Description] & '/' & [FMV Code] & '/' & [Other Method] FROM [Form 134]"),
              QStringList{"Sofa/1/"});
    EXPECT_NE(Button("cmdNCashOvr")->DetailStatus(), KivControls::Blank);

    script.answer(vbYes);
    OpenDetail("cmdNCashOvr", "frmNCashOvr", [&](DeclaredDetailForm &f) {
        f.ControlAs<PicCommand>(QStringLiteral("cmdRemove"))->Click();
    });
    EXPECT_EQ(script.shown().value(0).text, "Are you sure you want to remove Sofa?");
    EXPECT_EQ(Button("cmdNCashOvr")->DetailStatus(), KivControls::Blank);
    EXPECT_EQ(form->ControlAs<YesNo>(QStringLiteral("oppNCashOvr"))->Value(), KivControls::No);
}

// A new charity takes the next [Entity]; its donated property carries it
// and shows only under it.
TEST_F(DeductionsDetailFormsTest, ACharitysDonatedPropertyCarriesItsEntity)
{
    Run("INSERT INTO [Form 135] ([Group Name],[Group ID],[Entity],[Name of Charitable Organization],[Flag]) "
        "VALUES ('Form Information',1351,4,'Art Museum',True)");
    Run("INSERT INTO [Form 135] ([Group Name],[Group ID],[Entity],[Discription of Donated Property],[Flag]) "
        "VALUES ('Property Information',1352,4,'Painting',True)");
    Open(2, "oppCharCont", "oppNoncash");
    EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppNCashUnd")), false);
    EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppNCashOvr5000")), true);
    OpenDetail("cmdNCashOvr5000", "frmDeductNC", [&](DeclaredDetailForm &charities) {
        FormKit::RepeatedList *list = charities.List(QStringLiteral("rpt"));
        ASSERT_EQ(list->Count(), 1);
        list->Add();
        Text(charities, "txtOrganization")->setText(QStringLiteral("Library"));
        // Typing without the focus leaves the item's name as it was made.
        WhenShown(QStringLiteral("frmDonatPrp"), [](DeclaredDetailForm &property) {
            EXPECT_EQ(property.windowTitle(), "Donated Property - [Charity 2]");
            EXPECT_EQ(property.List(QStringLiteral("rpt"))->Combo()->List(0), "Item 1");
            Text(property, "txtPropDesc")->setText(QStringLiteral("Rare books"));
            property.OkButton()->click();
        });
        emit charities.ControlAs<PicCommand>(QStringLiteral("cmdContributionInfo"))->Click();
        QApplication::processEvents();
        EXPECT_NE(charities.ControlAs<PicCommand>(QStringLiteral("cmdContributionInfo"))->DetailStatus(),
                  KivControls::Blank);
        charities.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Entity] & '/' & [Name of Charitable Organization] & [Discription of Donated Property] "
                     "FROM [Form 135] ORDER BY [Group Name],[Entity]"),
              (QStringList{"4/Art Museum", "5/Library", "4/Painting", "5/Rare books"}));
}

// One box per person; an imported row without a person is the joint box's
// on a joint return; a cleared box keeps its row while a prior-year value
// shows, and loses it otherwise.
TEST_F(DeductionsDetailFormsTest, CharitableMilesKeepOneRowPerPerson)
{
    store->SetFilingStatus(2);
    store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    store->SetSpName(QStringLiteral("Bo"));
    Run("INSERT INTO [Form 133] ([Group Name],[Group ID],[Amount]) VALUES ('Charitable Miles',1334,150)");
    Run("INSERT INTO [Form 133] ([Group Name],[Group ID],[TSJ],[Amount],[Prior]) "
        "VALUES ('Charitable Miles',1334,'T',80,1200)");
    Run("INSERT INTO [Form 133] ([Group Name],[Group ID],[TSJ],[Amount]) VALUES ('Charitable Miles',1334,'S',40)");
    Open(2, "oppCharCont", "oppCharMile");
    OpenDetail("cmdCharMile", "frmCharMile", [&](DeclaredDetailForm &f) {
        auto box = [&](int i) { return f.ControlAs<CurrencyBox>(QStringLiteral("sicrMiles(%1)").arg(i)); };
        EXPECT_EQ(f.Label(QStringLiteral("sicrMiles(1)"))->text(), "Ann");
        EXPECT_EQ(box(3)->Value().toString(), "150");
        EXPECT_EQ(f.ControlAs<QLabel>(QStringLiteral("lblPrior(1)"))->text(), "1,200");
        EXPECT_TRUE(f.ControlAs<QLabel>(QStringLiteral("lblPriorLbl"))->isVisibleTo(&f));
        box(1)->SetValue(Variant());
        box(2)->SetValue(Variant());
        box(3)->SetValue(Variant(175));
        f.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [TSJ] & '/' & [Amount] & '/' & [Prior] FROM [Form 133] "
                     "WHERE [Group Name] = 'Charitable Miles' ORDER BY [TSJ]"),
              (QStringList{"J/175/", "T//1200"}));
    EXPECT_EQ(Button("cmdCharMile")->DetailStatus(), KivControls::Complete);
}

TEST_F(DeductionsDetailFormsTest, ASingleClientsMilesAreTheTaxpayers)
{
    Run("INSERT INTO [Form 133] ([Group Name],[Group ID],[Amount]) VALUES ('Charitable Miles',1334,90)");
    Open(2, "oppCharCont", "oppCharMile");
    OpenDetail("cmdCharMile", "frmCharMile", [&](DeclaredDetailForm &f) {
        EXPECT_EQ(f.ControlAs<CurrencyBox>(QStringLiteral("sicrMiles(1)"))->Value().toString(), "90");
        EXPECT_FALSE(f.Control(QStringLiteral("sicrMiles(2)"))->isVisibleTo(&f));
        EXPECT_FALSE(f.Control(QStringLiteral("sicrMiles(3)"))->isVisibleTo(&f));
        f.ControlAs<CurrencyBox>(QStringLiteral("sicrMiles(1)"))->SetValue(Variant());
        f.OkButton()->click();
    });
    EXPECT_TRUE(Column("SELECT [TSJ] FROM [Form 133] WHERE [Group Name] = 'Charitable Miles'").isEmpty());
    EXPECT_EQ(Button("cmdCharMile")->DetailStatus(), KivControls::Blank);
}

// Miles typed in the taxpayer's box are kept on OK (no box shown, the form
// closes); Cancel keeps what was there; a box emptied with the keyboard
// leaves the form blank and its row goes.
TEST_F(DeductionsDetailFormsTest, TypedCharitableMilesAreKeptOnOkOnly)
{
    struct Step {
        const char *keys; // typed where the form starts; '\b' is Backspace
        bool ok;          // else Cancel
        QStringList rows;
        KivControls::DetailStatusEnums status;
    };
    const Step steps[] = {
        {"250", true, {"T/250"}, KivControls::Complete},
        {"\b\b\b975", false, {"T/250"}, KivControls::Complete},
        {"\b\b\b", true, {}, KivControls::Blank},
    };
    DialogScript script;
    Open(2, "oppCharCont", "oppCharMile");
    for (const Step &step : steps) {
        SCOPED_TRACE(step.keys);
        bool closed = false;
        WhenShown(QStringLiteral("frmCharMile"), [&](DeclaredDetailForm &f) {
            TakeKeyboard(f);
            ASSERT_EQ(QApplication::focusWidget(), f.ControlAs<CurrencyBox>(QStringLiteral("sicrMiles(1)"))->focusProxy());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            EngineTest::TypeKeys(step.keys);
            QTest::mouseClick(step.ok ? f.OkButton() : f.CancelButton(), Qt::LeftButton);
            closed = !f.isVisible();
        });
        QTest::mouseClick(Button("cmdCharMile")->focusProxy(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(closed);
        EXPECT_EQ(Column("SELECT [TSJ] & '/' & [Amount] FROM [Form 133] WHERE [Group Name] = 'Charitable Miles'"),
                  step.rows);
        EXPECT_EQ(Button("cmdCharMile")->DetailStatus(), step.status);
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

// The lost property of each event carries the event's number, so an event's
// items come back under it after another event was removed.
TEST_F(DeductionsDetailFormsTest, LostPropertyStaysWithItsEvent)
{
    DialogScript script;
    Open(5, "oppCasLoss");
    FormKit::RepeatedList *events = form->List(QStringLiteral("rpt5"));
    events->Add();
    ASSERT_EQ(events->Current(), 1);
    OpenDetail("cmdCasItem", "frmCasItems", [&](DeclaredDetailForm &f) {
        EXPECT_EQ(f.windowTitle(), "Property Lost in Casualty or Theft - [Event 2]");
        EXPECT_EQ(f.List(QStringLiteral("rpt"))->Combo()->List(0), "Item 1");
        Text(f, "txtCasItemDesc")->setText(QStringLiteral("Laptop, den"));
        f.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [4684 Number] & '/' & [Property Code] & '/' & [Description] FROM [Form 192] "
                     "WHERE [Group Name] = 'Property Lost'"),
              QStringList{"2/CSPER/Laptop, den"});
    events->Combo()->SetListIndex(0);
    script.answer(vbYes);
    form->ControlAs<PicCommand>(QStringLiteral("cmdCasualtyRemove"))->Click();
    ASSERT_EQ(events->Count(), 1);
    OpenDetail("cmdCasItem", "frmCasItems", [&](DeclaredDetailForm &f) {
        EXPECT_EQ(f.List(QStringLiteral("rpt"))->Count(), 1);
        EXPECT_EQ(Text(f, "txtCasItemDesc")->text(), "Laptop, den");
        script.answer(vbYes);
        f.ControlAs<PicCommand>(QStringLiteral("cmdRemove"))->Click();
    });
    EXPECT_EQ(Button("cmdCasItem")->DetailStatus(), KivControls::Blank);
}

// Each list form takes the keyboard where the client names an item: as it
// opens on its first item and after Add.
TEST_F(DeductionsDetailFormsTest, TypingNamesTheNewItem)
{
    OpenGiftQuestions();
    OpenDetail("cmdNCashOvr", "frmNCashOvr", [&](DeclaredDetailForm &f) {
        TypeNames(f, "txtDonatedPropDesc");
        f.OkButton()->click();
    });
    OpenDetail("cmdNCashOvr5000", "frmDeductNC", [&](DeclaredDetailForm &charities) {
        TypeNames(charities, "txtOrganization");
        WhenShown(QStringLiteral("frmDonatPrp"), [](DeclaredDetailForm &property) {
            TypeNames(property, "txtPropDesc");
            property.OkButton()->click();
        });
        emit charities.ControlAs<PicCommand>(QStringLiteral("cmdContributionInfo"))->Click();
        QApplication::processEvents();
        charities.OkButton()->click();
    });
    ASSERT_TRUE(form->ShowPanel(0));
    EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppCasLoss")), true);
    ASSERT_TRUE(form->ShowPanel(5));
    OpenDetail("cmdCasItem", "frmCasItems", [&](DeclaredDetailForm &f) {
        TypeNames(f, "txtCasItemDesc");
        f.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Description] FROM [Form 134]"), (QStringList{"First", "Second"}));
    EXPECT_EQ(Column("SELECT [Name of Charitable Organization] & [Discription of Donated Property] FROM [Form 135] "
                     "ORDER BY [Group Name], [Entity]"),
              (QStringList{"First", "Second", "First", "Second"}));
    EXPECT_EQ(Column("SELECT [Description] FROM [Form 192] WHERE [Group Name] = 'Property Lost'"),
              (QStringList{"First", "Second"}));
}

// Close first checks the identification number the client was typing: an
// incomplete one keeps the form open with the cursor back in it, after what
// was typed, and the rest of the number finishes it.
TEST_F(DeductionsDetailFormsTest, CloseStaysWhileTheIdNumberLeftForItIsIncomplete)
{
    DialogScript script;
    OpenGiftQuestions();
    bool keptOpen = false;
    OpenDetail("cmdNCashOvr5000", "frmDeductNC", [&](DeclaredDetailForm &f) {
        TakeKeyboard(f);
        QTest::keyClicks(QApplication::focusWidget(), "Food Bank");
        auto *ein = f.ControlAs<NumberBox>(QStringLiteral("sitxFedEIN"));
        ein->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), "123");
        script.answer(vbOK);
        QTest::mouseClick(f.OkButton(), Qt::LeftButton);
        keptOpen = f.isVisible();
        EXPECT_EQ(script.shown().value(0).text, "Please enter all digits in this field.");
        EXPECT_TRUE(ein->isAncestorOf(QApplication::focusWidget()));
        // The caret after what was typed: the rest of the number finishes it.
        QTest::keyClicks(QApplication::focusWidget(), "456789");
        QTest::mouseClick(f.OkButton(), Qt::LeftButton);
        if (f.isVisible())
            f.OkButton()->click();
    });
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(Column("SELECT [Name of Charitable Organization] & ' ' & [EIN of Donee Org] FROM [Form 135]"),
              QStringList{"Food Bank 12-3456789"});
}

// V (or Shift+V) typed in a gift's date box enters the various date; the
// explanation shows until the client ticks it away, and the date is kept.
TEST_F(DeductionsDetailFormsTest, VTypedInAGiftsDateEntersTheVariousDate)
{
    StartRootObject(); // the various-date object
    OpenGiftQuestions();
    int explanations = 0;
    // Answers the explanation when it shows; `dontShow` ticks its box.
    auto answerExplanation = [&](bool dontShow) {
        QTimer::singleShot(0, [&explanations, dontShow] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<frmVarious *>(w); dialog && dialog->isVisible()) {
                    ++explanations;
                    EXPECT_EQ(dialog->windowTitle(), "Date Format");
                    dialog->chkDontShow->setChecked(dontShow);
                    QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
                }
        });
    };
    OpenDetail("cmdNCashOvr", "frmNCashOvr", [&](DeclaredDetailForm &f) {
        TakeKeyboard(f);
        QTest::keyClicks(QApplication::focusWidget(), "Stamps");
        const struct {
            const char *box;
            Qt::KeyboardModifiers modifiers;
            bool dontShow;
        } presses[] = {{"sidtDateGiftAcquired", Qt::NoModifier, false},
                       {"sidtDateGiftContributed", Qt::ShiftModifier, true},
                       {"sidtDateGiftAcquired", Qt::NoModifier, false}};
        for (const auto &press : presses) {
            TextBox *text = f.ControlAs<DateBox>(QLatin1String(press.box))->DateTextBox();
            QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, text->rect().center());
            answerExplanation(press.dontShow);
            QTest::keyClick(text, Qt::Key_V, press.modifiers);
            QApplication::processEvents();
            EXPECT_EQ(text->text(), "99/99/99") << press.box;
        }
        f.OkButton()->click();
    });
    EXPECT_EQ(explanations, 2);
    EXPECT_EQ(Column("SELECT [Date Acquired] & ' ' & [Date Contributed] FROM [Form 134]"),
              QStringList{"99/99/99 99/99/99"});
}

// The date a lost item was damaged, typed wrong twice over a stored one:
// each refusal is said once and takes the keyboard back, Close is refused
// too, and the stored date stays until a good one is typed over it (also
// under an X display with no window manager).
TEST_F(DeductionsDetailFormsTest, CloseAfterRefusedDatesKeepsTheStoredDate)
{
    Open(5, "oppCasLoss");
    const QString stored = QStringLiteral("SELECT Format([Date Sold], 'mm/dd/yyyy') FROM [Form 192] "
                                          "WHERE [Group Name] = 'Property Lost'");
    ClientKeys::Boxes boxes;
    QStringList said;
    const auto typeDate = [&](DeclaredDetailForm &f, const QString &keys) {
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&f));
        TextBox *text = f.ControlAs<DateBox>(QStringLiteral("sidtDatePropLost"))->DateTextBox();
        // At its first place: the digits typed over the date shown.
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(1, text->height() / 2));
        ASSERT_TRUE(ClientKeys::Type(keys));
    };
    OpenDetail("cmdCasItem", "frmCasItems", [&](DeclaredDetailForm &f) {
        Text(f, "txtCasItemDesc")->setText(QStringLiteral("Boat"));
        typeDate(f, QStringLiteral("12152001"));
        said << boxes.During(0, [&] { QTest::mouseClick(f.OkButton(), Qt::LeftButton); });
    });
    ASSERT_EQ(Column(stored), QStringList{"12/15/2001"});
    bool keptOpen = false;
    OpenDetail("cmdCasItem", "frmCasItems", [&](DeclaredDetailForm &f) {
        typeDate(f, QStringLiteral("13452001"));
        said << boxes.During(1, [] { ClientKeys::Type(QStringLiteral("\t")); });
        ASSERT_TRUE(ClientKeys::Control('a'));
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("02302001")));
        said << boxes.During(1, [] { ClientKeys::Type(QStringLiteral("\t")); });
        said << boxes.During(1, [&] { QTest::mouseClick(f.OkButton(), Qt::LeftButton); });
        keptOpen = f.isVisible();
        EXPECT_EQ(Column(stored), QStringList{"12/15/2001"});
        ASSERT_TRUE(ClientKeys::Control('a'));
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("12162001")));
        said << boxes.During(0, [&] { QTest::mouseClick(f.OkButton(), Qt::LeftButton); });
        if (f.isVisible())
            f.OkButton()->click();
    });
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(said, QStringList({"'13/45/2001' is not a valid date.", "'02/30/2001' is not a valid date.",
                                 "'02/30/2001' is not a valid date."}));
    EXPECT_EQ(Column(stored), QStringList{"12/16/2001"});
}

// Esc after a refused date on a form with only Close puts back the stored
// date and keeps the form; the next Esc closes it with nothing said.
TEST_F(DeductionsDetailFormsTest, EscAfterARefusedDatePutsBackTheStoredDate)
{
    Open(5, "oppCasLoss");
    const QString stored = QStringLiteral("SELECT Format([Date Sold], 'mm/dd/yyyy') FROM [Form 192] "
                                          "WHERE [Group Name] = 'Property Lost'");
    ClientKeys::Boxes boxes;
    const auto typeDate = [](DeclaredDetailForm &f, const QString &keys) {
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&f));
        QTest::mouseClick(f.ControlAs<DateBox>(QStringLiteral("sidtDatePropLost"))->DateTextBox(), Qt::LeftButton);
        ASSERT_TRUE(ClientKeys::Type(keys));
    };
    OpenDetail("cmdCasItem", "frmCasItems", [&](DeclaredDetailForm &f) {
        Text(f, "txtCasItemDesc")->setText(QStringLiteral("Boat"));
        typeDate(f, QStringLiteral("12152001"));
        f.OkButton()->click();
    });
    ASSERT_EQ(Column(stored), QStringList{"12/15/2001"});
    QStringList said;
    bool keptOpen = false;
    QString shown;
    OpenDetail("cmdCasItem", "frmCasItems", [&](DeclaredDetailForm &f) {
        auto *date = f.ControlAs<DateBox>(QStringLiteral("sidtDatePropLost"));
        typeDate(f, QStringLiteral("13452001"));
        said << boxes.During(1, [] { ClientKeys::Type(QStringLiteral("\t")); });
        said << boxes.During(1, [&] { QTest::mouseClick(f.OkButton(), Qt::LeftButton); });
        said << boxes.During(0, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        keptOpen = f.isVisible();
        shown = date->Text();
        EXPECT_EQ(date->DateTextBox()->selectedText(), shown);
        said << boxes.During(0, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        if (f.isVisible())
            f.OkButton()->click();
    });
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(shown, QStringLiteral("12/15/01"));
    EXPECT_EQ(said, QStringList({"'13/45/2001' is not a valid date.", "'13/45/2001' is not a valid date."}));
    EXPECT_EQ(Column(stored), QStringList{"12/15/2001"});
}

} // namespace
