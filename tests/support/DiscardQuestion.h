#pragma once

// The question before a window throws typing away ("Discard the changes to
// <caption>?"), answered in a real message box as a client answers it:
// Enter and Esc take No, its default, and so does a click on No, each
// keeping the window with what was typed, the keys typed next landing in
// it; a click on Yes then throws the typing away. Under an X display the
// keys go through the X server's keyboard.

#include "platform/ui/DialogScript.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/X11Keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace DiscardQuestion {

// A way out of a window that would throw its typing away.
using Way = std::pair<const char *, std::function<void(QWidget &)>>;

inline void Escape(QWidget &)
{
    // Sent without waiting for its release, which the question takes.
    if (!RealBoxes::OnX11() || !X11Keys::Send(std::vector<std::pair<X11Keys::KeySym, X11Keys::KeySym>>{{0, X11Keys::Escape}}))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Esc, the close box (the window asked to close) and, where it has one,
// a click on its Cancel button.
inline std::vector<Way> Ways(QAbstractButton *(*cancel)(QWidget &) = nullptr)
{
    std::vector<Way> ways{{"Esc", Escape}, {"the close box", [](QWidget &window) { window.close(); }}};
    if (cancel)
        ways.push_back({"Cancel", [cancel](QWidget &window) { QTest::mouseClick(cancel(window), Qt::LeftButton); }});
    return ways;
}

// What leaving a window one way showed and kept.
struct Left {
    QStringList texts;   // the questions asked
    QStringList kept;    // what the window held after each No and the keys typed next
    bool closed = false; // the window closed after Yes
};

// Leaves `window` by `way` three times, answered No by Enter, Esc and a
// click, typing on (`typeNext`) after each, then once more answered Yes.
inline Left Leave(QWidget &window, const Way &way, const std::function<void()> &typeNext,
                  const std::function<QString()> &held)
{
    const auto press = [](X11Keys::KeySym sym, Qt::Key key) {
        return [sym, key](QMessageBox &box) {
            if (!RealBoxes::OnX11() || !X11Keys::Press(sym))
                QTest::keyClick(&box, key);
        };
    };
    const auto click = [](QMessageBox::StandardButton which) {
        return [which](QMessageBox &box) { QTest::mouseClick(box.button(which), Qt::LeftButton); };
    };
    const std::pair<std::function<void(QMessageBox &)>, bool> keeping[] = {
        {press(X11Keys::Return, Qt::Key_Return), true},
        {press(X11Keys::Escape, Qt::Key_Escape), true},
        {click(QMessageBox::No), false},
    };
    Left left;
    const auto leave = [&window, &way] { way.second(window); };
    for (const auto &[answer, keys] : keeping) {
        {
            RealBoxes::OnScreen box(answer, keys);
            RealBoxes::FromEventLoop(leave);
            left.texts << box.texts();
        }
        if (!window.isVisible())
            return left;
        typeNext();
        left.kept << held();
    }
    RealBoxes::OnScreen yes(click(QMessageBox::Yes), false);
    RealBoxes::FromEventLoop(leave);
    left.texts << yes.texts();
    left.closed = !window.isVisible();
    return left;
}

// Leaves `window` by `way` with nothing changed: true when it closed at
// once, asking nothing.
inline bool ClosesAtOnce(QWidget &window, const Way &way)
{
    RealBoxes::OnScreen none([](QMessageBox &box) { box.reject(); }, false);
    RealBoxes::FromEventLoop([&] { way.second(window); });
    return none.texts().isEmpty() && !window.isVisible();
}

// A window that takes typing, as a test opens and types into it.
template <typename W>
struct Typing {
    std::function<void()> open;         // shows the window; returns once it closed
    std::function<QWidget *(W &)> box;  // where the typing goes
    QString typed;                      // typed as it opens
    QString next;                       // typed after each No
    std::function<QString(W &)> held;   // what the window holds
};

// Runs `act` on the window of kind W once `open` has shown it, active and
// with the keyboard; a window `act` leaves open is closed, its typing
// thrown away.
template <typename W>
void WhileOpen(const Typing<W> &typing, const std::function<void(W &)> &act)
{
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
        if (!window)
            return;
        found = true;
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_TRUE(X11Keys::WaitForKeyboard(window));
        QApplication::setActiveWindow(window);
        typing.box(*window)->setFocus();
        act(*window);
        if (window->isVisible()) {
            DialogScript script;
            script.answerIfAsked(vbYes, QStringLiteral("Discard the changes to "));
            window->close();
        }
    });
    typing.open();
    EXPECT_TRUE(found) << "the window did not open";
}

// Each way out after `typed`: what it showed and kept (Leave).
template <typename W>
std::vector<Left> LeaveEveryWay(const Typing<W> &typing, const std::vector<Way> &ways)
{
    std::vector<Left> left;
    for (const Way &way : ways)
        WhileOpen<W>(typing, [&](W &window) {
            ClientKeys::Type(typing.typed);
            left.push_back(Leave(window, way, [&] { ClientKeys::Type(typing.next); },
                                 [&] { return typing.held(window); }));
        });
    return left;
}

// Each way out with nothing typed closes the window at once, asking nothing.
template <typename W>
bool EveryWayClosesUntouched(const Typing<W> &typing, const std::vector<Way> &ways)
{
    bool all = true;
    for (const Way &way : ways)
        WhileOpen<W>(typing, [&](W &window) { all = ClosesAtOnce(window, way) && all; });
    return all;
}

} // namespace DiscardQuestion
