#include "platform/ui/DialogRouting.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRule.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Trials.h"
#include "tests/support/X11Keys.h"

#include <QApplication>
#include <QCompleter>
#include <QDateTime>
#include <QKeyEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>

#include <map>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Runs `act` on the modal box once it is showing.
void whenModal(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal box showing";
            return;
        }
        act(modal);
    });
}

class RealDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        allowRealDialogs(true);
        Dialogs::setApplicationTitle(QStringLiteral("Pelory"));
        window.setWindowTitle(QStringLiteral("main"));
        edit = new QLineEdit(&window);
        window.show();
        focusEdit();
    }
    // The offscreen platform does not hand activation back when a box closes.
    void focusEdit()
    {
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }
    void TearDown() override
    {
        allowRealDialogs(false);
        Dialogs::setApplicationTitle(QString());
    }

    QWidget window;
    QLineEdit *edit = nullptr;
};

TEST_F(RealDialogsTest, MessageBoxShowsStyleAndMapsButtons)
{
    struct Row {
        int flags;
        QMessageBox::Icon icon;
        QList<QMessageBox::StandardButton> buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton press;
        int result;
    } rows[] = {
        {vbOKOnly, QMessageBox::NoIcon, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::Ok, vbOK},
        {vbOKCancel | vbCritical, QMessageBox::Critical, {QMessageBox::Ok, QMessageBox::Cancel},
         QMessageBox::Ok, QMessageBox::Cancel, vbCancel},
        {vbAbortRetryIgnore | vbExclamation | vbDefaultButton3, QMessageBox::Warning,
         {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::Ignore,
         QMessageBox::Retry, vbRetry},
        {vbYesNoCancel | vbInformation | vbDefaultButton2, QMessageBox::Information,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::No,
         QMessageBox::Yes, vbYes},
        {vbYesNo | vbQuestion | vbDefaultButton2, QMessageBox::Question,
         {QMessageBox::Yes, QMessageBox::No}, QMessageBox::No, QMessageBox::No, vbNo},
        {vbRetryCancel, QMessageBox::NoIcon, {QMessageBox::Retry, QMessageBox::Cancel},
         QMessageBox::Retry, QMessageBox::Retry, vbRetry},
    };
    for (const Row &row : rows) {
        focusEdit();
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Pelory"));
            EXPECT_EQ(box->text(), QStringLiteral("<b>plain</b>\nsecond line"));
            EXPECT_EQ(box->icon(), row.icon) << row.flags;
            EXPECT_EQ(box->parentWidget(), &window);
            QList<QMessageBox::StandardButton> shown;
            for (QAbstractButton *b : box->buttons())
                shown.append(box->standardButton(b));
            EXPECT_EQ(shown.size(), row.buttons.size()) << row.flags;
            for (QMessageBox::StandardButton b : row.buttons)
                EXPECT_TRUE(shown.contains(b)) << row.flags;
            EXPECT_EQ(box->defaultButton(), box->button(row.defaultButton)) << row.flags;
            box->button(row.press)->click();
        });
        EXPECT_EQ(MsgBox(QStringLiteral("<b>plain</b>\nsecond line"), row.flags), row.result)
            << row.flags;
    }
}

TEST_F(RealDialogsTest, EscapeClosesAsCancelOrNo)
{
    const struct {
        int flags, result;
    } rows[] = {{vbOKOnly, vbOK}, {vbYesNo, vbNo}, {vbYesNoCancel, vbCancel}, {vbRetryCancel, vbCancel}};
    for (const auto &row : rows) {
        whenModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        EXPECT_EQ(MsgBox(QStringLiteral("Esc"), row.flags, QStringLiteral("t")), row.result)
            << row.flags;
    }
}

TEST_F(RealDialogsTest, InputBoxReturnsTextOrCancel)
{
    whenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print Form"));
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Entity?"));
        EXPECT_EQ(dialog->textValue(), QStringLiteral("-1"));
        dialog->setTextValue(QStringLiteral("4"));
        dialog->accept();
    });
    bool cancelled = true;
    EXPECT_EQ(InputBox(QStringLiteral("Entity?"), QStringLiteral("Print Form"), QStringLiteral("-1"),
                       &cancelled),
              QStringLiteral("4"));
    EXPECT_FALSE(cancelled);

    whenModal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    EXPECT_EQ(InputBox(QStringLiteral("Entity?"), QString(), QStringLiteral("-1"), &cancelled),
              QString());
    EXPECT_TRUE(cancelled);
}

