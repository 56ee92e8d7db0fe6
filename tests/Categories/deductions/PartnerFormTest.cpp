// The K-1 form of partnerships and S corporations, opened from the
// Investments form's K-1 buttons as a client of a firm that shows detail
// opens it.

#include "Categories/deductions/K1Scroll.h"
#include "Categories/deductions/frmPartner.h"
#include "KivControls/CurrencyBox.h"
#include "platform/ui/DialogScript.h"
#include "tests/Categories/investments/InvestmentsFormFixture.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/QStringPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <functional>

namespace {

using FormKit::DeclaredDetailForm;

class PartnerFormTest : public InvestmentsFormTest {
protected:
    void SetUp() override
    {
        InvestmentsFormTest::SetUp();
        if (HasFatalFailure())
            return;
        store->FirmShowDetail = true;
        SupplyPartnerForms();
    }

    void OpenInvestments()
    {
        Open();
        UsePanel("oppPartnerships", 6);
    }

    // Answers the K-1 question of the kind and presses its Details button,
    // with the form shown acting as `act` says; a message the Investments
    // form shows afterwards is answered with `message`.
    PicCommand *OpenK1Form(const char *question, const char *button, std::function<void(frmPartner &)> act,
                           int message = 0)
    {
        auto *yesNo = form->ControlAs<YesNo>(QLatin1String(question));
        if (yesNo->Value() != KivControls::Yes)
            EngineTest::Answer(yesNo, true);
        EngineTest::WhenShown(QStringLiteral("frmPartner"), [act](DeclaredDetailForm &detail) {
            auto *k1 = qobject_cast<frmPartner *>(&detail);
            if (!k1) {
                ADD_FAILURE() << "not the K-1 form";
                detail.close();
                return;
            }
            act(*k1);
            if (k1->isVisible())
                k1->OkButton()->click();
        });
        auto *details = form->ControlAs<PicCommand>(QLatin1String(button));
        DialogScript script;
        if (message)
            script.answer(message);
        details->SetValue(true);
        EXPECT_EQ(script.pending(), 0);
        return details;
    }

    static void Type(frmPartner &k1, const QString &box, const QString &text)
    {
        QWidget *control = k1.Control(box);
        ASSERT_NE(control, nullptr) << box.toStdString();
        auto *edit = qobject_cast<QLineEdit *>(control) ? qobject_cast<QLineEdit *>(control) : control->findChild<QLineEdit *>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    static void TypeAmount(frmPartner &k1, int box, const QString &text)
    {
        auto *amount = k1.Control(QStringLiteral("sicrOrdInc(%1)").arg(box));
        ASSERT_NE(amount, nullptr);
        auto *edit = amount->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        QApplication::setActiveWindow(k1.window());
        edit->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); })) << box;
        QTest::keyClicks(edit, text);
    }

    static QString ListItem(frmPartner &k1, int i)
    {
        return k1.List(QStringLiteral("rpt"))->Combo()->List(i);
    }

};

