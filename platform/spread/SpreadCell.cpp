/*
 * Turns whatever is put into a cell into the one member its kind uses, and builds text, value and
 * view data from that member on demand. Program text enters through setCellText and typed text
 * through setTypedText; for number cells both meet in setNumberText, which leaves a normalized
 * number, a blank, or the raw entry flagged by m_unread. Rounding and grouping happen only on the
 * way out. Content changes end in touch, which makes the view redraw. Changing settings does not
 * refresh the item flags: updateFlags must follow when the kind or the lock changed.
 */
#include "platform/spread/SpreadCell.h"

#include "platform/spread/Spread.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbFunctions.h"

#include <QBrush>

namespace {

// A role that data() does not handle itself, so the base class stores it; its number carries no
// content.
constexpr int RevisionRole = Qt::UserRole + 1;

// Takes an unsigned number, since a minus would count as a digit: "-123" would become "-,123".
// Working from the right keeps the remaining positions valid: "1234567.5" gets a comma at 4, then
// at 1, giving "1,234,567.5".
QString groupThousands(const QString &number)
{
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? number : number.left(point);
    const QString rest = point < 0 ? QString() : number.mid(point);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return whole + rest;
}

int decimalsOf(const CellSettings &s) { return s.cellType == CellTypeInteger ? 0 : s.floatDecimalPlaces; }

// Callers rule out blank and unread cells first, so the parse result needs no check. Halves round
// away from zero: at two places 2.345 shows as 2.35 and -2.345 as -2.35.
DecimalText shownNumber(const QString &stored, const CellSettings &s)
{
    DecimalText n;
    ParseNumericText(stored, n);
    return RoundDecimal(n, decimalsOf(s), Rounding::HalfAwayFromZero);
}

Qt::Alignment alignmentOf(const CellSettings &s)
{
    switch (s.hAlign) {
    case HAlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case HAlignCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

SpreadCell::SpreadCell() : QTableWidgetItem(QTableWidgetItem::UserType) {}

// Copies the members directly instead of through setCellText, so places beyond those shown and an
// unread entry survive in the copy.
QTableWidgetItem *SpreadCell::clone() const
{
    auto *copy = new SpreadCell;
    copy->m_settings = m_settings;
    copy->m_text = m_text;
    copy->m_index = m_index;
    copy->m_checked = m_checked;
    copy->m_unread = m_unread;
    copy->setFlags(flags());
    return copy;
}

const CellSettings &SpreadCell::defaultSettings()
{
    static const CellSettings settings;
    return settings;
}

QVariant SpreadCell::data(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        // Without this the "1" of a checked box would be drawn beside its mark; EditRole still
        // returns it.
        if (m_settings.cellType == CellTypeCheckBox)
            return QVariant();
        if (m_settings.cellType == CellTypeButton)
            return m_settings.buttonText;
        return cellText();
    case Qt::EditRole:
        return cellText();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(m_settings));
    case Qt::ForegroundRole:
        return m_settings.foreColor.isValid() ? QVariant(QBrush(m_settings.foreColor)) : QVariant();
    case Qt::BackgroundRole:
        return m_settings.backColor.isValid() ? QVariant(QBrush(m_settings.backColor)) : QVariant();
    case Qt::CheckStateRole:
        if (m_settings.cellType != CellTypeCheckBox)
            return QVariant();
        return m_checked ? Qt::Checked : Qt::Unchecked;
    default:
        return QTableWidgetItem::data(role);
    }
}

void SpreadCell::setData(int role, const QVariant &value)
{
    if (role == Qt::CheckStateRole && m_settings.cellType == CellTypeCheckBox) {
        const bool checked = value.toInt() != Qt::Unchecked;
        // Setting the same state again must not raise Change.
        if (checked == m_checked)
            return;
        m_checked = checked;
        touch();
        // The new state is already stored, so a Change handler reads it. Items count rows and
        // columns from 0, the grid from 1.
        if (auto *grid = qobject_cast<Spread *>(tableWidget()))
            grid->cellChangedByUser(row() + 1, column() + 1);
        return;
    }
    if (role == Qt::EditRole || role == Qt::DisplayRole) {
        setCellText(value.toString());
        return;
    }
    QTableWidgetItem::setData(role, value);
}

void SpreadCell::changeSettings(const CellSettings &settings)
{
    const bool newKind = settings.cellType != m_settings.cellType;
    // Must be read before the settings are replaced, because cellText goes by the kind. The shown
    // form is what carries over: 2.345 in a two-place number cell becomes the text "2.35".
    const QString text = newKind ? cellText() : QString();
    m_settings = settings;
    if (newKind) {
        m_text.clear();
        m_unread = false;
        m_index = -1;
        m_checked = false;
        setCellText(text);
    } else if (m_settings.cellType == CellTypeComboBox && m_index >= m_settings.comboList.size()) {
        // A shortened list may no longer reach the chosen position. A position still in range
        // stays, and then shows whatever item now stands there.
        m_index = -1;
    }
    touch();
}

QString SpreadCell::cellText() const
{
    switch (m_settings.cellType) {
    case CellTypeFloat:
    case CellTypeInteger: {
        // A blank stays blank rather than showing as 0, and an unread entry is shown exactly as
        // typed.
        if (m_text.isEmpty() || m_unread)
            return m_text;
        const DecimalText n = shownNumber(m_text, m_settings);
        QString text = PlainDecimalText(n, decimalsOf(m_settings));
        if (m_settings.cellType == CellTypeFloat && m_settings.floatSeparator)
            text = groupThousands(text);
        return n.negative ? QLatin1Char('-') + text : text;
    }
    case CellTypeComboBox:
        return m_index >= 0 && m_index < m_settings.comboList.size() ? m_settings.comboList.at(m_index)
                                                                      : QString();
    case CellTypeCheckBox:
        return m_checked ? QStringLiteral("1") : QString();
    default:
        return m_text;
    }
}

// What the client types is read by the typed numbers' rule alone; a text
// the program sets may also be a number in the language's own forms
// ("1E-05", as a Double is written), never one with a misplaced comma.
void SpreadCell::setNumberText(const QString &text, bool typed)
{
    const TypedNumber read =
        ReadTypedNumber(text, m_settings.cellType == CellTypeInteger ? TypedKind::Whole : TypedKind::Amount);
    DecimalText n = read.number;
    // The second reading serves program text only. A program's "2.5" in an integer cell is thus
    // stored as 2.5 and shown as 3, while the same text typed is kept unread.
    const bool number = read.read() || (!typed && !text.contains(u',') && ParseNumericText(text, n));
    // Kept as typed, never read as another number; any other text the
    // program sets is no number.
    m_unread = !number && !read.blank && (typed || text.contains(u','));
    if (m_unread) {
        m_text = text;
        return;
    }
    // Reached by a blank, and by program text without a comma that is no number, such as "abc":
    // the cell ends up empty.
    if (!number) {
        m_text.clear();
        return;
    }
    QString plain = PlainDecimalText(n, 0);
    m_text = n.negative ? QLatin1Char('-') + plain : plain;
}

void SpreadCell::setTypedText(const QString &text)
{
    if (m_settings.cellType != CellTypeFloat && m_settings.cellType != CellTypeInteger)
        return setCellText(text);
    // setNumberText does not notify the view, so each caller has to call touch after it.
    setNumberText(text, true);
    touch();
}

void SpreadCell::setCellText(const QString &text)
{
    switch (m_settings.cellType) {
    case CellTypeFloat:
    case CellTypeInteger:
        setNumberText(text, false);
        break;
    case CellTypeComboBox:
        // The first item that matches, ignoring case, is chosen; text that matches none leaves the
        // cell with no choice.
        m_index = -1;
        for (int i = 0; i < m_settings.comboList.size(); ++i) {
            if (m_settings.comboList.at(i).compare(text, Qt::CaseInsensitive) == 0) {
                m_index = i;
                break;
            }
        }
        break;
    case CellTypeCheckBox: {
        const QString t = text.trimmed();
        // "True" in any case, or a text with a nonzero leading number, checks the box: "1" and
        // "-1" do, "0" and "False" do not.
        m_checked = !t.isEmpty() && (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || Val(t) != 0);
        break;
    }
    default:
        m_text = text;
        break;
    }
    touch();
}

Variant SpreadCell::cellValue() const
{
    switch (m_settings.cellType) {
    case CellTypeFloat:
    case CellTypeInteger: {
        // Empty lets a caller tell a blank or unread cell from one holding 0.
        if (m_text.isEmpty() || m_unread)
            return Variant();
        DecimalText n;
        ParseNumericText(m_text, n);
        return Variant(DecimalToDouble(n));
    }
    case CellTypeComboBox:
        return Variant(m_index);
    case CellTypeCheckBox:
        return Variant(m_checked ? 1 : 0);
    default:
        return Variant(m_text);
    }
}

void SpreadCell::setCellValue(const Variant &value)
{
    switch (m_settings.cellType) {
    case CellTypeComboBox: {
        // Null and Empty are caught before the conversion because 0 is a real position, the first
        // item. A position outside the list also becomes -1.
        const int index = value.isNull() || value.isEmpty() ? -1 : CLng(value);
        m_index = index >= 0 && index < m_settings.comboList.size() ? index : -1;
        touch();
        return;
    }
    case CellTypeCheckBox:
        m_checked = !value.isNull() && !value.isEmpty() && CBool(value);
        touch();
        return;
    default:
        setCellText(value.isNull() ? QString() : CStr(value));
        return;
    }
}

// Makes the stored number equal the shown one: at two places 2.345 becomes 2.35, and cellValue
// then returns 2.35 too. An unread entry is left as typed.
void SpreadCell::keepShownPlaces()
{
    if ((m_settings.cellType != CellTypeFloat && m_settings.cellType != CellTypeInteger) || m_text.isEmpty() ||
        m_unread)
        return;
    const DecimalText n = shownNumber(m_text, m_settings);
    const QString plain = PlainDecimalText(n, 0);
    m_text = n.negative ? QLatin1Char('-') + plain : plain;
    touch();
}

// Resets the members of every kind, not just the current one.
void SpreadCell::clearContent()
{
    m_text.clear();
    m_unread = false;
    m_index = -1;
    m_checked = false;
    touch();
}

void SpreadCell::updateFlags(bool protect)
{
    // The lock counts only while the grid is protected. Static text, buttons and pictures get
    // neither flag below, locked or not.
    const bool locked = m_settings.locked && protect;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (m_settings.cellType) {
    case CellTypeStaticText:
    case CellTypeButton:
    case CellTypePicture:
        break;
    case CellTypeCheckBox:
        if (!locked)
            f |= Qt::ItemIsUserCheckable;
        break;
    default:
        if (!locked)
            f |= Qt::ItemIsEditable;
        break;
    }
    // Setting flags notifies the view even when they are equal, so unchanged ones are skipped.
    if (f != flags())
        setFlags(f);
}

void SpreadCell::touch()
{
    // Any stored value change makes the view fetch the cell again; while the
    // grid's cells are quiet (QuietCells) the views learn of it later.
    if (const QTableWidget *table = tableWidget(); table && table->model()->signalsBlocked())
        return;
    // The base class ignores a value equal to the stored one, so the count must differ each time
    // for the view to be told.
    QTableWidgetItem::setData(RevisionRole, QTableWidgetItem::data(RevisionRole).toInt() + 1);
}
