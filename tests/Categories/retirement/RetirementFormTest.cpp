// The Retirement category form driven as a user drives it: its lists, the
// contribution-type and rollover rules, Social Security completion, its
// refusals and checklist documents, and the electronic-filing details.

#include "tests/Categories/retirement/RetirementFormFixture.h"
#include "tests/support/ThrowAway.h"

#include "KivControls/NumberBox.h"
#include "platform/ui/Dialogs.h"

namespace {

// The BackColor value the prior-year tests expect on a box whose prior-year amount was carried
// over. It is compared as an unsigned number, so the property is read with toUInt.
constexpr quint32 kMarked = 0x80FFFF;

// True when the focus is on the control itself or on a widget inside it, as a control built of
// several widgets may pass the focus to an inner one. isAncestorOf does not count the widget
// itself, hence the separate comparison; with no focus widget at all the result is false.
bool HasFocus(QWidget *control)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

// On a return that is not joint there is no owner to choose, so the owner box stays hidden and
// typing starts at the amount. The check box chc5Retire is then followed through two items to show
// that its state belongs to the item and not to the panel.
TEST_F(RetirementFormTest, SocialSecurityItemsStartAtTheAmountAndKeepTheirOwnCompletion)
{
    Open();
    OpenPanel("oppReceiveUSPens", 5);
    // Answering Yes and showing the panel is enough to get a first item; Add has not been pressed
    // yet.
    ASSERT_EQ(List(5)->Count(), 1);
    EXPECT_FALSE(Shown("cmbSocSecTSJ"));
    EXPECT_TRUE(HasFocus(Get("sicrSSRecTP")));
    EXPECT_TRUE(Listed("I3_999.414"));

    Type("sicrSSRecTP", "12000");
    // Nothing clicks the check box: the amount typed into the item sets it.
    EXPECT_TRUE(Get<QCheckBox>("chc5Retire")->isChecked());
    // Setting the value to true presses the button. The new item becomes the selected one, so the
    // boxes read below are those of item 2.
    Get<PicCommand>("cmdAdd5")->SetValue(true);
    ASSERT_EQ(List(5)->Count(), 2);
    EXPECT_EQ(List(5)->Combo()->List(1), QStringLiteral("Social Security Payment 2"));
    EXPECT_TRUE(HasFocus(Get("sicrSSRecTP")));
    EXPECT_FALSE(Get<QCheckBox>("chc5Retire")->isChecked());
    // Going back to item 1 and forth to item 2 must give checked, then unchecked. A state shared
    // by the items would fail one of the two checks.
    List(5)->Combo()->SetListIndex(0);
    EXPECT_TRUE(Get<QCheckBox>("chc5Retire")->isChecked());
    List(5)->Combo()->SetListIndex(1);
    EXPECT_FALSE(Get<QCheckBox>("chc5Retire")->isChecked());
}

// Counterpart of the Social Security test on a joint return: the owner box is now visible and
// takes the focus ahead of the amount.
TEST_F(RetirementFormTest, OnAJointReturnBenefitsStartAtTheirOwner)
{
    Open(true);
    OpenPanel("oppTier1recdistribution", 6);
    ASSERT_EQ(List(6)->Count(), 1);
    EXPECT_TRUE(Shown("cmbRailroadTSJ"));
    EXPECT_TRUE(HasFocus(Get("cmbRailroadTSJ")));
    Get<QComboBox>("cmbRailroadTSJ")->setCurrentIndex(1);
    // Changing the index in code does not emit activated, which Qt sends only for a user's choice,
    // so the test emits it to run the form's handler.
    emit Get<QComboBox>("cmbRailroadTSJ")->activated(1);
    // Writes the form's values to the client file first, since the query below reads the table and
    // not the controls. Index 1 of the owner box is stored as "S".
    form->UpdateData(true);
    EXPECT_EQ(Column("SELECT [TSJ] FROM [Form 291] WHERE [Group Name] = 'Tier 1 Railroad'"), QStringList{"S"});
}

// Follows one pension from its first entry to its removal. Removing the last item has to undo
// everything the Yes answer brought: the list entry, the boxes, the table row, the checklist
// document and the answer itself.
TEST_F(RetirementFormTest, RemovingTheOnlyPensionAnswersNoAndReturnsToGeneralInformation)
{
    Open();
    OpenPanel("oppReceiveSEPlan", 4);
    EXPECT_TRUE(Listed("I3_999.413"));
    Type("txtPensionNameofPayor", "Acme Pension");
    EXPECT_EQ(List(4)->Combo()->List(0), QStringLiteral("Acme Pension"));
    Type("sicrPensionAmtofDist", "900");
    form->UpdateData(true);
    // Pensions and IRA distributions share this table and group number, and the X column tells
    // them apart: a pension leaves it empty, where the IRA test reads "X". Adding '' turns a Null
    // into empty text.
    EXPECT_EQ(Column("SELECT [Group ID] & '|' & [Name of Payer] & '|' & ([X If IRA Distribution] & '') FROM [Form 353]"),
              QStringList{"3531|Acme Pension|"});

    // The reply is queued before the button is pressed because the question comes up during the
    // press. No is tried first, to show that the item survives a refusal.
    script.answer(vbNo);
    Get<PicCommand>("cmdRemove4")->SetValue(true);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("Are you sure you want to remove Acme Pension from the list?"));
    EXPECT_EQ(List(4)->Count(), 1);
    script.answer(vbYes);
    Get<PicCommand>("cmdRemove4")->SetValue(true);
    EXPECT_EQ(List(4)->Count(), 0);
    // The count has reached zero, so the question goes back to No and the form leaves the now
    // empty panel for tab 0.
    EXPECT_EQ(Get<YesNo>("oppReceiveSEPlan")->Value(), KivControls::No);
    EXPECT_EQ(form->tabCategory()->ActiveTab(), 0);
    EXPECT_TRUE(Get<QLineEdit>("txtPensionNameofPayor")->text().isEmpty());
    EXPECT_TRUE(Column("SELECT [Name of Payer] FROM [Form 353]").isEmpty());
    EXPECT_FALSE(Listed("I3_999.413"));
}

