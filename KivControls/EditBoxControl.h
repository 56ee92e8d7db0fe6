#pragma once

#include "KivControls/EditState.h"
#include "KivControls/BoundControl.h"
#include "KivControls/SubClass.h"
#include "KivControls/TextBox.h"
#include "platform/ui/GatedEntry.h"

#include <QClipboard>
#include <QPalette>

#include <functional>

class QKeyEvent;

// What the number, date, amount and percentage boxes share: their entry is
// typed into a hooked text box, and their bound property is Value. A
// character typed past the box's room, and a paste the box does not take,
// are refused in words before they change the entry (over or under the
// box's limits, no number, longer than the box), the entry as it was. Every key reaches the host's KeyDown, KeyPress
// and KeyUp first, then the control's own rules, then (when still wanted) the
// text box's own handling. Cut, paste and clear, from the keys and from the
// text box's context menu, come to the control as one request each.
class EditBoxControl : public BoundControl, public ISubClass, public GatedEntry {
    Q_OBJECT

public:
    bool WndProc(QWidget *hwnd, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Whether the box takes its entry as it stands (nothing said).
    virtual bool TakesEntry() const { return true; }
    // The box's judgement of its entry, telling nothing: the refusal's text,
    // empty when it takes the entry (then kept).
    QString Refusal();
    // Whether the box takes its entry as it stands; refused, and
    // `ShowMessage`, the box's message is shown and its entry selected.
    Q_INVOKABLE bool IsValidInput(bool ShowMessage = false) { return Judged(Refusal(), ShowMessage); }
    // The entry gate's judgement (Refusal, titled as the library's
    // messages), and its giving up of a refused entry (PutBackKeptValue).
    GatedEntry::Refusal Judge() override;
    bool PutBack() override;
    // What the data control stores: an entry the box refuses is never
    // stored; the value it keeps stays: the value it was last given, or the
    // entry it last took (as the focus came or went, or checked).
    Variant boundValue() const override;
    void setBoundValue(const Variant &value) override;
    // A refused entry given up: the box shows again the value it keeps,
    // selected.
    void PutBackKeptValue();

signals:
    void Change();
    // Key arguments are passed by reference: the host may change or cancel a key.
    void KeyDown(int *keyCode, int *shift);
    void KeyPress(int *keyAscii);
    void KeyUp(int *keyCode, int *shift);

protected:
    explicit EditBoxControl(QWidget *parent = nullptr);
    ~EditBoxControl() override;

    // Hooks the text box in use (unhooking the one hooked before).
    void HookBox(TextBox *box);
    // Text changes of the box reach TextChanged.
    void WatchText(TextBox *box);
    TextBox *HookedBox() const { return m_box; }

    // The box's own judgement of its entry as it stands: the refusal's
    // text, empty when it takes it.
    virtual QString EntryRefusal() { return {}; }

    // The control's own key rules, run after the host's event. A rule that
    // refuses a character for want of room says so in words ("%1" standing
    // for the entry as it would be); else it returns nothing.
    virtual void KeyDownRule(int &keyCode, int &shift);
    virtual QString KeyPressRule(int &keyAscii);

    // Where a number stands against the box's limits: above them (1),
    // below (-1) or within (0, also for a box without limits), with the
    // limit it passed as the box writes it.
    struct Against {
        int side = 0;
        QString limit;
    };
    virtual Against AgainstLimits(const QString &number) const;
    // A number outside the limits in words ("'500' is more than 100.");
    // empty within them.
    QString LimitRefusal(const QString &number) const;

    // Edit requests. A paste is judged before it changes the entry
    // (PasteRefusal): refused in words, or taken (TakePaste). Cut and clear
    // are by default the text box's own.
    virtual void PasteRequest();
    // Why pasted text may not replace the entry, in words; empty when it
    // may. By default: it must be a number within the limits.
    virtual QString PasteRefusal(const QString &text) const;
    virtual void TakePaste(const QString &text);
    virtual void CutRequest();
    virtual void ClearRequest();

    // A typed character or a paste refused: told once the key's handler has
    // returned, while the box is shown; the entry stays as it was.
    void Refuse(const QString &refusal);

    // The focus entered the field (also on a window's first focus; not as it
    // comes back with its window, a message closed) or left it (not for
    // menus or a change of window).
    virtual void FocusEntered();
    virtual void FocusLeft();

    // The text of the hooked box changed.
    virtual void TextChanged();

    // The entry as it stands becomes the value kept, when the box takes it.
    void KeepEntry();
    // A judgement given (Refusal): a refusal told when asked, its entry
    // selected; true when the entry was taken.
    bool Judged(const QString &refusal, bool tell);

    // Runs a key rule on the hooked box's text and selection and applies the result.
    void ApplyRule(const std::function<void(EditState &)> &rule);

    // Gives the boxes the control's whole area; the control grows when the
    // font needs a taller box.
    void FillWithBoxes(std::initializer_list<TextBox *> boxes);

    // The size of the hooked box as its font and frame ask.
    QSize BoxSizeHint() const;

    static void SetRoleColor(QWidget *widget, QPalette::ColorRole role, OleColor color);
    // Both roles in one palette change.
    static void SetRoleColors(QWidget *widget, QPalette::ColorRole backRole, OleColor back,
                              QPalette::ColorRole foreRole, OleColor fore);

    // The text a paste request takes: the clipboard's, or the selection's for a
    // middle-button paste.
    QString ClipboardText() const;
    // Puts the selection of the hooked box on the clipboard.
    void CopySelection();

private:
    // The hooked box holds its blank pattern (or nothing) alone.
    bool NothingTyped() const;
    bool KeyPressed(QKeyEvent *event);
    // A typed character after the host's KeyPress and the control's rule;
    // false for Enter and Escape, which the dialog's buttons take.
    bool Typed(int keyAscii);
    // A character the hooked box has no room for, in words; empty when it has.
    QString RoomRefusal(int keyAscii) const;
    void TypeAccepted(int keyAscii);
    void TypeCommittedText(const QString &text);
    void PasteSelectionAt(const QPoint &pos);
    void ShowContextMenu(const QPoint &globalPos);

    TextBox *m_box = nullptr;
    QClipboard::Mode m_pasteMode = QClipboard::Clipboard;
    // The focus went to another window from here: on coming back the window
    // may have moved it on (watched on the window's activation).
    bool m_awayWithWindow = false;
    QString m_textAway; // the entry as the focus went
    // The focus came with a click whose press is still to come.
    bool m_enteredByClick = false;
    Variant m_keptValue;
    SubClassSlot m_slot;
};
