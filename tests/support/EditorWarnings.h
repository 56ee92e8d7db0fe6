#pragma once

// A view handed an editor it does not hold (an editor closed twice, or
// closed by one path while another still had it to close), and an error
// thrown out of an event's handling through Qt's event loop, say so on the
// error output only: a test in which it happens fails instead.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace EditorWarnings {

inline QtMessageHandler &Previous()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

inline void Handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("called with an editor that does not belong to this view")) ||
        message.contains(QLatin1String("Qt has caught an exception thrown from an event handler")))
        ADD_FAILURE() << message.toStdString();
    if (QtMessageHandler previous = Previous())
        previous(type, context, message);
}

inline void FailTests() { Previous() = qInstallMessageHandler(Handle); }

} // namespace EditorWarnings
