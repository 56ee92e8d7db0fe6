// Every kind of refusal told as the client types, pastes or leaves an entry,
// answered through a real message box (its own event loop running, as for a
// client, where a script answers at once and runs none) closed by Enter,
// Space, Esc or a click on OK: the organizer goes on, and the entry holds
// what it held, its edit still open where the keys went on. Under an X
// display (ctest categories_shell_refusals_x11) the keys that type and close
// the boxes are the X server's.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/DeclaredGrid.h"
#include "Categories/formkit/FormSpec.h"
#include "Categories/shell/topics/frmSearchTopics.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/TextBox.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "PLGlobal/utilities/frmNotes.h"
#include "platform/spread/Spread.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/MasterTemplateEdit.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/TabClicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace FormKit;
using RealBoxes::Close;

// Employment as a panel with a grid of a text, an amount, a date and a list
// column, and a panel of boxes: a text box, a list the client may type
// into, and an amount box of 0 to 365.
const FormSpec &EntriesCategorySpec()
{
    static const FormSpec spec{
        .name = "frmEmployment",
        .caption = "Employment",
        .tag = "Employmt",
        .category = 1,
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Sample'",
                  .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Grid", .handMade = "picGrid"},
                   {.index = 1,
                    .caption = "Boxes",
                    .controls = {{.name = "txtNote", .kind = Kind::Text, .data = "dta", .field = "Note", .tag = "I1",
                                  .caption = "Note:", .maxLength = 20},
                                 {.name = "cmbRelationship", .kind = Kind::EditCombo, .data = "dta",
                                  .field = "Relationship", .tag = "I1", .caption = "Relationship:", .maxLength = 20,
                                  .entries = {.items = {"Son", "Daughter"}}},
                                 {.name = "sicrDays", .kind = Kind::Currency, .data = "dta", .field = "Days",
                                  .tag = "I1", .caption = "Days:", .amount = {.limits = {.min = 0, .max = 365}}},
                                 {.name = "pctShare", .kind = Kind::Percent, .data = "dta", .field = "Share",
                                  .tag = "I1", .caption = "Share:"},
                                 {.name = "sicrRefund", .kind = Kind::Currency, .data = "dta", .field = "Refund",
                                  .tag = "I1", .caption = "Refund:", .amount = {.integerDigits = 11}}}}},
        .grids = {{.name = "ssPaid", .tag = "I0", .frame = "fraPaid",
                   .columns = {{GridCell::Text, "Description", 20, "[Description]"},
                               {GridCell::Amount, "Amount", 12, "[Amount]"},
                               {GridCell::Date, "Date", 10, "[Paid]"},
                               {GridCell::Owner, "Whose", 10, "[Owner]"}},
                   .table = "[Form 902]", .criteria = "[Entity] = 7", .rows = 6,
                   .complete = {.box = "chcPaid"}}},
    };
    return spec;
}

const QString Unkept = QStringLiteral("'Ł' cannot be kept: the files returned to your accountant hold only the "
                                      "letters and signs of Western European languages.");

// The refusal of an amount typed with a comma elsewhere than between groups
// of three digits.
QString Comma(const QString &typed)
{
    return QLatin1Char('\'') + typed +
           QStringLiteral("' is not an amount as written: a comma stands only between groups of three digits "
                          "(1,234.56).");
}

// The refusal of an amount typed in another form than an amount's.
QString NotAnAmount(const QString &typed)
{
    return QLatin1Char('\'') + typed +
           QStringLiteral("' is not an amount as written: type digits, a point before the cents and a minus sign or "
                          "brackets for an amount below zero (1,234.56, -75 or (75)).");
}

// Keys as the client types them: digits and letters, "\t" for Tab.
void Keys(const QString &keys) { EXPECT_TRUE(ClientKeys::Type(keys)) << keys.toStdString(); }

void PressKey(X11Keys::KeySym x11, Qt::Key key)
{
    if (ClientKeys::OnX11()) {
        EXPECT_TRUE(X11Keys::Press(x11));
    } else if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, key);
}

// "Ł", which no key of the test's keyboard types, as a keyboard hands it in.
void TypeUnkept()
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Ł"));
    QApplication::sendEvent(focus, &press);
}

// The focus is in `widget` (or a part of it), or comes there within two seconds.
bool FocusComesTo(const QWidget *widget)
{
    return QTest::qWaitFor(
        [widget] {
            const QWidget *focus = QApplication::focusWidget();
            return focus && (focus == widget || widget->isAncestorOf(focus));
        },
        2000);
}

void Paste(const QString &text)
{
    QApplication::clipboard()->setText(text);
    EXPECT_TRUE(ClientKeys::Control('v'));
}

class RefusalBoxesTest : public OrganizerFormsTest {
protected:
    void BeforeStart() override
    {
        EditMasterTemplate(folder.templatePath(), [](Database &db) {
            db.CreateTable(QStringLiteral("Form 900"), {{"Group Name", dbText},
                                                        {"Group ID", dbInteger},
                                                        {"Note", dbText},
                                                        {"Relationship", dbText},
                                                        {"Days", dbCurrency},
                                                        {"Share", dbDouble},
                                                        {"Refund", dbCurrency}});
            db.CreateTable(QStringLiteral("Form 902"), {{"Group Name", dbText},
                                                        {"Group ID", dbInteger},
                                                        {"Entity", dbLong},
                                                        {"Description", dbText},
                                                        {"Amount", dbCurrency},
                                                        {"Paid", dbDate},
                                                        {"Owner", dbText}});
            db.Execute(QStringLiteral("INSERT INTO [Form Info] ([Form Number],[Group Name],[Repeater Line #],"
                                      "[Group ID],[Caption]) VALUES (900,'Sample',0,9001,'Sample')"));
        });
    }

    void Supply() override
    {
        SupplyCategoryImplementations();
        CategoryCatalog::Supply(QStringLiteral("frmEmployment"),
                                [] { return new DeclaredCategoryForm(EntriesCategorySpec()); });
    }

