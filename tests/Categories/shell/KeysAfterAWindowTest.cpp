// Under an X display, with no window manager (ctest
// categories_shell_keyboard_x11) and with one (categories_shell_keyboard_openbox):
// the keys a client types after a notice or a dialog of the organizer closes
// land in the window it was shown over, with nothing but the program to give
// the keyboard back; keys typed ahead of a window go where the focus is when
// the organizer takes them, and a message box takes none typed before it
// showed.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/investments/frmAddIntInfo.h"
#include "Categories/investments/frmIntDiv.h"
#include "Categories/shell/print/ProgramPrinter.h"
#include "PLGlobal/utilities/frmChecklist.h"
#include "PLGlobal/utilities/frmNotes.h"
#include "Categories/shell/print/frmPrint.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/returning/ReturnDialogs.h"
#include "Categories/shell/taxpayers/Returns.h"
#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "PLGlobal/utilities/frmVarious.h"
#include "platform/spread/Spread.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/DiscardQuestion.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/X11Keys.h"
#include "tests/support/ThrowAway.h"
#include "tests/support/Trials.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using FormKit::DeclaredCategoryForm;
using FormKit::DeclaredDetailForm;

// After a window closed over `window`, the X server sends the keys to it
// again, each of `keys` (digits, "\t" for Tab, which ends them) reaches it,
// and Tab moves its focus on.
void KeysLandIn(QWidget &window, const QString &keys)
{
    EXPECT_TRUE(X11Keys::WaitForKeyboard(&window)) << "the keyboard never came back";
    const X11Keys::KeysReached reached;
    QWidget *before = QApplication::focusWidget();
    EXPECT_TRUE(ClientKeys::Type(keys));
    EXPECT_EQ(reached.windows, QList<QWindow *>(keys.size(), window.windowHandle()));
    QWidget *after = QApplication::focusWidget();
    EXPECT_TRUE(after && after != before && window.isAncestorOf(after)) << "Tab did not move on in the window";
}

// Closes, with a failure, a window still waiting after half a minute (a
// while that stands for ever) for keys that never came, so that the test
// ends: each modal window rejected (a close may be refused), and each one
// opened after it, every second, while the guard lives.
class NoWindowLeftWaiting {
public:
    NoWindowLeftWaiting()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_timer.setInterval(1000);
            QList<QWidget *> rejected;
            while (QWidget *modal = QApplication::activeModalWidget()) {
                if (rejected.contains(modal))
                    break;
                rejected << modal;
                const auto *box = qobject_cast<QMessageBox *>(modal);
                ADD_FAILURE() << modal->objectName().toStdString() << (box ? box->text().toStdString() : "")
                              << " waited for keys that never came";
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        m_timer.start(30000);
    }

private:
    QTimer m_timer;
};

// Runs `act` as the first message box shows (its window about to be
// mapped, before its first paint).
class AsABoxShows : public QObject {
public:
    explicit AsABoxShows(std::function<void()> act) : m_act(std::move(act)) { qApp->installEventFilter(this); }
    ~AsABoxShows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_act && qobject_cast<QMessageBox *>(watched))
            std::exchange(m_act, nullptr)();
        return false;
    }

private:
    std::function<void()> m_act;
};

class KeysAfterAWindowTest : public OrganizerFormsTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs under an X display (categories_shell_keyboard_x11)";
        OrganizerFormsTest::SetUp();
    }

    DeclaredCategoryForm *Investments(const char *gate, int panel)
    {
        return Category(CategoryCatalog::Investments, gate, panel);
    }

    // The button of the Deductions' Cash Contributions, in use.
    QPushButton *CashContributions()
    {
        DeclaredCategoryForm *form = Category(CategoryCatalog::Deductions, "oppCharCont", 2);
        if (!form)
            return nullptr;
        EngineTest::Answer(form->ControlAs<YesNo>(QStringLiteral("oppCashCont")), true);
        return form->ControlAs<PicCommand>(QStringLiteral("cmdCashCont"))->findChild<QPushButton *>();
    }

    // Cash Contributions' button, its sheet's row United Way 50 typed and
    // stored by OK.
    QPushButton *CashContributionsOfUnitedWay()
    {
        QPushButton *details = CashContributions();
        if (!details || !details->isVisible())
            return nullptr;
        WhenOpen<frmGenericSS>([](frmGenericSS &sheet) {
            EXPECT_TRUE(X11Keys::WaitForKeyboard(&sheet)) << "the sheet never took the keyboard";
            SpreadKeys::Click(*sheet.ss, 1, 1);
            EXPECT_TRUE(ClientKeys::Type(QStringLiteral("United Way\t50\t")));
            QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(details, Qt::LeftButton);
        return CashRows() == QStringList{"United Way|50"} ? details : nullptr;
    }
    // The rows Cash Contributions stored.
    QStringList CashRows()
    {
        return QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT [Description], [Amount] FROM [Form 133]"));
    }

    // The open file closed without saving.
    void CloseFile() { window->CloseForStop(); }

    // A new file, its Personal form shown, the window with the keyboard.
    void NewFile()
    {
        CloseFile();
        ASSERT_NE(NewFilesPersonalForm(), nullptr);
        ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
    }

    // A client file of the data folder, closed, with its taxpayer's name
    // and number, whose Personal category is in use and not complete, its
    // checklist answered.
    QString ClientFile(const QString &first, const QString &last, const QString &ssn)
    {
        cd->FileNew();
        const QString file = cd->FileName();
        Execute(QStringLiteral("UPDATE [Options] SET [Status] = 'N'"));
        Execute(QStringLiteral("UPDATE [Form 101] SET [First Name] = '") + first + QStringLiteral("', [Last Name] = '") +
                last + QStringLiteral("', [SSN] = '") + ssn + QStringLiteral("' WHERE [Group Name] = 'Taxpayer'"));
        Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y', [Completion] = 1 WHERE [Category #] = 0 "
                               "AND [Panel #] = -1"));
        Execute(QStringLiteral("UPDATE [Questions] SET [Answer] = '0' WHERE [TextFormID] = 'Cheklist'"));
        cd->SetTpName(first, last);
        cd->SetTpSSN(ssn);
        cd->FileClose(true);
        return file;
    }

    // Return to Accountant of a new client file (ClientFile) to
    // `destination`: OK clicked through the X server, then `afterOk` run;
    // `answer` answers each box from its own loop. The boxes' texts.
    QStringList ReturnAFile(const QString &destination, const std::function<void()> &afterOk,
                            const std::function<void(QMessageBox &)> &answer)
    {
        ClientFile(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("123-45-6789"));
        window->activateWindow();
        EXPECT_TRUE(X11Keys::WaitForKeyboard(window));
        WhenOpen<frmSendTaxData>([&](frmSendTaxData &dialog) {
            EXPECT_TRUE(X11Keys::WaitForKeyboard(&dialog));
            EXPECT_TRUE(dialog.SetDestination(destination));
            EXPECT_TRUE(X11Keys::Click(dialog.cmdOK));
            afterOk();
        });
        const NoWindowLeftWaiting waiting;
        RealBoxes::OnScreen boxes(answer);
        window->findChild<QAction *>(QStringLiteral("mnuFileReturn"))->trigger();
        return boxes.texts();
    }

    // The completion question was answered Yes and the file returned
    // (ReturnAFile's boxes `told`) to `destination`.
    static void ExpectReturned(const QStringList &told, const QTemporaryDir &destination)
    {
        ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told.at(0).startsWith(QStringLiteral("Pelory file (Ann Lee) is not complete.")));
        EXPECT_TRUE(told.at(1).startsWith(QStringLiteral("The selected files have been successfully transferred!")))
            << told.at(1).toStdString();
        EXPECT_EQ(QDir(destination.path()).entryList(QDir::Files), QStringList{"pl000001.d1i"});
    }

    // Every client file of the data folder removed.
    void NoClientFiles()
    {
        const QDir data(folder.databasePath());
        for (const QString &name : data.entryList({QStringLiteral("pl*")}, QDir::Files))
            QFile::remove(data.filePath(name));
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
                     ThrowingAway([&] { QTest::mouseClick(payer.CancelButton(), Qt::LeftButton); });
                 });
                 SpreadKeys::Click(*payers.ssIntDiv, 1, frmIntDiv::ButtonColumn);
                 ThrowingAway([&] { QTest::mouseClick(payers.cmdCancel, Qt::LeftButton); });
             });
             Details(*form, "oppIntInc", "cmdIntInc");
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        NewFile();
        int landings = 0;
        way.run([&landings](QWidget &over, const QString &keys) {
            ++landings;
            KeysLandIn(over, keys);
        });
        EXPECT_EQ(landings, 1) << "never back in the window closed over";
    }
}

