#pragma once

#include <QStyledItemDelegate>

class Spread;

// Edits and paints the cells of a Spread by their kind: a line edit for text,
// number, date and picture-mask cells (the mask as an input mask), a list for
// combo-box cells, a push button face for button cells.
class SpreadDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit SpreadDelegate(Spread *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The input mask of a picture mask: "9" a digit place, "/" makes the
    // character after it literal ("99//99//99" is two digits, "/", ...).
    static QString InputMaskOf(const QString &picMask);
    // A mask ending in a two-digit year ("99//99//99") whose editor also
    // takes the year's century, so that no typed digit of a year is lost.
    static bool TakesCentury(const QString &picMask);
    // A month/day or month/year mask ("99//99") whose editor takes the
    // text as typed, up to a whole date ("12/2001", "05202001"): the cell
    // check reads its parts, so no typed year is cut to two places.
    static bool TakesWholeDate(const QString &picMask);

private:
    void endByEnter(QWidget *editor);

    Spread *m_grid;
};
