/*
 * Runs a hooked text box on behalf of a bound control, so that keys, composed text, mouse pastes
 * and menu commands pass the control's rules before the entry changes. WndProc receives the box's
 * events and returns true for those it has dealt with, false for those the box should handle
 * itself. Keys go through KeyPressed and, when they carry a character, on to Typed and
 * TypeAccepted; pastes meet in PasteRequest. Beside the visible entry stands m_keptValue,
 * refreshed when an accepted entry is judged or the focus moves, and used in place of a refused
 * one. HookBox must have supplied a box before the editing requests run, as they use it unchecked.
 */
#include "KivControls/EditBoxControl.h"

#include "KivControls/ControlMessage.h"
#include "KivControls/KeyCodes.h"
#include "KivControls/NumberEntryText.h"
#include "KivControls/VbKeys.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LineEditMenu.h"
#include "platform/ui/SingleLineBox.h"
#include "platform/values/VbError.h"
#include "platform/ui/EventBoundary.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <utility>

EditBoxControl::EditBoxControl(QWidget *parent) : BoundControl("Value", parent) {}

EditBoxControl::~EditBoxControl()
{
    // Unhooks while m_slot still exists; the members are destroyed only after this body.
    HookBox(nullptr);
}

void EditBoxControl::HookBox(TextBox *box)
{
    if (m_box == box)
        return;
    // The one slot serves whichever box is hooked, so the old box must let go of it before the new
    // one takes it.
    if (m_box)
        UnhookWindow(m_box, m_slot);
    m_box = box;
    if (box)
        HookWindow(box, m_slot, this);
}

void EditBoxControl::WatchText(TextBox *box)
{
    connect(box, &QLineEdit::textChanged, this, [this] { EventBoundary::Run([this] { TextChanged(); }); });
}

void EditBoxControl::ApplyRule(const std::function<void(EditState &)> &rule)
{
    const EditState before = m_box->state();
    EditState s = before;
    rule(s);
    // A rule that changes nothing leaves the box untouched, so text and selection are not set
    // again needlessly.
    if (s != before)
        m_box->setState(s);
}

void EditBoxControl::FillWithBoxes(std::initializer_list<TextBox *> boxes)
{
    int needed = 0;
    for (TextBox *box : boxes) {
        box->setGeometry(0, 0, width(), height());
        needed = std::max(needed, box->minimumSizeHint().height());
    }
    // Only the height grows, to the tallest minimum among the boxes: a control 20 high with boxes
    // needing 22 and 24 becomes 24 high.
    if (needed > height())
        resize(width(), needed);
}

QSize EditBoxControl::BoxSizeHint() const
{
    if (!m_box)
        return BoundControl::sizeHint();
    return {m_box->sizeHint().width(), m_box->minimumSizeHint().height()};
}

void EditBoxControl::SetRoleColor(QWidget *widget, QPalette::ColorRole role, OleColor color)
{
    QPalette p = widget->palette();
    p.setColor(role, TranslateColor(color));
    widget->setPalette(p);
}

void EditBoxControl::SetRoleColors(QWidget *widget, QPalette::ColorRole backRole, OleColor back,
                                   QPalette::ColorRole foreRole, OleColor fore)
{
    QPalette p = widget->palette();
    p.setColor(backRole, TranslateColor(back));
    p.setColor(foreRole, TranslateColor(fore));
    widget->setPalette(p);
}

Variant EditBoxControl::boundValue() const
{
    return TakesEntry() ? BoundControl::boundValue() : m_keptValue;
}

void EditBoxControl::setBoundValue(const Variant &value)
{
    // Kept before the box shows it, so a given value survives even when the box refuses it.
    // KeepEntry then replaces it with the value read back from the box, if that is accepted in
    // user mode.
    m_keptValue = value;
    BoundControl::setBoundValue(value);
    KeepEntry();
}

void EditBoxControl::KeepEntry()
{
    if (AmbientUserMode() && TakesEntry())
        m_keptValue = BoundControl::boundValue();
}

void EditBoxControl::PutBackKeptValue()
{
    // Written by property name, so this class need not know how the derived control shows its
    // value.
    setProperty(BoundPropertyName(), QVariant::fromValue(Variant(m_keptValue)));
    if (m_box)
        m_box->SelectAll();
}

QString EditBoxControl::Refusal()
{
    const QString refusal = EntryRefusal();
    // KeepEntry asks TakesEntry again, so the kept value changes only when both EntryRefusal and
    // TakesEntry accept the entry.
    if (refusal.isEmpty())
        KeepEntry();
    return refusal;
}

