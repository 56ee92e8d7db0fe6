#pragma once

#include <QListWidget>

class ChkCombo;

// The open list of a ChkCombo: a popup below the control whose rows the
// control draws. It reports the row the user chose and its closing.
class ChkComboList : public QListWidget {
    Q_OBJECT
public:
    explicit ChkComboList(ChkCombo *combo);

    // Fills the rows from the control, sizes the popup to show up to eight of
    // them (one empty row for an empty list) and shows it below the control.
    void Open(int selected);

signals:
    void Chosen(int row);
    void Closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ChkCombo *m_combo;
};
