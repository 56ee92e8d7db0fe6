/*
 * Runs the K-1 entry form for a partnership or an S corporation, the entity type choosing the
 * specification. The constructor lifts the K-1 lines out of the declared layout and places them on
 * a picture that slides behind a window. Scroll positions are kept in twips and become pixels
 * through m_scale only when widgets are placed, so BuildLines must run before any scrolling. The
 * scroll bar, a focus change, a load and a change of item all end in MovePicture. New K-1s get
 * their number here, and both variants of the form are registered at the end.
 */
#include "Categories/deductions/frmPartner.h"

#include "Categories/deductions/K1Scroll.h"
#include "Categories/deductions/PartnerSpecs.h"
#include "Categories/formkit/ControlFactory.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/formkit/RepeatedList.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/EntryGate.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

using namespace FormKit;

namespace {

// The dots that lead a K-1 line's caption to its box label.
class K1DotLeader : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics(font());
        // At least 1, because the step is a divisor and the loop's increment.
        const int step = std::max(1, metrics.horizontalAdvance(QStringLiteral(". ")));
        const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
        // Starting at the remainder ties the dots to the right edge: with a width of 103 and a
        // step of 6 they stand at 1, 7 and so on up to 97. BuildLines ends the leaders at a common
        // place, so the dots line up from line to line though the captions differ in length.
        for (int x = width() % step; x + step <= width() + 1; x += step)
            painter.drawText(x, baseline, QStringLiteral("."));
    }
};

// The window the K-1 lines' picture moves behind: its vertical scroll bar
// moves the picture as the form says; where the window is narrower than
// the lines, a horizontal bar shows their right part, below a view of the
// lines' own height.
class K1LinesWindow : public QAbstractScrollArea {
public:
    explicit K1LinesWindow(QWidget *parent) : QAbstractScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Sideways only: a part keeps its y, which MovePicture sets for the picture, just as
        // MovePicture keeps the x set here.
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            for (QWidget *part : m_parts)
                part->move(-value, part->y());
        });
    }

    // The lines' width and the view's height; the parts moved sideways.
    void SetContent(int width, int viewHeight, const QList<QWidget *> &parts)
    {
        m_width = width;
        m_viewHeight = viewHeight;
        m_parts = parts;
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        setMaximumWidth(width + extent);
        setFixedHeight(viewHeight + extent);
        Fit();
    }

    QSize sizeHint() const override { return {maximumWidth(), height()}; }
    // Twelve characters is all the window insists on, so a narrow form can squeeze it and the
    // horizontal bar takes over.
    QSize minimumSizeHint() const override { return {std::min(maximumWidth(), 12 * fontMetrics().averageCharWidth()), height()}; }

protected:
    // Left empty because the valueChanged connections of the two bars move the parts; scrolling
    // here as well would move them twice.
    void scrollContentsBy(int, int) override {}
    void resizeEvent(QResizeEvent *event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        Fit();
    }

private:
    void Fit()
    {
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int room = width() - extent;
        const bool narrow = m_width > room;
        QScrollBar *across = horizontalScrollBar();
        across->setRange(0, std::max(0, m_width - room));
        across->setPageStep(std::max(1, room));
        setHorizontalScrollBarPolicy(narrow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // The window keeps its height: the bar's room stays empty while it is not needed.
        setViewportMargins(0, 0, 0, narrow ? 0 : extent);
    }

    int m_width = 0;
    int m_viewHeight = 0;
    QList<QWidget *> m_parts;
};

// Any type but S gets the partnership form. The constructor reduces m_entityType by the same test,
// so the specification and the stored type agree.
const FormSpec &SpecFor(const QString &entityType)
{
    return entityType == QLatin1String("S") ? Deductions::frmPartnerSSpec() : Deductions::frmPartnerSpec();
}

QString AmountKey(int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(Deductions::K1AmountBox)).arg(index); }

} // namespace

