/*
 * Runs the investments category form: it turns loaded data into answers, keeps dependent answers
 * in step and opens the interest and dividend grids. The constructor only connects handlers; the
 * loading, saving and detail-closing methods do the rest. The foreign-account facts live twice, as
 * visible controls and as hidden interest (B2) and dividend (B3) boxes: AfterLoad copies the
 * hidden ones out and the handlers write them back. A detail button's status decides whether
 * certain answers may change and whether its checklist entry is on. m_carryoversLoaded ties
 * loading to saving, so LoadCarryovers must run before BeforeSave can judge what to write.
 */
#include "Categories/investments/frmInvestmt.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/investments/InvestmentsDataRules.h"
#include "Categories/investments/InvestmentsSpecs.h"
#include "Categories/investments/frmIntDiv.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/CChecklist.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace FormKit;

namespace {

// These three texts are the keys for both reading and writing the carryovers, so a change here
// would cut the form off from amounts stored under the old names.
const QString CarryoverGroup = QStringLiteral("Capital Loss Carryovers");
const QString ShortTerm = QStringLiteral("Short-Term Capital Loss C/O");
const QString LongTerm = QStringLiteral("Long-Term Capital Loss C/O");

bool IsYes(const YesNo *question) { return question && question->Value() == KivControls::Yes; }

// Partial counts as data just as Complete does; only Blank, or a button that is not there, means
// no data.
bool HoldsData(const PicCommand *button) { return button && button->DetailStatus() != KivControls::Blank; }

} // namespace

// The base class gets the spec first, because the wiring looks controls up by name and connects to
// them at once.
frmInvestmt::frmInvestmt(QWidget *parent) : DeclaredCategoryForm(Investments::frmInvestmtSpec(), parent)
{
    WireGateCleanUps();
    WireForeignAccounts();
    WireChildQuestions();
    WireIncomeGrids();
}

void frmInvestmt::WireIncomeGrids()
{
    // intDiv is captured by value, since the handler outlives the loop; each button keeps its own
    // number, 1 for interest and 2 for dividends.
    for (int intDiv : {1, 2}) {
        auto *button = ControlAs<PicCommand>(intDiv == 1 ? QStringLiteral("cmdIntInc") : QStringLiteral("cmdDivInc"));
        connect(button, &PicCommand::Click, this,
                [this, intDiv] { Guarded("cmdDetail_Click", [&] { OpenIncomeGrid(intDiv); }); });
    }
}

// Opens the one form that serves both kinds. The kind and the opener context must be set before
// OpenDetailForm shows it. The detail number and help id are set by hand here, over whatever
// ContextFor supplies, because they depend on the kind. The unique_ptr keeps the form alive after
// it closes, so Accepted can still be read.
void frmInvestmt::OpenIncomeGrid(int intDiv)
{
    const bool interest = intDiv == 1;
    const ControlSpec &spec = *Spec().Control(interest ? QStringLiteral("cmdIntInc") : QStringLiteral("cmdDivInc"));
    std::unique_ptr<DeclaredDetailForm> made = MakeDetailForm(QStringLiteral("frmIntDiv"));
    auto *grid = dynamic_cast<frmIntDiv *>(made.get());
    if (!grid)
        return;
    grid->SetIntDiv(intDiv);
    OpenerContext context = ContextFor(spec);
    context.settings.detailNumber = interest ? 1 : 10000;
    context.settings.helpId = interest ? 50110 : 50210;
    grid->SetOpener(context);
    const int status = OpenDetailForm(*grid, Control(spec.name));
    // After Cancel the follow-up is skipped, so the checklist stays as it was.
    if (grid->Accepted())
        DetailClosed(spec, status);
}

QLineEdit *frmInvestmt::Text(const QString &name) const { return ControlAs<QLineEdit>(name); }

YesNo *frmInvestmt::Question(const QString &name) const { return ControlAs<YesNo>(name); }

