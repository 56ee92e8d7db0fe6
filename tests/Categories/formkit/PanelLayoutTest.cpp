// The engine's layout of a panel, on a small declaration made here: long
// captions wrap and keep their lines, a question's Yes and No sit together
// with its Details button beside them, boxes are as wide as what they hold,
// lists drop down at a normal height, and nothing moves when the notes mark
// shows; at a wide and at a narrow width.

#include "Categories/formkit/BoundTextBox.h"
#include "Categories/formkit/ControlFactory.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/PanelRows.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/Utilities.h"
#include "tests/Categories/formkit/DetailFormFixture.h"
#include "tests/support/LayoutFaults.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

using namespace FormKit;

const FormSpec &LayoutDeclaration()
{
    static const FormSpec spec{
        .name = "frmLayout",
        .caption = "Layout",
        .tag = "Layout",
        .handBack = DetailForm::HandBack::PublicStatus,
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Sample'", .checkRecord = true}},
        .panels = {{.index = 0,
                    .caption = "Layout",
                    .frames = {{"fraOne", "Information about the things this form asks for"}},
                    .controls = {
                        {.name = "txtName", .frame = "fraOne", .data = "dta", .field = "Name", .caption = "First name and initial:"},
                        {.name = "txtZip", .frame = "fraOne", .data = "dta", .field = "Zip", .caption = "ZIP code:", .chars = 10},
                        {.name = "sidtWhen", .kind = Kind::Date, .frame = "fraOne", .data = "dta", .field = "When",
                         .caption = "Date of birth:"},
                        {.name = "sicrAmount", .kind = Kind::Currency, .frame = "fraOne", .data = "dta", .field = "Amount",
                         .caption = "Amount:"},
                        {.name = "oppAuthorize", .kind = Kind::YesNo, .frame = "fraOne", .field = "*",
                         .caption = "Do you authorize the taxing authorities to talk directly to the tax preparer "
                                    "about your returns and about everything else they may want to know?"},
                        {.name = "cmdMore", .kind = Kind::Detail, .frame = "fraOne", .field = "*", .caption = "Details...",
                         .shownWhen = {"oppAuthorize"}},
                        {.name = "cmbStatus", .kind = Kind::Combo, .frame = "fraOne", .data = "dta", .field = "Status",
                         .caption = "What is your filing status?",
                         .entries = {.items = {"Single", "Married filing jointly",
                                               "Married filing separately - spouse not filing"}}},
                        {.name = "cmbState", .kind = Kind::State, .frame = "fraOne", .data = "dta", .field = "State",
                         .caption = "State:"},
                        {.name = "lblNote", .kind = Kind::Label,
                         .caption = "Note:  Verify that the dependent qualifies per IRS regulations by reviewing the "
                                    "instructions or IRS publication for exemptions."},
                    }}},
    };
    return spec;
}

class PanelLayoutTest : public DetailFormFixture {
protected:
    QList<Table> Tables() const override
    {
        return {{"Form 900", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Name", dbText}, {"Zip", dbText},
                              {"When", dbDate}, {"Amount", dbCurrency}, {"Status", dbText}, {"State", dbText}}}};
    }
    QStringList MasterRows() const override { return {FormInfoRow(900, "Sample", 0, 9001, "Sample")}; }


    // Shows the form as its button shows it and lets `act` look at it.
    void Show(const std::function<void(DeclaredDetailForm &)> &act)
    {
        DeclaredDetailForm form(LayoutDeclaration());
        QTimer::singleShot(0, [&] {
            QApplication::processEvents();
            act(form);
            form.CancelButton()->click();
        });
        form.Display();
    }

    static QStringList FaultsAt(DeclaredDetailForm &form, int width)
    {
        form.resize(width, form.height());
        QApplication::processEvents();
        return LayoutFaults(&form);
    }

};

