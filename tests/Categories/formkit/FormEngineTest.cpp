// The form engine on a small declaration made here: prior-year marks,
// controls shown while a question is No, and a detail form's status rule
// with its hand-back.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/SheetOpener.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/OleColor.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/Utilities.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "platform/dao/Data.h"
#include "tests/Categories/formkit/DetailFormFixture.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/ThrowAway.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/DiscardQuestion.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/X11Keys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <utility>

namespace {

using namespace FormKit;

const FormSpec &Declaration(DetailForm::HandBack handBack)
{
    static std::map<DetailForm::HandBack, FormSpec> specs;
    auto found = specs.find(handBack);
    if (found != specs.end())
        return found->second;
    FormSpec spec{
        .name = "frmSample",
        .caption = "Sample",
        .tag = "Sample",
        .handBack = handBack,
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Sample'", .checkRecord = true}},
        .panels = {{.index = 0,
                    .caption = "Sample",
                    .controls = {
                        {.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"},
                        {.name = "oppPaid", .kind = Kind::YesNo, .data = "dta", .field = "Paid", .tag = "N0", .caption = "Paid?"},
                        {.name = "sicrAmount", .kind = Kind::Currency, .data = "dta", .field = "Amount", .tag = "N0",
                         .caption = "Amount:", .prior = "Amount - P", .shownWhen = {"oppPaid", Answer::No}},
                    }}},
    };
    return specs.emplace(handBack, std::move(spec)).first->second;
}

class FormEngineTest : public DetailFormFixture {
protected:
    QList<Table> Tables() const override
    {
        return {{"Form 900", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Name", dbText}, {"Paid", dbText},
                              {"Amount", dbCurrency}, {"Amount - P", dbCurrency}, {"Due", dbDate}}}};
    }
    QStringList MasterRows() const override { return {FormInfoRow(900, "Sample", 0, 9001, "Sample")}; }


    // Opens the form from a detail button, lets `act` work on it, and closes it with OK or Cancel.
    int Open(PicCommand &button, DetailForm::HandBack handBack, const std::function<void(DeclaredDetailForm &)> &act,
             bool ok = true)
    {
        DeclaredDetailForm form(Declaration(handBack));
        QTimer::singleShot(0, [&] {
            act(form);
            (ok ? form.OkButton() : form.CancelButton())->click();
        });
        return OpenDetailForm(form, &button);
    }

};

TEST_F(FormEngineTest, DetailStatusFollowsWhatTheFormHolds)
{
    for (const auto handBack : {DetailForm::HandBack::PublicStatus, DetailForm::HandBack::WritesOpenerButton}) {
        SCOPED_TRACE(int(handBack));
        Run("DELETE * FROM [Form 900]");
        EXPECT_EQ(Open(button, handBack, [](DeclaredDetailForm &) {}), DetailBlank);
        EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 900]").isEmpty()); // its own row goes when left blank

        EXPECT_EQ(Open(button, handBack, [](DeclaredDetailForm &f) {
                      f.ControlAs<YesNo>("oppPaid")->SetValue(KivControls::Yes);
                  }),
                  DetailPartial);
        EXPECT_EQ(button.DetailStatus(), KivControls::Partial);
        EXPECT_EQ(Column("SELECT [Paid] FROM [Form 900]"), QStringList{"Y"});

        EXPECT_EQ(Open(button, handBack, [](DeclaredDetailForm &f) {
                      f.ControlAs<QLineEdit>("txtName")->setText("Ann");
                  }),
                  DetailComplete);
        EXPECT_EQ(button.DetailStatus(), KivControls::Complete);

        // Cancel drops the edits (once the client says so) and keeps the status.
        DialogScript discard;
        discard.answer(vbYes);
        Open(button, handBack, [](DeclaredDetailForm &f) { f.ControlAs<QLineEdit>("txtName")->clear(); }, false);
        EXPECT_EQ(button.DetailStatus(), KivControls::Complete);
        EXPECT_EQ(Column("SELECT [Name] FROM [Form 900]"), QStringList{"Ann"});
    }
}

