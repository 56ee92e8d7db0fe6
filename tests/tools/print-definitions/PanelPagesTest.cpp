// A panel's printed page: its questions, answers and values.

#include "tests/tools/print-definitions/PrintDefinitionFixtures.h"

#include "PLPrint/ItemValues.h"
#include "PLPrint/PrintInstructions.h"
#include "PLPrint/PrintJobState.h"
#include "platform/gdi/GdiFont.h"

#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace FormKit;
using namespace PrintDefinitionTest;

namespace {

// A question that switches a category's panel on prints the answer the
// panel's [Panel Status] row keeps, bound to the form's stored values or not;
// an answer of blanks is none.
TEST(PrintDefinitionGenerator, PanelQuestionsPrintTheirPanelStatusAnswers)
{
    FormSpec form = Employment();
    form.panels[0].controls.push_back(
        {.name = "oppMore", .kind = Kind::YesNo, .caption = "Any more wages?"});
    form.panels[1].gate = "oppMore";
    form.panels[1].controls.push_back({.name = "txtMore", .data = "dtaW2", .field = "Employer", .caption = "More:"});
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});

    const auto groups = Of(generator.groupRows(), QStringLiteral("frmTest.0"));
    const auto status = std::find_if(groups.begin(), groups.end(), [](const auto &g) {
        return g.value(QStringLiteral("Table Name")) == QLatin1String("Panel Status") &&
               g.value(QStringLiteral("Other Criteria")).startsWith(QLatin1String("[Category #] = 1"));
    });
    ASSERT_NE(status, groups.end());
    EXPECT_EQ(status->value(QStringLiteral("Other Criteria")),
              QStringLiteral("[Category #] = 1 AND [Panel #] = 1 AND ([Answer] & '') IN ('Y', 'N')"));
    bool answer = false;
    for (const auto &item : Of(generator.itemRows(), QStringLiteral("frmTest.0")))
        if (item.value(QStringLiteral("Group ID")) == status->value(QStringLiteral("Group ID")))
            answer = item.value(QStringLiteral("Field Name")) == QLatin1String("Answer") &&
                     item.value(QStringLiteral("Enum")) == QLatin1String("Y,Yes,N,No");
    EXPECT_TRUE(answer);
    // The form's own stored question still prints from [Cmp/YN].
    EXPECT_EQ(groups[0].value(QStringLiteral("Table Name")), QStringLiteral("Cmp/YN"));
}

// A form whose rows are those of either of two groups prints the rows of
// both, selected by the whole condition.
TEST(PrintDefinitionGenerator, RowsOfEitherOfTwoGroupsPrint)
{
    FormSpec detail = Detail();
    detail.data[0].source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Wages' OR [Group Name] = 'Tips'";
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(detail, {&detail});
    ASSERT_FALSE(generator.groupRows().isEmpty());
    for (const auto &row : generator.groupRows()) {
        EXPECT_TRUE(row.value(QStringLiteral("Group Name")).isEmpty());
        const QString criteria = row.value(QStringLiteral("Other Criteria"));
        EXPECT_TRUE(criteria.contains(QStringLiteral("([Group Name] = 'Wages' OR [Group Name] = 'Tips')")) &&
                    !criteria.contains(QStringLiteral("(OR")))
            << criteria.toStdString();
    }
}

