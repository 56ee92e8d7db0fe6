// The conditions a control's visibility and enabling follow, clearing a
// control its question hides, and the boxes checked when the focus leaves.

#include "Categories/formkit/DeclaredForm.h"

#include "Categories/protocol/ShellState.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "platform/dao/Data.h"
#include "platform/dao/DataBindable.h"
#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace FormKit {

namespace {

// A yes/no control's answer; a check box answers Yes while checked, any
// other input while it holds a value, and No otherwise.
bool HoldsAnswer(QWidget *control, Answer answer)
{
    // A name with no control behind it gives false for Yes and for No alike, so a condition on a
    // control the form lacks does not hold.
    if (!control)
        return false;
    // The answer is compared by its number, so the Answer values must stay in step with
    // KivControls::AnswerEnums. An unanswered question (Neither) matches neither Yes nor No.
    if (auto *question = qobject_cast<YesNo *>(control))
        return question->Value() == KivControls::AnswerEnums(int(answer));
    bool filled = false;
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        filled = !edit->text().isEmpty();
    else if (auto *box = qobject_cast<QCheckBox *>(control))
        filled = box->checkState() != Qt::Unchecked;
    else if (auto *bindable = dynamic_cast<DataBindable *>(control))
        filled = !bindable->boundValue().isNull() && !bindable->boundValue().isEmpty();
    // For inputs other than a yes/no just Yes and No can match; any other answer asked for gives
    // false, filled or not.
    return answer == Answer::Yes ? filled : answer == Answer::No ? !filled : false;
}

} // namespace

void DeclaredForm::AnswerFromValues()
{
    // A value loaded without its question answered would otherwise stay hidden. If a filled box is
    // shown when question A is Yes, and A stands at Neither, A is set to Yes; an answer already
    // given is left alone, even one that contradicts the value.
    for (const ControlSpec *spec : m_spec.Controls()) {
        if (!spec->answersQuestion || !HoldsAnswer(Control(ControlKey(*spec)), Answer::Yes))
            continue;
        for (const Condition &condition : spec->shownWhen.Conditions())
            if (auto *question = ControlAs<YesNo>(condition.control);
                question && question->Value() == KivControls::Neither)
                question->SetValue(KivControls::AnswerEnums(int(condition.answer)));
    }
}

// The conditions are joined by "and", and an empty When holds. A condition that names a control is
// judged by its answer alone; its flag and its `holds` are then not read.
bool DeclaredForm::Holds(const When &when, const QString &dataControl) const
{
    for (const Condition &condition : when.Conditions()) {
        if (!condition.control.isEmpty()) {
            if (!HoldsAnswer(Control(condition.control), condition.answer))
                return false;
        } else if (condition.flag != Flag::None && HoldsFlag(condition, dataControl) != condition.holds) {
            return false;
        }
    }
    return true;
}

bool DeclaredForm::HoldsFlag(const Condition &condition, const QString &dataControl) const
{
    const CClientData *clientData = Shell::gClientData();
    // With no client data each flag reads false, so a condition that wants the flag not to hold
    // (`holds` false) is met.
    if (!clientData)
        return false;
    const int status = clientData->FilingStatus();
    switch (condition.flag) {
    case Flag::None:
        return true;
    case Flag::FirmAllowsELF:
        return clientData->FirmAllowELF;
    case Flag::FirmShowsDetail:
        return clientData->FirmShowDetail;
    case Flag::FederalELF:
        return clientData->ProcessingInfo && clientData->ProcessingInfo->FileFederalELF;
    case Flag::AccountantSystem:
        return clientData->KivBrandel;
    case Flag::EditMode:
        return clientData->FileMode == fmEdit;
    case Flag::PreProformaMode:
        return clientData->FileMode == fmPreProforma;
    case Flag::Married:
        return clientData->IsMarried();
    case Flag::MarriedSeparately:
        return FilingStatus::IsMarriedSeparately(status);
    case Flag::HeadOfHousehold:
        return FilingStatus::IsHeadOfHousehold(status);
    case Flag::Proforma:
        return clientData->IsProforma();
    case Flag::ProformaRow: {
        const Data *data = DataControl(dataControl);
        // Without a current row there is nothing to read, so the row does not count as pro forma.
        if (!data || !data->Recordset() || data->Recordset()->AbsolutePosition() < 0)
            return false;
        const Recordset &rs = *data->Recordset();
        // The field is looked for by name first, since a recordset may come without it; a missing
        // or null field reads as false.
        for (int i = 0; i < rs.FieldCount(); ++i)
            if (rs.fieldInfo(i).name.compare(QLatin1String("Proformaed"), Qt::CaseInsensitive) == 0) {
                const Variant value = rs.value(i);
                return !value.isNull() && CBool(value);
            }
        return false;
    }
    }
    return false;
}

// The first kind that fits decides, so the order of the tests matters: a yes/no goes to Neither
// and a check box to 0 before the general bound case could set them to null.
void DeclaredForm::ClearValue(QWidget *control)
{
    if (auto *question = qobject_cast<YesNo *>(control)) {
        question->SetValue(KivControls::Neither);
        return;
    }
    if (StoredControls::KindOf(control) == StoredControls::CheckBox) {
        StoredControls::SetValue(control, Variant(0));
        return;
    }
    if (auto *bindable = dynamic_cast<DataBindable *>(control)) {
        bindable->setBoundValue(Variant::null());
        // The change comes from code, not from typing, so it is marked here as an edit of the
        // control.
        bindable->setDataChanged(true);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->clear();
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentIndex(-1);
}

} // namespace FormKit
