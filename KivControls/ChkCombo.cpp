/*
 * Keeps a list of items with a completion status each, tracks the selected one, and draws both the
 * closed field and the rows of the open list through DrawItem. Texts and statuses live in two
 * parallel lists that must be shifted together, the status list being one entry longer. The
 * selection moves by code (SetListIndex), by key (KeyboardMove) or by a choice in the popup
 * (ListChoice); each records the previous index before storing the new one and emits Click last,
 * so a handler sees the finished state. Adding, removing and clearing items adjust the selection
 * without a Click.
 */
#include "KivControls/ChkCombo.h"

#include "KivControls/ChkComboList.h"
#include "KivControls/ControlError.h"
#include "KivControls/SharedPictures.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

using namespace KivControls;

namespace {
constexpr int IconBand = 14;
constexpr int PageStep = 8; // the open list shows eight items
} // namespace

ChkCombo::ChkCombo(QWidget *parent) : KivControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    UpdateHeights();
}

ChkCombo::~ChkCombo() = default;

// Callers index the lists directly after this, so it must come first. It refuses -1, which
// SetListIndex accepts as no selection.
void ChkCombo::CheckIndex(int index) const
{
    if (index < 0 || index >= ListCount())
        RaiseControlError(ControlError::InvalidArrayIndex);
}

// Members that also take an index call this before CheckIndex, so on a design surface the mode
// error wins over a bad index.
void ChkCombo::CheckRunMode() const
{
    if (!AmbientUserMode())
        RaiseControlError(ControlError::SetNotPermitted);
}

void ChkCombo::AddItem(const QString &item, int index)
{
    const int oldCount = ListCount();
    if (index < -1 || index > oldCount)
        RaiseControlError(ControlError::InvalidArrayIndex);
    // An index equal to the count is also allowed and puts the item at the end.
    m_newIndex = index == -1 ? oldCount : index;
    m_items.insert(m_newIndex, Item{item, 0});
    // The old count is the last valid index now that one item has been added.
    m_proxyMax = oldCount;
    // Items at or after the insertion point move up by one: with item 2 selected, inserting at 1
    // makes the selection 3. Appending moves nothing, and a position of -1 is never reached by the
    // comparison.
    if (index > -1) {
        if (index <= m_proxyValue)
            ++m_proxyValue; // the same item stays selected
        if (index <= m_previousIndex)
            ++m_previousIndex;
    }
    // One status per item plus the spare, for a list that now has oldCount + 1 items.
    m_status.resize(oldCount + 2);
    if (index == -1) {
        m_status[oldCount] = Blank;
    } else {
        // Runs from the end downwards so that each status is copied before it is overwritten. With
        // three items and an insert at 1, slot 2 goes to 3, then 1 to 2, and slot 1 becomes Blank.
        for (int i = oldCount; i >= index + 1; --i)
            m_status[i] = m_status[i - 1];
        m_status[m_newIndex] = Blank;
    }
    update();
}

void ChkCombo::RemoveItem(int index)
{
    CheckIndex(index);
    const int oldCount = ListCount();
    // The spare entry lets the last step read one past the final item. With three items, removing
    // 1 copies slot 2 to 1 and the spare to 2, and the resize leaves two statuses and a spare.
    for (int i = index; i <= oldCount - 1; ++i)
        m_status[i] = m_status[i + 1];
    m_status.resize(oldCount);
    const auto shift = [index](int &position) {
        if (position == index)
            position = -1;
        else if (position > index)
            --position;
    };
    shift(m_newIndex);
    shift(m_previousIndex);
    if (m_proxyValue > index) {
        --m_proxyValue;
    } else if (m_proxyValue == index) {
        // Losing the selected item returns the proxy to its starting state, in which no selection
        // lies within the keyboard range again.
        m_proxyMin = -1;
        m_proxyValue = -1;
    }
    m_items.removeAt(index);
    // Must follow removeAt, since it uses the new count; an empty list gives -1.
    m_proxyMax = ListCount() - 1;
    update();
}

void ChkCombo::Clear()
{
    // The spare entry stays even with no items, as AddItem and RemoveItem count on it.
    m_status = {Blank};
    m_items.clear();
    m_newIndex = m_previousIndex = -1;
    m_proxyMin = m_proxyMax = m_proxyValue = -1;
    update();
}

QString ChkCombo::List(int index) const
{
    CheckIndex(index);
    return m_items[index].text;
}

void ChkCombo::SetList(int index, const QString &text)
{
    CheckRunMode();
    CheckIndex(index);
    m_items[index].text = text; // item data, status and selection stay
    update();
}