using X11Keys::Pace;
constexpr Pace Paces[] = {Pace::Hand, Pace::AtOnce};

// Keys typed ahead of a window, those typed at once after the answer to the
// box they bring (none: no box), and the box's text.
struct TypedAhead {
    const char *name;
    QString ahead, afterBox;
    QStringList told;
};

// Space on a detail button and "Red Cross" typed after it, 20 ms apart
// once, then at once twenty times in a row (twice outside the stress suite,
// Trials.h): the sheet the button opens
// takes it all, where its cursor starts; in the sheet a refused character's
// box, answered with Enter and "cd" typed at once after it, leaves "abcd"
// in the cell, and the keys go on there. Nothing reaches the window behind,
// and the sheet opens once each time.
TEST_F(KeysAfterAWindowTest, KeysTypedAfterADetailButtonGoToTheSheetItOpens)
{
    NewFile();
    QPushButton *details = CashContributions();
    ASSERT_TRUE(details && details->isVisible());
    for (int run = 0; run <= Trials(20); ++run) {
        const Pace pace = run == 0 ? Pace::Apart : Pace::AtOnce;
        SCOPED_TRACE(std::string(X11Keys::PaceName(pace)) + ", run " + std::to_string(run));
        details->setFocus();
        ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
        int opened = 0;
        QStringList cells;
        QStringList told;
        const X11Keys::Arrivals arrivals;
        WhenOpen<frmGenericSS>([&](frmGenericSS &sheet) {
            ++opened;
            EXPECT_TRUE(arrivals.waitFor({X11Keys::Tab}));
            EXPECT_TRUE(X11Keys::WaitUntil(
                [&sheet] { return SpreadCellText(*sheet.ss, 1, 1) == QLatin1String("Red Cross"); }, 5000))
                << "the keys typed ahead never came";
            SpreadKeys::Click(*sheet.ss, 2, 1);
            EXPECT_TRUE(ClientKeys::Type(QStringLiteral("ab")));
            {
                RealBoxes::OnScreen answer([pace](QMessageBox &) { X11Keys::Send(QStringLiteral("\rcd\t"), pace); });
                QKeyEvent unkept(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Ł"));
                QApplication::sendEvent(QApplication::focusWidget(), &unkept);
                EXPECT_TRUE(X11Keys::WaitUntil(
                    [&sheet] { return SpreadCellText(*sheet.ss, 2, 1) == QLatin1String("abcd"); }, 5000))
                    << "the keys after the box never came";
                told = answer.texts();
            }
            EXPECT_TRUE(ClientKeys::Type(QStringLiteral("5\t")));
            cells = QStringList{SpreadCellText(*sheet.ss, 1, 1), SpreadCellText(*sheet.ss, 2, 1),
                                SpreadCellText(*sheet.ss, 2, 2)};
            ThrowingAway([&] { QTest::mouseClick(sheet.cmdCancel, Qt::LeftButton); });
        });
        const NoWindowLeftWaiting waiting;
        const X11Keys::Typist typist(X11Keys::Typing(QStringLiteral(" Red Cross\t")),
                                     std::chrono::milliseconds(pace == Pace::Apart ? 20 : 1));
        ASSERT_TRUE(typist.started());
        ASSERT_TRUE(X11Keys::WaitUntil([&] { return opened > 0 && !QApplication::activeModalWidget(); }, 10000));
        EXPECT_EQ(cells, (QStringList{"Red Cross", "abcd", "5"}));
        EXPECT_EQ(told.size(), 1);
        // The window behind takes keys again, and none held comes back.
        EXPECT_TRUE(X11Keys::WaitForKeyboard(window));
        EXPECT_TRUE(TypeThroughX11(QStringLiteral("\t")));
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Cash Contributions closed by the window manager (ctest
// categories_shell_keyboard_openbox) with 999 typed over United Way's 50
// and the cell's edit left open: by Alt+F4, the window manager's key, and
// by the message a click on its close box sends. Each asks; No by Enter,
// Esc and a click keeps the edit's text, the digit typed next landing in
// it, and Yes closes the sheet, 50 kept. (It closed without a word.)
TEST_F(KeysAfterAWindowTest, TheWindowManagersCloseOfASheetAsksAboutAnOpenEdit)
{
    if (qEnvironmentVariableIsEmpty("PELORY_TEST_WINDOW_MANAGER"))
        GTEST_SKIP() << "closed by a window manager (categories_shell_keyboard_openbox)";
    NewFile();
    QPushButton *details = CashContributionsOfUnitedWay();
    ASSERT_NE(details, nullptr);
    // Each way waits for the question, or for the sheet to close.
    const auto asking = [](std::function<bool(QWidget &)> close) {
        return [close](QWidget &sheet) {
            bool asked = false;
            const AsABoxShows question([&asked] { asked = true; });
            ASSERT_TRUE(close(sheet));
            EXPECT_TRUE(X11Keys::WaitUntil([&] { return asked || !sheet.isVisible(); }, 5000))
                << "neither asked nor closed";
        };
    };
    const DiscardQuestion::Way ways[] = {
        {"Alt+F4", asking([](QWidget &) { return X11Keys::Send(std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>>{{X11Keys::AltL, X11Keys::F4}}, Pace::AtOnce); })},
        {"the close box's message", asking([](QWidget &sheet) { return X11Keys::CloseAsTheWindowManager(&sheet); })},
    };
    for (const DiscardQuestion::Way &way : ways) {
        SCOPED_TRACE(way.first);
        DiscardQuestion::Left left;
        WhenOpen<frmGenericSS>([&](frmGenericSS &sheet) {
            EXPECT_TRUE(X11Keys::WaitForKeyboard(&sheet)) << "the sheet never took the keyboard";
            SpreadKeys::Click(*sheet.ss, 1, 2);
            EXPECT_TRUE(ClientKeys::Type(QStringLiteral("999")));
            left = DiscardQuestion::Leave(sheet, way, [] { ClientKeys::Type(QStringLiteral("7")); }, [] {
                auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                return edit ? edit->text() : QStringLiteral("(no edit)");
            });
            if (sheet.isVisible())
                ThrowingAway([&] { QTest::mouseClick(sheet.cmdCancel, Qt::LeftButton); });
        });
        const NoWindowLeftWaiting waiting;
        QTest::mouseClick(details, Qt::LeftButton);
        EXPECT_TRUE(left.closed);
        EXPECT_EQ(left.texts, QStringList(4, QStringLiteral("Discard the changes to Cash Contributions?")));
        EXPECT_EQ(left.kept, (QStringList{"9997", "99977", "999777"}));
        EXPECT_EQ(CashRows(), QStringList{"United Way|50"});
    }
}

// Esc held a second in Cash Contributions with a row typed: its press asks
// "Discard the changes to Cash Contributions?", and the X server's repeats
// of it (from 660 ms, every 40 ms) are no answer to the question (nor ask
// it again), without a beep each; released, "n" answers No and the sheet
// keeps the row. (The first repeat answered No, the next one asked again.)
TEST_F(KeysAfterAWindowTest, AnEscHeldThroughTheQuestionItRaisedIsNoAnswer)
{
    NewFile();
    QPushButton *details = CashContributions();
    ASSERT_TRUE(details && details->isVisible());
    std::optional<X11Keys::HeldDown> esc;
    QElapsedTimer held;
    QStringList told, cells;
    WhenOpen<frmGenericSS>([&](frmGenericSS &sheet) {
        EXPECT_TRUE(X11Keys::WaitForKeyboard(&sheet)) << "the sheet never took the keyboard";
        SpreadKeys::Click(*sheet.ss, 1, 1);
        EXPECT_TRUE(ClientKeys::Type(QStringLiteral("United Way\t50\t")));
        X11Keys::Bells bells;
        {
            RealBoxes::OnScreen onScreen([&](QMessageBox &box) {
                X11Keys::WaitUntil([&] { return held.elapsed() >= 1000; }, 2000);
                EXPECT_TRUE(box.isVisible()) << "a repeat answered the question";
                esc.reset();
                X11Keys::Press('n');
            });
            esc.emplace(X11Keys::Escape);
            held.start();
            EXPECT_TRUE(X11Keys::WaitUntil(
                [&] { return !esc && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }, 5000));
            told = onScreen.texts();
        }
        EXPECT_EQ(bells.rung(), 0);
        EXPECT_TRUE(sheet.isVisible());
        cells = QStringList{SpreadCellText(*sheet.ss, 1, 1), SpreadCellText(*sheet.ss, 1, 2)};
        ThrowingAway([&] { QTest::mouseClick(sheet.cmdCancel, Qt::LeftButton); });
    });
    const NoWindowLeftWaiting waiting;
    QTest::mouseClick(details, Qt::LeftButton);
    EXPECT_EQ(told, QStringList{"Discard the changes to Cash Contributions?"});
    EXPECT_EQ(cells, (QStringList{"United Way", "50"}));
}

// Ctrl+S on a new client's file and the keys typed after it, quickly: the
// name window takes them all, and the file is saved with them. With the
// surname left out, the window's refusal takes no Enter typed before it
// showed; answered once on screen, with the rest typed at once after the
// answer, the window takes the rest.
TEST_F(KeysAfterAWindowTest, TheNameWindowOfFileSaveTakesTheKeysTypedAfterCtrlS)
{
    const TypedAhead cases[] = {
        {"the name, surname and number", QStringLiteral("Ann\tLee\t123456789\r"), QString(), {}},
        {"the surname left out", QStringLiteral("Ann\r\r"), QStringLiteral("\rLee\t123456789\r"),
         {"You must provide first and last names and SSN or press Cancel to quit."}},
    };
    for (const Pace pace : Paces) {
        for (const auto &typed : cases) {
            SCOPED_TRACE(std::string(typed.name) + ", " + X11Keys::PaceName(pace));
            NewFile();
            const NoWindowLeftWaiting waiting;
            QStringList told;
            {
                RealBoxes::OnScreen answer([&](QMessageBox &) { X11Keys::Send(typed.afterBox, pace); });
                std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>> keys{{X11Keys::ControlL, 's'}};
                for (const auto &key : X11Keys::Typing(typed.ahead))
                    keys.push_back(key);
                ASSERT_TRUE(X11Keys::Send(keys, pace));
                EXPECT_TRUE(X11Keys::WaitUntil([this] { return cd->TPName() == QLatin1String("Ann Lee"); }, 10000))
                    << cd->TPName().toStdString();
                told = answer.texts();
            }
            EXPECT_EQ(told, typed.told);
            EXPECT_EQ(cd->TpSSN(), QStringLiteral("123-45-6789"));
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

// A panel change and the keys typed at once after it, ahead of the panel's
// showing: Ctrl+PgDn and Ctrl+PgUp, a question's "y" and Ctrl+PgDn onto
// the panel it opens, Ctrl+PgDn onto a grid's panel, and a list's Add
// Another by Space. Every key lands in the box the panel (or the new item)
// starts in, in order, none in the box left. (No click among them: under a
// window manager a click reaches the program after keys typed within a few
// milliseconds of it, as the manager passes it on late, whatever the
// program does.)
TEST_F(KeysAfterAWindowTest, KeysTypedAheadOfAPanelChangeLandInThePanelShown)
{
    using Keys = std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>>;
    const Keys down{{X11Keys::ControlL, X11Keys::PageDown}}, up{{X11Keys::ControlL, X11Keys::PageUp}};
    const struct {
        const char *name;
        int category;
        const char *question; // answered Yes first
        int panel;
        const char *from; // the control the keys start in
        Keys command;
        const char *to; // the box, or the grid, the rest lands in
        QString typed;
    } changes[] = {
        {"Ctrl+PgDn", CategoryCatalog::Personal, "oppTpBlind", 0, "txtTpName", down, "txtStreet", QStringLiteral("Elm")},
        {"Ctrl+PgUp", CategoryCatalog::Personal, "oppTpBlind", 2, "txtStreet", up, "txtTpName", QStringLiteral("Ann")},
        {"a question's y, then Ctrl+PgDn", CategoryCatalog::Employment, "oppBusinessIncome", 0, "oppReceiveW2",
         Keys{{0, 'y'}, {X11Keys::ControlL, X11Keys::PageDown}}, "txtEmployerName", QStringLiteral("Acme")},
        {"Ctrl+PgDn onto a grid", CategoryCatalog::Deductions, "oppMedExp", 0, "oppPerPrTx", down, "ssMedicalExp",
         QStringLiteral("120")},
        {"Add Another by Space", CategoryCatalog::Employment, "oppReceiveW2", 1, "cmdW2Add", Keys{{0, ' '}},
         "txtEmployerName", QStringLiteral("Acme")},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.name);
        NewFile();
        DeclaredCategoryForm *form = Category(change.category, change.question, change.panel);
        ASSERT_NE(form, nullptr);
        auto *from = form->ControlAs<QWidget>(QLatin1String(change.from));
        ASSERT_TRUE(from && from->isVisible());
        if (auto *button = from->findChild<QPushButton *>())
            from = button;
        from->setFocus();
        ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
        const X11Keys::Arrivals arrivals;
        Keys keys = change.command;
        for (const auto &key : X11Keys::Typing(change.typed))
            keys.push_back(key);
        ASSERT_TRUE(X11Keys::Send(keys, Pace::AtOnce));
        EXPECT_TRUE(arrivals.waitFor({keys.back().second}));
        auto *to = form->ControlAs<QWidget>(QLatin1String(change.to));
        ASSERT_NE(to, nullptr);
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        EXPECT_TRUE(edit && (edit == to || to->isAncestorOf(edit)))
            << "the focus is in " << (edit ? edit->objectName().toStdString() : "no box");
        EXPECT_EQ(edit ? edit->text() : QString(), change.typed);
        if (auto *box = qobject_cast<QLineEdit *>(from)) {
            EXPECT_EQ(box->text(), QString()) << "keys landed in the box left";
        }
    }
}

// A click on OK in Return to Accountant, then "y" and Enter typed 20 ms
// apart or at once, while the program is busy (read in one batch: Enter
// may press OK before the click arrives): the file is returned once, and the completion
// question takes neither key (each would answer it, Yes or No); the key
// typed once it is on screen answers it (Esc, No), and no image is written
// (as the closing message says).
TEST_F(KeysAfterAWindowTest, TheCompletionQuestionTakesNoKeyTypedBeforeItShowed)
{
    for (const Pace pace : {Pace::Apart, Pace::AtOnce}) {
        SCOPED_TRACE(X11Keys::PaceName(pace));
        QTemporaryDir destination;
        const QStringList told = ReturnAFile(
            destination.path(), [pace] { X11Keys::Send(QStringLiteral("y\r"), pace); },
            [](QMessageBox &) { X11Keys::Press(X11Keys::Escape); });
        ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told.at(0).startsWith(QStringLiteral("Pelory file (Ann Lee) is not complete.")));
        EXPECT_EQ(told.at(1), QStringLiteral("These files were not returned:\n\npl000001.pl1: it is not complete"));
        EXPECT_EQ(QDir(destination.path()).entryList(QDir::Files), QStringList());
        NoClientFiles();
    }
}

// A click on OK in Return to Accountant, and "y" and Enter typed 12 to 25
// ms apart by a hand of its own as the completion question shows, twenty
// times (twice outside the stress suite): the question is never answered by a key typed before a reader
// could have read it: it waits (and is answered "y" once it has been seen)
// or a "y" answers it, and the file is returned every time. (The "y" came
// before the question's first paint and was dropped, the Enter a few
// milliseconds after it and answered No: "These files were not returned:
// ... it is not complete".) A trial whose hand was held up past a reader's
// reaction proves nothing and is typed again.
TEST_F(KeysAfterAWindowTest, TheCompletionQuestionIsNeverAnsweredByAKeyTypedUnseen)
{
    const int wanted = Trials(20);
    int trials = 0;
    for (int attempt = 0; trials < wanted && attempt < 2 * wanted; ++attempt) {
        const std::chrono::milliseconds gap(12 + attempt % 14);
        SCOPED_TRACE("keys " + std::to_string(gap.count()) + " ms apart, attempt " + std::to_string(attempt));
        QTemporaryDir destination;
        std::optional<X11Keys::Typist> hand;
        const AsABoxShows typed([&] { hand.emplace(X11Keys::Typing(QStringLiteral("y\r")), gap); });
        WhenOpen<frmComments>([](frmComments &comments) { QTest::mouseClick(comments.cmdContinue, Qt::LeftButton); });
        const QStringList told = ReturnAFile(destination.path(), [] {}, [](QMessageBox &box) {
            if (box.text().contains(QLatin1String("Do you still want to return")))
                X11Keys::Press('y');
            else
                X11Keys::Press(X11Keys::Escape);
        });
        ASSERT_TRUE(hand && hand->started());
        // (Keys typed within 150 ms of the box's showing are typed within a
        // reader's reaction after it reached the screen.)
        const bool unseen = hand->Finish() < std::chrono::milliseconds(150);
        NoClientFiles();
        if (HasFailure())
            return; // (a failure ends the trials: each would wait as long)
        if (!unseen)
            continue;
        ++trials;
        ExpectReturned(told, destination);
    }
    EXPECT_EQ(trials, wanted);
}

// Enter pressed as the completion question shows and held a second, the
// server repeating it from 660 ms on: the press, typed before the question
// was on screen, is dropped with a beep, and its repeats with it, without
// one, until its release, also those that come once a reader could have
// read the question (the first of them answered it No, and the next the box
// after it); "y" pressed after the release answers it Yes, and the file is
// returned.
TEST_F(KeysAfterAWindowTest, AHeldEnterAnswersNoQuestion)
{
    QTemporaryDir destination;
    std::optional<X11Keys::HeldDown> enter;
    QElapsedTimer held;
    X11Keys::Bells bells;
    const AsABoxShows pressed([&] {
        enter.emplace(X11Keys::Return);
        held.start();
    });
    WhenOpen<frmComments>([](frmComments &comments) { QTest::mouseClick(comments.cmdContinue, Qt::LeftButton); });
    const QStringList told = ReturnAFile(destination.path(), [] {}, [&](QMessageBox &box) {
        if (!box.text().contains(QLatin1String("Do you still want to return"))) {
            X11Keys::Press(X11Keys::Escape);
            return;
        }
        X11Keys::WaitUntil([&] { return held.elapsed() >= 1000; }, 2000);
        enter->release();
        X11Keys::Press('y');
    });
    ASSERT_TRUE(enter && held.isValid());
    EXPECT_EQ(bells.rung(), 1);
    ExpectReturned(told, destination);
    NoClientFiles();
}

// The completion question on screen, "y" and Enter typed 20 ms apart or
// at once: "y" answers it Yes, and the file is returned; the Enter waits
// for the letter's click and answers no question typed before it showed.
// (The Enter answered the question No while Yes was only shown pressed:
// the file was not returned and the "y" lost.)
TEST_F(KeysAfterAWindowTest, TheCompletionQuestionsLetterAnswersIt)
{
    for (const Pace pace : {Pace::Apart, Pace::AtOnce}) {
        SCOPED_TRACE(X11Keys::PaceName(pace));
        QTemporaryDir destination;
        WhenOpen<frmComments>([](frmComments &comments) { QTest::mouseClick(comments.cmdContinue, Qt::LeftButton); });
        const QStringList told = ReturnAFile(destination.path(), [] {}, [pace](QMessageBox &box) {
            if (box.text().contains(QLatin1String("Do you still want to return")))
                X11Keys::Send(QStringLiteral("y\r"), pace);
            else
                X11Keys::Press(X11Keys::Escape);
        });
        ExpectReturned(told, destination);
        NoClientFiles();
    }
}

// The taxpayer list at start, with Enter, the number and Enter typed
// quickly: Enter opens the number window, which takes the number, and Enter
// there opens the file. A wrong number's refusal takes no Enter typed
// before it showed; answered once on screen, with the number and Enter
// typed at once after the answer, the number window takes them.
TEST_F(KeysAfterAWindowTest, TheNumberWindowTakesTheKeysTypedAfterTheList)
{
    const TypedAhead cases[] = {
        {"the number", QStringLiteral("\r123456789\r"), QString(), {}},
        {"a wrong number", QStringLiteral("\r12345\r\r"), QStringLiteral("\r123456789\r"),
         {"Invalid Social Security Number entered.  Please try again."}},
    };
    for (const Pace pace : Paces) {
        for (const auto &typed : cases) {
            SCOPED_TRACE(std::string(typed.name) + ", " + X11Keys::PaceName(pace));
            const QString ann = ClientFile(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("123-45-6789"));
            ClientFile(QStringLiteral("Bo"), QStringLiteral("Kim"), QStringLiteral("222-33-4444"));
            window->activateWindow();
            ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
            WhenOpen<frmReturns>([&](frmReturns &list) {
                EXPECT_TRUE(X11Keys::WaitForKeyboard(&list));
                list.lstReturns->setCurrentRow(0);
                X11Keys::Send(typed.ahead, pace);
            });
            QStringList told;
            {
                const NoWindowLeftWaiting waiting;
                RealBoxes::OnScreen answer([&](QMessageBox &) { X11Keys::Send(typed.afterBox, pace); });
                window->findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
                EXPECT_TRUE(X11Keys::WaitUntil([&] { return cd->FileName() == ann; }, 10000))
                    << cd->FileName().toStdString();
                told = answer.texts();
            }
            EXPECT_EQ(told, typed.told);
            CloseFile();
            NoClientFiles();
        }
    }
}

// Alt+F and R, C or X, then Enter, typed 20 ms apart or at once on a
// changed file while the program is busy: Return to Accountant, Close and Exit first ask "Save
// changes to tax data?", which takes no Enter typed before it showed (its
// Yes would save and close the file); the key typed once it is on screen
// answers it (Esc, Cancel), and the file stays open.
TEST_F(KeysAfterAWindowTest, TheFileMenusQuestionTakesNoEnterTypedBeforeItShowed)
{
    for (const char command : {'r', 'c', 'x'}) {
        for (const Pace pace : {Pace::Apart, Pace::AtOnce}) {
            SCOPED_TRACE(std::string("Alt+F ") + command + ", " + X11Keys::PaceName(pace));
            NewFile();
            cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
            cd->SetTpSSN(QStringLiteral("123-45-6789"));
            const QString file = cd->FileName();
            const NoWindowLeftWaiting waiting;
            QStringList told;
            {
                RealBoxes::OnScreen answer([](QMessageBox &) { X11Keys::Press(X11Keys::Escape); });
                ASSERT_TRUE(X11Keys::Send({{X11Keys::AltL, 'f'}, {0, X11Keys::KeySym(command)}, {0, X11Keys::Return}},
                                          pace));
                EXPECT_TRUE(X11Keys::WaitUntil(
                    [&] { return !answer.texts().isEmpty() && !QApplication::activeModalWidget(); }, 10000));
                told = answer.texts();
            }
            EXPECT_EQ(told, QStringList{"Save changes to tax data?"});
            EXPECT_EQ(cd->FileName(), file);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

// Keys typed 12 ms apart, as a fast typist goes on typing, each through the
// X server; the keyboard's modifier (0: none) held for the first.
using KeyList = std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>>;

bool TypeApart(const KeyList &keys)
{
    for (const auto &key : keys) {
        QTest::qSleep(12);
        if (!X11Keys::Send(KeyList{key}, Pace::AtOnce))
            return false;
    }
    return true;
}

// The ways a client saves, each pressed or clicked as a client does.
struct SaveWay {
    const char *name;
    std::function<bool(frmMain &)> save;
};

const SaveWay SaveWays[] = {
    {"Ctrl+S", [](frmMain &) { return X11Keys::Send(KeyList{{X11Keys::ControlL, 's'}}, Pace::AtOnce); }},
    {"Alt+F then S", [](frmMain &) { return X11Keys::Send(KeyList{{X11Keys::AltL, 'f'}, {0, 's'}}, Pace::Hand); }},
    {"File > Save with the mouse",
     [](frmMain &main) {
         QMenuBar *bar = main.menuBar();
         auto *file = main.findChild<QMenu *>(QStringLiteral("mnuFile"));
         auto *save = main.findChild<QAction *>(QStringLiteral("mnuFileSave"));
         if (!bar || !file || !save)
             return false;
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
         if (!X11Keys::WaitUntil([file] { return file->isVisible(); }, 5000))
             return false;
         QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(save).center());
         return true;
     }},
};

// A save leaves the screen as it is, whichever way it is made. In the
// medical expenses, rows 9 and 11 both "Pharmacy 100": row 11's amount
// changed to 120 (its edit open), the save, then 9 and Tab typed 12 ms
// apart: the 9 lands in row 11, never in row 9, and the file holds what
// was typed. The Occupation box's Welder, the save, then x, y and z typed
// 12 ms apart: the box holds Welderxyz, none lost.
TEST_F(KeysAfterAWindowTest, ASaveLeavesTheScreenAsItIsAndLosesNoKeyTypedAfterIt)
{
    const int amount = 4; // the taxpayer's amount on a single return
    for (const SaveWay &way : SaveWays) {
        SCOPED_TRACE(way.name);
        NewFile();
        auto *personal = dynamic_cast<DeclaredCategoryForm *>(Shell::gCategories().Form(0)->Loaded());
        ASSERT_NE(personal, nullptr);
        ClientKeys::Type(QStringLiteral("Ann\tLee"));
        auto *ssn = personal->ControlAs<NumberBox>(QStringLiteral("sitxTpSSN"));
        ASSERT_NE(ssn, nullptr);
        QTest::mouseClick(ssn->findChild<QLineEdit *>(), Qt::LeftButton);
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("123456789")));
        const QString file = cd->FileName();

        const QPointer<QLineEdit> occupation = personal->ControlAs<QLineEdit>(QStringLiteral("txtTpOccup"));
        ASSERT_NE(occupation, nullptr);
        QTest::mouseClick(occupation, Qt::LeftButton);
        ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("Welder")));
        ASSERT_TRUE(way.save(*window));
        ASSERT_TRUE(TypeApart(X11Keys::Typing(QStringLiteral("xyz"))));
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return occupation && occupation->text() == QLatin1String("Welderxyz"); },
                                       5000));
        ASSERT_FALSE(occupation.isNull()) << "the form was made anew";
        EXPECT_EQ(QApplication::focusWidget(), occupation.data());

        DeclaredCategoryForm *deductions = Category(CategoryCatalog::Deductions, "oppMedExp", 3);
        ASSERT_NE(deductions, nullptr);
        auto *grid = deductions->findChild<Spread *>(QStringLiteral("ssMedicalExp"));
        ASSERT_TRUE(grid && grid->isVisible());
        for (const int row : {9, 11}) {
            SpreadKeys::TypeAt(*grid, row, 1, QStringLiteral("Pharmacy\t"));
            SpreadKeys::TypeAt(*grid, row, amount, QStringLiteral("100\t"));
        }
        SpreadKeys::Click(*grid, 11, amount);
        ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("120")));
        const QPointer<Spread> shown = grid;
        ASSERT_TRUE(way.save(*window));
        ASSERT_TRUE(TypeApart(X11Keys::Typing(QStringLiteral("9\t"))));
        const auto medical = [] {
            CategoryForm *form = Shell::gCategories().Form(CategoryCatalog::Deductions)->Loaded();
            return form ? form->Widget()->findChild<Spread *>(QStringLiteral("ssMedicalExp")) : nullptr;
        };
        EXPECT_TRUE(X11Keys::WaitUntil(
            [&] { return medical() && SpreadCellText(*medical(), 11, amount) == QLatin1String("9"); }, 5000));
        EXPECT_FALSE(shown.isNull()) << "the form was made anew";
        grid = medical();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(SpreadCellText(*grid, 9, amount), QStringLiteral("100"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // Read back: saved once more and closed (nothing changed: no question).
        ASSERT_TRUE(ClientKeys::Control('s'));
        window->FileClose();
        ASSERT_TRUE(cd->FileName().isEmpty());
        ASSERT_TRUE(cd->FileOpen(file, false));
        EXPECT_EQ(QueryRows(cd->CurrentDatabase(),
                            QStringLiteral("SELECT [Occupation] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'")),
                  QStringList{"Welderxyz"});
        EXPECT_EQ(QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT [Amount - T] FROM [3 Column TSJ] "
                                                                  "WHERE [Description] = 'Pharmacy'")),
                  (QStringList{"100", "9"}));
        cd->FileClose(false);
    }
}

