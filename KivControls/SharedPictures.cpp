#include "KivControls/SharedPictures.h"

#include "KivControls/ControlMessage.h"

#include <QHash>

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

QImage loadPicture(const char *name, QImage::Format format)
{
    QImage image(QStringLiteral(":/kivctls/pictures/%1.xpm").arg(QLatin1String(name)));
    return image.isNull() ? image : image.convertToFormat(format);
}
} // namespace

void LoadSharedPictures()
{
    initKivResources();
    auto &held = pictures();
    for (const char *name : iconNames)
        held[QLatin1String(name)] = loadPicture(name, QImage::Format_ARGB32_Premultiplied);
    for (const char *name : bitmapNames)
        held[QLatin1String(name)] = loadPicture(name, QImage::Format_RGB32);
    SetMessageTitle(LibraryTitle());
}

void StartKivLibrary()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    LoadSharedPictures();
}

QImage SharedPicture(const QString &name)
{
    return pictures().value(name);
}
