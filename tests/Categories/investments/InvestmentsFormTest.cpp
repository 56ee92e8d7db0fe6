// The Investments category form driven as a user drives it, against a
// client file made from the master template.

#include "tests/Categories/investments/InvestmentsFormFixture.h"

#include "KivControls/CurrencyBox.h"
#include "KivControls/NumberBox.h"
#include "tests/support/PrintedPages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

TEST_F(InvestmentsFormTest, AGateIsRefusedWhileItsPanelHoldsData)
{
    Open();
    UsePanel("oppPartnerships", 6);
    Answer("oppEstatesTrusts", true);
    Get<PicCommand>("cmdEstateTrust")->SetDetailStatus(KivControls::Partial);
    ASSERT_TRUE(form->ShowPanel(0));
    script.answer(vbOK);
    Answer("oppPartnerships", false);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Please go to the K-1s panel and delete all data before changing this answer."));
    EXPECT_EQ(Get<YesNo>("oppPartnerships")->Value(), KivControls::Yes);

    // An empty panel can be turned off.
    UsePanel("oppForeignBnk", 3);
    ASSERT_TRUE(form->ShowPanel(0));
    Answer("oppForeignBnk", false);
    EXPECT_EQ(Get<YesNo>("oppForeignBnk")->Value(), KivControls::No);
    EXPECT_EQ(form->tabCategory()->TabState(3), 1);
}

TEST_F(InvestmentsFormTest, TwentyFiveAccountsQuestionShowsTheOtherOnlyWhenNo)
{
    Open();
    UsePanel("oppForeignBnk", 3);
    auto *limit = Get<YesNo>("oppForIntoverLimit");
    Answer("oppFinInt25orMore", false);
    EXPECT_FALSE(limit->isHidden());
    Answer("oppForIntoverLimit", true);
    EXPECT_FALSE(Get<PicCommand>("cmdFBAcctOv")->isHidden());
    Answer("oppFinInt25orMore", true);
    EXPECT_TRUE(limit->isHidden());
    EXPECT_EQ(limit->Value(), KivControls::Neither);
}

// The 25-accounts question keeps its No while the account form behind the
// other question holds data.
TEST_F(InvestmentsFormTest, TwentyFiveAccountsIsRefusedWhileTheAccountFormHoldsData)
{
    Open();
    UsePanel("oppForeignBnk", 3);
    Answer("oppFinInt25orMore", false);
    Answer("oppForIntoverLimit", true);
    Get<PicCommand>("cmdFBAcctOv")->SetDetailStatus(KivControls::Partial);
    script.answer(vbOK);
    Answer("oppFinInt25orMore", true);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Please go to the Foreign Bank Account form and delete all data "
                                                     "there before this answer can be changed."));
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_EQ(Get<YesNo>("oppFinInt25orMore")->Value(), KivControls::No);
    EXPECT_EQ(Get<YesNo>("oppForIntoverLimit")->Value(), KivControls::Yes);
    EXPECT_FALSE(Get<PicCommand>("cmdFBAcctOv")->isHidden());
}

// The signature-authority and grantor marks go to the dividend row when
// only dividends were received, else to the interest row; the countries
// typed go to the row that has them.
TEST_F(InvestmentsFormTest, ForeignMarksFollowTheKindOfIncome)
{
    Open();
    UsePanel("oppInterestInc", 1);
    Answer("oppIntInc", false);
    Answer("oppDivInc", true);
    UsePanel("oppForeignBnk", 3);
    Answer("oppForTrustGrantor", true);
    auto *countries = Get<QLineEdit>("txtCountryName");
    countries->setFocus();
    QTest::keyClicks(countries, QStringLiteral("France"));
    Get<YesNo>("oppFinInt25orMore")->setFocus();
    form->UpdateData(true);
    const QString where = QStringLiteral(" WHERE [Group Name] = 'Foreign Accts or Trusts'");
    const QString marks = QStringLiteral(
        "SELECT [X If Tp or Sp had an Interest in or Auth over Forgn Acct] & '|' & "
        "[X if Tp or Sp was Grantor or Transferor for a Foreign Trust] & '|' & [Name of Foreign Country] FROM ");
    EXPECT_EQ(Rows(marks + "[Form 153]" + where), QStringList{"X|X|"});
    EXPECT_EQ(Rows(marks + "[Form 152]" + where), QStringList{"||France"});

    // Interest too: the marks move to the interest row.
    ASSERT_TRUE(form->ShowPanel(1));
    Answer("oppIntInc", true);
    ASSERT_TRUE(form->ShowPanel(3));
    Answer("oppForTrustGrantor", false);
    Answer("oppForTrustGrantor", true);
    form->UpdateData(true);
    EXPECT_EQ(Rows(marks + "[Form 152]" + where), QStringList{"|X|France"});
    EXPECT_EQ(Rows(marks + "[Form 153]" + where), QStringList{"X||"});

    // Read back: the marks answer the questions, the country fills the box.
    Reopen();
    EXPECT_EQ(Get<YesNo>("oppForeignBnk")->Value(), KivControls::Yes);
    EXPECT_EQ(Get<QLineEdit>("txtCountryName")->text(), QStringLiteral("France"));
}

// Stored carryover amounts survive every save of the form (its boxes are
// never shown); a file without them gets no row.
TEST_F(InvestmentsFormTest, CapitalLossCarryoversAreNotOverwritten)
{
    Open();
    form->UpdateData(true);
    EXPECT_TRUE(Rows("SELECT * FROM [Form 191]").isEmpty());
    registrations[Investments]->Unload();
    form = nullptr;

    Run("INSERT INTO [Form 191] ([Group Name],[Group ID],[Short-Term Capital Loss C/O],[Long-Term Capital Loss C/O]) "
        "VALUES ('Capital Loss Carryovers',1912,1000,2500)");
    Open();
    EXPECT_EQ(Get<CurrencyBox>("sicrSTCapCarryOver")->Value().toString(), QStringLiteral("1000"));
    form->UpdateData(true);
    form->UpdateData(false);
    EXPECT_EQ(Rows("SELECT [Short-Term Capital Loss C/O],[Long-Term Capital Loss C/O] FROM [Form 191]"),
              QStringList{"1000|2500"});
}

