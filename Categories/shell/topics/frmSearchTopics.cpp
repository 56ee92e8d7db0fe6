/*
 * Offers the captioned panels and categories as a list and takes the user to the chosen one.
 * ShowTopicSearch stores the loaded profile form first, then builds the dialog, whose constructor
 * fills m_topics through LoadTopics and TopicFilter. A list row and its index in m_topics are the
 * same number, and the later steps rely on that. Typing moves the current row, a row change
 * refreshes the info text, and Ok hands the row to GoToTopic, which stores the answer and then
 * switches the shell to the category and panel.
 */
#include "Categories/shell/topics/frmSearchTopics.h"

#include "Categories/shell/modules/DialogButtons.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "Categories/protocol/TabPictures.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/TabFolder.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using ShellDialogs::ButtonRow;
using ShellDialogs::NamedButton;

namespace {

// Category 0 is the form LoadedPersonal looks up; panel 3 in it is the one whose completion
// GoToTopic checks and raises.
constexpr int ProfileCategory = 0;
constexpr int ProfilePanel = 3;

// The Personal form, when it is loaded: it keeps the profile questionnaire.
CategoryForm *LoadedPersonal()
{
    // The count is tested first so that Form(0) is not asked for when no categories exist. Callers
    // must expect null, as the form may be registered but not loaded.
    RegisteredForm *form = Shell::gCategories().Count() > 0 ? Shell::gCategories().Form(0) : nullptr;
    return form ? form->Loaded() : nullptr;
}

} // namespace

namespace TopicSearch {

// Each excluded category adds one placeholder to the text and one number to values, in the same
// order, so the two must be used together. Codes 300 and 500 give "WHERE NOT ([Category #] = ? OR
// [Category #] = ?)" with 2 and 4 bound, followed by the fixed conditions joined with AND.
QString TopicFilter(Database &db, bool firmAllowELF, QList<Variant> &values)
{
    QString filter;
    values.clear();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Questions] Where [TextFormID] = 'Personal' And "
                                              "[Include/Exclude] = 'N' And [QuestionType] = 'S'"),
                               dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        // Category codes are one-based hundreds and indexes are zero-based: 300 / 100 - 1 is 2.
        // Selected and GoToTopic turn the index back into the code, so the three must agree.
        const int category = rs->value(QStringLiteral("Category Code")).toLong() / 100 - 1;
        // The first category opens a bracket that stays open while the others are joined with OR.
        filter += filter.isEmpty() ? QStringLiteral("WHERE NOT ([Category #] = ?") : QStringLiteral(" OR [Category #] = ?");
        values.append(Variant(category));
    }
    // The bracket is closed only when the loop opened one.
    if (!filter.isEmpty())
        filter += QStringLiteral(") ");
    // Begins the clause when nothing was excluded, else extends it; the conditions bring their own
    // blanks on both sides.
    const auto add = [&filter](const QString &condition) {
        filter += (filter.isEmpty() ? QStringLiteral("WHERE") : QStringLiteral(" AND")) + condition;
    };
    if (!firmAllowELF)
        add(QStringLiteral(" NOT ([Category #] = 0 AND [Panel #] = 5) "));
    // This condition is added in every case, so the result is never empty and ends with a blank,
    // which lets LoadTopics append ORDER BY directly.
    add(QStringLiteral(" NOT ([Category #] = 8 AND [Panel #] = -1) "));
    return filter;
}

// Rows come sorted by category and panel, so a category's own row (panel -1) stands before its
// panels.
QList<Topic> LoadTopics(Database &db, bool firmAllowELF)
{
    QList<Topic> topics;
    QList<Variant> values;
    // The filter has to be built before the query, because this call also fills the values bound
    // to its placeholders.
    const QString filter = TopicFilter(db, firmAllowELF, values);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Panel Status] ") + filter +
                                   QStringLiteral("ORDER BY [Category #],[Panel #]"),
                               dbOpenSnapshot, values);
    for (; !rs->Eof(); rs->MoveNext()) {
        const Variant caption = rs->value(QStringLiteral("List Caption"));
        // A row without a caption is left out, so positions in the result are not positions in the
        // table.
        if (caption.isNull() || caption.isEmpty())
            continue;
        const Variant question = rs->value(QStringLiteral("Question Caption"));
        // A Null question caption becomes an empty text, which Selected takes as nothing to show.
        topics.append({int(rs->value(QStringLiteral("Category #")).toLong()),
                       int(rs->value(QStringLiteral("Panel #")).toLong()), caption.toString(),
                       question.isNull() ? QString() : question.toString()});
    }
    return topics;
}

} // namespace TopicSearch

void ShowTopicSearch(QWidget *parent)
{
    // Without an open client file there is no database to read topics from, so no window appears.
    CClientData *cd = Shell::gClientData();
    if (!cd || cd->FileName().isEmpty())
        return;
    // The profile's answers are read with the topics; a store that fails (a
    // full disk) shows nothing.
    if (CategoryForm *personal = LoadedPersonal())
        personal->SaveProfile();
    // One dialog serves all rounds of the loop, so the chosen row is still there when the window
    // comes back.
    frmSearchTopics dialog(parent);
    // TakeShowAgain clears the flag as it reads it, so another round needs a new failure; a normal
    // OK or Cancel ends the loop.
    do
        dialog.exec();
    while (dialog.TakeShowAgain());
    if (parent)
        parent->update();
}

