#pragma once

#include <QList>

class QWidget;

// A form that keeps its controls in the order it created them. The library
// walks a form's controls in that order (completion rules, stored values);
// a form without this interface is walked in the order of its widget tree.
class IFormControls {
public:
    virtual ~IFormControls() = default;
    virtual QList<QWidget *> Controls() const = 0;
};