frmPartner::frmPartner(const QString &entityType, QWidget *parent)
    : DeclaredDetailForm(SpecFor(entityType), parent), m_entityType(entityType == QLatin1String("S") ? "S" : "P")
{
    setObjectName(QStringLiteral("frmPartner"));
    BuildLines();
    if (auto *shelter = ControlAs<YesNo>(QStringLiteral("oppEnterTaxNo")))
        connect(shelter, &YesNo::Click, this, [this, shelter](bool *cancel) {
            // A change already cancelled, or one to Yes, needs no question about the number.
            if (*cancel || shelter->Value() == KivControls::Yes)
                return;
            Guarded("oppEnterTaxNo_Click", [&] { *cancel = !ConfirmShelterNumberGoes(); });
        });
    // Leaving the name shows its beginning.
    if (QWidget *name = Control(QStringLiteral("txtPartnershipName")))
        name->installEventFilter(this);
    connect(&EntryGate::Instance(), &EntryGate::FocusMoved, this, [this](QWidget *, QWidget *now) {
        // The focus may sit in a child of an amount box, hence isAncestorOf as well as the direct
        // comparison.
        for (int i = 0; now && i < m_boxes.size(); ++i)
            if (m_boxes[i] && (m_boxes[i] == now || m_boxes[i]->isAncestorOf(now)))
                Guarded("sicrOrdInc_GotFocus", [&] { ScrollFieldIntoView(i); });
    });
}

