#include "platform/ui/KeyRule.h"

#include <algorithm>

namespace {

// Keys given to the toolkit whose delivery is awaited, at most.
constexpr std::size_t MostGiven = 256;

bool Same(const KeyRule::Key &a, const KeyRule::Key &b)
{
    return a.code == b.code && a.modifiers == b.modifiers && a.press == b.press && a.time == b.time;
}

const char otherProgram = 0;

} // namespace

const KeyRule::Window KeyRule::OtherProgram = &otherProgram;

// As the toolkit keeps it: a window a modal window blocks never takes it.
void KeyRule::KeyboardAt(Window window)
{
    if (!window || !m_blocked.count(window))
        m_keyboard = window;
}

void KeyRule::Blocked(Window window)
{
    m_blocked.insert(window);
    Requeue(window);
}

void KeyRule::Unblocked(Window window) { m_blocked.erase(window); }

void KeyRule::Pressing(Window window, Clock now)
{
    m_pressing[window] = now;
    Requeue(window);
}

void KeyRule::Pressed(Window window) { m_pressing.erase(window); }

void KeyRule::Commanding(Window window)
{
    m_commanding.insert(window);
    Requeue(window);
}

void KeyRule::Commanded(Window window) { m_commanding.erase(window); }

void KeyRule::Closed(Window window)
{
    m_closed.insert(window);
    m_blocked.erase(window);
    m_pressing.erase(window);
    m_commanding.erase(window);
    m_boxes.erase(window);
    Requeue(window);
}

void KeyRule::Shown(Window window) { m_closed.erase(window); }

void KeyRule::OtherProgramOpening(Clock now)
{
    OtherProgramDone();
    ForgetGivenToOtherProgram();
    m_otherOpening = now;
    // Those given that the toolkit has not delivered were typed after the
    // key that asked for it (the toolkit delivers in order).
    for (Held &held : m_given) {
        held.mayArrive = true;
        Wait(held);
    }
    m_given.clear();
}

void KeyRule::OtherProgramOpened() { m_otherOpened = m_otherOpening.has_value(); }

void KeyRule::OtherProgramTook(quint64 count)
{
    if (count <= m_otherTook)
        return;
    for (quint64 used = count - m_otherTook; used > 0 && !m_otherGiven.empty(); --used) {
        if (m_otherGiven.front().mayArrive)
            m_dropped.push_back(m_otherGiven.front());
        m_otherGiven.pop_front();
    }
    m_otherTook = count;
}

void KeyRule::OtherProgramClosed(Clock now)
{
    for (Held &held : m_otherGiven) {
        held.since = now;
        Wait(held);
    }
    m_otherGiven.clear();
    m_otherTook = 0;
    m_otherAgain = false;
    if (!m_otherOpening)
        return;
    for (Held &held : m_waiting)
        held.since = now;
    OtherProgramDone();
}

void KeyRule::OtherProgramStartedAgain(Clock now)
{
    m_otherTook = 0;
    m_otherAgain = !m_otherGiven.empty() || m_otherOpening;
    if (!m_otherOpening)
        return;
    m_otherOpening = now;
    m_otherOpened = false;
    m_otherGone = false;
}

void KeyRule::OtherProgramGone()
{
    if (m_otherOpening)
        m_otherGone = true;
    else
        ForgetGivenToOtherProgram();
}

bool KeyRule::AwaitsOtherProgram(Clock now) const
{
    return m_otherOpening && !m_otherGone && (m_otherOpened || now < *m_otherOpening + OtherProgramBound);
}

// The keys typed are the focus's again.
void KeyRule::OtherProgramDone()
{
    m_otherOpening.reset();
    m_otherOpened = false;
    m_otherGone = false;
}

// Those given to it that the toolkit may still deliver go no further.
void KeyRule::ForgetGivenToOtherProgram()
{
    for (const Held &held : m_otherGiven)
        if (held.mayArrive)
            m_dropped.push_back(held);
    m_otherGiven.clear();
    m_otherTook = 0;
    m_otherAgain = false;
}

