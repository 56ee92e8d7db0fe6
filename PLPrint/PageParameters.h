#pragma once

#include <QList>
#include <QString>

// One entry of a print list: a print form with the extra criteria it is
// printed with. The print run fills PrintForm and FormCriteria; the
// dispatcher and the definitions reader fill the rest.
struct PageParameters {
    QString PrintForm;
    QString FormCriteria; // empty when none
    bool PrintAgain = false;
};

// A print form (element 0) followed by its attachments, in order.
using PrintList = QList<PageParameters>;

// How PrintReturn reads its PrintForms argument.
enum PrintMethodEnums { Category = 0, TopLevel = 1, All = 2 };
