/*
 * Translates a Qt key event into the numbers that the controls' key events carry: which key it
 * was, which modifiers were held and which character resulted. The three functions read nothing
 * but the event and keep no state, so they can be called in any order.
 */
#include "KivControls/VbKeys.h"

#include <QKeyEvent>

int VbKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    // Qt numbers its letter keys like the capital letters, whatever the Shift state, so the value
    // passes unchanged.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 65 to 90
    // Keypad digits have codes of their own: keypad 5 gives 96 + 5 = 101, the 5 of the main row
    // 53.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event->modifiers() & Qt::KeypadModifier) ? 96 + key - Qt::Key_0 : key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + key - Qt::Key_F1;
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return (event->modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (event->modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Period: return (event->modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash: return (event->modifiers() & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
    }
}

int VbShiftState(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    // The bits add up: Shift with Alt gives 1 + 4 = 5.
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

int VbKeyAscii(const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers m = event->modifiers();
    // Tested before Ctrl, so Ctrl+Alt+C types nothing, while Ctrl+C gives 67 - 65 + 1 = 3.
    if (m & Qt::AltModifier)
        return 0;
    if (m & Qt::ControlModifier)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? key - Qt::Key_A + 1
               : key == Qt::Key_Backspace         ? 127
                                                  : 0;
    // Settled by key before the text is looked at, because the filter below drops codes under 32
    // and would lose Backspace, Tab, Enter and Escape.
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete:
    case Qt::Key_Backtab: return 0;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}