// A box in front when the run turns unattended (told to stop) gives way as
// to Escape and writes its text once, as the boxes after it do that no
// person answers; a box a person answered before writes nothing.
TEST_F(RealDialogsTest, ABoxThatGivesWayToAStopWritesItsTextOnce)
{
    const auto stopWhileShown = [] {
        whenModal([](QWidget *modal) {
            Dialogs::setUnattended(true);
            modal->close();
        });
    };
    testing::internal::CaptureStderr();
    whenModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(MsgBox(QStringLiteral("Answered by a person."), vbYesNo), vbNo);
    stopWhileShown();
    EXPECT_EQ(MsgBox(QStringLiteral("The file could not be opened."), vbYesNoCancel | vbExclamation), vbCancel);
    EXPECT_EQ(MsgBox(QStringLiteral("Later."), vbOKOnly), vbOK);
    Dialogs::setUnattended(false);
    focusEdit();
    stopWhileShown();
    bool cancelled = false;
    EXPECT_EQ(InputBox(QStringLiteral("Entity?"), QString(), QStringLiteral("-1"), &cancelled), QString());
    EXPECT_TRUE(cancelled);
    Dialogs::setUnattended(false);
    // The platform's own warnings aside.
    const QStringList lines = QString::fromStdString(testing::internal::GetCapturedStderr())
                                  .split(QLatin1Char('\n'))
                                  .filter(QRegularExpression(QStringLiteral("^Pelory: ")));
    EXPECT_EQ(lines, QStringList({QStringLiteral("Pelory: The file could not be opened."),
                                  QStringLiteral("Pelory: Later."), QStringLiteral("Pelory: Entity?")}));
}

// A message box takes no key typed before it was on screen, nor within a
// reader's reaction after it, by the keys' own times: made-up keys as old
// as the last key the program took before the box showed are dropped (its
// Yes, and Enter), and so is an Esc typed a reaction after that key; one a
// moment newer is its answer (Esc, No). (Under X11 the box's time is the
// server's.)
TEST_F(RealDialogsTest, AMessageBoxTakesNoKeyTypedBeforeItWasOnScreen)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "made-up key times";
    const auto typed = [](QWindow *to, Qt::Key key, const QString &text, quint64 time) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            event.setTimestamp(time);
            QCoreApplication::sendEvent(to, &event);
        }
    };
    // Later than any key of the run so far.
    const quint64 asked = quint64(QDateTime::currentMSecsSinceEpoch());
    typed(window.windowHandle(), Qt::Key_A, QStringLiteral("a"), asked);
    ASSERT_EQ(edit->text(), QStringLiteral("a"));
    bool stayed = false;
    whenModal([&](QWidget *box) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        QTest::qWait(20);
        typed(box->windowHandle(), Qt::Key_Y, QStringLiteral("y"), asked);
        typed(box->windowHandle(), Qt::Key_Return, QStringLiteral("\r"), asked - 10);
        typed(box->windowHandle(), Qt::Key_Escape, QString(), asked + KeyRule::Reaction);
        stayed = box->isVisible();
        typed(box->windowHandle(), Qt::Key_Escape, QString(), asked + 1 + KeyRule::Reaction);
        if (box->isVisible()) {
            ADD_FAILURE() << "a key typed after the box showed was not taken";
            static_cast<QDialog *>(box)->reject();
        }
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Save changes to tax data?"), vbYesNo | vbQuestion), vbNo);
    EXPECT_TRUE(stayed) << "answered by a key typed before it showed";
}