// Ctrl+P, then Alt+A (Select All) and Enter typed at once, or by hand, in
// the print window: the Enter waits for Select All's click, which turns on
// OK, the default, and presses it: the organizer prints (it asks for the
// PDF file, here cancelled). (The Enter came while Select All was shown
// pressed, before its click, and did nothing.)
TEST_F(KeysAfterAWindowTest, AltAAndEnterTypedAtOnceInThePrintWindowPrint)
{
    const QString printer = Shell::gModes().PrinterName;
    Shell::gModes().PrinterName = ProgramPrinter::PdfFileEntry();
    for (const Pace pace : Paces) {
        SCOPED_TRACE(X11Keys::PaceName(pace));
        NewFile();
        DialogScript script;
        script.cancelFile();
        const NoWindowLeftWaiting waiting;
        bool shown = false;
        WhenOpen<frmPrint>([&](frmPrint &print) {
            shown = true;
            EXPECT_TRUE(X11Keys::WaitForKeyboard(&print)) << "the print window never took the keyboard";
            ASSERT_TRUE(X11Keys::Send({{X11Keys::AltL, 'a'}, {0, X11Keys::Return}}, pace));
            EXPECT_TRUE(X11Keys::WaitUntil([&print] { return !print.isVisible(); }, 5000))
                << "the Enter did not print";
        });
        ASSERT_TRUE(X11Keys::Press('p', true));
        EXPECT_TRUE(X11Keys::WaitUntil([&] { return shown && !QApplication::activeModalWidget(); }, 10000));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Print to PDF File"));
    }
    Shell::gModes().PrinterName = printer;
}

