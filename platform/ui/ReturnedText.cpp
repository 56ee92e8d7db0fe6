/*
 * Keeps out of a text box any character that does not survive being encoded to Windows-1252 and
 * decoded again. An event filter picks the text an event would put in and passes it to Refused,
 * which looks for the first such character, tells the user and has the event used up. With only a
 * box given, typed keys, input method text and drops are judged; with a QPlainTextEdit given as
 * well, pasting by key, by middle click and from the menu is judged too.
 */
#include "platform/ui/ReturnedText.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/LineEditMenu.h"
#include "platform/ui/UnclaimedAlt.h"
#include "platform/values/Windows1252.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>

QString FirstUnreturnable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80)
            continue;
        // A character beyond the basic plane takes two code units and must be tested whole; a high
        // surrogate at the very end is tested alone.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (DecodeWindows1252(EncodeWindows1252(character)) != character)
            return character;
        // The loop adds one itself, so a pair moves on by two in all.
        i += length - 1;
    }
    return {};
}

void RefuseUnreturnable(QWidget *box, const QString &character)
{
    TellLater(box, QLatin1Char('\'') + character +
                  QStringLiteral("' cannot be kept: the files returned to your accountant hold only the letters and "
                                 "signs of Western European languages."),
              vbOKOnly | vbExclamation);
}

namespace {

// Judges each edit of a box as it comes, before the box takes it: refused,
// the event is used up and the box never sees it.
class ReturnableInput : public QObject {
public:
    // The box owns the filter, which so lives as long as the box. Key events go to a focus proxy
    // where there is one, and a scroll area's mouse, drop and menu events go to its viewport, so
    // those are watched too.
    ReturnableInput(QWidget *box, QPlainTextEdit *lines) : QObject(box), m_box(box), m_lines(lines)
    {
        box->installEventFilter(this);
        if (QWidget *proxy = box->focusProxy())
            proxy->installEventFilter(this);
        if (lines)
            lines->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (m_lines && TypesNothing(*key))
                return true;
            // The text of the key press itself is not what a paste puts in, so the clipboard is
            // judged instead.
            if (m_lines && key->matches(QKeySequence::Paste))
                return Refused(QApplication::clipboard()->text());
            // Keys without text, such as the arrows, give an empty string, which is never refused.
            return Refused(key->text());
        }
        case QEvent::InputMethod: {
            if (!Refused(static_cast<QInputMethodEvent *>(event)->commitString()))
                return false;
            // The composition ends with nothing put in.
            QInputMethodEvent nothing;
            // This event passes through the filter again, but its empty commit string is not
            // refused, so it reaches the box and the calls end there.
            QCoreApplication::sendEvent(watched, &nothing);
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!drop->mimeData() || !Refused(drop->mimeData()->text()))
                return false;
            // Marks the drop as not accepted, besides keeping it from the box.
            drop->ignore();
            return true;
        }
        case QEvent::MouseButtonRelease:
            // Where the platform has a mouse selection, a middle click pastes that and not the
            // clipboard, so its text is the one judged.
            return m_lines && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
                   QApplication::clipboard()->supportsSelection() &&
                   Refused(QApplication::clipboard()->text(QClipboard::Selection));
        case QEvent::ContextMenu:
            if (!m_lines)
                return false;
            ShowMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    bool Refused(const QString &text) const
    {
        const QString character = FirstUnreturnable(text);
        if (character.isEmpty())
            return false;
        RefuseUnreturnable(m_box, character);
        return true;
    }

    // The box's own menu, its Paste judged first.
    void ShowMenu(const QPoint &at)
    {
        QMenu *menu = m_lines->createStandardContextMenu();
        if (QAction *paste = LineEditMenuAction(menu, "edit-paste")) {
            // The entry's own connection must go, or the text would be pasted unjudged beside the
            // judged paste.
            QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
            QObject::connect(paste, &QAction::triggered, this, [this] {
                if (!Refused(QApplication::clipboard()->text()))
                    m_lines->paste();
            });
        }
        // popup returns at once, so the menu has to outlive this method and delete itself on
        // closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    QWidget *m_box;
    QPlainTextEdit *m_lines;
};

} // namespace

void JudgeReturnable(QWidget *box) { new ReturnableInput(box, nullptr); }

// The box is passed in both roles, which switches on the checks for pasting and the replaced menu.
void KeepReturnable(QPlainTextEdit *box) { new ReturnableInput(box, box); }
