/*
 * Looks up the Yes/No answers that print items name by a token, either one per row of a list or
 * one per form. The token's prefix decides the kind and the table read, and the rest is split at
 * slashes into the keys of the query. A malformed token, a missing row or an unexpected stored
 * text all give an empty string, which ItemAnswered takes as unanswered.
 */
#include "PLPrint/ItemAnswers.h"

#include "PLPrint/PageParameters.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintText.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"

#include <algorithm>

namespace {

const QString AnswerPrefix = QStringLiteral("RptInfo:");
const QString FormAnswerPrefix = QStringLiteral("FormAnswer:");

// Rows are compared field by field as text and by position, so both sources must deliver the same
// columns in the same order.
bool SameRow(const Recordset &a, Recordset &b)
{
    if (a.FieldCount() != b.FieldCount())
        return false;
    for (int i = 0; i < a.FieldCount(); ++i)
        if (FieldText(a.value(i)) != FieldText(b.value(i)))
            return false;
    return true;
}

} // namespace

bool IsPerItemAnswer(const QString &token)
{
    return token.startsWith(AnswerPrefix, Qt::CaseInsensitive) || IsFormAnswer(token);
}

bool IsFormAnswer(const QString &token)
{
    return token.startsWith(FormAnswerPrefix, Qt::CaseInsensitive);
}

QString FormAnswer(PrintJobState &job, const QString &token)
{
    const QStringList names = token.mid(FormAnswerPrefix.size()).split(QLatin1Char('/'));
    // "FormAnswer:F1/C2" gives the keys F1 and C2; any other number of parts is no valid token.
    if (names.size() != 2)
        return QString();
    auto answer = job.clientDB().OpenRecordset(
        QStringLiteral("SELECT [YesNo] FROM [Cmp/YN] WHERE [Form Name] = ? AND [Control Name] = ?"), dbOpenSnapshot,
        {Variant(names[0]), Variant(names[1])});
    const QString stored = answer->Eof() ? QString() : FieldText(answer->value(0)).trimmed().toUpper();
    answer->Close();
    return stored == QLatin1String("Y") ? QStringLiteral("Yes") : stored == QLatin1String("N") ? QStringLiteral("No") : QString();
}

QString PerItemAnswer(PrintJobState &job, const Recordset &row, const QString &token, const QString &listSource)
{
    if (IsFormAnswer(token))
        return FormAnswer(job, token);
    const QStringList names = token.mid(AnswerPrefix.size()).split(QLatin1Char('/'));
    // "RptInfo:F1/2/C3/Own/Rent" gives form F1, panel 2, control C3, and prints Yes for a stored
    // "Own" and No for "Rent".
    if (names.size() != 5 || listSource.isEmpty())
        return QString();
    Database &client = job.clientDB();
    // The item's index: its row's position among the list's rows.
    int index = -1;
    auto items = client.OpenRecordset(listSource, dbOpenSnapshot);
    // Positions count from 0, and of several identical rows the first one is taken.
    for (int i = 0; !items->Eof(); items->MoveNext(), ++i) {
        if (SameRow(row, *items)) {
            index = i;
            break;
        }
    }
    items->Close();
    if (index < 0)
        return QString();
    auto answer = client.OpenRecordset(
        QStringLiteral("SELECT [YesNo] FROM [RptInfo] WHERE [Form Name] = ? AND [Panel #] = ? AND [RptIndex] = ? "
                       "AND [Control Name] = ?"),
        dbOpenSnapshot, {Variant(names[0]), Variant(names[1].toInt()), Variant(index), Variant(names[2])});
    const QString stored = answer->Eof() ? QString() : FieldText(answer->value(0));
    answer->Close();
    // Without the test for an empty text, a missing answer would match a token whose Yes part is
    // empty and print as Yes.
    if (!stored.isEmpty() && stored.compare(names[3], Qt::CaseInsensitive) == 0)
        return QStringLiteral("Yes");
    if (!stored.isEmpty() && stored.compare(names[4], Qt::CaseInsensitive) == 0)
        return QStringLiteral("No");
    return QString();
}

bool HoldsItemAnswers(const GroupParameters &group)
{
    // Answers kept per form are left out, as they are the same for every item and say nothing
    // about a single one.
    return std::any_of(group.Items.begin(), group.Items.end(),
                       [](const PrintItem &item) { return IsPerItemAnswer(item.Enum) && !IsFormAnswer(item.Enum); });
}

bool ItemAnswered(PrintJobState &job, const GroupParameters &group)
{
    if (!group.Recordset || group.Recordset->Eof())
        return false;
    // The item's FieldName serves as the list source here. The search ends at the first answer
    // found, which saves the queries for the remaining items.
    return std::any_of(group.Items.begin(), group.Items.end(), [&](const PrintItem &item) {
        return IsPerItemAnswer(item.Enum) && !IsFormAnswer(item.Enum) &&
               !PerItemAnswer(job, *group.Recordset, item.Enum, item.FieldName).isEmpty();
    });
}
