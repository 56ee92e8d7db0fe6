/*
 * Runs the depreciation form for a parent's assets and the details opened from it: listed
 * property, disposal and the depreciation of an installment sale. In frmDepr a new type or method
 * goes through LifeRule, and a new service date through LifeByDate, to reset the asset's life;
 * m_loading holds back those writes while an asset is merely being shown. The listed property and
 * disposal forms reach the frmDepr that opened them through Opener, make a missing row on Load
 * under its asset or sale number, and delete rows left blank when they are saved or cancelled.
 */
#include "Categories/assets/AssetDataRules.h"
#include "Categories/assets/AssetForms.h"
#include "Categories/assets/AssetSpecs.h"

#include "Categories/formkit/DetailForms.h"
#include "Categories/formkit/RepeatedList.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/PercentBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace FormKit;

namespace {

const QString DeprData = QStringLiteral("dta");

// Null is sorted out first and counts as false, so CBool gets a real value.
bool DeprTrue(const Variant &value) { return !value.isNull() && CBool(value); }

// A date box's text with any digit typed (its empty mask has none).
bool DateTyped(const QString &text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

frmDepr::frmDepr(QWidget *parent) : AssetDetailForm(Assets::frmDeprSpec(), parent)
{
    if (QLabel *label = Label(QStringLiteral("cmdAdditionalInformation")))
        label->setText(QStringLiteral("Enter additional disposal information:"));
    auto *life = ControlAs<CurrencyBox>(QStringLiteral("sicrLifeOfAsset")); // 31.5 years, not rounded
    life->SetAllowRounding(false);
    life->SetNumDecDigits(2);
    // currentIndexChanged also fires when code moves the index, not only on a user's choice.
    // SetMethod relies on this to reach MethodChosen; FillLists and ItemShown block it so that
    // filling and showing write nothing.
    connect(Combo(QStringLiteral("cmbAssetType")), &QComboBox::currentIndexChanged, this,
            [this] { Guarded("cmbAssetType_Click", [this] { AssetTypeChosen(); }); });
    connect(Combo(QStringLiteral("cmbMethod")), &QComboBox::currentIndexChanged, this,
            [this] { Guarded("cmbMethod_Click", [this] { MethodChosen(); }); });
    connect(ControlAs<DateBox>(QStringLiteral("sidtDateInService")), &DateBox::Change, this,
            [this] { Guarded("sidtDateInService_Change", [this] { DateChanged(); }); });
    // A change of a disposal answer is refused while the disposal detail holds data.
    for (const char *name : {"oppDisposed", "oppInstallmentSale", "oppLikeExchange"}) {
        YesNo *question = Question(QLatin1String(name));
        connect(question, &YesNo::Click, this, [this](bool *cancel) {
            // A click that is already cancelled stays so, and the short circuit skips a second
            // check.
            Guarded("YesNo_Click", [&] { *cancel = *cancel || RefuseDisposalChange(); });
        });
        connect(question, &YesNo::Change, this, [this, question] {
            Guarded("YesNo_Change", [&] {
                // Without a disposal the two follow-up questions have no meaning, so any answer
                // but Yes resets them, and the rule below then hides the detail button. m_loading
                // keeps the reset from running while ItemShown sets up an asset.
                if (question->objectName() == QLatin1String("oppDisposed") && !m_loading &&
                    question->Value() != KivControls::Yes) {
                    Question(QStringLiteral("oppInstallmentSale"))->SetValue(KivControls::Neither);
                    Question(QStringLiteral("oppLikeExchange"))->SetValue(KivControls::Neither);
                }
                AdditionalInformationRule();
            });
        });
    }
}

qint32 frmDepr::AssetNumber() const { return CLng(Nz(Field(DeprData, QStringLiteral("Asset Number")))); }
// Nz turns a null into 0, so 0 stands for an asset without a sale number. DetailOpening tests for
// exactly that.
qint32 frmDepr::SaleNumber() const { return CLng(Nz(Field(DeprData, QStringLiteral("Sale Number")))); }
QString frmDepr::AssetText() const { return List(QStringLiteral("rpt"))->Combo()->Text(); }
int frmDepr::AssetCount() const { return List(QStringLiteral("rpt"))->Count(); }

QString frmDepr::Narrowing(const QString &, QList<Variant> &values) const
{
    // Replaces the list rather than adding to it, in the order of the question marks below. The
    // two fields are the ones ItemAdded stamps, so a new asset falls within its parent's list.
    values = {Variant(ParentForm()), Variant(ParentEntity())};
    return QStringLiteral(" AND [Parent Form] = ? AND [Parent Entity] = ?");
}

bool frmDepr::PriorYear() const { return PriorYearRow(DeprData); }

// The method and type lists of the parent's kind, then the assets; a parent
// without assets gets its first at once.
void frmDepr::Load()
{
    // The lists must be filled before the assets are loaded, because ItemShown looks up the stored
    // type and method in them and would find nothing in empty lists.
    FillLists();
    AssetDetailForm::Load();
    Library().CenterForm(this);
}

void frmDepr::FillLists()
{
    QComboBox *methods = Combo(QStringLiteral("cmbMethod"));
    QComboBox *types = Combo(QStringLiteral("cmbAssetType"));
    // Adding the first entry to an empty combo selects it. Unblocked, that would run the handlers
    // and write a type or method nobody chose; the index is put back to -1 after each fill.
    const QSignalBlocker quietMethods(methods);
    const QSignalBlocker quietTypes(types);
    methods->clear();
    for (const Assets::CodedEntry &method : Assets::DepreciationMethods(ParentForm()))
        Library().LoadComboDataString(methods, method.text, method.code);
    methods->setCurrentIndex(-1);
    types->clear();
    for (const Assets::AssetType &type : Assets::AssetTypes(ParentForm()))
        types->addItem(type.text, type.tenths);
    types->setCurrentIndex(-1);
}

// A pro forma asset shown the first time answers its listed-property and
// expense questions from its data.
bool frmDepr::ItemFirstShown(RepeatedList &list)
{
    Recordset &rs = *list.DataControl()->Recordset();
    if (DeprTrue(rs.value(QStringLiteral("Proformaed")))) {
        const bool listed = Assets::ListedPropertyExists(ClientData(), ParentEntity(), AssetNumber());
        Question(QStringLiteral("oppListedProperty"))->SetValue(listed ? KivControls::Yes : KivControls::No);
        // Existing listed data marks the detail as partly done, not as complete.
        if (listed)
            Button(QStringLiteral("cmdListedProperty"))->SetDetailStatus(KivControls::Partial);
        const bool expensed = !FieldText(rs.value(QStringLiteral("Section 179/Bonus"))).isEmpty();
        Question(QStringLiteral("oppSec179"))->SetValue(expensed ? KivControls::Yes : KivControls::No);
    }
    list.DataControl()->UpdateRecord();
    return true;
}

// The shown asset: its type and method (nothing written while they show),
// then the disposal and expense questions.
void frmDepr::ItemShown(RepeatedList &)
{
    // From here until the flag drops, AssetTypeChosen and MethodChosen only set labels and enabled
    // states. They are called by hand because the combos' signals are blocked below.
    m_loading = true;
    QComboBox *types = Combo(QStringLiteral("cmbAssetType"));
    QComboBox *methods = Combo(QStringLiteral("cmbMethod"));
    {
        const QSignalBlocker quietTypes(types);
        const QSignalBlocker quietMethods(methods);
        const QString type = FieldText(Field(DeprData, QStringLiteral("Type")));
        types->setCurrentIndex(type.isEmpty() ? -1 : types->findText(type));
        // Cleared first, so that the method of the asset shown before cannot linger if the lookup
        // leaves the index alone.
        methods->setCurrentIndex(-1);
        Library().SetComboIndex(methods, Field(DeprData, QStringLiteral("Method")), true);
    }
    // This comes before the two calls below, which may lock the method again for a franchise or
    // land.
    types->setEnabled(!PriorYear());
    methods->setEnabled(!PriorYear());
    AssetTypeChosen();
    // Must follow AssetTypeChosen, since both set whether the life is open and the method has the
    // last word: L closes it, and A opens it unless the row is from a prior year.
    MethodChosen();
    m_loading = false;
    AdditionalInformationRule();
    ExpenseQuestionRule();
}

void frmDepr::ItemAdded(RepeatedList &list)
{
    Recordset &rs = *list.DataControl()->Recordset();
    rs.setValue(QStringLiteral("Parent Entity"), Variant(ParentEntity()));
    rs.setValue(QStringLiteral("Parent Form"), Variant(ParentForm()));
}

void frmDepr::WriteField(const QString &field, const Variant &value)
{
    // The list alternates field names and values; here it holds a single pair.
    ClientData().EditDataRecord(DataControl(DeprData), {Variant(field), value});
}

QString frmDepr::MethodCode() const
{
    // No selection becomes an empty string, and trimming lets a padded code still equal "A" or
    // "L".
    const Variant code = Library().GetComboValue(Combo(QStringLiteral("cmbMethod")), true);
    return code.isNull() ? QString() : code.toString().trimmed();
}

// When this moves the index, MethodChosen runs through the combo's signal, so the life is reworked
// and the method stored without further calls.
void frmDepr::SetMethod(const QString &code) { Library().SetComboIndex(Combo(QStringLiteral("cmbMethod")), Variant(code), true); }

void frmDepr::SetLife(const Variant &life) { ControlAs<CurrencyBox>(QStringLiteral("sicrLifeOfAsset"))->SetValue(life); }

void frmDepr::AssetTypeChosen()
{
    QComboBox *types = Combo(QStringLiteral("cmbAssetType"));
    const QString type = types->currentText();
    if (!m_loading) {
        WriteField(QStringLiteral("Type"), type.isEmpty() ? Variant::null() : Variant(type));
        // Runs while the combo still holds the old method. For a franchise or land, SetMethod
        // below then brings LifeRule round again under the new one.
        LifeRule();
    }
    QComboBox *methods = Combo(QStringLiteral("cmbMethod"));
    QWidget *life = Control(QStringLiteral("sicrLifeOfAsset"));
    const bool open = !PriorYear();
    // These two types dictate their method, A for a franchise and L for land, so the method list
    // is locked. While an asset is being shown the stored method is left as it is.
    if (type == Assets::Franchise || type == Assets::Land) {
        if (!m_loading)
            SetMethod(type == Assets::Franchise ? QStringLiteral("A") : QStringLiteral("L"));
        methods->setEnabled(false);
    } else if (!type.isEmpty()) {
        methods->setEnabled(open);
        // The life can be edited only if the type fixes none, that is, when its tenths are 0.
        life->setEnabled(open && types->currentData().toInt() == 0);
    } else {
        life->setEnabled(open);
        methods->setEnabled(open);
    }
}

void frmDepr::MethodChosen()
{
    if (!m_loading)
        LifeRule();
    const QString method = MethodCode();
    // An empty method still leaves the accumulated amounts open; only L or a prior-year row closes
    // them.
    const bool accumulated = !PriorYear() && method != QLatin1String("L");
    Control(QStringLiteral("sicrAccumDepr"))->setEnabled(accumulated);
    Control(QStringLiteral("sicrAMTAccumDepr"))->setEnabled(accumulated);
    QWidget *life = Control(QStringLiteral("sicrLifeOfAsset"));
    // This only closes the life. When the amounts are open, the state set by the type rules stays,
    // unless method A changes it below.
    if (!accumulated)
        life->setEnabled(false);
    Label(QStringLiteral("sicrLifeOfAsset"))
        ->setText(method == QLatin1String("A") ? QStringLiteral("Amortizable Life of Asset (Months):")
                                               : QStringLiteral("Depreciable Life of Asset:"));
    // Under A the life is a number of months to be entered, so the box opens even if LifeRule has
    // just locked it for a type with a fixed life.
    if (method == QLatin1String("A"))
        life->setEnabled(!PriorYear());
    if (!m_loading)
        WriteField(QStringLiteral("Method"), method.isEmpty() ? Variant::null() : Variant(method));
}

// The life of a type and method, then by the date placed in service.
void frmDepr::LifeRule()
{
    // Later steps override earlier ones: first the type's own life, then the franchise figure,
    // then the clearing for method L, and last the life by date. Reordering them changes the
    // result.
    QComboBox *types = Combo(QStringLiteral("cmbAssetType"));
    QWidget *life = Control(QStringLiteral("sicrLifeOfAsset"));
    const QString type = types->currentText();
    const QString method = MethodCode();
    if (Combo(QStringLiteral("cmbMethod"))->currentText().trimmed().isEmpty() || type.isEmpty()) {
        SetLife(Variant::null());
        life->setEnabled(!PriorYear());
    } else if (const int tenths = types->currentData().toInt(); tenths != 0) {
        // Dividing by 10.0 keeps the fraction: 315 gives 31.5, where whole-number division would
        // give 31.
        SetLife(Variant(tenths / 10.0));
        life->setEnabled(false);
    } else {
        SetLife(Variant::null());
        life->setEnabled(!PriorYear());
    }
    // Set even while no method is chosen. It is in months, 15 years, matching the label that
    // method A shows.
    if (type == Assets::Franchise)
        SetLife(Variant(180));
    // L carries no depreciation, so both accumulated amounts are wiped along with the life.
    // LifeByDate then returns early and cannot fill the life again.
    if (method == QLatin1String("L")) {
        SetLife(Variant::null());
        ControlAs<CurrencyBox>(QStringLiteral("sicrAccumDepr"))->SetValue(Variant::null());
        ControlAs<CurrencyBox>(QStringLiteral("sicrAMTAccumDepr"))->SetValue(Variant::null());
    }
    LifeByDate();
}

// Real property and single purpose structures take their life from the date placed in service.
void frmDepr::LifeByDate()
{
    const QString date = ControlAs<DateBox>(QStringLiteral("sidtDateInService"))->Text().trimmed();
    // Without a readable date, or with method L or no method, the life already in the box stands.
    if (StringUtilities::NormalizeDate(date).isEmpty() || MethodCode() == QLatin1String("L") ||
        Combo(QStringLiteral("cmbMethod"))->currentText().trimmed().isEmpty())
        return;
    const std::optional<double> life =
        Assets::LifeByDateInService(Combo(QStringLiteral("cmbAssetType"))->currentText(), StringUtilities::ParseDateValue(date));
    // No result means that the date does not decide the life for this type, so LifeRule's value is
    // kept.
    if (life)
        SetLife(Variant(*life));
}

void frmDepr::DateChanged()
{
    const QString date = ControlAs<DateBox>(QStringLiteral("sidtDateInService"))->Text().trimmed();
    const bool valid = StringUtilities::NormalizeDate(date).size() == 10;
    // A half-typed date has digits but is not valid, so nothing happens until it is whole. An
    // emptied box has no digits and goes on: the life stays as it was, but the conditions are
    // applied again.
    if (m_loading || (!valid && DateTyped(date)))
        return;
    if (valid)
        LifeByDate();
    ExpenseQuestionRule();
}

// The expense question asks about 2001 or the prior years by the date placed in service.
void frmDepr::ExpenseQuestionRule()
{
    const QString date = ControlAs<DateBox>(QStringLiteral("sidtDateInService"))->Text().trimmed();
    if (DateTyped(date))
        Label(QStringLiteral("oppSec179"))
            ->setText(date.right(2) == QLatin1String("01") ? QStringLiteral("Would you like to expense this asset?")
                                                           : QStringLiteral("Did you expense any of this asset in prior years?"));
    ApplyConditions();
}

// The disposal detail is asked for once both disposal questions are answered.
void frmDepr::AdditionalInformationRule()
{
    // No is an answer too; only Neither keeps the button hidden. Resetting the questions when the
    // asset is not disposed of therefore hides it.
    const bool answered = Question(QStringLiteral("oppInstallmentSale"))->Value() != KivControls::Neither &&
                          Question(QStringLiteral("oppLikeExchange"))->Value() != KivControls::Neither;
    SetShown(QStringLiteral("cmdAdditionalInformation"), answered);
}

bool frmDepr::RefuseDisposalChange()
{
    // A true result cancels the click in the constructor's handler, so the old answer stays.
    return Library().ValidateYNChange(Button(QStringLiteral("cmdAdditionalInformation")),
                                      QStringLiteral("Disposal Information"));
}

// The disposal detail works under the asset's sale number, given on first use.
bool frmDepr::DetailOpening(const ControlSpec &button)
{
    // The number has to exist before the disposal form loads, as that form stamps it on its new
    // row. Testing for 0 means that reopening the detail keeps the number already given.
    if (button.name == QLatin1String("cmdAdditionalInformation") && SaleNumber() == 0) {
        DataControl(DeprData)->UpdateRecord();
        WriteField(QStringLiteral("Sale Number"), Variant(ClientData().GetNextNumber(420, QStringLiteral("Sale Number"))));
    }
    return true;
}

void frmDepr::DetailClosed(const ControlSpec &button, int status)
{
    if (button.name == QLatin1String("cmdAdditionalInformation") && status == DetailBlank) {
        // A detail closed blank gives its number up, so the next opening draws a new one.
        // UpdateRecord comes first to put pending edits in the record before the field is changed.
        DataControl(DeprData)->UpdateRecord();
        WriteField(QStringLiteral("Sale Number"), Variant::null());
    }
}

// An installment sale or exchange goes to the installment sale form.
std::unique_ptr<DeclaredDetailForm> frmDepr::MakeDetailForm(const QString &name)
{
    // Only frmDisposal is diverted; when neither answer is Yes, the declared form opens.
    if (name == QLatin1String("frmDisposal") && (Question(QStringLiteral("oppInstallmentSale"))->Value() == KivControls::Yes ||
                                                 Question(QStringLiteral("oppLikeExchange"))->Value() == KivControls::Yes))
        return DetailForms::Make(QStringLiteral("frmInstallSale"), this);
    return AssetDetailForm::MakeDetailForm(name);
}

// A form holding data takes the life by the date before it is rated.
int frmDepr::CloseStatus()
{
    // The date has the final say here: where it yields a life, that replaces one typed by hand.
    if (!LeftBlank())
        LifeByDate();
    return AssetDetailForm::CloseStatus();
}

// --- Listed property --------------------------------------------------------------

frmListed::frmListed(QWidget *parent) : AssetDetailForm(Assets::frmListedSpec(), parent)
{
    QComboBox *types = Combo(QStringLiteral("cmbListedType")); // entries and codes as declared
    // activated fires for the user's choice only, not when code sets the index. Load therefore
    // calls TypeChosen itself, and TypeChosen can reset the index without being called again.
    connect(types, &QComboBox::activated, this, [this](int index) { Guarded("cmbListedType_Click", [&] { TypeChosen(index); }); });
    for (int i = 0; i <= 6; ++i)
        if (auto *box = ControlAs<PercentBox>(QStringLiteral("perCYExclusion(%1)").arg(i)))
            box->SetMaxDecimals(2);
}

// Null when the opener is gone or is another kind of form, so callers must test it.
frmDepr *frmListed::Depr() const { return qobject_cast<frmDepr *>(Opener().form.data()); }

void frmListed::Load()
{
    AssetDetailForm::Load();
    frmDepr *depr = Depr();
    if (!depr)
        return;
    setWindowTitle(QStringLiteral("Listed Property - [") + depr->AssetText() + QLatin1Char(']'));
    CClientData &cd = ClientData();
    // Names and values alternate, and the loops below step by two to write the same three keys
    // into both rows.
    const QList<Variant> parent{Variant(QStringLiteral("Parent Entity")), Variant(depr->ParentEntity()),
                                Variant(QStringLiteral("Parent Form")), Variant(depr->ParentForm()),
                                Variant(QStringLiteral("Asset Number")), Variant(depr->AssetNumber())};
    Data *listed = DataControl(QStringLiteral("dta"));
    if (!Row(QStringLiteral("dta"))) {
        cd.AddDataRecord(listed, true, false);
        Recordset &rs = *listed->Recordset();
        for (int i = 0; i + 1 < parent.size(); i += 2)
            rs.setValue(parent[i].toString(), parent[i + 1]);
        rs.setValue(QStringLiteral("Auto Number"), Variant(cd.GetNextNumber(422, QStringLiteral("Auto Number"))));
        rs.Update();
        listed->Refresh();
        // Remembered so that Cancelled can tell a row made now from one that was already there.
        m_madeListed = true;
    }
    Data *general = DataControl(QStringLiteral("dtaNonRepeat"));
    if (!Row(QStringLiteral("dtaNonRepeat"))) {
        cd.AddDataRecord(general, true, false);
        Recordset &rs = *general->Recordset();
        for (int i = 0; i + 1 < parent.size(); i += 2)
            rs.setValue(parent[i].toString(), parent[i + 1]);
        rs.Update();
        general->Refresh();
        m_madeGeneral = true;
    }
    const QString code = FieldText(Field(QStringLiteral("dta"), QStringLiteral("Listed Property Code")));
    QComboBox *types = Combo(QStringLiteral("cmbListedType"));
    // An empty or unknown code gives -1, which selects nothing and leaves the hidden code box
    // untouched in TypeChosen.
    const int index = code.isEmpty() ? -1 : types->findData(code);
    types->setCurrentIndex(index);
    TypeChosen(index);
    if (cd.FieldsExist(*general, QStringLiteral("Written Policy"), QStringLiteral("Meet Requirements")))
        cd.EditDataRecord(general, {Variant(QStringLiteral("Vehicles used by Employees")), Variant(QStringLiteral("Y"))});
    Check(QStringLiteral("chc1"))->setChecked(GivenStatus() == DetailComplete);
    Library().CenterForm(this);
}

// Property that is no vehicle asks no vehicle questions: the form shrinks to
// the business-use percentages.
void frmListed::TypeChosen(int index)
{
    const bool vehicle = !Assets::IsNonVehicleListedType(index);
    for (const char *frame : {"fraVehicle", "fraEmployer", "fraGeneral"})
        Frame(QLatin1String(frame))->setVisible(vehicle);
    if (index >= 0) {
        const QString code = Combo(QStringLiteral("cmbListedType"))->itemData(index).toString();
        ControlAs<QLineEdit>(QStringLiteral("hdntxtlistedtype"))->setText(code);
        // An entry without a code works as a way to clear the choice: the hidden box is emptied
        // above, then the selection goes too.
        if (code.isEmpty())
            Combo(QStringLiteral("cmbListedType"))->setCurrentIndex(-1);
    }
    // While Load runs before the form is on screen there is no refit; Load centers the form at its
    // end instead.
    if (isVisible())
        FitToScreen();
}

bool frmListed::GeneralAnswered() const
{
    for (const QString &name : {QStringLiteral("oppEvidence"), QStringLiteral("oppWritten"),
                                QStringLiteral("oppNonrepeating(0)"), QStringLiteral("oppNonrepeating(1)"),
                                QStringLiteral("oppNonrepeating(2)"), QStringLiteral("oppNonrepeating(3)"),
                                QStringLiteral("oppNonrepeating(4)")})
        if (Question(name)->Value() != KivControls::Neither)
            return true;
    return false;
}


int frmListed::CloseStatus()
{
    const bool blank = Library().IsPanelBlank(this, 0);
    const int assets = Depr() ? Depr()->AssetCount() : 1;
    // Saved works out the same outcome from the same inputs, so the two must change together. Here
    // only the status is used, there the delete flags. Without an opener the asset count is taken
    // as 1.
    return Assets::ListedPropertyOutcome(blank, Check(QStringLiteral("chc1"))->isChecked(), assets, GeneralAnswered()).status;
}

void frmListed::Saved(int)
{
    CClientData &cd = ClientData();
    const bool blank = Library().IsPanelBlank(this, 0);
    const int assets = Depr() ? Depr()->AssetCount() : 1;
    // Settled before the answers below are cleared, so that clearing them cannot make a filled
    // form look blank and cost it its row.
    const Assets::ListedOutcome outcome =
        Assets::ListedPropertyOutcome(blank, Check(QStringLiteral("chc1"))->isChecked(), assets, GeneralAnswered());
    if (!blank && Assets::IsNonVehicleListedType(Combo(QStringLiteral("cmbListedType"))->currentIndex())) {
        for (const char *name : {"oppOffDuty", "oppQualified", "oppPersonalUse"})
            Question(QLatin1String(name))->SetValue(KivControls::Neither);
        // Property that is no vehicle gives up its auto number and vehicle answers in the record
        // as well as on screen. The edit comes before the deletions because it needs the row.
        cd.EditDataRecord(DataControl(QStringLiteral("dta")),
                          {Variant(QStringLiteral("Auto Number")), Variant::null(), Variant(QStringLiteral("Off Duty")),
                           Variant::null(), Variant(QStringLiteral("Qualified Person")), Variant::null(),
                           Variant(QStringLiteral("Personal Use")), Variant::null()});
    }
    if (outcome.deleteListedRow)
        cd.DeleteDataRecord(DataControl(QStringLiteral("dta")));
    if (outcome.deleteGeneralRow)
        cd.DeleteDataRecord(DataControl(QStringLiteral("dtaNonRepeat")));
}

// Rows this showing made go again when nothing was kept in them.
void frmListed::Cancelled()
{
    if (!Library().IsPanelBlank(this, 0))
        return;
    // A row that was there before this showing stays, even if the panel is now blank.
    if (m_madeListed)
        ClientData().DeleteDataRecord(DataControl(QStringLiteral("dta")));
    if (m_madeGeneral)
        ClientData().DeleteDataRecord(DataControl(QStringLiteral("dtaNonRepeat")));
}

// --- Disposal ------------------------------------------------------------------------

frmDisposal::frmDisposal(QWidget *parent) : AssetDetailForm(Assets::frmDisposalSpec(), parent)
{
    QComboBox *sections = Combo(QStringLiteral("cmbSection"));
    sections->clear(); // kept as the library's combo data
    for (const Assets::CodedEntry &section : Assets::PropertySections())
        Library().LoadComboDataString(sections, section.text, section.code);
    sections->setCurrentIndex(-1);
}

frmDepr *frmDisposal::Depr() const { return qobject_cast<frmDepr *>(Opener().form.data()); }

void frmDisposal::Load()
{
    AssetDetailForm::Load();
    frmDepr *depr = Depr();
    if (!depr)
        return;
    setWindowTitle(QStringLiteral("Disposal of an Asset- [") + depr->AssetText() + QLatin1Char(']'));
    Data *data = DataControl(QStringLiteral("dta"));
    if (!Row(QStringLiteral("dta"))) {
        ClientData().AddDataRecord(data, true, false);
        Recordset &rs = *data->Recordset();
        const QString parentField = Assets::DisposalParentField(depr->ParentForm());
        // A parent kind without a field of its own leaves the row tied to the asset by the sale
        // number alone.
        if (!parentField.isEmpty())
            rs.setValue(parentField, Variant(depr->ParentEntity()));
        rs.setValue(QStringLiteral("Sale Number"), Variant(depr->SaleNumber()));
        rs.Update();
        data->Refresh();
    }
    Library().SetComboIndex(Combo(QStringLiteral("cmbSection")), Field(QStringLiteral("dta"), QStringLiteral("Property Code")),
                            true);
    // The asset form's hidden box carries the sale date between showings: it is read here and
    // written back in Saved.
    SetDateSold(depr->ControlAs<DateBox>(QStringLiteral("hdnsidtDateSold"))->Text());
    Library().CenterForm(this);
}

void frmDisposal::SetDateSold(const QString &text)
{
    // Empty text is ignored, so a date the row already supplied is not erased.
    if (!text.trimmed().isEmpty())
        ControlAs<DateBox>(QStringLiteral("sidtDateSold"))->SetValue(Variant(text));
}

// Left blank, the row goes and the asset keeps no sale date; otherwise the
// row takes the section, the date as shown and the asset's description.
void frmDisposal::Saved(int status)
{
    frmDepr *depr = Depr();
    auto *hiddenDate = depr ? depr->ControlAs<DateBox>(QStringLiteral("hdnsidtDateSold")) : nullptr;
    Data *data = DataControl(QStringLiteral("dta"));
    if (status == DetailBlank) {
        // Clears the asset's copy of the date too; frmDepr::DetailClosed drops the sale number for
        // the same blank status.
        if (hiddenDate)
            hiddenDate->SetValue(Variant::null());
        ClientData().DeleteDataRecord(data);
        return;
    }
    const QString date = ControlAs<DateBox>(QStringLiteral("sidtDateSold"))->Text();
    if (hiddenDate)
        hiddenDate->SetValue(date.trimmed().isEmpty() ? Variant::null() : Variant(date));
    const Variant code = Library().GetComboValue(Combo(QStringLiteral("cmbSection")), true);
    // Copied from the asset at each save, so a description changed there reaches this row only
    // when the disposal is saved again.
    const QString description = depr ? depr->ControlAs<QLineEdit>(QStringLiteral("txtDesc"))->text() : QString();
    ClientData().EditDataRecord(data, {Variant(QStringLiteral("Property Code")), code,
                                       Variant(QStringLiteral("Print Date Sold")),
                                       date.trimmed().isEmpty() ? Variant::null() : Variant(date),
                                       Variant(QStringLiteral("Description")),
                                       description.isEmpty() ? Variant::null() : Variant(description)});
}

void frmDisposal::Cancelled()
{
    // Unlike the listed property form, this deletes a blank row whether or not this showing made
    // it. The asset's hidden date is left alone.
    if (Library().IsPanelBlank(this, 0))
        ClientData().DeleteDataRecord(DataControl(QStringLiteral("dta")));
}

// --- Depreciation of an installment sale -----------------------------------------------

frmDeprInst::frmDeprInst(QWidget *parent) : AssetDetailForm(Assets::frmDeprInstSpec(), parent) {}
