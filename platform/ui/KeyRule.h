#pragma once

#include <QtGlobal>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

// The keyboard's one rule, knowing nothing of the window system: keys go,
// in the order typed, to whatever has the focus when the program takes
// them; a message box (a question or a refusal) takes no key typed before
// it was on screen nor within a reader's reaction after it (Reaction), and
// drops it with a beep, with the repeats and the release of that press; the
// press that raised a box, still down, goes the same way, without the beep.
// A key the window that it reached can no longer take (blocked by a modal
// window, closed) waits, in order, for the window that has the focus now to
// take the keyboard, a bounded while: then it goes there anyway, or with no
// such window is dropped with a beep. Keys typed after a button's letter
// wait for its click, those typed as a command runs wait for it, and those
// typed for another program's window go to it, in order, or are dropped. A key
// keeps the time it was typed however it travels; the rule judges which
// press is a repeat. The window system's adapter (TypeAhead) feeds it the
// facts and carries out its answers.
class KeyRule {
public:
    using Window = const void *; // a window of the program; never followed
    using Clock = quint64;       // milliseconds of the program's own steady clock

    // How long a key waits for the focus to take the keyboard, and for a
    // key given on to come back.
    static constexpr Clock WaitBound = 300;
    // How long after a message box is on screen it takes no key: no one
    // reads a question quicker, so a key typed sooner was meant for what
    // was on screen before.
    static constexpr Clock Reaction = 250;
    // The window system's clock and the program's each count whole
    // milliseconds, ticking at their own moments (the server's may read a
    // coarse clock a tick behind): a key typed at a time by ours may carry
    // a time this much earlier by the window system's.
    static constexpr Clock ClockTicks = 3;
    // How long another program's window (the calculator's) may take to
    // take the keyboard: a slow or busy machine may take seconds to start it.
    static constexpr Clock OtherProgramBound = 10000;
    // The window of another program, as Pump names it.
    static const Window OtherProgram;
    // The help key (F1), as Key::typed names it.
    static constexpr quint32 Help = 0x110000;

    struct Key {
        quint32 code = 0;
        quint32 modifiers = 0; // the window system's state of the modifiers
        bool press = true;
        // A repeat of a key held down: as the toolkit says it delivering it;
        // arriving from the window system, the rule judges it itself.
        bool repeat = false;
        quint64 time = 0;        // when typed, by the window system's clock
        Window reached = nullptr; // the window the window system gave it to
        quint32 typed = 0;        // the character it types (0: none), or Help
    };

    enum class Way {
        Give, // to `to`: as it is, where the window system sent it; else given on
        Drop, // with a beep when `beep`
        Wait, // held by the rule; Pump answers it later
    };
    struct Answer {
        Way way = Way::Give;
        Window to = nullptr;
        bool beep = false;
        bool operator==(const Answer &) const = default;
    };
    // A waiting key answered by Pump.
    struct Given {
        Key key;
        Answer answer;
    };
    // What Pump asks of the adapter.
    struct Pumped {
        std::vector<Given> keys; // in the order typed
        Window ask = nullptr;    // to be asked to take the keyboard
        Window force = nullptr;  // to be given the keyboard, asked or not
        std::optional<Clock> again; // pump again at this time
        bool otherProgramLost = false; // another program's window never took the keyboard: to be told
        bool otherProgramCaughtUp = false; // it has the keyboard and every key typed before it: to be told
        // Keys given on by this pump: where trips are marked, a mark to be
        // sent behind them and TripBack(trip) told once it is back.
        quint64 trip = 0;
    };

