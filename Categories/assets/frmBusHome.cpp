/*
 * Runs the entry form for the homes of one parent and the smaller form for mortgage interest paid
 * on a home. A new home is stamped with its owner's entity in the very field that the declared
 * condition filters by, and the expense sheet finds its rows through that same condition plus the
 * home's own entity. DetailOpening opens that sheet itself and passes other buttons on, while
 * PrepareDetail numbers the detail forms. Each form's ImComplete judges completeness from what is
 * typed and shown at that moment.
 */
#include "Categories/assets/AssetDataRules.h"
#include "Categories/assets/AssetForms.h"
#include "Categories/assets/AssetSpecs.h"

#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/values/VbFunctions.h"

#include <QLabel>
#include <QLineEdit>

using namespace FormKit;

namespace {

const QString HomeRows = QStringLiteral("dta");

// An amount or text box the user filled.
bool HomeBoxGiven(QWidget *box)
{
    // Qt property names are case sensitive, so a QLineEdit, whose property is "text", is read by
    // its own accessor below. A null box leaves the variant invalid and counts as not given, as
    // does a box holding only spaces.
    const QVariant text = box ? box->property("Text") : QVariant();
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return !edit->text().trimmed().isEmpty();
    return text.isValid() && !text.toString().trimmed().isEmpty();
}

} // namespace

frmBusHome::frmBusHome(QWidget *parent) : AssetDetailForm(Assets::frmBusHomeSpec(), parent)
{
    if (QLabel *label = Label(QStringLiteral("cmdExpense")))
        label->setText(QStringLiteral("Expenses related to business use of your home:"));
    // The last home removed: the form closes blank.
    RepeatedList *list = List(QStringLiteral("rpt"));
    // The capture copies the handler already installed before the assignment replaces it. It runs
    // first, so the blank status set afterwards is the one that stands.
    list->Emptied = [this, handBack = list->Emptied] {
        if (handBack)
            handBack();
        SetDetailStatus(DetailBlank);
    };
}

// The parent's entity field, as the condition declared for its kind names it.
QString frmBusHome::OwnerField() const
{
    const QString criterion = Spec().DataControl(HomeRows)->CriterionFor(ParentForm());
    // Takes the name between the brackets: for "[Entity] = ?" the closing bracket is at 7, so six
    // characters from position 1 give "Entity". The criterion must start with a bracketed field.
    return criterion.mid(1, criterion.indexOf(QLatin1Char(']')) - 1);
}

// The parent's homes; a parent without one gets its first at once.
void frmBusHome::Load()
{
    AssetDetailForm::Load();
    Library().CenterForm(this);
}

void frmBusHome::ItemAdded(RepeatedList &list)
{
    Recordset &rs = *list.DataControl()->Recordset();
    rs.setValue(OwnerField(), Variant(ParentEntity()));
}

// The expenses of the home, with last year's columns for a prior-year home.
bool frmBusHome::DetailOpening(const ControlSpec &button)
{
    if (button.name != QLatin1String("cmdExpense"))
        return true;
    CGenericSS *dialog = Library().GenericSS();
    if (!dialog)
        return false;
    DataControl(HomeRows)->UpdateRecord();
    // Works on a copy, so the prior-year columns added below last for this opening only and do not
    // pile up in the declaration.
    SheetSpec sheet = *Spec().Sheet(button.opens);
    sheet.detailNumber = DetailNumberGiven() + 1;
    if (PriorYearRow(HomeRows)) {
        sheet.columns[0].width = 33.5f;
        sheet.columns.push_back({"Amount", "Direct Expenses\nPrior Year", "[Direct Amount - P]", 10, true});
        sheet.columns.push_back({"Amount", "Indirect Expenses - Prior Year", "[Indirect Amount - P]", 10, true});
    }
    // The home's rows, under its owner's condition with the opener's numbers bound.
    QList<Variant> values;
    // Values must follow the order of the question marks. The home's entity is prepended because
    // its test is put in front: home 3 of owner 7 binds 3, then 7.
    const QString owner = Opener().Bind(Spec().DataControl(HomeRows)->CriterionFor(ParentForm()), values);
    values.prepend(Variant(CLng(Nz(Field(HomeRows, QStringLiteral("Entity"))))));
    OpenSheet(*dialog, sheet,
              {QStringLiteral("[Entity] = ? AND ") + owner, List(QStringLiteral("rpt"))->Combo()->Text(), {}, values},
              Control(button.name));
    // False tells the caller that the opening was dealt with here.
    return false;
}

void frmBusHome::PrepareDetail(const ControlSpec &, DeclaredDetailForm &form)
{
    // One past the sheet's number: a given number of 3 makes the expense sheet 4 and a detail form
    // 5.
    form.setProperty("DetailNumber", DetailNumberGiven() + 2);
}

bool frmBusHome::ImComplete()
{
    auto shownStatus = [this](const char *name) -> std::optional<int> {
        // A hidden button yields no status at all, which differs from a blank one. isHidden
        // ignores hidden ancestors, so a button still counts while the form itself is off screen.
        PicCommand *button = Button(QLatin1String(name));
        if (!button || button->isHidden())
            return std::nullopt;
        return int(button->DetailStatus());
    };
    return Assets::HomeComplete(int(Button(QStringLiteral("cmdExpense"))->DetailStatus()), shownStatus("cmdInterest"),
                                shownStatus("cmdAssets"), HomeBoxGiven(Control(QStringLiteral("sicrBusSquFeet"))),
                                HomeBoxGiven(Control(QStringLiteral("sicrTotSquFeet"))),
                                HomeBoxGiven(Control(QStringLiteral("sicrTotDayHours"))));
}

// --- Mortgage interest paid to individuals ---------------------------------------------

frmBusHomeInterest::frmBusHomeInterest(QWidget *parent) : AssetDetailForm(Assets::frmBusHomeInterestSpec(), parent) {}

// The home's row (made when missing) and, for a prior-year row, last year's amounts.
void frmBusHomeInterest::Load()
{
    AssetDetailForm::Load();
    Data *data = DataControl(HomeRows);
    // The interest boxes need a row to work on. The new one is keyed to the opener's entity and
    // saved before Refresh, so the reads below find it.
    if (!Row(HomeRows)) {
        ClientData().AddDataRecord(data, true, false);
        data->Recordset()->setValue(QStringLiteral("Entity"), Variant(OpenerEntity()));
        data->Recordset()->Update();
        data->Refresh();
    }
    const bool prior = PriorYearRow(HomeRows);
    const QStringList priorFields{QStringLiteral("Direct Amount - P"), QStringLiteral("Indirect Amount - P")};
    // The index ties each label pair to its field: 0 is direct, 1 is indirect.
    for (int i = 0; i < priorFields.size(); ++i) {
        if (QLabel *value = Label(QStringLiteral("lblAmountPrior(%1)").arg(i)))
            value->setText(prior ? Format(Field(HomeRows, priorFields[i]), QStringLiteral("#,###")) : QString());
        SetShown(QStringLiteral("lblPriorLbl(%1)").arg(i), prior);
        SetShown(QStringLiteral("lblAmountPrior(%1)").arg(i), prior);
    }
    Library().CenterForm(this);
}

bool frmBusHomeInterest::ImComplete()
{
    // Name, address and ID are all required, but one of the two amounts is enough.
    for (const char *name : {"txtName", "txtAddress", "txtID"})
        if (!HomeBoxGiven(Control(QLatin1String(name))))
            return false;
    return HomeBoxGiven(Control(QStringLiteral("sicrAmount(0)"))) || HomeBoxGiven(Control(QStringLiteral("sicrAmount(1)")));
}
