/*
 * Shows an enumeration code or its description in a label and lets the user pick another code from
 * a shared list window. A change of code goes through SetEnumCode, which stores it, notifies and
 * has RefreshLabel fill the label, with a database query in the Description style. StateCode,
 * TableName and the database should be set before the code, because setting them refreshes
 * nothing. Layout places the label and button after a resize and enlarges the control when they do
 * not fit.
 */
#include "KivControls/EnumList.h"

#include "KivControls/EnumEntries.h"
#include "KivControls/frmEnums.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/EventBoundary.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {
constexpr int kCode = 0;
constexpr int kDescription = 1;

void SetColors(QWidget *widget, OleColor back, OleColor fore)
{
    // Starts from the widget's present palette, so roles other than these two keep their colours.
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, TranslateColor(back));
    p.setColor(QPalette::WindowText, TranslateColor(fore));
    widget->setPalette(p);
}
} // namespace

EnumList::EnumList(QWidget *parent)
    : BoundControl("BoundEnumCode", parent), m_lbl(new QLabel(this)), m_cmd(new QPushButton(QStringLiteral("..."), this)),
      m_backColor(kDefaultBackColor), m_foreColor(kDefaultForeColor)
{
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_cmd->setObjectName(QStringLiteral("cmd"));
    m_lbl->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its own Window colour.
    m_lbl->setAutoFillBackground(true);
    QFont buttonFont(QStringLiteral("Liberation Sans"));
    buttonFont.setPointSizeF(9.75);
    buttonFont.setBold(true);
    m_cmd->setFont(buttonFont);
    m_cmd->resize(m_cmd->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 10, 20);
    m_lbl->resize(m_lbl->width(), QFontMetrics(font()).height());
    SetColors(this, m_backColor, m_foreColor);
    SetColors(m_lbl, m_backColor, m_foreColor);
    // The click is delivered to the button, not to this control, so KivControl::event does not
    // wrap it and the handler needs its own boundary.
    connect(m_cmd, &QPushButton::clicked, this, [this] { EventBoundary::Run([this] { OpenList(); }); });
}

QString EnumList::EnumText() const
{
    // In the Description style this is whatever the last refresh left in the label: empty if the
    // code was not found or the table is not named.
    return m_displayStyle == kDescription ? m_lbl->text() : m_enumCode;
}

void EnumList::SetDisplayStyle(int style)
{
    m_displayStyle = style;
    SetSortListBy(style);
    NotifyPropertyChanged(QStringLiteral("DisplayStyle"));
    RefreshLabel();
}

void EnumList::SetSortListBy(int order)
{
    m_sortListBy = order;
    NotifyPropertyChanged(QStringLiteral("SortListBy"));
}

void EnumList::SetEnumCode(const QString &code)
{
    // The new code is not compared with the old one, so setting the same code again notifies and,
    // in the Description style, queries again.
    m_enumCode = code;
    NotifyPropertyChanged(QStringLiteral("EnumCode"));
    // EnumCode and BoundEnumCode are two views of the same field, so both names are announced.
    NotifyPropertyChanged(QStringLiteral("BoundEnumCode"));
    RefreshLabel();
}

Variant EnumList::BoundEnumCode() const
{
    return m_enumCode.isEmpty() ? Variant::null() : Variant(m_enumCode);
}

void EnumList::SetBoundEnumCode(const Variant &code)
{
    SetEnumCode(code.isNull() ? QString() : code.toString());
    NotifyPropertyChanged(QStringLiteral("EnumCode"));
    NotifyPropertyChanged(QStringLiteral("BoundEnumCode"));
}

void EnumList::SetBackColor(OleColor color)
{
    m_backColor = color;
    SetColors(this, m_backColor, m_foreColor);
    SetColors(m_lbl, m_backColor, m_foreColor);
    NotifyPropertyChanged(QStringLiteral("BackColor"));
}

void EnumList::SetForeColor(OleColor color)
{
    m_foreColor = color;
    SetColors(this, m_backColor, m_foreColor);
    SetColors(m_lbl, m_backColor, m_foreColor);
    NotifyPropertyChanged(QStringLiteral("ForeColor"));
}

void EnumList::RefreshLabel()
{
    // An empty code or the Code style needs no lookup, so the label works here without a database.
    if (m_enumCode.isEmpty() || m_displayStyle == kCode) {
        m_lbl->setText(m_enumCode);
        return;
    }
    if (TableName.isEmpty() || StateCode.isEmpty()) {
        m_lbl->clear();
        return;
    }
    const std::shared_ptr<Recordset> rows =
        EnumEntries::open(m_database, EnumEntries::codeQuery(StateCode, TableName, m_enumCode));
    // A failed open has already shown its message in EnumEntries::open; here it just blanks the
    // label, as an unknown code does.
    if (!rows || rows->Eof())
        m_lbl->clear();
    else
        m_lbl->setText(rows->value(QStringLiteral("Enum Text")).toString());
    if (rows)
        rows->Close();
}

