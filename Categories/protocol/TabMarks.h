#pragma once

#include <QColor>
#include <QImage>

// The completion marks of the organizer and panel tabs, kept as the hidden
// picture store keeps them: `bmpComplete` (a check mark) and `bmpPartial` (a
// triangle), element 0 white for an inactive tab's coloured background,
// element 1 blue for an active tab's light one. Each is a PicLite whose
// background (its mask colour) takes the tab's background colour.
namespace TabMarks {

constexpr int MarkSize = 15;

// The mark of a completion (1 partial, 2 complete) for a tab of that
// background, drawn for a screen of that pixel ratio (from 1.5 on at twice
// the size, its own pixel ratio 2 keeping its size in the layout). A null
// image for any other completion.
QImage Mark(int completion, bool active, const QColor &background, qreal devicePixelRatio = 1);

} // namespace TabMarks
