/*
 * Lays out rows of captions and fields whose height depends on the width they get. The Add members
 * build m_rows, which the geometry code walks, alongside m_items, the flat list Qt walks; both
 * hold the same layout items. ColumnsFor splits a width into a caption and a field column, and
 * Arrange uses that split both to measure for heightForWidth and to place for setGeometry.
 * Measured heights are kept per panel width until invalidate, per row until its label changes, and
 * per caption across panels in a static table.
 */
#include "Categories/formkit/PanelRows.h"

#include "platform/ui/TextWidths.h"

#include <QHash>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace FormKit {

namespace {

// Captions wrap beyond this many average characters, and stand above their
// fields when fewer than the least would fit beside them.
constexpr int WidestCaptionChars = 56;
constexpr int LeastCaptionChars = 14;

// The text a caption is measured by in place of its own (MeasureCaptionAs).
const char *const MeasuredAs = "PanelRowsMeasuredAs";

// The width a caption needs on one line.
int OneLineWidth(QLayoutItem *item)
{
    auto *label = qobject_cast<QLabel *>(item->widget());
    if (!label)
        return item->sizeHint().width();
    const QMargins margins = label->contentsMargins();
    const QVariant measured = label->property(MeasuredAs);
    int text = 0;
    // Line breaks in the text stay breaks, so the longest line alone sets the width.
    for (const QString &line : (measured.isValid() ? measured.toString() : label->text()).split(QLatin1Char('\n')))
        text = std::max(text, KeptTextWidth(label->font(), *label, line));
    // The label's own margin counts on both sides, and one pixel is added to spare.
    return text + margins.left() + margins.right() + 2 * label->margin() + 1;
}

// Drops what was measured once the label shows other text or shows it otherwise.
template <typename Measures> void Refresh(Measures &measures, const QLabel &label)
{
    const QString text = label.text();
    const int dpi = label.logicalDpiY();
    if (measures.known && text == measures.text && label.font() == measures.font &&
        label.contentsMargins() == measures.margins && label.minimumSize() == measures.least &&
        label.maximumSize() == measures.most && label.margin() == measures.margin &&
        label.indent() == measures.indent && dpi == measures.dpi && label.wordWrap() == measures.wrap)
        return;
    // Starting from a fresh value also sets oneLine back to -1 and empties the heights, so nothing
    // measured for the old look survives.
    measures = Measures();
    measures.text = text;
    measures.font = label.font();
    measures.margins = label.contentsMargins();
    measures.least = label.minimumSize();
    measures.most = label.maximumSize();
    measures.margin = label.margin();
    measures.indent = label.indent();
    measures.dpi = dpi;
    measures.wrap = label.wordWrap();
    measures.known = true;
}

// What a label caption measured, kept for every panel by everything its
// measures depend on: each form builds its labels anew with the same texts.
struct SharedCaption {
    // -1 until some label with this key has been measured.
    int oneLine = -1;
    QList<QPoint> heights; // x: width, y: height; the last few
};

// The caption's entry, or none for a label that shows more than text.
SharedCaption *SharedCaptionOf(const QLabel &label)
{
    // The key joins everything that can change a label's size, so two labels share an entry only
    // when they would measure alike. The pointer returned holds only until the next call, which
    // may clear or regrow the table.
    const QString text = label.text();
    if (text.isEmpty() || !label.pixmap().isNull() || label.movie())
        return nullptr;
    const QMargins margins = label.contentsMargins();
    const QSize least = label.minimumSize();
    const QSize most = label.maximumSize();
    const QString font = KeptFontKey(label.font());
    const QString sheet = label.styleSheet();
    QString key;
    key.reserve(48 + font.size() + sheet.size() + text.size());
    // A number always takes four 16-bit characters, so the numbers need no separators between
    // them.
    const auto add = [&key](quint64 n) {
        for (int shift = 0; shift < 64; shift += 16)
            key += QChar(char16_t(n >> shift));
    };
    // The lengths of font and sheet are part of the key because the three texts follow with
    // nothing between them: "ab" + "c" and "a" + "bc" would otherwise read the same.
    for (const qint64 n : {qint64(label.logicalDpiY()), qint64(label.devicePixelRatioF() * 1000), qint64(margins.left()),
                           qint64(margins.top()), qint64(margins.right()), qint64(margins.bottom()),
                           qint64(least.width()), qint64(least.height()), qint64(most.width()),
                           qint64(most.height()), qint64(label.margin()), qint64(label.indent()),
                           qint64(label.wordWrap()), qint64(label.textFormat()), qint64(label.alignment().toInt()),
                           qint64(label.layoutDirection()), qint64(label.textInteractionFlags().toInt()),
                           qint64(label.testAttribute(Qt::WA_LayoutUsesWidgetRect)),
                           qint64(reinterpret_cast<quintptr>(label.style())), qint64(font.size()),
                           qint64(sheet.size())})
        add(quint64(n));
    key += font;
    key += sheet;
    key += text;
    static QHash<QString, SharedCaption> captions;
    // Keeps the table from growing without end; a cleared caption is simply measured again.
    if (captions.size() > 4096)
        captions.clear();
    return &captions[key];
}

} // namespace

