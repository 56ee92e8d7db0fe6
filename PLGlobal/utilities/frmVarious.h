#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// The explanation of the various date ("Date Format"). OK stores whether
// the client ticked "Don't display this message again." in the open client
// file's [Miscellaneous] "Hide Various Dialog".
class frmVarious : public QDialog {
    Q_OBJECT
public:
    static const QString HideKeyword;

    explicit frmVarious(QWidget *parent = nullptr);

    QCheckBox *chkDontShow = nullptr;
    QPushButton *cmdOk = nullptr;

private:
    void cmdOk_Click();
};
