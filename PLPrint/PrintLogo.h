#pragma once

#include <QImage>
#include <QString>

// The size in twips at which the firm logo is drawn: its proportions kept,
// fitted to a box of 3240 x 1440 twips (2.25 x 1 in), and never larger than
// the picture's own width and height in HIMETRIC units (plain numbers compared).
struct LogoSize {
    qint32 width = 0;
    qint32 height = 0;
};
LogoSize FitLogo(double himetricWidth, double himetricHeight);

// A picture's own size in HIMETRIC (1/100 mm), from its resolution (96 dpi
// when it has none).
double HimetricWidth(const QImage &picture);
double HimetricHeight(const QImage &picture);

// The picture in a file, read by its content whatever its extension; null
// when there is none or it cannot be read.
QImage LoadPicture(const QString &path);