void frmInvestmt::AfterLoad()
{
    // The foreign-account facts the accountant sent on the interest or
    // dividend row answer the panel's questions.
    auto filled = [this](const char *name) { return Text(QLatin1String(name)) && !Text(QLatin1String(name))->text().isEmpty(); };
    // The two marks do not weigh the same. An X in the interest box sets Yes even over a stored
    // No; an X in the dividend box only fills a question still unanswered.
    if (YesNo *foreign = Question(QStringLiteral("oppForeignBnk"))) {
        if (Text(QStringLiteral("hdntxtSignAuthorityB2"))->text() == QLatin1String("X"))
            foreign->SetValue(KivControls::Yes);
        else if (Text(QStringLiteral("hdntxtSignAuthorityB3"))->text() == QLatin1String("X") &&
                 foreign->Value() == KivControls::Neither)
            foreign->SetValue(KivControls::Yes);
    }
    // The same precedence holds for the country: the interest box replaces what is shown, the
    // dividend box only fills an empty field. With "France" in B2 and "Canada" in B3, the form
    // shows "France".
    QLineEdit *countries = Text(QStringLiteral("txtCountryName"));
    if (filled("hdntxtCountryNameB2"))
        countries->setText(Text(QStringLiteral("hdntxtCountryNameB2"))->text());
    else if (filled("hdntxtCountryNameB3") && countries->text().isEmpty())
        countries->setText(Text(QStringLiteral("hdntxtCountryNameB3"))->text());
    // Here any text in either box counts, not only an X, and an answer already given is left
    // alone, so a stored No stands.
    if ((filled("hdntxtForTrustGrantorB2") || filled("hdntxtForTrustGrantorB3")))
        if (YesNo *grantor = Question(QStringLiteral("oppForTrustGrantor"));
            grantor && grantor->Value() == KivControls::Neither)
            grantor->SetValue(KivControls::Yes);
    LoadCarryovers();
}

// The carryover amounts are written back when they were read or typed: a
// file without them keeps none until an amount is typed, and one with them
// keeps its amounts.
void frmInvestmt::LoadCarryovers()
{
    // Names and values alternate, and GetFormRecord fills in the values, so the short-term amount
    // is read back from index 1 and the long-term from index 3. The existence test comes first;
    // when it fails the record is not read and the flag stays false.
    QList<Variant> pairs{Variant(ShortTerm), Variant(), Variant(LongTerm), Variant()};
    m_carryoversLoaded = Investments::CarryoversExist(ClientData()) && ClientData().GetFormRecord(191, CarryoverGroup, pairs);
    if (!m_carryoversLoaded)
        return;
    if (auto *box = ControlAs<CurrencyBox>(QStringLiteral("sicrSTCapCarryOver")))
        box->SetValue(pairs.value(1));
    if (auto *box = ControlAs<CurrencyBox>(QStringLiteral("sicrLTCapCarryOver")))
        box->SetValue(pairs.value(3));
}

void frmInvestmt::BeforeSave()
{
    const std::pair<QString, CurrencyBox *> boxes[] = {
        {ShortTerm, ControlAs<CurrencyBox>(QStringLiteral("sicrSTCapCarryOver"))},
        {LongTerm, ControlAs<CurrencyBox>(QStringLiteral("sicrLTCapCarryOver"))}};
    // A box counts as typed when its value is not null, so a zero the box reports as a value is
    // written too.
    const bool typed = std::any_of(std::begin(boxes), std::end(boxes),
                                   [](const auto &box) { return box.second && !box.second->Value().isNull(); });
    if (!m_carryoversLoaded && !typed)
        return;
    // Both fields are written, even if only one was typed. Typing 500 as short-term in a file
    // without carryovers stores 500 and an empty long-term value. The flag set below then matters:
    // if the 500 is cleared and the form saved again, nothing is typed, but the empty value still
    // replaces the 500.
    for (const auto &[field, box] : boxes)
        if (box)
            ClientData().SetFormRecord(191, CarryoverGroup, {Variant(field), box->Value()});
    m_carryoversLoaded = true;
}

