// The Foreign category form and its detail forms as a user works them: the
// general-information cascade, the person rows, the foreign taxes'
// numbering, the W-2 of an employer, the person's work and housing forms,
// a nonresident's income and immigration forms.

#include "tests/Categories/foreign/ForeignFormFixture.h"
#include "tests/Categories/formkit/SheetKeyRuns.h"
#include "tests/support/PrintedPages.h"

namespace {

using FormKit::DeclaredDetailForm;
using KivControls::AnswerEnums;
using EngineTest::WhenShown;

// A panel's tab state is 1 while it is out of use and 0 once the answers put it in use.
TEST_F(ForeignFormTest, TheCascadeShowsTheQuestionsAndPutsThePanelsInUse)
{
    Open();
    // The table below refers to the questions by their place in this array. The order is not that
    // of the screen, where the wage question (5) stands above the taxes question (4).
    const char *q[] = {"oppAssignmentCountry", "oppAssignmentLocation", "oppUSCitizen",
                       "oppWorkUSorUSSourceIncome", "oppPayForeignTaxes", "oppForeignW2"};
    // A new client: only the first question.
    EXPECT_TRUE(Shown(q[0]));
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(Shown(q[i])) << q[i];
    for (int panel = 1; panel <= 4; ++panel)
        EXPECT_EQ(TabState(panel), 1) << panel;

    // Each row is one way through the questions, with Neither for a question that is left alone.
    // The third row, for example, answers Yes and then No: questions 1 and 4 show beside the
    // first, panel 3 comes into use and panel 4 does not. Panels 1 and 2 have no place here
    // because no row answers the wage or taxes question.
    const struct {
        AnswerEnums q1, q2, q3, q4;
        QList<int> shown; // question indexes beside the first
        QList<int> inUse; // panels 3 and 4
    } rows[] = {
        {KivControls::Yes, KivControls::Neither, KivControls::Neither, KivControls::Neither, {1}, {}},
        {KivControls::Yes, KivControls::Yes, KivControls::Neither, KivControls::Neither, {1, 5, 4}, {4}},
        {KivControls::Yes, KivControls::No, KivControls::Neither, KivControls::Neither, {1, 4}, {3}},
        {KivControls::No, KivControls::Neither, KivControls::Neither, KivControls::Neither, {2}, {}},
        {KivControls::No, KivControls::Neither, KivControls::Yes, KivControls::Neither, {2, 5, 4}, {4}},
        {KivControls::No, KivControls::Neither, KivControls::No, KivControls::Neither, {2, 3}, {}},
        {KivControls::No, KivControls::Neither, KivControls::No, KivControls::Yes, {2, 3, 4}, {3}},
        {KivControls::No, KivControls::Neither, KivControls::No, KivControls::No, {2, 3, 4}, {}},
    };
    // Going back is a second click on the answer already given. The check before it is needed
    // because, with nothing answered, Answer(Neither) would work out as a click on No.
    for (const auto &row : rows) {
        // Back to a new client first.
        if (Q(q[0])->Value() != KivControls::Neither)
            Answer(Q(q[0]), KivControls::Neither);
        Answer(Q(q[0]), row.q1);
        if (row.q2 != KivControls::Neither)
            Answer(Q(q[1]), row.q2);
        // The rows rely on the cleared first question having cleared the later ones too. Three
        // rows in a row answer No here; if the earlier No were still there, the click would take
        // it back instead of giving it.
        if (row.q3 != KivControls::Neither)
            Answer(Q(q[2]), row.q3);
        if (row.q4 != KivControls::Neither)
            Answer(Q(q[3]), row.q4);
        for (int i = 1; i < 6; ++i)
            EXPECT_EQ(Shown(q[i]), row.shown.contains(i)) << q[i] << " row " << int(row.q1) << int(row.q2) << int(row.q3)
                                                          << int(row.q4);
        // Both panels are checked in each row, so one left in use by the row before is caught as
        // well.
        for (int panel : {3, 4})
            EXPECT_EQ(TabState(panel), row.inUse.contains(panel) ? 0 : 1) << "panel " << panel;
    }
    // The wage question above the taxes question.
    Answer(Q(q[0]), KivControls::Neither);
    Answer(Q(q[0]), KivControls::Yes);
    Answer(Q(q[1]), KivControls::Yes);
    // The two positions are taken relative to the form, so they can be compared whatever
    // containers the questions sit in.
    EXPECT_LT(Q(q[5])->mapTo(form, QPoint()).y(), Q(q[4])->mapTo(form, QPoint()).y());
    // Hidden questions lose their answers, and their panels with them.
    Answer(Q(q[5]), KivControls::Yes);
    EXPECT_EQ(TabState(1), 0);
    // Answering No hides the wage question. Its Yes must go with it, or panel 1 would stay in use
    // for a question the client can no longer see.
    Answer(Q(q[1]), KivControls::No);
    EXPECT_EQ(Q(q[5])->Value(), KivControls::Neither);
    EXPECT_EQ(TabState(1), 1);
}

// The general questions print as the screen last showed them: those
// answered with their answers, none left unanswered, and the wage question
// hidden once "outside the U.S." is No not at all, though it was answered
// before.
TEST_F(ForeignFormTest, TheGeneralQuestionsPrintAsLastShown)
{
    Open();
    Answer(Q("oppAssignmentCountry"), KivControls::Yes);
    Answer(Q("oppAssignmentLocation"), KivControls::Yes);
    Answer(Q("oppForeignW2"), KivControls::Yes);
    // This hides the wage question but leaves the taxes question on the screen, still unanswered,
    // so the test has one question of each kind that must not print.
    Answer(Q("oppAssignmentLocation"), KivControls::No);
    ASSERT_FALSE(Shown("oppForeignW2"));
    ASSERT_TRUE(Shown("oppPayForeignTaxes"));
    // The pages are made from the database and the store, not from the form, so the form's answers
    // have to be written first.
    form->UpdateData(true);
    const QStringList pages = PrintedPageTexts(store->GetDatabase(), store.get(), QStringLiteral("Foreign\t"));
    const QString general = pages.filter(QStringLiteral("Foreign - General Information")).join(u'\n');
    EXPECT_TRUE(general.contains(QLatin1String("Did you work in a country other than your home country? Yes")) &&
                general.contains(QLatin1String("Did you work outside the United States? No")))
        << pages.join(u'\n').toStdString();
    // The search covers all the category's pages, not just the general one, so a question that
    // turned up on another page would be found too.
    for (const char *unasked : {"Did you receive any wages from foreign sources?", "Did you pay any foreign taxes?"})
        EXPECT_FALSE(pages.join(u'\n').contains(QLatin1String(unasked))) << unasked << "\n" << general.toStdString();
}

TEST_F(ForeignFormTest, ChangingTheFirstQuestionIsRefusedWhileAForeignPanelHoldsData)
{
    DialogScript script;
    // One OK for each of the two refused changes; the count of boxes at the end confirms that both
    // were used.
    script.answer(vbOK).answer(vbOK);
    Open();
    Answer(Q("oppAssignmentCountry"), KivControls::Yes);
    Answer(Q("oppAssignmentLocation"), KivControls::Yes);
    // Sets the completion of the persons' panel directly instead of typing data into it. That is
    // enough to make the form refuse the change.
    Shell::gCategories().SetPanelCompletion(form, 4, 1);
    Answer(Q("oppAssignmentLocation"), KivControls::No);
    // The click must leave the question at its old answer, since the panels depend on it.
    EXPECT_EQ(Q("oppAssignmentLocation")->Value(), KivControls::Yes);
    Answer(Q("oppAssignmentCountry"), KivControls::No);
    EXPECT_EQ(Q("oppAssignmentCountry")->Value(), KivControls::Yes);
    ASSERT_EQ(script.shown().size(), 2);
    for (const DialogRecord &box : script.shown()) {
        EXPECT_EQ(box.text, QStringLiteral("Please go to the various foreign panels and delete all data before changing "
                                           "this answer."));
        EXPECT_EQ(box.icon, vbExclamation);
    }
}

TEST_F(ForeignFormTest, PersonRowsArePlaceholdersUntilThePersonHasData)
{
    // Filing status 2 together with a spouse's name gives two people, and so two person rows.
    store->SetFilingStatus(2);
    store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    store->SetSpName(QStringLiteral("Bo"));
    Open();
    // The X behind T and S is the placeholder mark. Opening the form has already written a row for
    // each person, before any question was answered.
    EXPECT_EQ(Column("SELECT [TS] & [No Frgn Work Info] FROM [Form 295] ORDER BY [Entity]"), (QStringList{"TX", "SX"}));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Form 296] WHERE [Group Name] = 'Foreign Filing Information'"),
              QStringList{"2"});
    ShowForeignPanel(4);
    // The taxpayer answers for herself and the spouse's question names him.
    EXPECT_EQ(form->Label(QStringLiteral("oppOtherPersonHaveInfo"))->text(),
              QStringLiteral("Does Bo also have work information to report?"));
    // One answer is enough to make the taxpayer's row a real one: her X goes and the spouse's
    // stays.
    Answer(Q("oppGreenCardHolder"), KivControls::No);
    EXPECT_EQ(Column("SELECT [TS] & [No Frgn Work Info] FROM [Form 295] ORDER BY [Entity]"), (QStringList{"T", "SX"}));
    // The whole-year question shows the dates and the calendar as answered.
    EXPECT_FALSE(Shown("cmdForeignUSTravelandWorkDays"));
    Answer(Q("oppAssignmentEntireYear"), KivControls::No);
    EXPECT_TRUE(Shown("sidtAssignmentEnd"));
    EXPECT_TRUE(Shown("cmdForeignUSTravelandWorkDays"));
    Answer(Q("oppAssignmentEntireYear"), KivControls::Yes);
    EXPECT_FALSE(Shown("sidtAssignmentEnd"));
    // The form's state is written before the cleanup, which works on the tables. The spouse's row
    // still has its X and is deleted.
    form->UpdateData(false);
    Rules(6).CleanUp(*store);
    EXPECT_EQ(Column("SELECT [TS] FROM [Form 295]"), QStringList{"T"});
}