// One typed name is enough data to hold the answer at Yes: the form shows a message, puts the
// answer back and keeps the row.
TEST_F(RetirementFormTest, QuestionStaysYesWhileItsPanelHoldsData)
{
    Open();
    OpenPanel("oppContribIRA", 1);
    Type("txtIRAContribution", "First Fidelity");
    // The question is on panel 0, so the user has to return there before changing the answer.
    ASSERT_TRUE(form->ShowPanel(0));
    script.answer(vbOK);
    EngineTest::Answer(Get<YesNo>("oppContribIRA"), false);
    ASSERT_FALSE(script.shown().isEmpty());
    EXPECT_EQ(script.shown().last().text,
              QStringLiteral("Please go to the IRA Contributions panel and delete all data before changing this answer."));
    EXPECT_EQ(Get<YesNo>("oppContribIRA")->Value(), KivControls::Yes);
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 339]"), QStringList{"1"});
}

// A contribution carried over from the prior year as SEP shows as SEP, its
// maximum answered No and its amount marked; switching it to Keogh clears
// the SEP answer and amount.
TEST_F(RetirementFormTest, ContributionTypeFollowsThePriorYearAndSwitchingClearsTheOldType)
{
    // The three statements run before Open, which reads the panel answers and loads the form from
    // them. Only the prior-year column (" - P") gets an amount; this year's SEP amount is left
    // unset.
    Run("INSERT INTO [Form 251] ([Group Name],[Group ID],[Entity],[To Whom Did You Pay?],"
        "[Total Amount of SEP Contributions - P],[Flag]) VALUES ('Employee Benefit Identification Data',2511,1,"
        "'Plan Trust',3000,True)");
    Run("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 5 AND [Panel #] = 2");
    Run("INSERT INTO [Cmp/YN] ([Form Name],[Control Name],[YesNo]) VALUES ('Retiremt','oppContribSEP','Y')");
    Open();
    ASSERT_TRUE(form->ShowPanel(2));
    // Index 0 of the type box is SEP and index 1, chosen further down, is Keogh.
    EXPECT_EQ(Get<QComboBox>("cmbContribType")->currentIndex(), 0);
    EXPECT_EQ(Get<YesNo>("oppMaxSEPDed")->Value(), KivControls::No);
    EXPECT_TRUE(Shown("oppMaxSEPDed"));
    EXPECT_FALSE(Shown("oppMaxKeoghDed"));
    EXPECT_TRUE(Shown("sicrAmtSEP"));
    EXPECT_EQ(Get("sicrAmtSEP")->property("BackColor").toUInt(), kMarked);
    EXPECT_TRUE(Shown("lblPriorSEPKeoghAmt"));
    // An amount for this year must leave the prior-year label alone: it still reads 3,000, not
    // 2,500.
    Type("sicrAmtSEP", "2500");
    EXPECT_EQ(form->findChild<QLabel *>("lblPriorSEPKeoghAmt")->text(), QStringLiteral("3,000"));

    emit Get<QComboBox>("cmbContribType")->activated(1);
    EXPECT_FALSE(Shown("oppMaxSEPDed"));
    EXPECT_FALSE(Shown("sicrAmtSEP"));
    EXPECT_TRUE(Shown("oppMaxKeoghDed"));
    EXPECT_FALSE(Shown("sicrKeoghContAmt"));
    // The Keogh amount is asked only once the maximum is declined, so it stays hidden until this
    // No.
    EngineTest::Answer(Get<YesNo>("oppMaxKeoghDed"), false);
    EXPECT_TRUE(Shown("sicrKeoghContAmt"));
    form->UpdateData(true);
    // The expected "1||| " reads, field by field: type 1 (Keogh), SEP answer empty, SEP amount
    // empty, and the Keogh answer No, stored as a single blank.
    EXPECT_EQ(Column("SELECT [ContribType] & '|' & ([X To Maximize SEP Deduction] & '') & '|' & "
                     "([Total Amount of SEP Contributions] & '') & '|' & [X To Maximize Keogh Deduction] FROM [Form 251]"),
              QStringList{"1||| "});
}

