#pragma once

#include <Qt>

// The application's override cursor as a stack: each push shows a cursor
// over every window until the matching pop. Without a GUI application only
// the stack is kept.
class CursorStack {
public:
    static void push(Qt::CursorShape shape = Qt::WaitCursor);
    // Removes the top cursor; nothing happens on an empty stack.
    static void pop();
    // Removes every cursor this stack pushed.
    static void clear();
    static int depth();
    // The cursor on top, or the arrow when the stack is empty.
    static Qt::CursorShape current();
};

// Shows a cursor (the hourglass by default) for its lifetime.
class CursorGuard {
public:
    explicit CursorGuard(Qt::CursorShape shape = Qt::WaitCursor) { CursorStack::push(shape); }
    ~CursorGuard() { CursorStack::pop(); }
    CursorGuard(const CursorGuard &) = delete;
    CursorGuard &operator=(const CursorGuard &) = delete;
};
