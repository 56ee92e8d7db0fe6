#pragma once

#include "platform/spread/CellSettings.h"
#include "platform/values/Variant.h"

#include <QTableWidgetItem>

// One cell of a Spread: its settings and its content. The content is kept by
// kind: a number cell holds the number as typed (shown rounded to its decimal
// places), a combo-box cell the position of its chosen item (-1 for none), a
// check box whether it is checked, every other cell its text.
class SpreadCell : public QTableWidgetItem {
public:
    SpreadCell();
    QTableWidgetItem *clone() const override;

    QVariant data(int role) const override;
    // Check state changes come from the user and raise the grid's Change.
    void setData(int role, const QVariant &value) override;

    const CellSettings &settings() const { return m_settings; }
    // Changes the settings and repaints the cell. A new cell type converts
    // the content through its text.
    void changeSettings(const CellSettings &settings);

    // The cell's Text: the number as shown, the chosen item, "1" for a
    // checked box ("" unchecked), else the text itself.
    QString cellText() const;
    void setCellText(const QString &text);
    // What the client typed: a number cell reads it by the typed numbers'
    // rule alone (ReadTypedNumber), a whole number in an integer cell, an
    // amount in any other; other cells as setCellText.
    void setTypedText(const QString &text);
    // The cell's Value: a Double (Empty when blank) for number cells, the
    // number as it was set (more places than shown kept), the item position
    // for combo boxes, 1 or 0 for check boxes, else the text.
    Variant cellValue() const;
    void setCellValue(const Variant &value);
    // A number cell keeps only the places it shows (what the user typed).
    void keepShownPlaces();
    // A number cell holding a text it does not read as a number (typed
    // "1234,56", "1e3" or "abc"; a whole number cell's "2.5"), kept as
    // typed (its Text) for the cell's check to refuse, its Value Empty;
    // never read as another number.
    bool unread() const { return m_unread; }
    // Empties the content; the settings stay.
    void clearContent();
    bool checked() const { return m_checked; }

    // The settings a cell has before anything is set.
    static const CellSettings &defaultSettings();

    // Refreshes the item flags from the lock, the kind and the grid's Protect.
    void updateFlags(bool protect);

private:
    void setNumberText(const QString &text, bool typed);
    void touch();

    CellSettings m_settings;
    QString m_text;
    int m_index = -1;
    bool m_checked = false;
    bool m_unread = false;
};
