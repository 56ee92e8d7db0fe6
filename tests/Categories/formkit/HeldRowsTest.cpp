// A detail button marked by the rows or fields that hold its form's data,
// answering its question.

#include "tests/Categories/formkit/FormKitAdditionsFixture.h"
#include "tests/support/ThrowAway.h"

#include "Categories/formkit/RepeatedList.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/dao/Data.h"
#include "platform/dao/Recordset.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace KitAdditions;

namespace {

using namespace FormKit;
using EngineTest::Declared;

// Items whose lines are kept under their name: found, the Lines button shows
// Partial and answers its question, while the question is unanswered.
FormSpec ItemsHoldingLinesSpec()
{
    FormSpec spec = ItemsSpec();
    std::vector<ControlSpec> &controls = spec.panels[0].controls;
    controls.insert(controls.begin() + 2, {.name = "oppLines", .kind = Kind::YesNo, .field = "rpt", .tag = "I0",
                                           .caption = "Lines?"});
    controls.back().shownWhen = {"oppLines"};
    controls.back().held = HeldRows{.rows = "[Form 910] WHERE [Group Name] = 'Lines' AND [Name] = {[Name]}",
                                    .question = "oppLines", .whileUnanswered = true};
    // The More button without a question: marked while Blank.
    controls[1].held = HeldRows{.rows = "[Form 910] WHERE [Group Name] = 'Partner' AND [Entity] = {[Entity]}"};
    return spec;
}

TEST_F(FormKitAdditionsTest, ADetailButtonWhoseRowsExistShowsPartialAndAnswersItsQuestion)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,1,'O''Hara',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,2,'Bob',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Name]) VALUES ('Lines',9103,'O''Hara')");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity]) VALUES ('Partner',9102,2)");
    Open(Declared<ItemsHoldingLinesSpec>(), [&](DeclaredDetailForm &f) {
        const auto state = [&f] {
            return QStringList{QString::number(f.ControlAs<YesNo>("oppLines")->Value()),
                               QString::number(f.ControlAs<PicCommand>("cmdLines")->DetailStatus()),
                               QString::number(f.ControlAs<PicCommand>("cmdMore")->DetailStatus())};
        };
        EXPECT_EQ(f.List("rpt0")->Combo()->List(f.List("rpt0")->Current()), "O'Hara");
        EXPECT_EQ(state(), (QStringList{"1", "1", "0"})); // lines found by the name, apostrophe and all
        EXPECT_TRUE(f.Control("cmdLines")->isVisibleTo(&f));
        f.List("rpt0")->Combo()->SetListIndex(1);
        EXPECT_EQ(state(), (QStringList{"0", "0", "1"})); // the partner row of entity 2
        ThrowingAway([&] { f.CancelButton()->click(); });
    });
}

// The More button checked only at an item's first showing.
FormSpec ItemsHoldingAtFirstShowingSpec()
{
    FormSpec spec = ItemsSpec();
    spec.panels[0].controls[1].held =
        HeldRows{.rows = "[Form 910] WHERE [Group Name] = 'Partner' AND [Entity] = {[Entity]}", .firstShowing = true};
    return spec;
}

// An item shown for the first time has its button marked by its partner
// row; an item shown before keeps its Blank button though it has one too.
TEST_F(FormKitAdditionsTest, AFirstShowingRuleMarksOnlyAnItemNotShownBefore)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,1,'New',False)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,2,'Seen',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity]) VALUES ('Partner',9102,1)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity]) VALUES ('Partner',9102,2)");
    Open(Declared<ItemsHoldingAtFirstShowingSpec>(), [&](DeclaredDetailForm &f) {
        RepeatedList &list = *f.List("rpt0");
        const auto more = [&f] { return f.ControlAs<PicCommand>("cmdMore")->DetailStatus(); };
        EXPECT_EQ(list.Combo()->List(list.Current()), "New");
        EXPECT_EQ(more(), KivControls::Partial);
        list.Combo()->SetListIndex(1);
        EXPECT_EQ(more(), KivControls::Blank);
        ThrowingAway([&] { f.CancelButton()->click(); });
    });
}

// Items whose own fields show their buttons' forms hold data: the Lines
// button by an amount of either year while its question is unanswered, the
// More button by a payment while Blank, answering its question No.
FormSpec ItemsHoldingFieldsSpec()
{
    FormSpec spec = ItemsSpec();
    std::vector<ControlSpec> &controls = spec.panels[0].controls;
    controls.insert(controls.begin() + 1, {.name = "oppMore", .kind = Kind::YesNo, .field = "rpt", .tag = "I0",
                                           .caption = "Nothing more?"});
    controls[2].shownWhen = {"oppMore", Answer::No};
    controls[2].held = HeldRows{.question = "oppMore", .fields = {{"Paid", "Paid"}}, .answer = Answer::No};
    controls.insert(controls.begin() + 3, {.name = "oppLines", .kind = Kind::YesNo, .field = "rpt", .tag = "I0",
                                           .caption = "Lines?"});
    controls[4].shownWhen = {"oppLines"};
    controls[4].held = HeldRows{.question = "oppLines", .whileUnanswered = true,
                                .fields = {{"Name", "Name"}, {"Amount", "Amount - P"}}};
    return spec;
}

