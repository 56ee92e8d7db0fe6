#pragma once

#include "platform/values/Variant.h"

#include <QDialog>
#include <QList>

#include <utility>

class CClientData;
class Database;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The topics of the organizer: the panels and categories with a list
// caption, less those the firm left out.
namespace TopicSearch {

struct Topic {
    int CategoryIx = 0;
    int PanelIx = -1;
    QString Caption;
    QString QuestionCaption;
};

// The WHERE text (with a trailing blank) that leaves out the categories
// the firm excluded (their numbers bound: values), the electronic-filing
// panel without the firm's permission, and the States category's own row.
QString TopicFilter(Database &db, bool firmAllowELF, QList<Variant> &values);
QList<Topic> LoadTopics(Database &db, bool firmAllowELF);

} // namespace TopicSearch

// Shows the topic search modally over the main window.
void ShowTopicSearch(QWidget *parent);

// "Select by Topic" (Edit > Go To...): choosing a topic answers its
// questions Yes and shows its panel.
class frmSearchTopics : public QDialog {
    Q_OBJECT

public:
    explicit frmSearchTopics(QWidget *parent = nullptr);

    QLineEdit *txtTopic = nullptr;
    QListWidget *lstTopics = nullptr;
    QLabel *lblTopicInfo = nullptr;
    QLabel *lblSelecting = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

    // The window is shown again: its topic could not be shown (a full disk).
    bool TakeShowAgain() { return std::exchange(m_showAgain, false); }

private:
    void Typed(const QString &text);
    void Selected();
    void Ok();
    // The topic's questions answered Yes and its panel shown; the store's
    // error passes.
    void GoToTopic(int row, CClientData &cd);

    QList<TopicSearch::Topic> m_topics;
    bool m_showAgain = false;
};
