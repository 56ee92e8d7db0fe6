#pragma once

// Real message boxes, answered as a client answers them: the box runs its
// own event loop (where a script answers at once, running none), and is
// closed by Enter, Space, Esc or a click on its OK button. Under an X
// display the keys go through the X server's keyboard once the box has it;
// elsewhere they are sent to the box.

#include "platform/ui/DialogRouting.h"
#include "platform/ui/DialogScript.h"
#include "tests/support/X11Keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace RealBoxes {

enum class Close { Enter, Space, Esc, ClickOk };

inline const char *CloseName(Close close)
{
    static const char *names[] = {"Enter", "Space", "Esc", "a click on OK"};
    return names[int(close)];
}

inline bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// While one lives, every message box shows for real, and `act` runs from
// the box's own loop once it is on screen, as a person answers it: under X
// once it has been exposed and, for an act that presses keys, the keyboard
// has come to it. A box that never does is closed after three seconds
// ("(never took the keyboard)" before its text). texts() are those of the
// boxes seen.
class OnScreen {
public:
    explicit OnScreen(std::function<void(QMessageBox &)> act, bool keys = true) : m_act(std::move(act)), m_keys(keys)
    {
        allowRealDialogs(true);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Seen(); });
        m_timer.start();
    }
    ~OnScreen() { allowRealDialogs(false); }
    OnScreen(const OnScreen &) = delete;
    OnScreen &operator=(const OnScreen &) = delete;

    const QStringList &texts() const { return m_texts; }

private:
    void Seen()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_seen || !box->isVisible())
            return;
        if (box != m_waiting) {
            m_waiting = box;
            m_shown.start();
        }
        if (OnX11()) {
            const QWindow *shown = box->windowHandle();
            if (m_keys ? !X11Keys::OnScreenWithKeyboard(box) : !(shown && shown->isExposed())) {
                if (m_shown.elapsed() > 3000) {
                    m_seen = box;
                    m_texts << QStringLiteral("(never took the keyboard) ") + box->text();
                    box->reject();
                }
                return;
            }
            X11Keys::SeenOnScreen();
        }
        m_seen = box;
        m_texts << box->text();
        m_act(*box);
    }

    std::function<void(QMessageBox &)> m_act;
    bool m_keys;
    ScriptsSuspended m_real;
    QTimer m_timer;
    QPointer<QMessageBox> m_waiting;
    QPointer<QMessageBox> m_seen;
    QElapsedTimer m_shown;
    QStringList m_texts;
};

// While one lives, every message box shows for real and is closed that way
// once it is on screen; texts() are those of the boxes closed.
class Answers {
public:
    explicit Answers(Close close) : m_onScreen([close](QMessageBox &box) { Answer(box, close); }, close != Close::ClickOk)
    {
    }

    const QStringList &texts() const { return m_onScreen.texts(); }

private:
    static void Answer(QMessageBox &box, Close close)
    {
        switch (close) {
        case Close::Enter:
            if (!OnX11() || !X11Keys::Press(X11Keys::Return))
                QTest::keyClick(&box, Qt::Key_Return);
            return;
        case Close::Space:
            // The box's focus is on its button.
            if (!OnX11() || !X11Keys::Press(X11Keys::KeySym(' ')))
                QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Space);
            return;
        case Close::Esc:
            if (!OnX11() || !X11Keys::Press(X11Keys::Escape))
                QTest::keyClick(&box, Qt::Key_Escape);
            return;
        case Close::ClickOk:
            if (QAbstractButton *ok = box.button(QMessageBox::Ok))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                box.reject();
            return;
        }
    }

    OnScreen m_onScreen;
};

// Runs `act` (keys, a paste, a click) from inside a running event loop, as
// the window system's events are handled (a box's own loop inside it is
// then a nested one), and returns once it has run, what it told later has
// been told, and no message box is left showing; at most ten seconds.
inline void FromEventLoop(const std::function<void()> &act)
{
    QEventLoop loop;
    bool done = false;
    int quiet = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!done || qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            quiet = 0;
        else if (++quiet >= 3)
            loop.quit();
    });
    QTimer::singleShot(0, &loop, [&] {
        act();
        done = true;
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
}

} // namespace RealBoxes