void EnumList::OpenList()
{
    // The window is one shared instance that may still hold another control's values, so
    // everything it needs is set before Display.
    frmEnums &list = frmEnums::Instance();
    list.TableName = TableName;
    list.StateCode = StateCode;
    list.Database = m_database;
    list.SetShowCodes(m_displayStyle == kCode || property("WhatsThisHelpID").toInt() == 1);
    list.SetCaption(EnumListTitle);
    // m_lastSortListBy carries the order the user left in the list from one opening to the next,
    // even after a cancel; SortListBy itself stays as it was.
    list.SetSortListBy(m_lastSortListBy);
    list.SetEnumCode(m_enumCode);
    list.Display();
    m_lastSortListBy = list.SortListBy();
    if (!list.Cancel() && list.EnumCode() != m_enumCode) {
        // The code is stored before the signal, so a handler of SelectionChanged reads the new
        // one.
        SetEnumCode(list.EnumCode());
        emit SelectionChanged();
    }
}

void EnumList::InitProperties()
{
    KivControl::InitProperties();
    SetBackColor(kDefaultBackColor);
    SetForeColor(kDefaultForeColor);
    // The fields are set directly, without the notifications and label refresh of the setters.
    m_displayStyle = kCode;
    m_sortListBy = kCode;
    m_lastSortListBy = kCode;
}

void EnumList::ReadProperties(const PropertyBag &bag)
{
    SetBackColor(bag.ReadProperty(QStringLiteral("BackColor"), kDefaultBackColor).toUInt());
    SetForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), kDefaultForeColor).toUInt());
    SetEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    ReadFontProperty(bag);
    TableName = bag.ReadProperty(QStringLiteral("TableName"), QString()).toString();
    StateCode = bag.ReadProperty(QStringLiteral("StateCode"), QString()).toString();
    EnumListTitle = bag.ReadProperty(QStringLiteral("EnumListTitle"), QString()).toString();
    // Has to come before SortListBy: SetDisplayStyle overwrites the sort order, and the style is
    // the default for a missing SortListBy. A bag with only DisplayStyle 1 gives order 1; with
    // SortListBy 0 as well, the order ends as 0.
    SetDisplayStyle(bag.ReadProperty(QStringLiteral("DisplayStyle"), kCode).toInt());
    SetSortListBy(bag.ReadProperty(QStringLiteral("SortListBy"), m_displayStyle).toInt());
    m_lastSortListBy = m_sortListBy;
}

void EnumList::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, QVariant(kDefaultBackColor));
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, QVariant(kDefaultForeColor));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), QVariant(true));
    WriteFontProperty(bag, font(), AmbientFont());
    bag.WriteProperty(QStringLiteral("TableName"), TableName, QVariant(QString()));
    bag.WriteProperty(QStringLiteral("StateCode"), StateCode, QVariant(QString()));
    bag.WriteProperty(QStringLiteral("EnumListTitle"), EnumListTitle, QVariant(QString()));
    bag.WriteProperty(QStringLiteral("DisplayStyle"), m_displayStyle, QVariant(kCode));
    // The default is the current style, not a constant, to match the way ReadProperties fills in a
    // missing entry.
    bag.WriteProperty(QStringLiteral("SortListBy"), m_sortListBy, QVariant(m_displayStyle));
}

void EnumList::changeEvent(QEvent *event)
{
    BoundControl::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    m_lbl->resize(m_lbl->width(), QFontMetrics(font()).height());
    // Grows the control by just the missing height; a smaller font does not shrink it again.
    if (contentsRect().height() < m_lbl->height())
        resize(width(), height() + m_lbl->height() - contentsRect().height());
}

void EnumList::resizeEvent(QResizeEvent *event)
{
    BoundControl::resizeEvent(event);
    Layout();
}

void EnumList::Layout()
{
    const QRect inner = contentsRect();
    m_cmd->setGeometry(inner.width() - m_cmd->width(), 0, m_cmd->width(), inner.height());
    if (inner.height() < m_lbl->height()) {
        // The resize event this causes runs Layout again with enough room, so this pass can stop.
        // With 12 pixels inside and a label of 17, the control grows by 5.
        resize(width(), height() + m_lbl->height() - inner.height());
        return;
    }
    if (inner.width() < m_cmd->width()) {
        resize(width() + m_cmd->width() - inner.width(), height());
        return;
    }
    // The width check above keeps the label's width from going negative.
    m_lbl->setGeometry(0, (inner.height() - m_lbl->height()) / 2, inner.width() - m_cmd->width(), m_lbl->height());
}
