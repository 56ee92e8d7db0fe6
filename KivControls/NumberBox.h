#pragma once

#include "KivControls/EditBoxControl.h"
#include "KivControls/NumberPattern.h"
#include "platform/values/Variant.h"

// Entry field for identification numbers: a Social Security Number
// "___-__-____", a Federal ID "__-_______" (digits overwrite the blanks, dashes
// stay), a nine-digit routing number in a text box of its own, or up to
// MaxLength digits. Value is the entry as shown, or Null when blank or incomplete.
// A digit past the box's room, and a paste it does not take whole, are
// refused in words (EditBoxControl).
class NumberBox : public EditBoxControl {
    Q_OBJECT
    Q_PROPERTY(Variant Value READ Value WRITE SetValue)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(int Style READ Style WRITE SetStyle)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(QString Text READ Text WRITE SetText)

public:
    explicit NumberBox(QWidget *parent = nullptr);

    OleColor BackColor() const { return m_backColor; }
    void SetBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void SetForeColor(OleColor color);
    int Style() const { return m_style; }
    void SetStyle(int style);
    int MaxLength() const;
    void SetMaxLength(int length);

    // The entry, blanks as spaces and trimmed; "" for a blank pattern.
    QString Text() const;
    void SetText(const QString &text);
    // The entry as shown when it is complete, else Null. Let refuses a text that
    // is not a complete entry with error 380; Null or "" blanks the box.
    Variant Value() const;
    void SetValue(const Variant &value);

    bool TakesEntry() const override;

    QWidget *hwnd() override { return m_current; }
    TextBox *NumberTextBox() const { return m_txtNumber; }
    TextBox *RoutingTextBox() const { return m_txtRTN; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

signals:
    // Declared for hosts that connect it; the control never raises it.
    void Validate(bool *cancel);

public:
    // As large as its text box: a layout gives the entry the room its font needs.
    QSize sizeHint() const override { return BoxSizeHint(); }
    QSize minimumSizeHint() const override { return BoxSizeHint(); }

protected:
    QString EntryRefusal() override;
    void KeyDownRule(int &keyCode, int &shift) override;
    QString KeyPressRule(int &keyAscii) override;
    QString PasteRefusal(const QString &text) const override;
    void TakePaste(const QString &text) override;
    void CutRequest() override;
    void ClearRequest() override;
    void FocusEntered() override;
    void TextChanged() override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CheckRunMode() const;
    bool IsValidNumberEntry(const QString &entry) const;
    // The box's message for an entry that is not a complete number.
    QString IncompleteRefusal() const;
    void Layout();

    TextBox *m_txtNumber;
    TextBox *m_txtRTN;
    TextBox *m_current;
    NumberPattern m_pattern;
    int m_style = NumberPattern::SSN;
    OleColor m_backColor;
    OleColor m_foreColor;
};
