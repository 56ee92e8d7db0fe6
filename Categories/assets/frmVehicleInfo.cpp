#include "Categories/assets/AssetDataRules.h"
#include "Categories/assets/AssetForms.h"
#include "Categories/assets/AssetSpecs.h"

#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace FormKit;

namespace {

const QString VehicleRows = QStringLiteral("dta");
constexpr int VehicleHelp = 20250;

} // namespace

frmVehicleInfo::frmVehicleInfo(QWidget *parent) : AssetDetailForm(Assets::frmVehicleInfoSpec(), parent)
{
    Control(QStringLiteral("perAllocation"))->setEnabled(false);
    // Every control without a topic of its own takes the vehicles' topic.
    for (QWidget *control : Controls())
        if (control->property("HelpContextID").toInt() == 0)
            control->setProperty("HelpContextID", VehicleHelp);
    connect(Check(QStringLiteral("chc1VehicleInfo")), &QCheckBox::clicked, this, [this](bool checked) {
        Guarded("chc1VehicleInfo_Click", [&] {
            if (Row(VehicleRows))
                ClientData().EditDataRecord(DataControl(VehicleRows),
                                            {Variant(QStringLiteral("Complete")), Variant(checked ? 1 : 0)});
        });
    });
    // The last vehicle of a business, farm or rental property takes its list with it.
    RepeatedList *list = List(QStringLiteral("rpt"));
    list->Emptied = [this, handBack = list->Emptied] {
        Guarded("cmdRemove_Click", [this] {
            if (AttachmentCode() != 5)
                Assets::DeleteVehicleList(ClientData(), m_listEntity);
        });
        if (handBack)
            handBack();
    };
}

QString frmVehicleInfo::Narrowing(const QString &, QList<Variant> &values) const
{
    values = {Variant(m_listEntity)};
    return QStringLiteral(" AND [Entity] = ?");
}

// The parent's vehicle list (made on its first showing), its vehicles and
// the general answer; a list without vehicles gets its first at once.
void frmVehicleInfo::Load()
{
    const int code = AttachmentCode();
    m_listEntity = Assets::VehicleListEntity(ClientData(), code, code == 5 ? OpenerEntity() : ParentEntity(), true);
    m_shownAsset = 0;
    AssetDetailForm::Load();
    Question(QStringLiteral("oppWrittenEvidence"))->SetText(Variant(Assets::GeneralVehicleAnswer(ClientData(), m_listEntity)));
    if (code == 5)
        SetShown(QStringLiteral("sicrAmount(4)"), false);
    Library().CenterForm(this);
}

qint32 frmVehicleInfo::CurrentAssetNumber() const { return CLng(Nz(Field(VehicleRows, QStringLiteral("Asset Number")))); }

void frmVehicleInfo::ItemAdded(RepeatedList &list)
{
    Recordset &rs = *list.DataControl()->Recordset();
    rs.setValue(QStringLiteral("Entity"), Variant(m_listEntity));
    Assets::AddVehicleAssetRow(ClientData(), CLng(Nz(rs.value(QStringLiteral("Asset Number")))), m_listEntity, QString());
}

// The vehicle left behind brings its asset row up to date; the one shown
// takes a prior-year asset's description and date.
void frmVehicleInfo::ItemShown(RepeatedList &)
{
    CClientData &cd = ClientData();
    if (m_shownAsset)
        Assets::SyncVehicleAssetRow(cd, m_shownAsset);
    const qint32 asset = CurrentAssetNumber();
    const bool prior = PriorYearRow(VehicleRows);
    if (prior && asset) {
        QString description;
        Variant date;
        if (Assets::VehicleAssetRow(cd, asset, description, date)) {
            ControlAs<QLineEdit>(QStringLiteral("txtVehicleDescription"))->setText(description);
            ControlAs<DateBox>(QStringLiteral("sidtDatePlacedinService"))->SetValue(date);
        }
    }
    Control(QStringLiteral("txtVehicleDescription"))->setEnabled(!asset || !prior);
    const Variant complete = Field(VehicleRows, QStringLiteral("Complete"));
    Check(QStringLiteral("chc1VehicleInfo"))
        ->setChecked(complete.isNull() ? GivenStatus() == DetailComplete : CLng(complete) != 0);
    m_shownAsset = asset;
}

// The other expenses of the vehicle: its asset row first, then the sheet of
// its rows, with last year's amounts for a prior-year vehicle.
bool frmVehicleInfo::DetailOpening(const ControlSpec &button)
{
    if (button.name != QLatin1String("cmdOtherAutoExp"))
        return true;
    CClientData &cd = ClientData();
    Data *data = DataControl(VehicleRows);
    data->UpdateRecord();
    qint32 asset = CurrentAssetNumber();
    if (!asset) {
        asset = Assets::MakeVehicleAssetRow(cd, m_listEntity,
                                            ControlAs<QLineEdit>(QStringLiteral("txtVehicleDescription"))->text());
        cd.EditDataRecord(data, {Variant(QStringLiteral("Asset Number")), Variant(asset)});
        m_shownAsset = asset;
    }
    CGenericSS *dialog = Library().GenericSS();
    if (!dialog)
        return false;
    SheetSpec sheet = *Spec().Sheet(button.opens);
    sheet.detailNumber = DetailNumberGiven() + 1;
    if (PriorYearRow(VehicleRows))
        sheet.columns = {{"Text", "Description", "[Description]", 35},
                         {"Amount", "Amount", "[Amount]", 17},
                         {"Amount", "Prior Year", "[Prior Year]", 17, true}};
    const QList<Variant> values{Variant(m_listEntity), Variant(asset)};
    OpenSheet(*dialog, sheet, {QStringLiteral("[Entity] = ? AND [Asset Number] = ?"), ItemText(), {}, values},
              Control(button.name));
    return false;
}


// Left blank, the business's, farm's or rental property's vehicle list goes
// (the list takes the vehicle and its asset row); else the general answer is
// kept and the asset row follows the vehicle.
void frmVehicleInfo::Saved(int status)
{
    CClientData &cd = ClientData();
    if (status == DetailBlank) {
        if (AttachmentCode() != 5)
            Assets::DeleteVehicleList(cd, m_listEntity);
        return;
    }
    Assets::SaveGeneralVehicleAnswer(cd, m_listEntity,
                                     FieldText(Question(QStringLiteral("oppWrittenEvidence"))->Text()));
    if (const qint32 asset = CurrentAssetNumber())
        Assets::SyncVehicleAssetRow(cd, asset);
}
