#pragma once

#include <QDialog>
#include <QList>

class frmMain;
class QLabel;
class QProgressBar;

// "Check Progress": one bar per category in use and one for the whole
// organizer.
class frmCompletion : public QDialog {
    Q_OBJECT

public:
    explicit frmCompletion(frmMain &window);

    QList<QLabel *> lblCategory;
    QList<QLabel *> lblProgress;
    QList<QProgressBar *> shpProgress;
    QLabel *lblNote = nullptr;
};
