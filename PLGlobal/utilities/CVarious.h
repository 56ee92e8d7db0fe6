#pragma once

#include <QObject>

class QWidget;

// The various date: "99/99/99" typed with the V key into a date box or a
// grid's picture-mask date cell, with a one-time explanation (frmVarious)
// until the client file's [Miscellaneous] "Hide Various Dialog" is True.
class CVarious : public QObject {
    Q_OBJECT
public:
    explicit CVarious(QObject *parent = nullptr) : QObject(parent) {}

    // Called from the key handler of a date box or a grid; acts on V only.
    void Check(QWidget *objCtl, int keyCode);
};
