/*
 * Answers lookups over a form's declaration and derives the names and source text that follow from
 * it. Names match in any case, and the first match in declaration order wins. Controls are found
 * by their ControlKey, index included, not by the bare name. Pointers handed out lead into the
 * spec's own lists, so they last only while those lists stay unchanged.
 */
#include "Categories/formkit/FormSpec.h"

namespace FormKit {

namespace {

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

QString DataControlSpec::CriterionFor(int parentForm) const
{
    QString otherwise;
    for (const ParentCriterion &entry : parentCriteria) {
        if (entry.parentForm == parentForm)
            return entry.criterion;
        // An entry for 0 is the fallback: it is only remembered, since an exact match may still
        // follow. Among several, the last counts.
        if (entry.parentForm == 0)
            otherwise = entry.criterion;
    }
    return otherwise;
}

QString DataControlSpec::SourceFor(int parentForm) const
{
    const QString criterion = CriterionFor(parentForm);
    // The criterion is joined with AND, so the source must already end in a condition that can be
    // extended.
    return criterion.isEmpty() ? source : source + QStringLiteral(" AND ") + criterion;
}

std::optional<int> ControlSpec::ItemPanel() const
{
    if (!field.startsWith(QLatin1String("rpt"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString number = field.mid(3);
    // A bare "rpt" gives panel 0 and "rpt2" gives 2, while "rptName" fails the conversion and
    // gives nothing.
    bool ok = number.isEmpty();
    const int panel = ok ? 0 : number.toInt(&ok);
    return ok ? std::optional<int>(panel) : std::nullopt;
}

const ControlSpec *FormSpec::Control(const QString &controlName) const
{
    for (const PanelSpec &panel : panels)
        for (const ControlSpec &control : panel.controls)
            if (SameName(ControlKey(control), controlName))
                return &control;
    return nullptr;
}

const PanelSpec *FormSpec::Panel(int panelIndex) const
{
    for (const PanelSpec &panel : panels)
        if (panel.index == panelIndex)
            return &panel;
    return nullptr;
}

const DataControlSpec *FormSpec::DataControl(const QString &dataName) const
{
    for (const DataControlSpec &spec : data)
        if (SameName(spec.name, dataName))
            return &spec;
    return nullptr;
}

const ListSpec *FormSpec::List(const QString &listName) const
{
    for (const ListSpec &spec : lists)
        if (SameName(spec.list, listName))
            return &spec;
    return nullptr;
}

const SheetSpec *FormSpec::Sheet(const QString &sheetName) const
{
    for (const SheetSpec &spec : sheets)
        if (SameName(spec.name, sheetName))
            return &spec;
    return nullptr;
}

int FormSpec::PanelOf(const QString &controlName) const
{
    for (const PanelSpec &panel : panels)
        for (const ControlSpec &control : panel.controls)
            if (SameName(ControlKey(control), controlName))
                return panel.index;
    return -1;
}

QList<const ControlSpec *> FormSpec::Controls() const
{
    QList<const ControlSpec *> all;
    for (const PanelSpec &panel : panels)
        for (const ControlSpec &control : panel.controls)
            all.append(&control);
    return all;
}

QString ControlKey(const ControlSpec &control)
{
    // "txtName" with index 2 becomes "txtName(2)"; a negative index leaves the name bare.
    return control.index < 0 ? control.name : control.name + QLatin1Char('(') + QString::number(control.index) + QLatin1Char(')');
}

QString LabelName(const ControlSpec &control)
{
    if (!control.label.isEmpty())
        return control.label;
    // Skips the leading lower-case letters: "txtAmount" has three, which leaves "Amount" and gives
    // "lblAmount".
    int prefix = 0;
    while (prefix < control.name.size() && control.name.at(prefix).isLower())
        ++prefix;
    return QStringLiteral("lbl") + control.name.mid(prefix);
}

QString WithName(const QString &caption, const QString &name)
{
    QString text = caption;
    // Replaces each "%1"; a caption without one comes back unchanged.
    return text.replace(QStringLiteral("%1"), name);
}

} // namespace FormKit
