// Under an X display with no window manager (ctest categories_shell_keyboard_x11):
// the keys a client types after a notice or a dialog of the organizer closes
// land in the window it was shown over, with nothing but the program to give
// the keyboard back.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/investments/frmAddIntInfo.h"
#include "Categories/investments/frmIntDiv.h"
#include "Categories/shell/taxpayers/frmGetTPName.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "PLGlobal/utilities/frmVarious.h"
#include "platform/spread/Spread.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/X11Keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace {

using FormKit::DeclaredCategoryForm;
using FormKit::DeclaredDetailForm;

// The windows the keys typed reach, one a key.
class KeysReached : public QObject {
public:
    KeysReached() { qApp->installEventFilter(this); }
    ~KeysReached() override { qApp->removeEventFilter(this); }
    QList<QWindow *> windows;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && event->spontaneous() && watched->isWindowType())
            windows << static_cast<QWindow *>(watched);
        return false;
    }
};

// After a window closed over `window`, the X server sends the keys to it
// again, each of `keys` (digits, "\t" for Tab, which ends them) reaches it,
// and Tab moves its focus on.
void KeysLandIn(QWidget &window, const QString &keys)
{
    EXPECT_TRUE(X11Keys::WaitForKeyboard(&window)) << "the keyboard never came back";
    const KeysReached reached;
    QWidget *before = QApplication::focusWidget();
    EXPECT_TRUE(ClientKeys::Type(keys));
    EXPECT_EQ(reached.windows, QList<QWindow *>(keys.size(), window.windowHandle()));
    QWidget *after = QApplication::focusWidget();
    EXPECT_TRUE(after && after != before && window.isAncestorOf(after)) << "Tab did not move on in the window";
}

class KeysAfterAWindowTest : public OrganizerFormsTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs under an X display (categories_shell_keyboard_x11)";
        OrganizerFormsTest::SetUp();
    }

    // The Investments form of the new file shown, its panel `panel` in use
    // by its question on the first panel.
    DeclaredCategoryForm *Investments(const char *gate, int panel)
    {
        const QString investments = QString::number(CategoryCatalog::Investments);
        Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = ") + investments +
                QStringLiteral(" AND [Panel #] = -1"));
        Execute(QStringLiteral("UPDATE [Panel Status] SET [Active] = (([Category #] = ") + investments +
                QStringLiteral(")) WHERE [Panel #] = -1"));
        window->LoadCategoryStatus();
        auto *form = dynamic_cast<DeclaredCategoryForm *>(Shell::gCategories().Form(CategoryCatalog::Investments)->Loaded());
        if (!form)
            return nullptr;
        EngineTest::Answer(form->ControlAs<YesNo>(QLatin1String(gate)), true);
        if (!form->tabCategory()->RequestActiveTab(panel))
            return nullptr;
        return form;
    }

    // Answers the question Yes and clicks the Details button it shows.
    static void Details(DeclaredCategoryForm &form, const char *question, const char *button)
    {
        EngineTest::Answer(form.ControlAs<YesNo>(QLatin1String(question)), true);
        auto *details = form.ControlAs<PicCommand>(QLatin1String(button));
        ASSERT_TRUE(details && details->isVisible()) << button;
        QTest::mouseClick(details->findChild<QPushButton *>(), Qt::LeftButton);
    }
};

// Called with the window a window was closed over and the keys to type there.
using Landed = std::function<void(QWidget &, const QString &)>;

struct Way {
    const char *name;
    // Opens and closes the window as a client does, then calls `landed`.
    std::function<void(const Landed &)> run;
};

