/*
 * Adds rules in code to three declared detail forms: mortgage interest rows and points rows are
 * put into record groups by what the user answers, and a rental property's use is carried to the
 * checklist and to the property's row. The classes find their controls by the names given in the
 * specs and work on the current row of the data control "dta". Data runs both ways: an answer
 * writes the row's group or code through EditDataRecord, and showing a row can set the questions
 * from its fields. Where a rule writes beside typed entries, UpdateRecord comes first.
 */
#include "Categories/realestate/RealEstateDetailForms.h"

#include "Categories/formkit/RepeatedList.h"
#include "Categories/realestate/RealEstateDataRules.h"
#include "Categories/realestate/RealEstateSpecs.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/CChecklist.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <QLineEdit>

using namespace FormKit;
using KivControls::No;
using KivControls::Yes;

namespace {

// Stored group names, spelled as in the record sources of the two forms; a row given any other
// spelling would drop out of its form's list.
const QString FinancialInstitution = QStringLiteral("Home Mortgage Interest - Financial Institution");
const QString Individual = QStringLiteral("Home Mortgage Interest");
const QString Deductible = QStringLiteral("Deductible Points");
const QString Amortized = QStringLiteral("Amortization of Points");

// The current row of a form's data control "dta"; null when none.
Recordset *CurrentRow(const DeclaredForm &form)
{
    // DAO gives a position of -1 when no record is current, as in an empty recordset. The pointer
    // handed out is borrowed from the data control.
    Data *data = form.DataControl(QStringLiteral("dta"));
    if (!data || !data->Recordset() || data->Recordset()->AbsolutePosition() < 0)
        return nullptr;
    return data->Recordset().get();
}

// Trimming makes a field of blanks count as empty, so the single space Classify stores as Code
// reads back as no mark.
QString Text(const Recordset &rs, const char *field) { return FieldText(rs.value(QLatin1String(field))).trimmed(); }

// A null mark counts as False and is kept away from CBool.
bool IsTrue(const Variant &value) { return !value.isNull() && CBool(value); }

} // namespace

// --- Mortgage interest ------------------------------------------------------

frmHmIntDet::frmHmIntDet(QWidget *parent) : DeclaredDetailForm(RealEstate::frmHmIntDetSpec(), parent)
{
    // A user's answer or entry classifies the row at once, so a row left for
    // another is classified too.
    for (const char *name : {"oppIntToFinInst", "opp1098Rcvd", "opp1098ToOther"})
        connect(Question(name), &YesNo::Click, this, [this](bool *cancel) {
            // A cancelled click must not change the row's code or group.
            if (!*cancel)
                Guarded("opp_Click", [this] { Classify(); });
        });
    // These are the four boxes whose content makes the recipient an individual, so leaving one of
    // them classifies the row again.
    for (const char *name : {"txtIDNumbIntRec", "txtIntRecAddress", "txt1098Name", "txt1098Address"})
        connect(ControlAs<QLineEdit>(QLatin1String(name)), &QLineEdit::editingFinished, this,
                [this] { Guarded("txt_LostFocus", [this] { Classify(); }); });
}

YesNo *frmHmIntDet::Question(const char *name) const { return ControlAs<YesNo>(QLatin1String(name)); }

// Derives the row's Code from the answers and, when an individual is named, its group. It runs
// after clicks, entries and saving, so repeating it must give the same result. With the four
// fields empty no group is written and the row keeps the one it has.
void frmHmIntDet::Classify()
{
    Data *data = DataControl(QStringLiteral("dta"));
    if (!CurrentRow(*this))
        return;
    // The typed text has to reach the row first, because the tests below read the recordset and
    // not the boxes.
    data->UpdateRecord();
    const Recordset &rs = *data->Recordset();
    // The answers shown (a click's new answer among them).
    bool no = false;
    // One No is enough: Yes, No and unanswered give "X", while Yes and two unanswered give a
    // space.
    for (const char *name : {"oppIntToFinInst", "opp1098Rcvd", "opp1098ToOther"})
        no = no || Question(name)->Value() == No;
    QList<Variant> pairs{Variant(QStringLiteral("Code")), Variant(no ? QStringLiteral("X") : QStringLiteral(" "))};
    const bool individual = !Text(rs, "ID Number").isEmpty() || !Text(rs, "Address").isEmpty() ||
                            !Text(rs, "Other Name").isEmpty() || !Text(rs, "Other Address").isEmpty();
    // The group's name and ID are written as a pair, so that they keep naming the same group; 132
    // is the form the rows are stored under.
    if (individual)
        pairs << Variant(QStringLiteral("Group Name")) << Variant(Individual) << Variant(QStringLiteral("Group ID"))
              << Variant(ClientData().GetGroupID(132, Individual));
    ClientData().EditDataRecord(data, pairs);
}

