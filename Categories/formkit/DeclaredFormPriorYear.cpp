// A panel's prior-year caption pair: shown while a box of the panel marks a
// prior-year value, and showing the focused box's value.

#include "Categories/formkit/DeclaredForm.h"

#include "Categories/formkit/PanelRows.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Data.h"
#include "platform/ui/EntryGate.h"
#include "platform/values/VbFunctions.h"

#include <QLabel>

namespace FormKit {

// The panel's own controls must be made before this runs: each box is looked up by name, and one
// not found then gets no value shown on focus.
void DeclaredForm::BuildPriorPair(const PanelSpec &panel, PanelRows *rows, QWidget *page)
{
    auto *caption = new QLabel(panel.prior.caption, page);
    caption->setObjectName(panel.prior.label + QStringLiteral("lbl"));
    caption->setWordWrap(true);
    auto *value = new QLabel(page);
    value->setObjectName(panel.prior.label);
    // Room for the largest amount a box takes.
    const int width = value->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999,999,999")) +
                      value->contentsMargins().left() + value->contentsMargins().right();
    rows->AddRow(caption, value, width);
    // Value and caption are entered under the same lower-case name, so SetShown can switch both
    // with the one name the declaration gives. The caption can also be found by its own object
    // name.
    m_controls.insert(panel.prior.label.toLower(), value);
    m_labels.insert(panel.prior.label.toLower(), caption);
    m_labels.insert(caption->objectName().toLower(), caption);
    caption->setVisible(false);
    value->setVisible(false);

    // Boxes often share a data control; listing each one once keeps a move of its row from running
    // ShowPriorPair several times for this panel.
    QList<Data *> rowsMoved;
    for (const ControlSpec &spec : panel.controls) {
        if (spec.prior.isEmpty())
            continue;
        if (QWidget *box = Control(ControlKey(spec)))
            m_priorBoxes.insert(box, {&spec, value});
        Data *data = DataControl(spec.data);
        if (data && !rowsMoved.contains(data))
            rowsMoved << data;
    }
    for (Data *data : std::as_const(rowsMoved))
        connect(data, &Data::Reposition, this, [this, index = panel.index] { ShowPriorPair(index); });
    // This runs for each panel with a pair, while the handler serves the boxes of the whole form.
    // The unique connection keeps one focus change from being handled once per panel.
    if (m_priorBoxes.size() > 0 && rowsMoved.size() > 0)
        connect(&EntryGate::Instance(), &EntryGate::FocusMoved, this, &DeclaredForm::PriorFocusChanged, Qt::UniqueConnection);
}

QString DeclaredForm::PriorYearText(const ControlSpec &box) const
{
    Data *data = DataControl(box.data);
    if (box.prior.isEmpty() || !data || !data->Recordset() || data->Recordset()->AbsolutePosition() < 0)
        return {};
    const Variant value = data->Recordset()->value(box.prior);
    // Null, 0 and text that Val reads as 0 all count as no value; 12500 comes back as "12,500".
    if (value.isNull() || Val(value.toString()) == 0)
        return {};
    return Format(value, QStringLiteral("#,###"));
}

bool DeclaredForm::MarksPriorYear(int panel) const
{
    const PanelSpec *spec = m_spec.Panel(panel);
    if (!spec)
        return false;
    for (const ControlSpec &box : spec->controls)
        if (!PriorYearText(box).isEmpty())
            return true;
    return false;
}

bool DeclaredForm::HoldsPriorYear(int panel) const
{
    const PanelSpec *spec = m_spec.Panel(panel);
    if (!spec)
        return false;
    for (const ControlSpec &box : spec->controls) {
        Data *data = DataControl(box.data);
        if (box.prior.isEmpty() || !data || !data->Recordset() || data->Recordset()->AbsolutePosition() < 0)
            continue;
        const Recordset &rs = *data->Recordset();
        // Nz lets a null mark read as not set. The amount is tested as text, so a stored 0 counts
        // here though PriorYearText returns nothing for it.
        if (CBool(Nz(rs.value(QStringLiteral("Proformaed")))) && !FieldText(rs.value(box.prior)).isEmpty())
            return true;
    }
    return false;
}

void DeclaredForm::ShowPriorPair(int panel)
{
    const PanelSpec *spec = m_spec.Panel(panel);
    if (!spec || spec->prior.label.isEmpty())
        return;
    SetShown(spec->prior.label, MarksPriorYear(panel));
}

void DeclaredForm::PriorFocusChanged(QWidget *old, QWidget *now)
{
    // The focus may sit in a child widget of a box, so the search climbs the parents until it
    // meets a known box, the form itself or the top.
    auto boxOf = [this](QWidget *widget) -> QWidget * {
        for (; widget && widget != this; widget = widget->parentWidget())
            if (m_priorBoxes.contains(widget))
                return widget;
        return nullptr;
    };
    QWidget *left = boxOf(old);
    QWidget *entered = boxOf(now);
    // Clearing comes before filling because both boxes may share one value label; the other order
    // would wipe the text just set. A move inside the same box clears nothing.
    if (left && left != entered)
        m_priorBoxes.value(left).second->clear();
    if (entered) {
        const auto [spec, value] = m_priorBoxes.value(entered);
        value->setText(PriorYearText(*spec));
    }
}

} // namespace FormKit