// The other person's question names the spouse or the taxpayer as the
// person list moves between them; the boxes beside it stay where they stand.
TEST_F(ForeignFormTest, ThePersonListsNamesNeverMoveTheBoxes)
{
    store->SetFilingStatus(2);
    store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    // A long name makes the two captions differ greatly in width. If the layout followed the
    // caption, the boxes beside it would shift when the shorter name comes in.
    store->SetSpName(QStringLiteral("Bartholomew-Maximilian Alexandrinos"));
    Open();
    // A fixed size keeps the positions measured before and after comparable.
    form->resize(1256, 854);
    ShowForeignPanel(4);
    const auto settle = [] {
        // One layout change can post further events, so a few rounds are run before anything is
        // measured.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    };
    settle();
    auto *persons = form->ControlAs<QComboBox>(QStringLiteral("rpt4"));
    QWidget *question = form->Control(QStringLiteral("oppOtherPersonHaveInfo"));
    QLabel *caption = form->Label(QStringLiteral("oppOtherPersonHaveInfo"));
    ASSERT_TRUE(caption->text().contains(QLatin1String("Bartholomew")));
    // Both positions are taken while the caption shows the long name and compared once it shows
    // the short one.
    const int listAt = persons->mapTo(form, QPoint()).x();
    const int questionAt = question->mapTo(form, QPoint()).x();
    persons->setFocus(Qt::TabFocusReason);
    // Down moves from the taxpayer to the spouse. The question asks about the other person, so it
    // now names the taxpayer.
    QTest::keyClick(persons, Qt::Key_Down);
    settle();
    ASSERT_EQ(caption->text(), QStringLiteral("Does Ann also have work information to report?"));
    EXPECT_EQ(persons->mapTo(form, QPoint()).x(), listAt);
    EXPECT_EQ(question->mapTo(form, QPoint()).x(), questionAt);
    // T and S choose the taxpayer and the spouse, as in every list of people.
    QTest::keyClick(persons, Qt::Key_T);
    settle();
    EXPECT_TRUE(caption->text().contains(QLatin1String("Bartholomew"))) << caption->text().toStdString();
    QTest::keyClick(persons, Qt::Key_S);
    settle();
    EXPECT_EQ(caption->text(), QStringLiteral("Does Ann also have work information to report?"));
}

// Each person's foreign work answers stand in the person's own row: typed
// for both, kept over a reload, and changing one leaves the other.
TEST_F(ForeignFormTest, EachPersonsWorkAnswersStayThePersons)
{
    // Two people are needed, so that an answer written to the wrong row shows up in the other
    // person's.
    store->SetFilingStatus(2);
    store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    store->SetSpName(QStringLiteral("Bo"));
    Open();
    ShowForeignPanel(4);
    // Chooses a person with the keyboard, as a client would: Down for the spouse, Up for the
    // taxpayer.
    const auto pick = [this](Qt::Key key) {
        auto *persons = form->ControlAs<QComboBox>(QStringLiteral("rpt4"));
        persons->setFocus(Qt::TabFocusReason);
        QTest::keyClick(persons, key);
        QApplication::processEvents();
    };
    // The old year is selected so that the new one replaces it, and Tab leaves the box so that the
    // entry is finished before the test moves on.
    const auto typeYear = [this](const QString &year) {
        auto *box = form->ControlAs<QLineEdit>(QStringLiteral("sitxYrLastClaimed2555"));
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, year);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    // What the panel shows: the 2555 answer and year, the revoking and green card answers.
    const auto shown = [this] {
        // The answers appear as numbers: 0 for none, 1 for Yes and 2 for No. "1|1999|22" is
        // therefore Yes, the year 1999, and No to both revoking and green card.
        const auto answer = [this](const char *name) { return QString::number(int(Q(name)->Value())); };
        return answer("oppEverFile2555") + QLatin1Char('|') +
               form->ControlAs<QLineEdit>(QStringLiteral("sitxYrLastClaimed2555"))->text() + QLatin1Char('|') +
               answer("oppRevikeExclusn") + answer("oppGreenCardHolder");
    };
    // Sorting by [TS] downwards puts T before S. An empty field adds nothing to the text, so an
    // unanswered question leaves a gap, not a letter.
    const QString rows = QStringLiteral(
        "SELECT [TS] & ':' & [Have You Filed a Form 2555 In the Past?] & '|' & [Earlier Years of Filing 2555] & '|' & "
        "[Have You Ever Revoked Your Choice To an Exclusion?] & [Are You a Green Card Holder?] FROM [Form 295] "
        "ORDER BY [TS] DESC");

    Answer(Q("oppEverFile2555"), KivControls::Yes);
    typeYear(QStringLiteral("1999"));
    Answer(Q("oppRevikeExclusn"), KivControls::No);
    Answer(Q("oppGreenCardHolder"), KivControls::No);
    Answer(Q("oppOtherPersonHaveInfo"), KivControls::Yes);
    pick(Qt::Key_Down); // Bo
    // The spouse's row is still blank. Anything else here would mean that the controls kept what
    // was typed for the taxpayer.
    EXPECT_EQ(shown(), QStringLiteral("0||00")) << "the spouse shows the taxpayer's answers";
    Answer(Q("oppEverFile2555"), KivControls::Yes);
    typeYear(QStringLiteral("1998"));
    Answer(Q("oppGreenCardHolder"), KivControls::Yes);
    // Going back reads the taxpayer's row again, after the spouse's different answers have passed
    // through the same controls.
    pick(Qt::Key_Up); // Ann
    EXPECT_EQ(shown(), QStringLiteral("1|1999|22"));
    form->UpdateData(false);
    // The spouse never answered the question on revoking, so a single Y, the green card answer,
    // follows the year.
    EXPECT_EQ(Column(rows), (QStringList{"T:Y|1999|NN", "S:Y|1998|Y"}));

    // Saved and loaded again, the spouse's answer changed: the taxpayer's stay.
    registrations[6]->Unload();
    Open();
    ASSERT_TRUE(form->ShowPanel(4));
    pick(Qt::Key_Down);
    EXPECT_EQ(shown(), QStringLiteral("1|1998|01"));
    Answer(Q("oppEverFile2555"), KivControls::No);
    // Answering No also empties the year, while the green card answer stays.
    EXPECT_EQ(shown(), QStringLiteral("2||01"));
    pick(Qt::Key_Up);
    EXPECT_EQ(shown(), QStringLiteral("1|1999|22"));
    form->UpdateData(false);
    // Just the spouse's first answer and year have changed: "Y|1998" has become "N|", and the
    // taxpayer's line is the same as before the reload.
    EXPECT_EQ(Column(rows), (QStringList{"T:Y|1999|NN", "S:N||Y"}));
}

TEST_F(ForeignFormTest, NewForeignTaxRowsTakeTheNextEntity)
{
    Open();
    ShowForeignPanel(2);
    FormKit::RepeatedList *countries = form->List(QStringLiteral("rpt2"));
    // The loop counts what the list already holds, so it ends at three rows whether or not showing
    // the panel has added the first.
    while (countries->Count() < 3)
        countries->Add();
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 312] ORDER BY [Entity]"), (QStringList{"1", "2", "3"}));
    // The income type is kept as its code.
    auto *income = form->ControlAs<QComboBox>(QStringLiteral("cmbForeignIncomeType"));
    // The row added last is the current one, so the choice goes to entity 3. That the code for
    // Interest is also 3 is a coincidence.
    income->setCurrentIndex(income->findText(QStringLiteral("Interest")));
    form->UpdateData(true);
    EXPECT_EQ(Column("SELECT [Code] FROM [Form 312] WHERE [Entity] = 3"), QStringList{"3"});
}

