#include "platform/ui/SingleLineBox.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/LineEditMenu.h"
#include "platform/ui/ReturnedText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>

namespace {

const QRegularExpression &LineBreak()
{
    static const QRegularExpression lineBreak(QStringLiteral(R"(\r\n|[\r\n\v\f\x{85}\x{2028}\x{2029}])"));
    return lineBreak;
}

// Refuses, with a word, a paste the box would cut at its maximum length.
class PasteCheck : public QObject {
public:
    explicit PasteCheck(QLineEdit *box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && !Fits(QClipboard::Clipboard);
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
                   QApplication::clipboard()->supportsSelection() && !m_box->isReadOnly() &&
                   !Fits(QClipboard::Selection);
        case QEvent::ContextMenu:
            ShowMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    // The box's own menu, its Paste checked first.
    void ShowMenu(const QPoint &at)
    {
        QMenu *menu = m_box->createStandardContextMenu();
        if (QAction *paste = LineEditMenuAction(menu, "edit-paste")) {
            QObject::disconnect(paste, &QAction::triggered, m_box, nullptr);
            QObject::connect(paste, &QAction::triggered, m_box, [this] {
                if (Fits(QClipboard::Clipboard))
                    m_box->paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    bool Fits(QClipboard::Mode mode) const
    {
        QString pasted = QApplication::clipboard()->text(mode);
        pasted.replace(LineBreak(), QStringLiteral(" "));
        const int limit = m_box->maxLength();
        const int room = limit - int(m_box->text().size() - m_box->selectedText().size());
        if (pasted.size() <= room)
            return true;
        QString start = pasted.left(40);
        if (start.size() < pasted.size())
            start += QStringLiteral("...");
        QString text = QLatin1Char('\'') + start + QStringLiteral("' is ") + QString::number(pasted.size()) +
                       QStringLiteral(" characters long; this field takes at most ") + QString::number(limit);
        if (room < limit)
            text += QStringLiteral(", and has room for ") + QString::number(qMax(room, 0)) + QStringLiteral(" more");
        MsgBox(text + QLatin1Char('.'), vbOKOnly | vbExclamation);
        return false;
    }

    QLineEdit *m_box;
};

} // namespace

void KeepOnOneLine(QLineEdit *box)
{
    new PasteCheck(box);
    // The text the box held before the client's edit.
    auto *kept = new QObject(box);
    kept->setProperty("text", box->text());
    QObject::connect(box, &QLineEdit::textChanged, kept, [kept](const QString &text) { kept->setProperty("text", text); });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, kept](const QString &text) {
        QString flat = text;
        flat.replace(LineBreak(), QStringLiteral(" "));
        // What the edit put in: the text between what it left at either end
        // (a character the file brought stays, and may be deleted).
        const QString before = kept->property("text").toString();
        qsizetype same = 0;
        while (same < before.size() && same < flat.size() && before.at(same) == flat.at(same))
            ++same;
        qsizetype end = 0;
        while (end < before.size() - same && end < flat.size() - same &&
               before.at(before.size() - 1 - end) == flat.at(flat.size() - 1 - end))
            ++end;
        const QString unkept = FirstUnreturnable(flat.mid(same, flat.size() - same - end));
        if (!unkept.isEmpty()) {
            // Refused: the box shows again what it held, the caret where the
            // edit began.
            box->setText(before);
            box->setModified(true);
            box->setCursorPosition(int(same));
            RefuseUnreturnable(unkept);
            return;
        }
        if (flat == text)
            return;
        const int caret = box->cursorPosition() - int(text.size() - flat.size());
        box->setText(flat);
        box->setModified(true); // still the user's edit
        box->setCursorPosition(qMax(0, caret));
    });
}

void SetWholeText(QLineEdit *box, const QString &text)
{
    static const char *const typingLimit = "typingLimit";
    if (!box->property(typingLimit).isValid())
        box->setProperty(typingLimit, box->maxLength());
    const int room = qMax(box->property(typingLimit).toInt(), int(text.size()));
    // Never shorter than the text held while it is set, so nothing is cut.
    if (room > box->maxLength())
        box->setMaxLength(room);
    box->setText(text);
    box->setMaxLength(room);
}
