#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/catalogue/CategoryImplementations.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/window/frmMain.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/dao/Database.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/Categories/shell/TestCategoryForm.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/TestProgramFolder.h"

#include <QAction>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

// A command of the main window's menus, as the client chooses it
// ("mnuFileClose"): an event of its own, handled where events enter the
// program.
inline std::function<void(frmMain &)> FileMenuCommand(const char *action)
{
    return [action](frmMain &main) {
        QAction *command = main.findChild<QAction *>(QString::fromLatin1(action));
        QMetaObject::invokeMethod(command, &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::sendPostedEvents(command, QEvent::MetaCall);
    };
}

// The main window in process, on a program folder of its own.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        UseProgramFolder(folder);
        Shell::gModes().HelpFile = folder.path() + QStringLiteral("pelrik01.hlp");
        Registry::writeNumber(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Show Intro Screen"), 0);
        Supply();
        BeforeStart();
        window = new frmMain;
        PLQMain::CreateGlobalObjects(false, window);
        PLQMain::RegisterCategoryForms();
        ASSERT_TRUE(window->Load());
        cd = Shell::gClientData();
    }
    void TearDown() override
    {
        PLQMain::SetAvailableMemoryProbe({});
        if (cd && !cd->FileName().isEmpty())
            window->CloseForStop();
        delete window;
        PLQMain::ReleaseGlobalObjects();
        CategoryCatalog::ClearSupplies();
    }

    // What the program folder holds, and the modes, before the program starts.
    virtual void BeforeStart() {}

    virtual void Supply()
    {
        for (const char *id : {"frmPersonal", "frmEmployment"}) {
            const QString name = QString::fromLatin1(id);
            CategoryCatalog::Supply(name, [name] {
                return new TestCategoryForm(name, {"", "Spouse", "Address", "Kids", "Other"});
            });
        }
    }

    TestCategoryForm *Personal()
    {
        RegisteredForm *form = Shell::gCategories().Form(0);
        return form ? dynamic_cast<TestCategoryForm *>(form->Loaded()) : nullptr;
    }

    void Execute(const QString &sql) { cd->CurrentDatabase().Execute(sql); }

    TestProgramFolder folder;
    frmMain *window = nullptr;
    CClientData *cd = nullptr;
};

// The organizer's own category forms, as the program supplies them.
class OrganizerFormsTest : public MainWindowTest {
protected:
    void Supply() override { SupplyCategoryImplementations(); }

    // A new file of the taxpayer Ann Lee, 123-45-6789.
    void NewNamedFile()
    {
        cd->FileNew();
        Execute(QStringLiteral("UPDATE [Form 101] SET [First Name] = 'Ann', [Last Name] = 'Lee', [SSN] = '123-45-6789' "
                               "WHERE [Group Name] = 'Taxpayer'"));
        cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
        cd->SetTpSSN(QStringLiteral("123-45-6789"));
    }

    // A category form of the new file shown, its panel `panel` in use by
    // its question on the first panel.
    FormKit::DeclaredCategoryForm *Category(int category, const char *gate, int panel)
    {
        const QString shown = QString::number(category);
        Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = ") + shown +
                QStringLiteral(" AND [Panel #] = -1"));
        Execute(QStringLiteral("UPDATE [Panel Status] SET [Active] = (([Category #] = ") + shown +
                QStringLiteral(")) WHERE [Panel #] = -1"));
        window->LoadCategoryStatus();
        auto *form = dynamic_cast<FormKit::DeclaredCategoryForm *>(Shell::gCategories().Form(category)->Loaded());
        if (!form)
            return nullptr;
        EngineTest::Answer(form->ControlAs<YesNo>(QLatin1String(gate)), true);
        if (!form->tabCategory()->RequestActiveTab(panel))
            return nullptr;
        return form;
    }

    // File > New in the active window: the Personal form it shows, loaded.
    QWidget *NewFilesPersonalForm()
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        window->FileNew();
        CategoryForm *personal = Shell::gCategories().Form(0)->Loaded();
        return personal ? personal->Widget() : nullptr;
    }

    // The open file closed with saving, opened again in the active window
    // (on the category it was left on) and its kit-made category form `index`
    // as the window shows it (null when it is not loaded).
    FormKit::DeclaredCategoryForm *OpenedAgainOn(int index)
    {
        const QString file = cd->FileName();
        cd->FileClose(true);
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window) || !cd->FileOpen(file, true))
            return nullptr;
        window->AfterFileOpened();
        if (window->CategoryIx() != index)
            return nullptr;
        CategoryForm *form = Shell::gCategories().Form(index)->Loaded();
        return form ? dynamic_cast<FormKit::DeclaredCategoryForm *>(form->Widget()) : nullptr;
    }
};
