#include "platform/ui/EventBoundary.h"

#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace EventBoundary {

namespace {

// One handling: where it entered, what the program noted then, and the
// failure that ended it.
struct Handling {
    int loopLevel = 0;
    int note = 0;
    qsizetype procedures = 0; // the names in scope as it entered
    QPointer<QObject> receiver;
    QEvent::Type type = QEvent::None;
    QPointer<QWidget> focus; // where the keys went as it entered
    std::unique_ptr<VbError> failure;
    QString failedIn; // the event the failure ended, where no procedure names it
};

struct BoundaryState {
    Program program;
    std::vector<Handling *> open;
    QStringList procedures; // outermost first
    int depth = 0;          // procedures and runs within the event being delivered
    QPointer<QWidget> focusBeforePress;
};

BoundaryState &Boundary()
{
    static BoundaryState state;
    return state;
}

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

bool InProgramThread() { return !qApp || QThread::currentThread() == qApp->thread(); }

// The procedure a store failing now is told with: the outermost named in
// the running handling.
QString RunningProcedure()
{
    const BoundaryState &state = Boundary();
    const qsizetype base = state.open.empty() ? 0 : state.open.back()->procedures;
    return base < state.procedures.size() ? state.procedures.at(base) : QString();
}

[[maybe_unused]] const bool g_namesFailures = (StoreFailure::Running = &RunningProcedure, true);

// Whether an event enters a handling of its own: one from outside the
// program, a timer's, a queued call, or any where the event loop that
// delivers it runs no handling. A window's close asked for by a handling
// (which the window system hands back at once) is part of it.
bool EntersHandling(const QEvent *event)
{
    const BoundaryState &state = Boundary();
    if (state.open.empty() || state.open.back()->loopLevel < LoopLevel())
        return true;
    if (!event)
        return false;
    if (event->type() == QEvent::Timer || event->type() == QEvent::MetaCall)
        return true;
    return event->spontaneous() && event->type() != QEvent::Close;
}

// The event's name in a failure's report where no procedure was named.
QString EventName(const QObject *receiver, QEvent::Type type)
{
    if (!receiver)
        return QString();
    // A control by its name (a list's, not its viewport's), a window as the form.
    QString name;
    for (const QObject *object = receiver; object && name.isEmpty(); object = object->parent()) {
        if (object->inherits("QWindow") || (object->isWidgetType() && static_cast<const QWidget *>(object)->isWindow()))
            name = QStringLiteral("Form");
        else if (!object->objectName().startsWith(QLatin1String("qt_")))
            name = object->objectName();
    }
    if (name.isEmpty())
        name = QString::fromLatin1(receiver->metaObject()->className());
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: return name + QStringLiteral("_Click");
    case QEvent::MouseButtonDblClick: return name + QStringLiteral("_DblClick");
    case QEvent::KeyRelease:
        return name + (qobject_cast<const QAbstractButton *>(receiver) ? QStringLiteral("_Click") : QStringLiteral("_KeyUp"));
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut: return name + QStringLiteral("_KeyDown");
    case QEvent::Close: return name + QStringLiteral("_QueryUnload");
    case QEvent::FocusIn: return name + QStringLiteral("_GotFocus");
    case QEvent::FocusOut: return name + QStringLiteral("_LostFocus");
    case QEvent::Timer: return name + QStringLiteral("_Timer");
    default: return name;
    }
}

// A failure reached the boundary in a handling: the first is kept, to be
// told as the handling ends, with the event it ended.
void Failed(Handling &handling, const VbError &error, const QObject *receiver = nullptr,
            QEvent::Type type = QEvent::None)
{
    if (handling.failure)
        return;
    handling.failure = std::make_unique<VbError>(error);
    handling.failedIn = EventName(receiver, type);
}

// An event whose handling failed does not go on: a window asked to close
// stays.
void Refuse(QEvent *event)
{
    if (event && event->type() == QEvent::Close)
        event->ignore();
}

// A handling as it runs, from its entry to its end.
class Entered {
public:
    Entered(QObject *receiver, const QEvent *event)
    {
        BoundaryState &state = Boundary();
        m_handling.loopLevel = LoopLevel();
        m_handling.note = state.program.note ? state.program.note() : 0;
        m_handling.procedures = state.procedures.size();
        m_handling.receiver = receiver;
        m_handling.type = event ? event->type() : QEvent::None;
        m_handling.focus = QApplication::focusWidget();
        if (m_handling.type == QEvent::MouseButtonPress)
            state.focusBeforePress = m_handling.focus;
        state.open.push_back(&m_handling);
    }
    ~Entered() { Close(); }
    Entered(const Entered &) = delete;
    Entered &operator=(const Entered &) = delete;

