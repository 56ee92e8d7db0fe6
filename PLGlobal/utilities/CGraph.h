#pragma once

#include "platform/values/Currency.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

// The graph request: a title, a type, the texts under the chart and the
// slices collected by Add. Display hands them to the graph window and
// resets the request. Until the graph window is built Display only resets.
class CGraph : public QObject {
    Q_OBJECT
public:
    explicit CGraph(QObject *parent = nullptr) : QObject(parent) {}

    QString Title;
    qint32 GraphType = 0; // 1 two-year comparison, else pie
    QString BottomTitle;
    QString BottomNote;

    void Add(const QString &legend, Currency amount);
    void Display();

    // The slices collected since the last Display.
    const QList<QPair<QString, Currency>> &Entries() const { return m_entries; }

private:
    QList<QPair<QString, Currency>> m_entries;
};
