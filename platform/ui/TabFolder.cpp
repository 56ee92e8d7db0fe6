#include "platform/ui/TabFolder.h"

#include "platform/ui/EventBoundary.h"
#include "platform/ui/TextWidths.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {

// A tab: a little lead, the picture's room, a gap, the caption, a trail.
constexpr int PictureSize = 16;
constexpr int Lead = 2;
constexpr int Gap = 2;
constexpr int Trail = 2;
// What a tab of a single row may take beyond its need, shared on both sides.
constexpr int MostExtra = 12;
// The caption's type is made smaller, down to this share, before the tabs
// take a second row.
constexpr qreal SmallestType = 0.75;

} // namespace

// The strip of tabs: each tab as wide as its picture's room and caption need
// (the room is kept while a tab has no picture, so that a picture appearing
// moves no caption and no tab), in one row when the tabs fit (their type made
// a little smaller where that lets them), else as many to a row as fit, each
// row stretched to the strip's width, so that no caption is cut. While the
// folder has the focus its shown tab carries a focus frame.
class TabStrip : public QWidget {
public:
    explicit TabStrip(TabFolder *folder) : QWidget(folder), m_folder(folder)
    {
        setObjectName(QStringLiteral("tabStrip"));
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            if (old == m_folder || now == m_folder)
                update();
        });
    }

    QSize sizeHint() const override
    {
        const QFont type = m_folder->font();
        int width = 0;
        for (int i = 0; i < m_folder->TabCount(); ++i)
            width += naturalWidth(i, type);
        return {width, rowHeight() * qMax(1, rowCount(this->width() > 0 ? this->width() : width))};
    }
    QSize minimumSizeHint() const override { return {widestTab(), sizeHint().height()}; }

    QList<QRect> tabRects() const
    {
        QList<QRect> rects;
        const QList<QList<int>> rows = layOut(width());
        for (int r = 0; r < rows.size(); ++r) {
            int total = 0;
            for (int i : rows[r])
                total += naturalWidth(i);
            // A row of several shares the rest of the strip among its tabs
            // (the last tab takes what rounding leaves); a single row gives
            // each tab a little of it.
            const int spare = qMax(0, width() - total);
            const int extra = rows[r].isEmpty() ? 0 : qMin(MostExtra, spare / int(rows[r].size()));
            int x = 0;
            for (int n = 0; n < rows[r].size(); ++n) {
                const int i = rows[r][n];
                int w = naturalWidth(i);
                if (rows.size() > 1) {
                    w += total > 0 ? spare * naturalWidth(i) / total : 0;
                    if (n == rows[r].size() - 1)
                        w = qMax(w, width() - x);
                } else {
                    w += extra;
                }
                rects.append(QRect(x, r * rowHeight(), w, rowHeight()));
                x += w;
            }
        }
        return rects;
    }

    // The caption's type for the strip's width, then as many rows as needed.
    void fit()
    {
        if (m_fitting)
            return;
        m_fitting = true;
        QFont type = m_folder->font();
        if (width() > 0 && type.pointSizeF() > 0) {
            for (qreal share = 1; share >= SmallestType - 0.001; share -= 0.05) {
                QFont smaller = m_folder->font();
                smaller.setPointSizeF(m_folder->font().pointSizeF() * share);
                if (oneRowWidth(smaller) <= width()) {
                    type = smaller;
                    break;
                }
            }
        }
        if (font() != type)
            setFont(type);
        const int needed = rowHeight() * qMax(1, rowCount(width()));
        if (maximumHeight() != needed)
            setFixedHeight(needed);
        m_fitting = false;
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        fit();
    }
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fit();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QList<QRect> rects = tabRects();
        for (int i = 0; i < rects.size(); ++i) {
            const TabFolder::TabEntry &tab = m_folder->m_tabs[i];
            QRect r = rects[i].adjusted(0, i == m_folder->ActiveTab() ? 0 : 2, -1, -1);
            painter.fillRect(r, tab.back.isValid() ? tab.back : palette().button().color());
            painter.setPen(palette().dark().color());
            painter.drawRect(r);
            // The picture's room and the caption, centred in the tab.
            const int content = PictureSize + Gap + KeptTextWidth(font(), *this, tab.caption);
            int x = r.left() + qMax(Lead, (r.width() - content) / 2);
            if (!tab.picture.isNull()) {
                // At its own size (a picture for a finer screen carries its
                // pixel ratio), centred in the picture's room.
                const QSizeF size = tab.picture.deviceIndependentSize();
                if (size.width() <= PictureSize && size.height() <= PictureSize)
                    painter.drawImage(QPointF(x + (PictureSize - size.width()) / 2,
                                              r.center().y() + 1 - size.height() / 2),
                                      tab.picture);
                else
                    painter.drawImage(QRect(x, r.center().y() - PictureSize / 2, PictureSize, PictureSize),
                                      tab.picture);
            }
            x += PictureSize + Gap;
            QColor fore = tab.fore.isValid() ? tab.fore : palette().buttonText().color();
            if (tab.state != 0)
                fore.setAlpha(110);
            painter.setPen(fore);
            painter.drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                             tab.caption);
            if (i == m_folder->ActiveTab() && m_folder->hasFocus()) {
                QStyleOptionFocusRect focus;
                focus.initFrom(this);
                focus.rect = r.adjusted(2, 2, -2, -2);
                focus.backgroundColor = tab.back.isValid() ? tab.back : palette().button().color();
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
            }
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const QList<QRect> rects = tabRects();
        for (int i = 0; i < rects.size(); ++i) {
            if (rects[i].contains(event->position().toPoint())) {
                if (m_folder->TabState(i) == 0 && i != m_folder->ActiveTab())
                    EventBoundary::Run("TabActivate", [this, i] { m_folder->RequestActiveTab(i); });
                return;
            }
        }
    }

