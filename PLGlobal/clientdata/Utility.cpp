#include "PLGlobal/clientdata/Utility.h"

#include "platform/values/VbFunctions.h"

#include <QGuiApplication>
#include <QLayout>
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

// The size a window takes on screen: as shown, or, before it shows, as its
// layout makes it (what showing it would do).
QSize LaidOutSize(QWidget *form)
{
    if (form->isVisible() || form->testAttribute(Qt::WA_Resized))
        return form->frameGeometry().size();
    if (QLayout *layout = form->layout())
        layout->activate();
    return form->sizeHint().expandedTo(form->minimumSize()).boundedTo(form->maximumSize());
}

// The free area of the screen a window is on.
QRect FormWorkArea(const QWidget *form)
{
    const QScreen *screen = form->screen() ? form->screen() : (qGuiApp ? QGuiApplication::primaryScreen() : nullptr);
    return screen ? screen->availableGeometry() : QRect();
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
    const QRect area = FormWorkArea(form);
    const QSize size = LaidOutSize(form);
    form->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
    KeepOnScreen(form);
}

void KeepOnScreen(QWidget *form)
{
    if (!form)
        return;
    const QRect area = FormWorkArea(form);
    if (area.isEmpty())
        return;
    const QRect frame(form->pos(), LaidOutSize(form));
    // The bottom-right corner first, so that a window larger than the area
    // keeps its top-left corner (its title bar) on screen.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (QPoint(x, y) != frame.topLeft())
        form->move(x, y);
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
