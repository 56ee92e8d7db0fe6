/*
 * Loads the library's pictures from compiled-in resources into one table for the whole process,
 * keyed by name, with the double-size ones under the name plus a suffix. SharedPicture only looks
 * things up, so it gives a null image until LoadSharedPictures has run.
 */
#include "KivControls/SharedPictures.h"

#include "KivControls/ControlMessage.h"

#include <QHash>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initKivResources()
{
    Q_INIT_RESOURCE(kivctls);
}

namespace {
QHash<QString, QImage> &pictures()
{
    static QHash<QString, QImage> held;
    return held;
}

const char *const iconNames[] = {"checkmark", "partial", "plus", "minus", "note", "graph", "weblink",
                                 "chkcmb_chk", "chkcmb_chk_sel", "chkcmb_par", "chkcmb_par_sel"};
const char *const bitmapNames[] = {"YNCLEAR", "YNSET", "YNMASK"};

const char *const doubleSuffix = "@2x";

QImage loadPicture(const QString &name, QImage::Format format)
{
    QImage image(QStringLiteral(":/kivctls/pictures/%1.xpm").arg(name));
    if (image.isNull())
        return image;
    image = image.convertToFormat(format);
    // Makes an image of 30 by 20 pixels draw at 15 by 10.
    if (name.endsWith(QLatin1String(doubleSuffix)))
        image.setDevicePixelRatio(2);
    return image;
}

void loadBothSizes(const char *name, QImage::Format format)
{
    auto &held = pictures();
    for (const QString &key : {QString::fromLatin1(name), QString::fromLatin1(name) + QLatin1String(doubleSuffix)})
        held[key] = loadPicture(key, format);
}
} // namespace

void LoadSharedPictures()
{
    initKivResources();
    for (const char *name : iconNames)
        loadBothSizes(name, QImage::Format_ARGB32_Premultiplied);
    for (const char *name : bitmapNames)
        loadBothSizes(name, QImage::Format_RGB32);
    SetMessageTitle(LibraryTitle());
}

void StartKivLibrary()
{
    static bool started = false;
    // Later calls do nothing, whereas LoadSharedPictures called directly loads everything again.
    if (started)
        return;
    started = true;
    LoadSharedPictures();
}

QImage SharedPicture(const QString &name, qreal devicePixelRatio)
{
    // A ratio of 1.25 takes the normal picture, 1.5 the double one, falling back to normal if that
    // is missing.
    if (devicePixelRatio >= 1.5) {
        const QImage twice = pictures().value(name + QLatin1String(doubleSuffix));
        if (!twice.isNull())
            return twice;
    }
    return pictures().value(name);
}