// The form's class hears of the answers the user gives, not of the values a
// row shown or a rule puts in a question.
TEST_F(FormEngineTest, OnlyTheUsersAnswersReachTheFormsClass)
{
    class Listening : public DeclaredDetailForm {
    public:
        using DeclaredDetailForm::DeclaredDetailForm;
        QStringList answered;

    protected:
        void QuestionAnswered(const QString &question) override
        {
            answered << question + QLatin1Char('=') + QString::number(int(ControlAs<YesNo>(question)->Value()));
        }
    };
    Run("DELETE * FROM [Form 900]");
    Run("INSERT INTO [Form 900] ([Group Name], [Group ID], [Paid]) VALUES ('Sample', 9001, 'Y')");
    Listening form(Declaration(DetailForm::HandBack::PublicStatus));
    QTimer::singleShot(0, [&] {
        auto *paid = form.ControlAs<YesNo>("oppPaid");
        EXPECT_EQ(paid->Value(), KivControls::Yes); // the row, shown as the form loads
        Run("UPDATE [Form 900] SET [Paid] = 'N'");
        form.DataControl("dta")->Refresh(); // the row shown again
        EXPECT_EQ(paid->Value(), KivControls::No);
        paid->SetValue(KivControls::Neither); // a rule's value
        EngineTest::Answer(paid, true);
        EngineTest::Answer(paid, true); // the same answer clicked again takes it back
        EXPECT_EQ(form.answered, (QStringList{"oppPaid=1", "oppPaid=0"}));
        form.OkButton()->click();
    });
    OpenDetailForm(form, &button);
}

// The form opens with the keyboard in its first control; Esc is Cancel, and
// so are the Cancel button and closing the window (its title bar's button).
// What was typed since the form opened goes only once the client says so:
// "Discard the changes to Sample?", No the default, keeps the form and what
// it holds; Yes throws it away. With nothing changed the window goes at once.
TEST_F(FormEngineTest, EscapeOrClosingTheWindowAsksBeforeTheChangesAreThrownAway)
{
    const std::pair<const char *, std::function<void(DeclaredDetailForm &)>> ways[] = {
        {"Esc",
         [](DeclaredDetailForm &f) { QTest::keyClick(f.isVisible() ? QApplication::focusWidget() : &f, Qt::Key_Escape); }},
        {"Cancel", [](DeclaredDetailForm &f) { QTest::mouseClick(f.CancelButton(), Qt::LeftButton); }},
        {"window closed", [](DeclaredDetailForm &f) { f.close(); }},
    };
    Run("DELETE * FROM [Form 900]");
    Open(button, DetailForm::HandBack::PublicStatus, [](DeclaredDetailForm &f) {
        f.ControlAs<QLineEdit>("txtName")->setText("Ann");
    });
    for (const auto &[way, cancel] : ways) {
        SCOPED_TRACE(way);
        DeclaredDetailForm form(Declaration(DetailForm::HandBack::PublicStatus));
        bool keptOpen = false;
        bool closed = false;
        QString kept;
        DialogScript script;
        script.answer(vbNo).answer(vbYes);
        QTimer::singleShot(0, [&, &cancel = cancel] {
            auto *name = form.ControlAs<QLineEdit>("txtName");
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            EXPECT_EQ(QApplication::focusWidget(), name);
            name->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), "Bob");
            cancel(form); // No
            keptOpen = form.isVisible();
            kept = name->text();
            if (QApplication::focusWidget())
                QTest::keyClicks(QApplication::focusWidget(), "by"); // the next keys land
            cancel(form); // Yes
            closed = !form.isVisible();
            if (!closed)
                form.OkButton()->click();
        });
        OpenDetailForm(form, &button);
        EXPECT_TRUE(keptOpen);
        EXPECT_EQ(kept, QStringLiteral("Bob"));
        EXPECT_TRUE(closed);
        ASSERT_EQ(script.shown().size(), 2);
        for (const DialogRecord &box : script.shown()) {
            EXPECT_EQ(box.text, QStringLiteral("Discard the changes to Sample?"));
            EXPECT_EQ(box.buttons, int(vbYesNo));
            EXPECT_EQ(box.icon, int(vbQuestion));
            EXPECT_EQ(box.defaultButton, 2);
        }
        EXPECT_EQ(Column("SELECT [Name] FROM [Form 900]"), QStringList{"Ann"});
        EXPECT_EQ(button.DetailStatus(), KivControls::Complete);
    }
    // Nothing changed (a value typed and taken back counts as none): the
    // window goes at once, with no question.
    for (const auto &[way, cancel] : ways) {
        SCOPED_TRACE(way);
        DeclaredDetailForm form(Declaration(DetailForm::HandBack::PublicStatus));
        bool closed = false;
        DialogScript none;
        QTimer::singleShot(0, [&, &cancel = cancel] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QTest::keyClicks(QApplication::focusWidget(), "x");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            cancel(form);
            closed = !form.isVisible();
            if (!closed)
                form.OkButton()->click();
        });
        OpenDetailForm(form, &button);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(none.shown().isEmpty());
    }
}