    // A new file shown on the category, every panel of it in use, and that
    // panel shown.
    DeclaredCategoryForm *Open(int category, int panel)
    {
        if (!cd->FileName().isEmpty()) {
            DialogScript script;
            script.answer(vbNo);
            window->FileClose();
        }
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        window->FileNew();
        cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
        cd->SetTpSSN(QStringLiteral("123-45-6789"));
        const QString c = QString::number(category);
        Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = ") + c);
        Execute(QStringLiteral("UPDATE [Panel Status] SET [Active] = (([Category #] = ") + c +
                QStringLiteral(")) WHERE [Panel #] = -1"));
        window->LoadCategoryStatus();
        auto *form = dynamic_cast<DeclaredCategoryForm *>(Shell::gCategories().Form(category)->Loaded());
        if (!form || !form->tabCategory()->RequestActiveTab(panel))
            return nullptr;
        return form;
    }

    Spread *Grid(int panel = 0)
    {
        DeclaredCategoryForm *form = Open(CategoryCatalog::Employment, panel);
        DeclaredGrid *grid = form ? form->Grid(QStringLiteral("ssPaid")) : nullptr;
        return grid ? grid->Grid() : nullptr;
    }

    template <typename T>
    T *Box(const char *name)
    {
        DeclaredCategoryForm *form = Open(CategoryCatalog::Employment, 1);
        return form ? form->ControlAs<T>(QLatin1String(name)) : nullptr;
    }

    // The refusals told as `act` runs, from the event loop, through real boxes.
    QStringList Told(RealBoxes::Answers &answers, const std::function<void()> &act)
    {
        const qsizetype before = answers.texts().size();
        RealBoxes::FromEventLoop(act);
        return answers.texts().mid(before);
    }
};

// A grid's cell clicked, and what it held put away.
void Enter(Spread &grid, int row, int col)
{
    SpreadKeys::Click(grid, row, col);
    ASSERT_TRUE(FocusComesTo(&grid));
    PressKey(X11Keys::Delete, Qt::Key_Delete);
}

struct RefusedKind {
    const char *name;
    std::function<void(RealBoxes::Answers &)> run;
};

// Each way of closing a box is a run of its own (CTest runs them side by side).
class RefusalBoxesClosedTest : public RefusalBoxesTest, public testing::WithParamInterface<Close> {};

