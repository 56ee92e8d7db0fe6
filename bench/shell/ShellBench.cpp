// Start-up of the main window to its first paint, a category switch, and
// the largest declared form built from its declaration and shown, beside
// the start of an empty Qt window. Runs on the offscreen platform
// unless QT_QPA_PLATFORM names another.

#include "Categories/catalogue/FormCatalogue.h"
#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/catalogue/CategoryImplementations.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/window/frmMain.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/dao/Database.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabFolder.h"
#include "tests/support/FullClient.h"
#include "tests/support/QtBenchMain.h"
#include "tests/support/TestProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>

#include <memory>

namespace {

// Waits until the widget has been painted once.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;
    void Wait()
    {
        for (int i = 0; i < 1000 && !painted; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// A program folder of its own, with no box waiting for a person.
struct Program {
    TestProgramFolder folder;
    Program()
    {
        Shell::Modes &modes = Shell::gModes();
        modes = Shell::Modes();
        modes.AppPath = folder.path();
        Dialogs::setUnattended(true);
        Registry::writeNumber(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Show Intro Screen"), 0);
        SupplyCategoryImplementations();
    }
};

frmMain *StartMainWindow()
{
    auto *window = new frmMain;
    PLQMain::CreateGlobalObjects(false, window);
    PLQMain::RegisterCategoryForms();
    PaintWatch watch(window);
    window->Load();
    watch.Wait();
    return window;
}

// The open file closed as a stop closes it (its forms unloaded first, no
// question, its changes rolled back), and the window ended.
void EndMainWindow(frmMain *window)
{
    window->CloseForStop();
    delete window;
    PLQMain::ReleaseGlobalObjects();
}

void BM_EmptyWindowStart(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(753, 500);
        PaintWatch watch(window.get());
        window->show();
        watch.Wait();
    }
}
BENCHMARK(BM_EmptyWindowStart)->Unit(benchmark::kMillisecond);

void BM_MainWindowStart(benchmark::State &state)
{
    Program program;
    for (auto _ : state) {
        frmMain *window = StartMainWindow();
        state.PauseTiming();
        EndMainWindow(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowStart)->Unit(benchmark::kMillisecond);

// Personal and Employment in use; each switch leaves one for the other.
void BM_CategorySwitch(benchmark::State &state)
{
    Program program;
    frmMain *window = StartMainWindow();
    window->FileNew();
    Shell::gClientData()->CurrentDatabase().Execute(
        QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Panel #] = -1 AND [Category #] <= 1"));
    window->LoadCategoryStatus();
    window->SetActiveCategory(1);
    window->SetActiveCategory(0);
    int target = 1;
    for (auto _ : state) {
        window->SetActiveCategory(target);
        QCoreApplication::processEvents();
        target = 1 - target;
    }
    if (window->CategoryIx() != 1 - target)
        state.SkipWithError("the category did not change");
    EndMainWindow(window);
}
BENCHMARK(BM_CategorySwitch)->Unit(benchmark::kMillisecond);

// A client with data in every category: each category shown once, its
// forms loaded with the client's rows. The window's start and the filling
// of the file are not counted.
void BM_FullClientEveryCategory(benchmark::State &state)
{
    Program program;
    int categories = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frmMain *window = StartMainWindow();
        window->FileNew();
        FullClient::Fill(Shell::gClientData()->CurrentDatabase());
        state.ResumeTiming();
        window->LoadCategoryStatus();
        for (categories = 0; categories < 9; ++categories) {
            window->SetActiveCategory(categories);
            QCoreApplication::processEvents();
        }
        state.PauseTiming();
        if (window->CategoryIx() != categories - 1)
            state.SkipWithError("the last category was not shown");
        EndMainWindow(window);
        state.ResumeTiming();
    }
    state.counters["categories"] = categories;
}
BENCHMARK(BM_FullClientEveryCategory)->Unit(benchmark::kMillisecond);

// File > Save of a client with data in every category, every category's
// form loaded and the first one shown: everything typed stored, the file
// saved and the screen shown again. Loading the forms is not counted.
void BM_FileSaveEveryCategoryLoaded(benchmark::State &state)
{
    Program program;
    frmMain *window = StartMainWindow();
    window->FileNew();
    FullClient::Fill(Shell::gClientData()->CurrentDatabase());
    Shell::gClientData()->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    Shell::gClientData()->SetTpSSN(QStringLiteral("123-45-6789"));
    window->LoadCategoryStatus();
    for (auto _ : state) {
        state.PauseTiming();
        for (int category = 8; category >= 0; --category) {
            window->SetActiveCategory(category);
            QCoreApplication::processEvents();
        }
        if (Shell::gLoadedForms().Count() < 2)
            state.SkipWithError("the category forms were not loaded");
        state.ResumeTiming();
        window->FileSave();
        QCoreApplication::processEvents();
    }
    EndMainWindow(window);
}
BENCHMARK(BM_FileSaveEveryCategoryLoaded)->Unit(benchmark::kMillisecond)->Iterations(5);

// The declared form with the most controls, built from its declaration
// (widgets, frames, lists, bindings, conditions) and shown to its first paint.
void BM_LargestDeclaredFormShow(benchmark::State &state)
{
    const FormKit::FormSpec *largest = nullptr;
    for (const FormKit::FormSpec *form : FormCatalogue::AllForms())
        if (!largest || form->Controls().size() > largest->Controls().size())
            largest = form;
    if (!largest) {
        state.SkipWithError("no declared form");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QWidget> form;
        if (largest->category >= 0)
            form = std::make_unique<FormKit::DeclaredCategoryForm>(*largest);
        else
            form = std::make_unique<FormKit::DeclaredDetailForm>(*largest);
        form->resize(753, 500);
        PaintWatch watch(form.get());
        form->show();
        watch.Wait();
    }
    state.SetLabel(largest->name.toStdString() + ", " + std::to_string(largest->Controls().size()) + " controls");
}
BENCHMARK(BM_LargestDeclaredFormShow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
