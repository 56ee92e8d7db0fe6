/*
 * Creates a library's shared objects, publishes some of them through LibraryState, and later tears
 * them down in a fixed order. SetGlobalParameters has to run before InitializeObjects, which reads
 * the stored mode back, and Terminate ends the cycle. The objects are held by QPointer, so a
 * pointer is null before creation, after deletion and, for the window-related ones, in a batch
 * run; methods check for this before use. Requests by name go through InvokeFunction to the graph
 * object or the backup routines, while keys and calculator results go out to the main window kept
 * in LibraryState.
 */
#include "PLGlobal/utilities/Utilities.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/Utility.h"
#include "PLGlobal/utilities/CChecklist.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/CGraph.h"
#include "PLGlobal/utilities/CNotes.h"
#include "PLGlobal/utilities/CVarious.h"
#include "PLGlobal/utilities/Calculator.h"
#include "PLGlobal/utilities/ControlState.h"
#include "PLGlobal/clientdata/IPLQMain.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyboardHandBack.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <QWidget>

namespace {

// The names of the library's own windows.
const char *const LibraryWindows[] = {"frmNotes", "frmGenericSS", "frmChecklist", "frmGraphs", "frmVarious"};

// Turns a missing main window into a raised error, for callers that cannot go on without one.
// TakesCtlKey asks LibraryState directly instead, because it has to answer false in that case.
IPLQMain &MainWindow()
{
    IPLQMain *main = LibraryState::MainWindow();
    if (!main)
        RaiseObjectNotSet();
    return *main;
}

// Deletes a shared object now (its destroyed signal tells the order).
template <typename T>
void Release(QPointer<T> &object)
{
    // Deleting a null pointer does nothing, so an object that was never created or is already gone
    // needs no check. A deleted QObject also leaves its parent's child list, so it is not deleted
    // again with the parent.
    delete object.data();
    object.clear();
}

} // namespace

Utilities::Utilities(QObject *parent)
    : QObject(parent)
{
    if (!Resources::TablesLoaded())
        Resources::LoadResourceTables(false);
}

Utilities::~Utilities()
{
    // Runs before the QObject base deletes the remaining children, so the order in Terminate
    // applies rather than the order of creation. After an earlier explicit Terminate the pointers
    // are null and the releases do nothing.
    Terminate();
}

void Utilities::SetGlobalParameters(const QString &aAppPath, const QString &aAppTitle, bool aKivBrandel,
                                    bool aDebugMode)
{
    LibraryState::SetGlobalParameters(aAppPath, aAppTitle, aKivBrandel, aDebugMode);
}

void Utilities::InitializeObjects(QWidget *objFrmMain, FormsCollection *objForms)
{
    TellFailedStoresAsSaves();
    if (!objForms) {
        // No forms: a batch run.
        m_clientData = new CClientData(this);
        LibraryState::SetClientData(m_clientData);
        // Set before Initialize, so that the store already knows it is in a batch run when it
        // starts up.
        m_clientData->BatchRun = true;
        m_clientData->Initialize();
        return;
    }
    m_various = new CVarious(this);
    m_checklist = new CChecklist(this);
    m_notes = new CNotes(this);
    m_graph = new CGraph(this);
    m_notes->SetForms(objForms);
    m_genericSS = new CGenericSS(this);
    // The notes object is handed over here, so it must be created before this point; Terminate
    // undoes this link first.
    m_genericSS->SetObjects(this, m_notes);
    m_clientData = new CClientData(this);
    // The store is registered before its Initialize runs, so code reached from there can already
    // find it through LibraryState.
    LibraryState::SetClientData(m_clientData);
    m_clientData->KivBrandel = LibraryState::KivBrandel();
    m_clientData->Initialize();
    LibraryState::SetMainWindow(objFrmMain);
}

