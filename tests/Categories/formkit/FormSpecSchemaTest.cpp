// Every declared form against a client database made from the master
// template: record sources prepare, bound fields exist, Tags parse, and every
// control, data control and detail form a declaration names exists.

#include "Categories/catalogue/FormCatalogue.h"
#include "Categories/formkit/ControlTag.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/dao/Recordset.h"
#include "platform/values/VbError.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

using namespace FormKit;

// The opener's numbers and row fields a declared SQL text takes ({Entity},
// {[Sale Number]}, ...).
const QRegularExpression &OpenerValue()
{
    // Matches the three bare names and a field name in square brackets, each wrapped in braces.
    // Text in other braces doesn't match, so it stays in the SQL as written. The expression is a
    // function static, so it is built once and shared by the source checks and the held-row
    // checks.
    static const QRegularExpression openerValue(QStringLiteral("\\{(?:Entity|ParentForm|AttachmentCode|\\[[^\\]]+\\])\\}"));
    return openerValue;
}

// SourceFields returns field names in lower case, so each lookup in its result must lower the name
// it asks for. Where builds the "form.item" prefix that the failure messages share.
class FormSpecSchemaTest : public StoreTest {
protected:
    // Opens a form's data control source; its field names, or a failure.
    QSet<QString> SourceFields(const FormSpec &form, const DataControlSpec &data)
    {
        // Declared outside the try block so that names read before an error are still returned.
        // ADD_FAILURE doesn't stop the test, so a source that fails to open is reported here, and
        // again for each bound field that is then missing.
        QSet<QString> fields;
        try {
            // The opener's numbers and row fields a detail form's source takes
            // ({Entity}, {[Sale Number]}, ...), with the condition of each
            // parent form it names.
            QStringList sources{data.source};
            // A source with parent criteria is opened once as declared and once per parent form.
            // The result is the union of the fields of all these variants.
            for (const DataControlSpec::ParentCriterion &parent : data.parentCriteria)
                sources << data.SourceFor(parent.parentForm);
            // The loop takes a copy because replace changes the string in place. Each placeholder
            // becomes 0, so "[Entity] = {Entity}" opens as "[Entity] = 0". No row has to match,
            // since only the field descriptions are read.
            for (QString source : sources) {
                auto rs = store->CurrentDatabase().OpenRecordset(source.replace(OpenerValue(), QStringLiteral("0")),
                                                                 dbOpenSnapshot);
                for (int i = 0; i < rs->FieldCount(); ++i)
                    fields.insert(rs->fieldInfo(i).name.toLower());
                rs->Close();
            }
        } catch (const VbError &error) {
            ADD_FAILURE() << form.name.toStdString() << "." << data.name.toStdString() << ": "
                          << error.description().toStdString();
        }
        return fields;
    }

    static std::string Where(const FormSpec &form, const QString &what)
    {
        return (form.name + QLatin1Char('.') + what).toStdString();
    }
};