// Takes the rollover question through unanswered, No, Yes and No again. No shows the taxable
// amount and withholding boxes; Yes hides them and shows the Roth question instead.
TEST_F(RetirementFormTest, AFullRolloverHidesAndClearsTheTaxableAmountAndAsksAboutARothConversion)
{
    Open();
    OpenPanel("oppReceiveIRA", 3);
    // The row exists as soon as the panel is shown, already marked X as an IRA distribution,
    // before anything is typed.
    EXPECT_EQ(Column("SELECT [X If IRA Distribution] & '|' & [Group ID] FROM [Form 353]"), QStringList{"X|3531"});
    // Details are asked only for an electronically filed return.
    EXPECT_FALSE(Shown("cmdAddIRAInfo"));
    // Not answered yet: neither the taxable amount nor the Roth question.
    EXPECT_FALSE(Shown("sicrTaxFree"));
    EXPECT_FALSE(Shown("oppRothConv"));
    EngineTest::Answer(Get<YesNo>("oppFullRollover"), false);
    for (const char *box : {"sicrTaxFree", "sicrFedWH", "sicrStateWH"})
        EXPECT_TRUE(Shown(box)) << box;
    Type("sicrFedWH", "150");
    EngineTest::Answer(Get<YesNo>("oppFullRollover"), true);
    for (const char *box : {"sicrTaxFree", "sicrFedWH", "sicrStateWH"})
        EXPECT_FALSE(Shown(box)) << box;
    // The 150 typed under No is gone, and the box is Null rather than zero, so no hidden amount
    // stays behind.
    EXPECT_TRUE(Get<CurrencyBox>("sicrFedWH")->Value().isNull());
    EXPECT_TRUE(Shown("oppRothConv"));
    EngineTest::Answer(Get<YesNo>("oppRothConv"), true);
    EngineTest::Answer(Get<YesNo>("oppFullRollover"), false);
    EXPECT_FALSE(Shown("oppRothConv"));
    // Hiding the Roth question also takes back its Yes: it returns to unanswered, not to No.
    EXPECT_EQ(Get<YesNo>("oppRothConv")->Value(), KivControls::Neither);
}