PanelRows::PanelRows(QWidget *parent) : QLayout(parent) {}

// The layout owns its items but not the widgets in them, which stay with their parent widget.
PanelRows::~PanelRows()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void PanelRows::AddRow(QWidget *caption, QWidget *field, int fieldWidth)
{
    Row row;
    if (caption) {
        addChildWidget(caption);
        row.caption = new QWidgetItem(caption);
        m_items.append(row.caption);
    }
    // The row must be in the list before AddBeside runs, since that adds to the last row.
    m_rows.append(row);
    if (field)
        AddBeside(field, fieldWidth);
    invalidate();
}

void PanelRows::AddBeside(QWidget *widget, int width)
{
    // With no row to join, or a wide one last, a new row without a caption is begun. AddRow then
    // calls back here, and this time finds a row that is not wide.
    if (m_rows.isEmpty() || m_rows.last().wide) {
        AddRow(nullptr, widget, width);
        return;
    }
    addChildWidget(widget);
    m_rows.last().field.append({new QWidgetItem(widget), width});
    m_items.append(m_rows.last().field.last().item);
    invalidate();
}

void PanelRows::AddWide(QWidget *widget)
{
    addChildWidget(widget);
    addItem(new QWidgetItem(widget));
}

void PanelRows::SetFieldColumn(int width)
{
    m_fieldColumn = width;
    invalidate();
}

int PanelRows::PreferredWidth(const Part &part)
{
    // A declared width is taken as it stands, without the widget's own limits.
    if (part.width > 0)
        return part.width;
    // A hidden widget counts as shown: nothing moves when it shows.
    if (const QWidget *widget = part.item->widget())
        return widget->sizeHint().boundedTo(widget->maximumSize()).expandedTo(widget->minimumSize()).width();
    return part.item->sizeHint().width();
}

int PanelRows::FieldWidth(const Row &row) const
{
    int width = 0;
    // The gap goes in once something stands before the part: widths 100 and 60 with a gap of 6
    // make 166.
    for (const Part &part : row.field)
        width += (width > 0 ? HorizontalGap() : 0) + PreferredWidth(part);
    return width;
}

int PanelRows::WidestField() const
{
    int widest = 0;
    for (const Row &row : m_rows)
        if (!row.wide)
            widest = std::max(widest, FieldWidth(row));
    return widest;
}

int PanelRows::WidestCaption() const
{
    // Label captions are measured by their text even while hidden, so the columns do not shift
    // when one shows.
    int widest = 0;
    for (const Row &row : m_rows)
        if (row.caption)
            widest = std::max(widest, CaptionWidth(row));
    return widest;
}

int PanelRows::Character() const
{
    const QWidget *owner = parentWidget();
    // The 7 pixels serve a layout that has no parent widget yet.
    return owner ? owner->fontMetrics().averageCharWidth() : 7;
}

// Anything not placed by the Add members goes across the width.
void PanelRows::addItem(QLayoutItem *item)
{
    Row row;
    row.wide = true;
    row.field.append({item, 0});
    m_items.append(item);
    m_rows.append(row);
    invalidate();
}

int PanelRows::count() const { return int(m_items.size()); }

QLayoutItem *PanelRows::itemAt(int index) const
{
    // Qt walks a layout by counting up until it gets null, so an index past the end must be
    // answered, not asserted.
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem *PanelRows::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // From here the item belongs to the caller, as QLayout asks of takeAt.
    QLayoutItem *item = m_items.takeAt(index);
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        Row &row = m_rows[r];
        if (row.caption == item)
            row.caption = nullptr;
        row.field.removeIf([item](const Part &part) { return part.item == item; });
        // A row with nothing left must go: sizeHint reads the first part of a wide row without
        // checking that there is one.
        if (!row.caption && row.field.isEmpty()) {
            m_rows.removeAt(r);
            break;
        }
    }
    invalidate();
    return item;
}

int PanelRows::HorizontalGap() const
{
    const QWidget *owner = parentWidget();
    const int gap = owner ? owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner) : -1;
    // A style may answer -1 when it has no single spacing to give; 6 pixels are used then.
    return gap >= 0 ? gap : 6;
}

int PanelRows::VerticalGap() const
{
    const QWidget *owner = parentWidget();
    const int gap = owner ? owner->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, owner) : -1;
    return gap >= 0 ? gap : 6;
}

