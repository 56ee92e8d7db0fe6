/*
 * Paints a push button by hand over an inner QPushButton, which still supplies focus, the pressed
 * state and clicks. Its paint events arrive in WndProc and go to PaintInnerButton, which describes
 * the current state as an OwnerDrawItem for DrawButton to draw from. The setters for status,
 * picture type and caption store the value, notify and call Refresh, and the next paint reads the
 * fields afresh. Pictures come from the shared store, which the constructor fills if needed; the
 * hook it places on the inner button is taken off in the destructor.
 */
#include "KivControls/PicCommand.h"

#include "KivControls/OleColor.h"
#include "KivControls/SharedPictures.h"
#include "platform/ui/TextWidths.h"
#include "platform/ui/EventBoundary.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>

using namespace KivControls;

PicCommand::PicCommand(QWidget *parent) : BoundControl("BoundDetailStatus", parent), m_cmd(new QPushButton(this))
{
    // One picture stands for the whole set, so later buttons find it present and do not load
    // everything again.
    if (SharedPicture(QStringLiteral("checkmark")).isNull())
        LoadSharedPictures();
    m_cmd->setObjectName(QStringLiteral("cmd"));
    // Keeps the button from becoming a dialog's default button, pressed by Enter, merely by taking
    // focus.
    m_cmd->setAutoDefault(false);
    m_cmd->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_cmd);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_cmd, &QPushButton::clicked, this, [this] {
        // Qt has already released the button when it emits clicked, so isDown is false inside a
        // Click handler. This flag keeps Value true there, and the scope guard clears it however
        // the handler is left.
        m_clicking = true;
        const auto clicked = qScopeGuard([this] { m_clicking = false; });
        EventBoundary::Run([this] { emit Click(); });
    });
    HookWindow(m_cmd, m_cmdSlot, this);
}

PicCommand::~PicCommand()
{
    // Must happen here, while both the button and the slot exist: m_cmdSlot goes with the members,
    // and the button later, with the QWidget base.
    UnhookWindow(m_cmd, m_cmdSlot);
}

void PicCommand::SetDetailStatus(DetailStatusEnums status)
{
    m_detailStatus = status;
    // Both names are notified because both properties read the one field, whichever of them was
    // set.
    NotifyPropertyChanged(QStringLiteral("DetailStatus"));
    NotifyPropertyChanged(QStringLiteral("BoundDetailStatus"));
    Refresh();
}

Variant PicCommand::BoundDetailStatus() const
{
    return Variant(static_cast<int>(m_detailStatus));
}

void PicCommand::SetBoundDetailStatus(const Variant &status)
{
    // A Null status is taken as 0. Going through SetDetailStatus keeps notification and repainting
    // in one place.
    SetDetailStatus(static_cast<DetailStatusEnums>(status.isNull() ? 0 : status.toLong()));
}

void PicCommand::SetPictureType(ButtonPictureTypeEnums type)
{
    m_pictureType = type;
    NotifyPropertyChanged(QStringLiteral("PictureType"));
    Refresh();
}

void PicCommand::SetCaption(const QString &caption)
{
    m_caption = caption;
    NotifyPropertyChanged(QStringLiteral("Caption"));
    Refresh();
}

bool PicCommand::Value() const
{
    return m_clicking || m_cmd->isDown();
}

void PicCommand::SetValue(bool value)
{
    // click() does nothing on a disabled button. Setting False presses nothing and only notifies.
    if (value)
        m_cmd->click();
    NotifyPropertyChanged(QStringLiteral("Value"));
}

bool PicCommand::Enabled() const
{
    // Qt sets this attribute when the widget itself is disabled, not when it is disabled through
    // its parent. A disabled container thus leaves this True, and WriteProperties saves the
    // button's own setting.
    return !m_cmd->testAttribute(Qt::WA_ForceDisabled);
}

void PicCommand::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    // Needed besides the line above: disabling the control alone would not set the attribute that
    // Enabled reads from the inner button.
    m_cmd->setEnabled(enabled);
    NotifyPropertyChanged(QStringLiteral("Enabled"));
}

void PicCommand::Refresh()
{
    update();
    m_cmd->update();
}

void PicCommand::InitProperties()
{
    m_detailStatus = Blank;
    m_pictureType = CheckMark;
    SetCaption(objectName());
    BoundControl::InitProperties();
}