GatedEntry::Refusal EditBoxControl::Judge()
{
    const QString refusal = Refusal();
    return {!refusal.isEmpty(), refusal, MessageTitle()};
}

bool EditBoxControl::PutBack()
{
    // False means the entry was acceptable and nothing was replaced; true means the kept value is
    // back in the box.
    if (TakesEntry())
        return false;
    PutBackKeptValue();
    return true;
}

bool EditBoxControl::Judged(const QString &refusal, bool tell)
{
    if (refusal.isEmpty())
        return true;
    if (tell) {
        ShowControlMessage(refusal, 48);
        if (m_box)
            m_box->SelectAll();
    }
    return false;
}

void EditBoxControl::KeyDownRule(int &, int &) {}
QString EditBoxControl::KeyPressRule(int &) { return {}; }

EditBoxControl::Against EditBoxControl::AgainstLimits(const QString &) const { return {}; }

QString EditBoxControl::LimitRefusal(const QString &number) const
{
    const Against against = AgainstLimits(number);
    if (against.side == 0)
        return {};
    return QLatin1Char('\'') + number + (against.side > 0 ? QStringLiteral("' is more than ") : QStringLiteral("' is less than ")) +
           against.limit + QLatin1Char('.');
}

QString EditBoxControl::PasteRefusal(const QString &text) const
{
    // Tested before the limits, so that here LimitRefusal is only asked about text that is a
    // number.
    if (!isNumberText(text))
        return QLatin1Char('\'') + NamedPaste(text) + QStringLiteral("' is not a number.");
    return LimitRefusal(text);
}

void EditBoxControl::TakePaste(const QString &text) { m_box->setText(text); }

void EditBoxControl::PasteRequest()
{
    const QString text = ClipboardText();
    // An empty clipboard, or one holding no text, ends the request without a message.
    if (text.isEmpty())
        return;
    if (const QString refusal = PasteRefusal(text); !refusal.isEmpty()) {
        Refuse(refusal);
        return;
    }
    // Only VbError is absorbed here; other exceptions travel on to the caller.
    try {
        TakePaste(text);
    } catch (const VbError &) {
        // A paste that fails has no effect.
    }
}

void EditBoxControl::Refuse(const QString &refusal)
{
    TellLater(this, refusal, vbOKOnly | vbExclamation, MessageTitle());
}

QString EditBoxControl::RoomRefusal(int keyAscii) const
{
    const int room = m_box->MaxLength();
    // Selected text counts as free room because typing replaces it. With a limit of 5 and 5
    // characters present, a further one is refused, but with one of them selected 5 - 1 < 5 lets
    // it in. Control codes and a limit of 0 or less pass.
    if (keyAscii < 32 || keyAscii == 127 || room <= 0 || m_box->text().size() - m_box->selectedText().size() < room)
        return {};
    // arg applies to the second literal alone, so the "%1" in the first survives for Typed to fill
    // with the would-be entry.
    return QStringLiteral("'%1") + QStringLiteral("' is longer than this field takes (%1 characters).").arg(room);
}

void EditBoxControl::CutRequest()
{
    // Copied before the text is removed. Without a selection the clipboard keeps its content and
    // the removal takes nothing.
    CopySelection();
    EditState s = m_box->state();
    s.text.remove(s.selStart, s.selLength);
    s.selLength = 0;
    m_box->setState(s);
}

void EditBoxControl::ClearRequest()
{
    EditState s = m_box->state();
    s.text.remove(s.selStart, s.selLength);
    s.selLength = 0;
    m_box->setState(s);
}