TEST_F(FormKitAdditionsTest, ADetailButtonWhoseFieldsOfTheShownItemHoldAValueShowsPartialAndAnswersItsQuestion)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Amount - P],[Flag]) VALUES ('Items',9101,1,300,True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Amount],[Flag]) VALUES ('Items',9101,2,0,True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Paid],[Flag]) VALUES ('Items',9101,3,'x',True)");
    Open(Declared<ItemsHoldingFieldsSpec>(), [&](DeclaredDetailForm &f) {
        const auto state = [&f] {
            return QStringList{QString::number(f.ControlAs<YesNo>("oppLines")->Value()),
                               QString::number(f.ControlAs<PicCommand>("cmdLines")->DetailStatus()),
                               QString::number(f.ControlAs<YesNo>("oppMore")->Value()),
                               QString::number(f.ControlAs<PicCommand>("cmdMore")->DetailStatus())};
        };
        ChkCombo *items = f.List("rpt0")->Combo();
        EXPECT_EQ(state(), (QStringList{"1", "1", "0", "0"})); // a prior-year amount
        EXPECT_TRUE(f.Control("cmdLines")->isVisibleTo(&f));
        QTest::keyClick(items, Qt::Key_Down);
        ASSERT_EQ(items->ListIndex(), 1);
        EXPECT_EQ(state(), (QStringList{"0", "0", "0", "0"})); // an amount of 0 holds nothing
        QTest::keyClick(items, Qt::Key_Down);
        ASSERT_EQ(items->ListIndex(), 2);
        EXPECT_EQ(state(), (QStringList{"0", "0", "2", "1"}));
        EXPECT_TRUE(f.Control("cmdMore")->isVisibleTo(&f));
        // Typed, a name shows the lines held as the item shows again.
        QTest::keyClicks(f.Control("txtName"), "Ann");
        QTest::keyClick(items, Qt::Key_Up);
        QTest::keyClick(items, Qt::Key_Down);
        EXPECT_EQ(state(), (QStringList{"1", "1", "2", "1"}));
        ThrowingAway([&] { f.CancelButton()->click(); });
    });
}

// A data rule of the shown row: a partner row under the item's name.
bool PartnerOfTheSameName(CClientData &clientData, Recordset &row)
{
    return clientData.RecordsExist(QStringLiteral("[Form 910] WHERE [Group Name] = 'Partner' AND [Name] = ?"),
                                   {row.value(QStringLiteral("Name"))});
}

FormSpec ItemsHeldByADataRuleSpec()
{
    FormSpec spec = ItemsSpec();
    spec.panels[0].controls[1].held = HeldRows{.firstShowing = true, .dataRule = &PartnerOfTheSameName};
    return spec;
}

// The data rule reads the item being shown, and only at its first showing.
TEST_F(FormKitAdditionsTest, ADataRuleMarksAButtonByTheRowShownForTheFirstTime)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,1,'New',False)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,2,'Seen',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,3,'Lone',False)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Name]) VALUES ('Partner',9102,'New')");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Name]) VALUES ('Partner',9102,'Seen')");
    Open(Declared<ItemsHeldByADataRuleSpec>(), [&](DeclaredDetailForm &f) {
        RepeatedList &list = *f.List("rpt0");
        const auto more = [&f] { return f.ControlAs<PicCommand>("cmdMore")->DetailStatus(); };
        EXPECT_EQ(list.Combo()->List(list.Current()), "New");
        EXPECT_EQ(more(), KivControls::Partial);
        QTest::keyClick(list.Combo(), Qt::Key_Down);
        ASSERT_EQ(list.Current(), 1);
        EXPECT_EQ(more(), KivControls::Blank); // shown before
        QTest::keyClick(list.Combo(), Qt::Key_Down);
        ASSERT_EQ(list.Current(), 2);
        EXPECT_EQ(more(), KivControls::Blank); // no partner of its name
        ThrowingAway([&] { f.CancelButton()->click(); });
    });
}

// A form whose class moves its row after the engine's load, as a form shown
// for its opener's chosen row does: its rows' fields are tested on that row.
class LastRowForm : public DeclaredDetailForm {
public:
    explicit LastRowForm(const FormSpec &spec) : DeclaredDetailForm(spec) {}

protected:
    void Load() override
    {
        DeclaredDetailForm::Load();
        DataControl(QStringLiteral("dta"))->Recordset()->MoveLast();
    }
};

FormSpec RowHoldingFieldsSpec()
{
    return FormSpec{
        .name = "frmRowFields", .caption = "Row", .tag = "RowFields", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items}},
        .panels = {{.index = 0, .caption = "Row",
                    .controls = {
                        {.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"},
                        {.name = "oppLines", .kind = Kind::YesNo, .field = "rpt", .tag = "I0", .caption = "Lines?"},
                        {.name = "cmdLines", .kind = Kind::Detail, .field = "rpt", .tag = "M0", .caption = "Lines...",
                         .shownWhen = {"oppLines"}, .opens = "ssLines",
                         .held = HeldRows{.question = "oppLines", .whileUnanswered = true,
                                          .fields = {{"Amount", "Amount - P"}}}},
                    }}},
    };
}

TEST_F(FormKitAdditionsTest, AFormsRowFieldsAreTestedOnTheRowItsClassShows)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name]) VALUES ('Items',9101,1,'First')");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Amount]) VALUES ('Items',9101,2,'Last',75)");
    LastRowForm form(Declared<RowHoldingFieldsSpec>());
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(form.ControlAs<QLineEdit>("txtName")->text(), "Last");
        EXPECT_EQ(form.ControlAs<YesNo>("oppLines")->Value(), KivControls::Yes);
        EXPECT_EQ(form.ControlAs<PicCommand>("cmdLines")->DetailStatus(), KivControls::Partial);
        EXPECT_TRUE(form.Control("cmdLines")->isVisibleTo(&form));
        ThrowingAway([&] { form.CancelButton()->click(); });
    });
    OpenDetailForm(form, &button);
}

} // namespace