// Every button of every box but OK answers it by its first letter, alone
// or with Alt, whichever button is the default (the full-disk copy's Retry
// and Cancel took neither "c" nor Alt+C before). (Under X11 the keys typed
// after it wait for its click: KeyboardHandBackTest.)
TEST_F(RealDialogsTest, AButtonsLetterAnswersTheBox)
{
    const std::map<int, Qt::Key> letters{{vbCancel, Qt::Key_C}, {vbAbort, Qt::Key_A}, {vbRetry, Qt::Key_R},
                                         {vbIgnore, Qt::Key_I}, {vbYes, Qt::Key_Y},   {vbNo, Qt::Key_N}};
    for (const int kind : {vbOKCancel, vbAbortRetryIgnore, vbYesNoCancel, vbYesNo, vbRetryCancel}) {
        const QList<int> results = Dialogs::buttonResults(kind);
        for (int index = 0; index < results.size(); ++index) {
            const int result = results.at(index);
            if (result == vbOK)
                continue;
            // Another button the default, so that the letter alone answers.
            const int otherDefault = (index == 0 ? 1 : 0) * vbDefaultButton2;
            for (const Qt::KeyboardModifier held : {Qt::NoModifier, Qt::AltModifier}) {
                SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(result) + (held ? " with Alt" : ""));
                whenModal([held, key = letters.at(result)](QWidget *box) {
                    QApplication::setActiveWindow(box); // (the offscreen platform's shortcuts need it)
                    QTest::keyClick(box, key, held);
                    const QPointer<QWidget> shown = box;
                    if (!QTest::qWaitFor([shown] { return !shown || !shown->isVisible(); }, 2000)) {
                        ADD_FAILURE() << "the box stays after its letter";
                        static_cast<QDialog *>(box)->reject();
                    }
                });
                EXPECT_EQ(MsgBox(QStringLiteral("Is it complete?"), kind | vbQuestion | otherDefault), result);
            }
        }
    }
}

// Whatever closes over a window gives it the keyboard back, to the box that
// had the focus, with no window manager to do so (under an X display, keys
// through its keyboard): a message, an input box, a dialog of the window's
// own and one without a parent, a notice that is not modal, a message shown
// as a detail window closes (also once that window is gone, the message
// without an owner); a window shown as another closes keeps the keyboard
// itself. After each, "7" and Tab land in the window.
class KeyboardHandBackTest : public RealDialogsTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs under an X display (platform_ui_keyboard_x11)";
        RealDialogsTest::SetUp();
        next = new QLineEdit(&window);
        next->move(0, 40);
        next->show();
        window.activateWindow();
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
    }

    // Closes the modal box with `key` once it has the keyboard, after `first`.
    static void closeModalWith(X11Keys::KeySym key, const std::function<void(QWidget *)> &first = {})
    {
        whenModal([key, first](QWidget *modal) {
            EXPECT_TRUE(X11Keys::WaitForKeyboard(modal)) << "the box never took the keyboard";
            if (first)
                first(modal);
            X11Keys::Press(key);
            const QPointer<QWidget> box = modal;
            if (!QTest::qWaitFor([box] { return !box || !box->isVisible(); }, 2000)) {
                ADD_FAILURE() << "the box stays after the key";
                static_cast<QDialog *>(modal)->reject();
            }
        });
    }

    // A window of its own (a detail form) shown over the main one, taking
    // the keyboard.
    struct Detail {
        explicit Detail(QWidget *over) : window(over, Qt::Window), box(&window)
        {
            window.show();
            window.activateWindow();
            box.setFocus();
        }
        QWidget window;
        QLineEdit box;
    };

    QLineEdit *next = nullptr;
};

