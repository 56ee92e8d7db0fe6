/*
 * Puts the Real Estate form's own behaviour on top of a declared form. The constructor connects
 * handlers to the controls the base builds, and the overrides step in when the form loads, shows a
 * list item, refuses an answer or opens a detail. Controls are found by their declared names, and
 * the current property or royalty is the row its data control stands on, whose Entity number keys
 * the data rule calls. Click handlers share one cancel flag, so each leaves an already refused
 * click alone.
 */
#include "Categories/realestate/frmRealEst.h"

#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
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

using namespace FormKit;
using KivControls::Yes;

namespace {

// Does nothing when the shell has no library or the library has no checklist, so answering a
// question doesn't depend on either.
void SetChecklist(const char *item, bool on)
{
    if (Utilities *library = Shell::gUtilities())
        if (CChecklist *checklist = library->Checklist())
            checklist->SetState(QLatin1String(item), on);
}

} // namespace

// The base gets the declaration first because the wiring below looks controls up by name and uses
// them unchecked: every question named here must exist in the declaration.
frmRealEst::frmRealEst(QWidget *parent) : DeclaredCategoryForm(RealEstate::frmRealEstSpec(), parent)
{
    WireHomeQuestions();
    WireRentalGate();
    // The depletion answer stays while the royalty income sheet holds data.
    YesNo *depletion = Question(QStringLiteral("oppRoyaltyDepletion"));
    // Skipped when the click is already refused, since assigning the result to cancel could
    // otherwise turn that refusal back into an acceptance.
    connect(depletion, &YesNo::Click, this, [this](bool *cancel) {
        if (!*cancel)
            Guarded("oppRoyaltyDepletion_Click", [&] {
                *cancel = Library().ValidateYNChange(Button(QStringLiteral("cmdRoyaltyIncome")),
                                                     QStringLiteral("royalty income"));
            });
    });
}

YesNo *frmRealEst::Question(const QString &name) const { return ControlAs<YesNo>(name); }
PicCommand *frmRealEst::Button(const QString &name) const { return ControlAs<PicCommand>(name); }

// Returns 0 when there is no data control, no recordset or no current row, and also when the field
// holds no number, so callers can't tell these cases apart.
qint32 frmRealEst::Entity(const QString &data) const
{
    Data *control = DataControl(data);
    if (!control || !control->Recordset() || control->Recordset()->AbsolutePosition() < 0)
        return 0;
    return qint32(Val(FieldText(control->Recordset()->value(QStringLiteral("Entity")))));
}

void frmRealEst::AfterLoad()
{
    // Hidden only by a Yes: an unanswered sale leaves the purchase question visible. The Change
    // handler in WireHomeQuestions applies the same test later, so keep the two alike.
    SetShown(QStringLiteral("oppPurchProp"), Question(QStringLiteral("oppSellProp"))->Value() != Yes);
    FreezeRoyaltyList();
}

// The royalty list's Add and Remove stay disabled: the panel shows the
// first royalty, made when there is none. The list itself, shown only with
// two or more royalties (from the accountant or an import), selects them.
void frmRealEst::FreezeRoyaltyList()
{
    RepeatedList *royalties = List(QStringLiteral("rpt3"));
    if (!royalties)
        return;
    for (QWidget *widget : royalties->Widgets())
        if (auto *button = qobject_cast<PicCommand *>(widget))
            button->SetEnabled(false);
}

void frmRealEst::ItemShown(RepeatedList &list)
{
    // Repeats the freeze at each showing of a royalty, so the disabled buttons don't rest on
    // AfterLoad alone.
    if (list.Spec().list == QLatin1String("rpt3"))
        FreezeRoyaltyList();
}

// A royalty from the accountant with income rows: its income button shows
// them, and its depletion rows (or their absence) answer and keep the
// depletion question, once. Its other buttons, and a property's, declare
// what marks them.
bool frmRealEst::ItemFirstShown(RepeatedList &list)
{
    if (list.Spec().list != QLatin1String("rpt3"))
        return false;
    CClientData &clientData = ClientData();
    const RealEstate::RoyaltyFound found = RealEstate::FindRoyaltyRows(clientData, Entity(list.Spec().data));
    // With no income rows of either sort, the royalty's answer and its button stay as they were.
    if (!found.depleted && !found.notDepleted)
        return true;
    Button(QStringLiteral("cmdRoyaltyIncome"))->SetDetailStatus(KivControls::Partial);
    // The record and the control get the same answer. Depletion wins when both sorts of rows
    // exist: depleted and notDepleted both set give "Y" and Yes.
    clientData.EditDataRecord(list.DataControl(), {Variant(QStringLiteral("Depleted Royalty")),
                                                   Variant(found.depleted ? QStringLiteral("Y") : QStringLiteral("N"))});
    Question(QStringLiteral("oppRoyaltyDepletion"))->SetValue(found.depleted ? Yes : KivControls::No);
    return true;
}

