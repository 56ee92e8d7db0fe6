/*
 * Builds the table in two passes over the category indexes: first one row per category, then one
 * row per panel of each category that has a descriptor. Both passes look descriptors up by index,
 * so the order of the given list doesn't affect the order of the rows. Row turns the values of
 * either kind into the cells of a row.
 */
#include "tools/panel-status/PanelStatusRows.h"

#include "Categories/protocol/CategoryCatalog.h"

namespace {

// Returns the first descriptor with the index, or null when there is none; callers must check.
const FormKit::CategoryDescriptor *DescriptorOf(const QList<const FormKit::CategoryDescriptor *> &descriptors,
                                                int category)
{
    for (const FormKit::CategoryDescriptor *descriptor : descriptors)
        if (descriptor->Index() == category)
            return descriptor;
    return nullptr;
}

// Undeclared texts are null QStrings: the row gets Null there.
QStringList Row(int category, int panel, bool inUse, bool active, const QString &controlName,
                const QString &question, const QString &listCaption)
{
    // The cells must stay in the order of rowColumns in FillPanelStatus. A false inUse leaves a
    // null cell, while a false active is written out as "False".
    return {QString::number(category), QString::number(panel), inUse ? QStringLiteral("Y") : QString(),
            QStringLiteral("0"), controlName, active ? QStringLiteral("True") : QStringLiteral("False"),
            question, listCaption};
}

} // namespace

void FillPanelStatus(TemplateTable &table, const QList<const FormKit::CategoryDescriptor *> &descriptors)
{
    // Checked before anything is changed, so a refused table keeps its rows.
    if (!table.rows.isEmpty())
        throw TemplateSourceError("[Panel Status] takes its rows from the category forms' declarations, not its source");
    table.rowColumns = {QStringLiteral("Category #"),   QStringLiteral("Panel #"),
                        QStringLiteral("Answer"),       QStringLiteral("Completion"),
                        QStringLiteral("Control Name"), QStringLiteral("Active"),
                        QStringLiteral("Question Caption"), QStringLiteral("List Caption")};
    for (int category = 0; category < CategoryCatalog::CategoryCount; ++category) {
        const FormKit::CategoryDescriptor *descriptor = DescriptorOf(descriptors, category);
        table.rows << (descriptor ? Row(category, -1, descriptor->inUse, descriptor->active, {}, {}, descriptor->caption)
                                  : Row(category, -1, false, false, {}, {}, CategoryCatalog::DefaultCaption(category)));
    }
    for (int category = 0; category < CategoryCatalog::CategoryCount; ++category) {
        const FormKit::CategoryDescriptor *descriptor = DescriptorOf(descriptors, category);
        if (!descriptor)
            continue;
        // Panels come from the descriptor's first form alone; front() needs the list to hold at
        // least one.
        const FormKit::FormSpec &form = *descriptor->forms.front();
        for (const FormKit::PanelSpec &panel : form.panels) {
            QString question;
            // A panel without a gate keeps a null question.
            if (!panel.gate.isEmpty()) {
                // The lookup takes the gate's full name, prefix included.
                const FormKit::ControlSpec *gate = form.Control(panel.gate);
                if (!gate)
                    throw TemplateSourceError(QStringLiteral("%1: no gate %2 for panel %3")
                                                  .arg(form.name, panel.gate)
                                                  .arg(panel.index)
                                                  .toStdString());
                question = gate->caption;
            }
            // mid(3) drops the first three characters unchecked: "oppRent" gives "Rent", and an
            // empty gate gives a null text.
            table.rows << Row(category, panel.index, panel.inUse, panel.active, panel.gate.mid(3), question,
                              panel.topic);
        }
    }
}