TEST_F(KeyboardHandBackTest, KeysLandInTheWindowAWindowClosedOver)
{
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"message box",
         [] {
             closeModalWith(X11Keys::Return);
             MsgBox(QStringLiteral("Notice"), vbInformation);
         }},
        {"input box",
         [] {
             closeModalWith(X11Keys::Escape);
             InputBox(QStringLiteral("Entity?"));
         }},
        {"dialog of its own",
         [this] {
             QDialog dialog(&window);
             closeModalWith(X11Keys::Escape);
             dialog.exec();
         }},
        {"dialog without a parent",
         [] {
             QDialog dialog;
             closeModalWith(X11Keys::Escape);
             dialog.exec();
         }},
        {"notice that is not modal",
         [] {
             QDialog notice;
             notice.show();
             notice.activateWindow();
             EXPECT_TRUE(X11Keys::WaitForKeyboard(&notice)) << "the notice never took the keyboard";
             X11Keys::Press(X11Keys::Escape);
             EXPECT_TRUE(QTest::qWaitFor([&notice] { return !notice.isVisible(); }, 2000)) << "the notice stays";
             notice.hide();
         }},
        {"message as a detail window closes",
         [this] {
             Detail detail(&window);
             EXPECT_TRUE(X11Keys::WaitForKeyboard(&detail.window)) << "the detail never took the keyboard";
             detail.window.hide();
             closeModalWith(X11Keys::Return);
             MsgBox(QStringLiteral("A note has been added to your Checklist."), vbExclamation);
         }},
        {"message as a detail window closes and is gone",
         [this] {
             auto detail = std::make_unique<Detail>(&window);
             EXPECT_TRUE(X11Keys::WaitForKeyboard(&detail->window)) << "the detail never took the keyboard";
             detail.reset();
             closeModalWith(X11Keys::Return);
             MsgBox(QStringLiteral("A note has been added to your Checklist."), vbExclamation);
         }},
        {"detail window shown as another closes",
         [this] {
             auto first = std::make_unique<Detail>(&window);
             EXPECT_TRUE(X11Keys::WaitForKeyboard(&first->window)) << "the first never took the keyboard";
             first->window.hide();
             Detail second(&window);
             first.reset();
             EXPECT_TRUE(X11Keys::WaitForKeyboard(&second.window)) << "the second never took the keyboard";
             EXPECT_TRUE(TypeThroughX11(QStringLiteral("5")));
             // Its keys are its own, also once an activation asked for the
             // first's owner has had time to arrive.
             QTest::qWait(200);
             EXPECT_TRUE(TypeThroughX11(QStringLiteral("6")));
             EXPECT_EQ(second.box.text(), QStringLiteral("56"));
             second.window.hide();
         }},
    };
    for (const auto &[name, closeOver] : ways) {
        SCOPED_TRACE(name);
        edit->clear();
        edit->setFocus();
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
        closeOver();
        EXPECT_TRUE(X11Keys::WaitForKeyboard(&window)) << "never took the keyboard back";
        EXPECT_TRUE(TypeThroughX11(QStringLiteral("7")));
        EXPECT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_EQ(edit->text(), QStringLiteral("7"));
        EXPECT_EQ(QApplication::focusWidget(), next);
        window.activateWindow();
    }
}

// A window slow to show: keys typed while it is mapped but not yet painted.
struct SlowToShow : QWidget {
    using QWidget::QWidget;
    std::function<void()> typedMeanwhile;
    void paintEvent(QPaintEvent *) override
    {
        if (typedMeanwhile)
            std::exchange(typedMeanwhile, nullptr)();
    }
};

// Ctrl+S opens a dialog over the window: the keys typed after it ("ab"
// before the dialog shows, "c" and Enter while it is on its way to the
// screen) go to the dialog, in order, and the Enter presses its OK; none
// reaches the window behind, which takes the keys typed once the dialog has
// closed.
TEST_F(KeyboardHandBackTest, KeysTypedAfterACommandGoToTheWindowItOpens)
{
    for (const X11Keys::Pace pace : {X11Keys::Pace::Hand, X11Keys::Pace::AtOnce}) {
        SCOPED_TRACE(X11Keys::PaceName(pace));
        edit->clear();
        edit->setFocus();
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
        QString inDialog;
        int result = -1;
        QShortcut save(QKeySequence(QStringLiteral("Ctrl+S")), &window);
        QObject::connect(&save, &QShortcut::activated, &window, [&] {
            QDialog dialog(&window);
            QLineEdit box(&dialog);
            QPushButton ok(QStringLiteral("OK"), &dialog);
            ok.move(0, 40);
            ok.setDefault(true);
            QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::accept);
            SlowToShow slow(&dialog);
            slow.resize(10, 10);
            slow.typedMeanwhile = [pace] { X11Keys::Send(QStringLiteral("c\r"), pace); };
            box.setFocus();
            result = dialog.exec();
            inDialog = box.text();
        });
        X11Keys::Send({{X11Keys::ControlL, 's'}, {0, 'a'}, {0, 'b'}}, pace);
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return result >= 0; }, 5000)) << "the dialog stays";
        EXPECT_EQ(inDialog, QStringLiteral("abc"));
        EXPECT_EQ(result, int(QDialog::Accepted));
        EXPECT_EQ(edit->text(), QString());
        EXPECT_TRUE(X11Keys::WaitForKeyboard(&window)) << "never took the keyboard back";
        EXPECT_TRUE(TypeThroughX11(QStringLiteral("7")));
        EXPECT_EQ(edit->text(), QStringLiteral("7"));
    }
}

