#pragma once

#include <QObject>

// The checklist of documents the client is to send to the accountant.
class CChecklist : public QObject {
    Q_OBJECT
public:
    explicit CChecklist(QObject *parent = nullptr) : QObject(parent) {}
};
