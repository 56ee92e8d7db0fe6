#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// One section of a recall file as read: its header numbers (0 where the
// section has no such line) and its boxes with their values, in file order.
struct RecallEntity {
    std::int16_t Form = 0;
    std::int16_t Sheet = 0;
    std::int32_t Entity = 0;
    std::int32_t ParentForm = 0;
    std::int32_t ParentEntity = 0;
    QStringList Boxes;
    QStringList Values; // a paragraph value begins with CR LF
    // Box lines the reader could not split into a box and a value, with
    // their numbers in the file: nothing of the entity is imported.
    struct UnreadLine {
        qint64 number = 0;
        QString text;
    };
    QList<UnreadLine> UnreadLines;
};