// A gate answered away from Yes (and allowed to) resets the panel's own
// questions.
void frmInvestmt::WireGateCleanUps()
{
    const struct {
        const char *gate;
        QStringList questions;
    } cleanUps[] = {
        {"oppForeignBnk", {"oppForTrustGrantor", "oppFinInt25orMore", "oppForIntoverLimit"}},
        {"oppInvestInt", {"oppInvIntExp", "oppInvExp"}},
        {"oppStocksBnd", {"oppSellProp", "oppDebtsUncoll", "oppWorthlessSec", "oppCommSales", "oppLossSale", "oppExchSec"}},
        {"oppPartnerships", {"oppEstatesTrusts", "oppPartnership", "oppSCorp"}},
    };
    // The names are copied into the handler because the table is a local that is gone when this
    // method returns.
    for (const auto &cleanUp : cleanUps) {
        YesNo *gate = Question(QLatin1String(cleanUp.gate));
        const QString name = QLatin1String(cleanUp.gate);
        const QStringList questions = cleanUp.questions;
        connect(gate, &YesNo::Click, this, [this, gate, name, questions](bool *cancel) {
            // Another handler may already have refused the click, and then the questions must keep
            // their answers. No and Neither both fall through to the reset.
            if (*cancel || gate->Value() == KivControls::Yes)
                return;
            Guarded("Gate_Click", [&] {
                // Only this gate also has entries besides questions to empty, so panel 3 is
                // blanked and the country name cleared before the loop.
                if (name == QLatin1String("oppForeignBnk")) {
                    Library().BlankPanel(this, 3);
                    Text(QStringLiteral("txtCountryName"))->clear();
                }
                for (const QString &question : questions)
                    if (YesNo *sub = Question(question))
                        sub->SetValue(KivControls::Neither);
            });
        });
    }
}

// Leaves an X in one box at most and empties the other. The dividend box is chosen only when
// dividends are answered Yes and interest is not; with both Yes, or neither, the mark goes to
// interest. With interest No and dividends Yes, a marked call gives an empty interest box and an X
// for dividends. Unmarked, both are emptied. The side is settled when the foreign-account question
// is answered.
void frmInvestmt::RouteMark(const QString &interestBox, const QString &dividendBox, bool marked)
{
    const bool dividendsOnly =
        !IsYes(Question(QStringLiteral("oppIntInc"))) && IsYes(Question(QStringLiteral("oppDivInc")));
    Text(interestBox)->setText(marked && !dividendsOnly ? QStringLiteral("X") : QString());
    Text(dividendBox)->setText(marked && dividendsOnly ? QStringLiteral("X") : QString());
}

void frmInvestmt::WireForeignAccounts()
{
    YesNo *foreign = Question(QStringLiteral("oppForeignBnk"));
    connect(foreign, &YesNo::Click, this, [this, foreign](bool *cancel) {
        if (!*cancel)
            RouteMark(QStringLiteral("hdntxtSignAuthorityB2"), QStringLiteral("hdntxtSignAuthorityB3"),
                      foreign->Value() == KivControls::Yes);
    });
    YesNo *grantor = Question(QStringLiteral("oppForTrustGrantor"));
    connect(grantor, &YesNo::Click, this, [this, grantor](bool *cancel) {
        if (!*cancel)
            RouteMark(QStringLiteral("hdntxtForTrustGrantorB2"), QStringLiteral("hdntxtForTrustGrantorB3"),
                      grantor->Value() == KivControls::Yes);
    });
    QLineEdit *countries = Text(QStringLiteral("txtCountryName"));
    // The name goes back to the box it came from: B3 if only that one holds a name, otherwise B2.
    // With B2 empty and "Canada" in B3, typing "France" changes B3. Since AfterLoad prefers B2, a
    // name written to B3 while B2 is filled would not show on the next load.
    connect(countries, &QLineEdit::editingFinished, this, [this, countries] {
        QLineEdit *b2 = Text(QStringLiteral("hdntxtCountryNameB2"));
        QLineEdit *b3 = Text(QStringLiteral("hdntxtCountryNameB3"));
        (b2->text().isEmpty() && !b3->text().isEmpty() ? b3 : b2)->setText(countries->text());
        // Scrolls a long list of countries back to its beginning.
        countries->setCursorPosition(0);
    });
}

