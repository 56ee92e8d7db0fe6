// A box of several lines (notes, comments) refuses a character the files
// returned to the accountant cannot hold, typed or pasted, with a word.

#include "platform/ui/ReturnedText.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/RealBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ReturnedTextTest, ANoteRefusesACharacterTheReturnedFilesCannotHold)
{
    QPlainTextEdit box;
    box.setPlainText(QStringLiteral("Łódź office"));
    KeepReturnable(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    box.moveCursor(QTextCursor::End);
    const auto type = [&box](const QString &text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&box, &press);
        }
        QApplication::processEvents();
    };
    const QString refusal = QStringLiteral("'%1' cannot be kept: the files returned to your accountant hold only "
                                           "the letters and signs of Western European languages.");
    DialogScript script;
    type(QStringLiteral(" – café €"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Łódź office – café €"));
    EXPECT_EQ(BoxesShownBy(script, 1, [&] { type(QStringLiteral("ş")); }), QStringList{refusal.arg("ş")});
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Łódź office – café €"));
    type(QStringLiteral("s"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Łódź office – café €s"));
    QApplication::clipboard()->setText(QStringLiteral("\nNguyễn"));
    EXPECT_EQ(BoxesShownBy(script, 1, [&] {
                  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
                  QApplication::processEvents();
              }),
              QStringList{refusal.arg("ễ")});
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Łódź office – café €s"));
}

// An Alt combination no menu or button takes types nothing in a note, as
// in a box of one line (X11 gives it its letter); AltGr (Ctrl+Alt on some
// keyboards) still types its character.
TEST(ReturnedTextTest, AnAltCombinationTypesNothingInANote)
{
    QPlainTextEdit box;
    KeepReturnable(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    QTest::keyClicks(&box, QStringLiteral("7"));
    QTest::keyClick(&box, Qt::Key_T, Qt::AltModifier);
    QTest::keyClick(&box, Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_5, Qt::AltModifier);
    QTest::keyClicks(&box, QStringLiteral("8"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("78"));
    QKeyEvent altGr(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("é"));
    QApplication::sendEvent(&box, &altGr);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("78é"));
}

// A refusal is judged as the key comes, before the box takes it: a key
// typed right after the refused one, before its box shows, lands; the
// refusal answered in a real box (a click on OK, Enter), the keys go on
// where they were, and the same character typed again is refused again.
TEST(ReturnedTextTest, TypingGoesOnAfterARefusal)
{
    using RealBoxes::Close;
    for (const Close close : {Close::ClickOk, Close::Enter}) {
        SCOPED_TRACE(RealBoxes::CloseName(close));
        QWidget window;
        auto *box = new QPlainTextEdit(&window);
        KeepReturnable(box);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Please call Mary"));
        RealBoxes::Answers answers(close);
        const auto type = [box](const QString &text) {
            QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QApplication::sendEvent(focus, &press);
        };
        RealBoxes::FromEventLoop([&] {
            type(QStringLiteral("Ł"));
            type(QStringLiteral("x"));
        });
        RealBoxes::FromEventLoop([&] { type(QStringLiteral("Ł")); });
        RealBoxes::FromEventLoop([&] { type(QStringLiteral("y")); });
        EXPECT_EQ(answers.texts().size(), 2);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("Please call Maryxy"));
        EXPECT_EQ(box->textCursor().position(), 18);
    }
}

} // namespace
