#pragma once

#include "KivControls/EditBoxControl.h"

class QLabel;

// An edit box over a right-aligned display label, inside a single border (the
// amount and percentage boxes). While the field does not have the focus the
// edit box is parked out of sight below the control and the label shows the
// entry; entering the field moves the edit box into view.
class LabelledEditControl : public EditBoxControl {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)

public:
    static constexpr int kParkedTopTwips = 10000;

    OleColor BackColor() const { return m_backColor; }
    // The control, the label and the edit box take the colour.
    void SetBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void SetForeColor(OleColor color);

    QLabel *DisplayLabel() const { return m_lblRight; }
    TextBox *EditTextBox() const { return m_txtLeft; }
    bool EditBoxParked() const;

protected:
    // centreLabelByEdit: the label is centred by the edit box's height (else by its own).
    LabelledEditControl(QWidget *parent, int widthTwips, int heightTwips, bool centreLabelByEdit);

    void ShowEditBox();
    void ParkEditBox();
    void SetLabelText(const QString &text);

    void FocusEntered() override;
    // Leaving the field: a lone "." is emptied and the edit box stays in
    // view; else the entry becomes what the box writes on leaving
    // (ExitText) and, where the box shows it (ShowsOnLeaving), the label
    // shows it (LabelText) and the edit box is parked.
    void FocusLeft() final;
    virtual QString ExitText(const QString &text) const = 0;
    virtual bool ShowsOnLeaving() { return true; }
    virtual QString LabelText() const = 0;
    void resizeEvent(QResizeEvent *event) override;
    // A new font: the label's height becomes that of the letter "A" in it, the
    // edit box's the label's; then the layout runs again.
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    TextBox *const m_txtLeft;
    QLabel *const m_lblRight;

private:
    void Layout();

    bool m_centreLabelByEdit;
    OleColor m_backColor;
    OleColor m_foreColor;
};
