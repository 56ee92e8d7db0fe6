/*
 * Checks that KeptTextWidth gives the width a fresh QFontMetrics measures for the same font and
 * text, the empty text included, whatever was asked for in between.
 */
#include "platform/ui/TextWidths.h"

#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Kept widths are those QFontMetrics gives, whatever font asked before.
TEST(KeptTextWidth, EveryFontKeepsItsOwnWidths)
{
    QWidget widget;
    const QFont usual = widget.font();
    QFont larger = usual;
    larger.setPointSizeF(usual.pointSizeF() * 1.5);
    QFont bold = usual;
    bold.setBold(true);
    QFont fixed = usual;
    fixed.setFamily(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    const QStringList texts{"Yes", "No", "Miscellaneous", "Details...", ""};
    // The second pass repeats requests already made, and the usual font comes round again after
    // the others, so a width kept under the wrong font shows up.
    for (int pass = 0; pass < 2; ++pass)
        for (const QString &text : texts)
            for (const QFont &font : {usual, larger, bold, fixed, usual})
                EXPECT_EQ(KeptTextWidth(font, widget, text), QFontMetrics(font).horizontalAdvance(text))
                    << pass << " " << text.toStdString() << " " << font.key().toStdString();
}

} // namespace
