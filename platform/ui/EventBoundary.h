#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>

class VbError;

// Where events enter the program's own code: a command of the main window
// (its menu, button or key), a button of a window, a click or key on a tab,
// a window's close, the start-up's open of the file named on the command
// line, an entry of a batch run. A store that fails (VbError::isStoreFailure:
// a disk full, a file or disk that cannot be written) passes every step on
// its way, guarded steps included, and is caught here, once: told as the
// program tells a failed save, and the handling of the event ends there,
// so that the window and what was typed stay as they were and the same
// action stores them once space is freed. No command, slot or constructor
// catches it itself, and none lets it through the event loop: an entry
// whose handling may write the open file goes through Enter or Connect,
// where the event enters (a function that is also called from within
// another handling never does). What a handling changed before the store
// failed is its own to put back on its way out (OnFailure), never by
// catching the failure.
namespace EventBoundary {

// The program's part, set once: what it notes as an event enters (its
// busy cursor), and how a failed store is told, with that note, so that
// the program stands as the event found it.
struct Program {
    std::function<int()> note;
    std::function<void(int note, const QString &procedure, const VbError &error)> tell;
};
void SetProgram(Program program);

// Runs the handling of an event named procedure (as the failure's report
// names it). True when it ran to its end; False when a store failed in it,
// told. Other errors pass.
bool Enter(const QString &procedure, const std::function<void()> &handling);

// A signal's handler entered through the boundary: a function without
// arguments, or a member function of receiver without arguments.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection Connect(Sender *sender, Signal signal, Receiver *receiver, const char *procedure,
                                Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, procedure, handler] {
        Enter(QString::fromLatin1(procedure), [&] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                (receiver->*handler)();
            else
                handler();
        });
    });
}

// What a handling changed, put back when a failure leaves it on its way to
// the boundary, and only then: a scope guard whose action (which must not
// throw) runs as the failure passes.
template <typename Action>
class OnFailure {
public:
    explicit OnFailure(Action action) : m_action(std::move(action)), m_failures(std::uncaught_exceptions()) {}
    ~OnFailure()
    {
        if (std::uncaught_exceptions() > m_failures)
            m_action();
    }
    OnFailure(const OnFailure &) = delete;
    OnFailure &operator=(const OnFailure &) = delete;

private:
    Action m_action;
    int m_failures;
};

} // namespace EventBoundary
