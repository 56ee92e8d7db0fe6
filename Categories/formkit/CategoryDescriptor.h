#pragma once

#include "Categories/formkit/FormSpec.h"

#include <QList>

namespace FormKit {

// What a category folder tells the program of itself: its entry in the
// category table (the index, form id and Tag are its category form's) and
// its forms' declarations, the category form first. A folder of detail
// forms that several categories open (assets, installment sales, K-1s)
// describes them the same way, without a category form or table entry.
struct CategoryDescriptor {
    QString menuCaption = {}; // the Category menu's item ("&Personal")
    QString caption = {};     // the organizer tab's caption before a file gives its own
    quint32 color = 0;        // the tab's colour, 0xRRGGBB
    int helpContext = 0;      // the tabs' help context while the category is current
    // Its state in a new file: in use, and the category in front.
    bool inUse = false;
    bool active = false;
    QList<const FormSpec *> forms = {};

    // The category index of its category form; -1 for a folder of detail forms.
    int Index() const { return forms.isEmpty() ? -1 : forms.front()->category; }
};

} // namespace FormKit