// Typing starts in the panel's declared first control, wherever it stands.
TEST_F(FormEngineTest, TheDetailFormOpensWithTheFocusInItsDeclaredControl)
{
    FormSpec spec = Declaration(DetailForm::HandBack::PublicStatus);
    spec.panels[0].focus = "oppPaid";
    DeclaredDetailForm form(spec);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_TRUE(form.Control("oppPaid")->isAncestorOf(QApplication::focusWidget()));
        ThrowingAway([&] { form.CancelButton()->click(); });
    });
    OpenDetailForm(form, &button);
}

// Without a declared first control typing starts in the first shown one,
// also a part the form's class made after the form's buttons (a grid).
TEST_F(FormEngineTest, WithoutADeclaredStartTypingStartsInTheFirstShownControl)
{
    class WithMadeBox : public DeclaredDetailForm {
    public:
        explicit WithMadeBox(const FormSpec &spec) : DeclaredDetailForm(spec)
        {
            made = new QLineEdit(HandMade(0));
            made->setObjectName(QStringLiteral("txtMade"));
            HandMade(0)->layout()->addWidget(made);
            AddControl(made);
        }
        QLineEdit *made = nullptr;
    };
    FormSpec spec = Declaration(DetailForm::HandBack::PublicStatus);
    spec.panels[0].handMade = "picMade";
    for (ControlSpec &control : spec.panels[0].controls)
        control.hidden = true;
    WithMadeBox form(spec);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_EQ(QApplication::focusWidget(), form.made);
        ThrowingAway([&] { form.CancelButton()->click(); });
    });
    OpenDetailForm(form, &button);
}

// A detail button that opens nothing stays Blank for good: it holds no
// mark down, so a form whose every question is answered is Complete.
TEST_F(FormEngineTest, AButtonThatOpensNothingHoldsNoMarkDown)
{
    FormSpec spec = Declaration(DetailForm::HandBack::PublicStatus);
    spec.panels[0].controls.push_back({.name = "cmdAtRisk", .kind = Kind::Detail, .field = "*", .tag = "M0_GenericSS",
                                       .caption = "Details...", .detail = {.opensNothing = true}});
    DeclaredDetailForm form(spec);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_TRUE(form.Control("cmdAtRisk")->isVisibleTo(&form));
        QWidget *name = form.Control("txtName");
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), "Ann");
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(OpenDetailForm(form, &button), DetailComplete);
}

// OK checks the entry the user left for it: an impossible date keeps the
// form open with the cursor back in the date; a good one lets it close.
TEST_F(FormEngineTest, OkStaysWhileTheEntryLeftForItIsInvalid)
{
    FormSpec spec = Declaration(DetailForm::HandBack::PublicStatus);
    spec.panels[0].controls.push_back(
        {.name = "sidtDue", .kind = Kind::Date, .data = "dta", .field = "Due", .tag = "I0", .caption = "Due:"});
    DialogScript script;
    DeclaredDetailForm form(spec);
    bool keptOpen = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        auto *due = form.ControlAs<DateBox>("sidtDue");
        due->DateTextBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), "02302001");
        script.answer(vbOK);
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        keptOpen = form.isVisible();
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(due->isAncestorOf(QApplication::focusWidget()));
        due->DateTextBox()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "01052001");
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        if (form.isVisible())
            ThrowingAway([&] { form.CancelButton()->click(); });
    });
    OpenDetailForm(form, &button);
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(Column("SELECT Format([Due], 'mm/dd/yyyy') FROM [Form 900]"), QStringList{"01/05/2001"});
}