bool frmRealEst::RefuseDetailChange(const ControlSpec &button)
{
    if (button.name != QLatin1String("cmdRenAssetsAcquired"))
        return DeclaredCategoryForm::RefuseDetailChange(button);
    // A blank detail has nothing to lose, so the answer may change; anything else is refused with
    // a message.
    if (Button(button.name)->DetailStatus() == KivControls::Blank)
        return false;
    const QString message =
        RealEstate::HasPriorYearAsset(ClientData(), Entity(QStringLiteral("dtaRental")))
            ? QStringLiteral("This answer cannot be changed because some assets are from the prior year, if assets "
                             "has been sold, indicate this with a date sold and selling price.")
            : QStringLiteral("Please go to the assets detail form and delete all data there before this answer can be "
                             "changed.");
    MsgBox(message, vbExclamation);
    return true;
}

bool frmRealEst::DetailOpening(const ControlSpec &button)
{
    if (button.name != QLatin1String("cmdRoyaltyIncome"))
        return true;
    // The sheet is opened here, so false is returned to keep it from being opened a second time.
    OpenRoyaltyIncome(button);
    return false;
}

// The royalty's income sheet follows its depletion answer; a depleted
// royalty holding income keeps a numbered depletion row.
void frmRealEst::OpenRoyaltyIncome(const ControlSpec &button)
{
    YesNo *depletion = Question(QStringLiteral("oppRoyaltyDepletion"));
    // The answer decides which sheet opens, so without one nothing is opened and the focus goes
    // back to the question.
    if (depletion->Value() == KivControls::Neither) {
        MsgBox(QStringLiteral("Please indicate whether this property is subject to depletion before entering income "
                              "information."),
               vbExclamation);
        Library().SafeFocusChange(depletion);
        return;
    }
    const bool depleted = depletion->Value() == Yes;
    const SheetSpec *sheet = Spec().Sheet(depleted ? QStringLiteral("RoyaltyDepletion") : QStringLiteral("RoyaltyIncome"));
    const OpenerContext context = ContextFor(button);
    // Saves what is typed on the panel to the royalty's row before the criteria and the sheet work
    // from that row.
    DataControl(QStringLiteral("dtaRoyalty"))->UpdateRecord();
    const auto holds = [this](const When &when) { return Holds(when, QStringLiteral("dtaRoyalty")); };
    QList<Variant> values;
    // Fills values along with the criteria text, so it must run before OpenSheet takes both.
    const QString criteria = SheetCriteria(button, *sheet, values);
    const int status =
        OpenSheet(*SheetDialog(), *sheet, {criteria, context.itemText, holds, values}, Button(button.name));
    if (!depleted)
        return;
    // Decided after the sheet closes: an empty sheet, or one whose last item was removed, loses
    // its depletion row, and any other result keeps it.
    if (status == KivControls::Blank || status == DetailLastItemRemoved)
        RealEstate::DropDepletionRow(ClientData(), context.entity);
    else
        RealEstate::KeepDepletionRow(ClientData(), context.entity);
}

// --- Home questions ----------------------------------------------------------

void frmRealEst::WireHomeQuestions()
{
    struct Item {
        const char *question;
        const char *checklist;
        const char *message;
    };
    static const Item items[] = {
        {"oppPoints", "I3_999.415",
         "You will need to provide your accountant with a copy of Form 1098 for mortgage interest and points paid.  An "
         "item has been added to your Checklist."},
        {"oppSellProp", "I3_999.400",
         "You will need to provide your accountant with a copy of your closing statement related to the sale of the "
         "home.  A note has been added to your Checklist."},
        {"oppPurchProp", "I3_999.402",
         "You will need to provide your accountant with a copy of your closing statement related to the purchase of "
         "this home.  A note has been added to your Checklist."},
    };
    for (const Item &item : items) {
        YesNo *question = Question(QLatin1String(item.question));
        // After the kit's own Click (its refusal sets cancel first).
        connect(question, &YesNo::Click, this, [this, question, item](bool *cancel) {
            if (*cancel)
                return;
            Guarded("opp_Click", [&] {
                const bool yes = question->Value() == Yes;
                if (yes)
                    MsgBox(QLatin1String(item.message),
                           question->objectName() == QLatin1String("oppPurchProp") ? vbInformation : vbExclamation);
                // Runs for every accepted answer, so a change from Yes to No or to no answer
                // clears the item again.
                SetChecklist(item.checklist, yes);
                // A sale answered anything but No resets the purchase question.
                if (question->objectName() == QLatin1String("oppSellProp") && question->Value() != KivControls::No) {
                    Question(QStringLiteral("oppPurchProp"))->SetValue(KivControls::Neither);
                    SetChecklist("I3_999.402", false);
                }
            });
        });
    }
    YesNo *sale = Question(QStringLiteral("oppSellProp"));
    connect(sale, &YesNo::Change, this, [this, sale] { SetShown(QStringLiteral("oppPurchProp"), sale->Value() != Yes); });
}

// A Yes to the rental question shows the properties the data control
// holds: the list is filled from it, so the next Add makes a new row.
void frmRealEst::WireRentalGate()
{
    YesNo *gate = Question(QStringLiteral("oppOwnRentProp"));
    connect(gate, &YesNo::Click, this, [this, gate](bool *cancel) {
        if (*cancel || gate->Value() != Yes)
            return;
        Guarded("oppOwnRentProp_Click", [&] {
            RepeatedList *properties = List(QStringLiteral("rpt2"));
            // Refresh comes before Fill, because the list is built from the data control's rows
            // and would otherwise show the earlier set.
            properties->DataControl()->Refresh();
            properties->Fill();
        });
    });
}
