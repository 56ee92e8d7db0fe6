#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class QStackedWidget;
class TabStrip;

// A tab control whose tab changes can be refused: a strip of tabs, each with
// its caption, state, colours and picture, over a stack of pages (one page
// per tab). A change asked for by the user (click, keys) or by
// RequestActiveTab first emits TabActivate with the target; a handler that
// sets the target to -1 cancels the change. After a change TabPageShown
// tells which tab is now shown.
//
// Tab states: 0 in use (selectable), 1 not in use (shown greyed, not
// selectable by the user; the program may still make it active).
class TabFolder : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tab READ Tab WRITE SetTab)
    Q_PROPERTY(int ActiveTab READ ActiveTab)
    Q_PROPERTY(int TabCount READ TabCount)

public:
    explicit TabFolder(QWidget *parent = nullptr);
    ~TabFolder() override;

    // Adds a tab with an empty page; its index.
    int AddTab(const QString &caption);
    int TabCount() const { return int(m_tabs.size()); }

    // The tab that the per-tab members without an index act on.
    int Tab() const { return m_current; }
    void SetTab(int index);

    // The shown tab; -1 while there is none.
    int ActiveTab() const { return m_active; }
    // Shows the tab at once, without asking or telling the handlers.
    void SetActiveTab(int index);
    // Asks the handlers (TabActivate), then shows the tab and emits
    // TabPageShown. False when a handler cancelled or the index is invalid.
    bool RequestActiveTab(int index);

    // Per-tab properties; an index out of range reads empty and sets nothing.
    QString TabCaption(int index) const;
    void SetTabCaption(int index, const QString &caption);
    int TabState(int index) const;
    void SetTabState(int index, int state);
    QColor TabBackColor(int index) const;
    void SetTabBackColor(int index, const QColor &color);
    QColor TabForeColor(int index) const;
    void SetTabForeColor(int index, const QColor &color);
    QImage TabPicture(int index) const;
    void SetTabPicture(int index, const QImage &picture);

    // The next (step 1) or previous (step -1) tab in use (state 0) after
    // from, wrapping around; -1 when no other tab is in use.
    int NeighbourInUse(int from, int step) const;

    // The page of a tab: the area under the strip while that tab is shown.
    QWidget *Page(int index) const;
    // The strip's area, and one tab's area, in the folder's coordinates.
    QRect StripGeometry() const;
    QRect TabRect(int index) const;

    // Help context number of the control (F1), 0 for none.
    int HelpContextID() const { return m_helpContext; }
    void SetHelpContextID(int id) { m_helpContext = id; }

signals:
    // Before a change: set *target to -1 to refuse it.
    void TabActivate(int *target);
    void TabPageShown(int index);
    // A tab's look changed (colours, picture, caption or state).
    void TabChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TabStrip;
    struct TabEntry {
        QString caption;
        int state = 0;
        QColor back;
        QColor fore;
        QImage picture;
        // The widest caption the tab has shown: the strip's type is fitted
        // to it, so that a caption changing back and forth keeps the type.
        QString widestCaption;
    };
    bool valid(int index) const { return index >= 0 && index < TabCount(); }
    void tabChanged(int index);

    QList<TabEntry> m_tabs;
    int m_current = 0;
    int m_active = -1;
    int m_helpContext = 0;
    TabStrip *m_strip = nullptr;
    QStackedWidget *m_pages = nullptr;
};