bool EditBoxControl::NothingTyped() const
{
    const QString text = m_box->text();
    // Separators and placeholders do not count, so "__/__" is blank and "1_/__" is not; a lone
    // minus sign or point is also treated as nothing typed.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void EditBoxControl::FocusEntered() {}
void EditBoxControl::FocusLeft() {}

void EditBoxControl::TextChanged()
{
    emit Change();
    NotifyPropertyChanged(QStringLiteral("Value"));
}

QString EditBoxControl::ClipboardText() const
{
    return QGuiApplication::clipboard()->text(m_pasteMode);
}

void EditBoxControl::CopySelection()
{
    if (m_box && m_box->hasSelectedText())
        QGuiApplication::clipboard()->setText(m_box->selectedText());
}

bool EditBoxControl::WndProc(QWidget *hwnd, QEvent *event)
{
    if (hwnd != m_box)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return KeyPressed(static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        int keyCode = VbKeyCode(key);
        // The host receives copies, and what it writes into them on release is dropped; the box
        // still gets the original event.
        int shift = VbShiftState(key);
        emit KeyUp(&keyCode, &shift);
        return false;
    }
    case QEvent::InputMethod:
        // Composed text is typed character by character, through the rules.
        TypeCommittedText(static_cast<QInputMethodEvent *>(event)->commitString());
        // Reported as handled, or the box would insert the committed text a second time.
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress && NothingTyped()) {
            // A click into a blank pattern starts at its first place.
            CallWindowProc(hwnd, event);
            m_box->setCursorPosition(0);
            return true;
        }
        // The exchange is reached only for a left press and clears the flag as it reads it, so
        // later clicks place the caret normally.
        if (mouse->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress &&
            std::exchange(m_enteredByClick, false)) {
            // The click that brought the focus enters the box as any other
            // way in does (the whole entry selected), wherever it fell.
            CallWindowProc(hwnd, event);
            FocusEntered();
            return true;
        }
        if (mouse->button() != Qt::MiddleButton)
            return false;
        // The middle button pastes the selection as Ctrl+V pastes the clipboard.
        if (event->type() == QEvent::MouseButtonRelease && m_box->rect().contains(mouse->position().toPoint()))
            PasteSelectionAt(mouse->position().toPoint());
        // Middle press and release are both kept from the box, so its own paste cannot bypass the
        // rules; a release outside the box pastes nothing.
        return true;
    }
    case QEvent::ContextMenu:
        ShowContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        m_enteredByClick = event->type() == QEvent::FocusIn && reason == Qt::MouseFocusReason;
        // The box reacts to the focus change first, so that a selection made by FocusEntered
        // afterwards stands.
        CallWindowProc(hwnd, event);
        // A menu closing gives the focus back without entering the field. The
        // focus a window gives its control on opening enters it; a change of
        // window does not leave it, and the focus coming back with the window
        // (a message closed) finds the cursor where it was, unless the entry
        // was set anew meanwhile.
        if (reason == Qt::PopupFocusReason)
            return true;
        // Read and cleared only after the popup case has returned, so a closing menu does not
        // disturb the record of a window change.
        const bool away = std::exchange(m_awayWithWindow, false);
        if (QWidget *shell = window(); away && shell)
            shell->removeEventFilter(this);
        if (event->type() == QEvent::FocusIn) {
            KeepEntry();
            // Entering is skipped only when all three hold: the focus had left with the window, it
            // returns with the window, and the text is unchanged.
            if (!away || reason != Qt::ActiveWindowFocusReason || m_box->text() != m_textAway)
                FocusEntered();
        } else if (reason != Qt::ActiveWindowFocusReason) {
            // FocusLeft may still alter the entry in a derived control, so the value is kept after
            // it.
            FocusLeft();
            KeepEntry();
        } else if (QWidget *shell = window(); shell && shell != m_box) {
            m_awayWithWindow = true;
            m_textAway = m_box->text();
            shell->installEventFilter(this);
        }
        return true;
    }
    default:
        return false;
    }
}

// Back from another window with the focus moved on meanwhile (a refusal
// giving it to the refused box): the field was left.
bool EditBoxControl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_awayWithWindow && watched == window()) {
        // The watch ends with the first activation. If the box still has the window's focus,
        // m_awayWithWindow stays set for the coming focus-in to read.
        watched->removeEventFilter(this);
        // Still the window's focus: its focus-in follows, back with the window.
        if (m_box && window()->focusWidget() != m_box) {
            m_awayWithWindow = false;
            FocusLeft();
            KeepEntry();
        }
    }
    return BoundControl::eventFilter(watched, event);
}

bool EditBoxControl::KeyPressed(QKeyEvent *event)
{
    // Tab moves the focus as in any dialog; the field never sees it.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;

    int keyCode = VbKeyCode(event);
    int shift = VbShiftState(event);
    emit KeyDown(&keyCode, &shift);
    // The rule receives the codes as the host left them and may change them further.
    KeyDownRule(keyCode, shift);

    // Ctrl+A selects the whole entry, wherever the caret stands.
    if (event->matches(QKeySequence::SelectAll)) {
        m_box->SelectAll();
        return true;
    }
    const int keyAscii = VbKeyAscii(event);
    // Keys with a character code go on even if KeyDown set keyCode to 0; stopping those is the
    // part of KeyPress.
    if (keyAscii != 0)
        return Typed(keyAscii);

    // A key without a character that the host or the rule set to 0 ends here, before any editing
    // command or the box sees it.
    if (keyCode == 0)
        return true;
    if (event->matches(QKeySequence::Paste)) {
        PasteRequest();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        CutRequest();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return true;
    }
    // Undo and redo would bring back texts the rules never made.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;
    // A combination that types no character here (Alt+A, Alt+5) would still
    // have the text box insert its text, past every rule: it does nothing.
    if (!event->text().isEmpty() && event->text().at(0).isPrint())
        return true;
    return false; // caret movement and the other editing keys
}

