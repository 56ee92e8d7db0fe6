// Every category form walked as its declarations lay it out, on a data disk
// where every write fails: each yes/no answer, detail button, list's Add
// Another and Remove This, panel tab and category tab is taken there, then
// again once space is freed, and each window a button opens is left by Esc,
// its close box and OK on the full disk before Esc leaves it once space is
// freed; then every command of the main window's menus. On the full disk a
// failure is told once for each event, in the save's words, nothing leaves
// through Qt's event loop and the organizer takes the next click; once space
// is freed the action is taken without a word, and the answers and list
// items shown are those the file holds when it is opened again.

#include "tests/Categories/shell/MainWindowFixture.h"
#include "tests/Categories/shell/FullDisk.h"
#include "tests/support/TabClicks.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/FormSpec.h"
#include "Categories/formkit/RepeatedList.h"
#include "KivControls/PicCommand.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using FormKit::ControlSpec;
using FormKit::DeclaredCategoryForm;
using FormKit::PanelSpec;

// A control's name as its form reaches it ("sicrWages(3)" for an array's).
QString WalkedName(const ControlSpec &control)
{
    return control.index < 0 ? control.name : control.name + QStringLiteral("(%1)").arg(control.index);
}

// A window an action opens (a detail form, a sheet, a pick list), taken
// through its ways out as a client takes them, each an event of its own: on
// the disk as it is, `first` of Esc, the close box and (on a detail form) OK,
// then the others in that order; then with space freed, Esc and the close
// box. The window must be gone by then.
class WalkWindows {
public:
    WalkWindows()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Step(); });
        m_timer.start();
    }
    int first = 0;
    int steps = 0; // ways out taken while a window stood
    QStringList stayed;

private:
    enum Way { Esc, CloseBox, Ok };

    static void Leave(QWidget *modal, int way)
    {
        switch (way) {
        case Esc: QTest::keyClick(modal, Qt::Key_Escape); break;
        case CloseBox: modal->windowHandle()->close(); break;
        default:
            auto *detail = qobject_cast<FormKit::DeclaredDetailForm *>(modal);
            if (QPushButton *ok = detail ? detail->findChild<QPushButton *>(QStringLiteral("cmdOK")) : nullptr;
                ok && ok->isVisible() && ok->isEnabled())
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                QTest::keyClick(modal, Qt::Key_Escape);
        }
    }

    void Step()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal != m_window) {
            m_window = modal;
            m_step = 0;
        }
        ++steps;
        const int step = m_step++;
        if (step < 3) {
            Leave(modal, (first + step) % 3);
        } else if (step == 3) {
            qunsetenv("PELORY_FULL_FOLDER");
            Leave(modal, Esc);
        } else if (step == 4) {
            Leave(modal, CloseBox);
        } else {
            stayed << modal->objectName();
            modal->hide();
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_window;
    int m_step = 0;
};

// The boxes one action showed, every box answered as Esc would answer it.
class WalkBoxes {
public:
    WalkBoxes()
    {
        DialogScript::setFailureHandler([](const QString &) {});
        m_script.emplace();
    }
    ~WalkBoxes()
    {
        m_script.reset();
        DialogScript::setFailureHandler([](const QString &message) { ADD_FAILURE() << message.toStdString(); });
    }
    DialogScript &Script() { return *m_script; }
    QStringList Texts() const
    {
        QStringList texts;
        for (const DialogRecord &box : m_script->shown())
            texts << box.text;
        return texts;
    }

private:
    std::optional<DialogScript> m_script;
};

class FullDiskWalkTest : public OrganizerFormsTest {
protected:
    bool IsSaveFailure(const QString &text) const
    {
        return text.startsWith(QStringLiteral("An error occurred attempting to save the file ") +
                               QFileInfo(cd->FileName()).fileName().toUpper() + QLatin1Char('.'));
    }

    // The action taken on a full disk, then once space is freed: a question
    // starting with `yes` answered Yes, `after` told of each (on the full
    // disk, with the failures told there).
    void Take(const QString &what, const std::function<void()> &action, const QString &yes = {},
              const std::function<void(bool full, int failures)> &after = {})
    {
        SCOPED_TRACE(what.toStdString());
        {
            FullDisk::Full full(QFileInfo(cd->FileName()).absolutePath());
            WalkBoxes boxes;
            if (!yes.isEmpty())
                boxes.Script().answerIfAsked(vbYes, yes);
            const int steps = windows.steps;
            const int stayed = int(windows.stayed.size());
            EXPECT_NO_THROW(action());
            QCoreApplication::sendPostedEvents(); // an answer put back
            full.Free();
            int failures = 0;
            for (const QString &text : boxes.Texts()) {
                if (IsSaveFailure(text))
                    ++failures;
                else
                    EXPECT_FALSE(text.contains(QLatin1String("3026")) || text.contains(QLatin1String("space on disk")))
                        << "told in other words: " << text.toStdString();
            }
            // Once for the action, once at most for each way out of a window it opened.
            EXPECT_LE(failures, 1 + windows.steps - steps) << boxes.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(windows.stayed.size(), stayed) << "a window that could not be left: "
                                                     << windows.stayed.join(QLatin1Char(' ')).toStdString();
            told += failures;
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor left on";
            EXPECT_FALSE(cd->FileName().isEmpty()) << "the file closed";
            if (after)
                after(true, failures);
        }
        WalkBoxes boxes;
        if (!yes.isEmpty())
            boxes.Script().answerIfAsked(vbYes, yes);
        EXPECT_NO_THROW(action());
        QCoreApplication::sendPostedEvents();
        for (const QString &text : boxes.Texts())
            EXPECT_FALSE(IsSaveFailure(text)) << "once space is freed: " << text.toStdString();
        if (after)
            after(false, 0);
    }

