// The partnership and S corporation K-1 form: the entity's identification
// and the amounts of its K-1 lines, one list item per K-1 ([K-1 Data] joined
// with [K-1 Data2]).

#include "Categories/deductions/PartnerSpecs.h"

namespace Deductions {

using namespace FormKit;

const std::vector<K1Line> &K1Lines()
{
    static const std::vector<K1Line> lines{
        {"Line 1a", "1.", "1. Ordinary income (loss) from trade or business activities:", "N0", 0, 0, nullptr, nullptr},
        {"Line 2", "2.", "2. Net income (loss) from rental real estate activities:", "N0", 1, 1, nullptr, nullptr},
        {"Line 3", "3.", "3. Net income (loss) from other rental activities:", "N0", 2, 2, nullptr, nullptr},
        {nullptr, "", "4. Portfolio income (loss):", "", 3, 3, nullptr, nullptr},
        {nullptr, "", "a. Interest:", "", 4, 4, nullptr, nullptr},
        {"Line 4a1", "4a(1)", "(1). Interest:", "N0", 5, 5, nullptr, nullptr},
        {"Line 4a2", "4a(2)", "(2). Interest from U.S. bonds and obligations:", "", 6, 6, nullptr, nullptr},
        {"Line 4b", "4b.", "b. Dividend:", "N0", 7, 7, nullptr, nullptr},
        {"Line 4c", "4c.", "c. Royalties:", "N0", 8, 8, nullptr, nullptr},
        {"Line 4d", "4d.", "d. Net short-term capital gain (loss):", "I0", 9, 9, nullptr, nullptr},
        {"Line 4e1", "4e(1)", "e. (1). Net long-term capital gain (loss):", "N0", 10, 10, nullptr, nullptr},
        {"Line 4e2", "4e(2)", "(2). 28% rate gain:", "N0", 11, 11, nullptr, nullptr},
        {"Line 4e3", "4e(3)", "(3). Qualified 5-year gain:", "N0", 12, 12, nullptr, nullptr},
        {"Line 4f", "4f.", "f. Other portfolio income (loss):", "", 13, 13, nullptr, nullptr},
        {"Line 5a", "5.", "5. Guaranteed payments to partner:", "", 14, -1, nullptr, nullptr},
        {"Line 6a", "6.", "6. Net section 1231 gain (loss) (other than due to casualty or theft):", "", 15, 15, "5.",
         "5. Net section 1231 gain (loss) (other than due to casualty or theft):"},
        {"Line 8", "8.", "8. Charitable contributions:", "", 16, 16, "7.", "7. Charitable contributions:"},
        {"Line 9", "9.", "9. Section 179 expense deduction:", "", 17, 17, "8.", "8. Section 179 expense deduction:"},
        {"Line 10", "10.", "10. Deductions related to portfolio income:", "", 18, 18, "9.",
         "9. Deductions related to portfolio income:"},
        {"Line 14a", "14a.", "14a. Interest expense on investment debts:", "", 19, 19, "11a.",
         "11a. Interest expense on investment debts:"},
        {"Line 14b1", "14b(1)", "b(1). Investment income included on lines 4a, 4b, 4c, and 4f:", "", 20, 20, "11b(1)", nullptr},
        {"Line 14b2", "14b(2)", "b(2). Investment expenses included on line 10:", "", 21, 21, "11b(2)",
         "b(2). Investment expenses included on line 9:"},
        {"Line 15a", "15a.", "15a. Net earnings (loss) from self-employment:", "", 22, -1, nullptr, nullptr},
        {"Line 15b", "15b.", "b. Gross farming or fishing income:", "", 23, -1, nullptr, nullptr},
        {"Line 15c", "15c.", "c. Gross nonfarm income:", "", 24, -1, nullptr, nullptr},
        {"Line 16a", "16a.", "16a. Depreciation adjustment on property placed in service after 1986:", "", 25, 22, "14a.",
         "14a. Depreciation adjustment on property placed in service after 1986:"},
        {"Line 16b1", "16b.", "b. Adjusted gain or loss:", "", 26, 23, "14b.", nullptr},
        {"Line 16c", "16c.", "c. Depletion (other than oil and gas):", "", 27, 24, "14c.", nullptr},
    };
    // The table is a function static, so the reference stays valid until the program ends and
    // callers need no copy.
    return lines;
}

namespace {

// The texts that differ between the two kinds of entity.
struct EntityTexts {
    // Selects the rows of [K-1 Data] by their Code, is written into new rows, and decides in
    // MakePartner which kind of form is built.
    const char *code;
    // Written into the Form field of a new K-1.
    const char *form;
    // Serves as the title of the form, of its panel and of the identification frame.
    const char *caption;
    const char *tag;
    int detailNumber;
    int helpId;
    const char *name;    // "Name of partnership:"
    const char *id;      // "Partnership's federal ID number:"
    const char *owner;   // "Person who owns this partnership:"
    const char *dispose; // "Did you totally dispose of this partnership?"
    const char *shelter; // "Does this partnership have a Tax Shelter number?"
    const char *item;    // list items "Partnership 1", ...
    const char *plural;  // "Select from list of partnerships:"
    const char *single;  // "Add Another Partnership"
};

// The values are matched to the members by position. A text or number added to EntityTexts must go
// into both tables at the same place; two neighbours of the same type that change places still
// compile.
const EntityTexts Partnership{"P",
                              "1065",
                              "Partnership K-1 Information",
                              "Partner",
                              2,
                              50621,
                              "Name of partnership:",
                              "Partnership's federal ID number:",
                              "Person who owns this partnership:",
                              "Did you totally dispose of this partnership?",
                              "Does this partnership have a Tax Shelter number?",
                              "Partnership",
                              "Select from list of partnerships:",
                              "Partnership"};

// Differs from the partnership in its texts and numbers only; the lines it lacks are marked in
// K1Lines, not here.
const EntityTexts SCorporation{"S",
                               "1120S",
                               "S Corporation K-1 Information",
                               "PartnerS",
                               3,
                               50631,
                               "Name of S Corporation:",
                               "S Corporation's federal ID number:",
                               "Person who owns this S Corporation:",
                               "Did you totally dispose of this S Corporation?",
                               "Does this S Corporation have a Tax Shelter number?",
                               "S Corporation",
                               "Select from list of S Corporations:",
                               "S Corporation"};

// Builds the whole form description from one set of texts, so both kinds share their controls,
// query and list. It first collects the identification controls, then appends the headings and
// amount boxes from K1Lines, and last moves the collected controls into the spec.
FormSpec MakePartner(const EntityTexts &texts)
{
    // The QLatin1String wrappers make this a comparison of characters; comparing the two char
    // pointers directly would compare addresses.
    const bool sCorporation = QLatin1String(texts.code) == QLatin1String("S");
    const char *const frame = "fraPartnerInfo";
    const char *const lines = "impFrame";
    // Two controls depend on others: the owner is shown only under the Married flag, and the
    // shelter number only when oppEnterTaxNo is answered so. That question names no data source of
    // its own; what is bound to the record is the number, and answersQuestion ties it to the
    // question.
    std::vector<ControlSpec> controls{
        {.name = "txtPartnershipName", .frame = frame, .data = "dta", .field = "Name of Passthrough Entity", .tag = "I0",
         .caption = texts.name},
        {.name = "sitxFederalEIN", .kind = Kind::Number, .frame = frame, .data = "dta", .field = "Employer ID Number",
         .tag = "I0", .caption = texts.id, .numberStyle = 1},
        {.name = "cmbActivity", .kind = Kind::Combo, .frame = frame, .data = "dta", .field = "Classification Code",
         .tag = "I0_", .caption = "Type of activity:",
         .entries = {.items = {"Nonpassive", "Active rental real estate", "Other passive",
                               "Material participating real estate professional"},
                     .codes = {"1", "2", "3", "4"}}},
        {.name = "cmbTSJ", .kind = Kind::Combo, .frame = frame, .data = "dta", .field = "TSJ", .tag = "I0_0.6",
         .caption = texts.owner, .entries = {.fill = ComboFill::TaxpayerJoint}, .shownWhen = {Flag::Married}},
        {.name = "oppDisposeOf", .kind = Kind::YesNo, .frame = frame, .data = "dta", .field = "X If 100% Disposition",
         .tag = "I0", .caption = texts.dispose, .yesNo = XMark},
        {.name = "oppEnterTaxNo", .kind = Kind::YesNo, .frame = frame, .field = "rpt", .tag = "I0",
         .caption = texts.shelter},
        {.name = "txtEnterTaxNo", .frame = frame, .data = "dta", .field = "Tax Shelter Registration Number", .tag = "I0",
         .caption = "Please enter the number:", .shownWhen = {"oppEnterTaxNo"}, .answersQuestion = true},
        {.name = "chc", .kind = Kind::Check, .frame = frame, .data = "dta", .field = "Check if complete", .tag = "I0_",
         .caption = " Check if complete"},
    };
    // The amount boxes of the lines whose box labels start so ("4a"): members of the control array.
    const auto boxesOf = [](const QString &label) {
        // Matching is by the start of the box label, so "4" finds 4a(1) to 4f, boxes 3 to 11, but
        // not 14a or 14b(1), which start with "1". "4a" finds boxes 3 and 4.
        QStringList boxes;
        int box = 0;
        for (const K1Line &line : K1Lines()) {
            // Headings are passed over without being counted, exactly as in the loop below; if the
            // two counts differed, a heading would name the wrong boxes.
            if (!line.field)
                continue;
            if (QLatin1String(line.boxLabel).startsWith(label))
                boxes << QStringLiteral("%1(%2)").arg(QLatin1String(K1AmountBox)).arg(box);
            ++box;
        }
        return boxes;
    };
    // Counts amount boxes only, so it falls behind the row number by two once both headings are
    // passed.
    int box = 0;
    for (const K1Line &line : K1Lines()) {
        const bool absent = sCorporation && line.sRow < 0;
        // Falls back to the partnership's caption when the S corporation has none of its own, for
        // example "1. Ordinary income (loss)...".
        const char *caption = sCorporation && line.sCaption ? line.sCaption : line.caption;
        if (!line.field) {
            // Line 4 heads its boxes (4a(1) to 4f), 4a its own.
            controls.push_back({.name = line.row == 3 ? "lblPortfolio" : "lblInterest", .kind = Kind::Label,
                                .frame = lines, .caption = caption,
                                .printed = {.heads = true, .headsBoxes = boxesOf(line.row == 3 ? QStringLiteral("4")
                                                                                               : QStringLiteral("4a"))}});
            // Leaves before box is raised, so a heading uses up no index.
            continue;
        }
        // The boxes share one name and are told apart by index alone. The index is taken and
        // raised in the same step, giving 0 to 25 without a gap.
        controls.push_back({.name = K1AmountBox, .index = box++, .kind = Kind::Currency, .frame = lines, .data = "dta",
                            .field = line.field, .tag = line.tag, .caption = caption, .label = "lblK1Line",
                            .hidden = absent});
    }
    // The inner join yields a K-1 only when both tables have a row for its Entity. The rows are
    // further limited to this kind's Code and to those whose FS is null or "F". A new list item is
    // given Form and Code for that reason: without the Code it would not match the query of its
    // own form. Removal requires the ProformaRow flag to be false.
    return FormSpec{
        .name = sCorporation ? "frmPartnerS" : "frmPartner",
        .caption = texts.caption,
        .tag = texts.tag,
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = texts.helpId,
        .detailNumber = texts.detailNumber,
        .ok = {.closeOnly = true},
        .data = {{.name = "dta",
                  .source = QStringLiteral("SELECT [K-1 Data].*, [K-1 Data2].* FROM [K-1 Data] INNER JOIN [K-1 Data2] ON "
                                           "[K-1 Data].Entity = [K-1 Data2].Entity WHERE [K-1 Data].Code = '") +
                            texts.code + QStringLiteral("' AND (ISNULL([FS]) OR [FS] = 'F')")}},
        .panels = {{.index = 0, .caption = texts.caption,
                    .frames = {{.name = frame, .caption = texts.caption, .pageTitle = true}, {lines, " Detailed Information:"}},
                    .controls = std::move(controls)}},
        .lists = {{.panel = 0,
                   .list = "rpt",
                   .tag = "R0_",
                   .data = "dta",
                   .defaultName = texts.item,
                   .nameField = "[Name of Passthrough Entity]",
                   .nameBox = "txtPartnershipName",
                   .label = {.name = "lblSelect", .caption = texts.plural},
                   .add = {.name = "cmdAdd", .caption = QStringLiteral("Add Another ") + texts.single},
                   .remove = {.name = "cmdRemove", .caption = QStringLiteral("Remove This ") + texts.single},
                   .newRows = {.values = {{.field = "Form", .value = texts.form}, {.field = "Code", .value = texts.code}}},
                   .confirm = {.text = "Are you sure you want to remove %1 from the list of K-1 items?"},
                   .removableWhen = {Flag::ProformaRow, false}}},
    };
}

} // namespace

// The spec is built on the first call and kept, so later calls return the same object and its
// address can be held.
const FormSpec &frmPartnerSpec()
{
    static const FormSpec spec = MakePartner(Partnership);
    return spec;
}

// Kept apart from the partnership's spec, with a form name, help id and detail number of its own,
// so both can be registered side by side.
const FormSpec &frmPartnerSSpec()
{
    static const FormSpec spec = MakePartner(SCorporation);
    return spec;
}

} // namespace Deductions
