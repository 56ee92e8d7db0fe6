#pragma once

#include "KivControls/AmountEntry.h"
#include "KivControls/LabelledEditControl.h"
#include "platform/values/Variant.h"

// Amount field: the amount is typed into the edit box (limited integer and
// decimal digits, one point; a sign, brackets, "$" and commas taken as
// typed) and read by the typed numbers' rule (ReadTypedNumber: brackets
// make it negative, a comma stands only between groups of three digits);
// leaving the field rounds it to whole units when AllowRounding is set,
// checks it against MinValue and MaxValue and shows it grouped in the
// label; an entry the rule does not read is refused in words and stays as
// typed. Value is the Currency, or Null.
// A digit typed with no room left for it, and a paste that is no number or
// lies outside the limits, are refused in words as every box that takes a
// number refuses them (EditBoxControl).
class CurrencyBox : public LabelledEditControl {
    Q_OBJECT
    Q_PROPERTY(Variant Value READ Value WRITE SetValue)
    Q_PROPERTY(bool AllowRounding READ AllowRounding WRITE SetAllowRounding)
    Q_PROPERTY(int NumDecDigits READ NumDecDigits WRITE SetNumDecDigits)
    Q_PROPERTY(int NumIntDigits READ NumIntDigits WRITE SetNumIntDigits)
    Q_PROPERTY(QString Text READ Text)

public:
    explicit CurrencyBox(QWidget *parent = nullptr);

    bool AllowRounding() const { return m_entry.allowRounding(); }
    void SetAllowRounding(bool on);
    int NumDecDigits() const { return m_entry.numDecDigits(); }
    void SetNumDecDigits(int digits);
    int NumIntDigits() const { return m_entry.numIntDigits(); }
    void SetNumIntDigits(int digits);
    Currency MaxValue() const { return m_entry.maxValue(); }
    void SetMaxValue(Currency value);
    Currency MinValue() const { return m_entry.minValue(); }
    void SetMinValue(Currency value);

    // The display text of the entry: grouped, decimals only for a fraction.
    QString Text() const;
    // Currency, or Null when blank or not a number; Let is not checked against the limits.
    Variant Value() const;
    void SetValue(const Variant &value);

    bool TakesEntry() const override;

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

signals:
    void Click();

protected:
    QString EntryRefusal() override;
    void KeyDownRule(int &keyCode, int &shift) override;
    QString KeyPressRule(int &keyAscii) override;
    Against AgainstLimits(const QString &number) const override;
    QString PasteRefusal(const QString &text) const override;
    void TakePaste(const QString &text) override;
    QString ExitText(const QString &text) const override;
    bool ShowsOnLeaving() override;
    QString LabelText() const override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    AmountEntry m_entry;
};
