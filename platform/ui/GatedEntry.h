#pragma once

#include <QString>

// An entry the entry gate judges (EntryGate): a box that judges what was
// typed into it, or a grid's cell.
class GatedEntry {
public:
    // A judgement. Refused, the entry stays; its text, when it has one, is
    // what the gate tells, under the title (empty: the application's).
    struct Refusal {
        bool refused = false;
        QString text;
        QString title;
    };

    // Judges the entry, telling nothing; an entry taken is kept.
    virtual Refusal Judge() = 0;
    // Gives up a refused entry: the entry shows again what it kept; false
    // when it holds none.
    virtual bool PutBack() = 0;
    // Whether the refused entry stands selected as its refusal is told, the
    // next keys replacing it (a grid's cell); else the caret stays where the
    // typing stopped, the next keys going on from there (a box).
    virtual bool SelectsRefused() const { return false; }

protected:
    ~GatedEntry() = default;
};
