#pragma once

#include <QFont>
#include <QLayout>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QString>

class QWidget;

namespace FormKit {

// The rows of a panel or of a frame on it: a caption at the left, wrapped to
// the caption column's width and as high as its lines, and beside it the
// row's field (a control at its own width, with any controls that join it,
// such as a question's Details button); or one widget across the whole width
// (a note, a check box). The fields of every row start at one column, which
// leaves the fields' widest room. Where the width is too small for a caption
// column beside the fields, each caption stands above its field.
//
// The height follows the width, so a scroll area around the panel shows
// every line of every caption.
class PanelRows : public QLayout {
public:
    explicit PanelRows(QWidget *parent = nullptr);
    ~PanelRows() override;

    // A caption (may be null) with its field, at the field's preferred
    // width (0: the width its size hint asks for).
    void AddRow(QWidget *caption, QWidget *field, int fieldWidth = 0);
    // A widget that joins the last row's field, after what it holds.
    void AddBeside(QWidget *widget, int width = 0);
    // A widget across the whole width.
    void AddWide(QWidget *widget);

    // The room the fields are given: at least the widest field of these
    // rows; panels give every frame on them the widest field of the panel,
    // so that their fields line up.
    void SetFieldColumn(int width);
    // The widest field of these rows, each at its preferred width.
    int WidestField() const;

    // The caption column counts this caption as showing `text`, whatever it
    // shows: a caption that follows an item's name ("Detailed information
    // for Emily:") wraps within the column and never moves the fields.
    static void MeasureCaptionAs(QWidget *caption, const QString &text);

    // QLayout
    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    struct Part {
        QLayoutItem *item = nullptr;
        int width = 0; // preferred; 0: the size hint's
    };
    // Heights by width, for the last few widths asked for.
    struct Heights {
        QList<QPoint> known; // x: width, y: height
        int Find(int width) const; // -1 when not known
        void Add(int width, int height);
    };
    // A label caption's widths and heights, kept while it shows the same
    // text the same way: measuring wrapped text is the costly part of a layout.
    struct CaptionMeasures {
        QString text;
        QFont font;
        QMargins margins;
        QSize least;
        QSize most;
        int margin = 0;
        int indent = 0;
        int dpi = 0;
        bool wrap = false;
        bool known = false;
        int oneLine = -1;
        Heights heights;
    };
    struct Row {
        QLayoutItem *caption = nullptr;
        QList<Part> field;
        bool wide = false;
        mutable CaptionMeasures measures;
    };
    struct Columns {
        int caption = 0; // 0: captions stand above their fields
        int field = 0;
    };

    Columns ColumnsFor(int width) const;
    // Lays the rows out in a width (moving the widgets when `place`); the height used.
    int Arrange(const QRect &area, bool place) const;
    int HorizontalGap() const;
    int VerticalGap() const;
    static int Height(QLayoutItem *item, int width);
    static int CaptionHeight(const Row &row, int width);
    static int CaptionWidth(const Row &row);
    static int PreferredWidth(const Part &part);
    int FieldWidth(const Row &row) const;
    int WidestCaption() const;
    int Character() const;

    QList<Row> m_rows;
    QList<QLayoutItem *> m_items; // every item, in the order added
    int m_fieldColumn = 0;
    mutable Heights m_heights; // dropped on invalidate()
};

} // namespace FormKit
