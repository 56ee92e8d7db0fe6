#pragma once

#include "KivControls/BoundControl.h"
#include "platform/values/Variant.h"

// Yes/No question: two option boxes "Yes" and "No", at most one chosen, and
// the chosen one can be unselected again. Click(cancel) comes before a change
// made by the user (Value already holds the new answer; *cancel = true
// refuses it); Change follows every change. Text is the bound property:
// YesText, NoText or Null.
class YesNo : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(QString YesText READ YesText WRITE SetYesText)
    Q_PROPERTY(QString NoText READ NoText WRITE SetNoText)
    Q_PROPERTY(Variant Text READ Text WRITE SetText)
    Q_PROPERTY(KivControls::AnswerEnums Value READ Value WRITE SetValue NOTIFY Change USER true)

public:
    using AnswerEnums = KivControls::AnswerEnums;

    explicit YesNo(QWidget *parent = nullptr);

    OleColor BackColor() const { return m_backColor; }
    void SetBackColor(OleColor color) { SetColorProperty(m_backColor, color, QStringLiteral("BackColor")); }
    OleColor ForeColor() const { return m_foreColor; }
    void SetForeColor(OleColor color) { SetColorProperty(m_foreColor, color, QStringLiteral("ForeColor")); }
    QString YesText() const { return m_yesText; }
    void SetYesText(const QString &text);
    QString NoText() const { return m_noText; }
    void SetNoText(const QString &text);

    Variant Text() const;
    void SetText(const Variant &text);
    AnswerEnums Value() const { return m_value; }
    void SetValue(AnswerEnums value);

    // Moves the focus rectangle to `target` (Yes or No); Neither repaints it
    // where it is. Nothing on a design surface.
    Q_INVOKABLE void DrawFocusState(KivControls::AnswerEnums target = KivControls::Neither);
    Q_INVOKABLE void ShowAboutBox();

    // Layout in pixels: the Yes area ends at YesRight, the No area starts at NoLeft.
    int YesRight() const { return m_yesRight; }
    int NoLeft() const { return m_noLeft; }
    AnswerEnums FocusOption() const { return m_focusOption; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    QSize sizeHint() const override;

signals:
    void Click(bool *cancel);
    void Change();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The captions' widths, kept for the font: resizes and size hints reuse them.
    void MeasureCaptions();
    void RecalcLayout();
    void UserChange(AnswerEnums value);
    // The option whose area holds pixel column x; Neither in the gap.
    AnswerEnums AreaAt(int x) const;

    OleColor m_backColor = SysColor::Ole(SysColor::ButtonFace);
    OleColor m_foreColor = SysColor::Ole(SysColor::ButtonText);
    QString m_yesText = QStringLiteral("Y");
    QString m_noText = QStringLiteral("N");
    AnswerEnums m_value = KivControls::Neither;
    // The answer drawn: the old one while the Click handlers judge the new.
    AnswerEnums m_drawnValue = KivControls::Neither;
    AnswerEnums m_focusOption = KivControls::Yes;
    int m_yesRight = 0;
    int m_noLeft = 0;
    int m_yesWidth = 0;
    int m_noWidth = 0;
};
