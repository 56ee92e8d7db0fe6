#pragma once

#include <QColor>
#include <QString>

// How the category table is filled: the program registers each category's
// entry at start, before anything reads the catalogue.
namespace CategoryCatalog {

struct CategoryEntry {
    QString formId;
    QString menuCaption;
    QString caption;
    QColor color;
    int helpContext = 0;
    // The category form's Tag, which names its stored values.
    QString tag;
};

// Sets the table's row for the category; an index outside 0 to 8 is ignored.
void Register(int category, const CategoryEntry &entry);

} // namespace CategoryCatalog
