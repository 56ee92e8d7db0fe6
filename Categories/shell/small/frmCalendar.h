#pragma once

#include <QDate>
#include <QDialog>

class QPushButton;
class YearView;

// The year viewer (Tools > Calendar): one year at a time, stepped with
// "<" and ">" inside the years 1914 to 2013.
class frmCalendar : public QDialog {
    Q_OBJECT

public:
    explicit frmCalendar(QWidget *parent = nullptr);

    // The date one year on (step 1) or back (-1), its century fixed by its
    // two-digit year: below 14 in the 2000s, else in the 1900s.
    static QDate StepYear(const QDate &date, int step);

    YearView *yearControl = nullptr;
    QPushButton *cmdYearBack = nullptr;    // cmdYear(1)
    QPushButton *cmdYearForward = nullptr; // cmdYear(2)

private:
    void Step(int step);
};
