/*
 * Checks that a YearView keeps its date when handed a null one and can render itself at its size
 * hint.
 */
#include "platform/ui/YearView.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(YearViewTest, HoldsItsDateAndPaints)
{
    YearView view;
    QSignalSpy changed(&view, &YearView::DateChanged);
    view.SetDate(QDate(2001, 4, 15));
    // A null date is ignored: no second DateChanged follows.
    view.SetDate(QDate());
    EXPECT_EQ(view.Date(), QDate(2001, 4, 15));
    EXPECT_EQ(changed.count(), 1);
    view.SetCaption(QStringLiteral("2001"));
    view.resize(view.sizeHint());
    QImage image(view.size(), QImage::Format_ARGB32);
    view.render(&image);
    EXPECT_FALSE(image.isNull());
}
