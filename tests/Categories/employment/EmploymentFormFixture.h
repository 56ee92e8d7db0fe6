#pragma once

#include "Categories/employment/EmploymentCategory.h"
#include "Categories/employment/frmEmployment.h"
#include "Categories/formkit/RepeatedList.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/support/DialogScriptGTest.h"

#include <QPushButton>
#include <QTest>

#include <functional>

// The Employment form over a client file with the nine categories
// registered, loaded and shown as the organizer shows it.
class EmploymentFormTest : public CategoryFormFixture {
protected:
    static constexpr int Employment = CategoryCatalog::Employment;

    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        SupplyEmploymentCategory();
        RegisterCategories();
        // The library's own objects (graph, spreadsheet dialog) as the program starts them.
        StartRootObject();
    }

    void Open()
    {
        form = CategoryFormFixture::Open<frmEmployment>(Employment, {900, 800});
        ASSERT_NE(form, nullptr);
    }

    // The last state the form gave Tools > Graphs (off until it gives one).
    bool Graphs() const { return !mainWindow->graphStates.isEmpty() && mainWindow->graphStates.last(); }

    FormKit::RepeatedList &List(int panel) { return *form->List(QStringLiteral("rpt%1").arg(panel)); }

    // Switches a panel on and shows it.
    void UsePanel(const char *question, int panel)
    {
        ASSERT_TRUE(form->ShowPanel(0));
        EngineTest::Answer(Get<YesNo>(QLatin1String(question)), true);
        ASSERT_TRUE(form->ShowPanel(panel));
    }

    // Answers Yes to a question on the detail form of a list's second item
    // (chosen with Down, the button clicked) and closes it with OK; then
    // opens that item's form again and the first item's (Up), each described
    // by `look` and closed with OK.
    QStringList AnswerOnSecondItemThenLook(int panel, const char *button, const QString &detail, const char *question,
                                           const std::function<QString(FormKit::DeclaredDetailForm &)> &look)
    {
        ChkCombo *items = List(panel).Combo();
        EXPECT_EQ(items->ListCount(), 2);
        QWidget *details = Get<PicCommand>(button)->focusProxy();
        EXPECT_TRUE(details->isVisible());
        QTest::keyClick(items, Qt::Key_Down);
        EngineTest::WhenShown(detail, [question](FormKit::DeclaredDetailForm &shown) {
            EngineTest::Answer(shown.ControlAs<YesNo>(QLatin1String(question)), true);
            QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
        });
        QTest::mouseClick(details, Qt::LeftButton);
        QStringList seen;
        const auto describe = [&seen, &look](FormKit::DeclaredDetailForm &shown) {
            seen << shown.windowTitle() + QLatin1Char(' ') + look(shown);
            QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
        };
        EngineTest::WhenShown(detail, describe);
        QTest::mouseClick(details, Qt::LeftButton);
        QTest::keyClick(items, Qt::Key_Up);
        EngineTest::WhenShown(detail, describe);
        QTest::mouseClick(details, Qt::LeftButton);
        return seen;
    }

    frmEmployment *form = nullptr;
    DialogScript script;
};
