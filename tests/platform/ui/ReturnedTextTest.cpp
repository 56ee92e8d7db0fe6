// A box of several lines (notes, comments) refuses a character the files
// returned to the accountant cannot hold, typed or pasted, with a word.

#include "platform/ui/ReturnedText.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/DialogScriptGTest.h"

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

} // namespace