TEST_F(KeysAfterAWindowTest, KeysLandInTheWindowANoticeOrDialogClosedOver)
{
    const Way ways[] = {
        {"Notes, OK",
         [this](const Landed &landed) {
             auto *name = window->findChild<QLineEdit *>(QStringLiteral("txtTpName"));
             ASSERT_TRUE(name && name->hasFocus());
             ASSERT_TRUE(ClientKeys::Type(QStringLiteral("12")));
             WhenOpen<QDialog>([](QDialog &notes) {
                 EXPECT_TRUE(X11Keys::WaitForKeyboard(&notes)) << "Notes never took the keyboard";
                 ClientKeys::Type(QStringLiteral("Call"));
                 EXPECT_EQ(notes.findChild<QPlainTextEdit *>(QStringLiteral("txtNotes"))->toPlainText(),
                           QStringLiteral("Call"));
                 QTest::mouseClick(notes.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
             }, QStringLiteral("frmNotes"));
             ASSERT_TRUE(X11Keys::PressWith(X11Keys::AltL, 't'));
             ASSERT_TRUE(TypeThroughX11(QStringLiteral("n")));
             landed(*window, QStringLiteral("7\t"));
             EXPECT_EQ(name->text(), QStringLiteral("127"));
         }},
        {"a sheet's OK",
         [this](const Landed &landed) {
             DeclaredCategoryForm *form = Investments("oppPartnerships", 6);
             ASSERT_NE(form, nullptr);
             WhenOpen<frmGenericSS>([](frmGenericSS &sheet) {
                 EXPECT_TRUE(X11Keys::WaitForKeyboard(&sheet)) << "the sheet never took the keyboard";
                 ClientKeys::Type(QStringLiteral("Trust"));
                 QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
             });
             Details(*form, "oppEstatesTrusts", "cmdEstateTrust");
             landed(*window, QStringLiteral("7\t"));
         }},
        {"the K-1 notice, shown as the partnership form closes",
         [this](const Landed &landed) {
             cd->FirmShowDetail = true;
             DeclaredCategoryForm *form = Investments("oppPartnerships", 6);
             ASSERT_NE(form, nullptr);
             WhenOpen<DeclaredDetailForm>([](DeclaredDetailForm &k1) {
                 EXPECT_TRUE(X11Keys::WaitForKeyboard(&k1)) << "the K-1 form never took the keyboard";
                 ClientKeys::Type(QStringLiteral("Acme"));
                 auto *complete = k1.ControlAs<QCheckBox>(QStringLiteral("chc"));
                 QTest::mouseClick(complete, Qt::LeftButton, {}, QPoint(6, complete->height() / 2));
                 QTest::mouseClick(k1.OkButton(), Qt::LeftButton);
             }, QStringLiteral("frmPartner"));
             ClientKeys::Boxes boxes;
             EXPECT_EQ(boxes.During(1, [&] { Details(*form, "oppPartnership", "cmdPartnerships"); }),
                       QStringList{"You will need to provide your accountant with a copy of your K-1s from your "
                                   "Partnerships.  A note has been added to your Checklist."});
             landed(*window, QStringLiteral("7\t"));
         }},
        {"the interest payer's various notice",
         [this](const Landed &landed) {
             DeclaredCategoryForm *form = Investments("oppInterestInc", 1);
             ASSERT_NE(form, nullptr);
             WhenOpen<frmIntDiv>([&landed](frmIntDiv &payers) {
                 EXPECT_TRUE(X11Keys::WaitForKeyboard(&payers)) << "the payers never took the keyboard";
                 ClientKeys::Type(QStringLiteral("Bank\t900\t"));
                 WhenOpen<frmAddIntInfo>([&landed](frmAddIntInfo &payer) {
                     EXPECT_TRUE(X11Keys::WaitForKeyboard(&payer)) << "the payer never took the keyboard";
                     ClientKeys::Type(QStringLiteral("y\t40\t"));
                     WhenOpen<frmVarious>([](frmVarious &notice) {
                         EXPECT_TRUE(X11Keys::WaitForKeyboard(&notice)) << "the notice never took the keyboard";
                         QTest::mouseClick(notice.cmdOk, Qt::LeftButton);
                     });
                     ClientKeys::Type(QStringLiteral("v"));
                     EXPECT_EQ(payer.ControlAs<DateBox>(QStringLiteral("sidtDateTaxPdorAccrued"))->Text(),
                               QStringLiteral("99/99/99"));
                     landed(payer, QStringLiteral("\t7"));
                     EXPECT_EQ(payer.txtNameofForCountry->text(), QStringLiteral("7"));
                     QTest::mouseClick(payer.CancelButton(), Qt::LeftButton);
                 });
                 SpreadKeys::Click(*payers.ssIntDiv, 1, frmIntDiv::ButtonColumn);
                 QTest::mouseClick(payers.cmdCancel, Qt::LeftButton);
             });
             Details(*form, "oppIntInc", "cmdIntInc");
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        if (!cd->FileName().isEmpty()) {
            DialogScript script;
            script.answer(vbNo);
            window->FileClose();
        }
        ASSERT_NE(NewFilesPersonalForm(), nullptr);
        ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
        int landings = 0;
        way.run([&landings](QWidget &over, const QString &keys) {
            ++landings;
            KeysLandIn(over, keys);
        });
        EXPECT_EQ(landings, 1) << "never back in the window closed over";
    }
}

// A quick client saves a new client's file and opens the File menu at once
// (Ctrl+S, Alt+F, typed before the name window shows): the name window
// opens with nothing typed in it, and once it is cancelled the File menu
// opens, once.
TEST_F(KeysAfterAWindowTest, KeysTypedBeforeTheNameWindowShowsAreTheMainWindows)
{
    ASSERT_NE(NewFilesPersonalForm(), nullptr);
    ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
    QString typedAhead = QStringLiteral("unseen");
    WhenOpen<frmGetTPName>([&typedAhead](frmGetTPName &names) {
        EXPECT_TRUE(X11Keys::WaitForKeyboard(&names)) << "the name window never took the keyboard";
        typedAhead = names.txtTpFirst->text() + names.txtTpLast->text();
        EXPECT_TRUE(X11Keys::Press(X11Keys::Escape));
    });
    ASSERT_TRUE(X11Keys::SendAtOnce({{X11Keys::ControlL, 's'}, {X11Keys::AltL, 'f'}}));
    X11Keys::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
    EXPECT_EQ(typedAhead, QString());
    QWidget *menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "the File menu never opened";
    EXPECT_EQ(menu->objectName(), QStringLiteral("mnuFile"));
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activePopupWidget(), menu) << "opened and closed again";
    menu->close();
}

// The main window has the keyboard as it opens, with no window manager to
// give it: Ctrl+N, the first key a client types, makes a new file.
TEST_F(KeysAfterAWindowTest, TheMainWindowHasTheKeyboardAsItOpens)
{
    ASSERT_TRUE(X11Keys::WaitForKeyboard(window)) << "the keyboard never came to the window";
    ASSERT_TRUE(X11Keys::Press('n', true));
    EXPECT_TRUE(X11Keys::WaitUntil([this] { return !cd->FileName().isEmpty(); }, 5000));
}

} // namespace