void Utilities::Terminate()
{
    // The spreadsheet dialog was given this object and the notes, so it lets go of them while the
    // notes still exist.
    if (m_genericSS)
        m_genericSS->ReleaseObjects();
    Release(m_genericSS);
    if (m_notes)
        m_notes->DropForms();
    Release(m_notes);
    Release(m_graph);
    Release(m_checklist);
    Release(m_various);
    LibraryState::SetMainWindow(nullptr);
    LibraryState::SetActiveCategoryForm(nullptr);
    // The shared pointer is cleared only if it still refers to this object's store; a store
    // registered since by another instance stays in place. This must come before the release,
    // which nulls m_clientData.
    if (m_clientData && LibraryState::ClientData() == m_clientData)
        LibraryState::SetClientData(nullptr);
    Release(m_clientData);
    Release(m_PLCalc);
}

CNotes *Utilities::Notes() const { return m_notes; }
CGenericSS *Utilities::GenericSS() const { return m_genericSS; }
CVarious *Utilities::Various() const { return m_various; }
CChecklist *Utilities::Checklist() const { return m_checklist; }
CClientData *Utilities::ClientData() const { return m_clientData; }
CGraph *Utilities::Graph() const { return m_graph; }

::Calculator *Utilities::Calculator()
{
    // The pointer also turns null if the calculator is deleted elsewhere, and the next call then
    // builds and connects a new one. A help file set later does not reach a calculator that
    // already exists.
    if (!m_PLCalc) {
        m_PLCalc = new ::Calculator(this);
        connect(m_PLCalc, &Calculator::Apply, this, &Utilities::m_PLCalc_Apply);
        connect(m_PLCalc, &Calculator::Closed, this, &KeyboardHandBack::OtherProgramClosed);
        m_PLCalc->setHelpFile(m_calculatorHelpFile);
    }
    return m_PLCalc;
}

void Utilities::m_PLCalc_Apply(Currency value)
{
    GuardedSteps guard(QStringLiteral("m_PLCalc_Apply"));
    guard(1, [&] { MainWindow().ApplyCalculator(value); });
}

InvokeResult Utilities::InvokeFunction(const QString &functionName, const QList<Variant> &params)
{
    InvokeResult result;
    const QString name = functionName.toLower();
    // Handled ahead of the guard, and the only name that fills DatabaseObject instead of Value.
    // The names compared here and below must be in lower case, since the given name was lowered.
    if (name == QLatin1String("openbackupdatabase")) {
        result.DatabaseObject = OpenBackupDatabase();
        return result;
    }
    // Gives a missing argument the subscript error: "CallGraphAdd" with one argument fails at
    // param(1), as 1 >= 1. Surplus arguments are ignored.
    const auto param = [&params](int index) {
        if (index >= params.size())
            throw VbError(9, QStringLiteral("Subscript out of range"));
        return params.at(index);
    };
    // The graph object is missing before InitializeObjects and in a batch run, so graph requests
    // raise an error there.
    const auto graph = [this]() -> CGraph & {
        if (!m_graph)
            RaiseObjectNotSet();
        return *m_graph;
    };
    GuardedSteps guard(QStringLiteral("InvokeFunction:") + functionName);
    guard(1, [&] {
        if (name == QLatin1String("showcompletioncontrols"))
            m_showCompletionControls = CBool(param(0));
        else if (name == QLatin1String("securebackupdatabase"))
            SecureBackupDatabase();
        else if (name == QLatin1String("getdeceasedperson"))
            result.Value = GetDeceasedPerson();
        else if (name == QLatin1String("setgraphtitle"))
            graph().Title = CStr(param(0));
        else if (name == QLatin1String("setgraphbottomnote"))
            graph().BottomNote = CStr(param(0));
        else if (name == QLatin1String("setgraphbottomtitle"))
            graph().BottomTitle = CStr(param(0));
        else if (name == QLatin1String("callgraphadd"))
            graph().Add(CStr(param(0)), CCur(param(1)));
        else if (name == QLatin1String("callgraphdisplay"))
            graph().Display();
        else if (name == QLatin1String("setgraphtype"))
            graph().GraphType = CLng(param(0));
        else if (name == QLatin1String("setapphelpfile"))
            m_calculatorHelpFile = CStr(param(0));
    });
    return result;
}