// Alt and a button's letter, then keys typed at once: the keys wait for the
// button's click (the toolkit shows the press a while first) and go where
// the focus is once it has run. "Select &All" turns on OK, the default,
// and the Enter typed at once presses it; "&Browse..." opens a window whose
// box takes the folder typed at once, and its Enter. (The Enter came while
// OK was still off and did nothing; the folder went to the window behind,
// and the window opened empty.)
TEST_F(KeyboardHandBackTest, KeysTypedAfterAButtonsLetterWaitForItsClick)
{
    for (const X11Keys::Pace pace : {X11Keys::Pace::Hand, X11Keys::Pace::AtOnce}) {
        for (const bool browse : {false, true}) {
            SCOPED_TRACE(std::string(browse ? "Alt+B, a folder and Enter" : "Alt+A and Enter") + ", " +
                         X11Keys::PaceName(pace));
            QDialog dialog(&window);
            auto *layout = new QVBoxLayout(&dialog);
            auto *list = new QLineEdit(&dialog); // where the focus starts
            layout->addWidget(list);
            auto *all = new QPushButton(QStringLiteral("Select &All"), &dialog);
            auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
            auto *folders = new QPushButton(QStringLiteral("&Browse..."), &dialog);
            for (QPushButton *button : {all, ok, folders}) {
                button->setAutoDefault(false);
                layout->addWidget(button);
            }
            list->setFocus();
            ok->setEnabled(false);
            QObject::connect(all, &QPushButton::clicked, ok, [ok] {
                ok->setEnabled(true);
                ok->setDefault(true);
            });
            QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
            QString folder;
            QObject::connect(folders, &QPushButton::clicked, &dialog, [&dialog, &folder] {
                QDialog chooser(&dialog);
                auto *box = new QLineEdit(&chooser);
                auto *choose = new QPushButton(QStringLiteral("Choose"), &chooser);
                choose->move(0, 40);
                choose->setDefault(true);
                QObject::connect(choose, &QPushButton::clicked, &chooser, &QDialog::accept);
                box->setFocus();
                QTimer::singleShot(3000, &chooser, &QDialog::reject); // (one left waiting for keys)
                if (chooser.exec() == QDialog::Accepted)
                    folder = box->text();
            });
            whenModal([&](QWidget *shown) {
                EXPECT_TRUE(X11Keys::WaitForKeyboard(shown)) << "the dialog never took the keyboard";
                std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>> keys{{X11Keys::AltL, browse ? 'b' : 'a'}};
                for (const auto &key : X11Keys::Typing(browse ? QStringLiteral("docs\r") : QStringLiteral("\r")))
                    keys.push_back(key);
                X11Keys::Send(keys, pace);
                EXPECT_TRUE(X11Keys::WaitUntil(
                    [&] {
                        return browse ? !folder.isEmpty() && QApplication::activeModalWidget() == &dialog
                                      : !dialog.isVisible();
                    },
                    5000));
                if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != &dialog)
                    static_cast<QDialog *>(modal)->reject();
                if (dialog.isVisible())
                    dialog.reject();
            });
            const int result = dialog.exec();
            EXPECT_EQ(browse ? folder : QString::number(result), browse ? QStringLiteral("docs")
                                                                        : QString::number(QDialog::Accepted));
            window.activateWindow();
            ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
        }
    }
}

// Typing in a dialog's box whose list of completions pops up, goes and
// comes back as the text changes ("ap", then "x" and Backspace four times,
// "ricot"): every key lands in the box, in order, the list taking the
// keyboard and giving it back as it goes.
TEST_F(KeyboardHandBackTest, KeysTypedWhileAListPopsUpLandInTheBox)
{
    for (const X11Keys::Pace pace : {X11Keys::Pace::Hand, X11Keys::Pace::AtOnce}) {
        SCOPED_TRACE(X11Keys::PaceName(pace));
        QDialog dialog(&window);
        QLineEdit box(&dialog);
        box.setCompleter(new QCompleter(QStringList{"apple", "apricot"}, &box));
        box.setFocus();
        whenModal([&](QWidget *shown) {
            EXPECT_TRUE(X11Keys::WaitForKeyboard(shown)) << "the dialog never took the keyboard";
            std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>> keys = X11Keys::Typing(QStringLiteral("ap"));
            for (int again = 0; again < 4; ++again) {
                keys.emplace_back(0, 'x');
                keys.emplace_back(0, X11Keys::BackSpace);
            }
            for (const auto &key : X11Keys::Typing(QStringLiteral("ricot")))
                keys.push_back(key);
            X11Keys::Send(keys, pace);
            EXPECT_TRUE(X11Keys::WaitUntil([&box] { return box.text() == QLatin1String("apricot"); }, 5000))
                << box.text().toStdString();
            dialog.reject();
        });
        dialog.exec();
        window.activateWindow();
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
    }
}

