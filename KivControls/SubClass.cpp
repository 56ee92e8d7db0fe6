#include "KivControls/SubClass.h"

#include "platform/ui/EventBoundary.h"

#include <QWidget>

bool ISubClass::WndProc(QWidget *, QEvent *)
{
    return false;
}

SubClassHook::SubClassHook(QWidget *hwnd, ISubClass *owner) : QObject(hwnd), m_hwnd(hwnd), m_owner(owner) {}

bool SubClassHook::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_hwnd || !m_owner)
        return false;
    // An event whose handling failed (a store) is taken: nothing further of it.
    bool consumed = true;
    EventBoundary::Run([&] { consumed = m_owner->WndProc(m_hwnd, event); });
    return consumed;
}

SubClassSlot::~SubClassSlot()
{
    delete m_hook.data();
}

void HookWindow(QWidget *hwnd, SubClassSlot &slot, ISubClass *owner)
{
    if (slot.IsHooked() || !hwnd || !owner)
        return;
    auto *hook = new SubClassHook(hwnd, owner);
    hwnd->installEventFilter(hook);
    slot.m_hook = hook;
}

void UnhookWindow(QWidget *hwnd, SubClassSlot &slot)
{
    if (!slot.IsHooked())
        return;
    if (hwnd)
        hwnd->removeEventFilter(slot.m_hook.data());
    delete slot.m_hook.data();
    slot.m_hook.clear();
}

bool CallWindowProc(QWidget *hwnd, QEvent *event)
{
    // QObject::event is public; the call dispatches to the widget's own
    // handler without passing the event filters again.
    const EventBoundary::Delivery delivery;
    return static_cast<QObject *>(hwnd)->event(event);
}
