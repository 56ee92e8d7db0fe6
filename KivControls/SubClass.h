#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

// The hook of a control on its inner windows. A control that wraps other
// widgets (a button, a line edit) implements WndProc and hooks those widgets:
// every event of a hooked widget reaches WndProc first. WndProc returns true
// when it has consumed the event; false passes the event on to the widget's
// own handling (the previous procedure). A control that wants the widget's
// own handling first calls CallWindowProc and then returns true.
class ISubClass {
public:
    virtual ~ISubClass() = default;
    virtual bool WndProc(QWidget *hwnd, QEvent *event);
};

class SubClassHook;

// One per hooked window of a control: empty while the window is not hooked.
class SubClassSlot {
public:
    SubClassSlot() = default;
    SubClassSlot(const SubClassSlot &) = delete;
    SubClassSlot &operator=(const SubClassSlot &) = delete;
    ~SubClassSlot();

    bool IsHooked() const { return !m_hook.isNull(); }

private:
    friend void HookWindow(QWidget *, SubClassSlot &, ISubClass *);
    friend void UnhookWindow(QWidget *, SubClassSlot &);
    QPointer<SubClassHook> m_hook;
};

// Routes the events of `hwnd` to owner->WndProc. Acts only when the slot is
// empty: hooking twice keeps the first hook.
void HookWindow(QWidget *hwnd, SubClassSlot &slot, ISubClass *owner);

// Removes the hook kept in the slot; an empty slot changes nothing.
void UnhookWindow(QWidget *hwnd, SubClassSlot &slot);

// The window's own handling of the event (as if it were not hooked).
bool CallWindowProc(QWidget *hwnd, QEvent *event);

// The event filter that a hook installs (internal to the library).
class SubClassHook : public QObject {
    Q_OBJECT
public:
    SubClassHook(QWidget *hwnd, ISubClass *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_hwnd;
    ISubClass *m_owner;
};