// Every combo of every declared form that keeps a code prints the text the
// user chose: the page's item turns each stored code into its entry.
TEST(PrintDefinitionGenerator, CodedCombosPrintTheirTexts)
{
    const PrintDefinitionGenerator &generator = CatalogueGenerator();
    const QList<const FormSpec *> &forms = FormCatalogue::AllForms();

    PrintJobState job;
    QStringList checked;
    for (const FormSpec *form : forms) {
        for (const PanelSpec &panel : form->panels) {
            const QString page = PageKey::Panel(form->name, panel.index).Text();
            for (const ControlSpec &control : panel.controls) {
                const ComboEntries &entries = control.entries;
                if (control.kind != Kind::Combo || (entries.itemData.isEmpty() && entries.codes.isEmpty()) || control.hidden ||
                    control.field.isEmpty())
                    continue;
                SCOPED_TRACE((form->name + QLatin1Char('.') + control.name).toStdString());
                QString token;
                for (const auto &row : Of(generator.itemRows(), page))
                    if (row.value(QStringLiteral("Field Name")) == control.field)
                        token = row.value(QStringLiteral("Enum"));
                ASSERT_FALSE(token.isEmpty()) << "no printed item";
                for (qsizetype i = 0; i < entries.items.size() && i < entries.itemData.size(); ++i)
                    EXPECT_EQ(GetEnumValue(job, token, QString::number(entries.itemData[i])), entries.items[i]);
                for (qsizetype i = 0; i < entries.items.size() && i < entries.codes.size(); ++i)
                    if (!entries.codes[i].isEmpty()) {
                        EXPECT_EQ(GetEnumValue(job, token, entries.codes[i]), entries.items[i]);
                    }
                checked << control.name;
            }
        }
    }
    EXPECT_TRUE(checked.contains(QStringLiteral("cmbFilingStatus"))) << "the filing status is kept as a code";
    // Lists their forms fill (in an order of the parent's kind) and keep as text codes.
    for (const char *name : {"cmbMethod", "cmbListedType", "cmbSection", "cmbActivity"})
        EXPECT_TRUE(checked.contains(QLatin1String(name))) << name;
}

// Lists filled otherwise print their texts too: a state list the state's
// name, a taxpayer-spouse-joint list the person, a list of the accountant's
// enumerations its text, option buttons the chosen option.
TEST(PrintDefinitionGenerator, FilledListsPrintTheirTexts)
{
    struct Case {
        ControlSpec control;
        QString token, stored, printed; // printed: empty when the token needs the client file
        QString field = QStringLiteral("Employer");
    };
    const QList<Case> cases = {
        {{.name = "cmbState", .kind = Kind::State}, "StateCode", "NY", "New York"},
        {{.name = "cmbWhose", .kind = Kind::Combo, .entries = {.fill = ComboFill::TaxpayerJoint}}, "TSJCode", "J", "Joint"},
        {{.name = "cmbKind", .kind = Kind::Combo,
          .entries = {.fill = ComboFill::Query,
                      .itemsFrom = "SELECT [Enum Text], [Enum Code] FROM [Enum Tables] WHERE [State Code] = 'CA' AND "
                                   "[Table Name] = 'Filing Status'"}},
         "EnumTable:CA/Filing Status", "2", ""},
        {{.name = "optUse", .kind = Kind::Options,
          .entries = {.items = {"Business, mostly", "Personal"}, .itemData = {1, 2}}},
         "1,Business| mostly,2,Personal", "1", "Business, mostly"},
        {{.name = "cmbCodes", .kind = Kind::Combo, .entries = {.fill = ComboFill::StateCodes}}, "", "NY", "NY"},
        {{.name = "cmbSection", .kind = Kind::Combo, .manual = true,
          .entries = {.items = {"Section ORD  Property", "Other, 1231", ""}, .codes = {"ORD", "1231", ""}}},
         "ORD,Section ORD  Property,1231,Other| 1231,Section ORD  Property,Section ORD  Property", "1231", "Other, 1231"},
        // A year kept as two digits, or as the entry's own text.
        {{.name = "cmbYear", .kind = Kind::Combo, .manual = true,
          .entries = {.items = {"2000", "1999", ""}, .codes = {"00", "99", ""}}},
         "00,2000,99,1999,2000,2000,1999,1999", "2000", "2000"},
        // A person of the client's dependents, by number.
        {{.name = "cmbPerson", .kind = Kind::Combo, .manual = true, .printed = {.dependent = true}}, "DepCode", "1", "",
         "Dependent Number"},
    };
    PrintJobState job;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control.name.toStdString());
        FormSpec form = Detail();
        ControlSpec control = c.control;
        control.data = "dta";
        control.field = c.field;
        control.caption = "What?";
        form.panels[0].controls.push_back(control);
        PrintDefinitionGenerator generator(MasterTemplate());
        generator.AddForm(form, {&form});
        const QString token = ItemToken(generator, QStringLiteral("frmTestDetail.0"), c.field);
        EXPECT_EQ(token, c.token);
        if (!c.printed.isEmpty()) {
            EXPECT_EQ(GetEnumValue(job, token, c.stored), c.printed);
        }
    }
}