    // The window system sends the keys to `window` now (none: nullptr); one
    // blocked does not take them from the toolkit.
    void KeyboardAt(Window window);
    // `window` takes no keys until unblocked (a modal window blocks it) or
    // shown again; keys given to it that the toolkit has not yet delivered
    // wait again.
    void Blocked(Window window);
    void Unblocked(Window window);
    // A button of `window` is clicked by its letter, the toolkit showing the
    // press a while first: the window takes no keys until the click has
    // run, a bounded while; those typed meanwhile, and those given to it
    // that the toolkit has not delivered, wait and go where the focus is
    // then (a window the click opened).
    void Pressing(Window window, Clock now);
    void Pressed(Window window);
    // A command runs from `window` (its shortcut, a menu's key): the window
    // takes no keys until it has run, however long; those typed meanwhile
    // wait and go where the focus is then (the form it showed). A window it
    // opens in front (a question) takes keys meanwhile as any does.
    void Commanding(Window window);
    void Commanded(Window window);
    void Closed(Window window);
    void Shown(Window window);
    // A window of another program (the calculator's) is asked to show at
    // `now`: the keys typed from then are its own, with those given that the
    // toolkit has not delivered (typed after the key that asked for it, in
    // a chain of commands). They go to it (OtherProgram) in the order typed
    // as they come, whether it is starting or running (it holds them until
    // its window takes them), until its window has the keyboard and every
    // key typed before that has come (OtherProgramOpened): the keys typed
    // later go where the focus is. A window not there within
    // OtherProgramBound, or a program that cannot come (OtherProgramGone),
    // drops the keys given to it and those waiting with a beep, never typed
    // elsewhere, and Pump says so (otherProgramLost).
    void OtherProgramOpening(Clock now);
    void OtherProgramOpened();
    bool TypingForOtherProgram() const { return m_otherOpening.has_value(); }
    // It used the first `count` keys given to it since it was asked to show
    // (also once its window has the keyboard).
    void OtherProgramTook(quint64 count);
    // Its window closed before it used them (Esc among the keys typed for
    // it): the keys given to it after those it used, and those typed later,
    // go where the focus is, from `now`.
    void OtherProgramClosed(Clock now);
    // Its program ended and started again at `now`: the keys given to it
    // that it did not use go to it again (Pump says when they have, its
    // window having had the keyboard: otherProgramCaughtUp); the wait for
    // its window, if any, counted afresh.
    void OtherProgramStartedAgain(Clock now);
    // It cannot come: while its window is awaited, as one that never came;
    // else the keys it did not use went with it.
    void OtherProgramGone();
    // `window` is gone for good.
    void Forget(Window window);
    // The adapter sends a mark behind the keys it gives on (Pumped::trip)
    // that comes back after them: a key given on is lost once the mark sent
    // behind it is back without it (TripBack), however long the trip took
    // on a busy machine. Without marks one is lost after WaitBound; with
    // them after LostBound at the latest.
    void TripsMarked();
    void TripBack(quint64 trip);
    static constexpr Clock LostBound = 10000;
    // A message box shown: no key is its own until it is on screen, from
    // `time` on (the window system's clock), and a reader's reaction after
    // it; told `now`. The press that raised it, still down, is its dropped
    // press: its repeats go with it until its release.
    void BoxShown(Window box);
    void BoxOnScreen(Window box, quint64 time, Clock now);
    // Where the window system gives no time for it: on screen from the key
    // typed after the newest taken so far.
    void BoxPainted(Window box, Clock now);
    // Whether a key typed from `now` on is `window`'s own as far as the
    // rule goes: false for a message box until a reader's reaction (and
    // the clocks' ticks) has passed since it was known to be on screen.
    bool TakesTyping(Window window, Clock now) const;

    // A key from the window system; `travelled`: one the adapter gave on
    // itself, back again (its time may be the window system's new one). A
    // press of a key down, or of the time of its key's release just before
    // (the X server repeats a held key as a release and a press of one
    // time), is a repeat.
    Answer Arrived(Key key, bool travelled, Clock now);
    // The toolkit delivers a key (its time as given) to `window` at `now`:
    // false when it goes no further (a box's key typed before it showed, a
    // key delivered twice, one held for another program).
    bool Delivered(Window window, const Key &key, Clock now);
    // The toolkit holds no key it was given.
    void Idle();

    // The keys waiting, answered for the window that has the focus now
    // (`focus`, none: nullptr); `anywhere`: it takes keys the window system
    // sends to any window of the program (a pop-up).
    Pumped Pump(Window focus, Clock now, bool anywhere = false);

    bool Waiting() const { return !m_waiting.empty() || !m_travelling.empty(); }

private:
    struct Held {
        Key key;
        quint64 typed = 0;      // its place among the keys typed
        Clock since = 0;        // waiting or travelling since
        Window to = nullptr;    // the window it was given to
        bool mayArrive = false; // given before its window was blocked: the toolkit may still deliver it
        quint64 trip = 0;       // given on with this pump's keys
    };

    bool Takes(Window window) const;
    bool AwaitsOtherProgram(Clock now) const;
    void OtherProgramDone();
    void ForgetGivenToOtherProgram();
    bool TypedBefore(Window window, const Key &key) const;
    bool GoesWithDropped(const Key &key) const;
    Answer Judge(Window to, const Key &key);
    void Wait(const Held &held);
    void Requeue(Window window);

    Window m_keyboard = nullptr;
    std::set<Window> m_blocked;
    std::map<Window, Clock> m_pressing; // a button's click on its way, since
    std::set<Window> m_commanding;      // a command running from it
    std::set<Window> m_closed;
    struct Box {
        std::optional<quint64> onScreen; // since when, by the clock of the keys
        Clock known = 0;                 // when the rule learnt it
    };
    std::map<Window, Box> m_boxes; // boxes showing
    std::deque<Held> m_given;      // given to the toolkit, not yet delivered
    std::deque<Held> m_waiting;    // in the order typed
    std::deque<Held> m_travelling; // given on by the adapter, on their way back
    std::deque<Held> m_dropped;    // dropped, which the toolkit may still deliver
    std::set<quint32> m_droppedPresses; // whose releases go too
    std::map<quint32, quint64> m_droppedReleased; // their releases' times: a repeat may follow
    std::optional<quint32> m_down; // the newest press taken, until its release: a box it raises drops its repeats
    std::set<quint32> m_held;      // keys down, as the window system typed them
    std::optional<std::pair<quint32, quint64>> m_released; // the key last released and when, no press since
    Window m_asked = nullptr;
    std::optional<Clock> m_otherOpening; // another program's window asked to show, since
    bool m_otherOpened = false;          // and it has the keyboard, the keys typed before it come
    bool m_otherGone = false;            // or it cannot come
    std::deque<Held> m_otherGiven;       // given to it, not known to be used
    quint64 m_otherTook = 0;             // the keys given to it that it used
    bool m_otherAgain = false;           // its program started again: they go to it again
    quint64 m_typed = 0;
    bool m_tripsMarked = false;
    quint64 m_trips = 0;    // pumps that gave keys on
    quint64 m_tripsBack = 0; // the newest whose mark is back
    quint64 m_newest = 0; // the time of the newest key taken
};
