// The keyboard's rule with made-up events, no display: each row a sequence
// of what the window system and the toolkit tell, and every answer.

#include "platform/ui/KeyRule.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Windows of the program.
const char mainWindow = 0, menu = 0, sheet = 0, box = 0;

// A window here is just an address: the four chars all hold 0, so comparing what they hold would
// make them one. Null matches no case and gives "none", as does a window outside this list.
std::string NameOf(KeyRule::Window window)
{
    if (window == &mainWindow)
        return "main";
    if (window == &menu)
        return "menu";
    if (window == &sheet)
        return "sheet";
    if (window == &box)
        return "box";
    if (window == KeyRule::OtherProgram)
        return "other program";
    return "none";
}

// Keys by a letter each (\r Enter, \e Esc); "^" a release.
class Events {
public:
    // The rule under test, open so that a row can tell it what has no helper here: where the
    // keyboard is, which window is blocked, closed or shown, and how a click or a command goes.
    KeyRule rule;
    // What the rule answered, in the order asked. A step that answers nothing adds nothing, which
    // a row relies on to show that a Pump had nothing to do.
    std::vector<std::string> log;
    // The program's clock, moved by the rows alone, so no row waits in real time. It is apart from
    // a key's own time: a box may be on screen at 500 by the keys' clock and at 1000 by this one.
    KeyRule::Clock now = 0;

    // A key from the window system, typed at `time`, reaching `reached`.
    void Typed(const std::string &key, quint64 time, KeyRule::Window reached)
    {
        // The key goes in as no repeat even when a row means a held key. The rule has to find that
        // out itself, from a press of the same key with no release between them.
        Log(key, rule.Arrived(Make(key, time, reached, false), false, now));
    }
    // A key given on, back from the window system with a time of its own.
    void Back(const std::string &key, quint64 newTime, KeyRule::Window reached)
    {
        // The true marks a key given on before and now returning. Its new time is one the rule
        // must not judge it by: a row types "y" at 10, brings it back at 900, and still expects it
        // dropped as typed before the box.
        Log(key + " back", rule.Arrived(Make(key, newTime, reached, false), true, now));
    }
    // The toolkit delivers a key with the time it carries.
    void Delivered(const std::string &key, quint64 time, KeyRule::Window window)
    {
        // Delivery has two answers: taken, and the window may have it, or not taken, and the
        // toolkit must not pass it to the window. A key not taken may still turn up in a later
        // Pump.
        log.push_back(key + (rule.Delivered(window, Make(key, time, window, false), now) ? " taken" : " not taken"));
    }
    // Whether the keys typed from now on are the window's own.
    void Takes(KeyRule::Window window)
    {
        log.push_back(NameOf(window) + (rule.TakesTyping(window, now) ? " takes typing" : " takes no typing"));
    }
    // One turn of the rule for the window with the focus. With `anywhere` set, that window is
    // given keys though the keyboard is at another one, as a pop-up needs.
    void Pump(KeyRule::Window focus, bool anywhere = false)
    {
        // What comes out is logged in a fixed order, whatever the order the rule worked it out in:
        // ask, force, keys, the time to run again, then word of the other program. The expected
        // answers of a row follow this order.
        const KeyRule::Pumped out = rule.Pump(focus, now, anywhere);
        if (out.ask)
            log.push_back("ask " + NameOf(out.ask));
        if (out.force)
            log.push_back("force " + NameOf(out.force));
        for (const KeyRule::Given &given : out.keys)
            Log(Name(given.key), given.answer);
        // The time is a point on the program's clock, not a length: asked at 0 and again at 299, a
        // key waiting since 0 gives "again 300" both times.
        if (out.again)
            log.push_back("again " + std::to_string(*out.again));
        // Said in one turn and not repeated: rows that pump a second time after the bound expect
        // no further line.
        if (out.otherProgramLost)
            log.push_back("other program lost");
        if (out.otherProgramCaughtUp)
            log.push_back("other program has the keys");
    }

private:
    // Builds a key from its short name. The name must not be empty, as its first and last
    // characters are read.
    static KeyRule::Key Make(const std::string &key, quint64 time, KeyRule::Window reached, bool repeat)
    {
        KeyRule::Key made;
        // For "^y" the first character makes it a release and the last gives the code of y; for
        // "y" the same character serves both, a press of y. So a press and its release share one
        // code.
        made.press = key.front() != '^';
        made.code = quint32(key.back());
        made.time = time;
        made.reached = reached;
        made.repeat = repeat;
        return made;
    }
    // The way back from a key to its short name, for keys that Pump gives out. It holds for codes
    // that fit one char, as those Make builds do.
    static std::string Name(const KeyRule::Key &key)
    {
        return std::string(key.press ? "" : "^") + char(key.code);
    }
    // Turns an answer into one line. The window is named for a key given, and the beep for a key
    // dropped; a key that waits has neither to tell.
    void Log(const std::string &key, const KeyRule::Answer &answer)
    {
        switch (answer.way) {
        case KeyRule::Way::Give:
            log.push_back(key + " to " + NameOf(answer.to));
            break;
        case KeyRule::Way::Drop:
            // The beep is part of the expected text, so a repeat or a release that beeps where it
            // should go silently fails its row.
            log.push_back(key + (answer.beep ? " dropped, beep" : " dropped"));
            break;
        case KeyRule::Way::Wait:
            log.push_back(key + " waits");
            break;
        }
    }
};

// One scenario: its name, shown when it fails, the steps played on a fresh Events, and the whole
// log they must leave.
struct Row {
    const char *name;
    std::function<void(Events &)> events;
    std::vector<std::string> answers;
};

