/*
 * Reaches the members of a list control by name through Qt's meta-object system, and turns each
 * failed lookup or call into VbError 438. Names and argument types are matched at run time, so a
 * misspelling here compiles and fails only when called.
 */
#include "PLGlobal/clientdata/ListControls.h"

#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QMetaObject>
#include <QWidget>

namespace ListControls {

namespace {

// The completion of an item, an enumeration of the controls library passed
// by its type name.
const char *const DetailStatusType = "KivControls::DetailStatusEnums";

} // namespace

void RaiseNoSuchMember(const char *member)
{
    throw VbError(438, QStringLiteral("Object doesn't support this property or method: ") + QLatin1String(member));
}

int Property(const QWidget *list, const char *name)
{
    const QVariant value = list->property(name);
    // An invalid QVariant means the list has no such property; a property holding 0 is valid and
    // returned.
    if (!value.isValid())
        RaiseNoSuchMember(name);
    return value.toInt();
}

void SetListIndex(QWidget *list, int index)
{
    // For an undeclared property Qt returns false, though it still attaches the value as a dynamic
    // property.
    if (!list->setProperty("ListIndex", index))
        RaiseNoSuchMember("ListIndex");
}

void AddItem(QWidget *list, const QString &text)
{
    if (!QMetaObject::invokeMethod(list, "AddItem", Q_ARG(QString, text)))
        RaiseNoSuchMember("AddItem");
}

int ListCompletionStatus(QWidget *list, int index)
{
    int status = 0;
    // The type name must match the one the control declares, or the call fails; the result is
    // written straight into status.
    if (!QMetaObject::invokeMethod(list, "ListCompletionStatus", QGenericReturnArgument(DetailStatusType, &status),
                                   Q_ARG(int, index)))
        RaiseNoSuchMember("ListCompletionStatus");
    return status;
}

void SetListCompletionStatus(QWidget *list, int index, const Variant &status)
{
    // Converted to a local first, because the argument below passes its address.
    int value = CLng(status);
    if (!QMetaObject::invokeMethod(list, "SetListCompletionStatus", Q_ARG(int, index),
                                   QGenericArgument(DetailStatusType, &value)))
        RaiseNoSuchMember("ListCompletionStatus");
}

} // namespace ListControls
