#pragma once

#include <QImage>
#include <QString>

// The pictures the controls share, loaded once for the library by name:
// icons "checkmark", "partial", "plus", "minus", "note", "graph", "weblink",
// "chkcmb_chk", "chkcmb_chk_sel", "chkcmb_par", "chkcmb_par_sel" (32 by 32,
// transparent outside the glyph) and bitmaps "YNCLEAR", "YNSET", "YNMASK"
// (14 by 14, opaque). Each is held twice: as drawn for a screen at 100 %, and
// at twice the size for screens at 200 % and more.

// Loads the fourteen pictures (replacing what was held; a picture that cannot
// be loaded stays empty) and then sets the message title to the library's own.
void LoadSharedPictures();

// The library's start routine: runs LoadSharedPictures the first time it is
// called. Every control calls it when it is created.
void StartKivLibrary();

// The picture of that name for a device of that pixel ratio (a painter's
// device()->devicePixelRatioF()): from 1.5 on, the picture drawn at twice the
// size, whose own device pixel ratio 2 keeps its size in the layout. A null
// image while it is not loaded.
QImage SharedPicture(const QString &name, qreal devicePixelRatio = 1);
