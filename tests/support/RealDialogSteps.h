#pragma once

// Real dialogs answered as a client answers them, one step a box in turn:
// a name typed into a file box over the name it proposes, Enter; a message
// box answered by its button's key.

#include "platform/ui/DialogRouting.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class RealDialogSteps {
public:
    // Each step answers one box: what it does to the box, or nothing when
    // the box is not its own. `taken` counts the steps taken so far.
    using Step = std::function<std::function<void()>(QWidget *modal, std::shared_ptr<const int> taken)>;
    explicit RealDialogSteps(QList<Step> steps) : m_steps(std::move(steps))
    {
        allowRealDialogs(true);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (const auto act = modal != m_answered && !m_steps.isEmpty() ? m_steps.first()(modal, m_taken) : nullptr) {
                m_steps.removeFirst();
                ++*m_taken;
                m_answered = modal;
                m_waiting.restart();
                // (from a timer of its own: a box its keys open is answered meanwhile)
                QTimer::singleShot(0, act);
            } else if (m_waiting.elapsed() > 5000) {
                ADD_FAILURE() << "a box stays open: " << modal->windowTitle().toStdString();
                m_waiting.restart();
                static_cast<QDialog *>(modal)->reject();
            }
        });
        m_waiting.start();
        m_timer.start();
    }
    ~RealDialogSteps() { allowRealDialogs(false); }
    RealDialogSteps(const RealDialogSteps &) = delete;
    RealDialogSteps &operator=(const RealDialogSteps &) = delete;

    bool AllAnswered() const { return m_steps.isEmpty(); }

    // The name typed into the file box of that title, then `close`.
    static Step Type(const QString &title, const QString &name, Qt::Key close = Qt::Key_Return)
    {
        return [title, name, close](QWidget *modal, std::shared_ptr<const int> taken) -> std::function<void()> {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QPointer<QLineEdit> box = dialog ? qobject_cast<QLineEdit *>(dialog->focusWidget()) : nullptr;
            if (!box)
                return nullptr;
            EXPECT_EQ(dialog->windowTitle(), title);
            return [box, name, close, taken] {
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, name);
                // The list of names the box offers as they are typed may take the first key.
                const int before = *taken;
                for (int key = 0; key < 2 && box && box->isVisible() && *taken == before; ++key)
                    QTest::keyClick(box, close);
            };
        };
    }

    // The key pressed on the message box whose text holds `text`; its
    // texts are added to `seen` when given.
    static Step Press(const QString &text, Qt::Key key, QStringList *seen = nullptr)
    {
        return [text, key, seen](QWidget *modal, std::shared_ptr<const int>) -> std::function<void()> {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return nullptr;
            EXPECT_TRUE(box->text().contains(text)) << box->text().toStdString();
            if (seen)
                *seen << box->text();
            return [box, key] {
                if (box)
                    QTest::keyClick(box, key);
            };
        };
    }

private:
    QList<Step> m_steps;
    std::shared_ptr<int> m_taken = std::make_shared<int>(0);
    QTimer m_timer;
    QElapsedTimer m_waiting;
    QPointer<QWidget> m_answered;
};