void frmHmIntDet::ItemShown(RepeatedList &)
{
    if (Recordset *rs = CurrentRow(*this); rs && IsTrue(rs->value(QStringLiteral("Proformaed"))))
        AnswerFromAccountantsRow();
}

// A row from the accountant answers the questions from its group, code and
// numbers.
void frmHmIntDet::AnswerFromAccountantsRow()
{
    // Relies on ItemShown having found a current row; there is no null test here.
    const Recordset &rs = *CurrentRow(*this);
    const QString group = Text(rs, "Group Name");
    if (group.compare(FinancialInstitution, Qt::CaseInsensitive) == 0) {
        if (Text(rs, "Description/Name").isEmpty())
            ControlAs<QLineEdit>(QStringLiteral("txtIntRecipientName"))->setText(QStringLiteral("Financial Institution"));
        Question("oppIntToFinInst")->SetValue(Yes);
        // Code "X" on an institution's row means that no Form 1098 came; any other content, an
        // empty field included, is read as Yes.
        Question("opp1098Rcvd")->SetValue(Text(rs, "Code") == QLatin1String("X") ? No : Yes);
        Question("opp1098ToOther")->SetValue(No);
    } else {
        // Only a null Code sets these two answers; a stored space does not. The ID number is
        // tested afterwards so that it wins: a null Code with an ID number ends as No to the
        // institution and Yes to the Form 1098.
        if (rs.value(QStringLiteral("Code")).isNull()) {
            Question("oppIntToFinInst")->SetValue(Yes);
            Question("opp1098Rcvd")->SetValue(Yes);
        }
        if (!Text(rs, "ID Number").isEmpty())
            Question("oppIntToFinInst")->SetValue(No);
    }
    // Comes after both branches because it overrides their answers: someone else named on the Form
    // 1098 means the user did not receive it.
    if (!Text(rs, "Other Name").isEmpty() || !Text(rs, "Other Address").isEmpty()) {
        Question("opp1098Rcvd")->SetValue(No);
        Question("opp1098ToOther")->SetValue(Yes);
    }
    // Has to come last, since the spec's conditions depend on the answers set above.
    ApplyConditions();
}

void frmHmIntDet::Saved(int) { Classify(); }

// --- Points -------------------------------------------------------------------

frmPoints::frmPoints(QWidget *parent) : DeclaredDetailForm(RealEstate::frmPointsSpec(), parent)
{
    YesNo *refinanced = Refinanced();
    // Change only swaps the Form 1098 question on view; rewriting the row is left to a click that
    // was not cancelled.
    connect(refinanced, &YesNo::Change, this, [this] { ShowReceivedQuestion(); });
    connect(refinanced, &YesNo::Click, this, [this, refinanced](bool *cancel) {
        if (!*cancel)
            Guarded("oppPointsRefinanced_Click", [&] { MoveToGroup(refinanced->Value() == Yes); });
    });
    ShowReceivedQuestion();
}

YesNo *frmPoints::Refinanced() const { return ControlAs<YesNo>(QStringLiteral("oppPointsRefinanced")); }

// A refinancing's Form 1098 question, or the plain one, in the same place.
void frmPoints::ShowReceivedQuestion()
{
    // Anything but Yes, an unanswered question included, brings up the plain one, so one of the
    // two is shown at a time.
    const bool refinanced = Refinanced()->Value() == Yes;
    SetShown(QStringLiteral("opp1098Rcvd"), refinanced);
    SetShown(QStringLiteral("opp1098NotRcvd"), !refinanced);
}

