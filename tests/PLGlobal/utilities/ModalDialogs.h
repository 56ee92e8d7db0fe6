#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

// Acts on the window of kind W (of that name, if given) once it shows: it
// may open inside the handling of a key, so it is looked for until it comes,
// for half a minute (for ever, on a busy machine). Call before the key or
// click that opens it.
template <typename W>
void WhenOpen(std::function<void(W &)> act, const QString &name = QString())
{
    auto *timer = new QTimer;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act, name] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<W *>(w);
                window && w->isVisible() && (name.isEmpty() || w->objectName() == name)) {
                timer->stop();
                timer->deleteLater();
                act(*window);
                return;
            }
        if (waited->elapsed() > 30000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no window " << name.toStdString() << " opened";
        }
    });
    timer->start();
}
