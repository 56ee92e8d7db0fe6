/*
 * Shows a modal list of questions read from the current database and writes the chosen answers
 * back on OK. The constructor makes the fixed controls and row 0; Display fills one row per shown
 * record, adds further rows as it goes, sizes the columns and then blocks in exec. The scroll
 * bar's value is the index of the top row, and scrolling by bar or by focus ends in
 * vscrCheckList_Change, which moves and cuts the sheet. SaveAnswers walks the records again and
 * pairs them with the boxes by position alone, so both walks must give the same rows in the same
 * order.
 */
#include "PLGlobal/utilities/frmChecklist.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/ChecklistItems.h"
#include "platform/dao/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Design measures are twips, 15 to a pixel.
int Px(int twips) { return twips / 15; }

using LibraryState::Store;

// The first y below the widget, one more than QRect::bottom() gives.
int Bottom(const QWidget *w) { return w->y() + w->height(); }

} // namespace

// An answer is stored as its index here, so "Sending later" is stored as 2. Reordering or
// inserting entries would change the meaning of answers already stored.
const QStringList frmChecklist::Answers = {
    QStringLiteral("Sending now"),     QStringLiteral("Sent previously"),   QStringLiteral("Sending later"),
    QStringLiteral("Not sending"),     QStringLiteral("Not applicable"),    QStringLiteral("Not yet received"),
    QStringLiteral("On file with Preparer"), QStringLiteral("Other")};

frmChecklist::frmChecklist(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChecklist"));
    setWindowTitle(QStringLiteral("Checklist"));
    setModal(true);
    setFixedSize(Px(8970), Px(6270));

    Label1 = new QLabel(QStringLiteral("Please answer the following items by selecting from the drop down list."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Px(335), Px(120), Px(6495), Px(255));

    impFrame = new QAbstractScrollArea(this);
    impFrame->setObjectName(QStringLiteral("impFrame"));
    impFrame->setFrameShape(QFrame::NoFrame);
    impFrame->setGeometry(Px(180), Px(510), Px(8700), Px(4890));
    impFrame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    impFrame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sheet scrolls by its bar and the answer boxes, never by keys of its own.
    impFrame->setFocusPolicy(Qt::NoFocus);
    // The bar counts rows, not pixels, hence the steps of 1. It belongs to the scroll area, but
    // the sheet is moved by vscrCheckList_Change.
    vscrCheckList = impFrame->verticalScrollBar();
    vscrCheckList->setObjectName(QStringLiteral("vscrCheckList"));
    vscrCheckList->setSingleStep(1);
    vscrCheckList->setPageStep(1);
    // As a child of the viewport the sheet is clipped to it. Its height stays 0 until
    // vscrCheckList_Change works one out.
    picCheckList = new QWidget(impFrame->viewport());
    picCheckList->setObjectName(QStringLiteral("picCheckList"));
    picCheckList->setGeometry(0, 0, Px(8295), 0);

    lblChecklistUp = new QLabel(QStringLiteral("More.."), this);
    lblChecklistUp->setObjectName(QStringLiteral("lblChecklistUp"));
    lblChecklistUp->move(Px(7305), Px(195));
    lblChecklistUp->hide();
    lblChecklistDown = new QLabel(QStringLiteral("More.."), this);
    lblChecklistDown->setObjectName(QStringLiteral("lblChecklistDown"));
    lblChecklistDown->move(Px(7305), Px(5475));
    lblChecklistDown->hide();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Px(6765), Px(5790), Px(1005), Px(405));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Px(7860), Px(5790), Px(1005), Px(405));

    connect(cmdOK, &QPushButton::clicked, this, [this] { EventBoundary::Run("cmdOK_Click", [this] { cmdOK_Click(); }); });
    // reject is virtual, so Cancel runs this class's override and its question about changed
    // answers.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    OpenedEdits::CancelKeepsTheFocus(cmdCancel);
    // One drag can raise both signals. The handler derives everything from the bar's current
    // value, so running twice does no harm.
    connect(vscrCheckList, &QScrollBar::valueChanged, this, &frmChecklist::vscrCheckList_Change);
    connect(vscrCheckList, &QScrollBar::sliderMoved, this, &frmChecklist::vscrCheckList_Change);

    // Row 0 must exist before any other, since AddRow takes the box height for later rows from it.
    // Display therefore fills row 0 instead of adding it.
    AddRow(0);
    Form_Load();
}

void frmChecklist::Form_Load() { setWindowTitle(QStringLiteral("Checklist - ") + Store().TPName()); }

