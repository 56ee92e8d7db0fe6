#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/shell/protocol/Category.h"
#include "Categories/shell/protocol/CategoryCatalog.h"
#include "Categories/shell/protocol/RegisteredForm.h"
#include "Categories/shell/protocol/ShellState.h"
#include "KivControls/YesNo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QApplication>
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