// An empty partnership form opens on a new K-1 numbered after the highest
// of the file; the name typed renames the item, the amounts are kept in the
// K-1's second table, and the button takes the status the form hands back.
// A state copy of a partnership and the estates never show.
TEST_F(PartnerFormTest, NewPartnershipIsNumberedAfterEveryK1AndSaved)
{
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Name of Passthrough Entity]) VALUES (4,'E','K-1','Smith Trust')");
    Run("INSERT INTO [K-1 Data2] ([Entity]) VALUES (4)");
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[FS],[Name of Passthrough Entity]) "
        "VALUES (6,'P','1065','S','Ohio copy')");
    Run("INSERT INTO [K-1 Data2] ([Entity]) VALUES (6)");
    OpenInvestments();
    PicCommand *details = OpenK1Form("oppPartnership", "cmdPartnerships", [this](frmPartner &k1) {
        EXPECT_EQ(k1.EntityType(), QStringLiteral("P"));
        EXPECT_EQ(k1.windowTitle(), QStringLiteral("Partnership K-1 Information"));
        EXPECT_EQ(k1.List(QStringLiteral("rpt"))->Count(), 1);
        EXPECT_EQ(ListItem(k1, 0), QStringLiteral("Partnership 1"));
        EXPECT_EQ(Rows("SELECT [K-1 Data].[Entity],[Form],[Code],[K-1 Data2].[Entity] FROM [K-1 Data] INNER JOIN "
                       "[K-1 Data2] ON [K-1 Data].[Entity] = [K-1 Data2].[Entity] WHERE [Code] = 'P' ORDER BY 1"),
                  (QStringList{"6|1065|P|6", "7|1065|P|7"}));
        // The name has the focus.
        EXPECT_TRUE(QTest::qWaitFor([&] { return k1.Control(QStringLiteral("txtPartnershipName"))->hasFocus(); }));
        Type(k1, QStringLiteral("txtPartnershipName"), QStringLiteral("Acme \"Holdings\" LP"));
        EXPECT_EQ(ListItem(k1, 0), QStringLiteral("Acme \"Holdings\" LP"));
        TypeAmount(k1, 0, QStringLiteral("-1500"));
        TypeAmount(k1, 25, QStringLiteral("75"));
    });
    EXPECT_EQ(details->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Rows("SELECT [Name of Passthrough Entity],[Line 1a],[Line 16c] FROM [K-1 Data] INNER JOIN [K-1 Data2] "
                   "ON [K-1 Data].[Entity] = [K-1 Data2].[Entity] WHERE [K-1 Data].[Entity] = 7"),
              QStringList{"Acme \"Holdings\" LP|-1500|75"});

    // Opened again, the K-1 is there; a second one is added and the list shows.
    OpenK1Form("oppPartnership", "cmdPartnerships", [](frmPartner &k1) {
        EXPECT_EQ(ListItem(k1, 0), QStringLiteral("Acme \"Holdings\" LP"));
        EXPECT_TRUE(k1.List(QStringLiteral("rpt"))->Combo()->isHidden());
        k1.ControlAs<PicCommand>(QStringLiteral("cmdAdd"))->SetValue(true);
        EXPECT_EQ(ListItem(k1, 1), QStringLiteral("Partnership 2"));
        EXPECT_TRUE(k1.List(QStringLiteral("rpt"))->Combo()->isVisible());
    });
    EXPECT_EQ(Rows("SELECT [Entity] FROM [K-1 Data] WHERE [Code] = 'P' ORDER BY [Entity]"),
              (QStringList{"6", "7", "8"}));
}

// A K-1 is complete with its name, number, activity, disposal and tax
// shelter answers and the complete box; the status climbs to the button.
TEST_F(PartnerFormTest, FilledK1ClosesComplete)
{
    OpenInvestments();
    PicCommand *details = OpenK1Form("oppPartnership", "cmdPartnerships", [](frmPartner &k1) {
        EXPECT_TRUE(k1.Control(QStringLiteral("cmbTSJ"))->isHidden()); // a single client owns every K-1
        Type(k1, QStringLiteral("txtPartnershipName"), QStringLiteral("Acme LP"));
        Type(k1, QStringLiteral("sitxFederalEIN"), QStringLiteral("123456789"));
        auto *activity = k1.ControlAs<QComboBox>(QStringLiteral("cmbActivity"));
        activity->setCurrentIndex(2);
        emit activity->activated(2);
        k1.ControlAs<YesNo>(QStringLiteral("oppDisposeOf"))->SetValue(KivControls::No);
        k1.ControlAs<YesNo>(QStringLiteral("oppEnterTaxNo"))->SetValue(KivControls::No);
        k1.ControlAs<QCheckBox>(QStringLiteral("chc"))->setChecked(true);
        TypeAmount(k1, 7, QStringLiteral("12"));
    }, vbOK);
    EXPECT_EQ(details->DetailStatus(), KivControls::Complete);
    EXPECT_EQ(Rows("SELECT [Employer ID Number],[Classification Code],[X If 100% Disposition],[Line 4d] "
                   "FROM [K-1 Data] INNER JOIN [K-1 Data2] ON [K-1 Data].[Entity] = [K-1 Data2].[Entity]"),
              QStringList{"12-3456789|3| |12"});
}

