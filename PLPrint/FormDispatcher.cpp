/*
 * Turns a print list into pages: the definitions of the listed forms are read first, the entities
 * come from the first group of the first form, and the list is then run through once per entity.
 * Within an entity a form prints pages for as long as its PrintAgain flag stays set, and an
 * attachment with a link field repeats this per linked record. The recordsets stay in the forms'
 * groups until PrintOut closes them. Errors and aborts are polled after a yield to Windows.
 */
#include "PLPrint/FormDispatcher.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLPrint/ItemAnswers.h"
#include "PLPrint/NotesPrintout.h"
#include "PLPrint/PageLayout.h"
#include "PLPrint/PrintDefinitions.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintText.h"
#include "PLPrint/PrintStatus.h"
#include "PLPrint/RecordSelection.h"
#include "PLPrint/StateTables.h"
#include "PLPrint/TravelCalendar.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

namespace FormDispatcher {

namespace {

bool Stopped(const PrintJobState &job)
{
    return job.PrintError != 0 || PrintStatus::Shared().Abort();
}

bool Ask(const QString &prompt)
{
    return MsgBox(prompt, vbYesNo, PrintLibraryTitle()) == vbYes;
}

// "States": the print forms of the home state's forms, in name order.
void ExpandStates(PrintJobState &job, PrintList &forms)
{
    // The prefix is the form number without its last two digits: a prefix of 12 takes the form
    // numbers 1200 to 1299.
    const int prefix = StateFormPrefix(job.ClientData->HomeState());
    auto rs = job.printDB().OpenRecordset(
        QStringLiteral("SELECT DISTINCT [Print Form] FROM [Group Info] WHERE Int([Form Number] / 100) = %1 ORDER BY [Print Form]")
            .arg(prefix),
        dbOpenForwardOnly);
    // The first name overwrites the "States" entry itself, and further names take the following
    // slots before the list grows. With no rows the list stays as it was.
    for (int k = 0; !rs->Eof(); rs->MoveNext(), ++k) {
        if (k >= forms.size())
            forms.append(PageParameters());
        forms[k].PrintForm = FieldText(rs->value(0));
    }
    rs->Close();
}

// In a test run of all forms: whether a group of the form reads a table
// with entities, so that the user is asked for one.
bool AsksForEntity(PrintJobState &job, const QString &printForm)
{
    auto rs = job.printDB().OpenRecordset(
        QStringLiteral("SELECT * FROM [Group Info] WHERE [Print Form] = ? ORDER BY [Table Name], [Group Name]"),
        dbOpenSnapshot, {Variant(printForm)});
    bool found = false;
    for (; !rs->Eof() && !found; rs->MoveNext()) {
        const TableDef &table = job.ClientTable(CStr(rs->value(QStringLiteral("Table Name"))));
        // The name counts only at its expected position, and the field count is tested first so
        // that a short table is not read past its end.
        const auto named = [&](int position, const char *name) {
            return table.FieldCount() > position && IsNamed(table.Fields(position).Name(), name);
        };
        found = named(2, "Entity") || named(3, "Parent Entity");
    }
    rs->Close();
    return found;
}

void CloseRecordsets(PrintList &forms)
{
    for (PageParameters &form : forms) {
        for (GroupParameters &group : form.Groups) {
            if (group.Recordset)
                group.Recordset->Close();
            group.Recordset.reset();
        }
    }
}

// The linked records of an attachment; null when it has no link field.
std::shared_ptr<Recordset> LinkedRecords(PrintJobState &job, PageParameters &form, const QString &entity, QString &link)
{
    // link goes back to the caller even when no records do; a link that is not empty also tells it
    // to leave the first group out of its own selection.
    link = form.Groups[0].ParentEntityField;
    if (link.isEmpty())
        return nullptr;
    SelectRecordset(job, form.Groups[0], entity, form.FormCriteria);
    std::shared_ptr<Recordset> records = form.Groups[0].Recordset;
    // The assets take the place of the selected records only in the walk; the first group keeps
    // the recordset it was selected with.
    if (IsNamed(form.PrintForm, "SchC_A8") && records && !records->Eof()) {
        // The business's depreciation assets.
        records = job.clientDB().OpenRecordset(
            QStringLiteral("SELECT * FROM [Form 138] WHERE [Group Name] = 'Depreciation Information' AND [Entity] = ?"),
            dbOpenForwardOnly, {records->value(QStringLiteral("Entity"))});
        link = QStringLiteral("Asset Number");
    }
    return records;
}

void PrintForm(PrintJobState &job, PageParameters &form, int index, const QString &entity, int firstPageCount,
               QString &title, QString &identifier)
{
    QString link;
    std::shared_ptr<Recordset> records;
    // A form without groups has no rows to ask for a page, so it is flagged here. The first form
    // of the list (index 0) never walks linked records, as its entities are already walked by
    // PrintOut.
    if (form.Groups.isEmpty())
        form.PrintAgain = true;
    else if (index > 0)
        records = LinkedRecords(job, form, entity, link);

    while (true) {
        if (!form.Groups.isEmpty()) {
            QString current = entity;
            if (records) {
                if (records->Eof())
                    return;
                current = FieldText(records->value(link));
                // An item whose page holds its own answers prints when one
                // was given or another group has its rows.
                form.PrintAgain = !HoldsItemAnswers(form.Groups[0]);
            }
            // With a link the form's criteria were already applied in selecting the first group,
            // so the remaining groups are selected by the linked value alone.
            const QString extra = link.isEmpty() ? form.FormCriteria : QString();
            for (int g = link.isEmpty() ? 0 : 1; g < form.Groups.size(); ++g) {
                // The selection stands first in the condition, so each group gets its recordset
                // even when an earlier one has already asked for a page. Entity "-1" in a test run
                // prints the form without any rows.
                if (SelectRecordset(job, form.Groups[g], current, extra) ||
                    (entity == QLatin1String("-1") && job.NoClientData))
                    form.PrintAgain = true;
            }
            if (records && !form.PrintAgain && ItemAnswered(job, form.Groups[0]))
                form.PrintAgain = true;
        }
        // PrintPage has to clear PrintAgain once the form is complete, or this loop goes on until
        // the user declines or the job stops.
        while (form.PrintAgain) {
            // The count is that at the start of the entity, so its first page prints unasked:
            // starting at 4, the question comes once PageCount is 5 or more.
            if (job.NoClientData && job.PageCount > firstPageCount &&
                !Ask(QStringLiteral("Do you want to print form %1?").arg(form.PrintForm)))
                break;
            PrintPage(job, job.dc(), form, title, identifier, records.get());
            YieldToWindows();
            if (Stopped(job))
                break;
        }
        if (!records)
            return;
        // Except for SchC_A8 this is the first group's own recordset, so the move also changes the
        // row that ItemAnswered looks at.
        records->MoveNext();
    }
}

} // namespace

void PrintEntity(PrintJobState &job, PrintList &forms, const QString &entity)
{
    job.PushContext(QStringLiteral("PrintEntity"));
    const int firstPageCount = job.PageCount;
    QString title, identifier;
    // The title and identifier are handed on from form to form, so an attachment starts with what
    // the forms before it left there.
    for (int i = 0; i < forms.size(); ++i)
        PrintForm(job, forms[i], i, entity, firstPageCount, title, identifier);
    job.PopContext();
}

void PrintOut(PrintJobState &job, PrintList &forms, PrintMethodEnums printBy)
{
    job.PushContext(QStringLiteral("PrintOut"));
    const QString first = forms.value(0).PrintForm;
    if (IsNamed(first, "Calendar")) {
        PrintCalendar(job, job.dc());
        job.PopContext();
        return;
    }
    if (IsNamed(first, "Notes")) {
        PrintNotes(job, job.dc());
        job.PopContext();
        return;
    }
    if (IsNamed(first, "States") && job.ClientData)
        ExpandStates(job, forms);

    for (PageParameters &form : forms) {
        // PrintForm only raises this flag for a form without linked records, so it has to start
        // out cleared.
        form.PrintAgain = false;
        ReadPageParameters(job, form);
        if (!job.NoClientData)
            PrintStatus::Shared().AdvanceProgress();
        YieldToWindows();
        if (Stopped(job)) {
            CloseRecordsets(forms);
            job.PopContext();
            return;
        }
    }

    // From here on the list must hold at least one form.
    const QString entityField = forms[0].Groups.isEmpty() ? QString() : forms[0].Groups[0].ParentEntityField;
    std::shared_ptr<Recordset> entities;
    if (!entityField.isEmpty()) {
        const GroupParameters &group = forms[0].Groups[0];
        // Starting from True keeps the WHERE clause complete when neither a group name nor other
        // criteria are added.
        SqlWhere where{QStringLiteral("True"), {}};
        if (!group.GroupName.isEmpty())
            AddCriteria(job, where, QStringLiteral("[Group Name] = ?"), {Variant(group.GroupName)});
        AddCriteria(job, where, group.OtherCriteria);
        entities = job.clientDB().OpenRecordset(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3")
                                                    .arg(SqlQuoteName(entityField), SqlQuoteName(group.TableName), where.Text),
                                                dbOpenSnapshot, where.Parameters);
    }

    if (!entities) {
        QString entity = QStringLiteral("-1");
        if (job.NoClientData && printBy == PrintMethodEnums::All && AsksForEntity(job, forms[0].PrintForm)) {
            entity = InputBox(QStringLiteral("Enter entity number to print (-1 will print all on one page)."),
                              QStringLiteral("Print Form"), QStringLiteral("-1"))
                         .trimmed();
            // An empty entry counts as "-1", the same as the default offered.
            if (entity.isEmpty())
                entity = QStringLiteral("-1");
        }
        PrintEntity(job, forms, entity);
    } else if (entities->Eof()) {
        // With client data, no entities means that nothing prints. A test run still prints the
        // list once, with "-1" forcing the pages.
        if (job.NoClientData)
            PrintEntity(job, forms, QStringLiteral("-1"));
    } else {
        while (!entities->Eof()) {
            PrintEntity(job, forms, FieldText(entities->value(0)));
            if (Stopped(job))
                break;
            entities->MoveNext();
            // The first entity prints unasked. The question names the entity just moved to, so the
            // end is tested before its value is read, and a No ends the run instead of skipping
            // that one entity.
            if (job.NoClientData &&
                (entities->Eof() ||
                 !Ask(QStringLiteral("Do you want to print entity %1?").arg(FieldText(entities->value(0))))))
                break;
        }
    }

    CloseRecordsets(forms);
    if (entities)
        entities->Close();
    job.PopContext();
}

} // namespace FormDispatcher
