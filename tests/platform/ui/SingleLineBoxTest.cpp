// A single-line box holds the text it shows: pasted line breaks become spaces.

#include "platform/ui/SingleLineBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(SingleLineBoxTest, PastedLineBreaksBecomeTheSpacesTheBoxShows)
{
    const struct {
        const char *pasted, *held;
    } cases[] = {
        {"Ann\r\nMarie", "Ann Marie"},
        {"Ann\nMarie\n", "Ann Marie "},
        {"Ann\rMarie", "Ann Marie"},
        {"Ann Marie", "Ann Marie"},
    };
    for (const auto &c : cases) {
        QLineEdit box;
        KeepOnOneLine(&box);
        box.show();
        box.setText(QStringLiteral("<>"));
        box.setCursorPosition(1);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        const QString expected = QStringLiteral("<") + QString::fromLatin1(c.held) + QStringLiteral(">");
        EXPECT_EQ(box.text(), expected) << c.pasted;
        EXPECT_EQ(box.cursorPosition(), expected.size() - 1) << c.pasted;
    }
}

} // namespace