// OK checks the date boxes a form names, in turn, and the one left for it:
// an impossible date in either keeps the form open with the cursor back in
// it.
TEST_F(FormEngineTest, OkStaysWhileADateItChecksIsInvalid)
{
    const struct {
        QStringList checks;
        const char *typed;
        bool keptOpen;
    } cases[] = {
        {{"sidtDue", "sidtPaid"}, "sidtPaid", true},
        {{"sidtDue", "sidtPaid"}, "sidtDue", true},
        {{}, "sidtDue", true}, // the entry left for OK is checked on every form
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.checks.isEmpty() ? "" : " checked"));
        FormSpec spec = Declaration(DetailForm::HandBack::PublicStatus);
        spec.ok.checks = c.checks;
        spec.panels[0].controls.push_back(
            {.name = "sidtDue", .kind = Kind::Date, .data = "dta", .field = "Due", .tag = "I0", .caption = "Due:"});
        spec.panels[0].controls.push_back({.name = "sidtPaid", .kind = Kind::Date, .field = "*", .caption = "Paid:"});
        DialogScript script;
        DeclaredDetailForm form(spec);
        bool keptOpen = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            auto *date = form.ControlAs<DateBox>(QLatin1String(c.typed));
            QTest::mouseClick(date->DateTextBox(), Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), "02302001");
            if (c.keptOpen)
                script.answer(vbOK);
            QTest::mouseClick(form.OkButton(), Qt::LeftButton);
            keptOpen = form.isVisible();
            if (!keptOpen)
                return;
            EXPECT_EQ(script.shown().size(), 1);
            EXPECT_TRUE(date->isAncestorOf(QApplication::focusWidget()));
            ThrowingAway([&] { form.CancelButton()->click(); });
        });
        OpenDetailForm(form, &button);
        EXPECT_EQ(keptOpen, c.keptOpen);
    }
}

// A form with only Close keeps what was typed however it is left: Esc and
// closing its window are Close, and its rules may keep it open.
TEST_F(FormEngineTest, OnAFormWithOnlyCloseEscOrClosingTheWindowIsClose)
{
    class Refusing : public DeclaredDetailForm {
    public:
        using DeclaredDetailForm::DeclaredDetailForm;
        bool refuse = true;

    protected:
        bool OkAllowed() override { return !std::exchange(refuse, false); }
    };
    FormSpec spec = Declaration(DetailForm::HandBack::PublicStatus);
    spec.ok.closeOnly = true;
    const std::pair<const char *, std::function<void(DeclaredDetailForm &)>> ways[] = {
        {"Esc", [](DeclaredDetailForm &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"window closed", [](DeclaredDetailForm &f) { f.close(); }},
    };
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        Run("DELETE * FROM [Form 900]");
        Refusing form(spec);
        bool keptOpen = false;
        bool closed = false;
        QTimer::singleShot(0, [&, &leave = leave] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            QTest::keyClicks(QApplication::focusWidget(), "Bob");
            leave(form); // refused once
            keptOpen = form.isVisible();
            leave(form);
            closed = !form.isVisible();
            if (!closed)
                form.OkButton()->click();
        });
        EXPECT_EQ(OpenDetailForm(form, &button), DetailComplete);
        EXPECT_TRUE(keptOpen);
        EXPECT_TRUE(closed);
        EXPECT_EQ(Column("SELECT [Name] FROM [Form 900]"), QStringList{"Bob"});
    }
}