// The main window has the keyboard as it opens, with no window manager to
// give it: Ctrl+N, the first key a client types, makes a new file.
TEST_F(KeysAfterAWindowTest, TheMainWindowHasTheKeyboardAsItOpens)
{
    ASSERT_TRUE(X11Keys::WaitForKeyboard(window)) << "the keyboard never came to the window";
    ASSERT_TRUE(X11Keys::Press('n', true));
    EXPECT_TRUE(X11Keys::WaitUntil([this] { return !cd->FileName().isEmpty(); }, 5000));
}

// A window of the organizer's menus and what is typed for it, all typed at
// once with the menu's keys, as a client types ahead of the screen.
struct AheadOfAWindow {
    const char *name;
    // Run before the keys, on a new file with the first-name box focused.
    std::function<void()> before;
    KeyList keys;
    // The keys typed at once as each message box is on screen (its number,
    // from 0), answering it.
    std::function<QString(int)> answer;
    QStringList told;
    // The window's name, and what is done as it shows (none: nothing).
    const char *window;
    std::function<void(QWidget &)> shown;
    // Whether the keys did what the client meant; then "Jo" typed lands in
    // the first-name box (when there is one).
    std::function<bool()> done;
};

// Each window of the menus other than the categories' forms, its keys
// typed at once with the command: the notes take a note, Esc and a "y"
// typed before "Discard the changes to Notes ...?" showed (which "y" would
// answer Yes), and after its No and more typed at once, the note is whole;
// the checklist takes an answer's letter and Esc, its question not answered
// by the "y" typed before it; the year viewer and About close by the Esc
// typed with them; Import TXF File takes the file's name and Enter, and the
// Enter and "n" typed before its two boxes showed answer neither. Keys typed
// after each go to the first-name box.
TEST_F(KeysAfterAWindowTest, KeysTypedAheadOfTheMenusWindowsLandInThemAndAnswerNoQuestionUnseen)
{
    const auto with = [](KeyList keys, const QString &text, const KeyList &after = {}) {
        for (const auto &key : X11Keys::Typing(text))
            keys.push_back(key);
        keys.insert(keys.end(), after.begin(), after.end());
        return keys;
    };
    const auto name = [this] {
        CategoryForm *personal = cd->FileName().isEmpty() ? nullptr : Shell::gCategories().Form(0)->Loaded();
        return personal ? personal->Widget()->findChild<QLineEdit *>(QStringLiteral("txtTpName")) : nullptr;
    };
    const auto checklist = [this] {
        return QueryRows(cd->CurrentDatabase(),
                         QStringLiteral("SELECT [Answer] FROM [Questions] WHERE [TextFormID] = 'Cheklist'"));
    };
    QStringList answers;
    QString note;
    // (Its name is typed: no character but a letter needs Shift.)
    QTemporaryDir txf(QStringLiteral("/tmp/txfXXXXXX"));
    const QString smith = txf.filePath(QStringLiteral("smith.txf"));
    QFile file(smith);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("V042\r\nAOrganizer test\r\nD12/31/2001\r\n^\r\nTS\r\nN460\r\nC1\r\nL1\r\n$50000.00\r\n^\r\n"
               "TS\r\nN260\r\nC1\r\nL1\r\nD04/15/2001\r\n$5\r\n^\r\nTS\r\nN460\r\nC2\r\nL1\r\n$\xef\xbc\x95\r\n^\r\n"
               "TS\r\nN460\r\nC3\r\nL1\r\n$1000.00\r\n^\r\n");
    file.close();
    const AheadOfAWindow windows[] = {
        {"Tools > Notes", [] {},
         with({{X11Keys::AltL, 't'}}, QStringLiteral("nCall bank"), {{0, X11Keys::Escape}, {0, 'y'}}),
         [](int) { return QStringLiteral("n now"); }, {"Discard the changes to Notes - Personal, Taxpayer?"}, "frmNotes",
         [&note](QWidget &window) {
             auto &notes = static_cast<frmNotes &>(window);
             X11Keys::WaitUntil([&] { return notes.txtNotes->toPlainText().size() >= 13; }, 5000);
             note = notes.txtNotes->toPlainText();
             X11Keys::Click(notes.cmdOK);
         },
         [&note] { return note == QLatin1String("Call bank now"); }},
        {"Options > Checklist", [&] { answers = checklist(); },
         with({{X11Keys::AltL, 'o'}}, QStringLiteral("cn"), {{0, X11Keys::Escape}, {0, 'y'}}),
         [](int box) { return box == 0 ? QStringLiteral("n") : QStringLiteral("y"); },
         {"Discard the changes to Checklist -  ?", "Discard the changes to Checklist -  ?"}, "",
         [](QWidget &window) {
             // After the No the answer typed is still shown; Esc asks again.
             auto &list = static_cast<frmChecklist &>(window);
             X11Keys::WaitUntil(
                 [&] {
                     return !list.cmbCheckList.isEmpty() &&
                            list.cmbCheckList.at(0)->currentText() == QLatin1String("Not sending") &&
                            !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                 },
                 5000);
             X11Keys::WaitUntil([] { return false; }, 300);
             X11Keys::Press(X11Keys::Escape);
         },
         [&] { return checklist() == answers; }},
        {"Tools > Calendar", [] {},
         with({{X11Keys::AltL, 't'}}, QStringLiteral("l"), {{0, X11Keys::Escape}}), [](int) { return QString(); }, {},
         "", {}, [] { return true; }},
        {"Help > About", [] {},
         {{X11Keys::AltL, 'h'}, {0, X11Keys::Up}, {0, X11Keys::Return}, {0, X11Keys::Escape}},
         [](int) { return QString(); }, {}, "", {}, [] { return true; }},
        {"File > Import TXF File",
         [this] {
             cd->FirmAllowImport = true;
             CloseFile();
             NoClientFiles();
         },
         with({{X11Keys::AltL, 'f'}}, QStringLiteral("t") + smith + QStringLiteral("\r\rn")),
         [](int box) { return box == 0 ? QStringLiteral("\r") : QStringLiteral("y"); },
         {QStringLiteral("Could not assign value.\nForm:  299\nGroup ID:  2991\nField:  State Income Tax Refund\n"
                         "Value:  04/15/2001"),
          QStringLiteral("An error occurred attempting to import the file ") + smith +
              QStringLiteral(".\n\nError: \t\tLine 22 of the file, \"$\uff15\", is an amount line whose amount is not a "
                             "number.\nProcedure: \tImportTXF\n\nContinue procedure?")},
         "", {},
         [this] {
             return !cd->FileName().isEmpty() &&
                    QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT [Taxable Wages] FROM [Form 352]")) ==
                        QStringList{"50000", "1000"};
         }},
    };
    for (const AheadOfAWindow &ahead : windows) {
        SCOPED_TRACE(ahead.name);
        NewFile();
        QLineEdit *box = name();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        ahead.before();
        ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
        const NoWindowLeftWaiting waiting;
        int boxes = 0;
        RealBoxes::OnScreen answer([&](QMessageBox &) { X11Keys::Send(ahead.answer(boxes++), Pace::AtOnce); });
        bool shown = false;
        if (ahead.shown) {
            WhenOpen<QDialog>([&](QDialog &dialog) {
                shown = true;
                ahead.shown(dialog);
            }, QString::fromLatin1(ahead.window));
        }
        ASSERT_TRUE(X11Keys::Send(ahead.keys, Pace::AtOnce));
        // (Waited for from the loops the command runs too: what is done is
        // asked once it has returned.)
        EXPECT_TRUE(X11Keys::WaitUntil(
            [&] {
                return (!ahead.shown || shown) && answer.texts().size() >= ahead.told.size() &&
                       !QApplication::activeModalWidget();
            },
            10000));
        EXPECT_EQ(answer.texts(), ahead.told);
        EXPECT_TRUE(ahead.done());
        if ((box = name())) {
            ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
            ASSERT_TRUE(TypeThroughX11(QStringLiteral("Jo")));
            // A key that has arrived may still be held for a window closing
            // as it came: it is the box's once given on.
            EXPECT_TRUE(X11Keys::WaitUntil([&] { return box->text() == QStringLiteral("Jo"); }, 5000))
                << box->text().toStdString();
        }
    }
    CloseFile();
    NoClientFiles();
}

} // namespace