private:
    int rowHeight() const { return qMax(fontMetrics().height(), PictureSize) + 8; }

    int widestTab() const
    {
        int widest = 0;
        for (int i = 0; i < m_folder->TabCount(); ++i)
            widest = qMax(widest, naturalWidth(i));
        return widest;
    }

    int oneRowWidth(const QFont &type) const
    {
        int width = 0;
        for (int i = 0; i < m_folder->TabCount(); ++i)
            width += Lead + PictureSize + Gap + KeptTextWidth(type, *this, m_folder->m_tabs[i].widestCaption) + Trail;
        return width;
    }

    // The tabs of each row, in order.
    QList<QList<int>> layOut(int width) const
    {
        QList<QList<int>> rows;
        int x = 0;
        for (int i = 0; i < m_folder->TabCount(); ++i) {
            const int w = naturalWidth(i);
            if (rows.isEmpty() || (x + w > width && !rows.last().isEmpty())) {
                rows.append(QList<int>());
                x = 0;
            }
            rows.last().append(i);
            x += w;
        }
        return rows;
    }

    int rowCount(int width) const { return int(layOut(width).size()); }

    // The strip tries several sizes of its type on every tab each time it
    // fits: the widths are kept.
    int naturalWidth(int index) const { return naturalWidth(index, font()); }
    int naturalWidth(int index, const QFont &type) const
    {
        return Lead + PictureSize + Gap + KeptTextWidth(type, *this, m_folder->m_tabs[index].caption) + Trail;
    }

    TabFolder *m_folder;
    bool m_fitting = false;
};

TabFolder::TabFolder(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_strip = new TabStrip(this);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_strip);
    layout->addWidget(m_pages, 1);
}

TabFolder::~TabFolder() = default;

