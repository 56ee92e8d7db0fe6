#include "platform/ui/DialogRouting.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/DialogScriptGTest.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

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

} // namespace