// Works form by form: first the fields of every data control are collected, then the controls, the
// held rows and the lists are checked against that map. A new kind of bound field in a declaration
// needs its own check here.
TEST_F(FormSpecSchemaTest, EveryRecordSourcePreparesAndEveryBoundFieldExists)
{
    // Without this check an empty catalogue would let every loop below pass with nothing tested.
    ASSERT_FALSE(FormCatalogue::AllForms().isEmpty());
    for (const FormSpec *form : FormCatalogue::AllForms()) {
        // Keyed by the data control's name in lower case, and rebuilt for each form because two
        // forms may use the same data control name.
        QHash<QString, QSet<QString>> fields;
        for (const DataControlSpec &data : form->data)
            fields.insert(data.name.toLower(), SourceFields(*form, data));
        for (const ControlSpec *control : form->Controls()) {
            // A control without a data control may have no field, the field "*" or one starting
            // with "rpt". Any other field name would have no source to come from. The rest of the
            // loop body needs a source, so such controls stop here.
            if (control->data.isEmpty()) {
                EXPECT_TRUE(control->field.isEmpty() || control->field == QLatin1String("*") ||
                            control->field.startsWith(QLatin1String("rpt")))
                    << Where(*form, control->name) << " names a field without a data control";
                continue;
            }
            // An ASSERT leaves the whole test, so later forms go unchecked after this failure. The
            // EXPECT checks below let the run go on and report several wrong fields at once.
            ASSERT_TRUE(fields.contains(control->data.toLower()))
                << Where(*form, control->name) << ": no data control " << control->data.toStdString();
            EXPECT_TRUE(fields.value(control->data.toLower()).contains(control->field.toLower()))
                << Where(*form, control->name) << ": no field [" << control->field.toStdString() << "]";
            // The prior-year field is optional, but when named it must come from the same data
            // control as the current field.
            if (!control->prior.isEmpty()) {
                EXPECT_TRUE(fields.value(control->data.toLower()).contains(control->prior.toLower()))
                    << Where(*form, control->name) << ": no prior-year field";
            }
        }
        // A detail button's held rows: the test prepares, its fields are the shown row's, its
        // question is a question of the form.
        for (const ControlSpec *control : form->Controls()) {
            if (!control->held)
                continue;
            // A held declaration needs at least one way to find data: a rows text, field ranges or
            // a data rule. With none of them the button could not be marked.
            EXPECT_FALSE(control->held->rows.isEmpty() && control->held->fields.empty() && !control->held->dataRule)
                << Where(*form, control->name);
            // The rows text holds only a table and its condition, so SELECT * FROM is put in
            // front. "[Form 910] WHERE [Entity] = {[Entity]}" opens as "SELECT * FROM [Form 910]
            // WHERE [Entity] = 0". The text is copied first because replace would otherwise have
            // to change the declaration.
            if (!control->held->rows.isEmpty()) {
                try {
                    store->CurrentDatabase()
                        .OpenRecordset(QStringLiteral("SELECT * FROM ") +
                                           QString(control->held->rows).replace(OpenerValue(), QStringLiteral("0")),
                                       dbOpenSnapshot)
                        ->Close();
                } catch (const VbError &error) {
                    ADD_FAILURE() << Where(*form, control->name) << ": " << error.description().toStdString();
                }
            }
            // Finds the data control whose current row the held fields belong to. The control's
            // own comes first, else the form's first one, but a list on the same panel overrides
            // both. With no data control at all the name is empty, and each held field is then
            // reported as missing.
            QString row = control->data.isEmpty() && !form->data.empty() ? form->data.front().name : control->data;
            for (const ListSpec &list : form->lists)
                if (list.panel == form->PanelOf(ControlKey(*control)))
                    row = list.data;
            // Both ends of a range must exist. A single field is declared as a range with equal
            // ends, such as Paid to Paid, and is simply looked up twice.
            for (const FieldRange &range : control->held->fields)
                for (const QString &field : {range.first, range.last})
                    EXPECT_TRUE(fields.value(row.toLower()).contains(field.toLower()))
                        << Where(*form, control->name) << ": no field [" << field.toStdString() << "] in " << row.toStdString();
            const ControlSpec *question = form->Control(control->held->question);
            // The question is optional, but a named one must be a Yes/No control of this form, as
            // the button's mark answers it.
            EXPECT_TRUE(control->held->question.isEmpty() || (question && question->kind == Kind::YesNo))
                << Where(*form, control->name);
            // A rule that applies while the question is unanswered makes no sense without a
            // question, so here the question may not be left out.
            EXPECT_TRUE(!control->held->whileUnanswered || question) << Where(*form, control->name) << ": no question";
        }
        for (const ListSpec &list : form->lists) {
            ASSERT_TRUE(fields.contains(list.data.toLower())) << Where(*form, list.list);
            // The map returns its value as a temporary set. Binding it to a const reference keeps
            // it alive to the end of this loop pass.
            const QSet<QString> &listFields = fields.value(list.data.toLower());
            // These two fields are required of every list, whatever it declares. The visited, name
            // and number fields below are checked only when the list names them.
            for (const char *bookkeeping : {"check mark", "mark"}) {
                EXPECT_TRUE(listFields.contains(QLatin1String(bookkeeping)))
                    << Where(*form, list.list) << ": no [" << bookkeeping << "]";
            }
            if (!list.visitedField.isEmpty()) {
                EXPECT_TRUE(listFields.contains(list.visitedField.toLower()))
                    << Where(*form, list.list) << ": no [" << list.visitedField.toStdString() << "]";
            }
            // A list without a name field keeps its default item names.
            if (!list.nameField.isEmpty()) {
                // The name field is declared with its square brackets, so the first and last
                // characters are cut off: "[Name]" has six characters and mid(1, 4) gives "Name".
                // A name declared without brackets would lose two letters and fail.
                EXPECT_TRUE(listFields.contains(list.nameField.mid(1, list.nameField.size() - 2).toLower()))
                    << Where(*form, list.list) << ": no name field";
            }
            if (!list.newRows.numberField.isEmpty()) {
                EXPECT_TRUE(listFields.contains(list.newRows.numberField.toLower())) << Where(*form, list.list);
            }
        }
    }
}

