#include "platform/ui/SingleLineBox.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/LineEditMenu.h"
#include "platform/ui/ReturnedText.h"
#include "platform/ui/UnclaimedAlt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

namespace {

// The box's maximum length as SetWholeText first found it.
const char *const TypingLimit = "typingLimit";
// The words a box of one kind of text (TakeOnly) refuses what it does not take with.
const char *const TypedRefusal = "typedRefusal";

const QRegularExpression &LineBreak()
{
    static const QRegularExpression lineBreak(QStringLiteral(R"(\r\n|[\r\n\v\f\x{85}\x{2028}\x{2029}])"));
    return lineBreak;
}

// A paste's text as a box of one line takes it: its line breaks become
// spaces; a box of one kind of entry (a validator judges it) drops the
// blanks at its ends.
QString OneLine(QString text, bool trimmed)
{
    text.replace(LineBreak(), QStringLiteral(" "));
    return trimmed ? text.trimmed() : text;
}

// Every paste into the box (Ctrl+V, Shift+Insert, its menu's Paste, the
// middle button) goes through one rule: the text on one line, refused with
// a word, told once the paste's handler has returned, when the box would
// cut it at its maximum length or its validator refuses it; else taken as
// one step, which the box's Undo takes back.
class PasteRule : public QObject {
public:
    PasteRule(QLineEdit *box, const QString &refusal, bool returned,
              std::function<QString(const QString &)> judge = {})
        : QObject(box), m_box(box), m_refusal(refusal), m_returned(returned), m_judge(std::move(judge))
    {
        box->installEventFilter(this);
        // An editable list types into its box from the list itself.
        if (QWidget *proxy = box->focusProxy())
            proxy->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box && event->type() != QEvent::KeyPress)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (TypesNothing(*key))
                return true;
            if (Types(*key))
                return !Fits(*key);
            if (!key->matches(QKeySequence::Paste))
                return false;
            Paste(QClipboard::Clipboard);
            return true;
        }
        case QEvent::MouseButtonRelease:
            // The press put the caret where the button went down.
            if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton ||
                !QApplication::clipboard()->supportsSelection())
                return false;
            m_box->deselect();
            Paste(QClipboard::Selection);
            return true;
        case QEvent::ContextMenu:
            ShowMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    // The box's own menu, its Paste through the rule.
    void ShowMenu(const QPoint &at)
    {
        QMenu *menu = m_box->createStandardContextMenu();
        if (QAction *paste = LineEditMenuAction(menu, "edit-paste")) {
            QObject::disconnect(paste, &QAction::triggered, m_box, nullptr);
            QObject::connect(paste, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    void Paste(QClipboard::Mode mode)
    {
        if (m_box->isReadOnly())
            return;
        const QString pasted = OneLine(QApplication::clipboard()->text(mode), !m_returned);
        if ((pasted.isEmpty() && !m_box->hasSelectedText()) || !Valid(pasted) || !Fits(pasted) ||
            !Returnable(pasted))
            return;
        NewUndoStep();
        m_box->insert(pasted);
    }

    // What comes next is a step of its own for the box's Undo, as a move of
    // the caret makes it (and as the box's own paste does): the caret steps
    // aside and back, the selection made again.
    void NewUndoStep()
    {
        const int caret = m_box->cursorPosition();
        const int length = int(m_box->selectedText().size());
        const int start = length > 0 ? m_box->selectionStart() : caret;
        if (m_box->text().isEmpty())
            return;
        m_box->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
        if (length == 0)
            m_box->setCursorPosition(caret);
        else if (caret == start)
            m_box->setSelection(start + length, -length);
        else
            m_box->setSelection(start, length);
    }

    bool Fits(const QString &pasted) const
    {
        const int limit = m_box->maxLength();
        const int room = limit - int(m_box->text().size() - m_box->selectedText().size());
        if (pasted.size() <= room)
            return true;
        QString text = QLatin1Char('\'') + NamedPaste(pasted) + QStringLiteral("' is ") + QString::number(pasted.size()) +
                       QStringLiteral(" characters long; this field takes at most ") + QString::number(limit);
        if (room < limit)
            text += QStringLiteral(", and has room for ") + QString::number(qMax(room, 0)) + QStringLiteral(" more");
        TellLater(m_box, text + QLatin1Char('.'), vbOKOnly | vbExclamation);
        return false;
    }

    // A key that types its text into the box (AltGr's too; not a control
    // combination).
    static bool Types(const QKeyEvent &key)
    {
        const bool control = (key.modifiers() & Qt::ControlModifier) && !(key.modifiers() & Qt::AltModifier);
        return !control && !key.text().isEmpty() && key.text().at(0).isPrint();
    }

    // The box's text with `put` in place of its selection, or at its caret
    // (then after `put`).
    QString Held(const QString &put, int &caret) const
    {
        const int at = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        caret = at + int(put.size());
        return QString(m_box->text()).replace(at, m_box->selectedText().size(), put);
    }

    // A character typed where the box has no room left is refused with a
    // word, as a paste is, where the box would drop it. One its validator
    // refuses is refused with the box's word where it says what it takes
    // (TakeOnly), else dropped as before.
    bool Fits(const QKeyEvent &key) const
    {
        if (m_box->isReadOnly() || !m_box->inputMask().isEmpty())
            return true;
        int caret = 0;
        QString held = Held(key.text(), caret);
        if (m_box->validator() && m_box->validator()->validate(held, caret) == QValidator::Invalid) {
            const QString refusal = m_box->property(TypedRefusal).toString();
            if (!refusal.isEmpty())
                TellLater(m_box, QString(refusal).replace(QStringLiteral("%1"), NamedPaste(held)),
                          vbOKOnly | vbExclamation);
            return refusal.isEmpty();
        }
        if (held.size() <= m_box->maxLength())
            return true;
        const QVariant typingLimit = m_box->property(TypingLimit);
        const int room = typingLimit.isValid() ? typingLimit.toInt() : m_box->maxLength();
        TellLater(m_box,
                  QLatin1Char('\'') + NamedPaste(held) +
                      QStringLiteral("' is longer than this field takes (%1 characters).").arg(room),
                  vbOKOnly | vbExclamation);
        return false;
    }

    // What the box would hold, judged by its validator, or by its input mask:
    // a mask takes the paste when it drops none of its letters and digits.
    bool Valid(const QString &pasted) const
    {
        if (m_judge) {
            int caret = 0;
            const QString refusal = m_judge(Held(pasted, caret));
            if (!refusal.isEmpty())
                TellLater(m_box, refusal, vbOKOnly | vbExclamation);
            return refusal.isEmpty();
        }
        if (Takes(pasted))
            return true;
        const QString refusal = m_refusal.isEmpty() ? m_box->property(TypedRefusal).toString() : m_refusal;
        if (!refusal.isEmpty())
            TellLater(m_box, QString(refusal).replace(QStringLiteral("%1"), NamedPaste(pasted)), vbOKOnly | vbExclamation);
        return false;
    }

    // Whether the box's validator, or its input mask, takes the paste.
    bool Takes(const QString &pasted) const
    {
        const int at = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        const auto places = [](const QString &text) {
            return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
        };
        if (!m_box->inputMask().isEmpty()) {
            QLineEdit probe;
            probe.setInputMask(m_box->inputMask());
            probe.setText(m_box->text());
            probe.setSelection(at, int(m_box->selectedText().size()));
            probe.insert(pasted);
            return places(probe.text()) == places(m_box->text()) - places(m_box->selectedText()) + places(pasted);
        }
        const QValidator *validator = m_box->validator();
        if (!validator)
            return true;
        int caret = 0;
        QString held = Held(pasted, caret);
        return validator->validate(held, caret) != QValidator::Invalid;
    }

    // A box whose text goes back to the accountant refuses a character the
    // returned files cannot hold.
    bool Returnable(const QString &pasted) const
    {
        const QString character = m_returned ? FirstUnreturnable(pasted) : QString();
        if (!character.isEmpty())
            RefuseUnreturnable(m_box, character);
        return character.isEmpty();
    }

    QLineEdit *m_box;
    QString m_refusal;
    bool m_returned;
    std::function<QString(const QString &)> m_judge;
};

} // namespace

void KeepOnOneLine(QLineEdit *box)
{
    new PasteRule(box, QString(), true);
    JudgeReturnable(box);
    // A line break an input method or a drop put in becomes a space.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString flat = OneLine(text, false);
        if (flat == text)
            return;
        const int caret = box->cursorPosition() - int(text.size() - flat.size());
        box->setText(flat);
        box->setModified(true); // still the user's edit
        box->setCursorPosition(qMax(0, caret));
    });
}

void CheckPastes(QLineEdit *box, const QString &refusal) { new PasteRule(box, refusal, false); }

void CheckPastes(QLineEdit *box, std::function<QString(const QString &held)> judge)
{
    new PasteRule(box, QString(), false, std::move(judge));
}

void TakeOnly(QLineEdit *box, const QRegularExpression &pattern, const QString &refusal)
{
    box->setValidator(new QRegularExpressionValidator(pattern, box));
    box->setProperty(TypedRefusal, refusal);
}

void SetWholeText(QLineEdit *box, const QString &text)
{
    if (!box->property(TypingLimit).isValid())
        box->setProperty(TypingLimit, box->maxLength());
    const int room = qMax(box->property(TypingLimit).toInt(), int(text.size()));
    // Never shorter than the text held while it is set, so nothing is cut.
    if (room > box->maxLength())
        box->setMaxLength(room);
    box->setText(text);
    box->setMaxLength(room);
}

QString NamedPaste(const QString &text)
{
    const QString line = OneLine(text, false);
    QString start = line.left(40);
    if (start.size() < line.size())
        start += QStringLiteral("...");
    return start;
}