// The K-1 lines leave the rows of their frame for a picture of fixed
// geometry: per line a caption, a dot leader, a box label and the amount
// box, 300 twips apart; the picture moves behind a window of its own
// beside the scroll bar. Twips become pixels by the box height, so a line
// is as high as its box.
void frmPartner::BuildLines()
{
    auto *frame = qobject_cast<QGroupBox *>(Frame(QStringLiteral("impFrame")));
    if (!frame)
        return;
    const bool sCorporation = m_entityType == QLatin1String("S");
    struct Placed {
        QLabel *caption;
        QWidget *box;
        QString boxLabel;
        int row;
    };
    QList<Placed> placed;
    int box = 0;
    for (const Deductions::K1Line &line : Deductions::K1Lines()) {
        const int row = sCorporation ? line.sRow : line.row;
        if (!line.field) {
            // The headings are told apart by the partnership row, 3 being the portfolio heading,
            // on the S form too, although its own row is what places them.
            auto *heading = ControlAs<QLabel>(line.row == 3 ? QStringLiteral("lblPortfolio") : QStringLiteral("lblInterest"));
            if (heading)
                placed.append({heading, nullptr, QString(), row});
            continue;
        }
        // The number advances for every line with a field, even one this form leaves out, because
        // it is part of the control's name. m_boxes and m_boxTops get an entry in the same pass,
        // so an index means the same box throughout; the null for an omitted line makes
        // ScrollFieldIntoView ignore it.
        const QString key = AmountKey(box++);
        QWidget *amount = Control(key);
        m_boxes.append(row < 0 ? nullptr : amount);
        m_boxTops.append(row * K1Scroll::LinePitch);
        if (row < 0)
            continue;
        placed.append({Label(key), amount,
                       QLatin1String(sCorporation && line.sBoxLabel ? line.sBoxLabel : line.boxLabel), row});
    }
    int rows = 0;
    int boxHeight = 0;
    int captionWidth = 0;
    int boxWidth = 0;
    for (const Placed &line : placed) {
        // The highest row counts, not the number of lines, so gaps between rows keep their space.
        rows = std::max(rows, line.row + 1);
        if (line.caption) {
            line.caption->setWordWrap(false);
            captionWidth = std::max(captionWidth, line.caption->sizeHint().width());
        }
        if (line.box) {
            // An amount box has no size hint: the height it gave itself, at least a line of text.
            boxHeight = std::max({boxHeight, line.box->height(), line.box->fontMetrics().height() + 6});
            if (const ControlSpec *spec = Spec().Control(line.box->objectName() + QStringLiteral("(%1)").arg(line.box->property("Index").toInt())))
                boxWidth = std::max(boxWidth, PreferredWidth(*spec, line.box));
        }
    }
    // A line is a box and a little room.
    m_scale = std::max(1.0 / 15, double(boxHeight + 4) / K1Scroll::LinePitch);
    m_height = K1Scroll::PictureHeight(rows);
    // Rounds to the nearest pixel. With a line pitch of 300 and a box 21 high the scale is 25 /
    // 300, so row 2 at 600 twips lands at pixel 50.
    const auto px = [this](int twips) { return int(twips * m_scale + 0.5); };

    const QFontMetrics metrics(font());
    int labelWidth = 0;
    for (const Placed &line : placed)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(line.boxLabel));
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const int labelLeft = gap + captionWidth + 6 * gap;
    const int boxLeft = labelLeft + labelWidth + 2 * gap;
    const int pictureWidth = boxLeft + boxWidth + gap;

    frame->setTitle(QString());
    auto *window = new K1LinesWindow(frame);
    window->setObjectName(QStringLiteral("picK1Window"));
    QWidget *view = window->viewport();
    m_window = view;
    m_picture = new QWidget(view);
    m_picture->setObjectName(QStringLiteral("picK1Partner"));
    m_picture->setAutoFillBackground(true);
    m_bar = window->verticalScrollBar();
    m_bar->setObjectName(QStringLiteral("vscrK1"));
    m_bar->setRange(0, K1Scroll::BarMaximum);
    m_bar->setSingleStep(K1Scroll::BarSmallStep);
    m_bar->setPageStep(K1Scroll::BarLargeStep);
    m_bar->setFocusPolicy(Qt::NoFocus);
    auto *heading = new QLabel(Spec().panels.front().frames.back().caption, view);
    heading->setObjectName(QStringLiteral("lblDetailedInfo"));
    heading->setGeometry(0, 0, pictureWidth, px(K1Scroll::RestTop));
    m_picture->setGeometry(0, px(K1Scroll::RestTop), pictureWidth, px(m_height));
    window->SetContent(pictureWidth, px(K1Scroll::WindowHeight), {heading, m_picture});
    // The heading was created later and would lie on top. Raised, the picture with its filled
    // background covers the heading as it moves up.
    m_picture->raise();

    QLayout *rowsLayout = frame->layout();
    for (const Placed &line : placed) {
        const int top = px(line.row * K1Scroll::LinePitch);
        const int height = boxHeight;
        // Taken out of the layout first, so that the layout no longer sets the geometry given
        // below.
        for (QWidget *widget : {static_cast<QWidget *>(line.caption), line.box})
            if (widget && rowsLayout)
                rowsLayout->removeWidget(widget);
        if (line.caption) {
            line.caption->setParent(m_picture);
            const int captionHeight = line.caption->sizeHint().height();
            line.caption->setGeometry(gap, top + (height - captionHeight) / 2, line.caption->sizeHint().width(),
                                      captionHeight);
            // setParent hides a widget, so it has to be shown again.
            line.caption->show();
        }
        if (!line.box)
            continue;
        const int captionEnd = gap + (line.caption ? line.caption->sizeHint().width() : 0) + gap / 2;
        auto *dots = new K1DotLeader(m_picture);
        dots->setObjectName(QStringLiteral("linDots"));
        dots->setGeometry(captionEnd, top, std::max(0, labelLeft - gap - captionEnd), height);
        auto *boxLabel = new QLabel(line.boxLabel, m_picture);
        boxLabel->setObjectName(QStringLiteral("lblBox"));
        boxLabel->setGeometry(labelLeft, top, labelWidth + gap, height);
        boxLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        line.box->setParent(m_picture);
        line.box->setGeometry(boxLeft, top, boxWidth, height);
        line.box->show();
    }
    if (rowsLayout) {
        auto *holder = new QWidget(frame);
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(window);
        row->addStretch();
        rowsLayout->addWidget(holder);
    }
    connect(m_bar, &QScrollBar::valueChanged, this,
            [this](int value) { MovePicture(K1Scroll::TopForValue(value, m_height, K1Scroll::WindowHeight, m_bar->maximum())); });
    m_top = K1Scroll::RestTop;
}

void frmPartner::MovePicture(int top)
{
    // m_top holds the twips and not the rounded pixels, so repeated moves add up no error. The
    // rounding below goes away from zero for negative tops: at a scale of 1/12, -100 twips is
    // -8.33 and becomes -8, where adding 0.5 would give -7.
    m_top = top;
    if (m_picture)
        m_picture->move(m_picture->x(), int(top * m_scale + (top < 0 ? -0.5 : 0.5)));
}