    // A button of the form clicked, where it shows and may be clicked.
    static void Click(DeclaredCategoryForm &form, const QString &name)
    {
        auto *button = form.ControlAs<PicCommand>(name);
        QPushButton *face = button ? button->findChild<QPushButton *>() : nullptr;
        if (!face || !face->isVisible() || !face->isEnabled())
            return;
        QApplication::setActiveWindow(face->window());
        QTest::mouseClick(face, Qt::LeftButton);
    }

    static bool Clickable(DeclaredCategoryForm &form, const QString &name)
    {
        auto *button = form.ControlAs<PicCommand>(name);
        QPushButton *face = button ? button->findChild<QPushButton *>() : nullptr;
        return face && face->isVisible() && face->isEnabled();
    }

    // Each list of the panel shown: Add Another, then Remove This (Yes to
    // its question). On the full disk an action told as failed leaves the
    // list as it was.
    void TakeEveryList(DeclaredCategoryForm &form, const PanelSpec &panel)
    {
        for (const FormKit::ListSpec &spec : form.Spec().lists) {
            FormKit::RepeatedList *list = spec.panel == panel.index ? form.List(spec.list) : nullptr;
            if (!list)
                continue;
            for (const FormKit::ListControl *button : {&spec.add, &spec.remove}) {
                if (button->name.isEmpty() || !Clickable(form, button->name))
                    continue;
                const int before = list->Count();
                const int current = list->Current();
                const QString yes = button == &spec.remove ? spec.confirm.text.section(QStringLiteral("%1"), 0, 0)
                                                           : QString();
                Take(form.Spec().name + QLatin1Char('.') + button->name, [&] { Click(form, button->name); }, yes,
                     [&](bool full, int failures) {
                         if (full && failures > 0) {
                             EXPECT_EQ(list->Count(), before);
                             EXPECT_EQ(list->Current(), current);
                         }
                     });
                ++listActions;
            }
            lists.insert(spec.list, list->Count());
        }
    }

    // Every yes/no answer of the panel shown, answered Yes by a click, and
    // every detail button clicked, in the order they are declared.
    void TakeEveryControl(DeclaredCategoryForm &form, const PanelSpec &panel)
    {
        for (const ControlSpec &control : panel.controls) {
            if (control.kind == FormKit::Kind::Detail) {
                auto *button = form.ControlAs<PicCommand>(WalkedName(control));
                QPushButton *face = button ? button->findChild<QPushButton *>() : nullptr;
                if (!face || !face->isVisible() || !face->isEnabled())
                    continue;
                windows.first = buttons % 3; // each way out first on a third of the windows
                Take(form.Spec().name + QLatin1Char('.') + WalkedName(control), [&] {
                    if (face && face->isVisible() && face->isEnabled()) {
                        QApplication::setActiveWindow(face->window());
                        QTest::mouseClick(face, Qt::LeftButton);
                    }
                });
                ++buttons;
                continue;
            }
            if (control.kind != FormKit::Kind::YesNo)
                continue;
            QPointer<YesNo> question = form.ControlAs<YesNo>(WalkedName(control));
            if (!question || !question->isVisible() || !question->isEnabled())
                continue;
            Take(form.Spec().name + QLatin1Char('.') + WalkedName(control), [&] {
                if (question && question->isVisible() && question->isEnabled() &&
                    question->Value() != KivControls::Yes)
                    EngineTest::Answer(question, true);
            });
            if (question && !control.field.isEmpty() && !control.manual)
                answers.insert(WalkedName(control), int(question->Value()));
            ++walked;
        }
    }