void PicCommand::ReadProperties(const PropertyBag &bag)
{
    m_detailStatus = static_cast<DetailStatusEnums>(bag.ReadProperty(QStringLiteral("DetailStatus"), 0).toInt());
    m_pictureType = static_cast<ButtonPictureTypeEnums>(bag.ReadProperty(QStringLiteral("PictureType"), 0).toInt());
    m_cmd->setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    m_caption = bag.ReadProperty(QStringLiteral("Caption"), QString()).toString();
    ReadFontProperty(bag);
    // Comes after Enabled, caption and pictures are read, since a stored True raises Click at
    // once, with handlers seeing those values; on a disabled button it does nothing.
    if (bag.ReadProperty(QStringLiteral("Value"), false).toBool())
        m_cmd->click();
    Refresh();
}

void PicCommand::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("DetailStatus"), static_cast<int>(m_detailStatus), 0);
    bag.WriteProperty(QStringLiteral("PictureType"), static_cast<int>(m_pictureType), 0);
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, QString());
    bag.WriteProperty(QStringLiteral("Value"), Value(), false);
    WriteFontProperty(bag, font(), AmbientFont());
}

QSize PicCommand::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A button with no picture adds a width of 0. The height is at least 25: a font 13 high gives
    // 23 and is raised.
    return QSize(KeptTextWidth(font(), *this, m_caption) + CurrentPicture().width + 24, qMax(25, metrics.height() + 10));
}

void PicCommand::resizeEvent(QResizeEvent *event)
{
    m_cmd->setGeometry(0, 0, width(), height());
    BoundControl::resizeEvent(event);
}

PicCommand::ButtonPicture PicCommand::CurrentPicture(qreal devicePixelRatio) const
{
    // The sizes are layout units and do not depend on the pixel ratio, so a sharper image leaves
    // the arrangement unchanged.
    const auto picture = [devicePixelRatio](const char *name, int w, int h, bool focus) {
        return ButtonPicture{SharedPicture(QLatin1String(name), devicePixelRatio), w, h, focus};
    };
    ButtonPicture result;
    switch (m_pictureType) {
    case CheckMark:
        // Any other status leaves the default result: no picture, no width reserved, focus shown.
        if (m_detailStatus == Partial)
            result = picture("partial", 15, 10, true);
        else if (m_detailStatus == Complete)
            result = picture("checkmark", 15, 10, true);
        break;
    case Plus: result = picture("plus", 18, 18, true); break;
    case Minus: result = picture("minus", 18, 18, true); break;
    case Note: result = picture("note", 23, 23, false); break;
    case Graph: result = picture("graph", 23, 23, false); break;
    case WebLink: result = picture("weblink", 23, 23, false); break;
    }
    if (result.picture.isNull())
        result = ButtonPicture(); // a picture that failed to load: none, with focus
    return result;
}

bool PicCommand::WndProc(QWidget *hwnd, QEvent *event)
{
    if (hwnd != m_cmd)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        PaintInnerButton();
        // True marks the paint as dealt with, so the push button's own look is not drawn over this
        // one.
        return true;
    case QEvent::EnabledChange:
        m_cmd->update();
        return false;
    default:
        return false;
    }
}

void PicCommand::PaintInnerButton()
{
    QPainter painter(m_cmd);
    OwnerDrawItem item;
    item.itemAction = OwnerDraw::DrawEntire;
    item.itemState = (m_cmd->hasFocus() ? OwnerDraw::HasFocus : 0) | (m_cmd->isDown() ? OwnerDraw::Selected : 0);
    item.painter = &painter;
    item.hwndItem = m_cmd;
    item.rcItem = m_cmd->rect();
    DrawButton(item);
}

