// Detail buttons whose detail forms already hold rows (an imported or
// prior-year row), or whose fields of the shown row hold a value, show
// Partial and answer their question.

#include "Categories/formkit/DeclaredForm.h"

#include "Categories/formkit/RepeatedList.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/dao/Data.h"
#include "platform/dao/Recordset.h"

namespace FormKit {

// The test of `held.rows` with the opener's numbers bound, the list's
// current row (else the opener's) giving the {[Field]} values; or of
// `held.fields` and `held.dataRule` on the shown row.
bool DeclaredForm::HeldRowsExist(const ControlSpec &button, const RepeatedList *list)
{
    const HeldRows &held = *button.held;
    if (!held.rows.isEmpty()) {
        OpenerContext context = m_opener;
        // {ParentForm}: the parent form the button's own form keeps its rows under.
        if (button.detail.parentForm)
            context.settings.parentForm = button.detail.parentForm;
        if (list) {
            context.form = this;
            context.rowData = list->Spec().data;
        }
        QList<Variant> values;
        const QString criteria = context.Bind(held.rows, values);
        if (ClientData().RecordsExist(criteria, values))
            return true;
    }
    if (held.fields.empty() && !held.dataRule)
        return false;
    Data *row = list ? list->DataControl() : DataControl(button.data);
    if (!row && !m_spec.data.empty())
        row = DataControl(m_spec.data.front().name);
    if (!row || !row->Recordset() || row->Recordset()->AbsolutePosition() < 0)
        return false;
    for (const FieldRange &range : held.fields)
        if (ClientData().FieldsExist(*row, range.first, range.last))
            return true;
    return held.dataRule && held.dataRule(ClientData(), *row->Recordset());
}

bool DeclaredForm::MarkHeldDetails(int panel, const RepeatedList *list, bool firstShowing, bool *marked)
{
    const PanelSpec *spec = m_spec.Panel(panel);
    if (!spec)
        return false;
    bool declared = false;
    for (const ControlSpec &control : spec->controls) {
        auto *button = control.held && control.held->firstShowing == firstShowing
                           ? ControlAs<PicCommand>(ControlKey(control))
                           : nullptr;
        if (!button)
            continue;
        declared = true;
        auto *question = ControlAs<YesNo>(control.held->question);
        const bool open = control.held->whileUnanswered ? question && question->Value() == KivControls::Neither
                                                        : button->DetailStatus() == KivControls::Blank;
        if (!open || !HeldRowsExist(control, list))
            continue;
        button->SetDetailStatus(KivControls::Partial);
        if (question)
            question->SetValue(KivControls::AnswerEnums(int(control.held->answer)));
        if (marked)
            *marked = true;
    }
    return declared;
}

bool DeclaredForm::MarkHeldDetailsOffLists()
{
    bool marked = false;
    for (const PanelSpec &panel : m_spec.panels) {
        bool listed = false;
        for (const ListSpec &list : m_spec.lists)
            listed = listed || list.panel == panel.index;
        if (!listed)
            MarkHeldDetails(panel.index, nullptr, false, &marked);
    }
    return marked;
}

} // namespace FormKit