// The three questions that qualify a child: Yes, Yes and No. An answer
// cannot leave its qualifying value while the child's detail form holds
// data; a disqualifying answer says why and clears the child's number.
void frmInvestmt::WireChildQuestions()
{
    const struct {
        const char *name;
        KivControls::AnswerEnums qualifying;
        const char *message;
    } questions[] = {
        {"oppChildsIntDiv", KivControls::Yes,
         "Because their income is from sources other than interest and dividends, their income cannot be reported on "
         "your return.  A separate return might need to be filed for this child."},
        {"oppChildsTotalIncome", KivControls::Yes,
         "Because this child's total income was $7,500 or more, their income cannot be reported on your return.  A "
         "separate return might need to be filed for this child."},
        {"oppChildsTaxWithheld", KivControls::No,
         "Because taxes were paid or withheld for this child, their income cannot be reported on your return.  A "
         "separate return might need to be filed for this child."},
    };
    for (const auto &q : questions) {
        YesNo *question = Question(QLatin1String(q.name));
        const auto qualifying = q.qualifying;
        const QString message = QLatin1String(q.message);
        connect(question, &YesNo::Click, this, [this, question, qualifying, message](bool *cancel) {
            Guarded("Question_Click", [&] {
                const KivControls::AnswerEnums value = question->Value();
                // Tested before anything else and for every value but the qualifying one, so going
                // back to Neither is refused as well. The button is looked up at click time to get
                // its current status.
                if (value != qualifying && HoldsData(ControlAs<PicCommand>(QStringLiteral("cmdMinorInfo")))) {
                    MsgBox(QStringLiteral("Please go to the child's investment income form and delete all data there "
                                          "before this answer can be changed."),
                           vbExclamation);
                    *cancel = true;
                    return;
                }
                // The opposite of the qualifying answer: No for the first two questions, Yes for
                // tax withheld. Neither is not disqualifying, so it passes without a message and
                // keeps the child's number.
                const auto disqualifying = qualifying == KivControls::Yes ? KivControls::No : KivControls::Yes;
                if (value != disqualifying)
                    return;
                MsgBox(message, vbExclamation);
                if (auto *ssn = ControlAs<NumberBox>(QStringLiteral("sitxMinorSSN")); ssn && !ssn->Text().isEmpty())
                    ssn->SetValue(Variant());
            });
        });
    }
}

// A child shown: one given only by dependent number takes the dependent's
// name and number; one with amounts but unanswered questions qualifies.
void frmInvestmt::ItemShown(RepeatedList &list)
{
    // Other repeated lists on the form need none of this.
    if (list.Spec().list != QLatin1String("rpt7"))
        return;
    QLineEdit *name = Text(QStringLiteral("txtSelectedDep"));
    QLineEdit *dependent = Text(QStringLiteral("hdntxtDependentNumber"));
    // A name already present is kept. The dependent-only box is ticked even when the lookup finds
    // nobody; text that is not a number is looked up as 0.
    if (name->text().isEmpty() && !dependent->text().isEmpty()) {
        if (auto *only = ControlAs<QCheckBox>(QStringLiteral("hdnchkDependentNumberOnly")))
            only->setChecked(true);
        const Investments::DependentIdentity found = Investments::Dependent(ClientData(), int(dependent->text().toLong()));
        if (found.found) {
            name->setText(FieldText(found.first) + QLatin1Char(' ') + FieldText(found.last));
            // The list's own entry is renamed too, so the picker shows the name just filled in.
            list.Combo()->SetList(list.Current(), name->text());
            if (auto *ssn = ControlAs<NumberBox>(QStringLiteral("sitxMinorSSN")))
                ssn->SetValue(found.ssn);
        }
    }
    YesNo *intDiv = Question(QStringLiteral("oppChildsIntDiv"));
    YesNo *total = Question(QStringLiteral("oppChildsTotalIncome"));
    YesNo *withheld = Question(QStringLiteral("oppChildsTaxWithheld"));
    // One answer is enough to leave all three alone, so the defaults below never replace a choice.
    if (intDiv->Value() != KivControls::Neither || total->Value() != KivControls::Neither ||
        withheld->Value() != KivControls::Neither)
        return;
    auto *details = ControlAs<PicCommand>(QStringLiteral("cmdMinorInfo"));
    // Must come before the HoldsData test: amounts in the record make the button Partial, and that
    // is what lets the answers be filled in.
    if (ClientData().FieldsExist(*list.DataControl(), QStringLiteral("Taxable Interest income"),
                                 QStringLiteral("Dividends Received As a Nominee - P")))
        details->SetDetailStatus(KivControls::Partial);
    if (!HoldsData(details))
        return;
    // These are the qualifying answers in WireChildQuestions. With data behind the button, that
    // handler refuses any other value.
    intDiv->SetValue(KivControls::Yes);
    total->SetValue(KivControls::Yes);
    withheld->SetValue(KivControls::No);
}