void KeyRule::Forget(Window window)
{
    Closed(window);
    m_closed.erase(window);
    if (m_keyboard == window)
        m_keyboard = nullptr;
    if (m_asked == window)
        m_asked = nullptr;
}

void KeyRule::TripsMarked() { m_tripsMarked = true; }

void KeyRule::TripBack(quint64 trip) { m_tripsBack = std::max(m_tripsBack, trip); }

// The press still down raised it (a refused entry's Enter, a sheet's Esc):
// its repeats are no answer.
void KeyRule::BoxShown(Window box)
{
    m_closed.erase(box);
    m_boxes[box] = Box();
    if (m_down) {
        m_droppedPresses.insert(*m_down);
        m_droppedReleased.erase(*m_down);
        m_down.reset();
    }
}

void KeyRule::BoxOnScreen(Window box, quint64 time, Clock now)
{
    if (const auto shown = m_boxes.find(box); shown != m_boxes.end() && !shown->second.onScreen)
        shown->second = {time, now};
}

void KeyRule::BoxPainted(Window box, Clock now) { BoxOnScreen(box, m_newest + 1, now); }

// The box was on screen when the rule learnt it: a key typed a reaction
// after that, by both clocks, was typed a reaction after it was on screen.
bool KeyRule::TakesTyping(Window window, Clock now) const
{
    const auto box = m_boxes.find(window);
    return box == m_boxes.end() || (box->second.onScreen && now >= box->second.known + Reaction + ClockTicks);
}

bool KeyRule::Takes(Window window) const
{
    return window && !m_blocked.count(window) && !m_closed.count(window) && !m_pressing.count(window) &&
           !m_commanding.count(window);
}

bool KeyRule::TypedBefore(Window window, const Key &key) const
{
    const auto box = m_boxes.find(window);
    return box != m_boxes.end() && (!box->second.onScreen || key.time < *box->second.onScreen + Reaction);
}

// The release of a press dropped, or a repeat while it is held: a window
// system may repeat a held key as a release and a press of one time.
bool KeyRule::GoesWithDropped(const Key &key) const
{
    if (m_droppedPresses.count(key.code))
        return !key.press || key.repeat;
    const auto released = m_droppedReleased.find(key.code);
    return key.repeat && key.press && released != m_droppedReleased.end() && released->second == key.time;
}

// A key for `to`: a box drops one typed before it was on screen (or within
// a reader's reaction after it), a press with a beep (once, not at each
// repeat), and the repeats and the release of a press dropped go with it.
KeyRule::Answer KeyRule::Judge(Window to, const Key &key)
{
    if (!key.press && m_down == key.code)
        m_down.reset();
    if (GoesWithDropped(key)) {
        if (key.press) {
            m_droppedPresses.insert(key.code);
            m_droppedReleased.erase(key.code);
        } else {
            m_droppedPresses.erase(key.code);
            m_droppedReleased[key.code] = key.time;
        }
        return {Way::Drop, nullptr, false};
    }
    if (TypedBefore(to, key)) {
        if (key.press)
            m_droppedPresses.insert(key.code);
        return {Way::Drop, nullptr, key.press && !key.repeat};
    }
    // A press taken: an earlier press of the key ended without its release
    // here. (A key the window system names no code for is not known to be
    // held.)
    if (key.press) {
        m_droppedPresses.erase(key.code);
        m_droppedReleased.erase(key.code);
        if (key.code)
            m_down = key.code;
    }
    m_newest = std::max(m_newest, key.time);
    return {Way::Give, to, false};
}

// In the order typed.
void KeyRule::Wait(const Held &held)
{
    auto at = m_waiting.end();
    while (at != m_waiting.begin() && std::prev(at)->typed > held.typed)
        --at;
    m_waiting.insert(at, held);
}

// Keys given to `window` that the toolkit has not delivered: it would drop
// them now.
void KeyRule::Requeue(Window window)
{
    for (auto held = m_given.begin(); held != m_given.end();) {
        if (held->to != window) {
            ++held;
            continue;
        }
        held->mayArrive = true;
        Wait(*held);
        held = m_given.erase(held);
    }
}