namespace {

// File > New by Ctrl+N and by its menu (Alt+F, N), and a first name typed
// at once after it: the new file's first-name box takes the whole name,
// none of its letters lost as the file is made and its form shown. From the
// cover twenty and ten times, with a client's file open three times each
// (each twice outside the stress suite); the file open is closed first:
// unchanged, without a word; changed, "Save changes to tax data?" is asked,
// which none of the name typed before it showed answers (its "n" would be
// No), and the name typed at once after its No goes to the new file's box.
TEST_F(KeysAfterAWindowTest, KeysTypedRightAfterFileNewGoToTheNewFilesNameBox)
{
    using Keys = std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>>;
    const struct {
        const char *way;
        Keys keys;
        int trials;
    } ways[] = {{"Ctrl+N", {{X11Keys::ControlL, 'n'}}, 20}, {"Alt+F N", {{X11Keys::AltL, 'f'}, {0, 'n'}}, 10}};
    const struct {
        const char *name;
        bool open, changed;
    } froms[] = {{"the cover", false, false}, {"a file open", true, false}, {"a changed file open", true, true}};
    for (const auto &from : froms) {
        for (const auto &way : ways) {
            for (int trial = 0; trial < Trials(from.open ? 3 : way.trials); ++trial) {
                SCOPED_TRACE(std::string(from.name) + ", " + way.way + ", trial " + std::to_string(trial));
                CloseFile();
                NoClientFiles();
                if (from.open) {
                    // (No number: opened without its login.)
                    ASSERT_TRUE(window->OpenClientFile(
                        ClientFile(QStringLiteral("Ann"), QStringLiteral("Lee"), QString())));
                    if (from.changed) {
                        CategoryForm *personal = Shell::gCategories().Form(0)->Loaded();
                        auto *occupation =
                            personal ? personal->Widget()->findChild<QLineEdit *>(QStringLiteral("txtTpOccup"))
                                     : nullptr;
                        ASSERT_NE(occupation, nullptr);
                        QTest::mouseClick(occupation, Qt::LeftButton);
                        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("Welder")));
                    }
                }
                ASSERT_TRUE(X11Keys::WaitForKeyboard(window));
                const NoWindowLeftWaiting waiting;
                RealBoxes::OnScreen answer(
                    [](QMessageBox &) { X11Keys::Send(QStringLiteral("nAnnabel"), Pace::AtOnce); });
                Keys keys = way.keys;
                for (const auto &key : X11Keys::Typing(QStringLiteral("Annabel")))
                    keys.push_back(key);
                ASSERT_TRUE(X11Keys::Send(keys, Pace::AtOnce));
                QLineEdit *name = nullptr;
                EXPECT_TRUE(X11Keys::WaitUntil(
                    [&] {
                        CategoryForm *personal =
                            cd->FileName().isEmpty() ? nullptr : Shell::gCategories().Form(0)->Loaded();
                        name = personal ? personal->Widget()->findChild<QLineEdit *>(QStringLiteral("txtTpName"))
                                        : nullptr;
                        return name && name->text() == QLatin1String("Annabel") && !QApplication::activeModalWidget();
                    },
                    5000))
                    << (name ? name->text().toStdString() : "(no name box)");
                EXPECT_EQ(answer.texts(), from.changed ? QStringList{"Save changes to tax data?"} : QStringList());
            }
        }
    }
    CloseFile();
    NoClientFiles();
}

