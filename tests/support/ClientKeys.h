#pragma once

// Keys and message boxes as a client meets them. Under an X display the keys
// go through the X server's keyboard to the window it sends them to, and a
// message box is the real one, answered with Enter on that keyboard (with no
// window manager, nothing but the program gives the keyboard back as the box
// closes); elsewhere the keys go to the focus widget and a script answers OK.

#include "platform/ui/DialogScript.h"
#include "tests/support/X11Keys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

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

// Answers each message box shown while it lives with Enter (OK).
class Boxes {
public:
    Boxes()
    {
        if (!OnX11())
            return;
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { AnswerShown(); });
        m_timer.start();
    }

    // The texts of the boxes shown while `act` runs (a key, a click),
    // `answers` of them expected: off X a box more, or fewer, fails the
    // running test (DialogScriptGTest.h).
    QStringList During(int answers, const std::function<void()> &act)
    {
        const qsizetype before = m_texts.size();
        if (OnX11()) {
            const ScriptsSuspended real;
            act();
        } else {
            DialogScript script;
            for (int i = 0; i < answers; ++i)
                script.answer(vbOK);
            act();
            for (const DialogRecord &box : script.shown())
                m_texts << box.text;
        }
        return m_texts.mid(before);
    }

private:
    // A box that has the keyboard gets Enter; one that never gets it is
    // closed after a while, its text marked so.
    void AnswerShown()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_answered)
            return;
        if (box != m_waiting) {
            m_waiting = box;
            m_shown.start();
        }
        if (!X11Keys::HasKeyboard(box)) {
            if (m_shown.elapsed() > 3000) {
                m_answered = box;
                m_texts << QStringLiteral("(never took the keyboard) ") + box->text();
                box->reject();
            }
            return;
        }
        m_answered = box;
        m_texts << box->text();
        X11Keys::Press(X11Keys::Return);
    }

    QTimer m_timer;
    QPointer<QMessageBox> m_waiting;
    QPointer<QMessageBox> m_answered;
    QElapsedTimer m_shown;
    QStringList m_texts;
};

} // namespace ClientKeys
