#pragma once

#include "KivControls/DatePattern.h"
#include "KivControls/EditBoxControl.h"
#include "platform/values/Variant.h"

#include <QDate>

// Date entry field: the text box always shows the style's pattern ("__/__/__"),
// digits fill the blanks, the separators stay. Leaving the field normalises the
// entry (two-digit month and day, the year completed); IsValidInput checks that
// it is a real date within MinDate to MaxDate. Value is the normalised text, or
// Null when blank or invalid. With AllowVarious the all-nines date is accepted.
// A paste that is no entry of the style is refused in words, the entry as it was.
class DateBox : public EditBoxControl {
    Q_OBJECT
    Q_PROPERTY(Variant Value READ Value WRITE SetValue)
    Q_PROPERTY(bool AllowVarious READ AllowVarious WRITE SetAllowVarious)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(int Style READ Style WRITE SetStyle)
    Q_PROPERTY(QDate MaxDate READ MaxDate WRITE SetMaxDate)
    Q_PROPERTY(QDate MinDate READ MinDate WRITE SetMinDate)
    Q_PROPERTY(QString Text READ Text)

public:
    explicit DateBox(QWidget *parent = nullptr);

    bool AllowVarious() const { return m_allowVarious; }
    void SetAllowVarious(bool allow);
    OleColor BackColor() const { return m_backColor; }
    void SetBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void SetForeColor(OleColor color);
    int Style() const { return m_style; }
    // Stores the style and applies its pattern; the text is left as it is.
    void SetStyle(int style);
    QDate MaxDate() const { return m_maxDate; }
    QDate MinDate() const { return m_minDate; }
    // Store the date as it reads back from the style's picture.
    void SetMaxDate(const QDate &date);
    void SetMinDate(const QDate &date);

    // The text box's text as shown, blanks included.
    QString Text() const;
    Variant Value() const;
    void SetValue(const Variant &value);

    Q_INVOKABLE void InitStyle();

    bool TakesEntry() const override;

    QWidget *hwnd() override { return m_txtDate; }
    TextBox *DateTextBox() const { return m_txtDate; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    bool WndProc(QWidget *hwnd, QEvent *event) override;

signals:
    void Click();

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
    void FocusLeft() override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The date a month/day/year text stands for; invalid when it reads as none.
    static QDate ReadDate(const QString &dateText);
    QDate ReadBack(const QDate &date) const;
    enum class Entry { Accepted, OutOfPeriod, NoDate };
    // Accepted: blank, various, year only, or a date in the period (entry
    // then normalised).
    Entry Judge(QString &entry) const;
    void Layout();

    TextBox *m_txtDate;
    DatePattern m_pattern;
    int m_style = DatePattern::Date2;
    bool m_allowVarious = false;
    QDate m_maxDate;
    QDate m_minDate;
    OleColor m_backColor;
    OleColor m_foreColor;
};