TEST_F(ForeignFormTest, ABlankW2FormDeletesOnlyItsEmployersValues)
{
    Open();
    ShowForeignPanel(1);
    FormKit::RepeatedList *employers = form->List(QStringLiteral("rpt1"));
    // Two employers are needed: one whose W-2 is closed blank and one whose stored answers must
    // survive it.
    while (employers->Count() < 2)
        employers->Add();
    // The second employer's W-2 answers are stored; the first one's W-2 is
    // closed blank.
    Run("INSERT INTO [RptInfo] ([Form Name], [Panel #], [RptIndex], [Control Name], [YesNo]) "
        "VALUES ('ForgnW2', 0, 1, 'oppFrgnW2State', 'Y')");
    // Adding has moved the list to the new employer. List positions count from 0, so 0 is the
    // first employer, and the [RptIndex] 1 stored above belongs to the second.
    employers->Combo()->SetListIndex(0);
    QApplication::processEvents();
    Answer(Q("oppForeignW2Information"), KivControls::Yes);
    OpenDetail("cmdForeignW2Information", "frmForgnW2", [](DeclaredDetailForm &w2) { w2.OkButton()->click(); });
    // A delete by form name alone would have taken the second employer's answer too; its row must
    // still be there.
    EXPECT_EQ(Column("SELECT [RptIndex] FROM [RptInfo] WHERE [Form Name] = 'ForgnW2' AND [YesNo] = 'Y'"),
              QStringList{"1"});
}