TEST_P(RefusalBoxesClosedTest, EveryRefusalToldThroughARealBoxLeavesTheEntryAsItWas)
{
    // A text cell's: "ab" typed, then refused, then "c": the cell holds "abc".
    const auto textCell = [this](const std::function<void()> &refuse, const QString &told) {
        return [this, refuse, told](RealBoxes::Answers &answers) {
            Spread *grid = Grid();
            ASSERT_NE(grid, nullptr);
            Enter(*grid, 1, 1);
            Keys(QStringLiteral("ab"));
            EXPECT_EQ(Told(answers, refuse), QStringList{told});
            Keys(QStringLiteral("c\t"));
            EXPECT_EQ(SpreadCellText(*grid, 1, 1), QStringLiteral("abc"));
            EXPECT_EQ(grid->ActiveCol(), 2);
        };
    };
    // A cell refused as it is left: the cursor stays, what was typed stays
    // in the cell's edit, selected (not shown as an entry taken), and the
    // keys typed next (`next`) go into it: the cell then holds `shown`.
    const auto leftCell = [this](int col, const char *bad, const QString &told, const std::function<void()> &next,
                                 const char *shown, const std::function<void(Spread &)> &leave) {
        return [=, this](RealBoxes::Answers &answers) {
            Spread *grid = Grid();
            ASSERT_NE(grid, nullptr);
            Enter(*grid, 1, col);
            Keys(QString::fromLatin1(bad));
            EXPECT_EQ(Told(answers, [&] { leave(*grid); }), QStringList{told});
            EXPECT_EQ(grid->ActiveRow(), 1);
            EXPECT_EQ(grid->ActiveCol(), col);
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_TRUE(editor && grid->isAncestorOf(editor));
            EXPECT_EQ(editor->text(), QString::fromLatin1(bad));
            EXPECT_EQ(editor->selectedText(), QString::fromLatin1(bad));
            next();
            EXPECT_EQ(SpreadCellText(*grid, 1, col), QString::fromLatin1(shown));
        };
    };
    const auto tab = [](Spread &) { Keys(QStringLiteral("\t")); };
    const auto fix = [](const char *keys) { return [keys] { Keys(QString::fromLatin1(keys) + QLatin1Char('\t')); }; };
    // A one-line box's: "ab" typed, then "Ł", then "c".
    const auto box = [this](const char *name) {
        return [this, name](RealBoxes::Answers &answers) {
            QWidget *control = Box<QWidget>(name);
            ASSERT_NE(control, nullptr);
            auto *edit = qobject_cast<QLineEdit *>(control);
            if (auto *list = qobject_cast<QComboBox *>(control))
                edit = list->lineEdit();
            ASSERT_NE(edit, nullptr);
            QTest::mouseClick(edit, Qt::LeftButton);
            ASSERT_TRUE(FocusComesTo(control));
            Keys(QStringLiteral("ab"));
            EXPECT_EQ(Told(answers, TypeUnkept), QStringList{Unkept});
            EXPECT_TRUE(FocusComesTo(control));
            Keys(QStringLiteral("c"));
            EXPECT_EQ(edit->text(), QStringLiteral("abc"));
        };
    };

    const RefusedKind kinds[] = {
        {"a grid's text cell, a character typed", textCell(TypeUnkept, Unkept)},
        {"a grid's text cell, a paste holding one", textCell([] { Paste(QStringLiteral("zŁz")); }, Unkept)},
        {"a grid's text cell, a paste too long",
         textCell([] { Paste(QString(80, QLatin1Char('x'))); },
                  QLatin1Char('\'') + QString(40, QLatin1Char('x')) +
                      QStringLiteral("...' is 80 characters long; this field takes at most 76, and has room for 74 "
                                     "more."))},
        {"a grid's amount cell, a paste of two lines",
         [this](RealBoxes::Answers &answers) {
             Spread *grid = Grid();
             ASSERT_NE(grid, nullptr);
             Enter(*grid, 1, 2);
             Keys(QStringLiteral("12"));
             EXPECT_EQ(Told(answers, [] { Paste(QStringLiteral("3\n4")); }), QStringList{NotAnAmount("123 4")});
             Keys(QStringLiteral("5\t"));
             EXPECT_EQ(SpreadCellText(*grid, 1, 2), QStringLiteral("125"));
         }},
        {"a grid's amount cell over its limit",
         leftCell(2, "12345678901234567890", "'12,345,678,901,234,567,890' is more than 999,999,999.", fix("300"),
                  "300", tab)},
        {"a grid's amount cell over its limit, given up by Esc",
         leftCell(2, "12345678901234567890", "'12,345,678,901,234,567,890' is more than 999,999,999.",
                  [] { PressKey(X11Keys::Escape, Qt::Key_Escape); }, "", tab)},
        // A comma stands only between groups of three digits, as the readers
        // read an amount: typed elsewhere it is refused in words, never
        // dropped (1234,56 was taken as 123,456).
        {"a grid's amount cell typed with a comma that groups no thousands",
         leftCell(2, "1234,56", Comma("1234,56"), fix("1,234"), "1,234", tab)},
        {"a grid's amount cell typed with commas between single digits, given up by Esc",
         leftCell(2, "1,2,3", Comma("1,2,3"), [] { PressKey(X11Keys::Escape, Qt::Key_Escape); }, "", tab)},
        {"a grid's amount cell typed with a group of four digits",
         leftCell(2, "1,2345", Comma("1,2345"), fix("12345"), "12,345", tab)},
        {"a grid's date cell", leftCell(3, "13452001", "'13452001' is not a valid date.", fix("03022001"), "03/02/01", tab)},
        {"a grid's date cell emptied by Delete",
         leftCell(3, "13452001", "'13452001' is not a valid date.",
                  [] {
                      PressKey(X11Keys::Delete, Qt::Key_Delete);
                      Keys(QStringLiteral("\t"));
                  },
                  "", tab)},
        {"a grid's date cell left for a list cell",
         leftCell(3, "13452001", "'13452001' is not a valid date.", fix("03022001"), "03/02/01",
                  [](Spread &grid) { SpreadKeys::Click(grid, 1, 4); })},
        {"the Deductions grid's Description cell",
         [this](RealBoxes::Answers &answers) {
             DeclaredCategoryForm *form = Open(CategoryCatalog::Deductions, 1);
             ASSERT_NE(form, nullptr);
             auto *grid = form->Widget()->findChild<Spread *>(QStringLiteral("ssDeductTax"));
             ASSERT_NE(grid, nullptr);
             // The first line of the client's own, below the canned ones.
             int row = 1;
             for (grid->SetCol(1); grid->SetRow(row), grid->Lock(); ++row) {
             }
             Enter(*grid, row, 1);
             Keys(QStringLiteral("ab"));
             EXPECT_EQ(Told(answers, TypeUnkept), QStringList{Unkept});
             Keys(QStringLiteral("c\t"));
             EXPECT_EQ(SpreadCellText(*grid, row, 1), QStringLiteral("abc"));
         }},
        {"a sheet's text cell",
         [this](RealBoxes::Answers &answers) {
             DeclaredCategoryForm *form = Open(CategoryCatalog::Investments, 6);
             ASSERT_NE(form, nullptr);
             EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppEstatesTrusts")), true);
             auto *details = form->ControlAs<PicCommand>(QStringLiteral("cmdEstateTrust"));
             ASSERT_TRUE(details && details->isVisible());
             QString held;
             WhenOpen<frmGenericSS>([&](frmGenericSS &sheet) {
                 if (ClientKeys::OnX11()) {
                     EXPECT_TRUE(X11Keys::WaitForKeyboard(&sheet));
                 }
                 EXPECT_TRUE(FocusComesTo(sheet.ss));
                 Keys(QStringLiteral("ab"));
                 EXPECT_EQ(Told(answers, TypeUnkept), QStringList{Unkept});
                 Keys(QStringLiteral("c\t"));
                 held = SpreadCellText(*sheet.ss, 1, 1);
                 QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
             });
             QTest::mouseClick(details->findChild<QPushButton *>(), Qt::LeftButton);
             EXPECT_EQ(held, QStringLiteral("abc"));
         }},
        {"a text box", box("txtNote")},
        {"a list the client may type into", box("cmbRelationship")},
        {"an amount box over its limit",
         [this](RealBoxes::Answers &answers) {
             auto *days = Box<CurrencyBox>("sicrDays");
             ASSERT_NE(days, nullptr);
             QTest::mouseClick(days, Qt::LeftButton);
             TextBox *text = days->EditTextBox();
             ASSERT_TRUE(FocusComesTo(text));
             Keys(QStringLiteral("400"));
             EXPECT_EQ(Told(answers, [] { Keys(QStringLiteral("\t")); }),
                       QStringList{"Please enter a value between 0 and 365"});
             EXPECT_TRUE(FocusComesTo(text));
             EXPECT_FALSE(text->hasSelectedText());
             PressKey(X11Keys::BackSpace, Qt::Key_Backspace);
             Keys(QStringLiteral("\t"));
             EXPECT_EQ(days->Value().toString(), QStringLiteral("40"));
         }},
        {"an amount box typed with commas that group no thousands",
         [this](RealBoxes::Answers &answers) {
             auto *refund = Box<CurrencyBox>("sicrRefund");
             ASSERT_NE(refund, nullptr);
             QTest::mouseClick(refund, Qt::LeftButton);
             TextBox *text = refund->EditTextBox();
             ASSERT_TRUE(FocusComesTo(text));
             Keys(QStringLiteral("75\t"));
             EXPECT_EQ(refund->Value().toString(), QStringLiteral("75"));
             QTest::mouseClick(refund, Qt::LeftButton);
             ASSERT_TRUE(FocusComesTo(text));
             for (const QString &typed : {QStringLiteral("1234,56"), QStringLiteral("1,2,3"), QStringLiteral("1,2345")}) {
                 SCOPED_TRACE(typed.toStdString());
                 Keys(typed);
                 EXPECT_EQ(Told(answers, [] { Keys(QStringLiteral("\t")); }), QStringList{Comma(typed)});
                 EXPECT_TRUE(FocusComesTo(text));
                 EXPECT_EQ(text->text(), typed);
                 EXPECT_FALSE(text->hasSelectedText());
                 // Refused, never stored: the value kept is the one before.
                 EXPECT_EQ(refund->boundValue().toString(), QStringLiteral("75"));
                 EXPECT_TRUE(ClientKeys::Control('a'));
             }
             Keys(QStringLiteral("1,234\t"));
             EXPECT_EQ(refund->Value().toString(), QStringLiteral("1234"));
         }},
        {"the notes",
         [this](RealBoxes::Answers &answers) {
             ASSERT_NE(Open(CategoryCatalog::Employment, 1), nullptr);
             QString held;
             WhenOpen<frmNotes>([&](frmNotes &notes) {
                 if (ClientKeys::OnX11()) {
                     EXPECT_TRUE(X11Keys::WaitForKeyboard(&notes));
                 }
                 EXPECT_TRUE(FocusComesTo(notes.txtNotes));
                 Keys(QStringLiteral("ab"));
                 EXPECT_EQ(Told(answers, TypeUnkept), QStringList{Unkept});
                 Keys(QStringLiteral("c"));
                 held = notes.txtNotes->toPlainText();
                 QTest::mouseClick(notes.cmdOK, Qt::LeftButton);
             });
             window->findChild<QAction *>(QStringLiteral("mnuToolsNotes"))->trigger();
             EXPECT_EQ(held, QStringLiteral("abc"));
         }},
    };
    for (const RefusedKind &kind : kinds) {
        SCOPED_TRACE(std::string(kind.name) + ", the box closed by " + RealBoxes::CloseName(GetParam()));
        RealBoxes::Answers answers(GetParam());
        kind.run(answers);
        EXPECT_TRUE(window->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, RefusalBoxesClosedTest,
                         testing::Values(Close::Enter, Close::Space, Close::Esc, Close::ClickOk));

// A command that meets a refused grid cell leaves the cell as Tab's refusal
// does: the refusal told once, what was typed open in the cell's edit,
// selected, and the keys typed next go there (digits replace it, Delete
// empties it, Esc gives it up), with no refusal told again.
TEST_F(RefusalBoxesTest, ACommandMeetingARefusedCellLeavesItAsTabsRefusalDoes)
{
    const auto menu = [this](const char *name) {
        return [this, name] { window->findChild<QAction *>(QLatin1String(name))->trigger(); };
    };
    const auto controlKey = [](X11Keys::KeySym x11, Qt::Key key) {
        return [x11, key] {
            if (ClientKeys::OnX11()) {
                EXPECT_TRUE(X11Keys::Press(x11, true));
            } else if (QWidget *focus = QApplication::focusWidget())
                QTest::keyClick(focus, key, Qt::ControlModifier);
        };
    };
    // A command, and whether each of the keys typed next follows it.
    struct Command {
        const char *name;
        std::function<void()> take;
        bool everyNext = false;
    };
    const Command commands[] = {
        {"Ctrl+S", [] { EXPECT_TRUE(ClientKeys::Control('s')); }},
        {"Ctrl+PgDn", controlKey(X11Keys::PageDown, Qt::Key_PageDown)},
        {"Ctrl+PgUp", controlKey(X11Keys::PageUp, Qt::Key_PageUp)},
        {"a click on a category tab", [this] { ClickTab(window->tabfolvane(), 0); }},
        {"File > Print", menu("mnuFilePrint")},
        {"File > Close", menu("mnuFileClose")},
        {"Return to Accountant", menu("mnuFileReturn")},
        {"File > Exit", menu("mnuFileExit")},
        {"Tools > Save As T1i", menu("mnuToolsSaveAsT1i")},
        {"Go To, a topic of another category chosen",
         [controlKey] {
             WhenOpen<frmSearchTopics>([](frmSearchTopics &topics) {
                 ASSERT_TRUE(QTest::qWaitForWindowActive(&topics));
                 QListWidget *list = topics.lstTopics;
                 ASSERT_GT(list->count(), 0);
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
                 QTest::mouseClick(topics.cmdOK, Qt::LeftButton);
             });
             controlKey(X11Keys::KeySym('g'), Qt::Key_G)();
         },
         true},
        {"a click on Check if complete",
         [this] {
             auto *complete = window->findChild<QCheckBox *>(QStringLiteral("chcPaid"));
             ASSERT_TRUE(complete && complete->isVisible());
             QTest::mouseClick(complete, Qt::LeftButton, {}, QPoint(6, complete->height() / 2));
             EXPECT_FALSE(complete->isChecked());
         },
         true},
    };
    // What is typed next, and what the cell then holds.
    const std::pair<const char *, std::function<void()>> nexts[] = {
        {"digits", [] { Keys(QStringLiteral("300\t")); }},
        {"Delete", [] {
             PressKey(X11Keys::Delete, Qt::Key_Delete);
             Keys(QStringLiteral("\t"));
         }},
        {"Esc", [] { PressKey(X11Keys::Escape, Qt::Key_Escape); }},
    };
    const char *held[] = {"300", "", ""};
    const Close closes[] = {Close::Enter, Close::Space, Close::Esc, Close::ClickOk};
    // Each command once, the ways of closing the box and the keys typed
    // next taken in turn (or each of those keys).
    int way = 0;
    for (const Command &command : commands) {
        for (int each = 0; each < (command.everyNext ? 3 : 1); ++each) {
            const Close close = closes[way % 4];
            const int next = command.everyNext ? each : way % 3;
            ++way;
            SCOPED_TRACE(std::string(command.name) + ", the box closed by " + RealBoxes::CloseName(close) + ", then " +
                         nexts[next].first);
            RealBoxes::Answers answers(close);
            Spread *grid = Grid();
            ASSERT_NE(grid, nullptr);
            const QString file = cd->FileName();
            Enter(*grid, 1, 2);
            Keys(QStringLiteral("12345678901234567890"));
            EXPECT_EQ(Told(answers, command.take),
                      QStringList{"'12,345,678,901,234,567,890' is more than 999,999,999."});
            EXPECT_EQ(cd->FileName(), file);
            EXPECT_EQ(grid->ActiveRow(), 1);
            EXPECT_EQ(grid->ActiveCol(), 2);
            // (The window comes back with a window's close, a while later.)
            QLineEdit *editor = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                    return editor && grid->isAncestorOf(editor);
                },
                2000));
            EXPECT_EQ(editor->selectedText(), QStringLiteral("12345678901234567890"));
            EXPECT_EQ(Told(answers, nexts[next].second), QStringList{});
            EXPECT_EQ(SpreadCellText(*grid, 1, 2), QString::fromLatin1(held[next]));
        }
    }
}