qint32 ChkCombo::ItemData(int index) const
{
    CheckIndex(index);
    return m_items[index].itemData;
}

void ChkCombo::SetItemData(int index, qint32 data)
{
    CheckRunMode();
    CheckIndex(index);
    m_items[index].itemData = data;
    NotifyPropertyChanged(QStringLiteral("ItemData"));
}

int ChkCombo::ListIndex() const
{
    CheckRunMode();
    return m_proxyValue;
}

void ChkCombo::SetListIndex(int index)
{
    if (index < -1 || index >= ListCount())
        RaiseControlError(ControlError::InvalidPropertyValue);
    if (index == -1)
        m_proxyMin = -1;
    // Recorded even when the index does not change: setting 2 while 2 is selected makes
    // PreviousIndex 2 as well, without a Click.
    m_previousIndex = m_proxyValue;
    if (index != m_proxyValue) {
        m_proxyValue = index;
        update();
        emit Click();
    }
}

QString ChkCombo::Text() const
{
    return m_proxyValue < 0 ? QString() : m_items[m_proxyValue].text;
}

DetailStatusEnums ChkCombo::ListCompletionStatus(int index) const
{
    CheckRunMode();
    CheckIndex(index);
    return m_status[index];
}

void ChkCombo::SetListCompletionStatus(int index, DetailStatusEnums status)
{
    CheckRunMode();
    CheckIndex(index);
    m_status[index] = status;
    NotifyPropertyChanged(QStringLiteral("ListCompletionStatus"));
    update();
}

void ChkCombo::KeyboardMove(int value)
{
    m_previousIndex = m_proxyValue;
    m_proxyValue = value;
    // The first keyboard move raises the minimum to 0 for good, until the selection is cleared. If
    // code had selected item 2, Home arrives here as -1 and ends on item 0.
    if (m_proxyMin == -1) {
        m_proxyMin = 0;
        m_proxyValue = qMax(m_proxyValue, 0);
    }
    update();
    emit Click();
}

void ChkCombo::ListChoice(int row)
{
    // Unlike SetListIndex, choosing the row that is already selected still emits Click.
    m_previousIndex = m_proxyValue;
    m_proxyValue = row;
    update();
    emit Click();
}

void ChkCombo::ShowDropDown()
{
    // Emitted before the list is filled, so a handler can still add or change items; Open then
    // reads the items and selection as they stand.
    emit DropDown();
    static_cast<ChkComboList *>(ListWindow())->Open(m_proxyValue);
    update();
}

void ChkCombo::ListClosed()
{
    // The field is drawn as focused while the list is visible, so it needs repainting once the
    // list goes.
    update();
    emit CloseUp();
}

// The drop-down list is made when it is first wanted: most lists on a
// form are never opened.
QListWidget *ChkCombo::ListWindow() const
{
    if (!m_list) {
        // The cast lets a const getter create the list on demand. The control is its parent and so
        // deletes it.
        auto *self = const_cast<ChkCombo *>(this);
        self->m_list = new ChkComboList(self);
        connect(m_list, &ChkComboList::Chosen, self, &ChkCombo::ListChoice);
        connect(m_list, &ChkComboList::Closed, self, &ChkCombo::ListClosed);
    }
    return m_list;
}

int ChkCombo::ItemHeight() const
{
    return QFontMetrics(font()).height();
}

void ChkCombo::UpdateHeights()
{
    // The control is exactly as high as its selection field and frame.
    setFixedHeight(FieldHeight() + 6);
    update();
}