// A percentage box keeps a fraction (41.25 typed is 0.4125); it prints as
// the box shows what was typed (50, not 50.00%). A box keeping the
// complement of what is typed (75 typed is 0.25) prints what was typed too.
TEST(PrintDefinitionGenerator, PercentagesPrintAsTyped)
{
    const auto printed = [](bool complement) {
        FormSpec form = Detail();
        form.panels[0].controls.push_back({.name = "perShare", .kind = Kind::Percent, .data = "dta", .field = "Employer",
                                           .caption = "Percentage:", .complement = complement});
        PrintDefinitionGenerator generator(MasterTemplate());
        generator.AddForm(form, {&form});
        return ItemToken(generator, QStringLiteral("frmTestDetail.0"), QStringLiteral("Employer"));
    };
    const QString typed = printed(false);
    const QString complement = printed(true);
    PrintJobState job;
    for (const auto &[stored, printedAsTyped, printedAsComplement] :
         {std::tuple{"0.4125", "41.25", "58.75"}, {"0.5", "50", "50"}, {"1", "100", "0"},
          {"0.123456", "12.3456", "87.6544"}, {"0.25", "25", "75"}, {"0", "0", "100"}, {"0.125", "12.5", "87.5"},
          {"", "", ""}}) {
        EXPECT_EQ(GetEnumValue(job, typed, QLatin1String(stored)), QLatin1String(printedAsTyped)) << stored;
        EXPECT_EQ(GetEnumValue(job, complement, QLatin1String(stored)), QLatin1String(printedAsComplement)) << stored;
    }
}

// Check boxes keeping one field as a code print once, as the checked box's
// caption, under their frame's heading.
TEST(PrintDefinitionGenerator, CheckBoxGroupPrintsTheCheckedBoxOnce)
{
    FormSpec form = Detail();
    form.panels[0].frames = {{"fraMethod", "Method of Inventory"}};
    for (const auto &[name, caption, code] : {std::tuple{"chkCost", "Cost", "1"}, {"chkLCM", "Lower of cost, or market", "2"}})
        form.panels[0].controls.push_back({.name = name, .kind = Kind::Check, .frame = "fraMethod", .data = "dta",
                                           .field = "Employer", .caption = caption, .code = QString::fromLatin1(code)});
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});
    QStringList tokens;
    QStringList texts;
    for (const auto &row : Of(generator.itemRows(), QStringLiteral("frmTestDetail.0"))) {
        if (row.value(QStringLiteral("Field Name")) == QLatin1String("Employer"))
            tokens << row.value(QStringLiteral("Enum"));
        texts << row.value(QStringLiteral("Caption"));
    }
    ASSERT_EQ(tokens.size(), 1);
    PrintJobState job;
    EXPECT_EQ(GetEnumValue(job, tokens[0], QStringLiteral("2")), QStringLiteral("Lower of cost, or market"));
    EXPECT_EQ(GetEnumValue(job, tokens[0], QStringLiteral("1")), QStringLiteral("Cost"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Method of Inventory")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Cost")));
}

// A frame prints its heading above its boxes, unless it declares that its
// caption names the whole panel: the page's title heads them then, whatever
// the words of either.
TEST(PrintDefinitionGenerator, AFrameNamingItsPanelPrintsNoHeadingOfItsOwn)
{
    for (const bool pageTitle : {false, true}) {
        FormSpec form = Detail();
        form.panels[0].frames = {{.name = "fraPaid", .caption = "Payment", .pageTitle = pageTitle}};
        form.panels[0].controls[0].frame = "fraPaid";
        PrintDefinitionGenerator generator(MasterTemplate());
        generator.AddForm(form, {&form});
        QStringList headings;
        for (const auto &row : Of(generator.itemRows(), QStringLiteral("frmTestDetail.0")))
            if (PrintInstruction::Read(row.value(QStringLiteral("Enum")), QString()).role == PrintInstruction::Role::Heading)
                headings << row.value(QStringLiteral("Caption"));
        EXPECT_EQ(headings, pageTitle ? QStringList() : QStringList{QStringLiteral("Payment")}) << pageTitle;
    }
}