frmSearchTopics::frmSearchTopics(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSearchTopics"));
    setWindowTitle(QStringLiteral("Select by Topic"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Select a topic below, then click OK to navigate to the data entry section for that topic."), this));
    txtTopic = new QLineEdit(this);
    txtTopic->setObjectName(QStringLiteral("txtTopic"));
    layout->addWidget(txtTopic);
    lstTopics = new QListWidget(this);
    lstTopics->setObjectName(QStringLiteral("lstTopics"));
    layout->addWidget(lstTopics, 1);
    auto *frame = new QGroupBox(QStringLiteral("Topic Info"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    lblSelecting = new QLabel(
        QStringLiteral("Selecting this topic will cause the following question(s) to be answered \"Yes\":"), frame);
    lblSelecting->setObjectName(QStringLiteral("lblSelecting"));
    lblTopicInfo = new QLabel(frame);
    lblTopicInfo->setObjectName(QStringLiteral("lblTopicInfo"));
    lblTopicInfo->setWordWrap(true);
    frameLayout->addWidget(lblSelecting);
    frameLayout->addWidget(lblTopicInfo);
    layout->addWidget(frame);
    cmdOK = NamedButton(QStringLiteral("OK"), "cmdOK", this);
    // As the default button it also answers Enter pressed in the text box.
    cmdOK->setDefault(true);
    cmdClose = NamedButton(QStringLiteral("Cancel"), "cmdClose", this);
    auto *buttons = ButtonRow({cmdOK, cmdClose});
    layout->addLayout(buttons);
    // Stays hidden until Selected has a text to put under it.
    lblSelecting->hide();

    if (CClientData *cd = Shell::gClientData(); cd && !cd->FileName().isEmpty())
        m_topics = TopicSearch::LoadTopics(cd->CurrentDatabase(), cd->FirmAllowELF);
    // Items are added in the order of m_topics, without sorting; sorting the list would make a row
    // point to the wrong topic.
    for (const TopicSearch::Topic &topic : m_topics)
        lstTopics->addItem(topic.Caption);

    // textEdited reports only the user's typing, not text set by the program.
    connect(txtTopic, &QLineEdit::textEdited, this, &frmSearchTopics::Typed);
    // The signal's row number is dropped; Selected reads the current row itself.
    connect(lstTopics, &QListWidget::currentRowChanged, this, &frmSearchTopics::Selected);
    connect(lstTopics, &QListWidget::itemDoubleClicked, this,
            [this] { EventBoundary::Run("lstTopics_DblClick", [this] { Ok(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { EventBoundary::Run("cmdOK_Click", [this] { Ok(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 460);
}

// Picks the first caption that begins with the typed text, ignoring case: "in" finds "Interest"
// but not "Other Income". With no match the row becomes -1, which clears the choice.
void frmSearchTopics::Typed(const QString &text)
{
    int match = -1;
    // Every caption starts with an empty text, so without the isEmpty test clearing the box would
    // choose the first topic.
    for (int i = 0; i < lstTopics->count() && !text.isEmpty(); ++i) {
        if (lstTopics->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            match = i;
            break;
        }
    }
    // A changed row runs Selected, which refreshes or clears the info text.
    lstTopics->setCurrentRow(match);
    if (match >= 0)
        lstTopics->scrollToItem(lstTopics->item(match), QAbstractItemView::PositionAtTop);
}

// Builds the text from up to two parts, the description of the category's profile question and the
// panel's own question, with a blank line between them when both apply.
void frmSearchTopics::Selected()
{
    // Cleared first, so that an invalid row leaves the label empty and the heading is hidden
    // below.
    lblTopicInfo->clear();
    const int row = lstTopics->currentRow();
    CClientData *cd = Shell::gClientData();
    if (row >= 0 && row < m_topics.size() && cd) {
        const TopicSearch::Topic &topic = m_topics.at(row);
        QString info;
        // Index 2 asks for code 300, the reverse of the step in TopicFilter.
        auto rs = cd->CurrentDatabase().OpenRecordset(
            QStringLiteral("SELECT * FROM [Questions] WHERE [TextFormID] = 'Personal' AND [QuestionType] = 'S' AND "
                           "[Category Code] = ?"),
            dbOpenSnapshot, {Variant((topic.CategoryIx + 1) * 100)});
        // An unanswered question (Null) is not "Y" either.
        if (!rs->Eof() && FieldText(rs->value(QStringLiteral("Answer"))) != QLatin1String("Y"))
            info = FieldText(rs->value(QStringLiteral("Description")));
        // Panel -1 is the category's own row and has no panel question; a panel already enabled
        // needs no answer either.
        if (topic.PanelIx >= 0 && !Shell::gCategories().GetPanelEnabled(topic.CategoryIx, topic.PanelIx) &&
            !topic.QuestionCaption.isEmpty())
            info += (info.isEmpty() ? QString() : QStringLiteral("\n\n")) + topic.QuestionCaption;
        lblTopicInfo->setText(info);
    }
    lblSelecting->setVisible(!lblTopicInfo->text().isEmpty());
}

void frmSearchTopics::Ok()
{
    const int row = lstTopics->currentRow();
    // The row is -1 when nothing was chosen or the typed text matched nothing.
    if (row < 0 || row >= m_topics.size()) {
        Shell::ShowMessage(QStringLiteral("No topic selected, please select one and try again."), vbExclamation);
        if (Utilities *utilities = Shell::gUtilities())
            utilities->SafeFocusChange(lstTopics);
        return;
    }
    CClientData *cd = Shell::gClientData();
    if (!cd)
        return;
    // A store that fails (a full disk) keeps the window.
    GoToTopic(row, *cd);
    // Reached only when GoToTopic returns normally.
    accept();
}

// The order matters: the answer is stored, then the profile brought in line, then the category and
// panel answered, and only then is the window hidden and the shell switched.
void frmSearchTopics::GoToTopic(int row, CClientData &cd)
{
    const int c = m_topics.at(row).CategoryIx;
    const int p = m_topics.at(row).PanelIx;
    Category &categories = Shell::gCategories();
    // Runs before any form is touched, so an error here leaves the screen as it was. Index 2 gives
    // code 2 * 100 + 100 = 300.
    cd.CurrentDatabase().Execute(QStringLiteral("UPDATE [Questions] SET [Answer] = 'Y' WHERE [TextFormID] = 'Personal' "
                                                "AND [QuestionType] = 'S' AND [Category Code] = ?"),
                                 {Variant(c * 100 + 100)});
    // Topics come from the database, so one may name an index past the registered categories; its
    // answer and the profile are still handled, but nothing is navigated to.
    const bool hasModel = c < categories.Count();
    const bool enabled = hasModel && categories.GetPanelEnabled(c, -1);
    // Read before the changes below, which raise the completion from 0 to 1 and never lower a
    // higher value.
    const bool profileBlank =
        categories.Count() > 0 && categories.GetPanelCompletion(ProfileCategory, ProfilePanel) == 0;
    ShellWindow *window = Shell::MainWindow();
    // A loaded profile form is updated through the form itself, otherwise the client data and the
    // tab are updated directly.
    if (CategoryForm *personal = LoadedPersonal()) {
        if (!enabled && profileBlank)
            categories.SetPanelCompletion(personal, ProfilePanel, 1);
        personal->LoadProfile(false);
    } else if (!enabled) {
        if (profileBlank)
            cd.PreAnswerPanel(ProfileCategory, ProfilePanel);
        if (window && window->tabfolvane())
            window->tabfolvane()->SetTabState(c, 0);
    }
    if (!hasModel)
        return;
    // Panel -1 addresses the category as a whole, which is answered before its panel.
    categories.SetPanelAnswer(c, -1, Variant(QStringLiteral("Y")));
    if (p >= 0)
        categories.SetPanelAnswer(c, p, Variant(QStringLiteral("Y")));
    // Hiding a dialog ends the loop started by exec, so ShowTopicSearch checks m_showAgain next.
    hide();
    // A category that cannot be left (a full disk) shows the window again,
    // the topic chosen.
    const EventBoundary::OnFailure shownAgain([this] { m_showAgain = true; });
    // loadedBefore must be read before SetActiveCategory, which may load the form; the form
    // pointer is fetched after it for the same reason.
    RegisteredForm *registered = categories.Form(c);
    const bool loadedBefore = registered && registered->IsLoaded();
    if (window)
        window->SetActiveCategory(c);
    CategoryForm *form = registered ? registered->Loaded() : nullptr;
    if (p >= 0 && form) {
        if (loadedBefore) {
            categories.SetActivePanel(c, p);
            categories.LoadPanelStatus(*form);
        }
        // A form loaded just now shows the panel it was left on: the topic's
        // panel is shown as a click on its tab shows it.
        if (TabFolder *tabs = form->tabCategory(); tabs && tabs->ActiveTab() != p)
            tabs->RequestActiveTab(p);
        // Applies when the request left the tab folder on another tab. The previous tab is read
        // before SetTab so that its picture can be made inactive.
        if (TabFolder *tabs = form->tabCategory(); tabs && tabs->Tab() != p) {
            const int previous = tabs->Tab();
            SetTabPicture(tabs, p);
            if (previous >= 0)
                SetTabPictureInactive(tabs, previous);
            tabs->SetTab(p);
        }
        // Only a completion of 0 is raised, so progress already recorded for the panel or category
        // is kept.
        if (categories.GetPanelCompletion(c, p) == 0)
            categories.SetPanelCompletion(form, p, 1);
        if (categories.GetPanelCompletion(c, -1) == 0)
            categories.SetPanelCompletion(form, -1, 1);
    }
}
