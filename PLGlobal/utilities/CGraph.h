#pragma once

#include "platform/values/Currency.h"

#include <QObject>
#include <QString>

// The graph request: a title, a type and the texts under the chart. Add
// passes entries on to the graph window; Display shows them there and then
// resets the request (the next type is the comparison unless set).
class CGraph : public QObject {
    Q_OBJECT
public:
    explicit CGraph(QObject *parent = nullptr) : QObject(parent) {}
    // Unloads the graph window with whatever it still holds.
    ~CGraph() override;

    QString Title;
    qint32 GraphType = 0; // 1 two-year comparison, else pie
    QString BottomTitle;
    QString BottomNote;

    void Add(const QString &legend, Currency amount);
    void Display();
};