KeyRule::Answer KeyRule::Arrived(Key key, bool travelled, Clock now)
{
    if (!travelled) {
        key.repeat = key.press && (m_held.count(key.code) ||
                                   (m_released && m_released->first == key.code && m_released->second == key.time));
        if (key.press)
            m_held.insert(key.code);
        else
            m_held.erase(key.code);
        m_released = key.press ? std::nullopt : std::optional(std::pair(key.code, key.time));
    }
    Held held{key, 0, now, nullptr, false};
    // One given on comes back: it keeps the time it was typed. Those given
    // on before it were taken by no one.
    const auto back = travelled ? std::find_if(m_travelling.begin(), m_travelling.end(),
                                               [&key](const Held &on) {
                                                   return on.key.code == key.code && on.key.press == key.press;
                                               })
                                : m_travelling.end();
    const bool ours = back != m_travelling.end();
    if (ours) {
        held.typed = back->typed;
        held.key.time = back->key.time;
        held.key.repeat = back->key.repeat;
        m_travelling.erase(m_travelling.begin(), back + 1);
    } else {
        held.typed = ++m_typed;
    }
    // Keys typed after keys waiting go behind them.
    const bool behind = !ours && Waiting();
    const Window to = m_keyboard ? m_keyboard : key.reached;
    if (behind || !Takes(to) || AwaitsOtherProgram(now)) {
        Wait(held);
        // (Each key typed meanwhile asks for the keyboard again.)
        if (!ours)
            m_asked = nullptr;
        return {Way::Wait, nullptr, false};
    }
    const Answer answer = Judge(to, held.key);
    if (answer.way == Way::Give) {
        held.to = to;
        m_given.push_back(held);
        if (m_given.size() > MostGiven)
            m_given.pop_front();
    }
    return answer;
}

bool KeyRule::Delivered(Window window, const Key &key, Clock now)
{
    // One waiting since it was given, which the toolkit delivers to its
    // window after all, taking keys again: taken there, unless it waits for
    // another program's window.
    const auto late = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Held &held) {
        return held.mayArrive && held.to == window && Same(held.key, key);
    });
    if (late != m_waiting.end() && Takes(window) && !AwaitsOtherProgram(now)) {
        m_waiting.erase(late);
        return true;
    }
    // One waiting, or dropped, that the toolkit delivers elsewhere (its
    // modal window gone first): goes no further.
    for (std::deque<Held> *keys : {&m_waiting, &m_otherGiven, &m_dropped}) {
        for (Held &held : *keys) {
            if (held.mayArrive && Same(held.key, key)) {
                held.mayArrive = false;
                return false;
            }
        }
    }
    const auto given =
        std::find_if(m_given.begin(), m_given.end(), [&key](const Held &held) { return Same(held.key, key); });
    if (given != m_given.end()) {
        // Judged as it arrived; those given before it were taken by no
        // window (an input method's).
        m_given.erase(m_given.begin(), given + 1);
        return true;
    }
    // One the rule has not seen arrive (no window system's adapter): typed
    // for another program's window, it waits to be given to it.
    if (AwaitsOtherProgram(now)) {
        Wait({key, ++m_typed, now, nullptr, false});
        return false;
    }
    return Judge(window, key).way == Way::Give;
}

void KeyRule::Idle()
{
    m_given.clear();
    m_dropped.clear();
    for (std::deque<Held> *keys : {&m_waiting, &m_otherGiven})
        for (Held &held : *keys)
            held.mayArrive = false;
}

