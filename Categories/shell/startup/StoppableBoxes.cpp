/*
 * Closes waiting boxes once a stop signal arrives. The handler's byte in the wake pipe rouses a
 * socket notifier, whose slot may run ordinary Qt code and calls GiveWay; Show keeps the handlers
 * in place meanwhile and turns the signal into an exit status.
 */
#include "Categories/shell/startup/StoppableBoxes.h"

#include "Categories/shell/startup/ErrorStream.h"
#include "Categories/shell/startup/StartupMessages.h"
#include "Categories/shell/startup/StopRequest.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <unistd.h>

namespace StoppableBoxes {

bool GiveWay()
{
    Dialogs::setUnattended(true);
    QWidget *blocking = QApplication::activePopupWidget();
    if (!blocking)
        blocking = QApplication::activeModalWidget();
    if (blocking)
        blocking->close();
    return blocking != nullptr;
}

void WatchForStop(QObject *owner, const std::function<void()> &onStop)
{
    if (StopRequest::WakeDescriptor() < 0)
        return;
    auto *notifier = new QSocketNotifier(StopRequest::WakeDescriptor(), QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier, onStop] {
        char bytes[16];
        // Emptied to the last byte, or the notifier would fire again at once.
        while (::read(StopRequest::WakeDescriptor(), bytes, sizeof bytes) > 0) {
        }
        if (notifier->isEnabled()) {
            notifier->setEnabled(false); // one stop is enough
            onStop();
        }
    });
}

int Show(const std::function<void()> &show)
{
    const StopRequest stopRequest;
    {
        // Made after stopRequest, whose constructor opens the pipe that the watch needs.
        QObject stopWatch;
        WatchForStop(&stopWatch, [] { GiveWay(); });
        show();
    }
    const int signal = StopRequest::Signal();
    if (signal == 0)
        return 0;
    ErrorStream::Say(StartupMessages::Stopped(signal, {}));
    // SIGTERM, 15 on Linux, gives 143.
    return 128 + signal;
}

} // namespace StoppableBoxes