// A question asked after Ctrl+S takes none of the keys typed before it was
// on screen ("y" and Enter, each of which would answer it Yes); the key
// typed once it shows answers it (Esc, No), and the key typed at once after
// that lands in the window behind.
TEST_F(KeyboardHandBackTest, AQuestionTakesNoKeyTypedBeforeItShowed)
{
    for (const X11Keys::Pace pace : {X11Keys::Pace::Hand, X11Keys::Pace::AtOnce}) {
        SCOPED_TRACE(X11Keys::PaceName(pace));
        edit->clear();
        edit->setFocus();
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
        int answer = 0;
        bool stayed = false;
        QShortcut save(QKeySequence(QStringLiteral("Ctrl+S")), &window);
        QObject::connect(&save, &QShortcut::activated, &window, [&] {
            whenModal([&](QWidget *box) {
                // (Those typed ahead came before it showed.)
                EXPECT_TRUE(X11Keys::WaitForKeyboard(box)) << "the box never took the keyboard";
                stayed = box->isVisible();
                X11Keys::Send({{0, X11Keys::Escape}, {0, 'x'}}, pace);
            });
            answer = MsgBox(QStringLiteral("Save changes to tax data?"), vbYesNo | vbQuestion);
        });
        X11Keys::Send({{X11Keys::ControlL, 's'}, {0, 'y'}, {0, X11Keys::Return}}, pace);
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return answer != 0 && !edit->text().isEmpty(); }, 5000));
        EXPECT_TRUE(stayed) << "answered before it was seen";
        EXPECT_EQ(answer, vbNo);
        EXPECT_EQ(edit->text(), QStringLiteral("x"));
    }
}

// A question answered by its button's letter, alone or with Alt, and digits
// and Enter typed right after it, by hand and at once: the letter's click
// answers it Yes (the Enter, its default No, waits for the click) and the
// digits land, in order, in the box the focus goes back to.
TEST_F(KeyboardHandBackTest, KeysTypedAfterAQuestionsLetterLandWhereTheFocusGoesBack)
{
    for (const X11Keys::KeySym held : {X11Keys::KeySym(0), X11Keys::AltL}) {
        for (const X11Keys::Pace pace : {X11Keys::Pace::Hand, X11Keys::Pace::AtOnce}) {
            SCOPED_TRACE(std::string(held ? "Alt+Y, " : "Y, ") + X11Keys::PaceName(pace));
            edit->clear();
            edit->setFocus();
            ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
            whenModal([held, pace](QWidget *box) {
                EXPECT_TRUE(X11Keys::WaitForKeyboard(box)) << "the box never took the keyboard";
                X11Keys::Send({{held, 'y'}, {0, '1'}, {0, '2'}, {0, X11Keys::Return}}, pace);
            });
            EXPECT_EQ(MsgBox(QStringLiteral("Is it complete?"), vbYesNo | vbQuestion | vbDefaultButton2), vbYes);
            EXPECT_TRUE(X11Keys::WaitUntil([this] { return edit->text().size() >= 2; }, 5000));
            EXPECT_EQ(edit->text(), QStringLiteral("12"));
            EXPECT_EQ(QApplication::focusWidget(), edit);
        }
    }
}