void frmPoints::MoveToGroup(bool amortized)
{
    Data *data = DataControl(QStringLiteral("dta"));
    if (!CurrentRow(*this))
        return;
    const QString group = amortized ? Amortized : Deductible;
    QList<Variant> pairs{Variant(QStringLiteral("Group Name")), Variant(group), Variant(QStringLiteral("Group ID")),
                         Variant(ClientData().GetGroupID(132, group))};
    // The loan's dates and term belong to a refinancing, so the move to the deductible group
    // empties them, and a later Yes starts with blank fields.
    if (!amortized)
        for (const char *field : {"Date refinanaced", "Date sold", "Life of loan"})
            pairs << Variant(QLatin1String(field)) << Variant::null();
    // Typed values are stored first, so that the nulls in the edit below come last and stand.
    data->UpdateRecord();
    ClientData().EditDataRecord(data, pairs);
}

// The next ItemShown uses up this flag, so the call has to come before the new row is shown.
void frmPoints::ItemAdded(RepeatedList &) { m_added = true; }

// The question follows the row's group; a new row leaves it unanswered.
void frmPoints::ItemShown(RepeatedList &)
{
    YesNo *refinanced = Refinanced();
    // Reset first, so that a new row, or having no row, does not keep the answer of the row shown
    // before.
    refinanced->SetValue(KivControls::Neither);
    if (m_added) {
        m_added = false;
    } else if (const Recordset *rs = CurrentRow(*this)) {
        refinanced->SetValue(Text(*rs, "Group Name").compare(Amortized, Qt::CaseInsensitive) == 0 ? Yes : No);
    }
    ShowReceivedQuestion();
    ApplyConditions();
}


// --- Rental use ---------------------------------------------------------------

frmRentUse::frmRentUse(QWidget *parent) : DeclaredDetailForm(RealEstate::frmRentUseSpec(), parent) {}

YesNo *frmRentUse::Question(const char *name) const { return ControlAs<YesNo>(QLatin1String(name)); }

void frmRentUse::Load()
{
    // The base class goes first, as there is no row to write to until the data is loaded. The
    // opener's entity is what the form's source filters on, so it ties the row to its property.
    DeclaredDetailForm::Load();
    if (CurrentRow(*this))
        ClientData().EditDataRecord(DataControl(QStringLiteral("dta")),
                                    {Variant(QStringLiteral("Entity")), Variant(Opener().entity)});
}

void frmRentUse::Accepted(int)
{
    const bool sold = Question("oppSellRent")->Value() == Yes;
    // The closing statement goes with an acquisition, a refinancing or a sale.
    const bool statement =
        sold || Question("oppAcqRent")->Value() == Yes || Question("oppRefineRent")->Value() == Yes;
    // A sale decides the wording: with both a sale and a refinancing answered Yes, just the sale's
    // text appears.
    if (statement)
        MsgBox(sold ? QStringLiteral("You will need to provide your accountant with a copy of your closing statement "
                                     "related to the sale of the property in addition to any 1099-S you may have "
                                     "received.  A note has been added to your Checklist.")
                    : QStringLiteral("You will need to provide your accountant with a copy of your closing statement "
                                     "related to the sale/purchase/refinancing of the property.  A note has been added "
                                     "to your Checklist."),
               vbInformation);
    // The checklist state follows the answers both ways, so three answers other than Yes turn it
    // off again. Without a checklist the step is skipped and the property is still marked.
    if (Utilities *library = Shell::gUtilities())
        if (CChecklist *checklist = library->Checklist())
            checklist->SetState(QStringLiteral("I3_999.403"), statement);
    // The property row is marked disposed of while the sale question is Yes.
    if (Opener().form)
        if (Data *property = Opener().form->DataControl(QStringLiteral("dtaRental")))
            ClientData().EditDataRecord(property, {Variant(QStringLiteral("X if Ind Exp / Disposed")),
                                                   sold ? Variant(QStringLiteral("X")) : Variant::null()});
}