// A box refused as it is left by Tab takes the focus back with the caret
// after what was typed, nothing selected, however the box closes: the
// keys typed next finish the entry, whole. A Social Security Number and a
// date of birth missing their last digits, days over the year's 365.
// (The whole entry came back selected and the digits replaced it:
// "873-1_-____", "19/62/____".)
TEST_F(RefusalBoxesTest, ABoxRefusedAsItIsLeftTakesTheRestOfItsEntry)
{
    struct Leaving {
        const char *box;
        int category, panel;
        const char *typed, *told, *rest, *whole;
        Close close;
    };
    const Leaving leavings[] = {
        {"sitxTpSSN", CategoryCatalog::Personal, 0, "41255", "Please enter all digits in this field.", "8731",
         "412-55-8731", Close::Enter},
        {"sidtTpDOB", CategoryCatalog::Personal, 0, "0314", "'03/14/____' is not a valid date.", "1962",
         "03/14/1962", Close::Esc},
        {"sicrDays", CategoryCatalog::Employment, 1, "3655", "Please enter a value between 0 and 365", "\b", "365",
         Close::ClickOk},
    };
    for (const Leaving &leaving : leavings) {
        SCOPED_TRACE(std::string(leaving.box) + ", the box closed by " + RealBoxes::CloseName(leaving.close));
        RealBoxes::Answers answers(leaving.close);
        DeclaredCategoryForm *form = Open(leaving.category, leaving.panel);
        ASSERT_NE(form, nullptr);
        auto *box = form->ControlAs<QWidget>(QLatin1String(leaving.box));
        ASSERT_NE(box, nullptr);
        QWidget *text = box;
        for (QLineEdit *shown : box->findChildren<QLineEdit *>())
            if (shown->isVisible())
                text = shown;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2, text->height() / 2));
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(edit && box->isAncestorOf(edit));
        Keys(QString::fromLatin1(leaving.typed));
        EXPECT_EQ(Told(answers, [&] { Keys(QStringLiteral("\t")); }), QStringList{QString::fromLatin1(leaving.told)});
        ASSERT_TRUE(FocusComesTo(edit));
        EXPECT_FALSE(edit->hasSelectedText());
        if (QLatin1String(leaving.rest) == QLatin1String("\b"))
            PressKey(X11Keys::BackSpace, Qt::Key_Backspace);
        else
            Keys(QString::fromLatin1(leaving.rest));
        EXPECT_EQ(edit->text(), QString::fromLatin1(leaving.whole));
    }
}