// The prior year's values keep the taxable amount shown and mark the boxes;
// a box with the focus shows its prior-year value.
TEST_F(RetirementFormTest, PriorYearValuesShowOnFocus)
{
    Run("INSERT INTO [Form 353] ([Group Name],[Group ID],[Name of Payer],[X If IRA Distribution],"
        "[Gross Distribution - P],[Fed Tax W/H - P],[Flag]) VALUES ('Pension & Annuity Income',3531,'Old IRA','X',"
        "15000,1500,True)");
    Run("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 5 AND [Panel #] = 3");
    Run("INSERT INTO [Cmp/YN] ([Form Name],[Control Name],[YesNo]) VALUES ('Retiremt','oppReceiveIRA','Y')");
    Open();
    ASSERT_TRUE(form->ShowPanel(3));
    // The rollover question is unanswered here too, yet the box is visible; without prior-year
    // amounts it would be hidden, as the rollover test shows.
    EXPECT_TRUE(Shown("sicrFedWH"));
    EXPECT_TRUE(Shown("lblPriorYrIRADistAmt"));
    EXPECT_EQ(Get("sicrGross")->property("BackColor").toUInt(), kMarked);
    auto *prior = form->findChild<QLabel *>("lblPriorYrIRADistAmt");
    Get("sicrGross")->setFocus();
    EXPECT_EQ(prior->text(), QStringLiteral("15,000"));
    Get("sicrFedWH")->setFocus();
    EXPECT_EQ(prior->text(), QStringLiteral("1,500"));
    // The payer's name has no prior-year amount, so moving there empties the label instead of
    // leaving 1,500 standing.
    Get("txtPayor")->setFocus();
    EXPECT_EQ(prior->text(), QString());
}

// The details of an electronically filed distribution: asked only then, for
// the distribution selected in the list.
TEST_F(RetirementFormTest, DistributionDetailsGoToTheSelectedDistribution)
{
    store->ProcessingInfo->FileFederalELF = true;
    Open();
    OpenPanel("oppReceiveIRA", 3);
    ASSERT_TRUE(Shown("cmdAddIRAInfo"));
    EXPECT_EQ(form->Label("cmdAddIRAInfo")->text(), QStringLiteral("Additional information:"));
    Type("txtPayor", "First IRA");
    Get<PicCommand>("cmdAdd3")->SetValue(true);
    Type("txtPayor", "Second IRA");
    // Selecting the first item and then the second again makes the details depend on the selection
    // and not on which item was added last.
    List(3)->Combo()->SetListIndex(0);
    List(3)->Combo()->SetListIndex(1);

    // One visit to the detail form: the code and number entered, whether it ends with OK or
    // Cancel, and the status the button must show afterwards.
    struct Step {
        const char *code;
        const char *ein;
        bool ok;
        int status;
    };
    // The order matters, as each step finds what the earlier ones stored. The Cancel step comes
    // while nothing is stored, so an empty row proves that its 7 was dropped. One value of the two
    // gives Partial, both give Complete.
    const Step steps[] = {
        {"", "", true, KivControls::Blank},
        {"7", "", false, KivControls::Blank}, // Cancel: nothing kept, the status stays
        {"7", "", true, KivControls::Partial},
        {"7", "12-3456789", true, KivControls::Complete},
    };
    for (const Step &step : steps) {
        // The handler is set up before the button is pressed, because the press is what brings up
        // the detail form.
        EngineTest::WhenShown("frmElfIRA", [&](FormKit::DeclaredDetailForm &detail) {
            EXPECT_EQ(detail.windowTitle(), QStringLiteral("Additional IRA Information"));
            auto *code = detail.ControlAs<QLineEdit>("txtDistribCode");
            code->setText(QLatin1String(step.code));
            detail.ControlAs<NumberBox>("sitxFederalEIN")->SetValue(Variant(QLatin1String(step.ein)));
            ThrowingAway([&] { (step.ok ? detail.OkButton() : detail.CancelButton())->click(); });
        });
        Get<PicCommand>("cmdAddIRAInfo")->SetValue(true);
        EXPECT_EQ(Get<PicCommand>("cmdAddIRAInfo")->DetailStatus(), step.status) << step.code << step.ein << step.ok;
        // Sorted by name, "First IRA" comes first and must stay "|" throughout, while "Second IRA"
        // takes the values; the last step expects "|" and "7|12-3456789".
        EXPECT_EQ(Column("SELECT ([Distribution Code] & '') & '|' & ([Payor's Federal ID No] & '') FROM [Form 353] "
                         "ORDER BY [Name of Payer]"),
                  (QStringList{"|", step.ok ? QStringLiteral("%1|%2").arg(step.code, step.ein) : QStringLiteral("|")}))
            << step.code << step.ein << step.ok;
    }
    // The first distribution has no details.
    List(3)->Combo()->SetListIndex(0);
    EXPECT_EQ(Get<PicCommand>("cmdAddIRAInfo")->DetailStatus(), KivControls::Blank);
}

