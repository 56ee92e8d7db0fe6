// A refused box of every kind the entry gate judges, on a category form's
// panel, left by the main window's ways out: a panel move, Ctrl+S, Tools >
// Save As T1i, every command that closes the file (File > Close, New, Open,
// Return to Accountant, Exit) and the window's close are refused with the
// box's one message, the box keeping the keys with its entry selected and
// the file keeping what was stored; Esc after the refusal puts back what
// the box held.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/FormSpec.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/EntryCases.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/MasterTemplateEdit.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace FormKit;
using namespace EntryCases;

// Employment as a panel of boxes over [Form 900] and a second panel.
const FormSpec &BoxesCategorySpec()
{
    static const FormSpec spec{
        .name = "frmEmployment",
        .caption = "Employment",
        .tag = "Employmt",
        .category = 1,
        .data = {BoxData()},
        .panels = {{.index = 0, .caption = "Boxes", .controls = BoxControls()}, {.index = 1, .caption = "Other"}},
    };
    return spec;
}

class BoxLeavePathsTest : public MainWindowTest {
protected:
    void BeforeStart() override
    {
        EditMasterTemplate(folder.templatePath(), [](Database &db) {
            db.CreateTable(QStringLiteral("Form 900"), BoxFields());
            db.Execute(QStringLiteral("INSERT INTO [Form Info] ([Form Number],[Group Name],[Repeater Line #],"
                                      "[Group ID],[Caption]) VALUES (900,'Sample',0,9001,'Sample')"));
        });
    }

    void Supply() override
    {
        CategoryCatalog::Supply(QStringLiteral("frmPersonal"),
                                [] { return new TestCategoryForm(QStringLiteral("frmPersonal"), {"", "Spouse"}); });
        CategoryCatalog::Supply(QStringLiteral("frmEmployment"),
                                [] { return new DeclaredCategoryForm(BoxesCategorySpec()); });
    }

    // A new file shown on the boxes' panel; the text box of that kind's box.
    TextBox *OpenBoxes(DateKind kind)
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        window->FileNew();
        cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
        cd->SetTpSSN(QStringLiteral("123-45-6789"));
        Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 1 AND [Panel #] IN (-1, 0, 1)");
        Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 1)) WHERE [Panel #] = -1");
        window->LoadCategoryStatus();
        return Boxes(kind);
    }

    // The boxes' panel shown, and that kind's text box on it.
    TextBox *Boxes(DateKind kind)
    {
        form = Shell::gCategories().Form(1)->Loaded();
        if (window->CategoryIx() != 1 || !form || !form->tabCategory()->RequestActiveTab(0))
            return nullptr;
        return BoxText(form->Widget(), kind);
    }

    QString Stored(DateKind kind) { return QueryRows(cd->CurrentDatabase(), StoredSql(kind)).value(0); }

    CategoryForm *form = nullptr;
};

// A key as a client presses it (through the X server's keyboard on an X
// display), once a control has the keyboard.
void Press(X11Keys::KeySym x11, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (ClientKeys::OnX11()) {
        EXPECT_TRUE(X11Keys::Press(x11, modifiers == Qt::ControlModifier));
        return;
    }
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, key, modifiers);
    else
        ADD_FAILURE() << "no control has the keyboard focus";
}

bool AllSelected(const TextBox *text)
{
    return !text->text().isEmpty() && text->selectedText() == text->text();
}