// A refusal told as a box is typed into leaves the caret where the typing
// was, nothing selected: Backspace and a digit go on from there, where the
// main window coming back selected the whole entry and the digit replaced
// it. The box closed every way.
TEST_F(RefusalBoxesTest, ARefusalWhileTypingLeavesTheCaretWhereTheTypingWas)
{
    struct Typing {
        const char *box, *typed, *refused, *told, *held;
    };
    const Typing typings[] = {
        {"pctShare", "33.3333", "3", "This field takes no more digits once 4 decimal places are typed.", "33.3335"},
        {"sicrRefund", "43215678901", "2", "'432156789012' is more than 99999999999.99.",
         "43215678905"},
    };
    for (const Close close : {Close::Enter, Close::Space, Close::Esc, Close::ClickOk}) {
        for (const Typing &typing : typings) {
            SCOPED_TRACE(std::string(typing.box) + ", the box closed by " + RealBoxes::CloseName(close));
            RealBoxes::Answers answers(close);
            auto *box = Box<QWidget>(typing.box);
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box, Qt::LeftButton);
            auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_TRUE(edit && box->isAncestorOf(edit));
            Keys(QString::fromLatin1(typing.typed));
            EXPECT_EQ(Told(answers, [&] { Keys(QString::fromLatin1(typing.refused)); }),
                      QStringList{QString::fromLatin1(typing.told)});
            ASSERT_TRUE(FocusComesTo(edit));
            EXPECT_FALSE(edit->hasSelectedText());
            PressKey(X11Keys::BackSpace, Qt::Key_Backspace);
            Keys(QStringLiteral("5"));
            EXPECT_EQ(edit->text(), QString::fromLatin1(typing.held));
        }
    }
}

