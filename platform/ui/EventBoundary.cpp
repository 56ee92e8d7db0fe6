#include "platform/ui/EventBoundary.h"

#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

namespace EventBoundary {

namespace {

Program &Installed()
{
    static Program program;
    return program;
}

} // namespace

void SetProgram(Program program) { Installed() = std::move(program); }

bool Enter(const QString &procedure, const std::function<void()> &handling)
{
    const Program &program = Installed();
    const int note = program.note ? program.note() : 0;
    try {
        handling();
        return true;
    } catch (const VbError &error) {
        if (!error.isStoreFailure())
            throw;
        if (program.tell)
            program.tell(note, procedure, error);
        else
            MsgBox(QStringLiteral("Error ") + QString::number(error.number()) + QLatin1Char('\n') + error.description() +
                       QLatin1Char('\n') + error.file(),
                   vbCritical, procedure);
        return false;
    }
}

} // namespace EventBoundary
