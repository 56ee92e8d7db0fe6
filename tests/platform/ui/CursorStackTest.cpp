/*
 * Checks that pushes, pops and a clear on one shared stack of cursor shapes show through as Qt's
 * override cursor, and that a scope guard which pushes and pops for its block survives the stack
 * being emptied under it.
 */
#include "platform/ui/CursorStack.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

Qt::CursorShape overrideShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor; // BitmapCursor: none
}

TEST(CursorStackTest, PushPopAndClearDriveTheOverrideCursor)
{
    CursorStack::push();
    CursorStack::push(Qt::ArrowCursor);
    EXPECT_EQ(CursorStack::depth(), 2);
    EXPECT_EQ(overrideShape(), Qt::ArrowCursor);
    CursorStack::pop();
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    {
        CursorGuard busy;
        EXPECT_EQ(CursorStack::depth(), 2);
        CursorStack::push(Qt::ArrowCursor);
        // Depth goes from 3 to 0 here while the guard is still alive, so its destructor pops an
        // empty stack.
        CursorStack::clear();
    }
    // The guard's pop on an empty stack does nothing.
    EXPECT_EQ(CursorStack::depth(), 0);
    EXPECT_EQ(CursorStack::current(), Qt::ArrowCursor);
    EXPECT_EQ(overrideShape(), Qt::BitmapCursor);
    {
        CursorGuard busy;
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(overrideShape(), Qt::BitmapCursor);
}

} // namespace