// A digit held down in a grid's date cell of nine digits, the X server
// repeating it, until the cell is full and its refusal shows, and held on
// while the box is on screen: the refusal is told once, and the repeats the
// box drops (from the first, typed before it was on screen, until the
// release) neither reach it nor tell it again, nor beep each (the press
// was the cell's); released, Enter closes it, and the cell's edit holds the
// ten digits typed, the keys typed next going on there.
TEST_F(RefusalBoxesTest, AHeldDigitTellsAFullCellsRefusalOnce)
{
    if (!ClientKeys::OnX11())
        GTEST_SKIP() << "a key is held only under X";
    Spread *grid = Grid();
    ASSERT_NE(grid, nullptr);
    Enter(*grid, 1, 3);
    Keys(QStringLiteral("111111111"));
    std::optional<X11Keys::HeldDown> one;
    X11Keys::Bells bells;
    const X11Keys::KeysReached reached;
    const QWindow *shown = nullptr;
    QStringList told;
    {
        RealBoxes::OnScreen onScreen([&](QMessageBox &box) {
            shown = box.windowHandle();
            X11Keys::WaitUntil([] { return false; }, 500);
            one.reset();
            X11Keys::Press(X11Keys::Return);
        });
        RealBoxes::FromEventLoop([&] {
            one.emplace(X11Keys::KeySym('1'));
            EXPECT_TRUE(X11Keys::WaitUntil([&] { return !one; }, 5000)) << "no refusal came";
        });
        told = onScreen.texts();
    }
    EXPECT_EQ(told, QStringList{"'11111111111' is longer than this field takes (10 characters)."});
    EXPECT_EQ(bells.rung(), 0);
    EXPECT_EQ(reached.windows.count(shown), 1) << "the box took keys besides the Enter";
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor && grid->isAncestorOf(editor));
    EXPECT_EQ(editor->text(), QStringLiteral("1111111111"));
    PressKey(X11Keys::Escape, Qt::Key_Escape);
    Keys(QStringLiteral("03022001\t"));
    EXPECT_EQ(SpreadCellText(*grid, 1, 3), QStringLiteral("03/02/01"));
}

// Enter pressed on a refused date in a grid's cell and held a second, the X
// server repeating it from 660 ms: the press raised the refusal, and its
// repeats are no answer to it (nor raise it again), without a beep each;
// released, the next Enter closes it. (The first repeat closed the box, the
// next one told the refusal again.)
TEST_F(RefusalBoxesTest, AnEnterHeldThroughTheRefusalItRaisedIsNoAnswer)
{
    if (!ClientKeys::OnX11())
        GTEST_SKIP() << "a key is held only under X";
    Spread *grid = Grid();
    ASSERT_NE(grid, nullptr);
    Enter(*grid, 1, 3);
    Keys(QStringLiteral("13452001"));
    std::optional<X11Keys::HeldDown> enter;
    QElapsedTimer held;
    X11Keys::Bells bells;
    const X11Keys::KeysReached reached;
    const QWindow *shown = nullptr;
    QStringList told;
    {
        RealBoxes::OnScreen onScreen([&](QMessageBox &box) {
            shown = box.windowHandle();
            X11Keys::WaitUntil([&] { return held.elapsed() >= 1000; }, 2000);
            EXPECT_TRUE(box.isVisible()) << "a repeat answered the box";
            enter.reset();
            // A new press, a moment after the release (one of the same
            // millisecond is the X server's repeat).
            X11Keys::WaitUntil([] { return false; }, 50);
            X11Keys::Press(X11Keys::Return);
        });
        RealBoxes::FromEventLoop([&] {
            enter.emplace(X11Keys::Return);
            held.start();
            EXPECT_TRUE(X11Keys::WaitUntil([&] { return !enter; }, 5000)) << "no refusal came";
        });
        told = onScreen.texts();
    }
    EXPECT_EQ(told, QStringList{"'13452001' is not a valid date."});
    EXPECT_EQ(bells.rung(), 0);
    EXPECT_EQ(reached.windows.count(shown), 1) << "the box took keys besides the Enter";
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor && grid->isAncestorOf(editor));
    EXPECT_EQ(editor->text(), QStringLiteral("13452001"));
}

