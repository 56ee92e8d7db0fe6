#pragma once

#include <QDialog>

class NumberBox;
class QLabel;
class QPushButton;

// "Social Security Number Verification": the number stored with a client
// file (or an override code) must be typed before the file opens.
class Password : public QDialog {
    Q_OBJECT

public:
    enum State { Undecided = 0, Refused = 1, Accepted = 2 };

    // True when the file may be opened: team mode, a file without a number,
    // or the login accepted.
    static bool Validate(const QString &fileName);
    static int LastValidateState();

    Password(const QString &storedSsn, const QString &firstName, const QString &lastName,
             QWidget *parent = nullptr);

    QLabel *lblGenText = nullptr;
    NumberBox *KivtxSSNEntry = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void Ok();
    void Cancel();

    QString m_storedSsn;
};
