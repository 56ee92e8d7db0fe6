#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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

// A click on the Yes or No half of a question as a user makes it: its window
// active and shown, the question laid out and scrolled into view, then
// pressed (which gives it the focus its release needs) and released. A
// question shown a moment before takes its place and size only when its
// panel's layout runs, so the click waits for that instead of landing on
// the question's old geometry.
inline void Answer(YesNo *question, bool yes)
{
    QWidget *window = question->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *w = question->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(question);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return question->isVisible() && question->isEnabled() && QApplication::activeWindow() == window &&
               question->NoLeft() > question->YesRight() && question->NoLeft() < question->width();
    })) << qPrintable(question->objectName()) << " is not there to be clicked";
    const QPoint at(yes ? question->YesRight() / 2 : question->NoLeft() + 3, question->height() / 2);
    QTest::mousePress(question, Qt::LeftButton, {}, at);
    EXPECT_TRUE(question->hasFocus()) << qPrintable(question->objectName()) << " did not take the press";
    QTest::mouseRelease(question, Qt::LeftButton, {}, at);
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

// Keys typed where the focus is, one after another as the focus moves:
// '\t' is Tab, '\b' Backspace, any other character itself.
inline void TypeKeys(const char *keys)
{
    for (const char *key = keys; *key; ++key) {
        if (*key == '\t')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (*key == '\b')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(*key)));
    }
}

// Runs `act` on the spreadsheet dialog once it shows (it is modal).
inline void WhenSheetShown(std::function<void(frmGenericSS &)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *sheet = qobject_cast<frmGenericSS *>(w); sheet && sheet->isVisible()) {
                act(*sheet);
                return;
            }
        ADD_FAILURE() << "no sheet shown";
    });
}

// The nine categories registered with the category model as the shell
// registers them.
inline void RegisterCategories(std::vector<std::unique_ptr<RegisteredForm>> &registrations)
{
    for (int i = 0; i < CategoryCatalog::CategoryCount; ++i) {
        registrations.push_back(CategoryCatalog::MakeRegistration(i));
        Shell::gCategories().AddForm(registrations.back().get(), CategoryCatalog::FormId(i));
    }
}

// The file's [Panel Status] read into the category model.
inline void LoadPanelStatus(Database &db)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Panel Status]"), dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        Shell::gCategories().LoadParameters(*rs);
    rs->Close();
}

} // namespace EngineTest
