#pragma once

#include "KivControls/BoundControl.h"
#include "platform/values/Variant.h"

#include <memory>

class Database;
class QLabel;
class QPushButton;

// A field whose value is a code of one of the enumeration tables ([Enum Tables]
// of the client database, named by StateCode and TableName). The label shows the
// code or its description; the "..." button opens the code list, and a different
// code chosen there with OK raises SelectionChanged.
class EnumList : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString StateCode MEMBER StateCode)
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QString EnumListTitle MEMBER EnumListTitle)
    Q_PROPERTY(QString EnumText READ EnumText)
    Q_PROPERTY(int DisplayStyle READ DisplayStyle WRITE SetDisplayStyle)
    Q_PROPERTY(int SortListBy READ SortListBy WRITE SetSortListBy)
    Q_PROPERTY(QString EnumCode READ EnumCode WRITE SetEnumCode)
    Q_PROPERTY(Variant BoundEnumCode READ BoundEnumCode WRITE SetBoundEnumCode)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)

public:
    explicit EnumList(QWidget *parent = nullptr);

    // Plain fields: setting them refreshes nothing.
    QString StateCode;
    QString TableName;
    QString EnumListTitle;

    // The host's open database; the label is not refreshed.
    void SetDatabase(std::shared_ptr<::Database> database) { m_database = std::move(database); }

    // What the label shows: the description in the Description style, else the code.
    QString EnumText() const;
    int DisplayStyle() const { return m_displayStyle; }
    // Also sets SortListBy to the same value; refreshes the label.
    void SetDisplayStyle(int style);
    int SortListBy() const { return m_sortListBy; }
    void SetSortListBy(int order);
    QString EnumCode() const { return m_enumCode; }
    void SetEnumCode(const QString &code);
    // The bound form of EnumCode: Null for no code.
    Variant BoundEnumCode() const;
    void SetBoundEnumCode(const Variant &code);
    OleColor BackColor() const { return m_backColor; }
    void SetBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void SetForeColor(OleColor color);

    QLabel *Label() const { return m_lbl; }
    QPushButton *Button() const { return m_cmd; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

signals:
    // The user closed the list with OK on another code; EnumCode holds it.
    void SelectionChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void RefreshLabel();
    void OpenList();
    void Layout();

    QLabel *m_lbl;
    QPushButton *m_cmd;
    std::shared_ptr<::Database> m_database;
    int m_displayStyle = 0;
    int m_sortListBy = 0;
    int m_lastSortListBy = 0;
    QString m_enumCode;
    OleColor m_backColor;
    OleColor m_foreColor;
};