// Once OK is allowed the form's class is told the status, Blank too, when
// the form's rows are already saved or deleted; a refused OK and Cancel
// tell it nothing.
TEST_F(FormEngineTest, AnAllowedOkTellsTheFormItsStatusAfterItsRowsAreSavedOrDeleted)
{
    class Accepting : public DeclaredDetailForm {
    public:
        Accepting(const FormSpec &spec, std::function<QStringList()> rows, bool refuse)
            : DeclaredDetailForm(spec), rows(std::move(rows)), refuse(refuse)
        {
        }
        std::function<QStringList()> rows;
        bool refuse;
        QStringList told;

    protected:
        bool OkAllowed() override { return !std::exchange(refuse, false); }
        void Accepted(int status) override { told << QStringLiteral("%1:%2").arg(status).arg(rows().join(',')); }
    };
    const struct {
        const char *typed;
        bool refusedOnce;
        bool ok;
        QStringList told;
    } cases[] = {
        {"Bob", false, true, {"2:Bob"}},
        {"", false, true, {"0:"}},
        {"Bob", true, true, {"2:Bob"}},
        {"Bob", false, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.refusedOnce ? " refused once" : "") + (c.ok ? " OK" : " Cancel"));
        Run("DELETE * FROM [Form 900]");
        Accepting form(Declaration(DetailForm::HandBack::PublicStatus),
                       [this] { return Column("SELECT [Name] FROM [Form 900]"); }, c.refusedOnce);
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            QTest::keyClicks(QApplication::focusWidget(), c.typed);
            if (c.refusedOnce) {
                QTest::mouseClick(form.OkButton(), Qt::LeftButton);
                EXPECT_TRUE(form.isVisible());
                EXPECT_TRUE(form.told.isEmpty());
            }
            ThrowingAway([&] { QTest::mouseClick(c.ok ? form.OkButton() : form.CancelButton(), Qt::LeftButton); });
        });
        OpenDetailForm(form, &button);
        EXPECT_EQ(form.told, c.told);
    }
}

TEST_F(FormEngineTest, AmountShowsWhileNoAndMarksItsPriorYearValue)
{
    Run("INSERT INTO [Form 900] ([Group Name],[Group ID],[Amount - P]) VALUES ('Sample',9001,1234)");
    Open(button, DetailForm::HandBack::PublicStatus, [](DeclaredDetailForm &f) {
        auto *amount = f.ControlAs<CurrencyBox>("sicrAmount");
        EXPECT_FALSE(amount->isVisibleTo(&f));
        f.ControlAs<YesNo>("oppPaid")->SetValue(KivControls::No);
        EXPECT_TRUE(amount->isVisibleTo(&f));
        EXPECT_TRUE(f.Label("sicrAmount")->isVisibleTo(&f));
        EXPECT_EQ(amount->BackColor(), 0x80FFFFu);
        EXPECT_EQ(amount->toolTip(), QStringLiteral("1,234"));
    });
}

// A sheet of lines of a text and an amount.
const SheetSpec &SampleSheet()
{
    static const SheetSpec sheet{.name = "ssSample", .caption = "Sample lines", .formNumber = 900, .groups = "Sample",
                                 .detailNumber = 2,
                                 .columns = {{.type = "Text", .header = "Line", .field = "[Name]"},
                                             {.type = "Amount", .header = "Amount", .field = "[Amount]"}}};
    return sheet;
}

// The sheet `dialog` shows, active, "12" typed into its one line's amount
// (its edit still open); null when it did not show.
frmGenericSS *TypedAmount(CGenericSS &dialog)
{
    frmGenericSS *window = dialog.Window();
    if (!window || !QTest::qWaitForWindowActive(window) || !X11Keys::WaitForKeyboard(window))
        return nullptr;
    window->ss->setFocus();
    SpreadKeys::Click(*window->ss, 1, 2);
    ClientKeys::Type(QStringLiteral("12"));
    return window;
}