// The S corporation's form: its own captions and Tag, no line 5 or 15, the
// depreciation lines renumbered 14a to 14c in the places of 15a to 15c.
TEST_F(PartnerFormTest, SCorporationFormRenumbersItsLines)
{
    OpenInvestments();
    int partnershipRow15a = -1;
    OpenK1Form("oppPartnership", "cmdPartnerships", [&](frmPartner &k1) {
        partnershipRow15a = k1.Control(QStringLiteral("sicrOrdInc(20)"))->y();
        EXPECT_EQ(k1.Picture()->height(), qRound(8460 * k1.PixelsPerTwip()));
    });
    PicCommand *details = OpenK1Form("oppSCorp", "cmdSubSCorp", [&](frmPartner &k1) {
        EXPECT_EQ(k1.EntityType(), QStringLiteral("S"));
        EXPECT_EQ(k1.property("Tag").toString(), QStringLiteral("PartnerS"));
        EXPECT_EQ(k1.windowTitle(), QStringLiteral("S Corporation K-1 Information"));
        EXPECT_EQ(ListItem(k1, 0), QStringLiteral("S Corporation 1"));
        EXPECT_EQ(k1.Label(QStringLiteral("txtPartnershipName"))->text(), QStringLiteral("Name of S Corporation:"));
        EXPECT_EQ(k1.Label(QStringLiteral("sicrOrdInc(14)"))->text(), QStringLiteral("7. Charitable contributions:"));
        EXPECT_EQ(k1.Label(QStringLiteral("sicrOrdInc(19)"))->text(),
                  QStringLiteral("b(2). Investment expenses included on line 9:"));
        for (int absent : {12, 20, 21, 22})
            EXPECT_FALSE(k1.Control(QStringLiteral("sicrOrdInc(%1)").arg(absent))->isVisible()) << absent;
        EXPECT_EQ(k1.Picture()->height(), qRound(7560 * k1.PixelsPerTwip()));
        EXPECT_EQ(k1.Control(QStringLiteral("sicrOrdInc(23)"))->y(), partnershipRow15a);
        QStringList labels;
        for (QLabel *label : k1.Picture()->findChildren<QLabel *>(QStringLiteral("lblBox")))
            if (label->y() >= k1.Control(QStringLiteral("sicrOrdInc(18)"))->y())
                labels << label->text();
        EXPECT_EQ(labels, (QStringList{"11b(1)", "11b(2)", "14a.", "14b.", "14c."}));
        Type(k1, QStringLiteral("txtPartnershipName"), QStringLiteral("Zeta Inc"));
    });
    EXPECT_EQ(details->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Rows("SELECT [Code],[Form],[Name of Passthrough Entity] FROM [K-1 Data] ORDER BY [Entity]"),
              (QStringList{"P|1065|Null", "S|1120S|Zeta Inc"}));
}

// A K-1 from the accountant cannot be removed; the client's own can, and
// removing the last leaves the button Blank and its question answered.
TEST_F(PartnerFormTest, OnlyTheClientsOwnK1sAreRemoved)
{
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Name of Passthrough Entity],[Proformaed]) "
        "VALUES (1,'P','K-1','Prior LP',True)");
    Run("INSERT INTO [K-1 Data2] ([Entity]) VALUES (1)");
    OpenInvestments();
    OpenK1Form("oppPartnership", "cmdPartnerships", [](frmPartner &k1) {
        EXPECT_EQ(ListItem(k1, 0), QStringLiteral("Prior LP"));
        auto *remove = k1.ControlAs<PicCommand>(QStringLiteral("cmdRemove"));
        EXPECT_FALSE(remove->isEnabled());
        k1.ControlAs<PicCommand>(QStringLiteral("cmdAdd"))->SetValue(true);
        EXPECT_TRUE(remove->isEnabled());
        DialogScript script;
        script.answer(vbYes);
        remove->SetValue(true);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text,
                  QStringLiteral("Are you sure you want to remove Partnership 2 from the list of K-1 items?"));
        EXPECT_EQ(k1.List(QStringLiteral("rpt"))->Count(), 1);
        EXPECT_FALSE(remove->isEnabled());
    });
    EXPECT_EQ(Rows("SELECT [K-1 Data].[Entity] FROM [K-1 Data] INNER JOIN [K-1 Data2] ON "
                   "[K-1 Data].[Entity] = [K-1 Data2].[Entity]"),
              QStringList{"1"});

    Run("DELETE FROM [K-1 Data]");
    Run("DELETE FROM [K-1 Data2]");
    PicCommand *details = OpenK1Form("oppPartnership", "cmdPartnerships", [](frmPartner &k1) {
        DialogScript script;
        script.answer(vbYes);
        k1.ControlAs<PicCommand>(QStringLiteral("cmdRemove"))->SetValue(true);
        EXPECT_FALSE(k1.isVisible());
    });
    EXPECT_EQ(details->DetailStatus(), KivControls::Blank);
    EXPECT_EQ(Get<YesNo>("oppPartnership")->Value(), KivControls::Yes);
    EXPECT_TRUE(Rows("SELECT [Entity] FROM [K-1 Data2]").isEmpty());
}

