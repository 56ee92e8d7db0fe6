#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the next modal window once it shows (its exec loop is running):
// the test ticks, types and clicks there. Call before the code that opens it.
inline void OnNextModal(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget *modal = QApplication::activeModalWidget();
        act(modal);
        if (modal && modal->isVisible()) // the test left it open: close it
            modal->close();
    });
}