KeyRule::Pumped KeyRule::Pump(Window focus, Clock now, bool anywhere)
{
    Pumped out;
    // Its program started again: the keys given to another program's window
    // that it did not use go to it again, before any typed later.
    if (m_otherAgain) {
        m_otherAgain = false;
        for (const Held &held : m_otherGiven)
            out.keys.push_back({held.key, {Way::Give, OtherProgram, false}});
        out.otherProgramCaughtUp = !m_otherOpening;
    }
    // Keys given on come back first; one that does not before the mark
    // sent behind it (without marks: within the bound) was lost on its way
    // (its window gone).
    if (!m_travelling.empty()) {
        const Held &front = m_travelling.front();
        const Clock bound = front.since + (m_tripsMarked ? LostBound : WaitBound);
        if (now < bound && !(m_tripsMarked && front.trip <= m_tripsBack)) {
            out.again = bound;
            return out;
        }
        for (const Held &held : m_travelling)
            out.keys.push_back({held.key, {Way::Drop, nullptr, held.key.press && !held.key.repeat}});
        m_travelling.clear();
    }
    // A button's click on its way, a bounded while: the keys wait for it.
    std::optional<Clock> clicked;
    for (auto press = m_pressing.begin(); press != m_pressing.end();) {
        if (now >= press->second + WaitBound) {
            press = m_pressing.erase(press);
            continue;
        }
        clicked = std::min(clicked.value_or(press->second + WaitBound), press->second + WaitBound);
        ++press;
    }
    // Another program's window that never took the keyboard: the keys
    // given to it and those held for it go nowhere else, and it is told.
    if (m_otherOpening && !AwaitsOtherProgram(now)) {
        out.otherProgramLost = true;
        for (const std::deque<Held> *keys : {&m_otherGiven, &m_waiting})
            for (const Held &held : *keys)
                out.keys.push_back({held.key, {Way::Drop, nullptr, held.key.press && !held.key.repeat}});
        for (const Held &held : m_waiting)
            if (held.mayArrive)
                m_dropped.push_back(held);
        m_waiting.clear();
        m_asked = nullptr;
        OtherProgramDone();
        ForgetGivenToOtherProgram();
    }
    if (m_waiting.empty()) {
        if (m_otherOpened) {
            OtherProgramDone();
            out.otherProgramCaughtUp = true;
        }
        else if (m_otherOpening)
            out.again = *m_otherOpening + OtherProgramBound;
        return out;
    }
    if (clicked) {
        out.again = clicked;
        return out;
    }
    // A command running from the window with the focus: they wait until it has run.
    if (m_commanding.count(focus))
        return out;
    // Another program's window asked for: the keys go to it as they come,
    // until its window has the keyboard and the keys typed before it came.
    if (m_otherOpening) {
        for (Held &held : m_waiting) {
            m_newest = std::max(m_newest, held.key.time);
            out.keys.push_back({held.key, {Way::Give, OtherProgram, false}});
            held.to = OtherProgram;
            m_otherGiven.push_back(held);
        }
        m_waiting.clear();
        m_asked = nullptr;
        if (m_otherOpened) {
            OtherProgramDone();
            out.otherProgramCaughtUp = true;
        } else
            out.again = *m_otherOpening + OtherProgramBound;
        return out;
    }
    if (!focus) {
        // Nothing of the program's takes keys.
        for (const Held &held : m_waiting)
            out.keys.push_back({held.key, {Way::Drop, nullptr, held.key.press && !held.key.repeat}});
        m_waiting.clear();
        m_asked = nullptr;
        return out;
    }
    // A message box takes none typed before it was on screen.
    for (auto held = m_waiting.begin(); held != m_waiting.end();) {
        if (!GoesWithDropped(held->key) && !TypedBefore(focus, held->key)) {
            ++held;
            continue;
        }
        out.keys.push_back({held->key, Judge(focus, held->key)});
        if (held->mayArrive)
            m_dropped.push_back(*held);
        held = m_waiting.erase(held);
    }
    if (m_waiting.empty())
        return out;
    // It is given the keyboard first, a bounded while.
    if (m_keyboard != focus && !anywhere) {
        const Clock bound = m_waiting.front().since + WaitBound;
        if (now < bound) {
            if (m_asked != focus) {
                m_asked = focus;
                out.ask = focus;
            }
            out.again = bound;
            return out;
        }
        out.force = focus;
    }
    out.trip = ++m_trips;
    for (Held &held : m_waiting) {
        m_newest = std::max(m_newest, held.key.time);
        out.keys.push_back({held.key, {Way::Give, focus, false}});
        held.since = now;
        held.to = focus;
        held.mayArrive = false;
        held.trip = out.trip;
        m_travelling.push_back(held);
    }
    m_waiting.clear();
    m_asked = nullptr;
    return out;
}