TEST_F(ForeignFormTest, TheW2NamesItsEmployerAndWritesTheBaseWages)
{
    Open();
    ShowForeignPanel(1);
    auto *name = form->ControlAs<QLineEdit>(QStringLiteral("txtForeignEmployerName"));
    name->setFocus();
    // The typed name must reach the W-2 form, both its title and the wording of one of its
    // questions.
    QTest::keyClicks(name, QStringLiteral("Acme"));
    Answer(Q("oppForeignW2Information"), KivControls::Yes);
    // The base salary line of the employer's allowances.
    Run("INSERT INTO [Form 354] ([Group Name], [Group ID], [Entity], [Amount of Allow & Reimb]) "
        "VALUES ('Allow & Reimb', 551, 1, 42000)");
    OpenDetail("cmdForeignW2Information", "frmForgnW2", [](DeclaredDetailForm &w2) {
        EXPECT_EQ(w2.windowTitle(), QStringLiteral("Foreign Source W-2 Information - [Acme]"));
        // The two wage figures come from different places: 50000 is typed here, while 42000 is
        // never entered on the form and has to be taken from the allowance line with group ID 551.
        w2.ControlAs<CurrencyBox>(QStringLiteral("sicrWages"))->SetValue(Variant(50000));
        EngineTest::Answer(w2.ControlAs<YesNo>(QStringLiteral("oppAllowReimbursement")), true);
        EXPECT_EQ(w2.Label(QStringLiteral("oppAllowReimbComp"))->text(),
                  QStringLiteral("Did Acme provide the details of your compensation information to your accountant?"));
        EngineTest::Answer(w2.ControlAs<YesNo>(QStringLiteral("oppAllowReimbComp")), false);
        w2.OkButton()->click();
    });
    // Both figures must land in the employer's own row: the typed one under taxable wages, the one
    // from the allowances under base wages.
    EXPECT_EQ(Column("SELECT [Taxable Wages] & ' ' & [Base Wages] FROM [Form 354] WHERE [Group Name] = 'Wages Info'"),
              QStringList{"50000 42000"});
    // The W-2 now holds data, and the button that opens it must show that as Partial.
    EXPECT_EQ(form->ControlAs<PicCommand>(QStringLiteral("cmdForeignW2Information"))->DetailStatus(), KivControls::Partial);
}