// A label declared to head boxes prints above those it names, a label among
// them heading its own within it, and not above a box among them it does
// not name; one followed by no box before the next label (a prior year's
// amount its form's class shows in a label) heads nothing and is left out.
TEST(PrintDefinitionGenerator, LabelsHeadTheBoxesTheyDeclare)
{
    FormSpec form = Detail();
    const auto label = [](const char *name, const char *caption, const QStringList &boxes) {
        return ControlSpec{.name = name, .kind = Kind::Label, .caption = caption,
                           .printed = {.heads = true, .headsBoxes = boxes}};
    };
    form.panels[0].controls = {
        label("lblPrior", "Prior year:", {}),
        {.name = "lblPriorAmount", .kind = Kind::Label},
        label("lblPay", "Pay:", {"txtEmployer", "sicrWages(2)"}),
        label("lblEmployer", "Who:", {"txtEmployer"}),
        {.name = "txtEmployer", .data = "dta", .field = "Employer", .caption = "Employer:"},
        {.name = "txtKind", .data = "dta", .field = "Pay Kind", .caption = "Kind:"},
        {.name = "sicrWages", .index = 2, .kind = Kind::Currency, .data = "dta", .field = "Wages", .caption = "Wages:"},
    };
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});
    QMap<QString, QString> heads;
    for (const auto &row : Of(generator.itemRows(), QStringLiteral("frmTestDetail.0")))
        if (row.value(QStringLiteral("Group ID")) == QLatin1String("0"))
            heads.insert(row.value(QStringLiteral("Caption")), row.value(QStringLiteral("Enum")));
    EXPECT_FALSE(heads.contains(QStringLiteral("Prior year:")));
    EXPECT_EQ(heads.value(QStringLiteral("Pay:")), QStringLiteral("Heading:1/employer|1/wages"));
    EXPECT_EQ(heads.value(QStringLiteral("Who:")), QStringLiteral("Heading:1/employer"));
}

// A value the form keeps out of view (a mark it sets itself) has no place
// on the printed page, not even its caption.
// A list's entry prints in a box as deep as the print-out wraps its
// longest entry: one line for a filing status that fits the column, two
// for an entry that does not.
TEST(PrintDefinitionGenerator, ListEntriesTakeTheLinesTheyPrintIn)
{
    FormSpec form = Detail();
    const std::vector<ControlSpec> lists{
        {.name = "cmbStatus", .kind = Kind::Combo, .data = "dta", .field = "Employer", .caption = "Status:",
         .entries = {.items = {"Single", "Married filing separately - spouse not filing"}, .codes = {"1", "8"}}},
        {.name = "cmbMethod", .kind = Kind::Combo, .data = "dta", .field = "Wages", .caption = "Method:",
         .entries = {.items = {"Straight line", "Declining balance switching to straight line when that gives more"},
                     .codes = {"S", "D"}}}};
    form.panels[0].controls.insert(form.panels[0].controls.end(), lists.begin(), lists.end());
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});
    QStringList depths;
    for (const auto &row : Of(generator.itemRows(), QStringLiteral("frmTestDetail.0")))
        if (!row.value(QStringLiteral("Field Name")).isEmpty() && row.value(QStringLiteral("Left")) == QLatin1String("7560"))
            depths << row.value(QStringLiteral("Field Name")) + QLatin1Char(' ') +
                          QString::number(row.value(QStringLiteral("Bottom")).toInt() - row.value(QStringLiteral("Top")).toInt());
    EXPECT_EQ(depths.join(QLatin1Char('|')).toStdString(), "Paid 220|Employer 220|Wages 440");
}