int TabFolder::AddTab(const QString &caption)
{
    m_tabs.append(TabEntry{caption, 0, {}, {}, {}, caption});
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("page%1").arg(m_tabs.size() - 1));
    m_pages->addWidget(page);
    // A strip not shown yet is fitted by the resize it gets when shown,
    // to its real width: fitting each added tab to its first width is waste.
    if (!m_strip->testAttribute(Qt::WA_PendingResizeEvent))
        m_strip->fit();
    m_strip->updateGeometry();
    m_strip->update();
    return TabCount() - 1;
}

void TabFolder::SetTab(int index)
{
    if (valid(index))
        m_current = index;
}

void TabFolder::SetActiveTab(int index)
{
    if (!valid(index) || index == m_active)
        return;
    m_active = index;
    m_pages->setCurrentIndex(index);
    m_strip->update();
}

bool TabFolder::RequestActiveTab(int index)
{
    if (!valid(index))
        return false;
    int target = index;
    emit TabActivate(&target);
    if (target < 0 || !valid(target))
        return false;
    SetActiveTab(target);
    emit TabPageShown(target);
    return true;
}

QString TabFolder::TabCaption(int index) const { return valid(index) ? m_tabs[index].caption : QString(); }

void TabFolder::SetTabCaption(int index, const QString &caption)
{
    if (valid(index) && m_tabs[index].caption != caption) {
        TabEntry &tab = m_tabs[index];
        tab.caption = caption;
        if (KeptTextWidth(font(), *this, caption) > KeptTextWidth(font(), *this, tab.widestCaption))
            tab.widestCaption = caption;
        // Only a caption changes what the tabs need: the type and the rows.
        m_strip->fit();
        m_strip->updateGeometry();
        tabChanged(index);
    }
}

int TabFolder::TabState(int index) const { return valid(index) ? m_tabs[index].state : 0; }

void TabFolder::SetTabState(int index, int state)
{
    if (valid(index) && m_tabs[index].state != state) {
        m_tabs[index].state = state;
        tabChanged(index);
    }
}

QColor TabFolder::TabBackColor(int index) const { return valid(index) ? m_tabs[index].back : QColor(); }

void TabFolder::SetTabBackColor(int index, const QColor &color)
{
    if (valid(index) && m_tabs[index].back != color) {
        m_tabs[index].back = color;
        tabChanged(index);
    }
}

QColor TabFolder::TabForeColor(int index) const { return valid(index) ? m_tabs[index].fore : QColor(); }

void TabFolder::SetTabForeColor(int index, const QColor &color)
{
    if (valid(index) && m_tabs[index].fore != color) {
        m_tabs[index].fore = color;
        tabChanged(index);
    }
}

QImage TabFolder::TabPicture(int index) const { return valid(index) ? m_tabs[index].picture : QImage(); }

void TabFolder::SetTabPicture(int index, const QImage &picture)
{
    if (!valid(index))
        return;
    m_tabs[index].picture = picture;
    tabChanged(index);
}

QWidget *TabFolder::Page(int index) const { return valid(index) ? m_pages->widget(index) : nullptr; }

QRect TabFolder::StripGeometry() const { return m_strip->geometry(); }

QRect TabFolder::TabRect(int index) const
{
    const QList<QRect> rects = m_strip->tabRects();
    return index >= 0 && index < rects.size() ? rects[index].translated(m_strip->pos()) : QRect();
}

int TabFolder::NeighbourInUse(int from, int step) const
{
    const int count = TabCount();
    for (int n = 1; n < count; ++n) {
        const int i = ((from + step * n) % count + count) % count;
        if (m_tabs[i].state == 0)
            return i;
    }
    return -1;
}

void TabFolder::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    if (event->key() == Qt::Key_Left)
        step = -1;
    else if (event->key() == Qt::Key_Right)
        step = 1;
    if (step == 0 || m_active < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int target = NeighbourInUse(m_active, step);
    if (target >= 0)
        EventBoundary::Run("TabActivate", [this, target] { RequestActiveTab(target); });
    event->accept();
}

void TabFolder::tabChanged(int index)
{
    m_strip->update();
    emit TabChanged(index);
}