// Keys typed ahead of a refusal's box, under X (with and without a window
// manager: ctest categories_shell_keyboard_openbox): the box takes none of
// those typed before it showed (the Enter among them would close it), nor
// does the box behind it; the keys typed once it is answered, also at once
// with the key that answers it, land in the box or the grid's cell, every
// one of them.
TEST_F(RefusalBoxesTest, KeysTypedAheadOfARefusalBoxAreNotItsAnswer)
{
    if (!ClientKeys::OnX11())
        GTEST_SKIP() << "keys are ahead only under X (elsewhere each is handled as it is sent)";
    for (const X11Keys::Pace pace : {X11Keys::Pace::Hand, X11Keys::Pace::AtOnce}) {
        for (const Close close : {Close::Enter, Close::Space, Close::Esc, Close::ClickOk}) {
            SCOPED_TRACE(std::string(X11Keys::PaceName(pace)) + ", the box closed by " + RealBoxes::CloseName(close));
            RealBoxes::Answers answers(close);
            auto *days = Box<CurrencyBox>("sicrDays");
            ASSERT_NE(days, nullptr);
            QTest::mouseClick(days, Qt::LeftButton);
            ASSERT_TRUE(FocusComesTo(days->EditTextBox()));
            Keys(QStringLiteral("400"));
            EXPECT_EQ(Told(answers, [pace] { X11Keys::Send(QStringLiteral("\t200\r"), pace); }),
                      QStringList{"Please enter a value between 0 and 365"});
            EXPECT_TRUE(FocusComesTo(days->EditTextBox()));
            EXPECT_FALSE(days->EditTextBox()->hasSelectedText());
            PressKey(X11Keys::BackSpace, Qt::Key_Backspace);
            Keys(QStringLiteral("\t"));
            EXPECT_EQ(days->Value().toString(), QStringLiteral("40"));
        }
        const std::pair<const char *, X11Keys::KeySym> answeringKeys[] = {
            {"Enter", X11Keys::Return}, {"Space", X11Keys::KeySym(' ')}, {"Esc", X11Keys::Escape}};
        for (const auto &[name, answer] : answeringKeys) {
            SCOPED_TRACE(std::string(X11Keys::PaceName(pace)) + ", the box answered by " + name + " and the keys after it");
            auto *note = Box<QLineEdit>("txtNote");
            ASSERT_NE(note, nullptr);
            QTest::mouseClick(note, Qt::LeftButton);
            ASSERT_TRUE(FocusComesTo(note));
            Keys(QStringLiteral("ab"));
            QStringList told;
            {
                RealBoxes::OnScreen onScreen([pace, answer = answer](QMessageBox &) {
                    X11Keys::Send({{0, answer}, {0, 'c'}, {0, 'd'}}, pace);
                });
                TypeUnkept();
                EXPECT_TRUE(X11Keys::WaitUntil([note] { return note->text() == QLatin1String("abcd"); }, 5000))
                    << note->text().toStdString();
                told = onScreen.texts();
            }
            EXPECT_EQ(told, QStringList{Unkept});
        }
        for (const auto &[name, answer] : answeringKeys) {
            SCOPED_TRACE(std::string(X11Keys::PaceName(pace)) + ", a grid's date cell, the box answered by " + name +
                         " and the date after it");
            Spread *grid = Grid();
            ASSERT_NE(grid, nullptr);
            Enter(*grid, 1, 3);
            Keys(QStringLiteral("13452001"));
            QStringList told;
            {
                RealBoxes::OnScreen onScreen([pace, answer = answer](QMessageBox &) {
                    std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>> keys{{0, answer}};
                    for (const auto &key : X11Keys::Typing(QStringLiteral("03022001\t")))
                        keys.push_back(key);
                    X11Keys::Send(keys, pace);
                });
                X11Keys::Send(QStringLiteral("\t"));
                EXPECT_TRUE(X11Keys::WaitUntil(
                    [grid] {
                        return SpreadCellText(*grid, 1, 3) == QLatin1String("03/02/01") && grid->ActiveCol() == 4;
                    },
                    5000))
                    << SpreadCellText(*grid, 1, 3).toStdString();
                told = onScreen.texts();
            }
            EXPECT_EQ(told, QStringList{"'13452001' is not a valid date."});
        }
    }
}

// Every number a client types, read by one rule in every kind of entry
// (an amount box taking negatives, a box of days from 0 to 365, a
// percentage, a grid's amount cell), over an empty and a filled entry and
// left by each of Tab, Ctrl+S and (in the grid) Enter: stored as written,
// or refused in words, the entry kept as typed and the value it held kept,
// stored by the next save (read back from the file). The cell emptied and
// its value deleted at the save ("1,2,3" over 2,450), brackets read as
// positive or dropped ("(75)" as 75), "1e3" taken as 13 and a percentage's
// decimal comma dropped ("1,5" as 15) are what this table found.
class TypedNumbersTest : public RefusalBoxesTest {};