TEST_F(FormSpecSchemaTest, EveryTagParsesAndNamesItsOwnPanel)
{
    for (const FormSpec *form : FormCatalogue::AllForms()) {
        for (const PanelSpec &panel : form->panels)
            for (const ControlSpec &control : panel.controls) {
                // A control may go without a Tag. A list may not: its Tag is parsed
                // unconditionally below, and empty text doesn't parse.
                if (control.tag.isEmpty())
                    continue;
                const std::optional<ControlTag> tag = ControlTag::Parse(control.tag);
                ASSERT_TRUE(tag) << Where(*form, control.name) << ": Tag " << control.tag.toStdString();
                // The panel number is written in the Tag and also follows from where the control
                // is declared. A Tag "I5_0.2" must therefore stand on the panel with index 5, and
                // moving a control to another panel means changing its Tag too.
                EXPECT_EQ(tag->panel, panel.index) << Where(*form, control.name);
                // A button opening a sheet names the sheet's page in its Tag.
                if (tag->kind == QLatin1Char('M') && tag->rest.startsWith(QLatin1String("frm")) &&
                    !form->Sheet(control.opens)) {
                    EXPECT_NE(FormCatalogue::FindForm(tag->rest), nullptr) << Where(*form, control.name);
                }
            }
        for (const ListSpec &list : form->lists) {
            const std::optional<ControlTag> tag = ControlTag::Parse(list.tag);
            ASSERT_TRUE(tag) << Where(*form, list.list);
            // A list's Tag must be of kind R and carry the list's own panel number, as "R4_" does
            // for a list on panel 4.
            EXPECT_EQ(tag->kind, QLatin1Char('R'));
            EXPECT_EQ(tag->panel, list.panel);
        }
    }
}

TEST_F(FormSpecSchemaTest, EveryNamedControlFormAndSheetExists)
{
    for (const FormSpec *form : FormCatalogue::AllForms()) {
        QSet<QString> names;
        // Names are compared in lower case, so two that differ only in case count as the same. The
        // set is made anew for each form and takes in controls, lists and the lists' buttons and
        // labels, so a clash between a list's button and an ordinary control is found too.
        auto unique = [&](const QString &name) {
            EXPECT_FALSE(names.contains(name.toLower())) << Where(*form, name) << " declared twice";
            names.insert(name.toLower());
        };
        for (const ControlSpec *control : form->Controls()) {
            unique(ControlKey(*control));
            // A control can depend on others in three places: when it is shown, when it is enabled
            // and when its alternate Tag applies. Conditions that name no control are skipped.
            for (const When *when : {&control->shownWhen, &control->enabledWhen, &control->alternateTag.when})
                for (const Condition &condition : when->Conditions())
                    if (!condition.control.isEmpty()) {
                        EXPECT_NE(form->Control(condition.control), nullptr) << Where(*form, control->name);
                    }
            // What a button opens, or may open in its place: a sheet of the form or a form.
            QStringList opened = control->detail.alternatives;
            if (!control->opens.isEmpty())
                opened << control->opens;
            for (const QString &target : opened)
                EXPECT_TRUE(form->Sheet(target) || FormCatalogue::FindForm(target)) << Where(*form, target);
            // Item data runs parallel to the items, one value for each, or is left out entirely. A
            // shorter or longer list would pair values with the wrong items.
            if (control->kind == Kind::Combo || control->kind == Kind::EditCombo) {
                const ComboEntries &entries = control->entries;
                EXPECT_TRUE(entries.itemData.isEmpty() || entries.itemData.size() == entries.items.size())
                    << Where(*form, control->name);
            }
        }
        for (const QString &name : form->ok.checks) {
            EXPECT_NE(form->Control(name), nullptr) << Where(*form, name);
        }
        for (const PanelSpec &panel : form->panels) {
            for (const QString &name : {panel.gate, panel.focus})
                if (!name.isEmpty()) {
                    EXPECT_NE(form->Control(name), nullptr) << Where(*form, name);
                }
        }
        for (const ListSpec &list : form->lists) {
            unique(list.list);
            for (const QString &name : {list.add.name, list.remove.name, list.label.name})
                if (!name.isEmpty())
                    unique(name);
            EXPECT_NE(form->Panel(list.panel), nullptr) << Where(*form, list.list);
            EXPECT_NE(form->DataControl(list.data), nullptr) << Where(*form, list.data);
            for (const QString &name : QStringList{list.nameBox} + list.refusal.whileHeld)
                if (!name.isEmpty()) {
                    // The name box and the controls that refuse while held must sit on the list's
                    // own panel, so existing somewhere on the form is not enough.
                    EXPECT_EQ(form->PanelOf(name), list.panel) << Where(*form, name);
                }
            // A detail tag refers to a form by its Tag, not by its name, so the whole catalogue is
            // searched. The comparison is exact, including case.
            for (const QString &tag : list.detailTags) {
                bool found = false;
                for (const FormSpec *other : FormCatalogue::AllForms())
                    found = found || other->tag == tag;
                EXPECT_TRUE(found) << Where(*form, tag);
            }
        }
        // Exactly one of the two must hold: a form with a category index has no hand-back, and a
        // form with a negative category must declare one.
        EXPECT_EQ(form->category >= 0, !form->handBack.has_value()) << form->name.toStdString();
        if (form->category >= 0) {
            EXPECT_EQ(CategoryCatalog::FormId(form->category), form->name);
        }
    }
}

