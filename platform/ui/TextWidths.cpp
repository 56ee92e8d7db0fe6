/*
 * Text measuring behind two static caches, the last font's key feeding the width table's key;
 * neither is locked, so calls must not overlap across threads.
 */
#include "platform/ui/TextWidths.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>

QString KeptFontKey(const QFont &font)
{
    static QFont last;
    static QString key;
    // On the first call a default font already equals last; the empty test still gets its key
    // made.
    if (key.isEmpty() || !(font == last)) {
        last = font;
        key = font.key();
    }
    return key;
}

int KeptTextWidth(const QFont &font, const QPaintDevice &device, const QString &text)
{
    const QString lastFontKey = KeptFontKey(font);
    QString key;
    key.reserve(8 + lastFontKey.size() + text.size());
    // Three 16-bit units per number, low first (ratio 1.5: 1500, 0, 0); the length keeps font key
    // and text from running together.
    for (const qint64 n : {qint64(device.logicalDpiY()), qint64(device.devicePixelRatioF() * 1000),
                           qint64(lastFontKey.size())})
        for (int shift = 0; shift < 48; shift += 16)
            key += QChar(char16_t(quint64(n) >> shift));
    key += lastFontKey;
    key += text;
    static QHash<QString, int> widths;
    if (const auto found = widths.constFind(key); found != widths.cend())
        return *found;
    // A miss with 8193 widths kept empties the table, bounding its memory.
    if (widths.size() > 8192)
        widths.clear();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    widths.insert(key, width);
    return width;
}
