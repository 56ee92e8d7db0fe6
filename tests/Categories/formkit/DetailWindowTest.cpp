// A detail form's window as a client meets it: where it opens, Enter and
// Tab typed in it, a follow-up question growing it, a date box showing a
// whole date, and the icon of a list's removal question.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/TextBox.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/utilities/Utilities.h"
#include "tests/Categories/formkit/DetailFormFixture.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/ThrowAway.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <utility>

namespace {

using namespace FormKit;

// A name, a question and the amount its No asks for, a date; a list of
// items kept on its own table.
// (A form keeps a reference to its declaration: each is made once.)
const FormSpec &WindowSampleSpec()
{
    static const FormSpec spec{
        .name = "frmWindowSample",
        .caption = "Window Sample",
        .tag = "WindowSample",
        .handBack = DetailForm::HandBack::PublicStatus,
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Sample'", .checkRecord = true}},
        .panels = {{.index = 0,
                    .caption = "Sample",
                    .controls = {
                        {.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"},
                        {.name = "oppPaid", .kind = Kind::YesNo, .data = "dta", .field = "Paid", .tag = "N0",
                         .caption = "Was it paid?"},
                        {.name = "sicrAmount", .kind = Kind::Currency, .data = "dta", .field = "Amount", .tag = "N0",
                         .caption = "Amount still owed:", .shownWhen = {"oppPaid", Answer::No}},
                    }}},
    };
    return spec;
}

// A name with the completion picture box beside Tools.
const FormSpec &PictureSampleSpec()
{
    static const FormSpec spec{
        .name = "frmPictureSample",
        .caption = "Picture Sample",
        .tag = "PictureSample",
        .completionPicture = "pchPictureSample",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Sample'", .checkRecord = true}},
        .panels = {{.index = 0,
                    .caption = "Sample",
                    .controls = {{.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"}}}},
    };
    return spec;
}

const FormSpec &DateSampleSpec()
{
    static const FormSpec spec{
        .name = "frmDateSample",
        .caption = "Date Sample",
        .tag = "DateSample",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Sample'", .checkRecord = true}},
        .panels = {{.index = 0,
                    .caption = "Dates",
                    .controls = {{.name = "sidtBorn", .kind = Kind::Date, .data = "dta", .field = "Due", .tag = "I0",
                                  .caption = "Date of birth:"}}}},
    };
    return spec;
}

const FormSpec &ListSampleSpec(Icon confirmIcon)
{
    static std::map<Icon, FormSpec> specs;
    if (auto made = specs.find(confirmIcon); made != specs.end())
        return made->second;
    FormSpec spec{
        .name = "frmListSample",
        .caption = "List Sample",
        .tag = "ListSample",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 901] WHERE [Group Name] = 'Item'"}},
        .panels = {{.index = 0,
                    .caption = "Items",
                    .controls = {{.name = "txtItem", .data = "dta", .field = "Name", .tag = "I0", .caption = "Item:"}}}},
        .lists = {{.panel = 0, .list = "rpt0", .tag = "R0_", .data = "dta", .defaultName = "Item",
                   .nameField = "[Name]", .nameBox = "txtItem", .add = {.name = "cmdAdd"},
                   .remove = {.name = "cmdRemove"},
                   .confirm = {.text = "Remove %1?", .icon = confirmIcon}}},
    };
    return specs.emplace(confirmIcon, std::move(spec)).first->second;
}

// A form centring itself as it loads, as the forms' own classes do.
class CentringForm : public DeclaredDetailForm {
public:
    explicit CentringForm(const FormSpec &spec) : DeclaredDetailForm(spec) {}

protected:
    void Load() override
    {
        DeclaredDetailForm::Load();
        Library().CenterForm(this);
    }
};

class DetailWindowTest : public DetailFormFixture {
protected:
    QList<Table> Tables() const override
    {
        return {{"Form 900", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Name", dbText}, {"Paid", dbText},
                              {"Amount", dbCurrency}, {"Due", dbDate}}},
                {"Form 901", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbLong}, {"Name", dbText},
                              {"Proformaed", dbBoolean}, {"Check Mark", dbInteger}, {"Mark", dbBoolean}, {"Flag", dbBoolean}}}};
    }
    QStringList MasterRows() const override
    {
        return {FormInfoRow(900, "Sample", 0, 9001, "Sample"), FormInfoRow(901, "Item", 0, 9011, "Item")};
    }

    // Shows `form` from the fixture's button, runs `act` once it has the
    // keyboard, and cancels it when `act` left it open. True when `act`
    // closed it.
    bool Show(DeclaredDetailForm &form, const std::function<void(DeclaredDetailForm &)> &act)
    {
        bool closed = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            act(form);
            closed = !form.isVisible();
            if (!closed)
                ThrowingAway([&] { form.CancelButton()->click(); });
        });
        OpenDetailForm(form, &button);
        return closed;
    }