bool EditBoxControl::Typed(int keyAscii)
{
    // Two stages are remembered because the code can change twice: typed decides on Enter and
    // Escape whatever the host did, while asTyped holds the host's character before the rule can
    // zero it.
    const int typed = keyAscii;
    emit KeyPress(&keyAscii);
    const int asTyped = keyAscii;
    QString room = KeyPressRule(keyAscii);
    // Enter and Escape belong to the dialog's default and cancel buttons.
    if (typed == KeyAscii::Enter || typed == KeyAscii::Escape)
        return false;
    // The rule's own refusal has precedence. A code zeroed without words passes this test too, and
    // TypeAccepted then does nothing with it.
    if (room.isEmpty())
        room = RoomRefusal(keyAscii);
    if (room.isEmpty()) {
        TypeAccepted(keyAscii);
        return true;
    }
    // Refused for want of room: over the limits said as such, else the room.
    const EditState s = m_box->state();
    // Builds the entry as it would have been: "123" with the caret at its end and a typed 4 gives
    // "1234", which against a limit of 100 is reported as more than 100 rather than as too long.
    const QString wouldBe = QString(s.text).replace(s.selStart, s.selLength, QChar(asTyped));
    const QString limit = LimitRefusal(wouldBe);
    Refuse(!limit.isEmpty() ? limit : room.contains(QLatin1String("%1")) ? room.arg(wouldBe) : room);
    return true;
}

void EditBoxControl::TypeCommittedText(const QString &text)
{
    for (const QChar ch : text) {
        // Unprintable characters are dropped. The others raise KeyPress one by one, but no KeyDown
        // or KeyUp.
        if (ch.isPrint())
            Typed(ch.unicode());
    }
}

void EditBoxControl::PasteSelectionAt(const QPoint &pos)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || m_box->isReadOnly())
        return;
    // Places the caret for controls whose TakePaste inserts at it; the default TakePaste replaces
    // the whole text.
    m_box->setCursorPosition(m_box->cursorPositionAt(pos));
    m_pasteMode = QClipboard::Selection;
    // Restores the mode on every way out, exceptions included; otherwise the next Ctrl+V would
    // read the mouse selection.
    const auto restore = qScopeGuard([this] { m_pasteMode = QClipboard::Clipboard; });
    PasteRequest();
}

void EditBoxControl::TypeAccepted(int keyAscii)
{
    switch (keyAscii) {
    case 0:
        return;
    case KeyAscii::Backspace:
        m_box->backspaceKey();
        return;
    case KeyAscii::CtrlC:
        CopySelection();
        return;
    case KeyAscii::CtrlV:
        PasteRequest();
        return;
    case KeyAscii::CtrlX:
        CutRequest();
        return;
    default:
        // Control codes without a case above, and 127, are consumed without typing anything.
        if (keyAscii >= 32 && keyAscii != 127)
            m_box->typeCharacter(QChar(keyAscii));
        return;
    }
}

void EditBoxControl::ShowContextMenu(const QPoint &globalPos)
{
    QMenu *menu = m_box->createStandardContextMenu();
    // popup returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto reroute = [menu](const char *name, auto handler) {
        if (auto *action = LineEditMenuAction(menu, name)) {
            // The box's own handler is removed first, or one click would run both it and the
            // control's request. With the menu as context, the new connection ends when the menu
            // is deleted.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, menu, handler);
        }
    };
    reroute("edit-cut", [this] { CutRequest(); });
    reroute("edit-paste", [this] { PasteRequest(); });
    reroute("edit-delete", [this] { ClearRequest(); });
    // Hidden for the same reason that KeyPressed swallows the undo and redo keys. Copy and select
    // all keep the box's own handlers, as they leave the text alone.
    for (const char *name : {"edit-undo", "edit-redo"})
        if (auto *action = LineEditMenuAction(menu, name))
            action->setVisible(false);
    menu->popup(globalPos);
}
