// The shell's windows that take typing ask before Esc, the close box or
// Cancel throws it away, as sheets and detail forms do: No keeps the window
// and what was typed (the keys typed next land there), Yes throws it away;
// with nothing typed the window closes at once.

#include "Categories/shell/returning/ReturnDialogs.h"
#include "Categories/shell/startup/StoppableBoxes.h"
#include "Categories/shell/taxpayers/frmGetTPName.h"
#include "KivControls/NumberBox.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/DiscardQuestion.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using DiscardQuestion::Typing;

class TypingWindowsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        cd->FileNew();
    }

    // The client comments note; empty when it holds no text.
    QString Comment()
    {
        auto rs = cd->CurrentDatabase().OpenRecordset(
            QStringLiteral("SELECT [Notes] FROM [Notes] WHERE [Category #] = 0 AND [Panel #] = 0 AND [Detail #] = -1"),
            dbOpenSnapshot);
        return rs->Eof() || rs->value(0).isNull() ? QString() : rs->value(0).toString();
    }

    // The client comments, Please phone me typed and . after each No.
    Typing<frmComments> Comments()
    {
        return {.open = [this] { frmComments::Show(*cd); },
                .box = [](frmComments &w) -> QWidget * { return w.txtComments; },
                .typed = QStringLiteral("Please phone me"),
                .next = QStringLiteral("."),
                .held = [](frmComments &w) { return w.txtComments->toPlainText(); }};
    }

    // The name window with Ann's first name, Le typed into the last name and
    // e after each No; first takes the first name it gives.
    static Typing<frmGetTPName> NameWindow(QString &first)
    {
        return {.open = [&first] {
                    frmGetTPName window;
                    window.SetTpName(QStringLiteral("Ann"), QString(), QString());
                    window.exec();
                    first = window.TpFirst;
                },
                .box = [](frmGetTPName &w) -> QWidget * { return w.txtTpLast; },
                .typed = QStringLiteral("Le"),
                .next = QStringLiteral("e"),
                .held = [](frmGetTPName &w) { return w.txtTpLast->text(); }};
    }

    static void Expect(const std::vector<DiscardQuestion::Left> &left, const QString &question, const QStringList &kept)
    {
        for (const DiscardQuestion::Left &way : left) {
            EXPECT_EQ(way.texts, QStringList(4, question));
            EXPECT_EQ(way.kept, kept);
            EXPECT_TRUE(way.closed);
        }
    }
};

TEST_F(TypingWindowsTest, ClientCommentsAskBeforeTheCommentGoes)
{
    const Typing<frmComments> comments = Comments();
    const auto ways = DiscardQuestion::Ways();
    Expect(DiscardQuestion::LeaveEveryWay(comments, ways), QStringLiteral("Discard the changes to Client Comments?"),
           {"Please phone me.", "Please phone me..", "Please phone me..."});
    EXPECT_EQ(Comment(), QString());
    EXPECT_TRUE(DiscardQuestion::EveryWayClosesUntouched(comments, ways));
}

// Delete, once the client says Yes (Enter), empties the comments and the
// keys typed next write the new ones.
TEST_F(TypingWindowsTest, KeysAfterDeletingTheCommentsWriteNewOnes)
{
    const Typing<frmComments> comments = Comments();
    QString kept;
    QStringList asked;
    DiscardQuestion::WhileOpen<frmComments>(comments, [&](frmComments &window) {
        ClientKeys::Type(comments.typed);
        {
            RealBoxes::OnScreen yes([](QMessageBox &box) {
                if (!RealBoxes::OnX11() || !X11Keys::Press(X11Keys::Return))
                    QTest::keyClick(&box, Qt::Key_Return);
            });
            RealBoxes::FromEventLoop([&] { QTest::mouseClick(window.cmdDelete, Qt::LeftButton); });
            asked = yes.texts();
        }
        ClientKeys::Type(QStringLiteral("Later"));
        kept = comments.held(window);
    });
    EXPECT_EQ(asked, QStringList{QStringLiteral("Are you sure you want to delete your comments?")});
    EXPECT_EQ(kept, QStringLiteral("Later"));
}

TEST_F(TypingWindowsTest, TheNumberAskedForAReturnGoesOnlyWhenTheClientSaysSo)
{
    // The number box takes the focus back from the question with its cursor
    // where it was: the digit typed after No goes on from there.
    QString number = QStringLiteral("(not asked)");
    const Typing<SSNSend> ssn{.open = [&] { number = SSNSend::Ask(*cd); },
                              .box = [](SSNSend &w) -> QWidget * { return w.sitxSSNEntry; },
                              .typed = QStringLiteral("1234"),
                              .next = QStringLiteral("5"),
                              .held = [](SSNSend &w) { return w.sitxSSNEntry->Text(); }};
    const auto ways = DiscardQuestion::Ways([](QWidget &w) -> QAbstractButton * { return static_cast<SSNSend &>(w).cmdSkip; });
    Expect(DiscardQuestion::LeaveEveryWay(ssn, ways), QStringLiteral("Discard the changes to Return to Accountant?"),
           {"123-45-", "123-45-5", "123-45-55"});
    EXPECT_EQ(number, QString());
    EXPECT_TRUE(DiscardQuestion::EveryWayClosesUntouched(ssn, ways));
}

TEST_F(TypingWindowsTest, TheNameWindowAsksBeforeTheNamesGo)
{
    QString first = QStringLiteral("(not asked)");
    const Typing<frmGetTPName> names = NameWindow(first);
    const auto ways =
        DiscardQuestion::Ways([](QWidget &w) -> QAbstractButton * { return static_cast<frmGetTPName &>(w).cmdCancel; });
    Expect(DiscardQuestion::LeaveEveryWay(names, ways), QStringLiteral("Discard the changes to Enter Taxpayer's Name?"),
           {"Lee", "Leee", "Leeee"});
    EXPECT_EQ(first, QString()); // Cancel: nothing taken
    EXPECT_TRUE(DiscardQuestion::EveryWayClosesUntouched(names, ways));
    EXPECT_EQ(first, QString());
}

// Told to stop by the system, the run's window gives way with what was typed
// in it: no one answers its question, and what was not saved goes with the
// stop anyway (the question answered No unattended held it, and the run never
// ended).
TEST_F(TypingWindowsTest, AWindowHoldingTypingGivesWayToAStop)
{
    QString first = QStringLiteral("(not asked)");
    bool closed = false;
    const Typing<frmGetTPName> names = NameWindow(first);
    DiscardQuestion::WhileOpen<frmGetTPName>(names, [&](frmGetTPName &window) {
        ClientKeys::Type(names.typed);
        ASSERT_EQ(names.held(window), names.typed);
        testing::internal::CaptureStderr();
        StoppableBoxes::GiveWay();
        testing::internal::GetCapturedStderr();
        Dialogs::setUnattended(false);
        closed = !window.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(first, QString());
}

} // namespace
