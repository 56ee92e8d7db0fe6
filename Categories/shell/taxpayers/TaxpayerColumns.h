#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

class QListWidget;

// The taxpayer list's two columns: a row's text is the name, a TAB and the
// date (or "chk'd out"); the second column starts at one tab stop of 255
// dialog units (a quarter of the font's average character width each). The
// captions above the list stand at the same places as the rows' texts.
namespace TaxpayerColumns {

int TabStop(const QFontMetrics &metrics);

// Draws a row's two parts at the list's tab stop.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The column captions ("Name", "Last Updated") over `list`.
class Captions : public QWidget {
public:
    Captions(const QStringList &captions, QListWidget *list, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_captions;
    QListWidget *m_list;
};

// Sets the list's row drawing and gives it the width its columns need.
void Apply(QListWidget *list);

} // namespace TaxpayerColumns
