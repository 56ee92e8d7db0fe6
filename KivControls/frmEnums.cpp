/*
 * Shows a modal list of codes and descriptions read from the database and keeps the code the user
 * picks. One shared dialog serves successive uses, so each use has to set it up again:
 * SetShowCodes, then SetCaption, which resets the dialog through Load, then SetSortListBy, which
 * fills the list, then SetEnumCode to preselect, and Display last. Afterwards m_cancel and
 * m_enumCode hold the outcome. Positions are written in twips and divided down to pixels.
 */
#include "KivControls/frmEnums.h"

#include "KivControls/EnumEntries.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CursorStack.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyledItemDelegate>

namespace {

constexpr int kTwips = 15; // per pixel

QRect Twips(int left, int top, int width, int height)
{
    return QRect(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

// Draws an entry's text before the TAB at the left and the rest at the tab stop.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(const int &tabStop, QObject *parent) : QStyledItemDelegate(parent), m_tabStop(tabStop) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style draws background and selection without text; the two parts are drawn by hand
        // below, since the item style would not place the second at the tab stop.
        opt.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const QRect area = opt.rect.adjusted(2, 0, -2, 0);
        const int tab = int(text.indexOf(EnumEntries::Tab));
        painter->save();
        painter->setPen(opt.palette.color(QPalette::Normal, (opt.state & QStyle::State_Selected)
                                                                ? QPalette::HighlightedText
                                                                : QPalette::Text));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, tab < 0 ? text : text.left(tab));
        if (tab >= 0)
            painter->drawText(area.adjusted(m_tabStop, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text.mid(tab + 1));
        painter->restore();
    }

private:
    // A reference to the dialog's own field, so a tab stop that Load computes later applies
    // without a new delegate. The field must outlive the painting.
    const int &m_tabStop;
};

QPointer<frmEnums> &instance()
{
    // The QPointer turns null if the dialog is destroyed, and Instance then builds a new one.
    static QPointer<frmEnums> dialog;
    return dialog;
}

} // namespace

frmEnums &frmEnums::Instance()
{
    if (!instance())
        instance() = new frmEnums();
    return *instance();
}

// Members are initialised in the order of their declaration, so m_fraSort must be declared before
// m_optSortBy, whose buttons take it as parent. That parent also makes the two buttons exclude
// each other and their positions relative to the frame.
frmEnums::frmEnums()
    : m_lstEnums(new QListWidget(this)), m_lbl{new QLabel(QStringLiteral("Code"), this),
                                               new QLabel(QStringLiteral("Description"), this)},
      m_fraSort(new QGroupBox(QStringLiteral("Sort List By"), this)),
      m_optSortBy{new QRadioButton(QStringLiteral("&Code"), m_fraSort),
                  new QRadioButton(QStringLiteral("&Description"), m_fraSort)},
      m_cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      m_cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmEnums"));
    setWindowTitle(QStringLiteral("Enums"));
    QFont captions(QStringLiteral("Liberation Sans"));
    captions.setPointSizeF(8.25);
    captions.setBold(true);
    setFont(captions);

    m_lstEnums->setObjectName(QStringLiteral("lstEnums"));
    m_lstEnums->setItemDelegate(new TabStopDelegate(m_tabStop, m_lstEnums));
    m_lstEnums->setGeometry(Twips(120, 360, 4335, 2400));
    m_lbl[0]->setGeometry(Twips(180, 120, 615, 195));
    m_lbl[1]->setGeometry(Twips(1170, 120, 1215, 195));
    m_fraSort->setGeometry(Twips(120, 2880, 3015, 615));
    m_optSortBy[0]->setGeometry(Twips(180, 240, 915, 255));
    m_optSortBy[1]->setGeometry(Twips(1260, 240, 1515, 255));
    m_cmdOK->setGeometry(Twips(840, 3600, 1095, 375));
    m_cmdCancel->setGeometry(Twips(2040, 3600, 1095, 375));
    m_cmdOK->setDefault(true);
    setTabOrder(m_lstEnums, m_optSortBy[0]);
    setTabOrder(m_optSortBy[0], m_optSortBy[1]);
    setTabOrder(m_optSortBy[1], m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);
    resize(3780 / kTwips, 4080 / kTwips);
    setSizeGripEnabled(true);

    // Bound to clicked, which setChecked does not emit, so SetSortListBy can check a button
    // without filling the list twice.
    for (int i = 0; i < 2; ++i)
        connect(m_optSortBy[i], &QRadioButton::clicked, this, [this, i] { FillList(i, true); });
    connect(m_lstEnums, &QListWidget::currentRowChanged, this, [this] { SelectionMoved(); });
    connect(m_lstEnums, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { Choose(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmEnums::reject);
}

void frmEnums::SetShowCodes(bool show)
{
    m_showCodes = show;
}

// More than a title: Load empties the list and unchecks the sort options, and it reads
// m_showCodes. Call this after SetShowCodes and before SetSortListBy.
void frmEnums::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
    Load();
}

