#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "KivControls/YesNo.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// For the engine's tests: declarations made once per program, and what a
// user does to a declared form.
namespace EngineTest {

// The declaration Make returns, made on first use and kept.
template <FormKit::FormSpec (*Make)()>
const FormKit::FormSpec &Declared()
{
    static const FormKit::FormSpec spec = Make();
    return spec;
}

// A click on the Yes or No half of a question (its window active, as the click makes it).
inline void Answer(YesNo *question, bool yes)
{
    QApplication::setActiveWindow(question->window());
    const int x = yes ? question->YesRight() / 2 : question->NoLeft() + 3;
    QTest::mouseClick(question, Qt::LeftButton, {}, QPoint(x, question->height() / 2));
}

// Runs `act` on the detail form of that name once it shows (it is modal).
inline void WhenShown(const QString &name, std::function<void(FormKit::DeclaredDetailForm &)> act)
{
    QTimer::singleShot(0, [name, act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *detail = qobject_cast<FormKit::DeclaredDetailForm *>(w);
                detail && w->objectName() == name && w->isVisible()) {
                act(*detail);
                return;
            }
        ADD_FAILURE() << "no detail form " << name.toStdString();
    });
}

} // namespace EngineTest