// A category form's gate keeps its answer in its [Panel Status] row, which
// names the gate's question.
// Every category but States has its form declared, under its index, with the
// Tag its stored values are kept under.
TEST_F(FormSpecSchemaTest, EveryCategoryFormIsDeclared)
{
    for (int category = 0; category < CategoryCatalog::CategoryCount; ++category) {
        const FormSpec *form = FormCatalogue::FindForm(CategoryCatalog::FormId(category));
        // States is expected to have neither a form nor a stored Tag. The checks below would fail
        // on the null form, so the pass ends here.
        if (category == CategoryCatalog::States) {
            EXPECT_EQ(form, nullptr);
            EXPECT_TRUE(FormCatalogue::CategoryTag(category).isEmpty());
            continue;
        }
        ASSERT_NE(form, nullptr) << CategoryCatalog::FormId(category).toStdString() << " is not declared";
        EXPECT_EQ(form->category, category) << form->name.toStdString();
        EXPECT_FALSE(form->tag.isEmpty()) << form->name.toStdString();
        EXPECT_EQ(FormCatalogue::CategoryTag(category), form->tag);
    }
    // Each category is described once, its form first; every form once.
    QList<int> described;
    // Kept across all descriptors, so a form listed under two of them is caught as well as one
    // listed twice under the same one.
    QHash<QString, bool> listed;
    for (const FormKit::CategoryDescriptor *descriptor : FormCatalogue::Descriptors()) {
        ASSERT_FALSE(descriptor->forms.isEmpty());
        if (descriptor->Index() >= 0) {
            described << descriptor->Index();
            EXPECT_EQ(descriptor->forms.front()->name, CategoryCatalog::FormId(descriptor->Index()));
        }
        // Only the first form of a descriptor may carry a category index. The others are detail
        // forms, marked by a negative category.
        for (const FormSpec *form : descriptor->forms.mid(1))
            EXPECT_LT(form->category, 0) << form->name.toStdString() << " is a second category form";
        // The exchange returns the old mark and sets the new one in a single step. A name seen for
        // the first time gets a default false and passes; the second time it returns true and
        // fails.
        for (const FormSpec *form : descriptor->forms)
            EXPECT_FALSE(std::exchange(listed[form->name.toLower()], true)) << form->name.toStdString() << " twice";
    }
    // Sorted because the order of the descriptors doesn't matter. Comparing the full list finds
    // both a missing index and a repeated one, and it must be extended when a category with a form
    // is added.
    std::sort(described.begin(), described.end());
    EXPECT_EQ(described, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(FormSpecSchemaTest, EveryGateHasItsPanelStatusRow)
{
    for (const FormSpec *form : FormCatalogue::AllForms()) {
        if (form->category < 0)
            continue;
        for (const PanelSpec &panel : form->panels) {
            if (panel.gate.isEmpty())
                continue;
            const QStringList names = Column(QStringLiteral("SELECT [Control Name] FROM [Panel Status] WHERE "
                                                            "[Category #] = %1 AND [Panel #] = %2")
                                                 .arg(form->category)
                                                 .arg(panel.index));
            // Exactly one row may match the category and panel. The ASSERT also protects the
            // access to the first name below.
            ASSERT_EQ(names.size(), 1) << Where(*form, panel.gate) << ": no [Panel Status] row";
            // The table stores the control name without its "opp" prefix, so a row holding "Lines"
            // would belong to the gate "oppLines".
            EXPECT_EQ(QStringLiteral("opp") + names[0], panel.gate) << Where(*form, panel.gate);
        }
    }
}

// The group of rows a list or sheet keeps one row per item in: its free
// line (101, no caption) lets the sheet and TXF import add rows instead of
// writing over the first.
TEST_F(FormSpecSchemaTest, EveryListAndSheetGroupHasItsFreeLine)
{
    auto hasFreeLine = [this](int formNumber, const QString &group) {
        auto rs = Db().OpenRecordset(QStringLiteral("SELECT [Caption] FROM [Form Info] WHERE [Form Number] = ? AND "
                                                    "[Group Name] = ? AND [Repeater Line #] = 101"),
                                     dbOpenSnapshot, {Variant(formNumber), Variant(group)});
        // Eof is tested first because a group without such a line has no current row to read. A
        // null caption and an empty one both count as no caption.
        const bool found = !rs->Eof() && (rs->value(0).isNull() || rs->value(0).toString().isEmpty());
        rs->Close();
        return found;
    };
    // Captures the form number and the group name from a list's source: "FROM [Form 910] WHERE
    // [Group Name] = 'Items'" gives 910 and Items. The group condition must come directly after
    // WHERE. A list whose source is written in another way is skipped below.
    static const QRegularExpression listGroup(QStringLiteral(R"(FROM \[Form (\d+)\] WHERE \[Group Name\] = '([^']+)')"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const FormSpec *form : FormCatalogue::AllForms()) {
        for (const ListSpec &list : form->lists) {
            const DataControlSpec *data = form->DataControl(list.data);
            ASSERT_NE(data, nullptr) << Where(*form, list.list);
            const QRegularExpressionMatch match = listGroup.match(data->source);
            if (!match.hasMatch())
                continue;
            EXPECT_TRUE(hasFreeLine(match.captured(1).toInt(), match.captured(2))) << Where(*form, list.list);
        }
        // A sheet of several groups (canned lines of one, free lines of
        // another) adds its rows to the first group with a free line.
        for (const SheetSpec &sheet : form->sheets) {
            // Group names are separated by tabs, and empty parts are dropped. A sheet that names
            // no group starts as passed, since there is no group to look in.
            const QStringList groups = sheet.groups.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
            bool free = groups.isEmpty();
            for (const QString &group : groups)
                free = free || hasFreeLine(sheet.formNumber, group);
            EXPECT_TRUE(free) << Where(*form, sheet.name) << " " << sheet.groups.toStdString();
        }
    }
}

// Every amount a sheet or grid shows is typed in the one amount cell of
// whole dollars: a shown column bound to an amount field of the template is
// an amount column, and no sheet gives its amount columns decimal places (a
// cell keeping cents would show 300.50, store 300.5 and print 301).
TEST_F(FormSpecSchemaTest, EveryAmountColumnIsTheWholeDollarCell)
{
    // The type of each field of a table, by its name in lower case.
    QHash<QString, QHash<QString, int>> tables;
    // Returns a field's type from the template, reading each table once. Table names get brackets
    // if they lack them, so "Form 910" and "[Form 910]" share one entry, and brackets around the
    // field are removed before the lookup.
    auto typeOf = [&](QString table, const QString &field) {
        if (!table.startsWith(QLatin1Char('[')))
            table = QLatin1Char('[') + table + QLatin1Char(']');
        if (!tables.contains(table)) {
            QHash<QString, int> &types = tables[table];
            // The condition is false for each row, so the recordset is empty but still describes
            // its fields and their types.
            auto rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"),
                                         dbOpenSnapshot);
            for (int i = 0; i < rs->FieldCount(); ++i)
                types.insert(rs->fieldInfo(i).name.toLower(), rs->fieldInfo(i).type);
            rs->Close();
        }
        const QString name = field.startsWith(QLatin1Char('[')) ? field.mid(1, field.size() - 2) : field;
        // A field that the table doesn't have gives -1, which is not a currency type, so such a
        // column is passed over without a failure.
        return tables.value(table).value(name.toLower(), -1);
    };
    int amounts = 0;
    for (const FormSpec *form : FormCatalogue::AllForms()) {
        for (const SheetSpec &sheet : form->sheets) {
            const QString table = sheet.tableName.isEmpty() ? QStringLiteral("Form %1").arg(sheet.formNumber)
                                                            : sheet.tableName;
            for (const SheetColumn &column : sheet.columns) {
                const bool amount = column.type.compare(QLatin1String("Amount"), Qt::CaseInsensitive) == 0;
                EXPECT_FALSE(amount && column.other.contains(QLatin1Char('.')))
                    << Where(*form, sheet.name) << " " << column.field.toStdString() << " keeps decimals";
                // The check above goes by the declared column type, this one by the type in the
                // template, so a currency field declared as some other type is caught. A hidden
                // column is exempt because nobody types in it, though it still adds to the count.
                if (typeOf(table, column.field) == dbCurrency) {
                    ++amounts;
                    EXPECT_TRUE(amount || column.type.compare(QLatin1String("Hidden"), Qt::CaseInsensitive) == 0)
                        << Where(*form, sheet.name) << " " << column.field.toStdString() << " is a "
                        << column.type.toStdString() << " column";
                }
            }
        }
        for (const GridSpec &grid : form->grids) {
            // A grid's table comes from its alias form number when that is not zero, else from its
            // own table name.
            const QString table = grid.alias.form ? QStringLiteral("Form %1").arg(grid.alias.form) : grid.table;
            if (table.isEmpty())
                continue; // rows its form's class moves
            for (const GridColumnSpec &column : grid.columns)
                if (!column.hidden && !column.field.isEmpty() && typeOf(table, column.field) == dbCurrency) {
                    ++amounts;
                    EXPECT_EQ(column.cell, GridCell::Amount) << Where(*form, grid.name) << " " << column.field.toStdString();
                }
        }
    }
    // Guards against a test that checks nothing: if the type lookup stopped recognising currency
    // fields, the loops above would pass in silence, but the count would stay near zero.
    EXPECT_GT(amounts, 40);
}

// Captions only on fixed rows: a group without one is a free list and has its line 101.
TEST_F(FormSpecSchemaTest, FormInfoKeepsCaptionsOnFixedRowsOnly)
{
    auto rs = Db().OpenRecordset(QStringLiteral("SELECT [Form Number],[Group Name],[Caption],[Repeater Line #] FROM [Form Info]"),
                                 dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const bool captioned = !rs->value(2).isNull() && !rs->value(2).toString().isEmpty();
        const bool free = !rs->value(3).isNull() && rs->value(3).toLong() == 101;
        EXPECT_NE(captioned, free) << rs->value(0).toString().toStdString() << " " << rs->value(1).toString().toStdString();
    }
    rs->Close();
}

TEST(ControlTagTest, ReadsKindPanelAndRest)
{
    // The rejected texts each break one rule: "I" and "I_0" have no panel number, "X0" has a
    // letter that isn't a known kind, and "I2x" goes on after the number without an underscore.
    // "N10" shows that a panel may have two digits and that the rest may be left out.
    const struct {
        const char *text;
        bool valid;
        char kind;
        int panel;
        const char *rest;
    } cases[] = {
        {"I5_0.2", true, 'I', 5, "0.2"}, {"M0_frmDisabled", true, 'M', 0, "frmDisabled"},
        {"R4_", true, 'R', 4, ""},       {"N10", true, 'N', 10, ""},
        {"I0_0.4!", true, 'I', 0, "0.4!"}, {"", false, 0, 0, ""},
        {"I", false, 0, 0, ""},          {"X0", false, 0, 0, ""},
        {"I_0", false, 0, 0, ""},        {"I2x", false, 0, 0, ""},
    };
    for (const auto &c : cases) {
        const std::optional<ControlTag> tag = ControlTag::Parse(QString::fromLatin1(c.text));
        ASSERT_EQ(tag.has_value(), c.valid) << c.text;
        // Rejected texts end here, so the zero kind, zero panel and empty rest in their table rows
        // are only fillers and are not compared.
        if (!tag)
            continue;
        EXPECT_EQ(tag->kind, QLatin1Char(c.kind)) << c.text;
        EXPECT_EQ(tag->panel, c.panel) << c.text;
        // The rest begins after the underscore and is kept unchanged, so "I0_0.4!" gives "0.4!"
        // with its final mark.
        EXPECT_EQ(tag->rest, QString::fromLatin1(c.rest)) << c.text;
    }
}

} // namespace