// Esc after typing asks in a real message box, answered as a client does:
// Enter and Esc take No, its default, and so does a click on No; the window
// stays with what was typed, and the keys typed next land in it. A click on
// Yes throws the typing away. The same in a detail form (also after its
// close box and Cancel) and in a sheet, twice each. (Under Xvfb too:
// formkit_grid_dates_x11.)
TEST_F(FormEngineTest, TheDiscardQuestionIsAMessageBoxAnsweredByKeysAndClicks)
{
    const auto enter = [] {
        if (!RealBoxes::OnX11() || !X11Keys::Press(X11Keys::Return))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    // Esc in `window`, answered by each way of keeping, then by Yes; the
    // texts of the boxes, and what `typed` read after each No.
    const DiscardQuestion::Way escape = DiscardQuestion::Ways().front();
    const auto leave = [&](QWidget &window, const std::function<void()> &typeNext, const std::function<QString()> &typed,
                           QStringList &texts, QStringList &kept) {
        const DiscardQuestion::Left left = DiscardQuestion::Leave(window, escape, typeNext, typed);
        texts << left.texts;
        kept << left.kept;
    };

    Run("DELETE * FROM [Form 900]");
    Open(button, DetailForm::HandBack::PublicStatus, [](DeclaredDetailForm &f) {
        f.ControlAs<QLineEdit>("txtName")->setText("Ann");
    });
    // Esc twice, then the close box and a click on Cancel: after No the
    // keys go on in the box they went to.
    const auto cancel = [](QWidget &w) -> QAbstractButton * { return static_cast<DeclaredDetailForm &>(w).CancelButton(); };
    std::vector<DiscardQuestion::Way> ways = DiscardQuestion::Ways(cancel);
    ways.insert(ways.begin(), escape);
    for (const DiscardQuestion::Way &way : ways) {
        SCOPED_TRACE(way.first);
        DeclaredDetailForm form(Declaration(DetailForm::HandBack::PublicStatus));
        QStringList texts, kept;
        bool closed = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            auto *name = form.ControlAs<QLineEdit>("txtName");
            ASSERT_TRUE(X11Keys::WaitForKeyboard(&form));
            name->selectAll();
            ClientKeys::Type(QStringLiteral("Bob"));
            const DiscardQuestion::Left left =
                DiscardQuestion::Leave(form, way, [] { ClientKeys::Type(QStringLiteral("7")); }, [name] { return name->text(); });
            texts << left.texts;
            kept << left.kept;
            closed = !form.isVisible();
            if (!closed)
                ThrowingAway([&] { form.CancelButton()->click(); });
        });
        OpenDetailForm(form, &button);
        EXPECT_TRUE(closed);
        EXPECT_EQ(texts, QStringList(4, QStringLiteral("Discard the changes to Sample?")));
        EXPECT_EQ(kept, (QStringList{"Bob7", "Bob77", "Bob777"}));
        EXPECT_EQ(Column("SELECT [Name] FROM [Form 900]"), QStringList{"Ann"});
    }

    LibraryState::SetClientData(store.get());
    const SheetSpec &sheet = SampleSheet();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        CGenericSS dialog;
        QStringList texts, kept;
        bool closed = false;
        QTimer::singleShot(0, [&] {
            // The sheet's one line: its amount typed, Enter ending the edit.
            frmGenericSS *window = TypedAmount(dialog);
            ASSERT_NE(window, nullptr);
            enter();
            int next = 0;
            const auto typeNext = [&] {
                ClientKeys::Type(QStringLiteral("7") + QString::number(next++));
                enter();
            };
            leave(*window, typeNext, [window] { return SpreadCellText(*window->ss, 1, 2); }, texts, kept);
            closed = !window->isVisible();
            if (!closed)
                ThrowingAway([&] { window->cmdCancel->click(); });
        });
        OpenSheet(dialog, sheet, {}, &button);
        EXPECT_TRUE(closed);
        EXPECT_EQ(texts, QStringList(4, QStringLiteral("Discard the changes to Sample lines?")));
        EXPECT_EQ(kept, (QStringList{"70", "71", "72"}));
        EXPECT_EQ(Column("SELECT [Name] & '|' & [Amount] FROM [Form 900]"), QStringList{"Ann|"});
    }
    LibraryState::SetClientData(nullptr);
}

