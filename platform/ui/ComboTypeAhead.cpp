#include "platform/ui/ComboTypeAhead.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>

namespace ComboTypeAhead {

namespace {

const QString Separator = QStringLiteral(" - ");

// What the client has typed into which list, and when.
struct Typed {
    QPointer<QComboBox> list;
    QString text;
    QElapsedTimer since;
};

Typed &Buffer()
{
    static Typed typed;
    return typed;
}

bool StartsWith(const QString &text, const QString &typed) { return text.startsWith(typed, Qt::CaseInsensitive); }

// An owner list's entry for T, S or J, else -1.
int OwnerEntry(const QComboBox &list, const QString &typed)
{
    const int count = list.count();
    if (typed.size() != 1 || count < 3 || list.itemText(count - 1) != QLatin1String("Joint"))
        return -1;
    const QChar letter = typed.at(0).toUpper();
    if (letter == u'J')
        return count - 1;
    if (letter == u'S')
        return count - 2;
    if (letter == u'T')
        return count - 3;
    return -1;
}

// The entry the typed text names: an entry's code, then its start, then
// the name after its code; a letter typed again goes on to the next entry.
int Find(const QComboBox &list, const QString &typed)
{
    if (const int owner = OwnerEntry(list, typed); owner >= 0)
        return owner;
    const int count = list.count();
    for (int i = 0; i < count; ++i)
        if (list.itemText(i).section(Separator, 0, 0).compare(typed, Qt::CaseInsensitive) == 0 &&
            list.itemText(i).contains(Separator))
            return i;
    const bool again = typed.size() == 1 && list.currentIndex() >= 0 && StartsWith(list.currentText(), typed);
    const int from = again ? list.currentIndex() + 1 : 0;
    for (int n = 0; n < count; ++n) {
        const int i = (from + n) % count;
        if (StartsWith(list.itemText(i), typed))
            return i;
    }
    for (int i = 0; i < count; ++i) {
        const QString text = list.itemText(i);
        if (const qsizetype at = text.indexOf(Separator); at >= 0 && StartsWith(text.mid(at + Separator.size()), typed))
            return i;
    }
    return -1;
}

} // namespace

bool Filter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *list = qobject_cast<QComboBox *>(watched);
    if (!list || list->isEditable() || !list->isEnabled())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    Typed &typed = Buffer();
    if (typed.list != list || !typed.since.isValid() || typed.since.elapsed() > QApplication::keyboardInputInterval())
        typed.text.clear();
    typed.list = list;
    typed.text += text;
    typed.since.start();
    int found = Find(*list, typed.text);
    if (found < 0 && typed.text.size() > 1) {
        // A new search starts with the letter just typed.
        typed.text = text;
        found = Find(*list, typed.text);
    }
    if (found >= 0 && found != list->currentIndex()) {
        list->setCurrentIndex(found);
        emit list->activated(found);
        emit list->textActivated(list->itemText(found));
    }
    return true;
}

} // namespace ComboTypeAhead
