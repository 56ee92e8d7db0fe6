/*
 * Swaps an edit box and a display label inside one border as the focus comes and goes.
 * FocusEntered moves the edit box over the label; FocusLeft writes the final text, copies the
 * display form to the label and moves the box far below the visible area. The edit box is never
 * hidden, just moved, so its vertical position is the state that EditBoxParked reads. Layout sets
 * the parked position as well.
 */
#include "KivControls/LabelledEditControl.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

LabelledEditControl::LabelledEditControl(QWidget *parent, int widthTwips, int heightTwips,
                                         bool centreLabelByEdit)
    : EditBoxControl(parent), m_txtLeft(new TextBox(this)), m_lblRight(new QLabel(this)),
      m_centreLabelByEdit(centreLabelByEdit), m_backColor(SysColor::Ole(SysColor::Window)),
      m_foreColor(SysColor::Ole(SysColor::WindowText))
{
    m_txtLeft->setObjectName(QStringLiteral("txtLeft"));
    m_lblRight->setObjectName(QStringLiteral("lblRight"));
    m_txtLeft->setFrame(false);
    m_txtLeft->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblRight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblRight->setAutoFillBackground(true);
    setAutoFillBackground(true);
    // Keeps one pixel free on each side for the border that paintEvent draws.
    setContentsMargins(1, 1, 1, 1);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_txtLeft);
    // The label lies beneath, so the edit box covers it when in view.
    m_lblRight->lower();
    WatchText(m_txtLeft);
    HookBox(m_txtLeft);

    // 195 twips at 15 per pixel give a line of 13 pixels; a font change replaces this height.
    const int designLine = 195 / TwipsPerPixel;
    m_txtLeft->resize(widthTwips / TwipsPerPixel - 2, designLine);
    m_lblRight->resize(widthTwips / TwipsPerPixel - 2, designLine);
    resize(widthTwips / TwipsPerPixel, heightTwips / TwipsPerPixel);
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_lblRight)})
        SetRoleColors(w, QPalette::Window, m_backColor, QPalette::WindowText, m_foreColor);
    // A text box paints with Base and Text, the control and label with Window and WindowText, so
    // one colour goes to different roles.
    SetRoleColors(m_txtLeft, QPalette::Base, m_backColor, QPalette::Text, m_foreColor);
    Layout();
}

void LabelledEditControl::SetBackColor(OleColor color)
{
    m_backColor = color;
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_lblRight)})
        SetRoleColor(w, QPalette::Window, color);
    SetRoleColor(m_txtLeft, QPalette::Base, color);
    NotifyPropertyChanged(QStringLiteral("BackColor"));
    update();
}

void LabelledEditControl::SetForeColor(OleColor color)
{
    m_foreColor = color;
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_lblRight)})
        SetRoleColor(w, QPalette::WindowText, color);
    SetRoleColor(m_txtLeft, QPalette::Text, color);
    NotifyPropertyChanged(QStringLiteral("ForeColor"));
    update();
}

void LabelledEditControl::changeEvent(QEvent *event)
{
    EditBoxControl::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    const int lineHeight = QFontMetrics(font()).height();
    // Both heights are set before Layout, which keeps the heights it finds and positions by them.
    m_lblRight->resize(m_lblRight->width(), lineHeight);
    m_txtLeft->resize(m_txtLeft->width(), lineHeight);
    Layout();
}

bool LabelledEditControl::EditBoxParked() const
{
    // 10000 twips are 666 pixels. ParkEditBox adds the top margin, so a parked box is at 667 and
    // passes the test.
    return m_txtLeft->y() >= kParkedTopTwips / TwipsPerPixel;
}

void LabelledEditControl::ShowEditBox()
{
    const QRect client = contentsRect();
    m_txtLeft->move(m_txtLeft->x(), client.top() + (client.height() - m_txtLeft->height()) / 2);
}

void LabelledEditControl::ParkEditBox()
{
    m_txtLeft->move(m_txtLeft->x(), contentsRect().top() + kParkedTopTwips / TwipsPerPixel);
}

void LabelledEditControl::SetLabelText(const QString &text)
{
    m_lblRight->setText(text);
}

void LabelledEditControl::FocusEntered()
{
    ShowEditBox();
    // With the whole entry selected, the first key typed replaces it.
    m_txtLeft->SelectAll();
}

void LabelledEditControl::FocusLeft()
{
    const QString text = m_txtLeft->text();
    if (text == QLatin1String(".")) {
        m_txtLeft->setText(QString());
        return;
    }
    // The final text is in the edit box before LabelText is asked, so a label built from the box
    // shows the final form.
    m_txtLeft->setText(ExitText(text));
    // When the box does not show its entry on leaving, the label keeps its old text and the edit
    // box stays in view.
    if (!ShowsOnLeaving())
        return;
    SetLabelText(LabelText());
    ParkEditBox();
}

void LabelledEditControl::resizeEvent(QResizeEvent *event)
{
    EditBoxControl::resizeEvent(event);
    Layout();
}

void LabelledEditControl::Layout()
{
    const QRect client = contentsRect();
    const int centreBy = m_centreLabelByEdit ? m_txtLeft->height() : m_lblRight->height();
    m_lblRight->setGeometry(client.left() + 2, client.top() + (client.height() - centreBy) / 2,
                            client.width() - 4, m_lblRight->height());
    m_txtLeft->setGeometry(client.left() + 1, client.top() + kParkedTopTwips / TwipsPerPixel,
                           client.width() - 2, m_txtLeft->height());
    // With an edit box of 17 in a control of 16 (14 inside the margins), the new height is 2 + 17
    // + 2 = 21. That leaves 19 inside, exactly enough, so the layout run after the resize does not
    // grow it again.
    if (m_txtLeft->height() + 2 > client.height())
        resize(width(), (height() - client.height()) + m_txtLeft->height() + 2);
}

void LabelledEditControl::paintEvent(QPaintEvent *event)
{
    EditBoxControl::paintEvent(event);
    QPainter painter(this);
    painter.setPen(TranslateColor(SysColor::Ole(SysColor::WindowText)));
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size;
    // without the adjustment they would fall outside the control.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