// Holds the program up `ms` (once) as a request to close `window` reaches
// it, as a busy machine does.
class HeldUpAtClose : public QObject {
public:
    HeldUpAtClose(QWidget &window, int ms) : m_window(window), m_ms(ms) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Close)
            QThread::msleep(std::exchange(m_ms, 0));
        return false;
    }

private:
    QWidget &m_window;
    int m_ms;
};

// Alt+F4 held down a quarter of a second as a hand holds it, on Cash
// Contributions with a cell's edit open, twenty times (twice outside the
// stress suite), every other time with the program held up as the close
// reaches it, as on a busy machine: "American Red Cross" typed over United
// Way, and 999 over its 50. The question asks with the edit left as it
// was, and after its No (Enter, Esc, "n" or a click, in turn) the keys
// typed next are appended (" Inc", "1"). (Held up, the window system's
// wait for the keyboard to come back, which the window manager's key had
// taken, ran out before the question took it: the sheet counted as left for
// another program, its edit was taken and closed, and the keys after No
// replaced it: " Inc", "1".)
TEST_F(KeysAfterAWindowTest, AltF4OnASheetLeavesItsOpenEditAsItWasUntilAnswered)
{
    if (qEnvironmentVariableIsEmpty("PELORY_TEST_WINDOW_MANAGER"))
        GTEST_SKIP() << "closed by a window manager (categories_shell_keyboard_openbox)";
    NewFile();
    QPushButton *details = CashContributionsOfUnitedWay();
    ASSERT_NE(details, nullptr);
    const struct {
        const char *name;
        int col;
        QString typed, next;
    } edits[] = {{"a name", 1, QStringLiteral("American Red Cross"), QStringLiteral(" Inc")},
                 {"an amount", 2, QStringLiteral("999"), QStringLiteral("1")}};
    const std::pair<const char *, std::function<void(QMessageBox &)>> answers[] = {
        {"Enter", [](QMessageBox &) { X11Keys::Press(X11Keys::Return); }},
        {"Esc", [](QMessageBox &) { X11Keys::Press(X11Keys::Escape); }},
        {"n", [](QMessageBox &) { X11Keys::Press('n'); }},
        {"a click on No", [](QMessageBox &box) { X11Keys::Click(box.button(QMessageBox::No)); }},
    };
    for (int trial = 0; trial < Trials(20); ++trial) {
        const std::size_t by = std::size_t(trial) % std::size(answers);
        const auto &[answerName, answer] = answers[by];
        const int busy = trial % 2 == 0 ? 150 : 0;
        SCOPED_TRACE("No by " + std::string(answerName) + ", held up " + std::to_string(busy) + " ms, trial " +
                     std::to_string(trial));
        WhenOpen<frmGenericSS>([&](frmGenericSS &sheet) {
            EXPECT_TRUE(X11Keys::WaitForKeyboard(&sheet)) << "the sheet never took the keyboard";
            for (const auto &edit : edits) {
                SCOPED_TRACE(edit.name);
                SpreadKeys::Click(*sheet.ss, 1, edit.col);
                EXPECT_TRUE(ClientKeys::Type(edit.typed));
                QStringList told;
                {
                    std::optional<X11Keys::Typist> hand;
                    // Answered once Alt+F4 is let go (with Alt, Esc is the window manager's).
                    RealBoxes::OnScreen no(
                        [&](QMessageBox &box) {
                            hand->Finish();
                            answer(box);
                        },
                        by != 3); // (a click needs no keyboard)
                    bool asked = false;
                    const AsABoxShows question([&asked] { asked = true; });
                    const HeldUpAtClose heldUp(sheet, busy);
                    RealBoxes::FromEventLoop([&] {
                        using Keys = std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>>;
                        hand.emplace(Keys{{X11Keys::AltL, X11Keys::F4}}, std::chrono::milliseconds(0),
                                     std::chrono::milliseconds(250));
                        X11Keys::WaitUntil([&] { return asked || !sheet.isVisible(); }, 5000);
                    });
                    told = no.texts();
                }
                EXPECT_EQ(told, QStringList{"Discard the changes to Cash Contributions?"});
                if (!sheet.isVisible())
                    return;
                EXPECT_TRUE(X11Keys::WaitForKeyboard(&sheet)) << "the keyboard never came back";
                EXPECT_TRUE(ClientKeys::Type(edit.next));
                auto *open = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                EXPECT_EQ(open ? open->text() : QStringLiteral("(no edit) ") + SpreadCellText(*sheet.ss, 1, edit.col),
                          edit.typed + edit.next);
            }
            ThrowingAway([&] { QTest::mouseClick(sheet.cmdCancel, Qt::LeftButton); });
        });
        const NoWindowLeftWaiting waiting;
        QTest::mouseClick(details, Qt::LeftButton);
    }
    EXPECT_EQ(CashRows(), QStringList{"United Way|50"});
}

} // namespace
