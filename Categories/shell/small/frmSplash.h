#pragma once

#include <QWidget>

class QLabel;

// The window shown while the program starts: the title and "Loading "
// followed by a dot per step done.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);

    void AdvanceProgress();

    QLabel *Label1 = nullptr;
    QLabel *lblCopywrite = nullptr;
};
