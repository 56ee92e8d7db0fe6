#pragma once

#include "KivControls/DrawRoutines.h"
#include "KivControls/KivControl.h"

#include <QList>

class ChkComboList;
class QListWidget;

// Drop-down list of repeated items, each with a completion icon (none,
// partial mark, check mark). The selection is kept by a keyboard proxy with
// Min, Max and Value: Value is the selected index (-1 for none); Min stays -1
// until the user first moves the selection with the keyboard, so that "no
// selection" is reachable again only through code.
//
// Errors: 381 for an index out of range, 380 for a bad ListIndex, 387 for
// members that are not available on a design surface.
class ChkCombo : public KivControl {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE SetListIndex)
    Q_PROPERTY(QString Text READ Text USER true)
    Q_PROPERTY(int NewIndex READ NewIndex)
    Q_PROPERTY(int PreviousIndex READ PreviousIndex)

public:
    using DetailStatusEnums = KivControls::DetailStatusEnums;

    explicit ChkCombo(QWidget *parent = nullptr);
    ~ChkCombo() override;

    Q_INVOKABLE void AddItem(const QString &item, int index = -1);
    Q_INVOKABLE void RemoveItem(int index);
    Q_INVOKABLE void Clear();
    int ListCount() const { return int(m_items.size()); }
    Q_INVOKABLE QString List(int index) const;
    Q_INVOKABLE void SetList(int index, const QString &text);
    Q_INVOKABLE qint32 ItemData(int index) const;
    Q_INVOKABLE void SetItemData(int index, qint32 data);
    int ListIndex() const;
    void SetListIndex(int index);
    QString Text() const;
    int NewIndex() const { return m_newIndex; }
    int PreviousIndex() const { return m_previousIndex; }
    Q_INVOKABLE KivControls::DetailStatusEnums ListCompletionStatus(int index) const;
    Q_INVOKABLE void SetListCompletionStatus(int index, KivControls::DetailStatusEnums status);

    OleColor BackColor() const { return m_backColor; }
    void SetBackColor(OleColor color) { SetColorProperty(m_backColor, color, QStringLiteral("BackColor")); }
    OleColor ForeColor() const { return m_foreColor; }
    void SetForeColor(OleColor color) { SetColorProperty(m_foreColor, color, QStringLiteral("ForeColor")); }

    // The keyboard proxy's range and value.
    int ProxyMin() const { return m_proxyMin; }
    int ProxyMax() const { return m_proxyMax; }

    // Opens the list (as a click on the control does); the open list window.
    void ShowDropDown();
    QListWidget *ListWindow() const;
    // Height of one list item and of the selection field, in pixels.
    int ItemHeight() const;
    int FieldHeight() const { return ItemHeight() + 2; }

    // Draws one item (itemID -1: the empty selection field) with its icon.
    void DrawItem(const OwnerDrawItem &item) const;

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    QSize sizeHint() const override;

signals:
    void Click();
    void DropDown();
    void CloseUp();
    void ActiveStateChanged(bool visible, bool enabled);
    void DblClick(); // never raised

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Item {
        QString text;
        qint32 itemData = 0;
    };

    void CheckIndex(int index) const;
    void CheckRunMode() const;
    void UpdateHeights();
    // A selection move made by the user with the keyboard or in the open list.
    void KeyboardMove(int value);
    void ListChoice(int row);
    void ListClosed();

    QList<Item> m_items;
    QList<DetailStatusEnums> m_status{KivControls::Blank}; // one per item, plus a spare
    int m_newIndex = -1;
    int m_previousIndex = -1;
    int m_proxyMin = -1;
    int m_proxyMax = -1;
    int m_proxyValue = -1;
    OleColor m_backColor = SysColor::Ole(SysColor::Window);
    OleColor m_foreColor = SysColor::Ole(SysColor::ButtonText);
    ChkComboList *m_list = nullptr;
};