// Plays each row from the table and compares its full log. Rows share nothing, so one can be
// added, moved or removed without touching the others.
TEST(KeyRuleTest, EveryKeyHasOneAnswer)
{
    // In these rows a key's time is on the window system's clock, while e.now is the program's.
    // Where a row leaves e.now alone it stays 0, and a bound counted from then reads as "again
    // 300" or "again 10000".
    const Row rows[] = {
        {"a question opened by a menu: Enter typed before its paint dropped, a key a reaction after it answers",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("f", 10, &mainWindow);
             e.Typed("c", 20, &mainWindow); // (the menu takes it through the main window's keyboard)
             e.Delivered("f", 10, &mainWindow);
             e.Delivered("c", 20, &mainWindow);
             // From here a key reaching the main window waits rather than being given. The Enter
             // at 30 is held this way, since the box's time on screen, which decides on it, is not
             // known yet.
             e.rule.Blocked(&mainWindow);
             e.rule.BoxShown(&box);
             e.Typed("\r", 30, &mainWindow);
             e.Typed("^\r", 35, &mainWindow);
             e.rule.BoxOnScreen(&box, 40, e.now);
             // Enter at 30 is before 40 + 250 = 290, so it is dropped and its release goes
             // silently with it. Nothing is left waiting, so the box is not asked for the
             // keyboard.
             e.Pump(&box);
             // Typed at 290, exactly a reaction after 40, so it may answer the box. The keyboard
             // is still at the main window, so the key waits, and the next Pump asks the box to
             // take it.
             e.Typed("n", 40 + KeyRule::Reaction, &mainWindow);
             e.Pump(&box);
             e.rule.KeyboardAt(&box);
             e.Pump(&box);
             e.Back("n", 900, &box);
             // The toolkit's key carries the time it was typed, 290, and not the 900 it came back
             // with.
             e.Delivered("n", 40 + KeyRule::Reaction, &box);
         },
         {"f to main", "c to main", "f taken", "c taken", "\r waits", "^\r waits", "\r dropped, beep",
          "^\r dropped", "n waits", "ask box", "again 300", "n to box", "n back to box", "n taken"}},
        {"a box takes no key typed within a reader's reaction after it is on screen, and says from when the keys "
         "typed are its own",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.Takes(&box);
             e.now = 1000;
             // Two clocks meet here: the box is on screen at 500 for judging keys and at 1000 for
             // telling when typing is its own. Keys count from 750, the answer of Takes from a
             // little after 1250.
             e.rule.BoxOnScreen(&box, 500, e.now);
             e.Typed("\r", 510, &box);
             e.Typed("^\r", 520, &box);
             e.Typed("y", 500 + KeyRule::Reaction - 1, &box);
             // At 755 this release is past the limit of 750, yet it is dropped, because its press
             // at 749 was. The box must not see a release without its press.
             e.Typed("^y", 500 + KeyRule::Reaction + 5, &box);
             e.now = 1000 + KeyRule::Reaction - 1;
             e.Takes(&box);
             e.now = 1000 + KeyRule::Reaction + KeyRule::ClockTicks;
             e.Takes(&box);
             // A window that is no box has no reaction to wait for.
             e.Takes(&mainWindow);
             e.Typed("n", 500 + KeyRule::Reaction, &box);
         },
         {"box takes no typing", "\r dropped, beep", "^\r dropped", "y dropped, beep", "^y dropped",
          "box takes no typing", "box takes typing", "main takes typing", "n to box"}},
        {"a question opened by a button's click: the keys typed before it showed reach it and go no further",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.rule.Blocked(&mainWindow);
             e.rule.KeyboardAt(&box);
             // The key reached the box itself, which is not on screen yet, so it is dropped at
             // once. Waiting is for keys that reach a window that cannot take them.
             e.Typed("y", 10, &box);
             e.Typed("^y", 12, &box);
             e.rule.BoxOnScreen(&box, 20, e.now);
             // Comes after the rule learnt of 20 but was typed at 15. The time typed decides, so
             // it is dropped; Esc at 20 + 250 = 270 is the first key here that answers.
             e.Typed("\r", 15, &box); // (the server's times are its own, not the order they come in)
             e.Typed("\e", 20 + KeyRule::Reaction, &box);
         },
         {"y dropped, beep", "^y dropped", "\r dropped, beep", "\e to box"}},
        {"a question opened as a window closes: keys given to it that the toolkit had not delivered wait, and "
         "delivered late after all go no further",
         [](Events &e) {
             e.rule.KeyboardAt(&sheet);
             e.Typed("y", 10, &sheet);
             // The key was given to the sheet but not yet delivered, so closing the sheet puts it
             // back to wait. The Pump below then judges it by the box: 10 is before 20 + 250 =
             // 270, so it is dropped.
             e.rule.Closed(&sheet);
             e.rule.BoxShown(&box);
             e.rule.BoxOnScreen(&box, 20, e.now);
             e.rule.KeyboardAt(&box);
             e.Pump(&box);
             // The key has had its answer, dropped with a beep. Taking it here as well would
             // answer it twice.
             e.Delivered("y", 10, &sheet);
             e.Typed("n", 20 + KeyRule::Reaction, &box);
             e.Delivered("n", 20 + KeyRule::Reaction, &box);
         },
         {"y to sheet", "y dropped, beep", "y not taken", "n to box", "n taken"}},
        {"a key the toolkit delivers to its window after all is taken there once the window takes keys again; "
         "delivered to a window closed, it goes on",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             // Blocking puts "a" back to wait. As the window is free again before the toolkit
             // delivers it, the delivery is taken and the waiting one ends with it, so the Pump
             // that follows gives nothing.
             e.rule.Blocked(&mainWindow);
             e.rule.Unblocked(&mainWindow);
             e.Delivered("a", 10, &mainWindow);
             e.Pump(&mainWindow);
             e.rule.KeyboardAt(&box);
             e.Typed("c", 20, &box);
             e.rule.Closed(&box);
             // A closed window takes no delivery. The key stays waiting and goes to the sheet once
             // that has the keyboard.
             e.Delivered("c", 20, &box);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
         },
         {"a to main", "a taken", "c to box", "c not taken", "c to sheet"}},
        {"a window that never takes the keyboard gets it after a bounded wait",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.Pump(&sheet);
             e.now = KeyRule::WaitBound - 1;
             e.Typed("b", 11, &mainWindow);
             // Asked anew, since another key has reached the main window after the first asking.
             // The bound is not moved by it: the time to run again is still 300, counted from the
             // first wait.
             e.Pump(&sheet);
             e.now = KeyRule::WaitBound;
             // At 300 the keyboard is forced to the sheet and both keys go in one turn, though "b"
             // came only a millisecond before. One long wait serves for all that are behind it.
             e.Pump(&sheet);
         },
         {"a waits", "ask sheet", "again 300", "b waits", "ask sheet", "again 300", "force sheet", "a to sheet",
          "b to sheet"}},
        {"keys wait behind keys waiting and behind those given on, in the order typed",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.Typed("b", 11, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
             // The sheet has the keyboard and could take "c", but "a" and "b" are still on their
             // way back to it. Giving "c" now would let it overtake them.
             e.Typed("c", 12, &sheet);
             e.Back("a", 500, &sheet);
             e.Back("b", 501, &sheet);
             // Both keys are back, so nothing stands before "c" any more and it is given on in its
             // turn.
             e.Pump(&sheet);
             e.Back("c", 502, &sheet);
         },
         {"a waits", "b waits", "a to sheet", "b to sheet", "c waits", "a back to sheet", "b back to sheet",
          "c to sheet", "c back to sheet"}},
        {"a key given on keeps the time it was typed: typed before a question, it does not answer it",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("y", 10, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
             e.rule.Blocked(&sheet);
             e.rule.BoxShown(&box);
             e.rule.BoxOnScreen(&box, 300, e.now);
             e.rule.KeyboardAt(&box);
             // By its new time, 900, the key would pass the box's limit of 300 + 250 = 550 and
             // answer the question. By the time it was typed, 10, it is dropped.
             e.Back("y", 900, &sheet);
         },
         {"y waits", "y to sheet", "y back dropped, beep"}},
        {"a key given on that never comes back is dropped after the bound; with no window to take keys, those "
         "waiting are dropped",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
             e.rule.Closed(&sheet);
             e.Typed("b", 11, &sheet);
             // There is no window to take "b", but "a" is still awaited until 300, so nothing is
             // dropped yet. At 300 "a" is given up, and then "b" behind it, in the order typed.
             e.Pump(nullptr);
             e.now = KeyRule::WaitBound;
             e.Pump(nullptr);
         },
         {"a waits", "a to sheet", "b waits", "again 300", "a dropped, beep", "b dropped, beep"}},
        {"a held Enter: the press the box dropped drops its repeats without a beep each, also those a reaction "
         "after it was on screen and those waiting, until its release; the next press is its own",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.Typed("\r", 10, &box);
             e.Typed("\r", 40, &box);
             e.rule.BoxOnScreen(&box, 50, e.now);
             // At 50 + 250 = 300 a fresh press would be the box's own. This one follows the press
             // dropped at 10 with no release between, so it is a repeat and goes the same way.
             e.Typed("\r", 50 + KeyRule::Reaction, &box);
             e.rule.Blocked(&box);
             e.Typed("\r", 80 + KeyRule::Reaction, &box);
             e.rule.Unblocked(&box);
             e.Pump(&box);
             // The release ends the held key. It is dropped with its press, and the press at 350
             // after it starts anew and reaches the box.
             e.Typed("^\r", 90 + KeyRule::Reaction, &box);
             e.Typed("\r", 100 + KeyRule::Reaction, &box);
         },
         {"\r dropped, beep", "\r dropped", "\r dropped", "\r waits", "\r dropped", "^\r dropped", "\r to box"}},
        {"a held Enter the window system repeats as a release and a press of one time: each repeat goes with "
         "the press the box dropped, also one waiting; a press after a release of its own time is its own",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.Typed("\r", 40, &box);
             e.rule.BoxOnScreen(&box, 50, e.now);
             // A release and a press both stamped 700 are one key still held. Taken for a real
             // release, this pair would let the press at 700 answer the box, as it is well past 50
             // + 250 = 300.
             e.Typed("^\r", 700, &box);
             e.Typed("\r", 700, &box);
             e.rule.Blocked(&box);
             e.Typed("^\r", 740, &box);
             e.Typed("\r", 740, &box);
             e.rule.Unblocked(&box);
             e.Pump(&box);
             // A real release: the next press is stamped 900, not 760, so that one belongs to the
             // box.
             e.Typed("^\r", 760, &box);
             e.Typed("\r", 900, &box);
         },
         {"\r dropped, beep", "^\r dropped", "\r dropped", "^\r waits", "\r waits", "^\r dropped", "\r dropped",
          "^\r dropped", "\r to box"}},
        {"a press that raised a box (Enter on a refused entry) is the box's dropped press: its repeats, also a "
         "reaction after the box was on screen, and its release go without a beep; a press of its own after the "
         "release answers it, and a press released before a box showed is no box's",
         [](Events &e) {
             e.rule.KeyboardAt(&sheet);
             e.Typed("\r", 10, &sheet);
             // The sheet takes this Enter and raises the box because of it. With no release seen,
             // the key is still down as the box shows, so the box must treat what follows of it as
             // the old press.
             e.Delivered("\r", 10, &sheet);
             e.rule.Blocked(&sheet);
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.rule.BoxOnScreen(&box, 20, e.now);
             e.Typed("^\r", 670, &box);
             e.Typed("\r", 670, &box);
             e.Typed("^\r", 710, &box);
             e.Typed("\r", 710, &box);
             // No press shares the time 900, so the key is really up. The next Enter, at 1000, is
             // past 20 + 250 = 270 and goes to the box, and so does its release.
             e.Typed("^\r", 900, &box);
             e.Typed("\r", 1000, &box);
             e.Typed("^\r", 1010, &box);
             e.rule.Idle();
             e.rule.Closed(&box);
             e.rule.Unblocked(&sheet);
             e.rule.KeyboardAt(&sheet);
             e.Typed("\e", 1100, &sheet);
             // Esc is pressed and released before the box shows again, so no press is left over.
             // The Esc at 1400 is then judged by time alone: 1120 + 250 = 1370, and it is given.
             e.Typed("^\e", 1110, &sheet);
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.rule.BoxOnScreen(&box, 1120, e.now);
             e.Typed("\e", 1400, &box);
         },
         {"\r to sheet", "\r taken", "^\r dropped", "\r dropped", "^\r dropped", "\r dropped", "^\r dropped",
          "\r to box", "^\r to box", "\e to sheet", "^\e to sheet", "\e to box"}},
        {"a held digit in a window: its repeats are its own",
         [](Events &e) {
             e.rule.KeyboardAt(&sheet);
             e.Typed("5", 10, &sheet);
             // The sheet is no box and dropped no press, so a repeat is given just as the press
             // was.
             e.Typed("5", 500, &sheet);
             e.Typed("^5", 530, &sheet);
         },
         {"5 to sheet", "5 to sheet", "^5 to sheet"}},
        {"the release of a dropped press goes with it wherever it comes; a press whose release went elsewhere "
         "does not take the next release of its key",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.Typed("y", 10, &box);
             e.rule.Closed(&box);
             e.rule.KeyboardAt(&mainWindow);
             // The press was dropped at a box now closed. The main window has seen no press of it,
             // so the release that lands there is dropped too.
             e.Typed("^y", 30, &mainWindow);
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.Typed("z", 40, &box);
             e.rule.Closed(&box);
             e.rule.KeyboardAt(&mainWindow);
             // The release of the dropped "z" never came. A new press of the key ends the wait for
             // it, otherwise the release at 61 would be dropped and the key would seem held.
             e.Delivered("z", 60, &mainWindow);
             e.Delivered("^z", 61, &mainWindow);
         },
         {"y dropped, beep", "^y dropped", "z dropped, beep", "z taken", "^z taken"}},
        {"keys typed while a button's letter clicks it (the toolkit shows the press first) wait for the click, "
         "then go where the focus is: to the window the click opened",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("b", 10, &mainWindow);
             e.Delivered("b", 10, &mainWindow);
             // The click is on its way, so "c" is held even though the main window could take it:
             // the click may open another window, which is then where the key belongs.
             e.rule.Pressing(&mainWindow, e.now);
             e.Typed("c", 20, &mainWindow);
             e.Pump(&mainWindow);
             e.rule.Pressed(&mainWindow);
             e.rule.Blocked(&mainWindow);
             // The click is done and the focus is at the sheet, but the keyboard is not there yet.
             // The wait for it gets its own bound, and "c" goes once the sheet has the keyboard.
             e.Pump(&sheet);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
         },
         {"b to main", "b taken", "c waits", "again 300", "ask sheet", "again 300", "c to sheet"}},
        {"a key read with the letter, given before the click began and delivered during it, waits for the click "
         "too; a click that opens no window leaves the keys to its own",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.Typed("\r", 20, &mainWindow);
             e.Delivered("a", 10, &mainWindow);
             e.rule.Pressing(&mainWindow, e.now);
             // Enter was given to the main window before the click began. Refusing it on delivery
             // puts it back to wait, so it can't act on a window the click is about to cover.
             e.Delivered("\r", 20, &mainWindow);
             e.Pump(&mainWindow);
             e.rule.Pressed(&mainWindow);
             e.Pump(&mainWindow);
             e.Back("\r", 900, &mainWindow);
             // The same press, refused the first time and taken now. It keeps its time of 20
             // through the wait and the way back.
             e.Delivered("\r", 20, &mainWindow);
         },
         {"a to main", "\r to main", "a taken", "\r not taken", "again 300", "\r to main", "\r back to main",
          "\r taken"}},
        {"a click that never comes holds the keys a bounded while",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Pressing(&mainWindow, e.now);
             e.Typed("x", 10, &mainWindow);
             // One before the bound the key is still held; at 300 the click is given up and "x"
             // goes to the window with the focus.
             e.now = KeyRule::WaitBound - 1;
             e.Pump(&mainWindow);
             e.now = KeyRule::WaitBound;
             e.Pump(&mainWindow);
         },
         {"x waits", "again 300", "x to main"}},
        {"keys typed once another program's window (the calculator's) was asked to show go to it as they come, "
         "in the order typed, while the program starts, also one that reached the program as the keyboard moved; "
         "its window with the keyboard and the keys typed before come, also past its bound, the keys typed later "
         "go where the focus is",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.OtherProgramOpening(e.now);
             e.Typed("1", 10, &mainWindow);
             e.Typed("2", 20, &mainWindow);
             e.now = 1000;
             // The keys are given on at 1000, while the other window has not opened yet. The bound
             // still counts from the asking at 0, hence 10000 and not 11000.
             e.Pump(&mainWindow);
             e.rule.KeyboardAt(nullptr);
             // The key reached the main window although the keyboard has left it. It was typed
             // before the other window had the keys, so it is held for that window.
             e.Typed("+", 30, &mainWindow);
             e.now = 12000;
             // At 12000 the bound of 10000 is past, but no Pump ran between to say the window
             // lost. Its opening therefore still counts, and "+" is given to it.
             e.rule.OtherProgramOpened();
             e.Pump(nullptr);
             e.Typed("x", 40, &mainWindow);
         },
         {"1 waits", "2 waits", "1 to other program", "2 to other program", "again 10000", "+ waits",
          "+ to other program", "other program has the keys", "x to main"}},
        {"another program's window that never takes the keyboard within ten seconds: the keys given to it and "
         "those waiting are dropped with one beep, never typed elsewhere, said once; its word coming after that "
         "changes nothing",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.OtherProgramOpening(e.now);
             e.Typed("x", 10, &mainWindow);
             e.Pump(&mainWindow);
             e.now = KeyRule::OtherProgramBound - 1;
             e.Typed("y", 11, &mainWindow);
             e.now = KeyRule::OtherProgramBound;
             // "x" was given on already and "y" is still waiting, and both are dropped. Neither
             // goes to the main window, where a digit meant for the other program could act as a
             // command.
             e.Pump(&mainWindow);
             e.Pump(&mainWindow);
             // This word comes after the window was said lost. Were it to count, "z" would be held
             // for a window already given up.
             e.rule.OtherProgramOpened();
             e.Typed("z", 20, &mainWindow);
         },
         {"x waits", "x to other program", "again 10000", "y waits", "x dropped, beep", "y dropped, beep",
          "other program lost", "z to main"}},
        {"another program's window that never comes with no key typed for it is said lost at the bound too",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.OtherProgramOpening(e.now);
             // With no key waiting the rule still asks to be run at the bound, or nobody would
             // learn that the window failed to come.
             e.Pump(&mainWindow);
             e.now = KeyRule::OtherProgramBound;
             e.Pump(&mainWindow);
             e.Pump(&mainWindow);
         },
         {"again 10000", "other program lost"}},
        {"a chain of commands: the keys a command held, given back at once, are read with the menu's key that asks "
         "for another program's window; those after that key, given to the toolkit and not yet delivered, are "
         "the other program's, also as the command asking for it ends and they are delivered after all",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("t", 10, &mainWindow);
             e.Typed("c", 20, &mainWindow);
             e.Typed("1", 30, &mainWindow);
             e.Typed("2", 40, &mainWindow);
             e.Delivered("t", 10, &mainWindow);
             e.Delivered("c", 20, &mainWindow);
             e.rule.Commanding(&mainWindow);
             e.rule.OtherProgramOpening(e.now);
             // Nothing is logged: while the command runs the keys are held with no time to run
             // again, since a command has no bound.
             e.Pump(&mainWindow);
             e.rule.Commanded(&mainWindow);
             e.Delivered("1", 30, &mainWindow);
             e.Pump(&mainWindow);
             // "2" was given to the other program in the turn before. The toolkit's own delivery
             // of it is refused, so the key is typed once.
             e.Delivered("2", 40, &mainWindow);
             e.rule.KeyboardAt(nullptr);
             e.rule.OtherProgramOpened();
             e.Pump(nullptr);
         },
         {"t to main", "c to main", "1 to main", "2 to main", "t taken", "c taken", "1 not taken",
          "1 to other program", "2 to other program", "again 10000", "2 not taken", "other program has the keys"}},
        {"another program's window asked for by a key read with those after it, with no command running: those "
         "given to the toolkit and not yet delivered are the other program's",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("r", 10, &mainWindow);
             e.Typed("1", 20, &mainWindow);
             e.Delivered("r", 10, &mainWindow);
             e.rule.OtherProgramOpening(e.now);
             // Typed after the key that asked for the other window, so it is that window's, though
             // the toolkit was given it for the main window before the asking.
             e.Delivered("1", 20, &mainWindow);
             e.rule.OtherProgramOpened();
             e.Pump(nullptr);
         },
         {"r to main", "1 to main", "r taken", "1 not taken", "1 to other program", "other program has the keys"}},
        {"once another program's window has the keys typed before it, the keys typed later go where the focus "
         "is; asked for again, the keys typed before its window has the keyboard are its own again",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.OtherProgramOpening(e.now);
             e.Typed("1", 10, &mainWindow);
             e.rule.OtherProgramOpened();
             // The window opened before any turn ran, so one Pump gives the key held for it and
             // says that it has the keys. No bound is left to run for.
             e.Pump(&mainWindow);
             e.now = 10000;
             e.Typed("x", 900, &mainWindow);
             e.Delivered("x", 900, &mainWindow);
             // Now is 10000, the bound of the first asking, yet nothing is said lost: that asking
             // ended when the window got its keys.
             e.Pump(&mainWindow);
             // A new asking starts afresh at 10000, so its bound is 20000. Keys are held again,
             // though those typed between the two askings went to the main window.
             e.rule.OtherProgramOpening(e.now);
             e.Typed("5", 950, &mainWindow);
             e.Pump(&mainWindow);
             e.Typed("6", 960, &mainWindow);
             e.Pump(&mainWindow);
             e.rule.OtherProgramOpened();
             e.Pump(&mainWindow);
             e.Typed("y", 970, &mainWindow);
         },
         {"1 waits", "1 to other program", "other program has the keys", "x to main", "x taken", "5 waits",
          "5 to other program", "again 20000", "6 waits", "6 to other program", "again 20000",
          "other program has the keys", "y to main"}},
        {"another program's window closed among the keys typed for it (Esc): those after the ones it used, and "
         "those typed later, go where the focus is",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.OtherProgramOpening(e.now);
             e.Typed("1", 10, &mainWindow);
             e.Typed("\e", 20, &mainWindow);
             e.Typed("x", 30, &mainWindow);
             e.Pump(&mainWindow);
             // The other program used the first two of the three keys given, "1" and Esc. That
             // count tells the rule which keys to bring back if the window goes.
             e.rule.OtherProgramTook(2);
             e.now = 500;
             e.rule.OtherProgramClosed(e.now);
             // "x" is back among the waiting keys as the window closed, so "y" has to wait behind
             // it. The Pump then gives them as x, y.
             e.Typed("y", 40, &mainWindow);
             e.Pump(&mainWindow);
         },
         {"1 waits", "\e waits", "x waits", "1 to other program", "\e to other program", "x to other program",
          "again 10000", "y waits", "x to main", "y to main"}},
        {"another program's program ended before its window took the keys and started again: the keys given "
         "after those it used are given to it again, its bound counted afresh; one that cannot come drops them "
         "at once",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.OtherProgramOpening(e.now);
             e.Typed("1", 10, &mainWindow);
             e.Typed("2", 20, &mainWindow);
             e.Typed("=", 30, &mainWindow);
             e.Pump(&mainWindow);
             e.rule.OtherProgramTook(1);
             e.now = 3000;
             // "1" was used, so "2" and "=" are given anew. The bound starts over at 3000 + 10000
             // = 13000, which is why the turn at 12000, past the first bound of 10000, loses
             // nothing.
             e.rule.OtherProgramStartedAgain(e.now);
             e.Pump(&mainWindow);
             e.now = 12000;
             e.Pump(&mainWindow);
             // No waiting for 13000: the next turn drops what was not used and says the window
             // lost.
             e.rule.OtherProgramGone();
             e.Pump(&mainWindow);
             e.Typed("x", 40, &mainWindow);
         },
         {"1 waits", "2 waits", "= waits", "1 to other program", "2 to other program", "= to other program",
          "again 10000", "2 to other program", "= to other program", "again 13000", "again 13000",
          "2 dropped, beep", "= dropped, beep", "other program lost", "x to main"}},
        {"another program's window that had the keyboard, its program ended before it used the keys typed for it "
         "and started again: those it did not use go to it again, and nothing typed later; ended again with none "
         "left, nothing is dropped",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.OtherProgramOpening(e.now);
             e.Typed("1", 10, &mainWindow);
             e.Typed("2", 20, &mainWindow);
             e.rule.OtherProgramOpened();
             e.Pump(&mainWindow);
             e.rule.OtherProgramTook(1);
             e.now = 500;
             e.rule.OtherProgramStartedAgain(e.now);
             // The window had the keyboard once, so its asking is over and keys typed now belong
             // to the focus. Starting again brings back "2", which it had not used, and does not
             // hold new ones.
             e.Typed("x", 30, &mainWindow);
             e.Pump(&mainWindow);
             e.rule.OtherProgramTook(1);
             // Both keys are used by now, the second count adding to the first, so there is
             // nothing to drop and the last Pump logs nothing.
             e.rule.OtherProgramGone();
             e.Pump(&mainWindow);
         },
         {"1 waits", "2 waits", "1 to other program", "2 to other program", "other program has the keys",
          "x to main", "2 to other program", "other program has the keys"}},
        {"with no window system's adapter, a key the toolkit delivers once another program's window is asked for "
         "is its own",
         [](Events &e) {
             e.rule.OtherProgramOpening(e.now);
             // No arrival was told for this key, so delivery is where the rule first meets it. It
             // refuses the key, keeps it, and gives it to the other program in the next turn.
             e.Delivered("1", 10, &mainWindow);
             e.Pump(&mainWindow);
             e.rule.OtherProgramOpened();
             e.Pump(&mainWindow);
             e.Delivered("2", 20, &mainWindow);
         },
         {"1 not taken", "1 to other program", "again 10000", "other program has the keys", "2 taken"}},
        {"a pop-up takes keys the window system sends to any window of the program",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("d", 10, &mainWindow);
             // Given at once, with no asking for the keyboard, though that is still at the blocked
             // main window.
             e.Pump(&menu, true);
         },
         {"d waits", "d to menu"}},
        {"a window forgotten leaves nothing behind: the keyboard is no longer there, and a new window at its "
         "place takes keys as it gets the keyboard and is asked for it",
         [](Events &e) {
             e.rule.KeyboardAt(&sheet);
             // Addresses can be used again. If the rule kept the keyboard at this one, or the
             // asking made of it, a new window at the same place would inherit them.
             e.rule.Forget(&sheet);
             e.Typed("a", 10, &mainWindow);
             e.Delivered("a", 10, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Typed("b", 20, &sheet);
             e.Delivered("b", 20, &sheet);
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("c", 30, &mainWindow);
             e.Pump(&sheet);
             e.rule.Forget(&sheet);
             // The same turn as before, and the sheet is asked again. Without Forget a second turn
             // asks nothing, as the window was asked already.
             e.Pump(&sheet);
         },
         {"a to main", "a taken", "b to sheet", "b taken", "c waits", "ask sheet", "again 300", "ask sheet",
          "again 300"}},
        {"once the toolkit holds no key it was given, what it was given is done with: a window blocked later gets "
         "none back, and a key like one held or dropped before is the window's own",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.rule.Idle();
             e.rule.Blocked(&mainWindow);
             // Logs nothing: "a" was given before Idle, so blocking the window does not bring it
             // back.
             e.Pump(&sheet);
             e.rule.Unblocked(&mainWindow);
             e.Typed("y", 20, &mainWindow);
             e.rule.Blocked(&mainWindow);
             e.rule.BoxShown(&box);
             e.Pump(&box);
             e.rule.Closed(&box);
             e.rule.Unblocked(&mainWindow);
             e.Typed("z", 30, &mainWindow);
             e.rule.Blocked(&mainWindow);
             // Idle cuts the tie between the waiting "z" and any delivery. The "z" delivered below
             // is thus a key of its own and taken, and the waiting one is still given in the last
             // turn. Without Idle the delivery would end the waiting one.
             e.rule.Idle();
             e.rule.Unblocked(&mainWindow);
             e.Delivered("y", 20, &mainWindow);
             e.Delivered("z", 30, &mainWindow);
             e.Pump(&mainWindow);
         },
         {"a to main", "y to main", "y dropped, beep", "z to main", "y taken", "z taken", "z to main"}},
        {"a box closed is no box any more: a window shown at its place takes keys at once",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.rule.BoxOnScreen(&box, 100, e.now);
             // Were the box's time of 100 kept, a key at 110 would be dropped up to 350. Closing
             // it clears that, and Shown, unlike BoxShown, starts no new reaction.
             e.rule.Closed(&box);
             e.rule.Shown(&box);
             e.rule.KeyboardAt(&box);
             e.Typed("a", 110, &box);
         },
         {"a to box"}},
        {"where trips are marked, a key given on waits past the bound for the mark sent behind it: taken when it "
         "comes back before the mark, dropped when the mark is back without it",
         [](Events &e) {
             e.rule.TripsMarked();
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
             e.now = KeyRule::WaitBound + 200;
             // At 500 the usual bound of 300 is past, but with marks the key is awaited up to
             // 10000, as its mark is not back yet.
             e.Pump(&sheet);
             e.Back("a", 900, &sheet);
             e.Delivered("a", 10, &sheet);
             // The key came back before its mark, so the mark finds nothing to drop and the next
             // Pump is silent.
             e.rule.TripBack(1);
             e.Pump(&sheet);
             e.rule.Closed(&sheet);
             e.Typed("b", 20, &sheet);
             e.rule.Unblocked(&mainWindow);
             e.rule.KeyboardAt(&mainWindow);
             e.Pump(&mainWindow);
             e.Pump(&mainWindow);
             // The second turn that gave keys on, so its mark is 2; the turn that gave none did
             // not count. "b" has not come back before it and is lost, long before its bound of
             // 500 + 10000 = 10500.
             e.rule.TripBack(2);
             e.Pump(&mainWindow);
         },
         {"a waits", "a to sheet", "again 10000", "a back to sheet", "a taken", "b waits", "b to main",
          "again 10500", "b dropped, beep"}},
        {"a key given on is waited for until the bound, and taken when it comes back before it",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
             e.now = KeyRule::WaitBound - 1;
             // A turn at 299 must not give the key up early. It comes back after that and is taken
             // with its typed time, 10.
             e.Pump(&sheet);
             e.Back("a", 900, &sheet);
             e.Delivered("a", 10, &sheet);
         },
         {"a waits", "a to sheet", "again 300", "a back to sheet", "a taken"}},
        {"the window that has the focus is asked for the keyboard once, not at every turn",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.Pump(&sheet);
             // No key came between the two turns, so the asking stands and only the time to run
             // again is told.
             e.Pump(&sheet);
         },
         {"a waits", "ask sheet", "again 300", "again 300"}},
        {"a window a box blocks never takes the keyboard: keys the server sends it go to the box",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.rule.BoxOnScreen(&box, 0, e.now);
             e.rule.Blocked(&mainWindow);
             e.rule.KeyboardAt(&box);
             // The main window is blocked, so this word does not move the keyboard from the box.
             // The key sent to the main window is given to the box directly, without waiting for a
             // turn.
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("\e", KeyRule::Reaction, &mainWindow);
         },
         {"\e to box"}},
        {"keys given back to wait go before those waiting that were typed after them",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.rule.Closed(&sheet);
             e.Typed("b", 11, &sheet);
             // Blocking brings back "a", typed at 10 and not yet delivered. It goes in front of
             // "b", typed at 11, though "b" has been waiting longer.
             e.rule.Blocked(&mainWindow);
             e.Pump(&menu, true);
         },
         {"a to main", "b waits", "a to menu", "b to menu"}},
        {"a key given on that comes back ends those given on before it (taken by no one), and a key given "
         "that is delivered ends those given before it: neither comes again",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.Typed("b", 11, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
             // "b" was given on after "a", so as it comes back "a" can't still be on its way. If
             // "a" stayed awaited, "c" would have to wait behind it; instead "c" is given at once.
             e.Back("b", 500, &sheet);
             e.Typed("c", 12, &sheet);
             e.Typed("d", 13, &sheet);
             e.Delivered("d", 13, &sheet);
             e.rule.Blocked(&sheet);
             // Taking "d" ended "c", given before it. Blocking the sheet then has nothing to bring
             // back, and the box is given no key.
             e.Pump(&box);
         },
         {"a waits", "b waits", "a to sheet", "b to sheet", "b back to sheet", "c to sheet", "d to sheet",
          "d taken"}},
        {"keys read with a command's shortcut wait while it runs, also one the toolkit delivers meanwhile, and "
         "then go where the focus is: to the form it showed",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("n", 10, &mainWindow);
             e.Typed("A", 20, &mainWindow);
             e.Delivered("n", 10, &mainWindow);
             e.rule.Commanding(&mainWindow);
             // The command's shortcut was "n"; "A" was given with it and is refused on delivery,
             // then waits ahead of "b" until the command has run.
             e.Delivered("A", 20, &mainWindow);
             e.Typed("b", 30, &mainWindow);
             e.rule.Commanded(&mainWindow);
             e.Pump(&mainWindow);
         },
         {"n to main", "A to main", "n taken", "A not taken", "b waits", "A to main", "b to main"}},
        {"a command asking a question on its way (Save changes?): a key typed before the question showed is not "
         "its answer, and those typed after the answer wait until the command has run, however long, then go to "
         "the form it showed",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("n", 10, &mainWindow);
             e.Delivered("n", 10, &mainWindow);
             e.rule.Commanding(&mainWindow);
             e.Typed("^n", 15, &mainWindow);
             e.Typed("A", 20, &mainWindow);
             e.rule.Blocked(&mainWindow);
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.rule.BoxOnScreen(&box, 100, e.now);
             // The running command does not keep the box from its keys, or the question could not
             // be answered. The two typed before it showed are dropped, the release without a
             // beep.
             e.Pump(&box);
             e.now = 400;
             e.Typed("n", 100 + KeyRule::Reaction, &box);
             e.Delivered("n", 100 + KeyRule::Reaction, &box);
             e.rule.Closed(&box);
             e.rule.Unblocked(&mainWindow);
             e.Typed("B", 360, &box);
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("o", 370, &mainWindow);
             e.now = 2000;
             // 2000 is far past the 300 that bounds other waits, yet nothing is given and no time
             // to run again is told. A command is waited for until it ends.
             e.Pump(&mainWindow);
             e.rule.Commanded(&mainWindow);
             // A marker of the row's own in the log. It proves that the Pump before the command
             // ended gave no key and the one after it did.
             e.log.push_back("ran");
             e.Pump(&mainWindow);
         },
         {"n to main", "n taken", "^n waits", "A waits", "^n dropped", "A dropped, beep", "n to box", "n taken",
          "B waits", "o waits", "ran", "B to main", "o to main"}},
        // The rule's times, pinned: a reader's reaction of 250 ms, a bound of
        // 300 ms.
        {"a key 249 ms after the box is on screen is dropped, one at 250 ms is its own; the box takes typing "
         "253 ms after the rule learnt it was on screen: the server's milliseconds tick apart from the program's, "
         "and a key typed 250 ms after by the program's clock was stamped 249 ms after by the server's and dropped",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.now = 1000;
             e.rule.BoxOnScreen(&box, 500, e.now);
             e.Typed("a", 749, &box);
             e.Typed("b", 750, &box);
             e.now = 1252;
             e.Takes(&box);
             e.now = 1253;
             e.Takes(&box);
         },
         {"a dropped, beep", "b to box", "box takes no typing", "box takes typing"}},
        {"a key waits 300 ms for the focus to take the keyboard, the rule asking to run again then; given on, it "
         "is waited for 300 ms from then",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.Pump(&sheet);
             e.now = 299;
             e.Pump(&sheet);
             e.now = 300;
             // Forcing the keyboard and giving the key happen in the same turn. Its way back is
             // then bounded from here: 300 + 300 = 600.
             e.Pump(&sheet);
             e.now = 599;
             e.Pump(&sheet);
             e.now = 600;
             e.Pump(&sheet);
             e.now = 900;
             // The key was given up at 600, and a later turn must not drop it a second time.
             e.Pump(&sheet);
         },
         {"a waits", "ask sheet", "again 300", "again 300", "force sheet", "a to sheet", "again 600",
          "a dropped, beep"}},
        {"a window closed forgets that it was blocked, had a button's click or a command on its way: shown "
         "again, it takes keys at once",
         [](Events &e) {
             e.rule.KeyboardAt(&sheet);
             e.rule.Blocked(&sheet);
             e.rule.Closed(&sheet);
             e.rule.Shown(&sheet);
             e.Typed("a", 10, &sheet);
             e.Delivered("a", 10, &sheet);
             // Each of the three rounds leaves one state behind on purpose: blocked, a click on
             // its way, a command running. Any of them kept past Closed would make the next key
             // wait instead of going to the sheet.
             e.rule.Pressing(&sheet, e.now);
             e.rule.Closed(&sheet);
             e.rule.Shown(&sheet);
             e.Typed("b", 20, &sheet);
             e.Delivered("b", 20, &sheet);
             e.rule.Commanding(&sheet);
             e.rule.Closed(&sheet);
             e.rule.Shown(&sheet);
             e.Typed("c", 30, &sheet);
         },
         {"a to sheet", "a taken", "b to sheet", "b taken", "c to sheet"}},
        {"a repeat is dropped without a beep wherever keys are dropped: with no window to take them, given on "
         "and lost on its way, held for another program's window that never came",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("a", 5, &mainWindow);
             e.Delivered("a", 5, &mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 40, &mainWindow);
             // Nothing is on its way here, so with no window the key is dropped in this very turn
             // and not at a bound. It is silent, as the press at 5 was never released.
             e.Pump(nullptr);
             e.Typed("a", 80, &mainWindow);
             e.Pump(&sheet, true);
             e.now = KeyRule::WaitBound;
             e.Pump(&sheet);
             e.rule.Unblocked(&mainWindow);
             e.rule.OtherProgramOpening(e.now);
             e.Typed("a", 120, &mainWindow);
             // Opening was told at 300, so the bound is 10300. No turn ran before it, so the
             // repeat is dropped while still held, without having been given on.
             e.now += KeyRule::OtherProgramBound;
             e.Pump(&mainWindow);
         },
         {"a to main", "a taken", "a waits", "a dropped", "a waits", "a to sheet", "a dropped", "a waits",
          "a dropped", "other program lost"}},
        {"two buttons' clicks on their way at once: the keys wait for both, each a bounded while",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Pressing(&mainWindow, e.now);
             e.now = 100;
             e.rule.Pressing(&sheet, e.now);
             e.Typed("x", 10, &mainWindow);
             // The clicks end at 300 and at 100 + 300 = 400. The earlier bound is told first; once
             // the main window's click is done, the sheet's 400 is what remains.
             e.Pump(&mainWindow);
             e.rule.Pressed(&mainWindow);
             e.Pump(&mainWindow);
             e.now = 399;
             e.Pump(&mainWindow);
             e.now = 400;
             e.Pump(&mainWindow);
         },
         {"x waits", "again 300", "again 400", "again 400", "x to main"}},
        {"a command holds the keys while it runs from the window with the focus, whichever has the keyboard",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.rule.Commanding(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             // The command belongs to the main window and the focus is at the sheet, so it does
             // not hold the key. The turn goes on to ask the sheet for the keyboard.
             e.Pump(&sheet);
             e.rule.Commanded(&mainWindow);
             e.rule.Commanding(&sheet);
             e.now = KeyRule::WaitBound;
             // Now the sheet's own command runs. At 300 the keyboard would be forced, but the
             // command holds everything, and the turn logs nothing until it has ended.
             e.Pump(&sheet);
             e.rule.Commanded(&sheet);
             e.Pump(&sheet);
         },
         {"a waits", "ask sheet", "again 300", "force sheet", "a to sheet"}},
        {"a repeat typed before a box was on screen, of a key held since before it showed, is dropped without a "
         "beep",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.Typed("b", 20, &mainWindow);
             e.Delivered("a", 10, &mainWindow);
             e.Delivered("b", 20, &mainWindow);
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             // "b" was pressed after "a", and "a" still counts as held: the rule keeps track of
             // each key down, not just the newest.
             e.Typed("a", 600, &box);
         },
         {"a to main", "b to main", "a taken", "b taken", "a dropped"}},
        {"a key pressed and released before a box showed, pressed again before it is on screen, is no repeat: "
         "dropped with a beep",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             // This release is what sets the row apart from the one before: the press at 600 is a
             // new one, so the user hears that it was dropped.
             e.Typed("^a", 15, &mainWindow);
             e.Delivered("a", 10, &mainWindow);
             e.Delivered("^a", 15, &mainWindow);
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.Typed("a", 600, &box);
         },
         {"a to main", "^a to main", "a taken", "^a taken", "a dropped, beep"}},
        {"what the keys wait for first: keys given on coming back, then a button's click, then a command, then "
         "another program's window",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
             e.now = 100;
             e.rule.Pressing(&sheet, e.now);
             e.Typed("b", 20, &sheet);
             // Two waits run: "a" on its way back until 300, the click until 400. The one for "a"
             // comes first, so 300 is told.
             e.Pump(&sheet);
             // Back at the sheet, but the click is still on its way, so it waits again, ahead of
             // "b".
             e.Back("a", 900, &sheet);
             e.rule.Commanding(&sheet);
             e.Pump(&sheet);
             e.rule.Pressed(&sheet);
             e.rule.OtherProgramOpening(e.now);
             // The click is done and the other window asked for, but the command still runs and
             // has no bound, so nothing is logged. When it ends, both keys go to the other
             // program, bounded at 100 + 10000 = 10100.
             e.Pump(&sheet);
             e.rule.Commanded(&sheet);
             e.Pump(&sheet);
         },
         {"a waits", "a to sheet", "b waits", "again 300", "a back waits", "again 400", "a to other program",
          "b to other program", "again 10100"}},
        {"another program's window that has the keyboard takes the keys held for it even with no window of the "
         "program's to take keys",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.OtherProgramOpening(e.now);
             e.Typed("1", 10, &mainWindow);
             e.rule.KeyboardAt(nullptr);
             e.rule.OtherProgramOpened();
             // No window of the program's has the focus, which elsewhere means dropping the keys.
             // Those held for the other program have somewhere to go and are given first.
             e.Pump(nullptr);
         },
         {"1 waits", "1 to other program", "other program has the keys"}},
        {"the keys given to the toolkit and not yet delivered are kept 256 at most: a window blocked gets back "
         "the newest 256 to wait again",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             // 257 is one over the limit. The rule is told directly because Make takes its code
             // from one character, and here each key needs a code of its own.
             for (int key = 0; key < 257; ++key)
                 e.rule.Arrived({quint32(1000 + key), 0, true, false, quint64(key), &mainWindow}, false, e.now);
             e.rule.Blocked(&mainWindow);
             e.rule.KeyboardAt(&sheet);
             // The count is logged in place of 256 lines, which is enough to show that one key was
             // let go.
             e.log.push_back(std::to_string(e.rule.Pump(&sheet, e.now).keys.size()) + " given again");
         },
         {"256 given again"}},
        {"a box not yet on screen takes no typing, however long it has been shown",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.Takes(&box);
             // Time alone does not help: the reaction counts from being on screen, which this box
             // has not been told to be.
             e.now = 1000;
             e.Takes(&box);
         },
         {"box takes no typing", "box takes no typing"}},
        {"a second time on screen does not replace the first",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.rule.BoxOnScreen(&box, 500, e.now);
             e.rule.BoxOnScreen(&box, 900, e.now);
             // From 500 the limit is 750 and 760 passes. Had the second time replaced the first,
             // the limit would be 1150 and the key dropped.
             e.Typed("a", 760, &box);
         },
         {"a to box"}},
        {"a key given on by Pump is the newest taken: a box painted then is on screen from the key after it",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 100, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
             e.rule.BoxShown(&box);
             // No time comes with the painting, so it is taken from the newest key, "a" at 100: on
             // screen at 101, keys from 351. Hence "y" at 350 is refused and "z" at 351 is taken.
             e.rule.BoxPainted(&box, e.now);
             e.Delivered("y", 350, &box);
             e.Delivered("z", 351, &box);
         },
         {"a waits", "a to sheet", "y not taken", "z taken"}},
        {"a release waiting whose press the box dropped is dropped with it, however late it was typed",
         [](Events &e) {
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             e.Typed("y", 10, &box);
             e.rule.Blocked(&box);
             e.rule.BoxOnScreen(&box, 30, e.now);
             // At 400 it is past 30 + 250 = 280, but a release follows its press and not the
             // clock. That holds for one that had to wait as well.
             e.Typed("^y", 400, &box);
             e.rule.Unblocked(&box);
             e.Pump(&box);
         },
         {"y dropped, beep", "^y waits", "^y dropped"}},
        {"a key given on comes back matched by its code and whether it is a press: a release back first ends "
         "the press given before it too",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.Typed("^a", 20, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
             e.Back("^a", 900, &sheet);
             e.Delivered("^a", 20, &sheet);
             e.now = 1000;
             // Silence is the check: had the press stayed awaited, it would be dropped with a beep
             // at 1000, past its bound of 300.
             e.Pump(&sheet);
         },
         {"a waits", "^a waits", "a to sheet", "^a to sheet", "^a back to sheet", "^a taken"}},
        {"a repeat given on stays a repeat as it comes back: a box shown meanwhile drops it without a beep",
         [](Events &e) {
             e.rule.KeyboardAt(&mainWindow);
             e.Typed("a", 5, &mainWindow);
             e.Delivered("a", 5, &mainWindow);
             e.rule.Blocked(&mainWindow);
             e.Typed("a", 10, &mainWindow);
             e.rule.KeyboardAt(&sheet);
             e.Pump(&sheet);
             e.rule.BoxShown(&box);
             e.rule.KeyboardAt(&box);
             // Back makes the key with no repeat mark, so the silent drop shows that the rule kept
             // the mark with the key it gave on.
             e.Back("a", 900, &box);
         },
         {"a to main", "a taken", "a waits", "a to sheet", "a back dropped"}},
        {"without a window system's clock, a box is on screen from the key after the newest taken, and takes "
         "keys a reaction after that",
         [](Events &e) {
             e.Delivered("a", 100, &mainWindow);
             e.rule.BoxShown(&box);
             // The box is shown but not painted, so it takes nothing yet, whatever the key's time.
             e.Delivered("y", 100, &box);
             // The newest key taken is "a" at 100; the refused "y" does not count as taken. On
             // screen is thus 101, and Enter at 350 falls one short of the 351 at which Esc is
             // taken.
             e.rule.BoxPainted(&box, e.now);
             e.Delivered("\r", 100 + KeyRule::Reaction, &box);
             e.Delivered("\e", 101 + KeyRule::Reaction, &box);
         },
         {"a taken", "y not taken", "\r not taken", "\e taken"}},
    };
    for (const Row &row : rows) {
        // Puts the row's name into a failure's message, as all rows fail at the same comparison.
        SCOPED_TRACE(row.name);
        // A new rule, log and clock for each row. Held keys, bounds or an asking left by one row
        // would change the answers of the next.
        Events events;
        row.events(events);
        // The whole log is compared, so a line too many fails as one too few does. That is how
        // turns expected to do nothing are tested.
        EXPECT_EQ(events.log, row.answers);
    }
}

} // namespace