    static void Type(const char *keys) { QTest::keyClicks(QApplication::focusWidget(), QLatin1String(keys)); }
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

// Laid out, the window stands in the middle of the free screen area, all of
// it on the screen (its buttons too): a form without a class of its own as
// well as one whose class centres it as it loads.
TEST_F(DetailWindowTest, TheFormOpensCentredAndWhollyOnTheScreen)
{
    DeclaredDetailForm plain(WindowSampleSpec());
    CentringForm centring(WindowSampleSpec());
    for (DeclaredDetailForm *form : {&plain, static_cast<DeclaredDetailForm *>(&centring)}) {
        Show(*form, [](DeclaredDetailForm &f) {
            const QRect area = f.screen()->availableGeometry();
            const QRect frame = f.frameGeometry();
            EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                              << frame.height();
            EXPECT_NEAR(frame.center().x(), area.center().x(), 2);
            EXPECT_NEAR(frame.center().y(), area.center().y(), 2);
            EXPECT_FALSE(f.OkButton()->visibleRegion().isEmpty());
        });
    }
}

// Enter in a box or on an answer presses OK, the default button; Tab from
// the last answer goes to a control the client can see.
TEST_F(DetailWindowTest, EnterInABoxOrAnAnswerPressesOk)
{
    struct Case {
        const char *where;
        std::function<void()> typing;
        int status;
    };
    const Case cases[] = {
        {"a box", [] { Type("Ann"); }, DetailComplete},
        {"an answer", [] { Key(Qt::Key_Tab); Type("y"); }, DetailPartial},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        Run("DELETE * FROM [Form 900]");
        DeclaredDetailForm form(WindowSampleSpec());
        const bool closed = Show(form, [&](DeclaredDetailForm &) {
            c.typing();
            Key(Qt::Key_Return);
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(button.DetailStatus(), c.status);
    }
    EXPECT_EQ(Column("SELECT [Paid] FROM [Form 900]"), QStringList{"Y"});

    DeclaredDetailForm form(WindowSampleSpec());
    Show(form, [](DeclaredDetailForm &f) {
        Key(Qt::Key_Tab);
        Type("y");
        Key(Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->isVisible() && !next->visibleRegion().isEmpty() && next->window() == &f)
            << "the focus went to " << next->metaObject()->className() << " " << next->objectName().toStdString();
    });
}

// The amount a No asks for shows without a scroll bar: the window grows
// to the rows it shows, and shrinks again when they go.
TEST_F(DetailWindowTest, AFollowUpQuestionShownWhileOpenGrowsTheWindow)
{
    DeclaredDetailForm form(WindowSampleSpec());
    Show(form, [](DeclaredDetailForm &f) {
        auto *view = f.findChild<QScrollArea *>();
        const int before = f.height();
        Key(Qt::Key_Tab);
        Type("n");
        QWidget *amount = f.Control("sicrAmount");
        QTRY_VERIFY(amount->isVisible());
        QTRY_COMPARE(amount->visibleRegion().boundingRect(), amount->rect());
        EXPECT_FALSE(view->verticalScrollBar()->isVisible());
        EXPECT_GT(f.height(), before);
        Type("y");
        QTRY_COMPARE(f.height(), before);
    });
}

// A date of birth typed with its leading zero shows whole: the box does
// not scroll its first digit away.
// The completion picture box shows Complete while the form is complete and
// nothing otherwise, without moving the buttons.
TEST_F(DetailWindowTest, TheCompletionPictureShowsWhileTheFormIsComplete)
{
    Resources::LoadResourceTables(false);
    DeclaredDetailForm form(PictureSampleSpec());
    Show(form, [this](DeclaredDetailForm &f) {
        auto *picture = f.findChild<QLabel *>(QStringLiteral("pchPictureSample"));
        ASSERT_NE(picture, nullptr);
        const QRect ok = f.OkButton()->geometry();
        EXPECT_EQ(utilities.GetPanelCompletion(&f), 0);
        EXPECT_TRUE(picture->pixmap().isNull());
        Type("Ann");
        EXPECT_EQ(utilities.GetPanelCompletion(&f), 2);
        EXPECT_EQ(picture->pixmap().toImage(),
                  Resources::Picture(Resources::CompletePicture).convertToFormat(picture->pixmap().toImage().format()));
        EXPECT_EQ(f.OkButton()->geometry(), ok);
        for (int i = 0; i < 3; ++i)
            Key(Qt::Key_Backspace);
        EXPECT_EQ(utilities.GetPanelCompletion(&f), 0);
        EXPECT_TRUE(picture->pixmap().isNull());
    });
}

TEST_F(DetailWindowTest, ADateBoxShowsAWholeDate)
{
    DeclaredDetailForm form(DateSampleSpec());
    Show(form, [](DeclaredDetailForm &f) {
        TextBox *box = f.ControlAs<DateBox>("sidtBorn")->DateTextBox();
        ASSERT_EQ(QApplication::focusWidget(), box);
        box->setCursorPosition(0);
        box->repaint();
        const auto cursorX = [box] { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(); };
        const int start = cursorX();
        Type("03141960");
        box->repaint();
        ASSERT_EQ(box->text(), QStringLiteral("03/14/1960"));
        ASSERT_EQ(box->cursorPosition(), box->text().size());
        // Unscrolled, the cursor after the last digit stands the text's width from the start.
        const qreal width = QFontMetricsF(box->font()).horizontalAdvance(box->text());
        EXPECT_GE(cursorX() - start, int(width) - 1) << "the text scrolled";
    });
}

// A list's removal question shows the icon its declaration gives it.
TEST_F(DetailWindowTest, AListsRemovalQuestionShowsItsDeclaredIcon)
{
    const std::pair<Icon, int> icons[] = {
        {Icon::Question, vbQuestion}, {Icon::Exclamation, vbExclamation}, {Icon::None, 0}};
    for (const auto &[declared, shown] : icons) {
        SCOPED_TRACE(shown);
        Run("DELETE * FROM [Form 901]");
        DialogScript script;
        DeclaredDetailForm form(ListSampleSpec(declared));
        Show(form, [&script](DeclaredDetailForm &f) {
            f.ControlAs<PicCommand>("cmdAdd")->SetValue(true);
            script.answer(vbNo);
            f.ControlAs<PicCommand>("cmdRemove")->SetValue(true);
        });
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().value(0).text, QStringLiteral("Remove Item 2?"));
        EXPECT_EQ(script.shown().value(0).icon, shown);
    }
}

} // namespace