TEST_F(TypedNumbersTest, EveryKindOfEntryStoresANumberAsWrittenOrRefusesItInWords)
{
    const auto comma = [](const char *noun) {
        return [noun](const QString &typed) {
            return QLatin1Char('\'') + typed + QStringLiteral("' is not ") + QLatin1String(noun) +
                   QStringLiteral(" as written: a comma stands only between groups of three digits (1,234.56).");
        };
    };
    const auto notNumber = [](const QString &typed) {
        return QLatin1Char('\'') + typed +
               QStringLiteral("' is not a number as written: type digits and a point before the decimals (12.5).");
    };
    const auto told = [](const char *text) { return [text](const QString &) { return QString::fromLatin1(text); }; };
    using Words = std::function<QString(const QString &)>;
    // What an entry does with a typed form: stores `stored`, or tells the
    // refusals `typing` as the keys are typed (a digit past its room) and
    // `refused` as it is left, its edit holding what was typed, or
    // `kept` (what typing kept, or as a box left by Tab rounds or writes a
    // number).
    struct Outcome {
        const char *stored = nullptr;
        Words refused = {};
        const char *kept = nullptr;
        QStringList typing = {};
        bool keptOnTabOnly = false;
    };
    const Words days = told("Please enter a value between 0 and 365");
    const Words percentRange = told("Please enter a value within the range 0 to 100.");
    // The forms, and for each the amount box, the days box, the percentage and the cell.
    const struct {
        const char *typed;
        Outcome outcomes[4];
    } forms[] = {
        // A percentage takes three digits before its point: the digits past
        // them are refused as they are typed.
        {"1234,56", {{.refused = comma("an amount")}, {.refused = comma("an amount")},
                     {.refused = comma("a number"), .kept = "123,",
                      .typing = {"'1234' is more than 100.", "'123,5' is more than 100.", "'123,6' is more than 100."}},
                     {.refused = comma("an amount")}}},
        {"1,2,3", {{.refused = comma("an amount")}, {.refused = comma("an amount")}, {.refused = comma("a number")},
                   {.refused = comma("an amount")}}},
        {"12,34", {{.refused = comma("an amount")}, {.refused = comma("an amount")},
                   {.refused = comma("a number"), .kept = "12,3",
                    .typing = {"'12,34' has more digits than this field takes (3)."}},
                   {.refused = comma("an amount")}}},
        {"(75)",
         {{"-75"}, {.refused = days, .kept = "-75", .keptOnTabOnly = true},
          {.refused = percentRange, .kept = "-75", .keptOnTabOnly = true}, {"-75"}}},
        {"-50", {{"-50"}, {.refused = days}, {.refused = percentRange}, {"-50"}}},
        {"1,5", {{.refused = comma("an amount")}, {.refused = comma("an amount")}, {.refused = comma("a number")},
                 {.refused = comma("an amount")}}},
        {"$5", {{"5"}, {"5"}, {.refused = notNumber}, {"5"}}},
        {"1e3", {{.refused = NotAnAmount}, {.refused = NotAnAmount}, {.refused = notNumber}, {.refused = NotAnAmount}}},
    };
    // The kinds of entry: a box or a grid's cell (of the outcomes' column
    // `outcome`), the field read back, what is typed to fill it and how it
    // is stored. The medical expenses' grid keeps twenty rows as its
    // cursor comes (its empty cell of a refused entry was a zero emptied).
    const struct {
        const char *box, *grid;
        int category, panel, row, col, outcome;
        const char *sql;
        const char *filled, *filledStored;
    } kinds[] = {
        {"sicrRefund", nullptr, CategoryCatalog::Employment, 1, 0, 0, 0,
         "SELECT [Refund] FROM [Form 900] WHERE [Group Name] = 'Sample'", "300", "300"},
        {"sicrDays", nullptr, CategoryCatalog::Employment, 1, 0, 0, 1,
         "SELECT [Days] FROM [Form 900] WHERE [Group Name] = 'Sample'", "120", "120"},
        {"pctShare", nullptr, CategoryCatalog::Employment, 1, 0, 0, 2,
         "SELECT [Share] FROM [Form 900] WHERE [Group Name] = 'Sample'", "25", "0.25"},
        {nullptr, "ssPaid", CategoryCatalog::Employment, 0, 1, 2, 3,
         "SELECT [Amount] FROM [Form 902] WHERE [Entity] = 7", "2450", "2450"},
        {nullptr, "ssMedicalExp", CategoryCatalog::Deductions, 3, 1, 4, 3,
         "SELECT [Amount - T] FROM [3 Column TSJ] WHERE [Group ID] = 13101", "777", "777"},
    };
    enum Leave { Tab, Save, EnterKey };
    const char *leaveNames[] = {"Tab", "Ctrl+S", "Enter"};
    RealBoxes::Answers answers(Close::Enter);
    for (const auto &kind : kinds) {
        DeclaredCategoryForm *form = Open(kind.category, kind.panel);
        ASSERT_NE(form, nullptr);
        QWidget *box = kind.box ? form->ControlAs<QWidget>(QLatin1String(kind.box)) : nullptr;
        Spread *grid = kind.grid ? form->Widget()->findChild<Spread *>(QLatin1String(kind.grid)) : nullptr;
        ASSERT_TRUE(box || grid);
        // Into the entry, its whole text selected or the cell's put away.
        const auto into = [&](bool putAway) {
            if (grid) {
                SpreadKeys::Click(*grid, kind.row, kind.col);
                ASSERT_TRUE(FocusComesTo(grid));
                if (putAway)
                    PressKey(X11Keys::Delete, Qt::Key_Delete);
                return;
            }
            QTest::mouseClick(box, Qt::LeftButton);
            ASSERT_TRUE(FocusComesTo(box));
            EXPECT_TRUE(ClientKeys::Control('a'));
            if (putAway)
                PressKey(X11Keys::BackSpace, Qt::Key_Backspace);
        };
        const auto stored = [&] { return QueryRows(cd->CurrentDatabase(), QString::fromLatin1(kind.sql)); };
        int turn = 0;
        for (const auto &typed : forms) {
            for (const bool filled : {false, true}) {
                const Leave leave = Leave(turn++ % (grid ? 3 : 2));
                const Outcome &outcome = typed.outcomes[kind.outcome];
                SCOPED_TRACE(std::string(kind.box ? kind.box : kind.grid) + ", " + typed.typed +
                             (filled ? " over a filled entry" : " over an empty one") + ", left by " + leaveNames[leave]);
                // The entry holds its value, stored.
                into(true);
                if (filled)
                    Keys(QString::fromLatin1(kind.filled));
                Keys(QStringLiteral("\t"));
                EXPECT_TRUE(ClientKeys::Control('s'));
                const QStringList held = filled ? QStringList{kind.filledStored} : stored();
                ASSERT_EQ(stored(), held);
                if (!filled && !held.isEmpty()) {
                    ASSERT_EQ(held, QStringList{QString()});
                }

                into(false);
                const QString text = QString::fromLatin1(typed.typed);
                EXPECT_EQ(Told(answers, [&] { Keys(text); }), outcome.typing);
                const QString kept = outcome.kept && (leave == Tab || !outcome.keptOnTabOnly)
                                         ? QString::fromLatin1(outcome.kept)
                                         : text;
                const QStringList tells = Told(answers, [&] {
                    if (leave == Tab)
                        Keys(QStringLiteral("\t"));
                    else if (leave == Save)
                        EXPECT_TRUE(ClientKeys::Control('s'));
                    else
                        PressKey(X11Keys::Return, Qt::Key_Return);
                });
                if (outcome.stored) {
                    EXPECT_EQ(tells, QStringList{});
                    if (leave != Save) {
                        EXPECT_TRUE(ClientKeys::Control('s'));
                    }
                    EXPECT_EQ(stored(), QStringList{QString::fromLatin1(outcome.stored)});
                    continue;
                }
                EXPECT_EQ(tells, QStringList{outcome.refused(kept)});
                // The entry as typed, its edit open; the value held kept.
                auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                ASSERT_TRUE(edit && (grid ? grid->isAncestorOf(edit) : box->isAncestorOf(edit)));
                EXPECT_EQ(edit->text(), kept);
                if (grid) {
                    EXPECT_EQ(edit->selectedText(), kept);
                }
                PressKey(X11Keys::Escape, Qt::Key_Escape);
                EXPECT_TRUE(ClientKeys::Control('s'));
                EXPECT_EQ(stored(), held);
            }
        }
    }
}

} // namespace

