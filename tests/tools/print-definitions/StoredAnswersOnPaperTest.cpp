// Every answer a client gives is on paper: a walk over every stored value
// of every declared form, against the print definitions as the build makes
// them (the generated pages merged with those laid out by hand).

#include "tests/tools/print-definitions/PrintDefinitionFixtures.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLPrint/PrintInstructions.h"
#include "tools/print-definitions/RecordSource.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace FormKit;
using namespace PrintDefinitionTest;

namespace {

QString Key(const QStringList &parts)
{
    return parts.join(QLatin1Char('|')).toLower();
}

// What the print definitions print: a table's fields, a question kept once
// per form ([Cmp/YN]), one kept per item of a list ([RptInfo]), a panel's
// question ([Panel Status]).
struct Paper {
    QSet<QString> fields, formAnswers, itemAnswers, panelAnswers;

    explicit Paper(const QList<TemplateTable> &definitions)
    {
        const auto table = [&](const char *name) {
            for (const TemplateTable &t : definitions)
                if (t.name == QLatin1String(name))
                    return t;
            return TemplateTable();
        };
        const TemplateTable groups = table("Group Info"), items = table("Print Parameters");
        const auto cell = [](const TemplateTable &t, const QStringList &row, const char *column) {
            return row.value(t.rowColumns.indexOf(QLatin1String(column)));
        };
        QHash<QString, QPair<QString, QString>> groupTable; // print form|group -> table, criteria
        for (const QStringList &row : groups.rows)
            groupTable.insert(Key({cell(groups, row, "Print Form"), cell(groups, row, "Group ID")}),
                              {cell(groups, row, "Table Name"), cell(groups, row, "Other Criteria")});
        static const QRegularExpression panel(QStringLiteral("\\[Category #\\] = (\\d+) AND \\[Panel #\\] = (\\d+)"));
        for (const QStringList &row : items.rows) {
            const QString field = cell(items, row, "Field Name"), token = cell(items, row, "Enum");
            const PrintInstruction instruction = PrintInstruction::Read(token, cell(items, row, "Caption"));
            if (token.startsWith(QLatin1String("FormAnswer:"), Qt::CaseInsensitive)) {
                formAnswers << Key(token.mid(11).split(QLatin1Char('/')));
                continue;
            }
            if (token.startsWith(QLatin1String("RptInfo:"), Qt::CaseInsensitive)) {
                itemAnswers << Key(token.mid(8).split(QLatin1Char('/')).mid(0, 3));
                continue;
            }
            const QString group = cell(items, row, "Group ID");
            if (field.isEmpty() || group == QLatin1String("0") ||
                (instruction.role != PrintInstruction::Role::None && instruction.role != PrintInstruction::Role::RowHeading))
                continue;
            const auto [name, criteria] = groupTable.value(Key({cell(items, row, "Print Form"), group}));
            if (name.compare(QLatin1String("Cmp/YN"), Qt::CaseInsensitive) == 0)
                formAnswers << Key(field.split(QLatin1Char(',')));
            else if (const auto m = panel.match(criteria);
                     name.compare(QLatin1String("Panel Status"), Qt::CaseInsensitive) == 0 && m.hasMatch())
                panelAnswers << Key({m.captured(1), m.captured(2)});
            else
                fields << Key({name, field});
        }
    }
};

// The print definitions as the build makes them.
QList<TemplateTable> BuiltDefinitions()
{
    QStringList sources;
    for (const QFileInfo &file : QDir(QStringLiteral(PELORY_PRINT_SOURCES)).entryInfoList({QStringLiteral("*.table")}))
        sources << file.filePath();
    return MergePrintDefinitions(readTemplateSources(sources), CatalogueGenerator());
}

// The tables a data control's rows are kept in (a joined source's two).
QStringList TablesOf(const FormSpec &form, const QString &data)
{
    const DataControlSpec *control = form.DataControl(data);
    if (!control)
        return {};
    const RecordSource source = RecordSource::Parse(control->source);
    QStringList tables{source.table};
    if (source.join)
        tables << source.join->table;
    return tables;
}

// The stored values of every declared form that no print item reads, each
// named "form.control" (a grid's or sheet's column "form.grid[field]"). A
// label stores nothing; a detail button keeps its form's status, whose own
// pages print; a row dialog's box keeps its value in its grid's row, walked
// with the grid's columns.
QStringList Unprinted(const Paper &paper)
{
    QStringList missing;
    const auto printedIn = [&](const QStringList &tables, const QStringList &fields) {
        for (const QString &table : tables)
            for (const QString &field : fields)
                if (!field.isEmpty() && paper.fields.contains(Key({table, Unbracketed(field)})))
                    return true;
        return false;
    };
    for (const FormSpec *form : FormCatalogue::AllForms()) {
        for (const PanelSpec &panel : form->panels)
            for (const ControlSpec &control : panel.controls) {
                const QString name = form->name + QLatin1Char('.') + ControlKey(control);
                // Every control a client sees and changes, bound or moved by its form's class
                // (`manual`), and every value kept out of view.
                if (control.kind == Kind::Label || control.kind == Kind::Detail || control.rowColumn > 0 ||
                    (control.field.isEmpty() && control.hidden))
                    continue;
                const auto gated = std::find_if(form->panels.begin(), form->panels.end(), [&](const PanelSpec &p) {
                    return p.gate.compare(control.name, Qt::CaseInsensitive) == 0;
                });
                bool printed = false;
                if (gated != form->panels.end() && form->category >= 0) {
                    printed = paper.panelAnswers.contains(Key({QString::number(form->category), QString::number(gated->index)}));
                } else if (control.field == QLatin1String("*")) {
                    printed = paper.formAnswers.contains(Key({form->tag, control.name}));
                } else if (const std::optional<int> item = control.ItemPanel()) {
                    printed = paper.itemAnswers.contains(Key({form->tag, QString::number(*item), control.name}));
                } else {
                    // Kept where its declaration says (a control its form's class moves names its
                    // table and field there too); none: kept nowhere the print-out can read.
                    const QString data = control.printed.with.isEmpty() ? control.data : control.printed.with;
                    printed = printedIn(TablesOf(*form, control.data) + TablesOf(*form, data),
                                        {control.field, control.printed.from});
                }
                if (!printed)
                    missing << name;
            }
        for (const GridSpec &grid : form->grids) {
            const QString table = grid.alias.form ? QStringLiteral("Form %1").arg(grid.alias.form)
                                  : !grid.print.source.isEmpty() ? RecordSource::Parse(grid.print.source).table
                                                                 : Unbracketed(grid.table);
            for (const GridColumnSpec &column : grid.columns)
                if (column.cell != GridCell::Detail && !column.field.isEmpty() && !printedIn({table}, {column.field}))
                    missing << form->name + QLatin1Char('.') + grid.name + column.field;
        }
        for (const SheetSpec &sheet : form->sheets) {
            const QString own = Unbracketed(sheet.tableName);
            const QString table = own.isEmpty() ? QStringLiteral("Form %1").arg(sheet.formNumber) : own;
            for (const SheetColumn &column : sheet.columns)
                if (!column.field.isEmpty() && !printedIn({table}, {column.field}))
                    missing << form->name + QLatin1Char('.') + sheet.name + column.field;
        }
    }
    missing.removeDuplicates();
    return missing;
}

// The stored values left off paper, each with why.
const char *const Done = "the client's \"Check if complete\" mark of a panel, form or item, kept with its completion "
                         "(as a detail button's status is), not among its data: it sets the completion the organizer shows "
                         "and answers no question";
const char *const SetByForm = "kept out of view: the form sets it itself (a copy of an answer printed where it is asked, "
                              "a mark of the accountant's data, a code it works out, its own bookkeeping); the client "
                              "never sees or types it";
const char *const NeverAsked = "kept so that a value the accountant's data brings survives, but never shown nor asked "
                               "in this program";
const char *const Recall = "the accountant's mark of where the row came from, kept for the recall file, shown nowhere";
const char *const InRow = "its form's class keeps the chosen entry's code in a hidden column of the grid row it shows, "
                          "which prints with the grid's columns";
const char *const Chooser = "chooses the person whose details the panel shows; it keeps no value of its own";

const std::pair<const char *, const char *> OffPaper[] = {
    {"frmEmployment.chc1Employment", Done},
    {"frmEmployment.hdntxtForeignMove", SetByForm},
    {"frmDeduct.chc1Deduct", Done},
    {"frmDeduct.chc3Deduct", Done},
    {"frmDeduct.chc4Deduct", Done},
    {"frmInvestmt.hdntxtSignAuthorityB2", SetByForm},
    {"frmInvestmt.hdntxtSignAuthorityB3", SetByForm},
    {"frmInvestmt.hdnchkIntIncProfmd", SetByForm},
    {"frmInvestmt.hdnchkDivIncProfmd", SetByForm},
    {"frmInvestmt.hdntxtCountryNameB3", SetByForm},
    {"frmInvestmt.hdntxtForTrustGrantorB2", SetByForm},
    {"frmInvestmt.hdntxtForTrustGrantorB3", SetByForm},
    {"frmInvestmt.hdnchkInvIntExpProformaed", SetByForm},
    {"frmInvestmt.hdnchkInvExpProformaed", SetByForm},
    {"frmInvestmt.hdnchkInvIntExpProformaedCO", SetByForm},
    {"frmInvestmt.oppCapLossCarryOver", NeverAsked},
    {"frmInvestmt.hdntxtDependentNumber", SetByForm},
    {"frmInvestmt.hdnchkDependentNumberOnly", SetByForm},
    {"frmIntDiv.ssIntDiv[Foreign Income Code]", SetByForm},
    {"frmIntDiv.ssIntDiv[Was Foreign Income Code Proformaed]", SetByForm},
    {"frmIntDiv.ssIntDiv[Did you have special/dividend interest?]", Done},
    {"frmIntDiv.ssIntDiv[Detail Status]", Done},
    {"frmIntDiv.ssIntDiv[Form B-4 Reference Number]", Recall},
    {"frmIntDiv.ssIntDiv[Came From 157]", Recall},
    {"frmIntDiv.ssIntDivDiv[Foreign Income Code]", SetByForm},
    {"frmIntDiv.ssIntDivDiv[Was Foreign Income Code Proformaed]", SetByForm},
    {"frmIntDiv.ssIntDivDiv[Did you have special/dividend interest?]", Done},
    {"frmIntDiv.ssIntDivDiv[Detail Status]", Done},
    {"frmIntDiv.ssIntDivDiv[Form B-4 Reference Number]", Recall},
    {"frmIntDiv.ssIntDivDiv[Came From 158]", Recall},
    {"frmRetire.chc5Retire", Done},
    {"frmRetire.chc6Retire", Done},
    {"frmBusHome.oppAssets", NeverAsked},
    {"frmBusHome.cmbTSJ", NeverAsked},
    {"frmListed.hdntxtAutoNumber", SetByForm},
    {"frmForeign.hdnchkForgnWorkInfoDataExists", SetByForm},
    {"frmForeign.hdnchkForgnWorkInfoDataExistsTP", SetByForm},
    {"frmForeign.hdnchkTPForeignWorkInfo", SetByForm},
    {"frmForeign.hdnchkSPForeignWorkInfo", SetByForm},
    {"frmForeign.hdnchkListIndexFrgnWorkInfo", SetByForm},
    {"frmForgnW2.chc1ForgnW2", Done},
    {"frmMiscCat.oppItemizeLstYr", NeverAsked},
    {"frmMiscCat.sicrOverpaymentApplied", NeverAsked},
    {"frmMiscCat.oppFarmFish", NeverAsked},
    {"frmMiscCat.sicrPriorTax", NeverAsked},
    {"frmMiscCat.cmbRefundUse", NeverAsked},
    {"frmMiscCat.oppNOLCarryover", NeverAsked},
    {"frmUnemploy.hdntxtWithholdingCode", SetByForm},
    {"frmStateTaxInfo.chcNot", Done},
    {"frmRegW2.chc1EmpELF", Done},
    {"frmELFW2.chc1", Done},
    {"frmPlState.chc1", Done},
    {"frmHouseEmp.chc1HouseEmp", Done},
    {"frmListed.chc1", Done},
    {"frmDeprInst.chc1DeprInst", Done},
    {"frmInstallSale.chc1", Done},
    {"frmAddIntInfo.cmbSpecialInterestType", InRow},
    {"frmAddIntInfo.cmbState", InRow},
    {"frmForeign.rpt4", Chooser},
};

// Every stored value of every form is read by a print item, but those named
// above; and each of those is still off paper (the list stays true).
TEST(StoredAnswersOnPaper, EveryStoredAnswerIsPrinted)
{
    const QStringList missing = Unprinted(Paper(BuiltDefinitions()));
    QStringList named;
    for (const auto &[name, why] : OffPaper)
        named << QLatin1String(name);
    for (const QString &name : missing)
        EXPECT_TRUE(named.contains(name)) << name.toStdString() << ": stored, on no page";
    for (const QString &name : std::as_const(named))
        EXPECT_TRUE(missing.contains(name)) << name.toStdString() << ": printed now, no longer off paper";
}

// One test of an answer on every page, laid out by hand or from the forms:
// no criterion takes a question's answer column holding any text (an older
// file's single blank) for an answer.
TEST(StoredAnswersOnPaper, EveryPageTakesOnlyAYesOrNoForAnAnswer)
{
    static const QRegularExpression anyText(QStringLiteral("\\[(Answer|YesNo)\\](?: & '')?\\) <> ''"));
    for (const TemplateTable &table : BuiltDefinitions())
        for (const QStringList &row : table.rows)
            for (const QString &cell : row)
                EXPECT_FALSE(anyText.match(cell).hasMatch()) << table.name.toStdString() << ": " << cell.toStdString();
}

} // namespace