// A number without an answer answers the tax shelter question; answering
// it No asks before the number goes.
TEST_F(PartnerFormTest, TaxShelterNumberGoesOnlyWhenConfirmed)
{
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Tax Shelter Registration Number]) "
        "VALUES (1,'P','1065','TS-889')");
    Run("INSERT INTO [K-1 Data2] ([Entity]) VALUES (1)");
    OpenInvestments();
    OpenK1Form("oppPartnership", "cmdPartnerships", [](frmPartner &k1) {
        auto *question = k1.ControlAs<YesNo>(QStringLiteral("oppEnterTaxNo"));
        auto *number = k1.ControlAs<QLineEdit>(QStringLiteral("txtEnterTaxNo"));
        EXPECT_EQ(question->Value(), KivControls::Yes);
        EXPECT_TRUE(number->isVisible());
        const QString asked = QStringLiteral("Are you sure that you want to delete the Tax shelter number that is entered?");
        {
            DialogScript script;
            script.answer(vbNo);
            EngineTest::Answer(question, false);
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].text, asked);
            EXPECT_EQ(question->Value(), KivControls::Yes);
            EXPECT_EQ(number->text(), QStringLiteral("TS-889"));
        }
        {
            DialogScript script;
            script.answer(vbYes);
            EngineTest::Answer(question, false);
            EXPECT_EQ(question->Value(), KivControls::No);
            EXPECT_TRUE(number->text().isEmpty());
            EXPECT_TRUE(number->isHidden());
        }
        // No number: nothing to ask.
        EngineTest::Answer(question, true);
        DialogScript script;
        EngineTest::Answer(question, false);
        EXPECT_TRUE(script.shown().isEmpty());
    });
    EXPECT_EQ(Rows("SELECT [Tax Shelter Registration Number] FROM [K-1 Data]"), QStringList{"Null"});
}

// An amount box taking the focus scrolls the lines: the last line brings
// the scroll bar to its end and the picture's end into the window; the
// first brings both back to rest.
TEST_F(PartnerFormTest, FocusScrollsTheLinesIntoView)
{
    OpenInvestments();
    OpenK1Form("oppPartnership", "cmdPartnerships", [](frmPartner &k1) {
        const auto px = [&](int twips) { return qRound(twips * k1.PixelsPerTwip()); };
        EXPECT_EQ(k1.ScrollBar()->value(), 0);
        EXPECT_EQ(k1.Picture()->y(), px(K1Scroll::RestTop));
        TypeAmount(k1, 25, QString());
        EXPECT_EQ(k1.ScrollBar()->value(), K1Scroll::BarMaximum);
        EXPECT_EQ(k1.PictureTop(), K1Scroll::WindowHeight - 8460);
        EXPECT_NEAR(k1.Picture()->y() + k1.Picture()->height(), k1.LinesWindow()->height(), 1);
        TypeAmount(k1, 0, QString());
        EXPECT_EQ(k1.ScrollBar()->value(), 0);
        EXPECT_EQ(k1.PictureTop(), K1Scroll::RestTop);
        // The bar moves the picture by its share of the hidden part.
        k1.ScrollBar()->setValue(K1Scroll::BarMaximum / 2);
        EXPECT_NEAR(k1.PictureTop(), -(8460 - K1Scroll::WindowHeight) / 2, 1);
        EXPECT_EQ(k1.Picture()->y(), px(k1.PictureTop()));
    });
}

// A box shown whole stays where it is; one below the window's foot moves
// the picture just enough.
TEST(K1ScrollTest, IntoViewMovesThePictureOnlyWhenNeeded)
{
    const struct {
        int boxTop, pictureTop, barValue;
        K1Scroll::Position expected;
    } cases[] = {
        {600, 300, 0, {300, 0}},             // near the top, picture at rest
        {3000, -1000, 9000, {-1000, 9000}},  // shown whole while scrolled: nothing changes
        {2400, 300, 0, {215, 0}},            // just below the foot: moved up, still not scrolled
        {0, -2000, 12000, {300, 0}},         // the first line: back to rest
    };
    for (const auto &c : cases) {
        const K1Scroll::Position to = K1Scroll::IntoView(c.boxTop, K1Scroll::BoxHeight, c.pictureTop, 8460, c.barValue);
        EXPECT_EQ(to.top, c.expected.top) << c.boxTop;
        EXPECT_EQ(to.value, c.expected.value) << c.boxTop;
    }
}

} // namespace
