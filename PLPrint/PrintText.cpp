/*
 * Turns field values into text, compares names without regard to case, and lets queued events run
 * once a Qt application object exists.
 */
#include "PLPrint/PrintText.h"

#include "platform/values/VbFunctions.h"

#include <QCoreApplication>

QString FieldText(const Variant &value)
{
    return value.isNull() || value.isEmpty() ? QString() : CStr(value);
}

bool IsNamed(const QString &text, const char *name)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void YieldToWindows()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
