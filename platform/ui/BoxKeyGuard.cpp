/*
 * Drops keys typed before a message box was on screen by comparing a key's time with one recorded
 * for the box. One application-wide filter object follows a box from its show event through its
 * first paint to a mark, whose return gives the box its time. Keys reaching a window are then
 * judged against that record. Qt events and native events meet in the map of showing boxes, and a
 * queue keeps the marks in the order sent. Until Install has made the filter object, Drops answers
 * false.
 */
#include "platform/ui/BoxKeyGuard.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

class BoxGuard : public QObject, public QAbstractNativeEventFilter {
public:
    explicit BoxGuard(QObject *parent) : QObject(parent)
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->connection())
            OpenMark(x11->connection());
        qApp->installEventFilter(this);
    }

    ~BoxGuard() override
    {
        // qApp is null when the guard goes as a child of the application being destroyed. A null
        // m_connection means OpenMark installed no native filter.
        if (qApp && m_connection)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (property->window != m_markWindow)
            return false;
        // The server reports property changes in the order they were made, so the oldest queued
        // box owns this event. A box destroyed meanwhile leaves a null entry that still takes its
        // turn.
        if (!m_marks.empty()) {
            const QPointer<QWindow> box = m_marks.front();
            m_marks.pop_front();
            OnScreen(box, property->time);
        }
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // A spontaneous show comes from the window system, as when a minimized window is
            // restored. The box keeps its record then, and so its time.
            if (!event->spontaneous())
                Shown(watched);
            break;
        case QEvent::Hide:
            if (auto *box = qobject_cast<QMessageBox *>(watched); box && box->windowHandle())
                m_boxes.erase(box->windowHandle());
            break;
        case QEvent::Paint:
            if (!m_boxes.empty() && watched->isWidgetType())
                Painted(static_cast<QWidget *>(watched)->window()->windowHandle());
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // A key reaches the QWindow before the focused widget, so stopping it here keeps it
            // from the box's buttons.
            if (watched->isWindowType())
                return Judge(static_cast<QWindow *>(watched), static_cast<QKeyEvent *>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Box {
        std::optional<quint64> onScreen; // keys from this time on are its own
        // Set at the first paint and kept for the life of the record, so later paints send no
        // second mark.
        bool marking = false;
    };

    // The mark: a property of a window of our own no one sees, changed
    // after a box's first paint, comes back with the server's time.
    void OpenMark(xcb_connection_t *connection)
    {
        static const char name[] = "ORGANIZER_BOX_SHOWN";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            return;
        m_markAtom = atom->atom;
        std::free(atom);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        m_markWindow = xcb_generate_id(connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // The window is never mapped. Without the property-change mask the server would report
        // nothing back, and no box would get its time.
        xcb_create_window(connection, 0, m_markWindow, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection);
        // Set once the atom and window exist: Mark takes a null connection as the sign to use key
        // times instead.
        m_connection = connection;
        qApp->installNativeEventFilter(this);
    }

    void Shown(QObject *watched)
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        QWindow *window = box && box->isWindow() ? box->windowHandle() : nullptr;
        if (!window)
            return;
        if (m_boxes.find(window) == m_boxes.end())
            connect(window, &QObject::destroyed, this, [this, window] { m_boxes.erase(window); });
        // A box shown again starts afresh with no time, so it drops keys until its new first paint
        // is marked.
        m_boxes[window] = Box();
    }

    void Painted(QWindow *window)
    {
        const auto box = m_boxes.find(window);
        if (box == m_boxes.end() || box->second.onScreen || box->second.marking)
            return;
        box->second.marking = true;
        // The paint reaches the display once its handler has returned.
        QTimer::singleShot(0, this, [this, shown = QPointer<QWindow>(window)] { Mark(shown); });
    }

    void Mark(const QPointer<QWindow> &window)
    {
        if (!window || m_boxes.find(window) == m_boxes.end())
            return;
        if (!m_connection) {
            // With the newest key taken at 5000 the box's time becomes 5001: a waiting key stamped
            // 5000 is dropped, one stamped 5001 is taken.
            OnScreen(window, m_newest + 1);
            return;
        }
        m_marks.push_back(window);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_markWindow, m_markAtom, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(m_connection);
    }

    void OnScreen(const QPointer<QWindow> &window, quint64 time)
    {
        // The box may have been hidden or destroyed while its mark was on its way; the time is
        // then discarded.
        if (const auto box = m_boxes.find(window); window && box != m_boxes.end())
            box->second.onScreen = time;
    }

public:
    // True: the key goes no further.
    bool Drops(const QWindow *window, QEvent::Type type, quint32 code, quint64 time)
    {
        const auto box = m_boxes.find(const_cast<QWindow *>(window));
        // Until the box has its time, every key counts as typed before it. With a time of 8000, a
        // key at 7999 is early and one at 8000 is not.
        const bool typedBefore = box != m_boxes.end() && (!box->second.onScreen || time < *box->second.onScreen);
        const auto dropped = std::find(m_dropped.begin(), m_dropped.end(), code);
        // A release shares its press's fate even if the box has since come on screen or closed, so
        // no window gets a release without its press.
        if (type == QEvent::KeyRelease && dropped != m_dropped.end()) {
            m_dropped.erase(dropped);
            return true;
        }
        // A held key repeats its press with the same code, so it beeps and is listed once. The
        // shortcut override ahead of a press is dropped without a beep.
        if (type == QEvent::KeyPress && typedBefore && dropped == m_dropped.end()) {
            QApplication::beep();
            m_dropped.push_back(code);
        }
        if (!typedBefore && type != QEvent::ShortcutOverride)
            m_newest = std::max(m_newest, time);
        return typedBefore;
    }

private:
    bool Judge(QWindow *window, QKeyEvent *key)
    {
        // The scan code names the physical key, so a release matches its press even when a
        // modifier changed in between.
        if (!Drops(window, key->type(), key->nativeScanCode(), key->timestamp()))
            return false;
        key->accept(); // (a shortcut override taken: no shortcut runs)
        return true;
    }

    std::unordered_map<QWindow *, Box> m_boxes; // message boxes showing, by their window
    std::deque<QPointer<QWindow>> m_marks;      // the box each mark on its way marks
    std::vector<quint32> m_dropped; // the keys of presses dropped, whose releases go too
    quint64 m_newest = 0; // the newest key taken
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_markWindow = XCB_NONE;
    xcb_atom_t m_markAtom = XCB_ATOM_NONE;
};

// The pointer turns null when the application deletes its guard; Drops then answers false and
// Install can make a new one.
QPointer<BoxGuard> &boxGuard()
{
    static QPointer<BoxGuard> guard;
    return guard;
}

} // namespace

bool BoxKeyGuard::Drops(const QWindow *window, QEvent::Type type, quint32 scanCode, quint64 time)
{
    return boxGuard() && boxGuard()->Drops(window, type, scanCode, time);
}

void BoxKeyGuard::Install()
{
    // Once the window system is known.
    if (boxGuard() || !qobject_cast<QApplication *>(QCoreApplication::instance()) ||
        QGuiApplication::platformName().isEmpty())
        return;
    boxGuard() = new BoxGuard(qApp);
}
