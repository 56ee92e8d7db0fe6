/*
 * Shows one year in a YearView and moves it with two buttons. Both go through Step, which has
 * StepYear work out the new date and then sets the control and its caption from it.
 */
#include "Categories/shell/small/frmCalendar.h"

#include "Categories/shell/modules/DialogButtons.h"
#include "platform/ui/YearView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using ShellDialogs::ButtonRow;
using ShellDialogs::NamedButton;

frmCalendar::frmCalendar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));
    auto *layout = new QVBoxLayout(this);
    yearControl = new YearView(this);
    yearControl->setObjectName(QStringLiteral("yearControl"));
    yearControl->SetCaption(yearControl->Date().toString(QStringLiteral("yyyy")));
    layout->addWidget(yearControl, 1);
    cmdYearBack = NamedButton(QStringLiteral("<"), "cmdYear1", this);
    cmdYearForward = NamedButton(QStringLiteral(">"), "cmdYear2", this);
    auto *row = ButtonRow({cmdYearBack, cmdYearForward});
    row->addStretch();
    layout->addLayout(row);
    connect(cmdYearBack, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(cmdYearForward, &QPushButton::clicked, this, [this] { Step(1); });
    resize(yearControl->sizeHint() + QSize(24, 60));
}

QDate frmCalendar::StepYear(const QDate &date, int step)
{
    const QDate moved = date.addYears(step);
    // Adding 100 brings the remainder of a negative year into 0 to 99. The window wraps at both
    // ends: 2013 and one on gives 14, so 1914; 1914 and one back gives 13, so 2013.
    const int twoDigits = ((moved.year() % 100) + 100) % 100;
    const int year = (twoDigits < 14 ? 2000 : 1900) + twoDigits;
    const QDate fixed(year, moved.month(), qMin(moved.day(), QDate(year, moved.month(), 1).daysInMonth()));
    // An invalid date comes back unchanged, as no valid one can be built from it.
    return fixed.isValid() ? fixed : date;
}

void frmCalendar::Step(int step)
{
    yearControl->SetDate(StepYear(yearControl->Date(), step));
    yearControl->SetCaption(yearControl->Date().toString(QStringLiteral("yyyy")));
}
