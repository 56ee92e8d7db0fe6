#pragma once

#include <QObject>

// The various date: "99/99/99" typed with the V key into a date box or a
// grid's date cell.
class CVarious : public QObject {
    Q_OBJECT
public:
    explicit CVarious(QObject *parent = nullptr) : QObject(parent) {}
};
