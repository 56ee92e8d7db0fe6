// A single-line box holds the text it shows: pasted line breaks become spaces;
// a text set longer than its limit is kept whole.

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

// The limit stays on typing: a longer text set is whole and grows no
// further; a shorter text set next takes typing up to the limit again.
TEST(SingleLineBoxTest, ATextSetLongerThanTheLimitIsKeptWholeAndTheLimitStaysOnTyping)
{
    QLineEdit box;
    box.setMaxLength(5);
    box.show();
    SetWholeText(&box, QStringLiteral("Lexington"));
    EXPECT_EQ(box.text(), QStringLiteral("Lexington"));
    box.setCursorPosition(int(box.text().size()));
    QTest::keyClicks(&box, QStringLiteral("KY"));
    EXPECT_EQ(box.text(), QStringLiteral("Lexington"));
    SetWholeText(&box, QStringLiteral("Ky"));
    box.setCursorPosition(2);
    QTest::keyClicks(&box, QStringLiteral("oto Japan"));
    EXPECT_EQ(box.text(), QStringLiteral("Kyoto"));
}

} // namespace
