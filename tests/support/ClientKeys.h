#pragma once

// Keys and message boxes as a client meets them. Under an X display the keys
// go through the X server's keyboard to the window it sends them to, and a
// message box is the real one, answered with Enter on that keyboard (with no
// window manager, nothing but the program gives the keyboard back as the box
// closes); elsewhere the keys go to the focus widget and a script answers OK.

#include "platform/ui/DialogScript.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/X11Keys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <functional>
#include <optional>

namespace ClientKeys {

inline bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Types `keys`: digits and letters, "\t" for Tab.
inline bool Type(const QString &keys)
{
    for (const QChar c : keys) {
        if (OnX11()) {
            if (!(c == QLatin1Char('\t') ? X11Keys::Press(X11Keys::Tab) : TypeThroughX11(QString(c))))
                return false;
        } else if (QWidget *focus = QApplication::focusWidget()) {
            if (c == QLatin1Char('\t'))
                QTest::keyClick(focus, Qt::Key_Tab);
            else
                QTest::keyClicks(focus, QString(c));
        } else {
            return false;
        }
    }
    return true;
}

// Presses Ctrl and a lower-case letter.
inline bool Control(char letter)
{
    if (OnX11())
        return X11Keys::Press(X11Keys::KeySym(letter), true);
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QTest::keyClick(focus, letter, Qt::ControlModifier);
    return true;
}

// Clicks `widget` at `at` (its own coordinates): under X through the X
// server, as a hand does, and waits until the program has handled it.
inline bool Click(QWidget *widget, QPoint at)
{
    if (!OnX11()) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }
    bool released = false;
    struct Release : QObject {
        QWidget *widget;
        bool *released;
        Release(QWidget *w, bool *r) : widget(w), released(r) { qApp->installEventFilter(this); }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // (The widget under the pointer gets it: `widget` or one inside.)
            if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() &&
                (watched == widget || widget->isAncestorOf(static_cast<QWidget *>(watched))))
                *released = true;
            return false;
        }
    } release(widget, &released);
    return X11Keys::ClickAt(widget, at) && X11Keys::WaitUntil([&released] { return released; }, 5000);
}

// Answers each message box shown while it lives with Enter (OK): under X
// the real box, through the X server's keyboard (RealBoxes).
class Boxes {
public:
    Boxes()
    {
        if (OnX11())
            m_real.emplace(RealBoxes::Close::Enter);
    }

    // The texts of the boxes shown while `act` runs (a key, a click) and
    // told once it has returned (TellLater), `answers` of them expected:
    // off X a box more, or fewer, fails the running test
    // (DialogScriptGTest.h).
    QStringList During(int answers, const std::function<void()> &act)
    {
        if (m_real) {
            const qsizetype before = m_real->texts().size();
            act();
            TellWaiting();
            return m_real->texts().mid(before);
        }
        DialogScript script;
        for (int i = 0; i < answers; ++i)
            script.answer(vbOK);
        act();
        TellWaiting();
        QStringList texts;
        for (const DialogRecord &box : script.shown())
            texts << box.text;
        return texts;
    }

private:
    std::optional<RealBoxes::Answers> m_real;
};

} // namespace ClientKeys
