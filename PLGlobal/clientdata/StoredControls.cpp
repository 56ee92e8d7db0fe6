/*
 * Reads and writes the values of form controls through Qt properties and class names. Value and
 * SetValue serve check boxes and detail buttons, Text and SetText yes/no questions. For another
 * kind of control the getters return Null and the setters change nothing, though SetValue still
 * checks the number first.
 */
#include "PLGlobal/clientdata/StoredControls.h"

#include "PLGlobal/clientdata/FormControls.h"

#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>

// The controls library's controls are reached by class name and property
// names, so this library needs no link to it.
namespace StoredControls {

namespace {

bool IsYesNo(const QWidget *control) { return control->inherits("YesNo"); }
bool IsDetailButton(const QWidget *control) { return control->inherits("PicCommand"); }

void Write(QWidget *control, const char *name, const QVariant &value)
{
    // setProperty returns false for a property the class does not declare, so a missing one raises
    // 438 here.
    if (!control->setProperty(name, value))
        throw VbError(438, QStringLiteral("Object doesn't support this property or method: ") + QLatin1String(name));
}

} // namespace

Kind KindOf(const QWidget *control)
{
    if (qobject_cast<const QCheckBox *>(control))
        return CheckBox;
    if (IsYesNo(control))
        return YesNoQuestion;
    if (IsDetailButton(control))
        return DetailButton;
    return Other;
}

QString FormTag(const QWidget *form) { return form ? form->property("Tag").toString() : QString(); }

QList<QWidget *> Controls(const QWidget *form)
{
    if (!form)
        return {};
    if (const auto *ordered = dynamic_cast<const IFormControls *>(form))
        return ordered->Controls();
    // Without the interface the search is recursive, so widgets nested inside other widgets are
    // listed too.
    return form->findChildren<QWidget *>();
}

QString DataField(const QWidget *control) { return control->property("DataField").toString(); }

std::optional<int> Index(const QWidget *control)
{
    const QVariant index = control->property("Index");
    if (!index.isValid())
        return std::nullopt;
    return index.toInt();
}

QWidget *FindControl(const QWidget *form, const QString &name, std::optional<int> index)
{
    for (QWidget *control : Controls(form))
        if (control->objectName().compare(name, Qt::CaseInsensitive) == 0 && Index(control) == index)
            return control;
    return nullptr;
}

Variant Value(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QCheckBox *>(control)) {
        switch (box->checkState()) {
        case Qt::Checked:
            return Variant(1);
        case Qt::PartiallyChecked:
            return Variant(2);
        default:
            return Variant(0);
        }
    }
    if (IsDetailButton(control))
        return Variant(control->property("DetailStatus").toInt());
    return Variant::null();
}

void SetValue(QWidget *control, const Variant &value)
{
    // Conversion and range check come before the kind is looked at, so a bad value raises its
    // error and leaves the control as it was.
    const qint32 number = CLng(value); // Null raises 94
    if (number < 0 || number > 2)
        throw VbError(380, QStringLiteral("Invalid property value"));
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        const Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        if (number == 2)
            box->setTristate(true);
        // The number is the position in states, which is why it must already lie within 0 to 2.
        box->setCheckState(states[number]);
    } else if (IsDetailButton(control)) {
        Write(control, "DetailStatus", number);
    }
}

Variant Text(const QWidget *control)
{
    if (IsYesNo(control))
        return control->property("Text").value<Variant>();
    return Variant::null();
}

void SetText(QWidget *control, const Variant &text)
{
    if (IsYesNo(control))
        Write(control, "Text", QVariant::fromValue(text));
}

} // namespace StoredControls