// A hand of its own that reads a box the moment the X server shows it
// (mapped and exposed, as a connection of its own hears it) and types a key
// a given while after that, then a second one late enough for any reader.
// Where no window manager runs it is one, and a slow one, as a busy machine
// makes any: it maps the box inside its frame, and the frame `held` later
// (the box is mapped but not seen meanwhile). How long after the box showed
// each key was typed, by the hand's clock.
class ReadsTheBox {
public:
    ReadsTheBox(xcb_window_t box, X11Keys::KeySym early, std::chrono::milliseconds after, X11Keys::KeySym late,
                std::chrono::milliseconds lateAfter, std::chrono::milliseconds held)
        : m_box(box)
    {
        static void *xlib = dlopen("libX11.so.6", RTLD_NOW);
        const auto open = xlib ? reinterpret_cast<Display *(*)(const char *)>(dlsym(xlib, "XOpenDisplay")) : nullptr;
        m_closeKeys = xlib ? reinterpret_cast<int (*)(Display *)>(dlsym(xlib, "XCloseDisplay")) : nullptr;
        X11Keys::Keyboard keys = X11Keys::Keyboard::open();
        m_connection = xcb_connect(nullptr, nullptr);
        if (!open || !m_closeKeys || !keys.display || xcb_connection_has_error(m_connection))
            return;
        keys.display = open(nullptr);
        if (!keys.display)
            return;
        m_keys = keys;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t seen = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, box, XCB_CW_EVENT_MASK, &seen);
        // (Refused where a window manager runs.)
        const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t *taken = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &redirect));
        m_framing = !taken;
        std::free(taken);
        m_hand = std::thread([this, early, after, late, lateAfter, held] {
            const auto shown = Shown(held);
            if (!shown)
                return;
            const auto typeAt = [&](X11Keys::KeySym key, std::chrono::milliseconds at) {
                std::this_thread::sleep_until(*shown + at);
                m_keys.send(key, true);
                m_keys.send(key, false);
                return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *shown);
            };
            m_typed = {typeAt(early, after), typeAt(late, lateAfter)};
        });
    }
    ~ReadsTheBox() { Finish(); }
    ReadsTheBox(const ReadsTheBox &) = delete;
    ReadsTheBox &operator=(const ReadsTheBox &) = delete;

    // Waits until both keys are typed; as a window manager, gives the box
    // back to the root window.
    std::optional<std::pair<std::chrono::milliseconds, std::chrono::milliseconds>> Finish()
    {
        if (m_hand.joinable())
            m_hand.join();
        if (m_frame != XCB_NONE) {
            xcb_reparent_window(m_connection, m_box, m_root, 0, 0);
            xcb_destroy_window(m_connection, m_frame);
            m_frame = XCB_NONE;
        }
        if (m_connection) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
        if (m_keys.display && m_closeKeys)
            m_closeKeys(std::exchange(m_keys.display, nullptr));
        return m_typed;
    }
    bool framing() const { return m_framing; }

private:
    // When the server sent the box's first exposure; none after five seconds.
    std::optional<std::chrono::steady_clock::time_point> Shown(std::chrono::milliseconds held)
    {
        xcb_flush(m_connection);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_REQUEST)
                Frame(reinterpret_cast<const xcb_map_request_event_t *>(event)->window, held);
            else if (type == XCB_CONFIGURE_REQUEST)
                Configure(reinterpret_cast<const xcb_configure_request_event_t *>(event));
            const bool exposed =
                type == XCB_EXPOSE && reinterpret_cast<const xcb_expose_event_t *>(event)->window == m_box;
            std::free(event);
            if (exposed)
                return std::chrono::steady_clock::now();
        }
        return std::nullopt;
    }

    // As a window manager held up between the box and its frame (another
    // window is mapped as it asks).
    void Frame(xcb_window_t window, std::chrono::milliseconds held)
    {
        xcb_get_geometry_reply_t *size = nullptr;
        if (window == m_box)
            size = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!size) {
            xcb_map_window(m_connection, window);
            xcb_flush(m_connection);
            return;
        }
        const xcb_window_t frame = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, frame, m_root, size->x, size->y, size->width,
                          size->height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        std::free(size);
        xcb_reparent_window(m_connection, window, frame, 0, 0);
        xcb_map_window(m_connection, window);
        m_frame = frame;
        xcb_flush(m_connection);
        std::this_thread::sleep_for(held);
        xcb_map_window(m_connection, frame);
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

    void Configure(const xcb_configure_request_event_t *asked)
    {
        uint32_t values[7];
        int n = 0;
        const std::pair<uint16_t, uint32_t> fields[] = {
            {XCB_CONFIG_WINDOW_X, uint32_t(asked->x)},
            {XCB_CONFIG_WINDOW_Y, uint32_t(asked->y)},
            {XCB_CONFIG_WINDOW_WIDTH, asked->width},
            {XCB_CONFIG_WINDOW_HEIGHT, asked->height},
            {XCB_CONFIG_WINDOW_BORDER_WIDTH, asked->border_width},
            {XCB_CONFIG_WINDOW_SIBLING, asked->sibling},
            {XCB_CONFIG_WINDOW_STACK_MODE, asked->stack_mode},
        };
        for (const auto &[field, value] : fields) {
            if (asked->value_mask & field)
                values[n++] = value;
        }
        xcb_configure_window(m_connection, asked->window, asked->value_mask, values);
        xcb_flush(m_connection);
    }

    xcb_window_t m_box;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_frame = XCB_NONE;
    xcb_connection_t *m_connection = nullptr;
    X11Keys::Keyboard m_keys;
    int (*m_closeKeys)(Display *) = nullptr;
    bool m_framing = false;
    std::optional<std::pair<std::chrono::milliseconds, std::chrono::milliseconds>> m_typed;
    std::thread m_hand;
};