    // The category's form walked: its first panel's questions answered,
    // then each panel shown by its tab and its questions answered.
    void Walk(int category)
    {
        auto *form = dynamic_cast<DeclaredCategoryForm *>(Shell::gCategories().Form(category)->Loaded());
        ASSERT_NE(form, nullptr) << category;
        answers.clear();
        lists.clear();
        for (const PanelSpec &panel : form->Spec().panels) {
            TabFolder *tabs = form->tabCategory();
            if (panel.index >= tabs->TabCount())
                continue;
            if (tabs->ActiveTab() != panel.index) {
                if (!tabs->isVisible() || tabs->TabState(panel.index) != 0)
                    continue;
                Take(form->Spec().name + QStringLiteral(" tab %1").arg(panel.index),
                     [&] { ClickTab(tabs, panel.index); });
                if (tabs->ActiveTab() != panel.index)
                    continue;
            }
            TakeEveryControl(*form, panel);
            TakeEveryList(*form, panel);
        }
    }

    // The file closed with its save by File > Close and opened again, on
    // the category: its answers as they were shown.
    void AnswersKept(int category)
    {
        const QString file = cd->FileName();
        {
            WalkBoxes boxes;
            boxes.Script().answerIfAsked(vbYes, QStringLiteral("Save changes to tax data?"));
            ASSERT_TRUE(window->FileClose());
            for (const QString &text : boxes.Texts())
                EXPECT_EQ(text, QStringLiteral("Save changes to tax data?"));
        }
        ASSERT_TRUE(cd->FileOpen(file, true));
        window->AfterFileOpened();
        if (window->CategoryIx() != category)
            ClickTab(window->tabfolvane(), category);
        ASSERT_EQ(window->CategoryIx(), category);
        auto *form = dynamic_cast<DeclaredCategoryForm *>(Shell::gCategories().Form(category)->Loaded());
        ASSERT_NE(form, nullptr) << category;
        for (auto answer = answers.cbegin(); answer != answers.cend(); ++answer) {
            auto *question = form->ControlAs<YesNo>(answer.key());
            ASSERT_NE(question, nullptr) << answer.key().toStdString();
            EXPECT_EQ(int(question->Value()), answer.value()) << form->Spec().name.toStdString() << "."
                                                              << answer.key().toStdString();
        }
        // A list left empty may be given its first item as its panel shows.
        for (auto items = lists.cbegin(); items != lists.cend(); ++items) {
            if (items.value() > 0) {
                EXPECT_EQ(form->List(items.key())->Count(), items.value())
                    << form->Spec().name.toStdString() << "." << items.key().toStdString();
            }
        }
    }

    QHash<QString, int> answers; // bound questions of the category walked: as shown
    QHash<QString, int> lists;   // its lists: their items
    WalkWindows windows;
    int walked = 0;
    int buttons = 0;
    int listActions = 0;
    int told = 0;
};

TEST_F(FullDiskWalkTest, EveryCommandAnswerButtonListAndTabOnAFullDiskIsToldOnceAndTakenOnceSpaceIsFreed)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    NewNamedFile();
    // Every category in use.
    Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Panel #] = -1");
    Execute("UPDATE [Questions] SET [Answer] = 'Y' WHERE [TextFormID] = 'Personal' AND [QuestionType] = 'S'");
    ASSERT_NE(OpenedAgainOn(CategoryCatalog::Personal), nullptr);
    for (int category = 0; category < CategoryCatalog::CategoryCount; ++category) {
        SCOPED_TRACE(category);
        if (window->tabfolvane()->TabState(category) != 0)
            continue; // States: the accountant's system alone
        if (window->CategoryIx() != category)
            Take(QStringLiteral("category tab %1").arg(category), [&] { ClickTab(window->tabfolvane(), category); });
        ASSERT_EQ(window->CategoryIx(), category);
        Walk(category);
        AnswersKept(category);
        if (HasFatalFailure())
            return;
    }
    // Every command of the main window's menus but those that end the file
    // or the program (walked by the tests of the ways that store) and those
    // that start another program (the calculator, the browser).
    const QStringList leavesTheWalk = {QStringLiteral("mnuFileClose"),      QStringLiteral("mnuFileExit"),
                                       QStringLiteral("mnuFileNew"),        QStringLiteral("mnuFileOpen"),
                                       QStringLiteral("mnuFileReturn"),     QStringLiteral("mnuFileInstall"),
                                       QStringLiteral("mnuToolsCalculator"), QStringLiteral("mnuHelpFirmWeb")};
    int commands = 0;
    for (QAction *command : window->findChildren<QAction *>()) {
        const QString name = command->objectName();
        if (!name.startsWith(QLatin1String("mnu")) || command->menu() || leavesTheWalk.contains(name) ||
            !command->isEnabled() || !command->isVisible())
            continue;
        windows.first = commands % 3;
        Take(name, [&] {
            if (command->isEnabled())
                FileMenuCommand(qPrintable(name))(*window);
        });
        ++commands;
    }
    EXPECT_GT(commands, 10);
    qWarning() << "commands" << commands << "walked" << walked << "buttons" << buttons << "list actions" << listActions << "told" << told
               << "window steps" << windows.steps;
    EXPECT_GT(listActions, 20);
    EXPECT_GT(walked, 100);
    EXPECT_GT(told, 10); // the full disk met
}

} // namespace