// The names hold an apostrophe, double quotes and a percent sign, which can carry a meaning of
// their own in SQL text. Each must come through saving, the details of one row and a reload
// unchanged.
TEST_F(RetirementFormTest, PayerNamesWithQuotesAreKeptAsTyped)
{
    const QStringList payers{QStringLiteral("O'Malley Trust"), QStringLiteral("\"Best\" Bank"), QStringLiteral("5% Fund")};
    store->ProcessingInfo->FileFederalELF = true;
    Open();
    OpenPanel("oppReceiveIRA", 3);
    for (int i = 0; i < payers.size(); ++i) {
        // The panel already supplies the first item, so Add is pressed only from the second name
        // on.
        if (i > 0)
            Get<PicCommand>("cmdAdd3")->SetValue(true);
        Type("txtPayor", payers[i]);
        QTest::keyClick(Get("txtPayor"), Qt::Key_Tab);
    }
    // The second payer's details go to its own row.
    List(3)->Combo()->SetListIndex(1);
    EngineTest::WhenShown("frmElfIRA", [](FormKit::DeclaredDetailForm &detail) {
        auto *code = detail.ControlAs<QLineEdit>("txtDistribCode");
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("7"));
        QTest::keyClick(code, Qt::Key_Tab);
        detail.OkButton()->click();
    });
    Get<PicCommand>("cmdAddIRAInfo")->SetValue(true);
    form->UpdateData(true);
    // The query sorts by name, and the double quote sorts before 5, which sorts before O; hence
    // payers 1, 2, 0. Only the second payer carries the code 7.
    EXPECT_EQ(Column("SELECT [Name of Payer] & '|' & ([Distribution Code] & '') FROM [Form 353] ORDER BY [Name of Payer]"),
              (QStringList{payers[1] + "|7", payers[2] + "|", payers[0] + "|"}));

    // Unloading makes the next Open build the list from the client file instead of showing what
    // the form still held. The list comes back in the order of entry, unlike the sorted query
    // above.
    registrations[Retirement]->Unload();
    Open();
    ASSERT_TRUE(form->ShowPanel(3));
    ASSERT_EQ(List(3)->Count(), payers.size());
    for (int i = 0; i < payers.size(); ++i)
        EXPECT_EQ(List(3)->Combo()->List(i), payers[i]);
}

// Loaded on the pension panel it was left on, the form starts typing in the
// distribution's name box, not on its Add button.
TEST_F(RetirementFormTest, OnARememberedListPanelTypingStartsInTheItemsName)
{
    Run("INSERT INTO [Form 353] ([Group Name],[Group ID],[Name of Payer],[Flag]) "
        "VALUES ('Pension & Annuity Income',3531,'Acme Pension',True)");
    // The comparison is true for panel 4 alone, so this one statement makes it the active panel
    // and clears the mark on the category's other panels from 0 up.
    Run("UPDATE [Panel Status] SET [Active] = ([Panel #] = 4) WHERE [Category #] = 5 AND [Panel #] >= 0");
    Run("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 5 AND [Panel #] IN (-1, 4)");
    // Loaded, the form tells the organizer where typing starts as it shows it.
    form = Load<frmRetire>(Retirement);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->tabCategory()->ActiveTab(), 4);
    // Compares the control the form reports as its active one, not the widget that has the focus.
    EXPECT_EQ(form->RealActiveControl, Get("txtPensionNameofPayor"));
}

// The panel being left is rated as it is left: an answer given just before
// Ctrl+PgDn counts at once, not only when the panel is shown again.
TEST_F(RetirementFormTest, ThePanelLeftIsRatedAsItIsLeft)
{
    Open();
    OpenPanel("oppReceiveSEPlan", 4);
    Type("txtPensionNameofPayor", "Acme Pension");
    EXPECT_EQ(Shell::gCategories().GetPanelCompletion(Retirement, 4), 0); // the timer has not run
    ASSERT_TRUE(form->ShowPanel(0));
    // Leaving for panel 0 is what rates panel 4. With a payer's name and no amount it counts as
    // Partial.
    EXPECT_EQ(Shell::gCategories().GetPanelCompletion(Retirement, 4), KivControls::Partial);
}

} // namespace