// Names with quotes and a percent sign are stored and found as typed, and
// the employer's W-2 (found by its entity) opens under its name.
TEST_F(ForeignFormTest, EmployerNamesWithQuotesAreKeptAsTyped)
{
    // Single quotes, double quotes and a percent sign can each break a statement or a pattern that
    // is put together from text, so each name tries a different one.
    const QStringList names{QStringLiteral("O'Hara & Sons"), QStringLiteral("The \"Best\" Co"),
                            QStringLiteral("100% Export")};
    Open();
    ShowForeignPanel(1);
    FormKit::RepeatedList *employers = form->List(QStringLiteral("rpt1"));
    auto *name = form->ControlAs<QLineEdit>(QStringLiteral("txtForeignEmployerName"));
    for (int i = 0; i < names.size(); ++i) {
        // Showing the panel has already made the first employer, so rows are added from the second
        // name on.
        if (employers->Count() <= i)
            employers->Add();
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, names[i]);
        // Tab finishes the entry before the next round adds an employer and moves the list away.
        QTest::keyClick(name, Qt::Key_Tab);
    }
    form->UpdateData(true);
    EXPECT_EQ(Column("SELECT [Employer Name, City State] FROM [Form 354] WHERE [Group Name] = 'Wages Info' "
                     "ORDER BY [Entity]"),
              names);

    // The form is opened again on the same store, and the list's entries are compared with the
    // names as typed, not just with the table.
    Open();
    ASSERT_TRUE(form->ShowPanel(1));
    employers = form->List(QStringLiteral("rpt1"));
    ASSERT_EQ(employers->Count(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(employers->Combo()->List(i), names[i]);
    employers->Combo()->SetListIndex(0);
    QApplication::processEvents();
    Answer(Q("oppForeignW2Information"), KivControls::Yes);
    OpenDetail("cmdForeignW2Information", "frmForgnW2", [&](DeclaredDetailForm &w2) {
        EXPECT_EQ(w2.windowTitle(), QStringLiteral("Foreign Source W-2 Information - [") + names[0] + QLatin1Char(']'));
        w2.OkButton()->click();
    });
}

// The row has state wages but no answers from a client, as after an import. The questions leading
// to those wages must already say Yes, or the amount would sit behind a hidden button.
TEST_F(ForeignFormTest, AnImportedW2WithStateWagesAnswersItsQuestions)
{
    Run("INSERT INTO [Form 354] ([Group Name], [Group ID], [Entity], [Employer Name, City State], [State Wages]) "
        "VALUES ('Wages Info', 3541, 1, 'Brill, Tokyo', 900)");
    Open();
    ShowForeignPanel(1);
    EXPECT_EQ(Q("oppForeignW2Information")->Value(), KivControls::Yes);
    EXPECT_TRUE(Shown("cmdForeignW2Information"));
    OpenDetail("cmdForeignW2Information", "frmForgnW2", [](DeclaredDetailForm &w2) {
        EXPECT_EQ(w2.ControlAs<YesNo>(QStringLiteral("oppFrgnW2State"))->Value(), KivControls::Yes);
        EXPECT_EQ(w2.ControlAs<PicCommand>(QStringLiteral("cmdFrgnW2StateInfo"))->DetailStatus(), KivControls::Partial);
        // The state form shows the same employer's row.
        WhenShown(QStringLiteral("frmForgnW2State"), [](DeclaredDetailForm &state) {
            EXPECT_EQ(state.windowTitle(), QStringLiteral("Foreign Source W-2 State Information - [Brill, Tokyo]"));
            EXPECT_EQ(state.ControlAs<CurrencyBox>(QStringLiteral("sicrStateWages"))->Value().toDouble(), 900.0);
            // Cancel leaves the imported amount as it is; the test needs no more than to see it.
            state.CancelButton()->click();
        });
        emit w2.ControlAs<PicCommand>(QStringLiteral("cmdFrgnW2StateInfo"))->Click();
        w2.OkButton()->click();
    });
}

TEST_F(ForeignFormTest, WorkAndHousingFormsKeepThePersonsAnswersAndHousingTotal)
{
    Open();
    // This runs after Open because an UPDATE needs a row to change, and opening the form is what
    // writes the person's row in [Form 296].
    Run("UPDATE [Form 296] SET [Contractual Terms For Employment Abroad] = 'Two years' WHERE [Group Name] = "
        "'Foreign Filing Information'");
    ShowForeignPanel(4);
    Answer(Q("oppAssignmentEntireYear"), KivControls::Yes);
    OpenDetail("cmdForeignGeneralInfo", "frmFWorkInf", [](DeclaredDetailForm &work) {
        EXPECT_EQ(work.windowTitle(), QStringLiteral("Employment and Additional Travel Information"));
        // The stored terms alone must turn the question to Yes; nobody has answered it on this
        // form.
        EXPECT_EQ(work.ControlAs<YesNo>(QStringLiteral("oppHaveContractTerms"))->Value(), KivControls::Yes);
        EXPECT_TRUE(work.Control(QStringLiteral("txtVisaType"))->isVisible());
        EngineTest::Answer(work.ControlAs<YesNo>(QStringLiteral("oppForeignCountryHaveIncomeTax")), false);
        auto *type = work.ControlAs<QComboBox>(QStringLiteral("cmbEmployerType"));
        // The blank entry must be stored as Null. The query below spells out Null, because
        // otherwise it would look the same as an empty text.
        type->setCurrentIndex(type->count() - 1); // the blank entry
        work.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [X If FC Does Not Have income Tax] FROM [Form 296] WHERE [Group Name] = "
                     "'Foreign Filing Information'"),
              QStringList{"X"});
    EXPECT_EQ(Column("SELECT IIf(IsNull([Employer's Code]), 'Null', [Employer's Code]) FROM [Form 295]"),
              QStringList{"Null"});

    // The entity is read from the table so that the expenses are sure to belong to the person the
    // form shows.
    const QString person = Column("SELECT [Entity] FROM [Form 295]").value(0);
    Run(QStringLiteral("INSERT INTO [Form 998] ([Group Name], [Group ID], [Entity], [Amount], [Amount Not Reimb]) "
                       "VALUES ('Housing Expenses', 9981, %1, 1000, 500)")
            .arg(person));
    OpenDetail("cmdForeignHousingInfo", "frmFHousInf", [](DeclaredDetailForm &housing) {
        // The living quarters' blank entry is the last: Down from it goes
        // round to the first.
        auto *quarters = housing.ControlAs<QComboBox>(QStringLiteral("cmbForeignLivingQuarters"));
        // Without an active window the application reports no focus widget, and the check on where
        // typing starts would fail.
        QApplication::setActiveWindow(&housing);
        EXPECT_EQ(QApplication::focusWidget(), quarters); // typing starts there
        QTest::keyClick(quarters, Qt::Key_End);
        EXPECT_EQ(quarters->currentText().trimmed(), QString());
        QTest::keyClick(quarters, Qt::Key_Down);
        EXPECT_EQ(quarters->currentText(), QStringLiteral("Purchased House"));
        // The sheet is not opened here. Setting its button to Partial tells the form that there
        // are expenses, and OK then stores their total: 1000 + 500 = 1500.
        housing.ControlAs<PicCommand>(QStringLiteral("cmdHouseInfo"))->SetDetailStatus(KivControls::Partial);
        housing.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Kind Of Living Quarters] FROM [Form 296] WHERE [Group Name] = 'Foreign Filing Information'"),
              QStringList{"1"});
    // The total counts both amount columns, the reimbursed and the not reimbursed.
    EXPECT_EQ(Column("SELECT [Qualified Housing Expenses For Tax Year] FROM [Form 297]"), QStringList{"1500"});
    // The expenses emptied: the total goes.
    OpenDetail("cmdForeignHousingInfo", "frmFHousInf", [](DeclaredDetailForm &housing) {
        // The test itself leaves the expense line alone; the button's Blank status is what tells
        // the form that there is no total to keep.
        housing.ControlAs<PicCommand>(QStringLiteral("cmdHouseInfo"))->SetDetailStatus(KivControls::Blank);
        housing.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Form 297]"), QStringList{"0"});
}

TEST_F(ForeignFormTest, NonresidentIncomeAndImmigrationForms)
{
    DialogScript script;
    // One OK, for the single refusal expected on the income form below.
    script.answer(vbOK);
    Run("INSERT INTO [Form 302] ([Group Name], [Group ID], [Code If Payment made to one Office]) "
        "VALUES ('1040C Info', 3021, '11')");
    // The credit of 300 is the tax paid with the Form 1040C. The office question shows while there
    // is such an amount, which is why both rows are stored before the form opens.
    Run("INSERT INTO [Form 301] ([Group Name], [Group ID], [Credit for Amt of 1040C]) VALUES ('Other Income, Credits', 3011, 300)");
    Open();
    Answer(Q("oppAssignmentCountry"), KivControls::No);
    Answer(Q("oppUSCitizen"), KivControls::No);
    // No, No and Yes is the path that puts panel 3, the nonresident's, in use.
    Answer(Q("oppWorkUSorUSSourceIncome"), KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(3));
    Answer(Q("oppEverUSCitizen"), KivControls::Yes);
    OpenDetail("cmdOtherNRIncDet", "frmNROthInc", [](DeclaredDetailForm &income) {
        auto *office = income.ControlAs<QComboBox>(QStringLiteral("cmbIRSAddress"));
        // The stored code 11 must select Guam; choosing Holtsville then stores code 1, so the
        // codes are tested in both directions.
        EXPECT_EQ(office->currentText(), QStringLiteral("Guam"));
        office->setCurrentIndex(office->findText(QStringLiteral("Holtsville, NY")));
        // The sheet holds sales: the questions that show it keep their answers.
        EngineTest::Answer(income.ControlAs<YesNo>(QStringLiteral("oppNonConnectInc")), true);
        EngineTest::Answer(income.ControlAs<YesNo>(QStringLiteral("oppCapAsset")), true);
        // Partial marks the sheet as holding sales without opening it, and so the No that follows
        // has to be refused.
        income.ControlAs<PicCommand>(QStringLiteral("cmdCapAsset"))->SetDetailStatus(KivControls::Partial);
        EngineTest::Answer(income.ControlAs<YesNo>(QStringLiteral("oppNonConnectInc")), false);
        EXPECT_EQ(income.ControlAs<YesNo>(QStringLiteral("oppNonConnectInc"))->Value(), KivControls::Yes);
        income.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Code If Payment made to one Office] FROM [Form 302]"), QStringList{"1"});
    // The single box is the refusal; neither changing the office nor pressing OK may ask anything.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Please go to the Non-Resident Capital Gains and Losses form and "
                                                     "delete all the data before this question can be changed."));
    // No tax paid with the Form 1040C: no office.
    OpenDetail("cmdOtherNRIncDet", "frmNROthInc", [](DeclaredDetailForm &income) {
        EXPECT_EQ(income.ControlAs<YesNo>(QStringLiteral("oppCapAsset"))->Value(), KivControls::Yes); // kept per form
        auto *paid = income.ControlAs<CurrencyBox>(QStringLiteral("sicr1040CTaxPaid"));
        QApplication::setActiveWindow(&income);
        paid->setFocus();
        paid->SetValue(Variant(0));
        // Moving the focus away finishes the entry of 0, and that is when the office question is
        // hidden.
        income.ControlAs<QWidget>(QStringLiteral("sicrPartnerTax"))->setFocus();
        EXPECT_FALSE(income.Control(QStringLiteral("cmbIRSAddress"))->isVisible());
        income.OkButton()->click();
    });
    // With nothing paid there is no office to keep, so the whole row is deleted instead of being
    // left with an empty code.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Form 302]"), QStringList{"0"});

    // Cancel still marks the client as once a citizen.
    OpenDetail("cmdUSImmig", "frmUSImmig", [](DeclaredDetailForm &immigration) {
        auto *country = immigration.ControlAs<QLineEdit>(QStringLiteral("txtTPPassportCountry"));
        country->setFocus();
        QTest::keyClicks(country, QStringLiteral("Japan"));
        EngineTest::Answer(immigration.ControlAs<YesNo>(QStringLiteral("oppPermResImmig")), true);
        immigration.OkButton()->click();
    });
    // The first X comes from the Yes on permanent residence. The second comes from the earlier Yes
    // on the category form, as the immigration form was not asked about citizenship here.
    EXPECT_EQ(Column("SELECT [X If TP Gave Up Permanent Res in US] & [X If Taxpayer was ever a US Citizen] FROM [Form 301] "
                     "WHERE [Group Name] = 'Immigration Info'"),
              QStringList{"XX"});
    Answer(Q("oppEverUSCitizen"), KivControls::No);
    // The X is put back by hand after the answer was changed to No. When Cancel has closed the
    // form the mark is Null again, so it was written from the answer even though the form's own
    // entries were dropped.
    Run("UPDATE [Form 301] SET [X If Taxpayer was ever a US Citizen] = 'X' WHERE [Group Name] = 'Immigration Info'");
    OpenDetail("cmdUSImmig", "frmUSImmig", [](DeclaredDetailForm &immigration) { immigration.CancelButton()->click(); });
    EXPECT_EQ(Column("SELECT IIf(IsNull([X If Taxpayer was ever a US Citizen]), 'Null', 'X') FROM [Form 301] WHERE "
                     "[Group Name] = 'Immigration Info'"),
              QStringList{"Null"});
}

// Tools > Graphs on the employers' panel: each employer's base wages with
// its base salary line, the total below; asked for only while the list of
// employers shows.
TEST_F(ForeignFormTest, TheWagePieShowsEachEmployersShareWhileTheListShows)
{
    Run("INSERT INTO [Form 354] ([Group Name], [Group ID], [Entity], [Employer Name, City State], [Base Wages]) "
        "VALUES ('Wages Info', 3541, 1, 'Acme, Tokyo', '30000')");
    Run("INSERT INTO [Form 354] ([Group Name], [Group ID], [Entity], [Employer Name, City State], [Base Wages]) "
        "VALUES ('Wages Info', 3541, 2, 'Brill, Osaka', '9500')");
    Run("INSERT INTO [Form 999] ([Group Name], [Group ID], [Entity], [Description], [Amount]) "
        "VALUES ('Base Salary Components', 499, 2, 'Base salary', 500)");
    // Creates the main window that records, in graphStates, whether graphs are on offer; it has to
    // exist before the form opens.
    StartRootObject();
    Open();
    ShowForeignPanel(1);
    ASSERT_EQ(form->List(QStringLiteral("rpt1"))->Count(), 2);
    ASSERT_FALSE(mainWindow->graphStates.isEmpty());
    EXPECT_TRUE(mainWindow->graphStates.last());
    // Arranged before ShowGraph, which opens the graph as a modal window: by the time the call
    // returns, the window has been checked and closed.
    OnNextModal([](QWidget *modal) {
        auto *graph = qobject_cast<frmGraphs *>(modal);
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->Title(), QStringLiteral("Percentage of Wage Income by Employer"));
        EXPECT_EQ(graph->GraphType(), 0);
        ASSERT_EQ(graph->Entries().Count(), 2);
        EXPECT_EQ(graph->Entries().Legend(1), QStringLiteral("Acme, Tokyo"));
        EXPECT_EQ(graph->Entries().Amount(1), Currency::fromLong(30000));
        // 9500 in base wages plus the base salary line of 500. With the other employer's 30000
        // that makes the total of $40,000. The entries count from 1.
        EXPECT_EQ(graph->Entries().Amount(2), Currency::fromLong(10000));
        EXPECT_EQ(graph->lblTotal->text(), QStringLiteral("Total Wages = $40,000"));
        graph->cmdClose->click();
    });
    form->ShowGraph();
    // Panel 0 has no list of employers, so moving there must withdraw the graph again.
    ASSERT_TRUE(form->ShowPanel(0));
    QApplication::processEvents();
    EXPECT_FALSE(mainWindow->graphStates.last());
}