// A question's "n" typed 100 to 230 ms after the X server shows its box
// (mapped and exposed) is dropped with a beep, never its answer, and "y"
// typed 700 ms after answers it; twenty times with PELORY_TEST_TRIALS=all
// (twice otherwise). With a window manager, and with none but the hand's own
// slow one, which maps the box 200 ms before its frame, as a busy machine
// holds one up between the two. A trial whose "n" came later than a reader's
// reaction (a busy machine held the hand up) proves nothing and is typed
// again. (The box counted as on screen from its first paint, and under load
// with a window manager "n" answered it No 107 to 238 ms after it showed.)
TEST_F(KeyboardHandBackTest, AQuestionTakesNoKeyTypedWithinAReactionAfterTheServerShowsIt)
{
    using std::chrono::milliseconds;
    const int wanted = Trials(20);
    int trials = 0;
    for (int attempt = 0; trials < wanted && attempt < 2 * wanted; ++attempt) {
        const milliseconds after(100 + attempt * 47 % 131);
        SCOPED_TRACE("n " + std::to_string(after.count()) + " ms after, attempt " + std::to_string(attempt));
        edit->setFocus();
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
        std::optional<ReadsTheBox> reader;
        struct Shows : QObject {
            std::function<void(QWidget *)> act;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                // (Before its window is mapped.)
                if (event->type() == QEvent::Show && act && qobject_cast<QMessageBox *>(watched))
                    std::exchange(act, nullptr)(static_cast<QWidget *>(watched));
                return false;
            }
        } shows;
        shows.act = [&](QWidget *box) {
            reader.emplace(xcb_window_t(box->winId()), 'n', after, 'y', milliseconds(700), milliseconds(200));
            // (A "y" dropped leaves the box waiting.)
            QTimer::singleShot(5000, box, [box] {
                if (!box->isVisible())
                    return;
                ADD_FAILURE() << "the box stays after y";
                static_cast<QDialog *>(box)->reject();
            });
        };
        qApp->installEventFilter(&shows);
        X11Keys::Bells bells;
        const int answer = MsgBox(QStringLiteral("Save changes to tax data?"), vbYesNo | vbQuestion);
        qApp->removeEventFilter(&shows);
        ASSERT_TRUE(reader);
        const bool framed = reader->framing();
        const auto typed = reader->Finish();
        ASSERT_TRUE(typed) << "the box was never exposed";
        ASSERT_EQ(framed, qEnvironmentVariableIsEmpty("PELORY_TEST_WINDOW_MANAGER"));
        // Every key typed is handled before the next box shows: a "y" left
        // for the window behind (the box answered by a late "n") would be
        // dropped by it with a beep, typed before it showed.
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("7")));
        if (typed->first >= milliseconds(KeyRule::Reaction))
            continue;
        ++trials;
        EXPECT_EQ(answer, vbYes) << "n typed " << typed->first.count() << " ms after the box showed answered it";
        EXPECT_EQ(bells.rung(), 1) << "n typed " << typed->first.count() << " ms, y " << typed->second.count()
                                   << " ms after the box showed";
        if (HasFailure())
            return;
    }
    EXPECT_EQ(trials, wanted);
}

} // namespace