void frmPartner::ResetScroll()
{
    // Moved directly as well, because setValue on a bar already at its minimum emits no signal.
    MovePicture(K1Scroll::RestTop);
    if (m_bar)
        m_bar->setValue(m_bar->minimum());
}

// ScrollFieldIntoView: the picture moves to show the box, and the scroll
// bar follows (its change moving the picture once more).
void frmPartner::ScrollFieldIntoView(int box)
{
    if (!m_bar || box < 0 || box >= m_boxes.size() || !m_boxes[box])
        return;
    const K1Scroll::Position to = K1Scroll::IntoView(m_boxTops[box], K1Scroll::BoxHeight, m_top, m_height, m_bar->value(),
                                                     K1Scroll::WindowHeight, m_bar->minimum(), m_bar->maximum());
    MovePicture(to.top);
    m_bar->setValue(to.value);
}

// Every control without a help topic of its own gets the form's.
void frmPartner::Load()
{
    for (QWidget *control : Controls())
        if (control->property("HelpContextID").toInt() == 0)
            control->setProperty("HelpContextID", Spec().helpId);
    DeclaredDetailForm::Load();
    ResetScroll();
}

// A K-1 opens with its first lines in view, whatever scroll position the previous one left.
void frmPartner::ItemShown(RepeatedList &) { ResetScroll(); }

// A new K-1 is numbered after the highest of the file, in both tables.
void frmPartner::ItemAdded(RepeatedList &list)
{
    auto last = ClientData().CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT DISTINCT [Entity] FROM [K-1 Data] ORDER BY [Entity] DESC"), dbOpenSnapshot);
    // The descending order puts the highest number first: after 7 comes 8, and an empty table
    // gives 1. Gaps below the highest number are not refilled.
    const qint32 next = last->Eof() ? 1 : qint32(Val(FieldText(last->value(0)))) + 1;
    last->Close();
    Recordset &rs = *list.DataControl()->Recordset();
    // Both tables have an Entity field, so the names are qualified, and the two must receive the
    // same number to stay one K-1.
    rs.setValue(QStringLiteral("[K-1 Data].[Entity]"), Variant(next));
    rs.setValue(QStringLiteral("[K-1 Data2].[Entity]"), Variant(next));
}

// Turning the tax shelter question away from Yes with a number entered
// asks before the number goes.
bool frmPartner::ConfirmShelterNumberGoes()
{
    // True means the answer may change, which includes the case of no number to lose.
    auto *number = ControlAs<QLineEdit>(QStringLiteral("txtEnterTaxNo"));
    if (!number || number->text().isEmpty())
        return true;
    // No is the default button, so a hasty Enter keeps the number.
    if (MsgBox(QStringLiteral("Are you sure that you want to delete the Tax shelter number that is entered?"),
               vbYesNo | vbQuestion | vbDefaultButton2) != vbYes)
        return false;
    number->clear();
    return true;
}

bool frmPartner::eventFilter(QObject *watched, QEvent *event)
{
    // Putting the cursor at 0 scrolls a name longer than its box back to the start; the event
    // still goes on to the base class.
    if (event->type() == QEvent::FocusOut)
        if (auto *name = qobject_cast<QLineEdit *>(watched))
            name->setCursorPosition(0);
    return DeclaredDetailForm::eventFilter(watched, event);
}

void SupplyPartnerForms()
{
    // The inner function keeps only the pointer, which works because both types passed below are
    // string literals that last as long as the program. The form's parent is the opener's
    // top-level window, or none without an opener.
    const auto maker = [](const char *entityType) {
        return [entityType](QWidget *opener) {
            return std::make_unique<frmPartner>(QLatin1String(entityType), opener ? opener->window() : nullptr);
        };
    };
    DetailForms::Supply(Deductions::frmPartnerSpec(), maker("P"));
    DetailForms::Supply(Deductions::frmPartnerSSpec(), maker("S"));
}