// The last employer removed: the wage question is answered No, its panel
// goes out of use and the checklist no longer asks for foreign wage
// statements; an employer whose W-2 holds data is not removed.
TEST_F(ForeignFormTest, RemovingTheLastEmployerAnswersTheWageQuestionNo)
{
    DialogScript script;
    StartRootObject();
    Open();
    ShowForeignPanel(1);
    FormKit::RepeatedList *employers = form->List(QStringLiteral("rpt1"));
    // Showing the panel has made one employer, which is therefore also the last one.
    ASSERT_EQ(employers->Count(), 1);
    Answer(Q("oppForeignW2Information"), KivControls::Yes);
    EXPECT_EQ(Column("SELECT [Flag] FROM [Questions] WHERE [AnswerControlID] = 'I3_999.315'"), QStringList{"True"});
    // The two buttons are set to Partial one after the other, so that each refusal is seen with
    // its own message and neither hides the other.
    form->ControlAs<PicCommand>(QStringLiteral("cmdForeignW2Information"))->SetDetailStatus(KivControls::Partial);
    script.answer(vbOK);
    employers->Remove();
    // The refused removal must leave the employer in the list.
    EXPECT_EQ(employers->Count(), 1);
    form->ControlAs<PicCommand>(QStringLiteral("cmdForeignW2Information"))->SetDetailStatus(KivControls::Blank);
    form->ControlAs<PicCommand>(QStringLiteral("cmdForeignEmployerBreakdown"))->SetDetailStatus(KivControls::Partial);
    script.answer(vbOK);
    employers->Remove();
    form->ControlAs<PicCommand>(QStringLiteral("cmdForeignEmployerBreakdown"))->SetDetailStatus(KivControls::Blank);
    // With both buttons Blank nothing stands in the way, so the box is now a question, and Yes
    // lets the removal go on.
    script.answer(vbYes);
    employers->Remove();
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Please go to the Foreign W-2 Information form and delete all data before changing this answer."));
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("Please go to the Base Salary Components Information spreadsheet and "
                                                     "delete all data before changing this answer."));
    // The employer was never named, so the question falls back on its number.
    EXPECT_EQ(script.shown()[2].text,
              QStringLiteral("Are you sure you want to remove Foreign Employer 1 from the list of foreign employers?"));
    EXPECT_EQ(employers->Count(), 0);
    // The No must be given by the form itself. It takes panel 1 out of use, and the flag that was
    // True after the W-2 question turns False.
    EXPECT_EQ(Q("oppForeignW2")->Value(), KivControls::No);
    EXPECT_EQ(TabState(1), 1);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Form 354]"), QStringList{"0"});
    EXPECT_EQ(Column("SELECT [Flag] FROM [Questions] WHERE [AnswerControlID] = 'I3_999.315'"), QStringList{"False"});
}