void PicCommand::DrawButton(const OwnerDrawItem &item)
{
    QPainter &painter = *item.painter;
    const ButtonPicture pic = CurrentPicture(painter.device()->devicePixelRatioF());
    const bool pressed = item.itemState & OwnerDraw::Selected;
    // The note, graph and web link pictures turn focus display off, so those buttons get neither
    // the black frame nor the focus rectangle.
    const bool focused = pic.showsFocus && (item.itemState & OwnerDraw::HasFocus);

    QRect r1 = item.rcItem;
    // Shrinks r1 to the area inside the edges, so the fill below does not cover them.
    DrawButtonBorder(painter, r1, focused, pressed);

    if (item.itemAction == OwnerDraw::DrawEntire || item.itemAction == OwnerDraw::Select) {
        painter.fillRect(r1, SystemColor(SysColor::ButtonFace));
        // While pressed, caption and picture both move one pixel right and down, since both are
        // placed from r2.
        const QRect r2 = pressed ? item.rcItem.translated(1, 1) : item.rcItem;
        QRect r3 = r2;
        painter.setFont(font());
        int gap = 0;
        if (!pic.picture.isNull()) {
            if (m_pictureType == CheckMark) {
                gap = 1;
            } else {
                // Shares the spare width among the left side, the middle and the right side. For
                // width 100, caption 40 and picture 18 it is 42 / 3 = 14; the caption area then
                // starts at 32. A caption too wide for the button gives a negative gap, raised to
                // 0.
                gap = (r3.width() - QFontMetrics(font()).horizontalAdvance(m_caption) - pic.width) / 3;
                gap = qMax(gap, 0);
            }
            r3.setLeft(r3.left() + pic.width + gap);
        }
        painter.setPen(SystemColor(SysColor::ButtonText));
        DrawStateText(painter, m_caption, r3,
                      Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, Enabled());
        if (!pic.picture.isNull()) {
            // Worked out by hand because QRect::bottom() is one less than top plus height.
            const int bottom = r2.top() + r2.height();
            painter.drawImage(r2.left() + gap + 2, (r2.top() + bottom - pic.height) / 2, pic.picture);
        }
        if (pic.showsFocus)
            DrawItemFocus(item, -4);
    } else if (item.itemAction == OwnerDraw::Focus && pic.showsFocus) {
        DrawItemFocus(item, -4);
    }
}

void PicCommand::DrawButtonBorder(QPainter &painter, QRect &rect, bool focused, bool pressed)
{
    GdiPen pen(painter);
    // r and b lie one past the last pixel. The line ends below also run one further than the
    // pixels wanted, as GDI's LineTo leaves out its end point.
    int l = rect.left(), t = rect.top(), r = rect.left() + rect.width(), b = rect.top() + rect.height();
    if (focused) {
        pen.SetColor(Qt::black);
        pen.MoveTo(l, b - 2);
        pen.LineTo(l, t);
        pen.LineTo(r - 1, t);
        pen.LineTo(r - 1, b - 1);
        pen.LineTo(l - 1, b - 1);
        // The black focus frame takes the outermost pixel, so the two edge rings move in by one.
        ++l, ++t, --r, --b;
    }
    const QColor face = SystemColor(SysColor::ButtonFace);
    const QColor shadow = SystemColor(SysColor::ButtonShadow);
    const QColor highlight = SystemColor(SysColor::ButtonHighlight);
    const QColor black(Qt::black);
    // Raised look: light at top left, dark at bottom right. Pressing reverses it, or with focus
    // leaves a flat shadow ring.
    QColor innerTopLeft = face, innerBottomRight = shadow, outerTopLeft = highlight, outerBottomRight = black;
    if (pressed && !focused) {
        innerTopLeft = black, innerBottomRight = face, outerTopLeft = shadow, outerBottomRight = highlight;
    } else if (pressed) {
        innerTopLeft = face, innerBottomRight = face, outerTopLeft = shadow, outerBottomRight = shadow;
    }
    pen.MoveTo(l + 1, b - 3);
    pen.SetColor(innerTopLeft);
    pen.LineTo(l + 1, t + 1);
    pen.LineTo(r - 2, t + 1);
    // The pen stays at the top right corner while its colour changes, so each ring is one path in
    // two colours.
    pen.SetColor(innerBottomRight);
    pen.LineTo(r - 2, b - 2);
    pen.LineTo(l, b - 2);
    pen.SetColor(outerTopLeft);
    pen.LineTo(l, t);
    pen.LineTo(r - 1, t);
    pen.SetColor(outerBottomRight);
    pen.LineTo(r - 1, b - 1);
    pen.LineTo(l, b - 1);
    // For a button of 100 by 25 this leaves (2, 2) to (98, 23), or (3, 3) to (97, 22) with focus.
    rect = GdiRect(l + 2, t + 2, r - 2, b - 2);
}
