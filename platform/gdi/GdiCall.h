#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QString>

namespace Gdi {

// One call as a recording device context keeps it, with the state it was
// drawn in, so tests can check positions exactly without rasterising.
struct GdiCall {
    enum Op {
        // Document operations of the destination.
        StartDoc, NewPage, EndDoc, KillDoc, Cls, PaintPicture,
        // Object operations.
        CreateFont, CreatePen, CreatePatternBrush, DeleteObject,
        // Drawing operations.
        DrawText, LineTo, Rectangle, Ellipse,
    };

    Op op = DrawText;
    // DrawText, Rectangle, Ellipse: the rectangle as passed (logical units).
    // LineTo: from (left, top) to (right, bottom). PaintPicture: x, y, width,
    // height in twips from the device origin, y down.
    RECT rect;
    QString text;       // DrawText: the text drawn (the length applied)
    unsigned flags = 0; // DrawText: its format flags
    LOGFONT font;       // DrawText: the selected font; CreateFont: the record
    LOGPEN pen;         // LineTo, Rectangle, Ellipse: the selected pen; CreatePen: the pen
    COLORREF textColor = 0; // DrawText; the pattern's colour of a shaded Rectangle
    bool pattern = false;   // Rectangle, Ellipse: filled with a pattern brush
    HGDIOBJ handle = 0;     // Create*: the new object; DeleteObject: the object
    int mapMode = MM_TEXT;  // drawing operations: the mapping mode in effect
};

} // namespace Gdi