// Opens the backup copy of the open client file, read-only, through an
// engine of its own. The caller closes it and secures the backup again.
std::shared_ptr<Database> Utilities::OpenBackupDatabase()
{
    if (!m_clientData)
        return {};
    const QString backup = m_clientData->WorkingFileName();
    // The mark is taken off before the open and put back below if no database results. After a
    // successful open it stays off until SecureBackupDatabase is called.
    ClosedFileMark::SetFileMark(backup, false);
    std::shared_ptr<Database> db;
    try {
        DBEngine engine;
        // A VbError from the open is swallowed, so the caller sees a failure only as a null
        // pointer.
        db = engine.Workspaces(0).OpenDatabase(backup, false, true);
    } catch (const VbError &) {
    }
    if (!db)
        ClosedFileMark::SetFileMark(backup, true);
    return db;
}

void Utilities::SecureBackupDatabase()
{
    if (m_clientData)
        ClosedFileMark::SetFileMark(m_clientData->WorkingFileName(), true);
}

// 1 when the taxpayer has a date of death, 2 when only the spouse has one.
int Utilities::GetDeceasedPerson()
{
    if (!m_clientData)
        RaiseObjectNotSet();
    auto rs = m_clientData->CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT [Group Name] FROM [Form 101] WHERE ([Group Name] = 'Taxpayer' OR "
                       "[Group Name] = 'Spouse') AND NOT ISNULL([Date Deceased])"),
        dbOpenForwardOnly);
    // Stays 0 when the query finds no row, meaning neither person has a date of death.
    int person = 0;
    if (!rs->Eof())
        person = rs->value(0).toString().compare(QLatin1String("Taxpayer"), Qt::CaseInsensitive) == 0 ? 1 : 2;
    rs->Close();
    return person;
}

QWidget *Utilities::ActiveForm() const
{
    QWidget *active = QApplication::activeWindow();
    if (!active)
        return nullptr;
    // The match is on the exact objectName, case included, so renaming a dialog's object requires
    // the same change in LibraryWindows.
    for (const char *name : LibraryWindows)
        if (active->objectName() == QLatin1String(name))
            return active;
    return nullptr;
}

void Utilities::CtlKey(int keyCode, int ctrlMask, bool enableAll)
{
    MainWindow().InvokeAcceleratorKey(keyCode, ctrlMask, enableAll);
}

bool Utilities::TakesCtlKey(int keyCode, int ctrlMask, bool enableAll) const
{
    IPLQMain *main = LibraryState::MainWindow();
    return main && main->TakesAcceleratorKey(keyCode, ctrlMask, enableAll);
}

void Utilities::NotifyActiveCategoryForm(QWidget *frm, int catIx)
{
    Q_UNUSED(catIx);
    LibraryState::SetActiveCategoryForm(frm);
}

void Utilities::SetHelpFileName(const QString &helpFileName)
{
    // Kept twice: here for HelpFileName, and in LibraryState for code that has no Utilities object
    // at hand.
    m_helpFileName = helpFileName;
    LibraryState::SetHelpFile(helpFileName);
}

void Utilities::CenterForm(QWidget *objForm)
{
    GuardedSteps guard(QStringLiteral("CenterForm"));
    guard(1, [&] {
        // Checked inside the guard, so the error for a null form is raised within the guarded
        // step; SafeFocusChange raises its own straight to the caller.
        if (!objForm)
            RaiseObjectNotSet();
        Utility::CenterFormInWorkArea(objForm);
    });
}

void Utilities::SafeFocusChange(QWidget *objCtl)
{
    if (!objCtl)
        RaiseObjectNotSet();
    if (ControlState::Visible(objCtl) && ControlState::Enabled(objCtl))
        objCtl->setFocus();
}

int Utilities::MsgBox(const QString &prompt, int buttons, const std::optional<QString> &title)
{
    // The leading :: picks the global function; without it the method would call itself. An empty
    // title that was given is passed on as it is, since only an absent one is replaced.
    return ::MsgBox(prompt, buttons, title.value_or(Dialogs::applicationTitle()));
}