// The calendar button opens the person's calendar over the twelve months
// of the assignment; what Close saves marks the button and the person.
TEST_F(ForeignFormTest, TheCalendarButtonOpensThePersonsCalendarOverTheAssignment)
{
    Open();
    ShowForeignPanel(4);
    Answer(Q("oppAssignmentEntireYear"), KivControls::No);
    // Twelve months ending on 6/30/2001 begin on 7/1/2000, which is the period checked below.
    form->ControlAs<DateBox>(QStringLiteral("sidtAssignmentEnd"))->SetValue(Variant(QStringLiteral("06/30/2001")));
    // Has to exist before the button is pressed, because the calendar asks for the country while
    // it is opening.
    CountryAnswers answers{QStringLiteral("Kenya")};
    TravelCalendar::Period period;
    QTimer poll;
    // Waits for the calendar to finish its first activation, so that Close is not pressed while it
    // is still starting up.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *calendar = qobject_cast<frmcalder *>(w); calendar && calendar->isVisible() &&
                                                                calendar->FirstActivationDone()) {
                // Stopped before Close is pressed, so that no later tick acts on the calendar
                // again. The period is copied first, while the calendar is certain to exist.
                poll.stop();
                period = calendar->CalendarPeriod();
                calendar->cmdCalendarClose->click();
                return;
            }
    });
    poll.start(5);
    emit form->ControlAs<PicCommand>(QStringLiteral("cmdForeignUSTravelandWorkDays"))->Click();
    EXPECT_EQ(period.periodStart, QDate(2000, 7, 1));
    EXPECT_EQ(period.periodEnd, QDate(2001, 6, 30));
    // The window begins on January 1, earlier than the assignment, so the two starts must be kept
    // apart.
    EXPECT_EQ(period.windowStart, QDate(2000, 1, 1));
    EXPECT_EQ(form->ControlAs<PicCommand>(QStringLiteral("cmdForeignUSTravelandWorkDays"))->DetailStatus(),
              KivControls::Partial);
    const QString person = Column("SELECT [Entity] FROM [Form 295]").value(0);
    // The answer was "Kenya"; the calendar adds the "(host)" when it stores the name for this
    // person.
    EXPECT_EQ(Column("SELECT [Entity] & ' ' & [Name] FROM [Calendar Countries]"), QStringList{person + " Kenya (host)"});
    form->UpdateData(false);
    // The travel data makes this a real person, so the placeholder X is gone. IIf turns a Null
    // into an empty text, so either counts as gone.
    EXPECT_EQ(Column("SELECT IIf(IsNull([No Frgn Work Info]), '', [No Frgn Work Info]) FROM [Form 295]"), QStringList{""});
}

// Every sheet of the category with locked cells: canned lines with locked
// descriptions, then a locked blank line and the locked "Other" line, and,
// on the allowances of an employer with prior-year amounts, a locked
// prior-year column. Typed with Tab from the next to last canned line across
// into the client's first own line, and with Enter down each amount column,
// every value is stored on the line and in the column typed for it, the
// prior-year amounts are kept and no locked cell takes a key.
enum class ForeignSheetKind { Housing, Allowances, BaseSalary };

// One sheet to be typed into. The number of canned lines fixes the rows: Housing's 8 put the next
// to last canned line in row 7, the locked blank and "Other" lines in rows 9 and 10, and the
// client's first line in row 11.
struct ForeignSheet {
    const char *name;
    ForeignSheetKind kind;
    int canned;          // canned lines
    int amounts;         // amount columns, from column 2
    bool prior;          // the employer has prior-year allowances
    const char *stored;  // each line's group ID, description, amounts (and prior-year amount)
    int cannedIds[2], ownId; // the last two canned lines' group IDs, the client's lines'
};

// Lets the test framework print the sheet's name in a failure message instead of the bytes of the
// struct. It is found through the type's namespace, so it must stay beside ForeignSheet.
void PrintTo(const ForeignSheet &sheet, std::ostream *out) { *out << sheet.name; }

class ForeignSheetKeysTest : public ForeignFormTest, public ::testing::WithParamInterface<ForeignSheet> {
protected:
    // What is typed into a line (0: the next to last canned, 2: the client's
    // own) and column, distinct for each way of typing.
    static QString Typed(int line, int col, bool enter)
    {
        return QString::number((enter ? 1000 : 0) + 100 * (line + 1) + 10 * col);
    }

    // Opens the sheet's form as a client does; `act` gets the press of the
    // sheet's button, and the form's OK follows.
    void WithSheet(const ForeignSheet &s, const std::function<void(const std::function<void()> &)> &act)
    {
        const auto pressIn = [&act](QWidget &window, const char *button) {
            // The press handed to `act` refers to the window and the button name by reference, so
            // `act` must use it before it returns and not keep it.
            act([&] { emit window.findChild<PicCommand *>(QLatin1String(button))->Click(); });
        };
        switch (s.kind) {
        case ForeignSheetKind::Housing:
            ShowForeignPanel(4);
            OpenDetail("cmdForeignHousingInfo", "frmFHousInf", [&](DeclaredDetailForm &housing) {
                // The sheet is worked while the housing form is still open; its OK comes after
                // `act`, so what `act` reads back is what the sheet itself has stored.
                pressIn(housing, "cmdHouseInfo");
                housing.OkButton()->click();
            });
            break;
        case ForeignSheetKind::Allowances:
            ShowForeignPanel(1);
            Answer(Q("oppForeignW2Information"), KivControls::Yes);
            OpenDetail("cmdForeignW2Information", "frmForgnW2", [&](DeclaredDetailForm &w2) {
                // Gives the answers of a client on the way to this sheet: there are allowances,
                // and the accountant does not have the details yet.
                EngineTest::Answer(w2.ControlAs<YesNo>(QStringLiteral("oppAllowReimbursement")), true);
                EngineTest::Answer(w2.ControlAs<YesNo>(QStringLiteral("oppAllowReimbComp")), false);
                pressIn(w2, "cmdForgnAllowReimbursment");
                w2.OkButton()->click();
            });
            break;
        case ForeignSheetKind::BaseSalary:
            ShowForeignPanel(1);
            Answer(Q("oppForeignW2Information"), KivControls::No);
            // This button is on the category form itself, so there is no detail form to open or to
            // close with OK.
            pressIn(*form, "cmdForeignEmployerBreakdown");
            break;
        }
    }