// Each box holding a refused entry, each way of the main window taken:
// refused once, the file, category and panel kept, the keys in the box with
// the caret where the typing stopped, nothing selected, nothing stored. The
// entry selected (Ctrl+A), the next keys replace it and are refused in
// turn; Esc puts back what the box held, selected, and the file then saves
// that.
TEST_F(BoxLeavePathsTest, ARefusedBoxKeepsTheFileAndTheKeysWhicheverWayTheWindowIsLeft)
{
    struct Way {
        const char *name;
        std::function<void(frmMain &)> take;
        bool thenEsc = false; // a move refused, then Esc
    };
    const Way ways[] = {
        {"Tab then Esc", [](frmMain &) { ClientKeys::Type(QStringLiteral("\t")); }, true},
        {"Ctrl+PgDn",
         [](frmMain &) { Press(X11Keys::PageDown, Qt::Key_PageDown, Qt::ControlModifier); }},
        {"Ctrl+S", [](frmMain &) { ClientKeys::Control('s'); }},
        {"Tools > Save As T1i", FileMenuCommand("mnuToolsSaveAsT1i")},
        {"File > Close", FileMenuCommand("mnuFileClose")},
        {"File > New", FileMenuCommand("mnuFileNew")},
        {"File > Open", FileMenuCommand("mnuFileOpen")},
        {"File > Return to Accountant", FileMenuCommand("mnuFileReturn")},
        {"File > Exit", FileMenuCommand("mnuFileExit")},
        {"the window's close", [](frmMain &main) { main.close(); }},
    };
    const auto esc = [] { Press(X11Keys::Escape, Qt::Key_Escape); };
    for (const Refusal &k : Refusals()) {
        if (!IsBox(k.kind))
            continue;
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(KindName(k.kind)) + ", then " + way.name);
            window->CloseForStop();
            TextBox *text = OpenBoxes(k.kind);
            ASSERT_NE(text, nullptr);
            ClickToType(text, k.kind);
            ASSERT_TRUE(ClientKeys::Type(QString::fromLatin1(k.before) + QLatin1Char('\t')));
            window->FileSave();
            ASSERT_EQ(Stored(k.kind), QString::fromLatin1(k.stored));
            text = Boxes(k.kind);
            ASSERT_NE(text, nullptr);

            ClickToType(text, k.kind);
            ASSERT_TRUE(ClientKeys::Type(QString::fromLatin1(k.bad)));
            const int caret = text->cursorPosition();
            const QString file = cd->FileName();
            ClientKeys::Boxes boxes;
            EXPECT_EQ(boxes.During(1, [&] { way.take(*window); }).size(), 1);
            if (way.thenEsc) {
                EXPECT_TRUE(boxes.During(0, esc).isEmpty());
                EXPECT_EQ(text->text(), QString::fromLatin1(k.shownBefore));
            }
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(cd->FileName(), file);
            EXPECT_EQ(window->CategoryIx(), 1);
            EXPECT_EQ(Shell::gCategories().Form(1)->Loaded(), form);
            EXPECT_EQ(form->tabCategory()->ActiveTab(), 0);
            EXPECT_TRUE(QTest::qWaitFor([text] { return QApplication::focusWidget() == text; }, 2000));
            if (way.thenEsc) {
                EXPECT_TRUE(AllSelected(text));
            } else {
                EXPECT_FALSE(text->hasSelectedText());
                EXPECT_EQ(text->cursorPosition(), caret);
                EXPECT_TRUE(ClientKeys::Control('a'));
            }
            EXPECT_EQ(Stored(k.kind), QString::fromLatin1(k.stored));

            EXPECT_EQ(boxes.During(1, [&] { ClientKeys::Type(QString::fromLatin1(k.worse) + QLatin1Char('\t')); })
                          .size(),
                      1);
            EXPECT_TRUE(QTest::qWaitFor([text] { return QApplication::focusWidget() == text; }, 2000));
            EXPECT_TRUE(boxes.During(0, esc).isEmpty());
            EXPECT_EQ(text->text(), QString::fromLatin1(k.shownBefore));
            EXPECT_TRUE(AllSelected(text));
            EXPECT_TRUE(boxes.During(0, [this] { window->FileSave(); }).isEmpty());
            EXPECT_EQ(Stored(k.kind), QString::fromLatin1(k.stored));
        }
    }
}

// A refused entry changes no mark: with every box of the panel filled, a
// box refusing what was typed over its value leaves the panel's completion
// and the organizer's percentage as they were, also once the message is
// answered, and Esc after it too.
TEST_F(BoxLeavePathsTest, ARefusedEntryChangesNoCompletionMark)
{
    TextBox *text = OpenBoxes(ShortBox);
    ASSERT_NE(text, nullptr);
    for (const Refusal &k : Refusals()) {
        if (!IsBox(k.kind))
            continue;
        text = BoxText(form->Widget(), k.kind);
        ASSERT_NE(text, nullptr);
        ClickToType(text, k.kind);
        ASSERT_TRUE(ClientKeys::Type(QString::fromLatin1(k.before) + QLatin1Char('\t')));
    }
    auto *note = form->Widget()->findChild<QLineEdit *>(QStringLiteral("txtNote"));
    ASSERT_NE(note, nullptr);
    note->setFocus();
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("Paid")));
    // One tick of the completion timer, however slow the machine.
    const auto tick = [this] {
        QSignalSpy ticked(window->timerCompletion(), &QTimer::timeout);
        window->timerCompletion()->start(1);
        EXPECT_TRUE(ticked.wait(10000));
        window->timerCompletion()->stop();
    };
    tick();
    const int complete = Shell::gCategories().GetPanelCompletion(1, 0);
    const QString percent = window->CompletionText();
    ASSERT_EQ(complete, 2);
    for (const Refusal &k : Refusals()) {
        if (!IsBox(k.kind))
            continue;
        SCOPED_TRACE(KindName(k.kind));
        text = BoxText(form->Widget(), k.kind);
        ASSERT_NE(text, nullptr);
        ClickToType(text, k.kind);
        ClientKeys::Boxes boxes;
        EXPECT_EQ(boxes.During(1, [&] { ClientKeys::Type(QString::fromLatin1(k.bad) + QLatin1Char('\t')); }).size(), 1);
        tick();
        EXPECT_EQ(Shell::gCategories().GetPanelCompletion(1, 0), complete);
        EXPECT_EQ(window->CompletionText(), percent);
        EXPECT_TRUE(boxes.During(0, [] { Press(X11Keys::Escape, Qt::Key_Escape); }).isEmpty());
        EXPECT_EQ(text->text(), QString::fromLatin1(k.shownBefore));
        tick();
        EXPECT_EQ(Shell::gCategories().GetPanelCompletion(1, 0), complete);
        EXPECT_EQ(window->CompletionText(), percent);
    }
}

} // namespace
