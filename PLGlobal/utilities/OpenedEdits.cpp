#include "PLGlobal/utilities/OpenedEdits.h"

#include "platform/dao/Data.h"
#include "platform/dao/DataBindable.h"
#include "platform/dao/Recordset.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QAbstractButton>

namespace {

QString GridState(Spread &grid)
{
    const int row = grid.Row();
    const int col = grid.Col();
    QStringList rows;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= grid.MaxCols(); ++c) {
            grid.SetRow(r);
            grid.SetCol(c);
            cells << grid.Text();
        }
        rows << cells.join(QLatin1Char('\t'));
    }
    grid.SetRow(row);
    grid.SetCol(col);
    while (!rows.isEmpty() && rows.last().count(QLatin1Char('\t')) == rows.last().size())
        rows.removeLast();
    // An open edit typed into is typed work too (marked: the same text
    // typed again still counts).
    if (const QString typed = grid.TypedEdit(); !typed.isNull())
        rows << QStringLiteral("*%1,%2:").arg(grid.ActiveRow()).arg(grid.ActiveCol()) + typed;
    return rows.join(QLatin1Char('\n'));
}

QString ValueText(const Variant &value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// The same value, however written: a date or a number as text or as such.
bool SameValue(const Variant &a, const Variant &b)
{
    const QString x = ValueText(a), y = ValueText(b);
    if (x == y)
        return true;
    if (x.isEmpty() || y.isEmpty())
        return false;
    try {
        if (a.type() == Variant::Type::Date || b.type() == Variant::Type::Date)
            return IsDate(a) && IsDate(b) && CDate(a).toDateSerial() == CDate(b).toDateSerial();
        return IsNumeric(a) && IsNumeric(b) && CDbl(a) == CDbl(b);
    } catch (const VbError &) {
        return false;
    }
}

} // namespace

QString OpenedEdits::GridText(Spread &grid) { return GridState(grid); }

QString OpenedEdits::EditedText(const DataBindable &bound)
{
    if (!bound.DataChanged() || bound.DataField().isEmpty() || !bound.DataSource())
        return {};
    Variant stored = Variant::null();
    try {
        const auto rs = bound.DataSource()->Recordset();
        if (rs && (rs->EditMode() != dbEditNone || rs->AbsolutePosition() >= 0))
            stored = rs->value(bound.DataField());
    } catch (const VbError &) {
        // No row to read: it holds nothing.
    }
    const Variant value = bound.boundValue();
    // Marked, so that a value typed and emptied again still differs.
    return SameValue(value, stored) ? QString() : QStringLiteral("*") + ValueText(value);
}

void OpenedEdits::CancelKeepsTheFocus(QAbstractButton *cancel) { cancel->setFocusPolicy(Qt::TabFocus); }

void OpenedEdits::Take() { m_taken = m_window.HeldEdits(); }

bool OpenedEdits::Changed() const { return m_window.HeldEdits() != m_taken; }

bool OpenedEdits::MayDiscard(const QString &caption) const
{
    // With no one to answer (a run told to stop) the window gives way: what
    // was not saved goes then anyway, and a No would hold the window for ever.
    if (!Changed() || Dialogs::unattended())
        return true;
    return MsgBox(QStringLiteral("Discard the changes to ") + caption + QLatin1Char('?'),
                  vbYesNo | vbQuestion | vbDefaultButton2) == vbYes;
}
