#pragma once

#include "KivControls/LabelledEditControl.h"
#include "KivControls/PercentEntry.h"
#include "platform/values/Variant.h"

// Percentage field: the user types a number in display units (a percentage by
// default, or a fraction, or the complement of either); Value is the stored
// fraction as text, or Null when blank, outside MinValue to MaxValue or no
// number by the typed numbers' rule (ReadTypedNumber: "1,5" and "-5" are
// taken as typed and refused in words as the entry is judged).
// A digit past the box's digits or decimal places, and a paste that is no
// number, lies outside the limits or has more places, are refused in words
// (EditBoxControl).
class PercentBox : public LabelledEditControl {
    Q_OBJECT
    Q_PROPERTY(Variant Value READ Value WRITE SetValue)
    Q_PROPERTY(bool Complement READ Complement WRITE SetComplement)
    Q_PROPERTY(bool DisplayPercent READ DisplayPercent WRITE SetDisplayPercent)
    Q_PROPERTY(int MaxDigits READ MaxDigits WRITE SetMaxDigits)
    Q_PROPERTY(int MaxDecimals READ MaxDecimals WRITE SetMaxDecimals)
    Q_PROPERTY(float MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(float MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(QString Text READ Text)

public:
    explicit PercentBox(QWidget *parent = nullptr);

    bool Complement() const { return m_entry.complement(); }
    void SetComplement(bool on);
    bool DisplayPercent() const { return m_entry.displayPercent(); }
    void SetDisplayPercent(bool on);
    int MaxDigits() const { return m_entry.maxDigits(); }
    void SetMaxDigits(int digits);
    int MaxDecimals() const { return m_entry.maxDecimals(); }
    void SetMaxDecimals(int decimals);
    float MaxValue() const { return m_entry.maxValue(); }
    void SetMaxValue(float value);
    float MinValue() const { return m_entry.minValue(); }
    void SetMinValue(float value);

    // The label's caption, which mirrors the edit text.
    QString Text() const;
    Variant Value() const;
    void SetValue(const Variant &value);

    bool TakesEntry() const override;

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

protected:
    QString EntryRefusal() override;
    QString KeyPressRule(int &keyAscii) override;
    QString PasteRefusal(const QString &text) const override;
    Against AgainstLimits(const QString &number) const override;
    void TakePaste(const QString &text) override;
    QString ExitText(const QString &text) const override;
    QString LabelText() const override;
    void TextChanged() override;

private:
    PercentEntry m_entry;
};