// The carryover amounts the accountant's answer shows are typed, stored and
// printed: in a file whose carryover question is Yes and that has no
// carryover row yet, 2,000 and 800 typed are stored as the form saves; 2,000
// changed to 2,500 after the file opens again is stored, and the page of
// stock and bond sales prints both amounts beside their captions.
TEST_F(InvestmentsFormTest, CapitalLossCarryoversTypedAreStoredAndPrinted)
{
    Run("INSERT INTO [Cmp/YN] ([Form Name],[Control Name],[YesNo]) VALUES ('Investmt','oppCapLossCarryOver','Y')");
    Open();
    UsePanel("oppStocksBnd", 5);
    const auto type = [&](const char *box, const char *amount) {
        auto *edit = Get<CurrencyBox>(box)->findChild<QLineEdit *>();
        ASSERT_TRUE(edit && edit->isVisible()) << box;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QLatin1String(amount));
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    type("sicrSTCapCarryOver", "2000");
    type("sicrLTCapCarryOver", "800");
    Reopen();
    EXPECT_EQ(Rows("SELECT [Short-Term Capital Loss C/O],[Long-Term Capital Loss C/O] FROM [Form 191] "
                   "WHERE [Group Name] = 'Capital Loss Carryovers'"),
              QStringList{"2000|800"});
    ASSERT_TRUE(form->ShowPanel(5));
    type("sicrSTCapCarryOver", "2500");
    form->UpdateData(true);
    EXPECT_EQ(Rows("SELECT [Short-Term Capital Loss C/O],[Long-Term Capital Loss C/O] FROM [Form 191] "
                   "WHERE [Group Name] = 'Capital Loss Carryovers'"),
              QStringList{"2500|800"});
    const QString printed = PrintedPageTexts(store->GetDatabase(), store.get(), QStringLiteral("Investments\t")).join(' ');
    EXPECT_TRUE(printed.contains(QLatin1String("Short-term capital loss carryover amount: 2,500")) &&
                printed.contains(QLatin1String("Long-term capital loss carryover amount: 800")))
        << printed.toStdString();
}

TEST_F(InvestmentsFormTest, AChildQualifiesByThreeAnswers)
{
    Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Last Name],[SSN],[Dependent Number]) "
        "VALUES ('Dependents',3,'Kim','Lee','123-45-6789',4)");
    Run("INSERT INTO [Form 337] ([Group Name],[Group ID],[Dependent Number],[Gross Dividends]) "
        "VALUES ('Form 8814 - Report Childs Int & Div',3371,4,300)");
    Open();
    UsePanel("oppMinorChild", 7);
    // Given by its dependent number only: named from the dependents, and
    // with amounts but no answers, taken as qualifying.
    EXPECT_EQ(Get<QLineEdit>("txtSelectedDep")->text(), QStringLiteral("Kim Lee"));
    EXPECT_EQ(form->List(QStringLiteral("rpt7"))->Combo()->List(0), QStringLiteral("Kim Lee"));
    EXPECT_TRUE(Get<QCheckBox>("hdnchkDependentNumberOnly")->isChecked());
    EXPECT_EQ(Get<PicCommand>("cmdMinorInfo")->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Get<YesNo>("oppChildsIntDiv")->Value(), KivControls::Yes);
    EXPECT_EQ(Get<YesNo>("oppChildsTotalIncome")->Value(), KivControls::Yes);
    EXPECT_EQ(Get<YesNo>("oppChildsTaxWithheld")->Value(), KivControls::No);
    EXPECT_FALSE(form->Frame(QStringLiteral("picAdditionalInfoDep"))->isHidden());

    // The amounts hold the answers.
    script.answer(vbOK);
    Answer("oppChildsTotalIncome", false);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Please go to the child's investment income form and delete all "
                                                     "data there before this answer can be changed."));
    EXPECT_EQ(Get<YesNo>("oppChildsTotalIncome")->Value(), KivControls::Yes);

    // Without them, a disqualifying answer warns, clears the number and hides the details.
    Get<PicCommand>("cmdMinorInfo")->SetDetailStatus(KivControls::Blank);
    script.answer(vbOK);
    Answer("oppChildsTaxWithheld", true);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_TRUE(script.shown()[1].text.startsWith(QStringLiteral("Because taxes were paid or withheld")));
    EXPECT_EQ(Get<YesNo>("oppChildsTaxWithheld")->Value(), KivControls::Yes);
    EXPECT_TRUE(Get<NumberBox>("sitxMinorSSN")->Text().isEmpty());
    EXPECT_TRUE(form->Frame(QStringLiteral("picAdditionalInfoDep"))->isHidden());
}

TEST_F(InvestmentsFormTest, AnEmptyChildListAddsItsFirstChild)
{
    Open();
    UsePanel("oppMinorChild", 7);
    ASSERT_EQ(form->List(QStringLiteral("rpt7"))->Count(), 1);
    EXPECT_EQ(form->List(QStringLiteral("rpt7"))->Combo()->List(0), QStringLiteral("Minor Child 1"));
    EXPECT_EQ(Rows("SELECT [Group Name] FROM [Form 337]"), QStringList{"Form 8814 - Report Childs Int & Div"});
}

} // namespace
