/*
 * A repeating timer scans the top-level windows, so a test can queue its answers before running
 * the code that opens the dialogs. Each tick serves at most one dialog.
 */
#pragma once

#include "Categories/foreign/frmCalderDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

// Answers the country-name dialogs as they open: a name is typed and OK
// pressed; an empty answer presses Cancel. The prompts are kept.
class CountryAnswers : public QObject {
public:
    explicit CountryAnswers(std::initializer_list<QString> answers) : m_answers(answers)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Answer(); });
        m_timer.start(5);
    }
    QStringList prompts;
    int Left() const { return int(m_answers.size()); }

private:
    void Answer()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<frmCalderDialog *>(widget);
            // With no answers left an open dialog stays open, so queue one for each expected
            // prompt.
            if (!dialog || !dialog->isVisible() || m_answers.empty())
                continue;
            const QString name = m_answers.front();
            // Taken off before the clicks, so a tick that runs during them cannot use the same
            // answer again.
            m_answers.pop_front();
            prompts << dialog->lblPrompt->text();
            if (name.isEmpty()) {
                dialog->cmdCancel->click();
                return;
            }
            // Selecting first makes the typed name replace any text already there.
            dialog->txtCountry->selectAll();
            QTest::keyClicks(dialog->txtCountry, name);
            EXPECT_TRUE(dialog->cmdOK->isEnabled());
            dialog->cmdOK->click();
            return;
        }
    }
    std::deque<QString> m_answers;
    QTimer m_timer;
};