// The row's three controls; rows after the first stand below the previous
// description, one answer box height further down.
void frmChecklist::AddRow(int n)
{
    auto *category = new QLabel(picCheckList);
    category->setObjectName(QStringLiteral("lblCategoryList"));
    category->setProperty("Index", n);
    auto *description = new QLabel(picCheckList);
    description->setObjectName(QStringLiteral("lblCheckList"));
    description->setProperty("Index", n);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *answer = new QComboBox(picCheckList);
    answer->setObjectName(QStringLiteral("cmbCheckList"));
    answer->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    answer->setProperty("Index", n);
    answer->installEventFilter(this);

    // Reads the previous description's final height, so that row must be filled and resized first.
    // A description ending at 39 with a box 22 high puts the next row at 61.
    const int top = n == 0 ? 0 : Bottom(lblCheckList.at(n - 1)) + cmbCheckList.at(0)->height();
    category->setGeometry(Px(120), top, Px(1170), Px(195));
    description->setGeometry(Px(1455), top, Px(4695), Px(195));
    answer->setGeometry(Px(6315), top, Px(1985), answer->sizeHint().height());
    lblCategoryList.append(category);
    lblCheckList.append(description);
    cmbCheckList.append(answer);
}

// Call this once per dialog: a second run would append the answers to row 0's box again and add
// rows behind the existing ones.
void frmChecklist::Display()
{
    auto rs = Store().CurrentDatabase().OpenRecordset(ChecklistItems::SwitchedOn(), dbOpenSnapshot);
    int count = 0;
    ChecklistItems::ForEachShown(*rs, [&](int n) {
        if (n > 0)
            AddRow(n);
        lblCategoryList.at(n)->setText(FieldText(rs->value(QStringLiteral("Category"))));
        QLabel *description = lblCheckList.at(n);
        description->setText(FieldText(rs->value(QStringLiteral("Description"))));
        // The width is fixed, so long text wraps and grows downward, from at least 13 pixels (195
        // / 15). This must happen before the next AddRow, which stands below it.
        description->resize(description->width(),
                            std::max(Px(195), description->heightForWidth(description->width())));
        QComboBox *answer = cmbCheckList.at(n);
        answer->addItems(Answers);
        const Variant stored = rs->value(QStringLiteral("Answer"));
        // Null means unanswered and selects nothing (-1); SaveAnswers does the reverse.
        answer->setCurrentIndex(stored.isNull() ? -1 : int(Val(stored)));
        count = n + 1;
    });
    rs->Close();

    if (count == 0) {
        if (!Store().FileName().isEmpty()) {
            Utility::BusyCursor(3);
            MsgBox(QStringLiteral("Check List questions are displayed based upon the data entered in the Pelory.\n"
                                  "Currently there are no questions that require a response."),
                   vbOKOnly);
        }
        return;
    }
    // Measures the texts, so it has to follow the filling of all rows.
    SizeColumns();
    const int last = count - 1;
    const bool scrolls = Bottom(lblCheckList.at(last)) > impFrame->height();
    impFrame->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    lblChecklistDown->setVisible(scrolls);
    vscrCheckList->setRange(0, last);
    // Called directly because the bar may already stand at 0, and then no valueChanged comes to
    // give the sheet its height.
    vscrCheckList_Change();
    // The keys start in the first answer and Tab goes down the answers,
    // then to OK and Cancel.
    for (int n = 1; n <= last; ++n)
        setTabOrder(cmbCheckList.at(n - 1), cmbCheckList.at(n));
    setTabOrder(cmbCheckList.at(last), cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    cmbCheckList.at(0)->setFocus();
    // Taken once the stored answers are in the boxes and before the user can change them, so that
    // loading them does not count as an edit.
    m_opened.Take();
    exec();
}

QStringList frmChecklist::HeldEdits() const
{
    QStringList held;
    // An unanswered row gives "-1", which keeps it distinct from the first answer, "0".
    for (const QComboBox *answer : cmbCheckList)
        held << QString::number(answer->currentIndex());
    return held;
}

void frmChecklist::reject()
{
    // When discarding is refused the base class is not called, so the dialog stays open with its
    // answers. OK goes through accept and is not asked.
    if (m_opened.MayDiscard(windowTitle()))
        QDialog::reject();
}

// The category and answer columns are as wide as their texts in the
// dialog's font, never narrower than the design; the description column
// keeps its width (its rows' heights follow it). The sheet, its viewport
// and the dialog widen with the columns, the buttons and "More.." with them.
void frmChecklist::SizeColumns()
{
    int categoryWidth = Px(1170);
    for (const QLabel *category : std::as_const(lblCategoryList))
        categoryWidth = std::max(categoryWidth, category->sizeHint().width());
    int answerWidth = Px(1985);
    for (const QComboBox *answer : std::as_const(cmbCheckList))
        answerWidth = std::max(answerWidth, answer->sizeHint().width());
    // At the design width this is 8 + 78 + 11 = 97 pixels, the left edge AddRow uses; the answers
    // then start at 97 + 313 + 11 = 421.
    const int descriptionLeft = Px(120) + categoryWidth + Px(165);
    const int answerLeft = descriptionLeft + Px(4695) + Px(165);
    for (int n = 0; n < lblCheckList.size(); ++n) {
        QLabel *category = lblCategoryList.at(n);
        category->setGeometry(Px(120), category->y(), categoryWidth,
                              std::max(Px(195), category->sizeHint().height()));
        lblCheckList.at(n)->move(descriptionLeft, lblCheckList.at(n)->y());
        QComboBox *answer = cmbCheckList.at(n);
        answer->setGeometry(answerLeft, answer->y(), answerWidth, answer->height());
    }
    // The prompt on one line, clear of "More.." at its right.
    Label1->resize(std::max(Px(6495), Label1->sizeHint().width()), std::max(Px(255), Label1->sizeHint().height()));
    lblChecklistUp->adjustSize();
    lblChecklistDown->adjustSize();
    // The larger overshoot past the design, never negative. Answers 150 pixels wide give 421 + 150
    // - 553 = 18; the prompt counts only once it would come within 11 pixels of "More..".
    const int grown = std::max({0, answerLeft + answerWidth - Px(6315 + 1985),
                                Label1->geometry().right() + 1 + Px(165) - Px(7305)});
    picCheckList->resize(Px(8295) + grown, picCheckList->height());
    impFrame->resize(Px(8700) + grown, impFrame->height());
    setFixedSize(Px(8970) + grown, height());
    const std::pair<QWidget *, int> designLefts[] = {
        {lblChecklistUp, 7305}, {lblChecklistDown, 7305}, {cmdOK, 6765}, {cmdCancel, 7860}};
    // Placed from the design positions, not the current ones, so a repeated call would not add the
    // shift twice.
    for (const auto &[moved, left] : designLefts)
        moved->move(Px(left) + grown, moved->y());
}

// Row v (the scroll value) at the top of the viewport; the first row that
// does not fit cuts the sheet above it.
void frmChecklist::vscrCheckList_Change()
{
    const int v = vscrCheckList->value();
    // The range set in Display keeps v a valid row index. A row at y 61 moves the sheet to -61,
    // which brings that row to the viewport's top.
    const int offset = -lblCheckList.at(v)->y();
    const int viewportHeight = impFrame->height();
    int height = 0;
    bool cut = false;
    for (int i = 0; i < lblCheckList.size(); ++i) {
        const int bottom = std::max(Bottom(cmbCheckList.at(i)), Bottom(lblCheckList.at(i)));
        // Adding the offset turns a sheet position into a viewport position. With a viewport of
        // 326 and no offset, a row from 305 to 344 does not fit, so the sheet ends at 304 and
        // hides the whole row.
        if (bottom + offset > viewportHeight) {
            height = lblCheckList.at(i)->y() - 1;
            cut = true;
            break;
        }
        height = bottom;
    }
    picCheckList->setGeometry(0, offset, picCheckList->width(), height);
    lblChecklistUp->setVisible(picCheckList->y() < 0);
    lblChecklistDown->setVisible(cut);
}

void frmChecklist::cmbCheckList_GotFocus(int index)
{
    if (index < vscrCheckList->value()) {
        vscrCheckList->setValue(index);
        return;
    }
    const QComboBox *answer = cmbCheckList.at(index);
    // Both values are sheet positions, so a box above the sheet's cut edge is already on view.
    if (answer->y() < picCheckList->height())
        return;
    // Goes down one row at a time to scroll no further than needed. Each setValue runs
    // vscrCheckList_Change before returning, so the height tested next is already the new one.
    for (int value = vscrCheckList->value() + 1; value <= index; ++value) {
        vscrCheckList->setValue(value);
        if (answer->y() < picCheckList->height())
            break;
    }
}

bool frmChecklist::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Any other watched object casts to null or is not in the list, giving -1. The event still
        // goes on to the box afterwards.
        const int index = int(cmbCheckList.indexOf(qobject_cast<QComboBox *>(watched)));
        if (index >= 0)
            cmbCheckList_GotFocus(index);
    }
    return QDialog::eventFilter(watched, event);
}

// Answers that cannot be stored (a full disk) stay on screen.
void frmChecklist::cmdOK_Click()
{
    // An exception here skips accept, which is what keeps the dialog open.
    SaveAnswers();
    accept();
}

void frmChecklist::SaveAnswers()
{
    // Display's snapshot is read-only, so storing opens a dynaset of its own.
    auto rs = Store().CurrentDatabase().OpenRecordset(ChecklistItems::SwitchedOnToStore(), dbOpenDynaset);
    ChecklistItems::ForEachShown(*rs, [&](int n) {
        // A record beyond the rows on screen has no box to read and is left as it is.
        if (n >= cmbCheckList.size())
            return;
        const int answer = cmbCheckList.at(n)->currentIndex();
        // A DAO record takes new values only between Edit and Update, and Update is what writes
        // them.
        rs->Edit();
        rs->setValue(QStringLiteral("Answer"), answer < 0 ? Variant::null() : Variant(answer));
        rs->Update();
    });
    rs->Close();
}