// The partnership and S corporation buttons open the K-1 form where the
// firm shows detail or the accountant's system runs the program.
bool frmInvestmt::RefuseDetailChange(const ControlSpec &button)
{
    // True means the change is refused. Only the two K-1 buttons, and only when the K-1 form is in
    // use, are decided here; everything else goes to the base class. When they are decided here
    // the base check is not run, so an empty form allows the change.
    const bool k1Form = ClientData().FirmShowDetail || ClientData().KivBrandel;
    if (!k1Form || (button.name != QLatin1String("cmdPartnerships") && button.name != QLatin1String("cmdSubSCorp")))
        return DeclaredCategoryForm::RefuseDetailChange(button);
    if (!HoldsData(ControlAs<PicCommand>(button.name)))
        return false;
    MsgBox(button.name == QLatin1String("cmdPartnerships")
               ? QStringLiteral("Please go to the Partnership form and delete all data there before this answer can be changed.")
               : QStringLiteral("Please go to the S Corporation form and delete all data there before this answer can be changed."),
           vbExclamation);
    return true;
}

// Checklist entries follow the buttons; a complete K-1 button reminds the
// client to send the K-1s.
void frmInvestmt::DetailClosed(const ControlSpec &button, int)
{
    const struct {
        const char *button;
        const char *checklist;
        const char *message;
    } notes[] = {
        {"cmdIntInc", "I3_999.420", nullptr},
        {"cmdDivInc", "I3_999.421", nullptr},
        {"cmdPartnerships", "I3_999.423",
         "You will need to provide your accountant with a copy of your K-1s from your Partnerships.  A note has been "
         "added to your Checklist."},
        {"cmdSubSCorp", "I3_999.425",
         "You will need to provide your accountant with a copy of your K-1s from your S Corporations.  A note has been "
         "added to your Checklist."},
        {"cmdEstateTrust", "I3_999.424",
         "You will need to provide your accountant with a copy of your K-1s from your Estates and Trusts.  A note has "
         "been added to your Checklist."},
        {"cmdStockBondSec", "I3_999.427", nullptr},
    };
    // The status is read from the button, not from the second parameter, which is unused, so the
    // button must already carry its new status when this is called.
    auto *detail = ControlAs<PicCommand>(button.name);
    if (!detail)
        return;
    const bool brandel = ClientData().KivBrandel;
    for (const auto &note : notes) {
        if (button.name != QLatin1String(note.button))
            continue;
        // The reminder needs Complete, while the checklist entry below needs only some data: a
        // Partial partnership button turns the entry on without a message.
        if (note.message && detail->DetailStatus() == KivControls::Complete && !brandel)
            MsgBox(QLatin1String(note.message), vbExclamation);
        // Sets the entry both ways, so emptying a form takes it off again. With KivBrandel set it
        // is off whatever the button holds.
        if (CChecklist *checklist = Library().Checklist())
            checklist->SetState(QLatin1String(note.checklist), !brandel && HoldsData(detail));
    }
    // An expense sheet emptied by the user no longer counts as prior-year data.
    const struct {
        const char *button;
        const char *mark;
    } marks[] = {{"cmdInvIntExpense", "hdnchkInvIntExpProformaed"},
                 {"cmdInvExpenseInfo", "hdnchkInvExpProformaed"},
                 {"cmdInvIntExpenseCO", "hdnchkInvIntExpProformaedCO"}};
    // The mark is only ever cleared here, never set; a sheet that still holds data keeps the mark
    // it had.
    for (const auto &mark : marks)
        if (button.name == QLatin1String(mark.button) && !HoldsData(detail))
            if (auto *box = ControlAs<QCheckBox>(QLatin1String(mark.mark)))
                box->setChecked(false);
}
