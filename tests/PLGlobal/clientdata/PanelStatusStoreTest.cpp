/*
 * Checks how control states travel between a form's widgets, the [Cmp/YN] table and the [Panel
 * Status] table. The form tests build a fresh set of widgets, save or load it through the store,
 * then compare widget states or the rows read back by SQL. The last test skips the form and passes
 * form, control and panel keys directly to the store. Each test works on the fixture's store, so
 * the steps within a test build on the rows left by earlier ones.
 */
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"

#include <QCheckBox>

namespace {

// A small employment form: a control array chc(0), chc(1), a single check
// box, a question and a detail button kept in [Cmp/YN], and a check box
// bound elsewhere.
struct SmallForm {
    SmallForm()
    {
        // The save and load calls get only the widget, and the rows carry this tag as their [Form
        // Name].
        form.setProperty("Tag", QStringLiteral("Employmt"));
        chc0 = Add<QCheckBox>("chc", "*", 0);
        chc1 = Add<QCheckBox>("chc", "*", 1);
        chcDone = Add<QCheckBox>("chcDone", "*");
        other = Add<QCheckBox>("chcOther", "Amount");
        question = Add<YesNo>("oppDone", "*");
        button = Add<PicCommand>("cmdCare", "*");
    }
    template <typename T>
    T *Add(const char *name, const char *field, std::optional<int> index = std::nullopt)
    {
        return AddControl<T>(form, name, field, index);
    }
    QWidget form;
    QCheckBox *chc0, *chc1, *chcDone, *other;
    YesNo *question;
    PicCommand *button;
};

class PanelStatusStoreTest : public StoreTest {};

TEST_F(PanelStatusStoreTest, StoredValuesSurviveAFormAndFileCloseAndReopen)
{
    {
        SmallForm f;
        f.chc1->setCheckState(Qt::Checked);
        f.chcDone->setTristate(true);
        f.chcDone->setCheckState(Qt::PartiallyChecked);
        f.other->setCheckState(Qt::Checked);
        f.question->SetValue(KivControls::No);
        f.button->SetDetailStatus(KivControls::Partial);
        store->SaveCmpYNStatus(&f.form);
        f.button->SetDetailStatus(KivControls::Complete);
        store->SaveCmpYNStatus(&f.form); // the second save edits the rows
    }
    // An array member is keyed by name plus index, as in chc0. Check boxes and the button fill
    // [Value], the question fills [YesNo]. An unchecked box still gets a row with 0, while
    // chcOther gets none because its field is "Amount", not "*". Five rows with cmdCare at 2 show
    // that the second save added no duplicates.
    EXPECT_EQ(Column("SELECT [Control Name] & '=' & [Value] & [YesNo] FROM [Cmp/YN] WHERE [Form Name] = 'Employmt'"),
              (QStringList{"chc0=0", "chc1=1", "chcDone=2", "oppDone=N", "cmdCare=2"}));

    const QString file = store->FileName();
    store->FileClose(true);
    ASSERT_TRUE(store->FileOpen(file));

    SmallForm f;
    // Starts opposite to the stored 0, so the load must actively clear the box.
    f.chc0->setCheckState(Qt::Checked);
    store->LoadCmpYNStatus(&f.form);
    EXPECT_EQ(f.chc0->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.chc1->checkState(), Qt::Checked);
    EXPECT_EQ(f.chcDone->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(f.other->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.question->Value(), KivControls::No);
    EXPECT_EQ(f.button->DetailStatus(), KivControls::Complete);
}

TEST_F(PanelStatusStoreTest, AFormWithoutRowsIsBlankedExceptItsQuestions)
{
    SmallForm f;
    f.chc1->setCheckState(Qt::Checked);
    f.question->SetValue(KivControls::Yes);
    f.button->SetDetailStatus(KivControls::Complete);
    store->LoadCmpYNStatus(&f.form);
    EXPECT_EQ(f.chc1->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.button->DetailStatus(), KivControls::Blank);
    EXPECT_EQ(f.question->Value(), KivControls::Yes);
}

TEST_F(PanelStatusStoreTest, ARefusedValueComesUpThroughThePrompt)
{
    Run("INSERT INTO [Cmp/YN] ([Form Name],[Control Name],[Value]) VALUES ('Employmt','chc1',Null)");
    Run("INSERT INTO [Cmp/YN] ([Form Name],[Control Name],[Value]) VALUES ('Employmt','chcDone',1)");
    SmallForm f;
    // The answer is queued first because the prompt comes up inside the load call, raised by the
    // Null in chc1.
    script.answer(vbOK);
    store->LoadCmpYNStatus(&f.form);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("LoadCmpYNStatus"));
    EXPECT_EQ(script.shown()[0].buttons, vbOKCancel);
    EXPECT_EQ(f.chcDone->checkState(), Qt::Checked); // the next control still loads
}

TEST_F(PanelStatusStoreTest, SingleValuesAndPanelAnswers)
{
    store->SetControlValue("Employmt", "cmdCareProviders", "1");
    store->SetControlValue("Employmt", "OPPCare", "Y");
    store->SetControlValue("Employmt", "cmdCareProviders", "2");
    EXPECT_EQ(store->GetControlValue("Employmt", "cmdCareProviders"), Variant(2));
    EXPECT_EQ(store->GetControlValue("Employmt", "OPPCare"), Variant("Y"));
    EXPECT_TRUE(store->GetControlValue("Employmt", "cmdNone").isNull());
    // Three calls leave two rows: the second cmdCareProviders value replaced the first.
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [Cmp/YN]").toLong(), 2);

    Run("DELETE * FROM [Panel Status]");
    Run("INSERT INTO [Panel Status] ([Category #],[Panel #],[Answer],[Completion],[Control Name]) "
        "VALUES (3,2,'N',0,'Home')");
    Run("INSERT INTO [Panel Status] ([Category #],[Panel #],[Answer],[Completion],[Control Name]) "
        "VALUES (3,3,'N',2,'O''Brien')");
    const QString panels = QStringLiteral("SELECT [Answer] & [Completion] FROM [Panel Status] ORDER BY [Panel #]");
    // The "opp" prefix is dropped to match [Control Name]; the apostrophe must survive the lookup.
    // A "y" keeps its case and moves completion from 2 to 1, whereas "N" sets it to 0.
    store->SetGeneralQuestion("oppO'Brien", "y");
    EXPECT_EQ(Column(panels), (QStringList{"N0", "y1"}));
    store->SetGeneralQuestion("oppO'Brien", "N");
    EXPECT_EQ(Column(panels), (QStringList{"N0", "N0"}));
    store->SetGeneralQuestion("oppO'Brien", " "); // blanks: no answer
    EXPECT_EQ(QueryValue("SELECT Count(*) FROM [Panel Status] WHERE [Answer] IS NULL").toLong(), 1);
    // Restores N0, so the check below can only differ if the inhibited call wrote to Home.
    store->SetGeneralQuestion("oppO'Brien", "N");
    store->SetInhibit(true);
    store->SetGeneralQuestion("oppHome", "Y");
    store->SetInhibit(false);
    EXPECT_EQ(Column(panels), (QStringList{"N0", "N0"}));
    // Category 3, panel 2 is the Home row, which goes from N0 to Y1 while panel 3 stays as it was.
    store->PreAnswerPanel(3, 2);
    EXPECT_EQ(Column(panels), (QStringList{"Y1", "N0"}));
}

} // namespace
