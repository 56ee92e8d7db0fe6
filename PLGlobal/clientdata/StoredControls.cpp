#include "PLGlobal/clientdata/StoredControls.h"

#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>

namespace StoredControls {

Kind KindOf(const QWidget *control)
{
    if (qobject_cast<const QCheckBox *>(control))
        return CheckBox;
    if (qobject_cast<const YesNo *>(control))
        return YesNoQuestion;
    if (qobject_cast<const PicCommand *>(control))
        return DetailButton;
    return Other;
}

QString FormTag(const QWidget *form) { return form ? form->property("Tag").toString() : QString(); }

QList<QWidget *> Controls(const QWidget *form)
{
    return form ? form->findChildren<QWidget *>() : QList<QWidget *>();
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
    if (const auto *button = qobject_cast<const PicCommand *>(control))
        return Variant(int(button->DetailStatus()));
    return Variant::null();
}

void SetValue(QWidget *control, const Variant &value)
{
    const qint32 number = CLng(value); // Null raises 94
    if (number < 0 || number > 2)
        throw VbError(380, QStringLiteral("Invalid property value"));
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        const Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        if (number == 2)
            box->setTristate(true);
        box->setCheckState(states[number]);
    } else if (auto *button = qobject_cast<PicCommand *>(control)) {
        button->SetDetailStatus(KivControls::DetailStatusEnums(number));
    }
}

Variant Text(const QWidget *control)
{
    if (const auto *question = qobject_cast<const YesNo *>(control))
        return question->Text();
    return Variant::null();
}

void SetText(QWidget *control, const Variant &text)
{
    if (auto *question = qobject_cast<YesNo *>(control))
        question->SetText(text);
}

} // namespace StoredControls
