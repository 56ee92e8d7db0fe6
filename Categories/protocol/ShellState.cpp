/*
 * Holds the state that the main program's forms share: two category models made on first use, the
 * modes, and plain pointers that other code sets. The pointers are only stored here, never
 * deleted, and stay null until set. Calls meant for the main window pass through its pointer and
 * do nothing while there is none.
 */
#include "Categories/protocol/ShellState.h"

#include "Categories/protocol/Category.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellWindow.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <memory>

namespace {

std::unique_ptr<Category> &CategoriesModel()
{
    static std::unique_ptr<Category> model;
    return model;
}

std::unique_ptr<Category> &LoadedFormsModel()
{
    static std::unique_ptr<Category> model;
    return model;
}

Utilities *g_utilities = nullptr;
CClientData *g_clientData = nullptr;
ShellWindow *g_mainWindow = nullptr;
FormsCollection *g_forms = nullptr;

} // namespace

namespace Shell {

Category &gCategories()
{
    if (!CategoriesModel())
        CategoriesModel() = std::make_unique<Category>();
    return *CategoriesModel();
}

Category &gLoadedForms()
{
    if (!LoadedFormsModel())
        LoadedFormsModel() = std::make_unique<Category>();
    return *LoadedFormsModel();
}

void ReleaseCategoryModels()
{
    // The loaded forms go first because they refer to forms of the other model. References taken
    // earlier from gCategories or gLoadedForms are invalid afterwards, and a later call to either
    // makes a new model.
    LoadedFormsModel().reset();
    CategoriesModel().reset();
}

Utilities *gUtilities() { return g_utilities; }
CClientData *gClientData() { return g_clientData; }

void SetGlobalObjects(Utilities *utilities, CClientData *clientData)
{
    g_utilities = utilities;
    g_clientData = clientData;
}

FormsCollection *gFormsCollection() { return g_forms; }
void SetFormsCollection(FormsCollection *forms) { g_forms = forms; }

ShellWindow *MainWindow() { return g_mainWindow; }
void SetMainWindow(ShellWindow *window) { g_mainWindow = window; }

void RefreshMainWindow()
{
    if (g_mainWindow)
        if (QWidget *window = g_mainWindow->Window())
            window->repaint();
}

void SetGraphState(bool enabled)
{
    if (g_mainWindow)
        g_mainWindow->SetGraphState(enabled);
}

void PopupToolsMenu(const QPoint &at)
{
    if (g_mainWindow)
        if (QMenu *tools = g_mainWindow->mnuTools())
            tools->popup(at);
}

Modes &gModes()
{
    static Modes modes;
    return modes;
}

int ShowMessage(const QString &prompt, int flags, const QString &title)
{
    // An explicitly empty title counts as none given, so the application title is used for it too.
    return MsgBox(prompt, flags, title.isEmpty() ? gModes().AppTitle : title);
}

bool CtlKeyForward(int keyCode, int shift, bool enableAll)
{
    if (g_mainWindow)
        g_mainWindow->CtlKey(keyCode, shift, enableAll);
    return false;
}

bool IsFormLoaded(const QString &formName)
{
    // Hidden windows count as well, since Qt lists every top-level widget whether shown or not.
    for (const QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName().compare(formName, Qt::CaseInsensitive) == 0)
            return true;
    // The model pointer is tested directly because gCategories() would create the model merely to
    // answer the question.
    if (CategoriesModel()) {
        for (const RegisteredForm *form : CategoriesModel()->Forms())
            if (form && form->IsLoaded() && form->FormID().compare(formName, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

} // namespace Shell
