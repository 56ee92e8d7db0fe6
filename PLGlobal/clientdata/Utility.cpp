#include "PLGlobal/clientdata/Utility.h"

#include "platform/values/VbFunctions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Utility {

namespace {

QRect WorkArea()
{
    const QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->availableGeometry() : QRect();
}

int ToTwips16(int pixels)
{
    return std::clamp(int(pixels * TwipsPerPixel()), 0, 32767);
}

} // namespace

double TwipsPerPixel()
{
    const QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int TwipsToPixels(double twips) { return int(std::lround(twips / TwipsPerPixel())); }

int GetWorkAreaHeight() { return ToTwips16(WorkArea().height()); }
int GetWorkAreaWidth() { return ToTwips16(WorkArea().width()); }

void CenterFormInWorkArea(QWidget *form)
{
    if (!form)
        return;
    const QRect area = WorkArea();
    const QSize size = form->frameGeometry().size();
    form->move(area.left() + (area.width() - size.width()) / 2,
               area.top() + (area.height() - size.height()) / 2);
}

Variant LargerValue(const Variant &a, const Variant &b)
{
    return Val(a) > Val(b) ? a : b;
}

Variant SmallerValue(const Variant &a, const Variant &b)
{
    return Val(a) < Val(b) ? a : b;
}

bool IsInCollection(const Variant &value, const QList<Variant> &collection)
{
    const QString text = value.toString();
    return std::any_of(collection.begin(), collection.end(), [&](const Variant &item) {
        return item.toString().compare(text, Qt::CaseInsensitive) == 0;
    });
}

} // namespace Utility
