#include "PLGlobal/utilities/OpenedEdits.h"

#include "platform/dao/Data.h"
#include "platform/dao/DataBindable.h"
#include "platform/dao/Recordset.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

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

QString OpenedEdits::StateOf(QWidget *part)
{
    if (!part)
        return {};
    if (auto *grid = qobject_cast<Spread *>(part))
        return GridState(*grid);
    if (auto *bound = dynamic_cast<DataBindable *>(part))
        return ValueText(bound->boundValue());
    if (auto *button = qobject_cast<QAbstractButton *>(part))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *box = qobject_cast<QLineEdit *>(part))
        return box->text();
    if (auto *list = qobject_cast<QComboBox *>(part))
        return list->currentText();
    return {};
}

bool OpenedEdits::EditedOffItsRow(QWidget *part)
{
    auto *bound = dynamic_cast<DataBindable *>(part);
    if (!bound || !bound->DataChanged() || bound->DataField().isEmpty())
        return false;
    Variant stored = Variant::null();
    try {
        const auto rs = bound->DataSource()->Recordset();
        if (rs && (rs->EditMode() != dbEditNone || rs->AbsolutePosition() >= 0))
            stored = rs->value(bound->DataField());
    } catch (const VbError &) {
        // No row to read: it holds nothing.
    }
    return !SameValue(bound->boundValue(), stored);
}

void OpenedEdits::Take(const QList<QWidget *> &parts)
{
    m_parts.clear();
    m_taken.clear();
    for (QWidget *part : parts) {
        m_parts << part;
        m_taken << StateOf(part);
    }
}

bool OpenedEdits::Changed() const
{
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        QWidget *part = m_parts[i];
        if (!part)
            continue;
        auto *bound = dynamic_cast<DataBindable *>(part);
        if (bound && bound->DataSource() ? EditedOffItsRow(part) : StateOf(part) != m_taken[i])
            return true;
    }
    return false;
}

bool OpenedEdits::MayDiscard(const QString &caption) const
{
    if (!Changed())
        return true;
    return MsgBox(QStringLiteral("Discard the changes to ") + caption + QLatin1Char('?'),
                  vbYesNo | vbQuestion | vbDefaultButton2) == vbYes;
}