// A widget without a size hint keeps the height it gave itself.
int PanelRows::Height(QLayoutItem *item, int width)
{
    // Wrapped text answers here, its height depending on the width; other items go by their size
    // hint.
    if (item->hasHeightForWidth())
        return item->heightForWidth(width);
    const int hint = item->sizeHint().height();
    if (hint > 0)
        return hint;
    return item->widget() ? item->widget()->height() : 0;
}

int PanelRows::Heights::Find(int width) const
{
    for (const QPoint &entry : known)
        if (entry.x() == width)
            return entry.y();
    return -1;
}

void PanelRows::Heights::Add(int width, int height)
{
    // A ninth width pushes out the oldest. Duplicates are not looked for, so callers try Find
    // first.
    if (known.size() >= 8)
        known.removeFirst();
    known.append(QPoint(width, height));
}

void PanelRows::MeasureCaptionAs(QWidget *caption, const QString &text)
{
    if (!caption)
        return;
    caption->setProperty(MeasuredAs, text);
    // The heights the layout keeps were worked out with the old caption width, so they have to be
    // dropped.
    if (QWidget *owner = caption->parentWidget(); owner && owner->layout())
        owner->layout()->invalidate();
}

// The row must have a caption. The row's own measure is tried first, then the shared one, and the
// text is measured only when both are missing.
int PanelRows::CaptionWidth(const Row &row)
{
    auto *label = qobject_cast<QLabel *>(row.caption->widget());
    if (!label || label->property(MeasuredAs).isValid())
        return OneLineWidth(row.caption);
    Refresh(row.measures, *label);
    if (row.measures.oneLine < 0) {
        SharedCaption *shared = SharedCaptionOf(*label);
        if (shared && shared->oneLine >= 0) {
            row.measures.oneLine = shared->oneLine;
        } else {
            row.measures.oneLine = OneLineWidth(row.caption);
            if (shared)
                shared->oneLine = row.measures.oneLine;
        }
    }
    return row.measures.oneLine;
}

int PanelRows::CaptionHeight(const Row &row, int width)
{
    auto *label = qobject_cast<QLabel *>(row.caption->widget());
    if (!label)
        return Height(row.caption, width);
    Refresh(row.measures, *label);
    int height = row.measures.heights.Find(width);
    if (height >= 0)
        return height;
    // A hidden item reports other sizes than a shown one, so its height is kept out of the shared
    // table.
    SharedCaption *shared = row.caption->isEmpty() ? nullptr : SharedCaptionOf(*label);
    if (shared) {
        const auto known = std::find_if(shared->heights.cbegin(), shared->heights.cend(),
                                        [width](const QPoint &entry) { return entry.x() == width; });
        height = known != shared->heights.cend() ? known->y() : -1;
    }
    if (height < 0) {
        height = Height(row.caption, width);
        if (shared) {
            if (shared->heights.size() >= 8)
                shared->heights.removeFirst();
            shared->heights.append(QPoint(width, height));
        }
    }
    // Kept in the row as well, so the next call need not build the long key.
    row.measures.heights.Add(width, height);
    return height;
}

PanelRows::Columns PanelRows::ColumnsFor(int width) const
{
    const int captions = WidestCaption();
    // SetFieldColumn can widen the column but never make it narrower than the widest field.
    const int fields = std::max(m_fieldColumn, WidestField());
    // With 7-pixel characters, a gap of 6, fields of 200 and captions of 500, a width of 600 gives
    // min(394, 500, 392) = 392, and longer captions wrap.
    const int caption = std::min({width - fields - HorizontalGap(), captions, WidestCaptionChars * Character()});
    // Captions go above only when they are both cut short and left under the least width. With
    // fields of 200 and a gap of 6, a width of 300 leaves 94, under 14 * 7 = 98, so they stack;
    // captions that need just 60 stay beside.
    if (caption < captions && caption < LeastCaptionChars * Character())
        return {0, width};
    return {caption, width - caption - HorizontalGap()};
}

