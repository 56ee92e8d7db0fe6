#include "Categories/formkit/DeclaredDetailForm.h"

#include "platform/dao/DataBindable.h"
#include "platform/spread/Spread.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>

namespace FormKit {

namespace {

// A control in a frame the form hides (a part that does not apply to the
// row) takes no part: its cell stays as it is.
bool TakesRowCell(const DeclaredForm &form, const ControlSpec &spec)
{
    const QWidget *frame = spec.frame.isEmpty() ? nullptr : form.Frame(spec.frame);
    return spec.rowColumn > 0 && !(frame && frame->isHidden());
}

} // namespace

void DeclaredDetailForm::SetGridRow(Spread *grid, int row)
{
    m_rowGrid = grid;
    m_gridRow = row;
}

QString DeclaredDetailForm::RowText(int column) const
{
    if (!m_rowGrid)
        return {};
    m_rowGrid->SetRow(m_gridRow);
    m_rowGrid->SetCol(column);
    return m_rowGrid->Text();
}

// Each control with a column takes its cell; an empty cell leaves it empty.
void DeclaredDetailForm::LoadGridRow()
{
    if (!m_rowGrid)
        return;
    for (const ControlSpec *spec : Spec().Controls()) {
        if (!TakesRowCell(*this, *spec))
            continue;
        const QString text = RowText(spec->rowColumn);
        QWidget *control = Control(ControlKey(*spec));
        if (text.isEmpty() || !control)
            continue;
        if (auto *box = qobject_cast<QCheckBox *>(control))
            box->setChecked(int(Val(Variant(text))) != 0);
        else if (auto *bound = dynamic_cast<DataBindable *>(control))
            bound->setBoundValue(Variant(text));
    }
}

// Each control with a column writes its value as text.
void DeclaredDetailForm::SaveGridRow()
{
    if (!m_rowGrid)
        return;
    for (const ControlSpec *spec : Spec().Controls()) {
        QWidget *control = TakesRowCell(*this, *spec) ? Control(ControlKey(*spec)) : nullptr;
        if (!control)
            continue;
        m_rowGrid->SetRow(m_gridRow);
        m_rowGrid->SetCol(spec->rowColumn);
        m_rowGrid->SetText(RowCellText(control));
    }
}

// Nothing for an empty value, "1" for a ticked box.
QString DeclaredDetailForm::RowCellText(QWidget *control)
{
    if (auto *box = qobject_cast<QCheckBox *>(control))
        return box->isChecked() ? QStringLiteral("1") : QString();
    if (auto *bound = dynamic_cast<DataBindable *>(control)) {
        const Variant value = bound->boundValue();
        return value.isNull() || value.isEmpty() ? QString() : CStr(value);
    }
    return {};
}

} // namespace FormKit