// A caption's row is as deep as the print-out prints the caption across
// its own width (a note's the page's), with a long first name filled in
// where it names the client's spouse.
TEST(PrintDefinitionGenerator, CaptionsTakeTheLinesTheyPrintIn)
{
    FormSpec form = Detail();
    const std::vector<ControlSpec> boxes{
        {.name = "txtKind", .data = "dta", .field = "Employer",
         .caption = "What type of casualty was this (e.g. fire, earthquake, tornado, theft, etc.)?", .maxLength = 39},
        {.name = "txtFund", .data = "dta", .field = "Pay Kind",
         .caption = "Did {S} receive a pension or annuity from a former employer this year?", .maxLength = 80},
        {.name = "lblNote", .kind = Kind::Label,
         .caption = "Note:  Verify that the dependent qualifies per IRS regulations by reviewing the instructions or IRS "
                    "publication for exemptions."}};
    form.panels[0].controls.insert(form.panels[0].controls.end(), boxes.begin(), boxes.end());
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});
    PrintJobState job;
    job.Married = true;
    job.SPFirstName = QStringLiteral("Mary-Elizabeth Constance Anne");
    Gdi::LOGFONT font;
    font.lfHeight = -180;
    font.lfWeight = 400;
    font.setFaceName(QStringLiteral("Arial"));
    const Gdi::TextMetrics metrics(font, 0);
    int captions = 0;
    for (const auto &row : Of(generator.itemRows(), QStringLiteral("frmTestDetail.0"))) {
        const int depth = row.value(QStringLiteral("Bottom")).toInt() - row.value(QStringLiteral("Top")).toInt();
        const QString caption = NamedText(job, row.value(QStringLiteral("Caption"))).value_or(QString());
        if (row.value(QStringLiteral("Left")) == QLatin1String("720") && row.value(QStringLiteral("Size")) == QLatin1String("9") &&
            !caption.isEmpty()) {
            const auto lines = Gdi::LayoutText(metrics, caption, Gdi::DT_WORDBREAK | Gdi::DT_NOPREFIX,
                                               row.value(QStringLiteral("Right")).toInt() - 720);
            // A name filled in may be longer still: never deeper than the row.
            if (row.value(QStringLiteral("Caption")).contains(QLatin1Char('{'))) {
                EXPECT_GE(depth, lines.size() * 220) << caption.toStdString();
            } else {
                EXPECT_EQ(depth, lines.size() * 220) << caption.toStdString();
            }
            ++captions;
        }
    }
    EXPECT_EQ(captions, 4);
}

// A typed text's box is as deep as a text of its declared length prints,
// up to three lines.
TEST(PrintDefinitionGenerator, TextsTakeTheLinesTheirLengthPrintsIn)
{
    FormSpec form = Detail();
    const std::vector<ControlSpec> boxes{{.name = "txtName", .data = "dta", .field = "Employer", .caption = "Name:", .maxLength = 75},
                                         {.name = "txtNote", .data = "dta", .field = "Pay Kind", .caption = "Note:", .maxLength = 200}};
    form.panels[0].controls.insert(form.panels[0].controls.end(), boxes.begin(), boxes.end());
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});
    QStringList depths;
    for (const auto &row : Of(generator.itemRows(), QStringLiteral("frmTestDetail.0")))
        if (row.value(QStringLiteral("Left")) == QLatin1String("7560"))
            depths << row.value(QStringLiteral("Field Name")) + QLatin1Char(' ') +
                          QString::number(row.value(QStringLiteral("Bottom")).toInt() - row.value(QStringLiteral("Top")).toInt());
    // 75 characters take two lines across the value and prior-year columns.
    EXPECT_EQ(depths.join(QLatin1Char('|')).toStdString(), "Paid 220|Employer 440|Pay Kind 660");
}

TEST(PrintDefinitionGenerator, HiddenValuesAreNotPrinted)
{
    FormSpec form = Employment();
    form.panels[0].controls.push_back({.name = "hdntxtMark", .data = "dtaW2", .field = "Paid", .caption = "Mark",
                                       .hidden = true});
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});
    for (const auto &row : Of(generator.itemRows(), QStringLiteral("frmTest.0"))) {
        EXPECT_NE(row.value(QStringLiteral("Field Name")), QStringLiteral("Paid"));
        EXPECT_NE(row.value(QStringLiteral("Caption")), QStringLiteral("Mark"));
    }
}

} // namespace