void ChkCombo::DrawItem(const OwnerDrawItem &item) const
{
    const int action = item.itemAction;
    if (action != OwnerDraw::DrawEntire && action != OwnerDraw::Select && action != OwnerDraw::Focus)
        return;
    QPainter &painter = *item.painter;
    const QRect rc = item.rcItem;
    // A pure focus change skips the repaint of background, icon and text.
    if (action != OwnerDraw::Focus) {
        painter.fillRect(rc, SystemColor(SysColor::Window));
        QString text;
        DetailStatusEnums status = Blank;
        // Any other ID, such as -1 for no selection, draws an empty field with no icon.
        if (item.itemID >= 0 && item.itemID < ListCount()) {
            text = m_items[item.itemID].text;
            status = m_status[item.itemID];
        }
        const bool selected = item.itemState & OwnerDraw::Selected;
        const QColor back = selected ? SystemColor(SysColor::Highlight) : TranslateColor(m_backColor);
        const QColor fore = selected ? SystemColor(SysColor::HighlightText) : TranslateColor(m_foreColor);
        QString icon;
        if (status == Partial)
            icon = selected ? QStringLiteral("chkcmb_par_sel") : QStringLiteral("chkcmb_par");
        else if (status == Complete)
            icon = selected ? QStringLiteral("chkcmb_chk_sel") : QStringLiteral("chkcmb_chk");
        painter.fillRect(rc, back);
        int textLeft = rc.left() + 1;
        if (!icon.isEmpty()) {
            const int bottom = rc.top() + rc.height();
            // Centres the icon band vertically: a top of 10 and a height of 20 give (10 + 30 - 14)
            // / 2 = 13.
            painter.drawImage(rc.left(), (rc.top() + bottom - IconBand) / 2, SharedPicture(icon, painter.device()->devicePixelRatioF()));
            textLeft = rc.left() + IconBand;
        }
        painter.setFont(font());
        painter.setPen(fore);
        painter.drawText(QRect(QPoint(textLeft, rc.top()), rc.bottomRight()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    // Comes last so that the fills above do not cover it.
    DrawItemFocus(item, 0);
}

void ChkCombo::InitProperties()
{
    KivControl::InitProperties();
    UpdateHeights();
}

void ChkCombo::ReadProperties(const PropertyBag &bag)
{
    ReadFontProperty(bag);
    // On a new control the current colours equal the defaults that WriteProperties passes, so a
    // missing entry leaves the standard colour.
    SetBackColor(bag.ReadProperty(QStringLiteral("BackColor"), m_backColor).toUInt());
    SetEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    SetForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), m_foreColor).toUInt());
    // The height depends on the font, so it is worked out after the font has been read.
    UpdateHeights();
}

void ChkCombo::WriteProperties(PropertyBag &bag) const
{
    WriteFontProperty(bag, font(), AmbientFont());
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, SysColor::Ole(SysColor::Window));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, SysColor::Ole(SysColor::ButtonText));
}

QSize ChkCombo::sizeHint() const
{
    return QSize(160, FieldHeight() + 6);
}

bool ChkCombo::event(QEvent *event)
{
    // Showing or hiding the control itself (not its container).
    if (event->type() == QEvent::ShowToParent)
        emit ActiveStateChanged(true, Enabled());
    else if (event->type() == QEvent::HideToParent)
        emit ActiveStateChanged(false, Enabled());
    return KivControl::event(event);
}

void ChkCombo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.frame = true;
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);

    OwnerDrawItem item;
    item.itemID = m_proxyValue;
    item.itemAction = OwnerDraw::DrawEntire;
    // The popup takes the keyboard focus while open, so its visibility counts as well; otherwise
    // the field would lose its highlight.
    const bool focused = hasFocus() || (m_list && m_list->isVisible());
    item.itemState = focused ? OwnerDraw::Selected | OwnerDraw::HasFocus : 0;
    item.painter = &painter;
    item.hwndItem = this;
    item.rcItem = field;
    DrawItem(item);
}

void ChkCombo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        UpdateHeights();
    KivControl::changeEvent(event);
}

void ChkCombo::focusInEvent(QFocusEvent *event)
{
    update();
    KivControl::focusInEvent(event);
}

void ChkCombo::focusOutEvent(QFocusEvent *event)
{
    update();
    KivControl::focusOutEvent(event);
}

void ChkCombo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !(m_list && m_list->isVisible()))
        ShowDropDown();
}

void ChkCombo::keyPressEvent(QKeyEvent *event)
{
    int value = m_proxyValue;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: value -= 1; break;
    case Qt::Key_Down:
    case Qt::Key_Right: value += 1; break;
    case Qt::Key_PageUp: value -= PageStep; break;
    case Qt::Key_PageDown: value += PageStep; break;
    // This is -1 until the first keyboard move, which KeyboardMove then turns into 0.
    case Qt::Key_Home: value = m_proxyMin; break;
    case Qt::Key_End: value = m_proxyMax; break;
    case Qt::Key_Escape:
        // The open list closes; on the closed one Esc goes on to the form (its Cancel).
        if (m_list && m_list->isVisible())
            m_list->hide();
        else
            event->ignore();
        return;
    default: KivControl::keyPressEvent(event); return;
    }
    // qBound needs a minimum no greater than its maximum.
    if (m_proxyMax < m_proxyMin)
        return;
    // Steps past either end stop there: with ten items and item 5 selected, Page Down gives 13,
    // held to 9. At the end already, nothing moves and no Click follows.
    value = qBound(m_proxyMin, value, m_proxyMax);
    if (value != m_proxyValue)
        KeyboardMove(value);
}

void ChkCombo::wheelEvent(QWheelEvent *event)
{
    // Accepting the event also keeps it from passing on to the parent widget.
    event->accept(); // the wheel does not move the selection
}
