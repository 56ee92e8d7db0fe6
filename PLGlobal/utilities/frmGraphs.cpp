/*
 * Collects legend and amount pairs in one shared window and shows them once as a graph. Instance
 * makes the window on demand and keeps it in s_instance, so separate callers add to the same
 * entries. Display must come last: it checks the request, runs the modal loop and then deletes the
 * window, whose destructor clears s_instance for the next use. GraphArea keeps no data of its own
 * and reads type, title and entries from the window at each paint. Form_Resize works out the
 * layout in twips and goes back to pixels when it places the controls.
 */
#include "PLGlobal/utilities/frmGraphs.h"

#include "PLGlobal/clientdata/Utility.h"
#include "PLGlobal/utilities/GraphDrawing.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace {

// Has no parent to delete it, so the window lives until Unload or Display deletes it; the
// destructor sets this back to null.
frmGraphs *s_instance = nullptr;

// The window's design, in twips.
constexpr int ClientWidth = 8445;
constexpr int ClientHeight = 5730;
constexpr int PicLeft = 60;
constexpr int PicTop = 60;
constexpr int MinimumPic = 2500;
constexpr int GraphButtonWidth = 1005;
constexpr int GraphButtonHeight = 405;
constexpr int NoteLeft = 15;
constexpr int NoteHeight = 405;
constexpr int TotalLeft = 105;
constexpr int TotalHeight = 360;

using Utility::TwipsToPixels;
// Gives a double, so that Form_Resize rounds only when it goes back to whole pixels.
double Twips(int pixels) { return pixels * Utility::TwipsPerPixel(); }

// The drawing area: paints the window's entries.
class GraphArea : public QWidget {
public:
    explicit GraphArea(frmGraphs *owner) : QWidget(owner), m_owner(owner) { setObjectName(QStringLiteral("pic")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        GraphDrawing::Draw(painter, size(), m_owner->GraphType(), m_owner->Title(), m_owner->Entries(),
                           Utility::TwipsPerPixel());
    }

private:
    frmGraphs *m_owner;
};

QFont BoldFont(const QString &family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

} // namespace

frmGraphs *frmGraphs::Instance()
{
    if (!s_instance)
        s_instance = new frmGraphs;
    return s_instance;
}

bool frmGraphs::IsLoaded() { return s_instance != nullptr; }

// The destructor clears s_instance; with no window loaded this deletes null, which does nothing.
void frmGraphs::Unload() { delete s_instance; }

frmGraphs::frmGraphs()
{
    setObjectName(QStringLiteral("frmGraphs"));
    setWindowTitle(QStringLiteral("Graphs"));
    setModal(true);
    pic = new GraphArea(this);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setFont(BoldFont(QStringLiteral("MS Sans Serif"), 8.25));
    cmdClose->resize(TwipsToPixels(GraphButtonWidth), TwipsToPixels(GraphButtonHeight));
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setFont(BoldFont(QStringLiteral("MS Sans Serif"), 8.25));
    lblNote->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
    lblNote->setWordWrap(true);
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFont(BoldFont(QStringLiteral("Arial"), 14.25));
    lblTotal->setStyleSheet(QStringLiteral("color: black"));
    lblTotal->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pic->move(TwipsToPixels(PicLeft), TwipsToPixels(PicTop));
    lblNote->move(TwipsToPixels(NoteLeft), 0);
    lblTotal->move(TwipsToPixels(TotalLeft), 0);
    // Accepting only ends exec; Display deletes the window after that, not while the button's
    // click is still being handled.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(TwipsToPixels(ClientWidth), TwipsToPixels(ClientHeight));
    // A hidden window gets its resize event only when it is about to be shown, so the first layout
    // is done here, once the controls exist and have their sizes.
    Form_Resize();
}

frmGraphs::~frmGraphs()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void frmGraphs::Add(const QString &legend, Currency amount) { m_entries.Add(legend, amount); }

bool frmGraphs::Refused() const
{
    if (m_entries.Count() < 2) {
        // Outside debug mode the request is refused without a message.
        if (LibraryState::DebugMode())
            MsgBox(QStringLiteral("You tried to show a graph with less than two points, silly!"), vbCritical,
                   QStringLiteral("ANALYST GOOF!!"));
        return true;
    }
    // Every type but the comparison is a pie, and a pie needs a total.
    if (m_graphType != GraphDrawing::TwoYearComparison && m_entries.Total() == Currency()) {
        MsgBox(QStringLiteral("Graph can not be shown without at least one amount entered. Please enter amounts "
                              "to see the graph."),
               vbInformation);
        return true;
    }
    return false;
}

void frmGraphs::Display(int graphType, const QString &title)
{
    // Set before Refused runs, which reads the type to tell a pie from the comparison.
    m_graphType = graphType;
    m_title = title;
    // exec runs an event loop in which Unload may delete this window; the QPointer is then null
    // and the window is not deleted twice.
    QPointer<frmGraphs> self(this);
    if (!Refused()) {
        lblTotal->setVisible(!lblTotal->text().isEmpty());
        lblNote->setVisible(!lblNote->text().isEmpty());
        Utility::CenterFormInWorkArea(this);
        Form_Resize();
        exec();
    }
    if (self)
        delete self.data();
}

void frmGraphs::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Keeps the drawing area at least 2500 twips each way, the Close button
// under its right edge and the labels beside the button.
void frmGraphs::Form_Resize()
{
    // At 15 twips per pixel the gap is 60. A client area of 8445 x 5730 then gives a drawing area
    // of 8325 x 5145, the button's top at 5265 and its left edge at 7380, which leaves 60 below
    // the button.
    const double g = std::nearbyint(4 * Utility::TwipsPerPixel());
    const double clientWidth = Twips(width());
    const double clientHeight = Twips(height());
    const double left = Twips(pic->x());
    const double top = Twips(pic->y());
    const double buttonHeight = Twips(cmdClose->height());
    const double buttonWidth = Twips(cmdClose->width());
    pic->hide();
    const double picWidth = clientWidth - 2 * left > MinimumPic ? clientWidth - 2 * left : MinimumPic;
    const double picHeight =
        clientHeight - 2 * top > MinimumPic ? clientHeight - top - buttonHeight - 2 * g : MinimumPic;
    pic->resize(TwipsToPixels(picWidth), TwipsToPixels(picHeight));
    const double buttonTop = top + picHeight + g;
    cmdClose->move(TwipsToPixels(left + picWidth - buttonWidth), TwipsToPixels(buttonTop));
    lblTotal->setGeometry(lblTotal->x(), TwipsToPixels(buttonTop), TwipsToPixels(picWidth), TwipsToPixels(TotalHeight));
    // About half a button's width stays free between the note and the Close button.
    lblNote->setGeometry(lblNote->x(), TwipsToPixels(buttonTop), TwipsToPixels(picWidth - 1.5 * buttonWidth), TwipsToPixels(NoteHeight));
    pic->show();
}
