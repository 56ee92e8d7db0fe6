#include "platform/ui/TabFolder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int PictureSize = 16;
constexpr int Padding = 8;

} // namespace

// The strip of tabs: each tab as wide as its picture and caption need, as
// many to a row as fit, each row stretched to the strip's width; a strip too
// narrow for one row takes more rows, so that no caption is cut.
class TabStrip : public QWidget {
public:
    explicit TabStrip(TabFolder *folder) : QWidget(folder), m_folder(folder)
    {
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        int width = 0;
        for (int i = 0; i < m_folder->TabCount(); ++i)
            width += naturalWidth(i);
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
            // A row shorter than the strip shares the rest among its tabs; the
            // last tab takes what rounding leaves.
            const int spare = rows.size() > 1 ? qMax(0, width() - total) : 0;
            int x = 0;
            for (int n = 0; n < rows[r].size(); ++n) {
                const int i = rows[r][n];
                int w = naturalWidth(i) + (total > 0 ? spare * naturalWidth(i) / total : 0);
                if (rows.size() > 1 && n == rows[r].size() - 1)
                    w = qMax(w, width() - x);
                rects.append(QRect(x, r * rowHeight(), w, rowHeight()));
                x += w;
            }
        }
        return rects;
    }

protected:
public:
    // As many rows as the strip's width needs.
    void fitHeight()
    {
        const int needed = rowHeight() * qMax(1, rowCount(width()));
        if (maximumHeight() != needed)
            setFixedHeight(needed);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        fitHeight();
    }
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fitHeight();
    }

protected:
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
            int x = r.left() + Padding / 2;
            if (!tab.picture.isNull()) {
                const QRect picture(x, r.center().y() - PictureSize / 2, PictureSize, PictureSize);
                painter.drawImage(picture, tab.picture);
                x += PictureSize + 2;
            }
            QColor fore = tab.fore.isValid() ? tab.fore : palette().buttonText().color();
            if (tab.state != 0)
                fore.setAlpha(110);
            painter.setPen(fore);
            painter.drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                             tab.caption);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const QList<QRect> rects = tabRects();
        for (int i = 0; i < rects.size(); ++i) {
            if (rects[i].contains(event->position().toPoint())) {
                if (m_folder->TabState(i) == 0 && i != m_folder->ActiveTab())
                    m_folder->RequestActiveTab(i);
                return;
            }
        }
    }

private:
    int rowHeight() const { return qMax(fontMetrics().height(), PictureSize) + Padding; }

    int widestTab() const
    {
        int widest = 0;
        for (int i = 0; i < m_folder->TabCount(); ++i)
            widest = qMax(widest, naturalWidth(i));
        return widest;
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

    int naturalWidth(int index) const
    {
        const TabFolder::TabEntry &tab = m_folder->m_tabs[index];
        int width = fontMetrics().horizontalAdvance(tab.caption) + Padding * 2;
        if (!tab.picture.isNull())
            width += PictureSize + 2;
        return width;
    }

    TabFolder *m_folder;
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
    m_tabs.append(TabEntry{caption, 0, {}, {}, {}});
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("page%1").arg(m_tabs.size() - 1));
    m_pages->addWidget(page);
    m_strip->fitHeight();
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
        m_tabs[index].caption = caption;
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
        RequestActiveTab(target);
    event->accept();
}

void TabFolder::tabChanged(int index)
{
    m_strip->fitHeight();
    m_strip->updateGeometry();
    m_strip->update();
    emit TabChanged(index);
}
