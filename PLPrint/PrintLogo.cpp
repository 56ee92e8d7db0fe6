/*
 * Reads the logo picture, works out its own size from pixels and resolution, and fits that size to
 * the box it may fill.
 */
#include "PLPrint/PrintLogo.h"

#include <QImageReader>

#include <cmath>

namespace {

constexpr double kHimetricPerMeter = 100000.0;
constexpr double kScreenDotsPerMeter = 96 / 0.0254;

double Himetric(int pixels, int dotsPerMeter)
{
    // 96 pixels without a resolution give 96 * 100000 / 3779.5, about 2540 units or one inch.
    return pixels * kHimetricPerMeter / (dotsPerMeter > 0 ? dotsPerMeter : kScreenDotsPerMeter);
}

} // namespace

LogoSize FitLogo(double w, double h)
{
    LogoSize size;
    if (w <= 0 || h <= 0)
        return size;
    const double ratio = w / h;
    // 2.25 is 3240 / 1440: up to it the height fills the box, above it the width does. A picture
    // of 10000 x 5000 has ratio 2 and becomes 2880 x 1440.
    if (ratio <= 2.25) {
        size.height = 1440;
        size.width = qint32(std::nearbyint(ratio * 1440));
    } else {
        size.width = 3240;
        size.height = qint32(std::nearbyint(3240 / ratio));
    }
    // A picture of 2000 x 1000 would grow to 2880 x 1440, so it keeps 2000 x 1000.
    if (size.width > w || size.height > h) {
        size.width = qint32(std::nearbyint(w));
        size.height = qint32(std::nearbyint(h));
    }
    return size;
}

double HimetricWidth(const QImage &picture)
{
    return Himetric(picture.width(), picture.dotsPerMeterX());
}

double HimetricHeight(const QImage &picture)
{
    return Himetric(picture.height(), picture.dotsPerMeterY());
}

QImage LoadPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}