TEST_F(PanelLayoutTest, CaptionsWrapAndBoxesFitWhatTheyHold)
{
    Show([](DeclaredDetailForm &form) {
        form.ControlAs<YesNo>("oppAuthorize")->SetValue(KivControls::Yes);
        for (const int width : {form.width(), 900, 420}) {
            const QStringList faults = FaultsAt(form, width);
            EXPECT_TRUE(faults.isEmpty()) << width << " px:\n  " << faults.join("\n  ").toStdString();
        }
        form.resize(900, form.height());
        QApplication::processEvents();
        // The Details button stands beside its question's Yes and No.
        auto *question = form.ControlAs<YesNo>("oppAuthorize");
        auto *more = form.ControlAs<PicCommand>("cmdMore");
        EXPECT_EQ(question->geometry().center().y(), more->geometry().center().y());
        EXPECT_GT(more->x(), question->geometry().right());
        // Boxes are as wide as what they hold, not as the window.
        EXPECT_LT(form.Control("txtZip")->width(), form.Control("txtName")->width());
        EXPECT_LT(form.Control("txtName")->width(), form.width() / 2);
        EXPECT_LT(form.Control("sidtWhen")->width(), form.width() / 4);
        // Lists drop down below themselves, a dozen entries at a time.
        auto *states = form.ControlAs<QComboBox>("cmbState");
        EXPECT_LE(states->maxVisibleItems(), 12);
    });
}

// A list filled once the form is built (from the file at load, or by the
// form's class) is as wide as its widest entry.
TEST_F(PanelLayoutTest, AListFilledAfterTheFormIsBuiltShowsItsEntriesWhole)
{
    Show([](DeclaredDetailForm &form) {
        auto *status = form.ControlAs<QComboBox>("cmbStatus");
        status->clear();
        status->addItems({"Married filing separately - spouse not filing, itemizing deductions", "Single"});
        status->setCurrentIndex(0);
        const QStringList faults = FaultsAt(form, 900);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n  ").toStdString();
        EXPECT_GE(status->width(), status->sizeHint().width());
    });
}

TEST_F(PanelLayoutTest, NothingMovesWhenTheNotesMarkShows)
{
    Show([](DeclaredDetailForm &form) {
        auto *panel = form.findChild<QScrollArea *>();
        ASSERT_NE(panel, nullptr);
        const QRect before = panel->geometry();
        const QRect question = form.Control("oppAuthorize")->geometry();
        form.NotesButton()->setVisible(!form.NotesButton()->isVisible());
        QApplication::processEvents();
        EXPECT_EQ(panel->geometry(), before);
        EXPECT_EQ(form.Control("oppAuthorize")->geometry(), question);
        // Nor when the question's Details button shows.
        form.ControlAs<YesNo>("oppAuthorize")->SetValue(KivControls::Yes);
        QApplication::processEvents();
        EXPECT_EQ(form.Control("oppAuthorize")->geometry(), question);
    });
}

// A list drops down below its box as a plain list of a dozen entries at a
// time when the user opens it with F4, an editable one too.
TEST(ListsDropDown, BelowTheBoxAsAPlainList)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QComboBox *plain = new QComboBox(&window);
    QComboBox *editable = new BoundComboBox(&window);
    for (QComboBox *combo : {plain, editable}) {
        DropDownBelow(combo);
        for (int i = 1; i <= 30; ++i)
            combo->addItem(QStringLiteral("Entry %1").arg(i));
        layout->addWidget(combo);
    }
    layout->addStretch();
    window.resize(300, 120);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QComboBox *combo : {plain, editable}) {
        SCOPED_TRACE(combo->isEditable() ? "editable" : "plain");
        combo->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());
        EXPECT_NE(qobject_cast<QStyledItemDelegate *>(list->itemDelegate()), nullptr);
        EXPECT_GE(list->window()->geometry().top(), combo->mapToGlobal(QPoint(0, combo->height())).y() - 1);
        EXPECT_LE(list->viewport()->height(), 12 * list->sizeHintForRow(0));
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
    }
}

// Caption measurements are kept across panels only for captions that show
// the same way: the same text in a larger type is measured again.
TEST(PanelRowsCaptions, ACaptionInALargerTypeIsMeasuredAgain)
{
    const QString text = QStringLiteral("Did you pay any amount for the care of a qualifying person so that you "
                                        "could work or look for work during the year?");
    QFont larger = QApplication::font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    // A narrow panel: the caption stands above its field, as wide as the panel.
    const auto heightOf = [](const QString &caption, const std::optional<QFont> &type) {
        QWidget panel;
        auto *rows = new PanelRows(&panel);
        auto *label = new QLabel(caption);
        label->setWordWrap(true);
        if (type)
            label->setFont(*type);
        rows->AddRow(label, new QLineEdit);
        panel.show();
        return rows->heightForWidth(160);
    };
    const int usual = heightOf(text, std::nullopt);
    const int kept = heightOf(text, larger);
    const int fresh = heightOf(text + QLatin1Char(' '), larger); // not measured before
    EXPECT_GT(fresh, usual);
    EXPECT_EQ(kept, fresh);
}

} // namespace
