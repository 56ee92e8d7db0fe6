/*
 * Emulates a GDI device context on top of QPainter: it keeps numbered fonts, pens, brushes and
 * bitmaps, the selected one of each drawable kind, and the mapping mode, colours and current
 * position. Drawing calls take logical coordinates, are noted as GdiCall records while recording
 * is on, and are painted when a painter is set; the two are independent. Text is measured through
 * cached metrics that depend on the font and the mapping mode. An object has to be deselected
 * before it can be deleted, which keeps the selected handles valid.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/GdiFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Gdi {

namespace {
// Handles start at 1 because 0 is what the creating and selecting methods return on failure.
constexpr HGDIOBJ kStockFont = 1;
constexpr HGDIOBJ kStockPen = 2;
constexpr HGDIOBJ kHollowBrush = 3;
constexpr int kPatternSize = 8;

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
} // namespace

// One record serves the four kinds; kind decides which of the fields mean anything.
struct DeviceContext::Object {
    enum Kind { Font, Pen, Brush, Bitmap };
    Kind kind = Font;
    bool stock = false;
    LOGFONT font;
    std::shared_ptr<const TextMetrics> metrics;
    qint32 metricsDefault = 0; // the default height the metrics were made with
    LOGPEN pen;
    bool hollow = false;       // brush without a pattern
    quint8 bits[kPatternSize] = {}; // bitmap and pattern brush: rows, highest bit leftmost
};

// Selects a stock font, pen and brush from the start, so the drawing code can look up the selected
// handles and use the result without a null check.
DeviceContext::DeviceContext(const Metrics &metrics) : m_metrics(metrics)
{
    auto font = std::make_unique<Object>();
    font->kind = Object::Font;
    font->stock = true;
    m_objects[kStockFont] = std::move(font);
    auto pen = std::make_unique<Object>();
    pen->kind = Object::Pen;
    pen->stock = true;
    m_objects[kStockPen] = std::move(pen);
    auto brush = std::make_unique<Object>();
    brush->kind = Object::Brush;
    brush->stock = true;
    brush->hollow = true;
    m_objects[kHollowBrush] = std::move(brush);
    m_font = kStockFont;
    m_pen = kStockPen;
    m_brush = kHollowBrush;
}

DeviceContext::~DeviceContext() = default;

void DeviceContext::record(const GdiCall &call)
{
    if (m_recording)
        m_calls.append(call);
}

int DeviceContext::GetDeviceCaps(int index) const
{
    switch (index) {
    case HORZRES: return m_metrics.width;
    case VERTRES: return m_metrics.height;
    case BITSPIXEL: return m_metrics.bitsPerPixel;
    case LOGPIXELSX: return m_metrics.dpiX;
    case LOGPIXELSY: return m_metrics.dpiY;
    default: return 0;
    }
}

// Returns the previous mode, or 0 with nothing changed for an unsupported one. The current
// position is not converted, so its numbers are read in the new units from then on.
int DeviceContext::SetMapMode(int mode)
{
    if (mode != MM_TEXT && mode != MM_TWIPS)
        return 0;
    const int previous = m_mapMode;
    m_mapMode = mode;
    return previous;
}

int DeviceContext::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

COLORREF DeviceContext::SetTextColor(COLORREF color)
{
    const COLORREF previous = m_textColor;
    // Keeps the three colour bytes and drops the high byte, so the value handed back later may
    // differ from the one passed in.
    m_textColor = color & 0xFFFFFF;
    return previous;
}

DeviceContext::Object *DeviceContext::find(HGDIOBJ handle) const
{
    const auto it = m_objects.find(handle);
    return it == m_objects.end() ? nullptr : it->second.get();
}

HGDIOBJ DeviceContext::add(std::unique_ptr<Object> object)
{
    // Numbers go up and a deleted one is not given out again, so a stale handle finds nothing
    // rather than a newer object.
    const HGDIOBJ handle = m_next++;
    m_objects[handle] = std::move(object);
    return handle;
}

HGDIOBJ DeviceContext::CreateFontIndirect(const LOGFONT &font)
{
    auto object = std::make_unique<Object>();
    object->kind = Object::Font;
    object->font = font;
    const HGDIOBJ handle = add(std::move(object));
    GdiCall call;
    call.op = GdiCall::CreateFont;
    call.font = font;
    call.handle = handle;
    record(call);
    return handle;
}

HGDIOBJ DeviceContext::CreatePen(int style, qint32 width, COLORREF color)
{
    auto object = std::make_unique<Object>();
    object->kind = Object::Pen;
    // A negative width becomes 0, which DevicePen then draws one pixel wide.
    object->pen = {style, std::max<qint32>(0, width), color & 0xFFFFFF};
    // Copied out because add takes the object away before the call is recorded.
    const LOGPEN pen = object->pen;
    const HGDIOBJ handle = add(std::move(object));
    GdiCall call;
    call.op = GdiCall::CreatePen;
    call.pen = pen;
    call.handle = handle;
    record(call);
    return handle;
}

HGDIOBJ DeviceContext::CreateBitmap(int width, int height, int planes, int bitsPerPixel, const quint16 *rows)
{
    // Bitmaps serve here as sources for pattern brushes, so anything but 8 by 8 in one bit is
    // refused with 0.
    if (width != kPatternSize || height != kPatternSize || planes != 1 || bitsPerPixel != 1 || !rows)
        return 0;
    auto object = std::make_unique<Object>();
    object->kind = Object::Bitmap;
    // Each row comes in a 16-bit word of which the low byte holds the pixels: 0x01AA is kept as
    // 0xAA.
    for (int r = 0; r < kPatternSize; ++r)
        object->bits[r] = quint8(rows[r] & 0xFF);
    return add(std::move(object));
}

HGDIOBJ DeviceContext::CreatePatternBrush(HGDIOBJ bitmap)
{
    const Object *source = find(bitmap);
    if (!source || source->kind != Object::Bitmap)
        return 0;
    auto object = std::make_unique<Object>();
    object->kind = Object::Brush;
    // The brush gets its own copy of the rows, so the bitmap may be deleted as soon as the brush
    // exists.
    std::copy(std::begin(source->bits), std::end(source->bits), std::begin(object->bits));
    const HGDIOBJ handle = add(std::move(object));
    GdiCall call;
    call.op = GdiCall::CreatePatternBrush;
    call.handle = handle;
    record(call);
    return handle;
}

// The object's kind picks the slot it goes into. The handle returned is the one it displaced,
// which the caller selects again to restore the old state and free this object for deletion.
HGDIOBJ DeviceContext::SelectObject(HGDIOBJ handle)
{
    const Object *object = find(handle);
    if (!object)
        return 0;
    HGDIOBJ *slot = nullptr;
    switch (object->kind) {
    case Object::Font: slot = &m_font; break;
    case Object::Pen: slot = &m_pen; break;
    case Object::Brush: slot = &m_brush; break;
    case Object::Bitmap: return 0; // only a memory context takes a bitmap
    }
    const HGDIOBJ previous = *slot;
    *slot = handle;
    return previous;
}

bool DeviceContext::DeleteObject(HGDIOBJ handle)
{
    const Object *object = find(handle);
    // Stock objects and selected ones stay: the drawing code dereferences the selected handles
    // unchecked, so erasing one would leave it with a null pointer.
    if (!object || object->stock || handle == m_font || handle == m_pen || handle == m_brush)
        return false;
    m_objects.erase(handle);
    GdiCall call;
    call.op = GdiCall::DeleteObject;
    call.handle = handle;
    record(call);
    return true;
}

int DeviceContext::liveObjectCount() const
{
    return int(std::count_if(m_objects.begin(), m_objects.end(),
                             [](const auto &entry) { return !entry.second->stock; }));
}

// 12 points are a sixth of an inch: 1440 / 6 = 240 twips, or 96 / 6 = 16 pixels at 96 dpi.
qint32 DeviceContext::defaultFontHeight() const
{
    // 12 points in the units of the mapping mode.
    return m_mapMode == MM_TWIPS ? 240 : qint32(std::lround(m_metrics.dpiY / 6.0));
}

const TextMetrics &DeviceContext::selectedMetrics()
{
    Object *font = find(m_font);
    const qint32 defaultHeight = defaultFontHeight();
    // Two caches are tried before metrics are built: the font object's own, then the list shared
    // by fonts with equal descriptions, which also helps when a font is deleted and created again.
    // A change of mapping mode alters the default height and so makes the object's copy stale.
    if (!font->metrics || font->metricsDefault != defaultHeight) {
        constexpr size_t MostKept = 64;
        auto known = std::find_if(m_knownMetrics.begin(), m_knownMetrics.end(), [&](const KnownMetrics &entry) {
            return entry.defaultHeight == defaultHeight && entry.font == font->font;
        });
        if (known == m_knownMetrics.end()) {
            // The entry added first goes when the list is full. Font objects that still use its
            // metrics keep them alive through their shared pointer.
            if (m_knownMetrics.size() >= MostKept)
                m_knownMetrics.erase(m_knownMetrics.begin());
            m_knownMetrics.push_back({font->font, defaultHeight, std::make_shared<TextMetrics>(font->font, defaultHeight)});
            // The push may have moved the list's storage, so the iterator is taken anew.
            known = m_knownMetrics.end() - 1;
        }
        font->metrics = known->metrics;
        font->metricsDefault = defaultHeight;
    }
    return *font->metrics;
}

double DeviceContext::scaleX() const { return m_mapMode == MM_TWIPS ? m_metrics.dpiX / 1440.0 : 1.0; }
double DeviceContext::scaleY() const { return m_mapMode == MM_TWIPS ? m_metrics.dpiY / 1440.0 : 1.0; }
double DeviceContext::toDeviceX(qint32 x) const { return x * scaleX(); }
// In twips mode y grows upwards while device rows grow downwards, hence the sign: at 96 dpi, y =
// -1440 lies 96 pixels below the top. In pixel mode y passes through unchanged.
double DeviceContext::toDeviceY(qint32 y) const { return m_mapMode == MM_TWIPS ? -y * scaleY() : y; }

// Copies the state a drawing depends on into the record, so later selections or mode changes do
// not alter calls already recorded.
GdiCall DeviceContext::drawingCall(GdiCall::Op op) const
{
    GdiCall call;
    call.op = op;
    call.mapMode = m_mapMode;
    call.textColor = m_textColor;
    call.pen = find(m_pen)->pen;
    call.font = find(m_font)->font;
    return call;
}

int DeviceContext::DrawText(const QString &text, int length, RECT &rect, unsigned format)
{
    const QString shown = length < 0 ? text : text.left(length);
    // Empty text measures as an empty rectangle and leaves no record.
    if (shown.isEmpty()) {
        if (format & DT_CALCRECT) {
            rect.right = rect.left;
            rect.bottom = rect.top;
        }
        return 0;
    }
    const TextMetrics &metrics = selectedMetrics();
    // The width is made positive because the caller's rectangle may have its edges swapped.
    const QList<TextLine> lines = LayoutText(metrics, shown, format, std::abs(rect.right - rect.left));
    const qint32 height = metrics.lineHeight() * qint32(lines.size());
    // Measuring returns before anything is recorded or painted. The height returned is positive in
    // both modes, but in twips the bottom lies below the top numerically: top -100 and height 480
    // give bottom -580.
    if (format & DT_CALCRECT) {
        qint32 widest = 0;
        for (const TextLine &line : lines)
            widest = std::max(widest, line.width);
        rect.right = rect.left + widest;
        rect.bottom = m_mapMode == MM_TWIPS ? rect.top - height : rect.top + height;
        return height;
    }
    GdiCall call = drawingCall(GdiCall::DrawText);
    call.rect = rect;
    call.text = shown;
    call.flags = format;
    record(call);
    if (m_painter)
        paintLines(lines, rect, format);
    return height;
}

// The painter keeps what the last call set (no save/restore): each call sets
// the transform, pen and clip it draws with, so the PDF engine writes the
// graphics state once a call instead of again at every restore. Texts share
// one transform (the page scale; positions go in the text call), so runs of
// texts write no graphics state between them.
void DeviceContext::paintLines(const QList<TextLine> &lines, const RECT &rect, unsigned format)
{
    const TextMetrics &metrics = selectedMetrics();
    // The sign of one step down the page in logical units. In twips, with top -100, line height
    // 240 and ascent 190, the second line starts at -340 and its baseline is -530, which goes to
    // the painter as 530 because the text transform scales without flipping.
    const int down = m_mapMode == MM_TWIPS ? -1 : 1;
    QPainter &p = *m_painter;
    const QTransform textTransform = QTransform::fromScale(scaleX(), scaleY());
    const bool clipped = !(format & DT_NOCLIP);
    // The clip corners are already in device pixels, so they are set under the identity transform;
    // the text scale would otherwise be applied to them a second time.
    if (clipped) {
        usePainterTransform(QTransform());
        p.setClipRect(QRectF(QPointF(toDeviceX(rect.left), toDeviceY(rect.top)),
                             QPointF(toDeviceX(rect.right), toDeviceY(rect.bottom))).normalized());
    }
    p.setFont(metrics.font());
    p.setPen(ToQColor(m_textColor));
    for (int i = 0; i < lines.size(); ++i) {
        const TextLine &line = lines[i];
        qint32 x = rect.left;
        if (format & DT_RIGHT)
            x = rect.right - line.width;
        else if (format & DT_CENTER)
            x = rect.left + (rect.right - rect.left - line.width) / 2;
        const qint32 lineTop = rect.top + down * i * metrics.lineHeight();
        // Opaque mode whitens just the line's own box, not the whole rectangle. The box is in
        // device pixels, so the text transform has to be set again after it.
        if (m_bkMode == OPAQUE) {
            const QRectF box(QPointF(toDeviceX(x), toDeviceY(lineTop)),
                             QPointF(toDeviceX(x + line.width), toDeviceY(lineTop + down * metrics.lineHeight())));
            usePainterTransform(QTransform());
            p.fillRect(box.normalized(), Qt::white);
        }
        const qint32 baseline = lineTop + down * metrics.ascent();
        usePainterTransform(textTransform);
        // In page units: the transform scales them as toDeviceX/toDeviceY do.
        p.drawText(QPointF(x, m_mapMode == MM_TWIPS ? -baseline : baseline), line.text);
    }
    // Painter state outlasts the call, so a clip left on would cut off the shapes and pictures
    // drawn next.
    if (clipped)
        p.setClipping(false);
}

// Setting a transform, even the same one, makes the PDF engine write its
// whole graphics state again: set it only when it differs.
void DeviceContext::usePainterTransform(const QTransform &transform)
{
    QPainter &p = *m_painter;
    // A disabled world matrix counts as the identity, whatever transform is still stored. An
    // active window-to-viewport mapping would act on top of an equal transform, so in that case
    // the early return is not taken; resetTransform clears that mapping too.
    const QTransform current = p.worldMatrixEnabled() ? p.worldTransform() : QTransform();
    if (current == transform && !p.viewTransformEnabled())
        return;
    if (transform.isIdentity())
        p.resetTransform();
    else
        p.setTransform(transform);
}

// Measures the text as a single line in logical units. The height is one line's even for empty
// text.
bool DeviceContext::GetTextExtentPoint32(const QString &text, int length, SIZE &size)
{
    const QString shown = length < 0 ? text : text.left(length);
    const TextMetrics &metrics = selectedMetrics();
    size.cx = metrics.width(shown);
    size.cy = metrics.lineHeight();
    return true;
}

// Sets the start of the next LineTo in logical units. Nothing is recorded here, since the line's
// own record carries both ends.
bool DeviceContext::MoveToEx(qint32 x, qint32 y)
{
    m_x = x;
    m_y = y;
    return true;
}

namespace {

// Builds the painter's pen from a logical one. Styles other than null, dash and dot come out
// solid.
QPen DevicePen(const LOGPEN &pen, double scale)
{
    if (pen.style == PS_NULL)
        return Qt::NoPen;
    QPen qpen(ToQColor(pen.color));
    // The width is scaled to pixels but kept to at least one, so thin lines stay visible: at 96
    // dpi, 10 twips make 0.67 and are drawn as 1, while 30 twips make 2.
    qpen.setWidthF(std::max(1.0, pen.width * scale));
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    if (pen.style == PS_DASH)
        qpen.setStyle(Qt::DashLine);
    else if (pen.style == PS_DOT)
        qpen.setStyle(Qt::DotLine);
    return qpen;
}

} // namespace

bool DeviceContext::LineTo(qint32 x, qint32 y)
{
    GdiCall call = drawingCall(GdiCall::LineTo);
    call.rect = {m_x, m_y, x, y};
    record(call);
    if (m_painter) {
        const Object *pen = find(m_pen);
        QPainter &p = *m_painter;
        usePainterTransform(QTransform());
        p.setPen(DevicePen(pen->pen, scaleX()));
        p.drawLine(QPointF(toDeviceX(m_x), toDeviceY(m_y)), QPointF(toDeviceX(x), toDeviceY(y)));
    }
    // The position moves on even without a painter, so a chain of LineTo calls records the same
    // points either way.
    m_x = x;
    m_y = y;
    return true;
}

bool DeviceContext::Rectangle(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    drawShape(GdiCall::Rectangle, left, top, right, bottom);
    return true;
}

bool DeviceContext::Ellipse(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    drawShape(GdiCall::Ellipse, left, top, right, bottom);
    return true;
}

// Shared by Rectangle and Ellipse: records the call, then fills with the pattern unless the brush
// is hollow, and draws the outline last so that it lies over the fill.
void DeviceContext::drawShape(GdiCall::Op op, qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    const Object *brush = find(m_brush);
    GdiCall call = drawingCall(op);
    call.rect = {left, top, right, bottom};
    call.pattern = !brush->hollow;
    record(call);
    if (!m_painter)
        return;
    QPainter &p = *m_painter;
    usePainterTransform(QTransform());
    // Like the platform, the right and bottom edges lie one pixel outside the shape.
    const QRectF outer = QRectF(QPointF(toDeviceX(left), toDeviceY(top)),
                                QPointF(toDeviceX(right), toDeviceY(bottom))).normalized();
    // Trimmed after normalizing, so the pixel comes off the device's right and bottom sides even
    // if the caller swapped the edges or y runs upwards.
    const QRectF shape = outer.adjusted(0, 0, -1, -1);
    if (!brush->hollow) {
        // As with a monochrome pattern in GDI, clear bits take the text colour and set bits the
        // background, here white. A row of 0xAA has columns 0, 2, 4 and 6 white and the others in
        // ink.
        QImage tile(kPatternSize, kPatternSize, QImage::Format_RGB32);
        const QRgb ink = ToQColor(m_textColor).rgb();
        for (int r = 0; r < kPatternSize; ++r) {
            for (int c = 0; c < kPatternSize; ++c)
                tile.setPixel(c, r, (brush->bits[r] & (0x80 >> c)) ? qRgb(255, 255, 255) : ink);
        }
        // Tiles are laid from the page's origin rather than the shape's corner, so the patterns of
        // adjoining shapes meet without a seam.
        p.setBrushOrigin(0, 0);
        QPainterPath path;
        if (op == GdiCall::Ellipse)
            path.addEllipse(shape);
        else
            path.addRect(shape);
        p.fillPath(path, QBrush(tile));
    }
    p.setPen(DevicePen(find(m_pen)->pen, scaleX()));
    // The inside is already painted or meant to stay open, so the outline must not fill it with a
    // brush left on the painter.
    p.setBrush(Qt::NoBrush);
    if (op == GdiCall::Ellipse)
        p.drawEllipse(shape);
    else
        p.drawRect(shape);
}

// Takes its position and size in twips with y growing downwards, whatever the mapping mode, so it
// scales by itself instead of using toDeviceX and toDeviceY.
void DeviceContext::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    GdiCall call;
    call.op = GdiCall::PaintPicture;
    // Here the record's right and bottom hold the width and height, not edges as in the other
    // calls. They are rounded to whole twips, while the painting below uses the exact values.
    call.rect = {qint32(std::lround(x)), qint32(std::lround(y)), qint32(std::lround(width)),
                 qint32(std::lround(height))};
    record(call);
    if (!m_painter || picture.isNull())
        return;
    const double sx = m_metrics.dpiX / 1440.0;
    const double sy = m_metrics.dpiY / 1440.0;
    QPainter &p = *m_painter;
    usePainterTransform(QTransform());
    p.drawImage(QRectF(x * sx, y * sy, width * sx, height * sy), picture);
}

} // namespace Gdi
