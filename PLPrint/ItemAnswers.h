#pragma once

#include <QString>

class Recordset;
struct GroupParameters;
struct PrintJobState;

// The answer a list's item keeps for a question asked once per item (the
// client's [RptInfo]): "Yes", "No" or "" when unanswered. The token names
// the question as "RptInfo:" & form tag & "/" & panel & "/" & control & "/"
// & its stored Yes text & "/" & its stored No text; the
// item is the one whose row `row` is on, found by its position among the
// rows of the list's source (`listSource`, as its form reads them).
QString PerItemAnswer(PrintJobState &job, const Recordset &row, const QString &token, const QString &listSource);

// The answer of a question kept once per form ([Cmp/YN]), printed in each
// item's block of the list it is asked beside: the token is "FormAnswer:" &
// form tag & "/" & control. "Yes", "No" or "" when unanswered.
QString FormAnswer(PrintJobState &job, const QString &token);

// Whether a group's items print answers kept per item of a list.
bool HoldsItemAnswers(const GroupParameters &group);

// Whether the item the linked group's current row is on has an answer kept
// per item among the group's items (its page then prints for that alone).
bool ItemAnswered(PrintJobState &job, const GroupParameters &group);

// Whether an item's token names such an answer (either kind).
bool IsPerItemAnswer(const QString &token);
bool IsFormAnswer(const QString &token);