// The close box and a click on Cancel of a sheet ask about what is typed in
// a cell's edit still open, and No gives the keys back there: the digits
// typed next go on in the edit. Yes throws it away.
TEST_F(FormEngineTest, TheCloseBoxAndCancelAskAboutAnOpenEditAndNoKeepsTheKeysThere)
{
    Run("DELETE * FROM [Form 900]");
    LibraryState::SetClientData(store.get());
    const SheetSpec &sheet = SampleSheet();
    const auto sheetCancel = [](QWidget &w) -> QAbstractButton * { return static_cast<frmGenericSS &>(w).cmdCancel; };
    // (Esc in a cell's open edit first takes back what was typed there.)
    const std::vector<DiscardQuestion::Way> ways = DiscardQuestion::Ways(sheetCancel);
    for (const DiscardQuestion::Way &way : {ways.at(1), ways.at(2)}) {
        SCOPED_TRACE(std::string("a sheet, ") + way.first);
        CGenericSS dialog;
        DiscardQuestion::Left left;
        QTimer::singleShot(0, [&] {
            // The amount typed over the one line's, its edit left open.
            frmGenericSS *window = TypedAmount(dialog);
            ASSERT_NE(window, nullptr);
            left = DiscardQuestion::Leave(*window, way, [] { ClientKeys::Type(QStringLiteral("7")); }, [] {
                auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                return edit ? edit->text() : QStringLiteral("(no edit)");
            });
            if (window->isVisible())
                ThrowingAway([&] { window->cmdCancel->click(); });
        });
        OpenSheet(dialog, sheet, {}, &button);
        EXPECT_TRUE(left.closed);
        EXPECT_EQ(left.texts, QStringList(4, QStringLiteral("Discard the changes to Sample lines?")));
        EXPECT_EQ(left.kept, (QStringList{"127", "1277", "12777"}));
        EXPECT_EQ(Column("SELECT [Name] & '|' & [Amount] FROM [Form 900]"), QStringList{});
    }
    LibraryState::SetClientData(nullptr);
}

TEST_F(FormEngineTest, SheetShowsItsRowsAndHandsItsStatusToTheButton)
{
    LibraryState::SetClientData(store.get());
    Run("INSERT INTO [Form 900] ([Group Name],[Group ID],[Amount]) VALUES ('Sample',9001,5)");
    const SheetSpec sheet{.name = "ssSample", .caption = "Sample lines", .formNumber = 900, .groups = "Sample",
                          .detailNumber = 2,
                          .columns = {{.type = "Text", .header = "Line", .field = "[Name]"},
                                      {.type = "Amount", .header = "Amount", .field = "[Amount]"}}};
    CGenericSS dialog;
    button.SetDetailStatus(KivControls::Complete);
    QTimer::singleShot(0, [&] {
        frmGenericSS *window = dialog.Window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Sample lines");
        EXPECT_TRUE(window->chc->isChecked());
        window->ss->SetRow(1);
        window->ss->SetCol(2);
        EXPECT_EQ(window->ss->Text(), "5");
        window->ss->commitUserText(1, 2, "7");
        window->chc->setChecked(false);
        window->cmdOK->click();
    });
    EXPECT_EQ(OpenSheet(dialog, sheet, {}, &button), DetailPartial);
    EXPECT_EQ(button.DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Column("SELECT [Amount] FROM [Form 900]"), QStringList{"7"});

    // Cancel keeps the rows and the status.
    QTimer::singleShot(0, [&] {
        dialog.Window()->ss->commitUserText(1, 2, "");
        ThrowingAway([&] { dialog.Window()->cmdCancel->click(); });
    });
    EXPECT_EQ(OpenSheet(dialog, sheet, {}, &button), DetailPartial);
    EXPECT_EQ(Column("SELECT [Amount] FROM [Form 900]"), QStringList{"7"});
    LibraryState::SetClientData(nullptr);
}

// A sheet whose dates take a year alone hands that style to its grid (whose
// date cells read the style from the grid's Tag).
TEST_F(FormEngineTest, SheetHandsItsDateStyleToTheGrid)
{
    LibraryState::SetClientData(store.get());
    const SheetSpec sheet{.name = "ssDates", .caption = "Dates", .formNumber = 900, .groups = "Sample", .dateStyle = "yy",
                          .columns = {{.type = "M/D/Y", .header = "Date", .field = "[Name]", .width = 12}}};
    CGenericSS dialog;
    QString tag;
    QTimer::singleShot(0, [&] {
        frmGenericSS *window = dialog.Window();
        ASSERT_NE(window, nullptr);
        tag = window->ss->Tag();
        ThrowingAway([&] { window->cmdCancel->click(); });
    });
    OpenSheet(dialog, sheet, {}, &button);
    EXPECT_TRUE(tag.endsWith("_yy")) << tag.toStdString();
    LibraryState::SetClientData(nullptr);
}

} // namespace