    // Builds the lines in the shape of the sheet's query. Housing's first line after Tab is
    // "9987||120|130", and the client's own allowance line is "558|Line|320|".
    QStringList Expected(const ForeignSheet &s, bool enter)
    {
        QStringList lines;
        for (int line = 0; line < 3; ++line) {
            // A canned description is locked text of the sheet and is not stored with the line, so
            // its cell is empty; the client's own line has the typed one.
            QStringList cells{QString::number(line == 2 ? s.ownId : s.cannedIds[line]),
                              line == 2 ? QStringLiteral("Line") : QString()};
            for (int col = 2; col < 2 + s.amounts; ++col)
                cells << Typed(line, col, enter);
            // The allowances query ends with the prior-year amount. It is 5 on the two canned
            // lines that were given one, and empty on the client's new line.
            if (s.kind == ForeignSheetKind::Allowances)
                cells << (s.prior && line < 2 ? QStringLiteral("5") : QString());
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
};

TEST_P(ForeignSheetKeysTest, TabAndEnterPassOverTheLockedCellsToTheClientsOwn)
{
    const ForeignSheet &s = GetParam();
    if (s.prior) {
        // The employer, and last year's amounts of its last two canned lines.
        Run("INSERT INTO [Form 354] ([Group Name], [Group ID], [Entity]) VALUES ('Wages Info', 3541, 1)");
        // Both canned lines get last year's 5 before the sheet opens. If a key reached the locked
        // column, or saving dropped it, the 5 would be missing below.
        for (int id : s.cannedIds)
            Run(QStringLiteral("INSERT INTO [Form 354] ([Group Name], [Group ID], [Entity], [Amount of Allow & Reimb - P]) "
                               "VALUES ('Allow & Reimb', %1, 1, 5)")
                    .arg(id));
    }
    StartRootObject(); // the spreadsheet dialog
    Open();
    // `free` is the client's first own line: the last canned line is row `canned`, and two locked
    // lines follow. With 7 canned lines, `first` is 6 and `free` is 10.
    const int first = s.canned - 1, free = s.canned + 3;
    const int last = 1 + s.amounts;
    WithSheet(s, [&](const std::function<void()> &press) {
        // One run from the first amount of the next to last canned line to the start of the line
        // after the client's own. For Housing it types 120, 130, 220, 230, Line, 320 and 330,
        // beginning in row 7 and ending in row 12.
        std::vector<EngineTest::KeyRun> tab{{first, 2, Qt::Key_Tab, {}, free + 1, 1}};
        for (int line = 0; line < 3; ++line) {
            // The description is typed on the client's line alone; on the canned lines it is
            // locked and Tab has to pass over it.
            if (line == 2)
                tab[0].typed << QStringLiteral("Line");
            for (int col = 2; col <= last; ++col)
                tab[0].typed << Typed(line, col, false);
        }
        // The typing is arranged first, because the sheet opens with the press.
        EngineTest::TypeIntoSheet(tab);
        press();
        EXPECT_EQ(Column(QLatin1String(s.stored)), Expected(s, false));

        std::vector<EngineTest::KeyRun> enter;
        // Enter moves down, so each amount column is a run of its own: three values, passing over
        // the two locked lines between the second and the third. Housing has two such runs, the
        // other sheets one.
        for (int col = 2; col <= last; ++col)
            enter.push_back({first, col, Qt::Key_Return,
                             {Typed(0, col, true), Typed(1, col, true), Typed(2, col, true)}, free + 1, col});
        EngineTest::TypeIntoSheet(enter);
        press();
        // The description "Line" is not typed again, so finding it here also shows that it was
        // kept from the Tab pass.
        EXPECT_EQ(Column(QLatin1String(s.stored)), Expected(s, true));
    });
}

// The names become part of the test names, so they must be unique and hold just letters, digits or
// underscores. Both allowance entries use the same grid and query; the second adds the prior-year
// amounts. Each query sorts by group ID, which gives the two canned lines first and then the
// client's, the order that Expected builds.
INSTANTIATE_TEST_SUITE_P(
    EverySheet, ForeignSheetKeysTest,
    ::testing::Values(
        ForeignSheet{"Housing", ForeignSheetKind::Housing, 8, 2, false,
                     "SELECT [Group ID] & '|' & [Description] & '|' & [Amount] & '|' & [Amount Not Reimb] FROM [Form 998] "
                     "ORDER BY [Group ID]",
                     {9987, 9988}, 9989},
        ForeignSheet{"Allowances", ForeignSheetKind::Allowances, 7, 1, false,
                     "SELECT [Group ID] & '|' & [Desc of other Allow & Reimbursements] & '|' & [Amount of Allow & Reimb] "
                     "& '|' & [Amount of Allow & Reimb - P] FROM [Form 354] WHERE [Group Name] = 'Allow & Reimb' "
                     "ORDER BY [Group ID]",
                     {556, 557}, 558},
        ForeignSheet{"AllowancesPriorYear", ForeignSheetKind::Allowances, 7, 1, true,
                     "SELECT [Group ID] & '|' & [Desc of other Allow & Reimbursements] & '|' & [Amount of Allow & Reimb] "
                     "& '|' & [Amount of Allow & Reimb - P] FROM [Form 354] WHERE [Group Name] = 'Allow & Reimb' "
                     "ORDER BY [Group ID]",
                     {556, 557}, 558},
        ForeignSheet{"BaseSalary", ForeignSheetKind::BaseSalary, 5, 1, false,
                     "SELECT [Group ID] & '|' & [Description] & '|' & [Amount] FROM [Form 999] ORDER BY [Group ID]",
                     {4993, 4994}, 4995}),
    [](const ::testing::TestParamInfo<ForeignSheet> &info) { return std::string(info.param.name); });

} // namespace