// Measuring and placing share this one walk, so the height reported is the height used. The area's
// own height is not read.
int PanelRows::Arrange(const QRect &area, bool place) const
{
    const Columns columns = ColumnsFor(area.width());
    // Also true when no row has a caption, so the fields then start at the left edge.
    const bool stacked = columns.caption == 0;
    const int gap = HorizontalGap();
    // One past the last pixel; QRect::right() would be one less and cut a pixel from the fields.
    const int right = area.left() + area.width();
    int y = area.top();
    bool first = true;
    for (const Row &row : m_rows) {
        QList<Part> parts;
        for (const Part &part : row.field)
            if (!part.item->isEmpty())
                parts.append(part);
        QLayoutItem *caption = row.caption && !row.caption->isEmpty() ? row.caption : nullptr;
        // A row with nothing showing takes neither height nor gap.
        if (!caption && parts.isEmpty())
            continue;
        if (!first)
            y += VerticalGap();
        first = false;

        if (row.wide) {
            QLayoutItem *item = parts.first().item;
            // A wrapping note gets the full width to wrap in; a check box keeps the width it asks
            // for, cut to the area.
            const int width =
                item->hasHeightForWidth() ? area.width() : std::min(area.width(), item->sizeHint().width());
            const int height = Height(item, width);
            if (place)
                item->setGeometry(QRect(area.left(), y, width, height));
            y += height;
            continue;
        }

        int captionHeight = 0;
        if (caption && stacked) {
            captionHeight = CaptionHeight(row, area.width());
            if (place)
                caption->setGeometry(QRect(area.left(), y, area.width(), captionHeight));
            y += captionHeight + (parts.isEmpty() ? 0 : 2);
            // y is already past the caption. Left as it was, the height would enter the maximum at
            // the row's end and count twice.
            captionHeight = 0;
        } else if (caption) {
            captionHeight = CaptionHeight(row, columns.caption);
        }

        // The field's parts, left to right, each at its own width. A part
        // hidden now counts in the row's height, so the row stays put when it shows.
        int x = stacked ? area.left() : area.left() + columns.caption + gap;
        QList<QRect> rects;
        int fieldHeight = 0;
        for (const Part &part : row.field) {
            // The widget is asked directly, because the layout item of a hidden widget gives an
            // empty size hint.
            if (part.item->isEmpty() && part.item->widget())
                fieldHeight = std::max(fieldHeight, part.item->widget()->sizeHint().height());
        }
        for (const Part &part : parts) {
            // Parts are cut at the right edge: with right at 300, a part of 80 at x 250 gets 50,
            // and one after it, starting at 306, gets 0.
            const int width = std::max(0, std::min(PreferredWidth(part), right - x));
            const int height = Height(part.item, width);
            rects.append(QRect(x, y, width, height));
            fieldHeight = std::max(fieldHeight, height);
            x += width + gap;
        }
        if (place) {
            // Parts are centred on the tallest of the field: 24 high in 40 moves down 8. This
            // needs the final fieldHeight, so placing waits until all parts are measured.
            for (qsizetype i = 0; i < parts.size(); ++i)
                parts[i].item->setGeometry(rects[i].translated(0, (fieldHeight - rects[i].height()) / 2));
            if (caption && !stacked) {
                // A caption lower than its field is centred on it; a taller one starts level with
                // it, so the field stands beside its first lines.
                const int top = captionHeight < fieldHeight ? y + (fieldHeight - captionHeight) / 2 : y;
                caption->setGeometry(QRect(area.left(), top, columns.caption, captionHeight));
            }
        }
        y += std::max(fieldHeight, captionHeight);
    }
    return y - area.top();
}

// The heights of the last few widths asked for: a scroll area and the panel
// around a frame ask for several widths in turn.
int PanelRows::heightForWidth(int width) const
{
    int height = m_heights.Find(width);
    if (height < 0) {
        const QMargins margins = contentsMargins();
        // Margins come off before the rows are measured and go back on to the height, matching
        // what setGeometry takes off.
        const int inner = width - margins.left() - margins.right();
        height = Arrange(QRect(0, 0, inner, 0), false) + margins.top() + margins.bottom();
        m_heights.Add(width, height);
    }
    return height;
}

QSize PanelRows::sizeHint() const
{
    int wide = 0;
    // Wide items that wrap ask for no width, since they fit whatever they get.
    for (const Row &row : m_rows)
        if (row.wide && !row.field.first().item->hasHeightForWidth())
            wide = std::max(wide, row.field.first().item->sizeHint().width());
    const QMargins margins = contentsMargins();
    const int fields = std::max(m_fieldColumn, WidestField());
    // Long captions count only up to the cap, so one long question does not stretch the whole
    // panel.
    const int captions = std::min(WidestCaption(), WidestCaptionChars * Character());
    const int width = std::max(captions + HorizontalGap() + fields, wide) + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

// As narrow as the widest field with its caption above it.
QSize PanelRows::minimumSize() const
{
    // Wide rows are left out, as Arrange cuts them to the area's width.
    int widest = LeastCaptionChars * Character();
    for (const Row &row : m_rows)
        if (!row.wide)
            widest = std::max(widest, FieldWidth(row));
    const QMargins margins = contentsMargins();
    // The height is left at 0 because it follows the width; heightForWidth gives the real one.
    return {widest + margins.left() + margins.right(), 0};
}

void PanelRows::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect.marginsRemoved(contentsMargins()), true);
}

void PanelRows::invalidate()
{
    // The rows' caption measures stay, since Refresh checks them against the label on each use.
    m_heights.known.clear();
    QLayout::invalidate();
}

} // namespace FormKit
