#include "platform/ui/ComboTypeAhead.h"

#include "platform/ui/EntryGate.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

namespace ComboTypeAhead {

namespace {

const QString Separator = QStringLiteral(" - ");

// What the client has typed into which list, and when.
struct Typed {
    QPointer<QObject> list;
    QString text;
    QElapsedTimer since;
};

Typed &Buffer()
{
    static Typed typed;
    return typed;
}

bool StartsWith(const QString &text, const QString &typed) { return text.startsWith(typed, Qt::CaseInsensitive); }

const char *const PersonProperty = "PersonList";

// The person a letter names in a list of people: T, S or J.
Person PersonKey(const QString &letter)
{
    const QChar key = letter.size() == 1 ? letter.at(0).toUpper() : QChar();
    return key == u'T' ? Taxpayer : key == u'S' ? Spouse : key == u'J' ? Joint : NoPerson;
}

// The entry the typed text names: an entry's code, then its start, then
// the name after its code; a letter typed again goes on to the next entry.
int Find(const QStringList &texts, int current, const QString &typed)
{
    const int count = int(texts.size());
    for (int i = 0; i < count; ++i)
        if (texts.at(i).section(Separator, 0, 0).compare(typed, Qt::CaseInsensitive) == 0 &&
            texts.at(i).contains(Separator))
            return i;
    const bool again = typed.size() == 1 && current >= 0 && current < count && StartsWith(texts.at(current), typed);
    const int from = again ? current + 1 : 0;
    for (int n = 0; n < count; ++n) {
        const int i = (from + n) % count;
        if (StartsWith(texts.at(i), typed))
            return i;
    }
    for (int i = 0; i < count; ++i) {
        const QString &text = texts.at(i);
        if (const qsizetype at = text.indexOf(Separator); at >= 0 && StartsWith(text.mid(at + Separator.size()), typed))
            return i;
    }
    return -1;
}

// The letter a key types into a list, or nothing (a command key).
QString TypedLetter(const QKeyEvent &key)
{
    const QString text = key.text();
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return {};
    return text;
}

// Whether a letter typed into `list` now goes on with the search before it.
bool Continuing(const QObject *list)
{
    const Typed &typed = Buffer();
    return typed.list == list && !typed.text.isEmpty() && typed.since.isValid() &&
           typed.since.elapsed() <= QApplication::keyboardInputInterval();
}

// The entry named by the letters typed into `list` so far; `continued`
// tells whether this letter went on with the search before it.
int Search(QObject *list, const QString &letter, const QStringList &texts, int current, bool &continued)
{
    Typed &typed = Buffer();
    continued = Continuing(list);
    if (!continued)
        typed.text.clear();
    typed.list = list;
    typed.text += letter;
    typed.since.start();
    int found = Find(texts, current, typed.text);
    if (found < 0 && typed.text.size() > 1) {
        // A new search starts with the letter just typed.
        typed.text = letter;
        found = Find(texts, current, typed.text);
    }
    return found;
}

QStringList Texts(const QComboBox &list)
{
    QStringList texts;
    texts.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

// The entry becomes the list's, when the list takes it (EntryGate).
void Choose(QComboBox &list, int index)
{
    if (!EntryGate::TakesChoice(&list, index))
        return;
    list.setCurrentIndex(index);
    emit list.activated(index);
    emit list.textActivated(list.itemText(index));
}

// Typing into a pick list: the entry found is selected and current.
class PickListTyping : public QObject {
public:
    explicit PickListTyping(QListWidget *list) : QObject(list), m_list(list) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_list || event->type() != QEvent::KeyPress)
            return false;
        const QString letter = TypedLetter(*static_cast<QKeyEvent *>(event));
        // The space bar toggles the current entry, unless it is part of a name typed.
        if (letter.isEmpty() || (letter == QLatin1String(" ") && !Continuing(m_list)))
            return false;
        QStringList texts;
        for (int i = 0; i < m_list->count(); ++i) {
            const QVariant searched = m_list->item(i)->data(Qt::UserRole);
            texts << (searched.isValid() ? searched.toString() : m_list->item(i)->text());
        }
        bool continued = false;
        const int found = Search(m_list, letter, texts, m_list->currentRow(), continued);
        if (continued && found == m_picked)
            return true;
        // The same search moving on, or finding nothing, lets go of the
        // entry it picked on the way.
        if (continued && m_picked >= 0 && m_picked < m_list->count() && !m_pickedWasSelected)
            m_list->item(m_picked)->setSelected(false);
        m_picked = -1;
        if (found < 0)
            return true;
        QListWidgetItem *item = m_list->item(found);
        m_picked = found;
        m_pickedWasSelected = item->isSelected();
        item->setSelected(true);
        m_list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        m_list->scrollToItem(item);
        return true;
    }

private:
    QListWidget *m_list;
    int m_picked = -1; // the row typing selected last
    bool m_pickedWasSelected = false;
};

// Whether the list edits a cell of a grid, whose Down moves to the row below.
bool EditsACell(const QComboBox &list)
{
    const QWidget *parent = list.parentWidget();
    return parent && qobject_cast<const QAbstractItemView *>(parent->parentWidget());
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
    if (key->key() == Qt::Key_Down && !(key->modifiers() & ~Qt::KeypadModifier)) {
        if (list->count() < 2 || list->currentIndex() != list->count() - 1 || EditsACell(*list))
            return false;
        Choose(*list, 0);
        return true;
    }
    const QString letter = TypedLetter(*key);
    if (letter.isEmpty())
        return false;
    if (const Person person = PersonKey(letter); person != NoPerson && list->property(PersonProperty).toBool()) {
        Buffer().text.clear();
        if (const int found = list->findData(int(person)); found >= 0 && found != list->currentIndex())
            Choose(*list, found);
        return true;
    }
    bool continued = false;
    const int found = Search(list, letter, Texts(*list), list->currentIndex(), continued);
    if (found >= 0 && found != list->currentIndex())
        Choose(*list, found);
    return true;
}

void MarkPersons(QComboBox *list, bool persons)
{
    if (list)
        list->setProperty(PersonProperty, persons);
}

void ChooseByTyping(QListWidget *list)
{
    if (list)
        list->installEventFilter(new PickListTyping(list));
}

} // namespace ComboTypeAhead
