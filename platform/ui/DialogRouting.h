#pragma once

#include "platform/ui/DialogScript.h"

// Answers a box without a user: through the active script, or, when no
// script runs and no user can see the box (no widget application, or an
// offscreen platform), as a reported failure closed like Escape. Returns
// false when the box must really be shown.
bool answerWithoutUser(DialogRecord &box);

// Lets boxes show for real on an offscreen platform, for tests that drive
// the real boxes themselves.
void allowRealDialogs(bool allow);

// Held while a box waits for a person: when the run turns unattended
// meanwhile (told to stop, the box gives way as to Escape), the box's text
// goes to standard error once, as an unattended box's does.
class ShownToPerson {
public:
    explicit ShownToPerson(const DialogRecord &box);
    ~ShownToPerson();
    ShownToPerson(const ShownToPerson &) = delete;
    ShownToPerson &operator=(const ShownToPerson &) = delete;

private:
    const DialogRecord &m_box;
    bool m_wasUnattended;
};
