#pragma once

#include "platform/gdi/GdiCall.h"
#include "platform/gdi/GdiTypes.h"

#include <QImage>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QPainter;
class QTransform;

namespace Gdi {

class TextMetrics;
struct TextLine;

struct SIZE {
    qint32 cx = 0;
    qint32 cy = 0;
};

// A device context as the print code uses it: device capabilities, mapping
// and background modes, text colour, created fonts, pens, bitmaps and
// pattern brushes selected into it, text measured and drawn with DrawText,
// lines, rectangles and ellipses. It paints through a QPainter whose
// coordinates are device pixels (none: nothing is painted) and, when
// recording, keeps every drawing call with its logical coordinates.
//
// Objects belong to the context that created them. Its initial objects are
// a default font, a one-pixel black pen and a hollow brush (a rectangle
// shows only its outline). SelectObject returns the object of the same kind
// that it replaced; an object that is selected cannot be deleted.
class DeviceContext {
public:
    struct Metrics {
        int dpiX = 96;          // LOGPIXELSX
        int dpiY = 96;          // LOGPIXELSY
        int width = 816;        // HORZRES: printable width in pixels
        int height = 1056;      // VERTRES: printable height in pixels
        int bitsPerPixel = 24;  // BITSPIXEL
    };

    explicit DeviceContext(const Metrics &metrics);
    ~DeviceContext();
    DeviceContext(const DeviceContext &) = delete;
    DeviceContext &operator=(const DeviceContext &) = delete;

    const Metrics &metrics() const { return m_metrics; }

    void setPainter(QPainter *painter) { m_painter = painter; }
    QPainter *painter() const { return m_painter; }
    void setRecording(bool on) { m_recording = on; }
    bool isRecording() const { return m_recording; }
    const QList<GdiCall> &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    void record(const GdiCall &call);

    int GetDeviceCaps(int index) const;
    int GetMapMode() const { return m_mapMode; }
    // The previous mode; 0 (and no change) for a mode this context lacks.
    int SetMapMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    int SetBkMode(int mode);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetTextColor(COLORREF color);

    HGDIOBJ CreateFontIndirect(const LOGFONT &font);
    HGDIOBJ CreatePen(int style, qint32 width, COLORREF color);
    // A monochrome bitmap from rows of 16 bits (the low byte of a row holds
    // eight pixels, the highest bit leftmost); 0 unless 1 plane, 1 bit.
    HGDIOBJ CreateBitmap(int width, int height, int planes, int bitsPerPixel, const quint16 *rows);
    // Pattern of a monochrome bitmap: 0 bits in the text colour, 1 bits white.
    HGDIOBJ CreatePatternBrush(HGDIOBJ bitmap);
    HGDIOBJ SelectObject(HGDIOBJ object);
    bool DeleteObject(HGDIOBJ object);
    // Objects created and not yet deleted.
    int liveObjectCount() const;

    // Draws text (length -1: all of it) in rect, or with DT_CALCRECT only
    // measures it: rect keeps its left and top and gets the right edge of
    // the widest line and the bottom of the last. The result is the height
    // of the text; 0 for an empty text.
    int DrawText(const QString &text, int length, RECT &rect, unsigned format);
    bool GetTextExtentPoint32(const QString &text, int length, SIZE &size);

    bool MoveToEx(qint32 x, qint32 y);
    bool LineTo(qint32 x, qint32 y);
    bool Rectangle(qint32 left, qint32 top, qint32 right, qint32 bottom);
    bool Ellipse(qint32 left, qint32 top, qint32 right, qint32 bottom);

    // A picture painted as the printer object paints it: in twips from the
    // device origin, y down, whatever the mapping mode.
    void PaintPicture(const QImage &picture, double x, double y, double width, double height);

private:
    struct Object;

    Object *find(HGDIOBJ handle) const;
    HGDIOBJ add(std::unique_ptr<Object> object);
    const TextMetrics &selectedMetrics();
    qint32 defaultFontHeight() const;
    double scaleX() const;
    double scaleY() const;
    double toDeviceX(qint32 x) const;
    double toDeviceY(qint32 y) const;
    void drawShape(GdiCall::Op op, qint32 left, qint32 top, qint32 right, qint32 bottom);
    void paintLines(const QList<TextLine> &lines, const RECT &rect, unsigned format);
    void usePainterTransform(const QTransform &transform);
    GdiCall drawingCall(GdiCall::Op op) const;

    Metrics m_metrics;
    QPainter *m_painter = nullptr;
    bool m_recording = false;
    QList<GdiCall> m_calls;

    int m_mapMode = MM_TEXT;
    int m_bkMode = OPAQUE;
    COLORREF m_textColor = 0;
    qint32 m_x = 0;
    qint32 m_y = 0;

    std::map<HGDIOBJ, std::unique_ptr<Object>> m_objects;
    // Metrics by created font and default height: a print-out creates the
    // same few fonts again and again, each measuring the same texts.
    struct KnownMetrics {
        LOGFONT font;
        qint32 defaultHeight = 0;
        std::shared_ptr<const TextMetrics> metrics;
    };
    std::vector<KnownMetrics> m_knownMetrics;
    HGDIOBJ m_next = 100;
    HGDIOBJ m_font = 0;
    HGDIOBJ m_pen = 0;
    HGDIOBJ m_brush = 0;
};

} // namespace Gdi
