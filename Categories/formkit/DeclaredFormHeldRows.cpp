// Detail buttons whose detail forms already hold rows (an imported or
// prior-year row) show Partial and answer their question Yes.

#include "Categories/formkit/DeclaredForm.h"

#include "Categories/formkit/RepeatedList.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"

namespace FormKit {

// The test of `held.rows` with the opener's numbers bound, the list's
// current row (else the opener's) giving the {[Field]} values.
bool DeclaredForm::HeldRowsExist(const HeldRows &held, const RepeatedList *list)
{
    OpenerContext context = m_opener;
    if (list) {
        context.form = this;
        context.rowData = list->Spec().data;
    }
    QList<Variant> values;
    const QString criteria = context.Bind(held.rows, values);
    return ClientData().RecordsExist(criteria, values);
}

bool DeclaredForm::MarkHeldDetails(int panel, const RepeatedList *list, bool firstShowing)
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
        if (!open || !HeldRowsExist(*control.held, list))
            continue;
        button->SetDetailStatus(KivControls::Partial);
        if (question)
            question->SetValue(KivControls::Yes);
    }
    return declared;
}

void DeclaredForm::MarkHeldDetailsOffLists()
{
    for (const PanelSpec &panel : m_spec.panels) {
        bool listed = false;
        for (const ListSpec &list : m_spec.lists)
            listed = listed || list.panel == panel.index;
        if (!listed)
            MarkHeldDetails(panel.index);
    }
}

} // namespace FormKit
