#include "KivControls/OleColor.h"

#include <QGuiApplication>
#include <QPalette>

QColor SystemColor(int index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0: return pal.color(QPalette::Mid);                      // scroll bar
    case 1: return pal.color(QPalette::Dark);                     // desktop
    case 2: case 27: return pal.color(QPalette::Highlight);       // active caption
    case 3: case 28: return pal.color(QPalette::Mid);             // inactive caption
    case 4: case 30: return pal.color(QPalette::Window);          // menu, menu bar
    case 5: return pal.color(QPalette::Base);                     // window
    case 6: return pal.color(QPalette::Shadow);                   // window frame
    case 7: return pal.color(QPalette::WindowText);               // menu text
    case 8: return pal.color(QPalette::Text);                     // window text
    case 9: return pal.color(QPalette::HighlightedText);          // caption text
    case 10: case 11: return pal.color(QPalette::Button);         // borders
    case 12: return pal.color(QPalette::Mid);                     // application workspace
    case 13: case 29: return pal.color(QPalette::Highlight);      // highlight, menu highlight
    case 14: return pal.color(QPalette::HighlightedText);         // highlight text
    case 15: return pal.color(QPalette::Button);                  // button face
    case 16: return pal.color(QPalette::Dark);                    // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text); // grey text
    case 18: return pal.color(QPalette::ButtonText);              // button text
    case 19: return pal.color(QPalette::ButtonText);              // inactive caption text
    case 20: return pal.color(QPalette::Light);                   // button highlight
    case 21: return pal.color(QPalette::Shadow);                  // dark shadow
    case 22: return pal.color(QPalette::Midlight);                // light
    case 23: return pal.color(QPalette::ToolTipText);             // info text
    case 24: return pal.color(QPalette::ToolTipBase);             // info background
    case 26: return pal.color(QPalette::Link);                    // hot light
    default: return QColor(Qt::black);
    }
}

QColor TranslateColor(OleColor color)
{
    if (color & 0x80000000u)
        return SystemColor(static_cast<int>(color & 0xFFu));
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

OleColor ToOleColor(const QColor &color)
{
    return static_cast<OleColor>(color.red()) | (static_cast<OleColor>(color.green()) << 8)
        | (static_cast<OleColor>(color.blue()) << 16);
}