void frmEnums::Load()
{
    // Dialog units: a quarter of the font's average character width.
    const QFontMetrics metrics(m_lstEnums->font());
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double unit = metrics.horizontalAdvance(sample) / 52.0 / 4.0;
    // With letters 8 pixels wide on average the unit is 2, so the tab stop lies at 90 pixels.
    // Without codes it lies at 2000, which pushes the part after the TAB out of view.
    m_tabStop = int(std::lround((m_showCodes ? 45 : 1000) * unit));
    m_fraSort->setVisible(m_showCodes);
    m_lbl[0]->setVisible(m_showCodes);
    m_lbl[1]->setVisible(m_showCodes);
    for (QRadioButton *option : m_optSortBy) {
        // An exclusive button cannot be unchecked while it is the checked one of its group, so
        // exclusivity is lifted for the moment.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    m_lstEnums->clear();
    m_maxTextWidth = 0;
    resize(3780 / kTwips, 4080 / kTwips);
    // Called outright because a resize to the current size sends no resize event, though showing
    // or hiding the codes changes the layout.
    LayoutControls();
}

void frmEnums::SetSortListBy(int order)
{
    if (order == 0 || order == 1)
        m_optSortBy[order]->setChecked(true);
    FillList(order, false);
}

void frmEnums::FillList(int order, bool keepCode)
{
    m_sortListBy = m_showCodes ? order : 1;
    CursorGuard hourglass;
    const std::shared_ptr<Recordset> rows =
        EnumEntries::open(Database, EnumEntries::listQuery(StateCode, TableName, order == 1));
    // A query that does not open leaves the entries already listed as they are.
    if (!rows)
        return;

    QList<EnumEntries::Row> read;
    for (; !rows->Eof(); rows->MoveNext())
        read.append({rows->value(QStringLiteral("Enum Code")).toString(),
                     rows->value(QStringLiteral("Enum Text")).toString()});
    rows->Close();

    const QFontMetrics metrics(font());
    const auto widthOf = [&metrics](const QString &line) { return metrics.horizontalAdvance(line) * kTwips; };
    const QList<EnumEntries::Entry> entries = EnumEntries::build(read, m_showCodes, widthOf, m_maxTextWidth);

    {
        // Emptying the list would otherwise report a row change, and SelectionMoved would wipe
        // m_enumCode before the keepCode step below can select it again.
        const QSignalBlocker quiet(m_lstEnums);
        m_lstEnums->clear();
        for (const EnumEntries::Entry &entry : entries) {
            auto *item = new QListWidgetItem(entry.text, m_lstEnums);
            // Remembers which row carries the code for this entry, so that SelectionMoved can look
            // it up from any row of it.
            item->setData(Qt::UserRole, entry.headIndex);
        }
        m_lstEnums->setCurrentRow(-1);
    }
    if (keepCode)
        SetEnumCode(m_enumCode);
}

QString frmEnums::ListItemCode(int index) const
{
    const QListWidgetItem *item = m_lstEnums->item(index);
    return item ? EnumEntries::itemCode(item->text(), m_showCodes) : QString();
}

void frmEnums::SetEnumCode(const QString &code)
{
    m_enumCode = code;
    if (code.isEmpty())
        return;
    // Row 0 is skipped here, as SelectionMoved counts it as no choice. A code that is not found
    // stays in m_enumCode with the selection unchanged.
    for (int i = 1; i < m_lstEnums->count(); ++i) {
        if (ListItemCode(i) == code) {
            m_lstEnums->setCurrentRow(i);
            m_lstEnums->scrollToItem(m_lstEnums->item(i), QAbstractItemView::PositionAtTop);
            // Needed when the row was already current, since no change signal comes then.
            SelectionMoved();
            return;
        }
    }
}

void frmEnums::SelectionMoved()
{
    const int row = m_lstEnums->currentRow();
    // The code is read from the head row: if row 5 stores head index 4, row 4 supplies it.
    m_enumCode = row > 0 ? ListItemCode(m_lstEnums->item(row)->data(Qt::UserRole).toInt()) : QString();
}

void frmEnums::Choose()
{
    // Accepting with no row or row 0 current is allowed and yields an empty code with m_cancel
    // false.
    SelectionMoved();
    m_cancel = false;
    done(QDialog::Accepted);
}

// Also reached by Escape and by closing the window, which QDialog routes here, so each of these
// counts as Cancel.
void frmEnums::reject()
{
    m_cancel = true;
    m_enumCode.clear();
    QDialog::reject();
}

void frmEnums::Display()
{
    const int frameTwips = TwipsOf(frameGeometry().width() - width());
    // Outer width needed in twips: with no frame, the list at 120 and a widest text of 3000, it is
    // 240 + 3000 + 1350 = 4590, or 306 pixels. The dialog is widened to that, up to the screen's
    // width, and never narrowed.
    const int wanted = frameTwips + 2 * TwipsOf(m_lstEnums->x()) + m_maxTextWidth + 1350;
    const int outer = TwipsOf(frameGeometry().width());
    if (wanted > outer) {
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const int screenTwips = TwipsOf(screen->geometry().width());
        const int target = std::min(wanted, screenTwips);
        // The target includes the window frame but resize sets the inner width, so the frame is
        // taken off.
        resize(target / kTwips - (frameGeometry().width() - width()), height());
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // Blocks until the dialog is closed, so the list and preselection must be ready before.
    exec();
}

void frmEnums::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
}

void frmEnums::LayoutControls()
{
    // The list's left edge serves as the margin everywhere. Each step builds on the one before: in
    // a dialog 252 wide with margin 8 and buttons of 73, Cancel goes to 171 and OK to 171 - 73 - 8
    // = 90.
    const int m = m_lstEnums->x();
    const int threshold = 3500 / kTwips;
    if (width() > threshold) {
        m_lstEnums->resize(width() - 2 * m, m_lstEnums->height());
        m_fraSort->resize(m_lstEnums->width(), m_fraSort->height());
        m_cmdCancel->move(width() - m_cmdCancel->width() - m, m_cmdCancel->y());
        m_cmdOK->move(m_cmdCancel->x() - m_cmdOK->width() - m, m_cmdOK->y());
    }
    // Worked from the bottom up, the list last, as it takes what remains. At or below the
    // threshold of 233 pixels the controls stay put, which keeps the list from shrinking to
    // nothing.
    if (height() > threshold) {
        m_cmdOK->move(m_cmdOK->x(), height() - m_cmdOK->height() - m);
        m_cmdCancel->move(m_cmdCancel->x(), m_cmdOK->y());
        m_fraSort->move(m_fraSort->x(), m_cmdOK->y() - m_fraSort->height() - m);
        // With the sort frame hidden, the list extends down to the buttons.
        const int bottom = m_showCodes ? m_fraSort->y() : m_cmdOK->y();
        m_lstEnums->resize(m_lstEnums->width(), bottom - m_lstEnums->y() - m);
    }
}
