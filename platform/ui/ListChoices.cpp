#include "platform/ui/EntryGate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

namespace {

// A list's judge of its choices, on the list, its open list and that
// list's viewport: a choice refused goes no further, the index unchanged.
class ChoiceJudge : public QObject {
public:
    ChoiceJudge(QComboBox *list, std::function<bool(int)> takes)
        : QObject(list), m_list(list), m_open(list->view()), m_takes(std::move(takes))
    {
        list->installEventFilter(this);
        m_open->installEventFilter(this);
        m_open->viewport()->installEventFilter(this);
    }

    bool Takes(int position) const { return m_takes(position); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride &&
            event->type() != QEvent::Wheel && event->type() != QEvent::MouseButtonRelease)
            return false;
        const int chosen = Chosen(watched, event);
        if (chosen < 0 || chosen == m_list->currentIndex() || m_takes(chosen))
            return false;
        if (watched != m_list)
            m_list->hidePopup();
        return true;
    }

private:
    // The entry an event would choose: -1 for none.
    int Chosen(QObject *watched, QEvent *event) const
    {
        const QAbstractItemView *open = m_open;
        if (watched == m_list && event->type() == QEvent::KeyPress)
            return KeyedTo(*static_cast<QKeyEvent *>(event));
        if (!open)
            return -1;
        if (watched == m_list && event->type() == QEvent::Wheel && !open->isVisible()) {
            const int turn = static_cast<QWheelEvent *>(event)->angleDelta().y();
            return turn > 0 ? Enabled(m_list->currentIndex() - 1, -1) : turn < 0 ? Enabled(m_list->currentIndex() + 1, 1) : -1;
        }
        if (!open->isVisible())
            return -1;
        if (watched == open->viewport() && event->type() == QEvent::MouseButtonRelease)
            return open->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).row();
        // The open list takes Enter as it is first offered (as a shortcut's override).
        if (watched == open && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter ? open->currentIndex().row() : -1;
        }
        return -1;
    }

    // The entry a key moves the closed list to, as the list moves.
    int KeyedTo(const QKeyEvent &key) const
    {
        if (m_list->isEditable() || (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
            return -1;
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            return Enabled(m_list->currentIndex() - 1, -1);
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            return Enabled(m_list->currentIndex() + 1, 1);
        case Qt::Key_Home:
            return Enabled(0, 1);
        case Qt::Key_End:
            return Enabled(m_list->count() - 1, -1);
        default:
            return -1;
        }
    }

    // The first enabled entry from `from` on in the direction `step`; -1 for none.
    int Enabled(int from, int step) const
    {
        for (int i = from; i >= 0 && i < m_list->count(); i += step)
            if (m_list->model()->flags(m_list->model()->index(i, m_list->modelColumn(), m_list->rootModelIndex())) &
                Qt::ItemIsEnabled)
                return i;
        return -1;
    }

    QComboBox *m_list;
    // The open list, as the list had it when judged (a list made anew by
    // setView is judged no longer there).
    QPointer<QAbstractItemView> m_open;
    std::function<bool(int)> m_takes;
};

const ChoiceJudge *JudgeOf(const QComboBox *list)
{
    if (!list)
        return nullptr;
    for (const QObject *child : list->children())
        if (const auto *judge = dynamic_cast<const ChoiceJudge *>(child))
            return judge;
    return nullptr;
}

} // namespace

void EntryGate::JudgeChoices(QComboBox *list, std::function<bool(int position)> takes)
{
    if (list)
        new ChoiceJudge(list, std::move(takes));
}

bool EntryGate::TakesChoice(const QComboBox *list, int position)
{
    const ChoiceJudge *judge = JudgeOf(list);
    return !judge || judge->Takes(position);
}
