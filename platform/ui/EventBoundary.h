#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class VbError;

// Where events enter the program's own code: the program's application
// dispatches every event it handles (a key, a click, a close, a focus
// change, a timer, a queued call, a cell's edit) through the boundary. A
// store that fails (StoreFailure: a disk full, a file or disk that cannot
// be written) passes every step of the program's on its way, ends the
// handling of the event and is told once, as that handling ends, as the
// program tells a failed save: the window and what was typed stay as they
// were, and the same action stores them once space is freed. No command,
// slot or constructor catches it itself, and none can let it through the
// event loop: whatever reaches the dispatch is caught there.
//
// A handling is entered by an event from outside the program (a key or a
// click), by a timer or a queued call, and by any event where no handling
// runs in the event loop that delivers it (a window's close box among
// them); an event sent while a handling runs (a focus change, a close asked
// for by the handling) is part of that handling: a failure in it ends there
// and is told by the handling that entered. A handling run in a window's
// own event loop (a modal window, a box) is one of its own: it tells its
// failure itself, and the handling that opened the window sees it handled.
//
// The toolkit's own code is built without exceptions: a failure passing
// through it would leave its cleanup undone. Where the toolkit calls the
// program's code (a command, a button's click, a control's own event), Run
// takes the failure off its way there and hands it to the handling.
//
// What a handling changed before the store failed is its own to put back on
// its way out (OnFailure), never by catching the failure.
namespace EventBoundary {

// The program's part, set once: what it notes as a handling enters (its
// busy cursor), and how a failed store is told, with that note, so that
// the program stands as the event found it.
struct Program {
    std::function<int()> note;
    std::function<void(int note, const QString &procedure, const VbError &error)> tell;
};
void SetProgram(Program program);

// The program's application: every event passes the boundary.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs the program's code where the toolkit calls it (a command, a
// button's click, a control's event) or where no event brings it (the
// start-up's open of the file named on the command line, an entry of a
// batch run), named as the member that handles it. A store that fails in it
// ends it there, so that the failure never passes through the toolkit's own
// code (built without exceptions, it would not clean up behind itself), and
// ends the handling it is part of: told once, as that handling ends (at
// once where no event brought it). Run within the program's own steps of
// the same event (within another Run or Procedure) it lets the failure
// pass, so that the whole handling ends. True when the work ran to its end.
// Other errors pass.
bool Run(const QString &procedure, const std::function<void()> &work);
inline bool Run(const char *procedure, const std::function<void()> &work)
{
    return Run(QString::fromLatin1(procedure), work);
}
// Without a name of its own (a control's events): named by the steps around
// it, else by the event.
bool Run(const std::function<void()> &work);

// Names what runs in its scope (a command, a button's click): a store that
// fails there is told with the outermost name of its handling; without one,
// with the event's (the control's name and the event).
class Procedure {
public:
    explicit Procedure(const QString &name);
    explicit Procedure(const char *name) : Procedure(QString::fromLatin1(name)) {}
    ~Procedure();
    Procedure(const Procedure &) = delete;
    Procedure &operator=(const Procedure &) = delete;

private:
    bool m_named;
};

// What a failed handling changed on screen that is put back by running the
// program's code again (a control's answer, whose Change its handlers
// follow): run after the handling, as a step of its own, where a store that
// fails is not told again (what it would put back was not stored either).
void PutBackAfter(QObject *context, std::function<void()> action);

// The toolkit's own handling of an event, run by the program's code (a
// hooked window's own procedure): the program's code it calls back runs as
// where the toolkit delivers an event, a Run there taking a failure off its
// way through the toolkit.
class Delivery {
public:
    Delivery();
    ~Delivery();
    Delivery(const Delivery &) = delete;
    Delivery &operator=(const Delivery &) = delete;

private:
    int m_depth;
};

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
