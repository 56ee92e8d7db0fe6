#include "platform/ui/DialogRouting.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/X11Keys.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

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

    // Closes the modal box with `key` once it has the keyboard.
    static void closeModalWith(X11Keys::KeySym key)
    {
        whenModal([key](QWidget *modal) {
            EXPECT_TRUE(X11Keys::WaitForKeyboard(modal)) << "the box never took the keyboard";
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

} // namespace