    Handling &handling() { return m_handling; }

    // Ends the handling: a failure in it is told now, once. True when none.
    bool End(const QString &procedure = QString())
    {
        Close();
        if (!m_handling.failure)
            return true;
        const VbError &error = *m_handling.failure;
        QString name = error.procedure();
        if (name.isEmpty())
            name = m_handling.failedIn;
        if (name.isEmpty())
            name = procedure.isEmpty() ? EventName(m_handling.receiver, m_handling.type) : procedure;
        // A button's click that failed leaves the keys where they went before
        // its press took them (the box typed in, not the button).
        QPointer<QWidget> focus = m_handling.focus;
        if ((m_handling.type == QEvent::MouseButtonRelease || m_handling.type == QEvent::MouseButtonDblClick) &&
            qobject_cast<QPushButton *>(focus.data()) && Boundary().focusBeforePress)
            focus = Boundary().focusBeforePress;
        const Program &program = Boundary().program;
        if (program.tell)
            program.tell(m_handling.note, name, error);
        else
            MsgBox(QStringLiteral("Error ") + QString::number(error.number()) + QLatin1Char('\n') +
                       error.description() + QLatin1Char('\n') + error.file(),
                   vbCritical, name);
        if (focus && focus->isVisible() && focus->isEnabled() && focus != QApplication::focusWidget() &&
            focus->window()->isActiveWindow())
            focus->setFocus(Qt::OtherFocusReason);
        return false;
    }

private:
    void Close()
    {
        if (m_closed)
            return;
        m_closed = true;
        std::vector<Handling *> &open = Boundary().open;
        if (!open.empty() && open.back() == &m_handling)
            open.pop_back();
    }

    Handling m_handling;
    bool m_closed = false;
};

} // namespace

Delivery::Delivery() : m_depth(std::exchange(Boundary().depth, 0)) {}

Delivery::~Delivery() { Boundary().depth = m_depth; }

void SetProgram(Program program) { Boundary().program = std::move(program); }

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    if (!InProgramThread())
        return QApplication::notify(receiver, event);
    const Delivery delivery;
    if (!EntersHandling(event)) {
        // Part of the handling that runs: a failure ends here, told by it.
        try {
            return QApplication::notify(receiver, event);
        } catch (const VbError &error) {
            if (!error.isStoreFailure())
                throw;
            Failed(*Boundary().open.back(), error, receiver, event->type());
            Refuse(event);
            return true;
        }
    }
    Entered entered(receiver, event);
    bool result = true;
    try {
        result = QApplication::notify(receiver, event);
    } catch (const VbError &error) {
        if (!error.isStoreFailure())
            throw;
        Failed(entered.handling(), error, receiver, event->type());
        Refuse(event);
    }
    entered.End();
    return result;
}

bool Run(const QString &procedure, const std::function<void()> &work)
{
    BoundaryState &state = Boundary();
    if (EntersHandling(nullptr)) {
        const Delivery delivery;
        Entered entered(nullptr, nullptr);
        try {
            const Procedure named(procedure);
            work();
        } catch (const VbError &error) {
            if (!error.isStoreFailure())
                throw;
            Failed(entered.handling(), error);
        }
        return entered.End(procedure);
    }
    if (state.depth > 0) {
        const Procedure named(procedure);
        work();
        return true;
    }
    try {
        const Procedure named(procedure);
        work();
        return true;
    } catch (const VbError &error) {
        if (!error.isStoreFailure())
            throw;
        Failed(*state.open.back(), error);
        return false;
    }
}

bool Run(const std::function<void()> &work) { return Run(QString(), work); }

void PutBackAfter(QObject *context, std::function<void()> action)
{
    QMetaObject::invokeMethod(
        context,
        [action = std::move(action)] {
            try {
                action();
            } catch (const VbError &error) {
                if (!error.isStoreFailure())
                    throw;
            }
        },
        Qt::QueuedConnection);
}

// A step without a name counts as one, and leaves the naming to the steps
// around it or to the event.
Procedure::Procedure(const QString &name) : m_named(!name.isEmpty())
{
    BoundaryState &state = Boundary();
    if (m_named)
        state.procedures.append(name);
    ++state.depth;
}

Procedure::~Procedure()
{
    BoundaryState &state = Boundary();
    if (m_named && !state.procedures.isEmpty())
        state.procedures.removeLast();
    --state.depth;
}

} // namespace EventBoundary
