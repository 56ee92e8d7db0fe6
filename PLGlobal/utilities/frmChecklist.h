#pragma once

#include "PLGlobal/utilities/OpenedEdits.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

// The checklist dialog: one row per listed item (category, description,
// answer list) on a sheet that scrolls by whole rows inside a viewport, with
// "More.." above and below while rows are hidden there. Geometry follows the
// design in twips (15 to a pixel). Cancel, Esc and the close box keep the
// answers stored, once the client says so where one was changed.
class frmChecklist : public QDialog, public OpenedEdits::Window {
    Q_OBJECT
public:
    // The answers, in the order of the stored positions 0 to 7.
    static const QStringList Answers;

    explicit frmChecklist(QWidget *parent = nullptr);

    // Builds the rows and shows the dialog modally; shows nothing when no
    // row is listed (with the message while a file is open).
    void Display();
    // Each row's answer.
    QStringList HeldEdits() const override;

    QLabel *Label1 = nullptr;
    QAbstractScrollArea *impFrame = nullptr;
    QWidget *picCheckList = nullptr;
    QScrollBar *vscrCheckList = nullptr;
    QList<QLabel *> lblCategoryList;
    QList<QLabel *> lblCheckList;
    QList<QComboBox *> cmbCheckList;
    QLabel *lblChecklistUp = nullptr;
    QLabel *lblChecklistDown = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void Form_Load();
    void AddRow(int n);
    void SizeColumns();
    void vscrCheckList_Change();
    void cmbCheckList_GotFocus(int index);
    void cmdOK_Click();
    void SaveAnswers();

    OpenedEdits m_opened{*this};
};
