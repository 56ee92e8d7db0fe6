#include "Categories/retirement/frmRetire.h"

#include "Categories/formkit/RepeatedList.h"
#include "Categories/retirement/RetirementDataRules.h"
#include "Categories/retirement/RetirementSpecs.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/CChecklist.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

using namespace FormKit;

namespace {

// The panels' questions, panels 1 to 6.
const char *const kGates[] = {"oppContribIRA",    "oppContribSEP",    "oppReceiveIRA",
                              "oppReceiveSEPlan", "oppReceiveUSPens", "oppTier1recdistribution"};

// The checklist document of a distribution or benefits panel; null for the others.
const char *ChecklistItem(int panel)
{
    switch (panel) {
    case 3: return "I3_999.410";
    case 4: return "I3_999.413";
    case 5:
    case 6: return "I3_999.414";
    default: return nullptr;
    }
}

// SEP, Keogh and SIMPLE: their maximum question and amount box.
struct PlanType {
    const char *question;
    const char *amount;
};
const PlanType kPlanTypes[] = {
    {"oppMaxSEPDed", "sicrAmtSEP"},
    {"oppMaxKeoghDed", "sicrKeoghContAmt"},
    {"oppMaxSimpleDed", "sicrSIMPLEContAmt"},
};

// Social Security and railroad: the owner, the two amounts that complete an
// item, and its completion box.
struct BenefitPanel {
    int panel;
    const char *owner;
    const char *received;
    const char *repaid;
    const char *complete;
};
const BenefitPanel kBenefitPanels[] = {
    {5, "cmbSocSecTSJ", "sicrSSRecTP", "sicrSSRecRP", "chc5Retire"},
    {6, "cmbRailroadTSJ", "sicrRRRecTP", "sicrRRRecRP", "chc6Retire"},
};

const BenefitPanel *BenefitsOf(int panel)
{
    for (const BenefitPanel &b : kBenefitPanels)
        if (b.panel == panel)
            return &b;
    return nullptr;
}

// The taxable amount and the withholding of an IRA distribution, which a
// full rollover hides.
const char *const kRolledOver[] = {"sicrTaxFree", "sicrFedWH", "sicrStateWH"};

} // namespace

frmRetire::frmRetire(QWidget *parent) : DeclaredCategoryForm(Retirement::frmRetireSpec(), parent)
{
    for (int panel = 3; panel <= 6; ++panel) {
        auto *gate = ControlAs<YesNo>(QLatin1String(kGates[panel - 1]));
        connect(gate, &YesNo::Change, this, [this, gate, panel] {
            SetChecklist(panel, gate->Value() == KivControls::Yes);
        });
    }
    connect(ContribType(), &QComboBox::activated, this,
            [this](int position) { Guarded("cmbContribType_Click", [&] { ChooseContributionType(position); }); });
    connect(ControlAs<YesNo>(QStringLiteral("oppFullRollover")), &YesNo::Click, this, [this](bool *cancel) {
        if (!*cancel)
            Guarded("oppFullRollover_Click", [this] { RolloverRule(true); });
    });
    connect(ControlAs<YesNo>(QStringLiteral("oppFullRolloverPension")), &YesNo::Click, this, [this](bool *cancel) {
        if (!*cancel)
            ShowPriorPairWhen(4, HasPrior(QStringLiteral("sicrPensionAmtofDist")));
    });
    for (const BenefitPanel &b : kBenefitPanels)
        for (const char *amount : {b.received, b.repaid})
            connect(ControlAs<CurrencyBox>(QLatin1String(amount)), &CurrencyBox::Change, this,
                    [this, panel = b.panel] { CheckBenefitsComplete(panel); });
    Control(QStringLiteral("cmbTSJ"))->installEventFilter(this);
    // The detail buttons' captions stand beside them.
    for (const char *button : {"cmdAddIRAInfo", "cmdAddPenInfo"})
        if (QLabel *caption = Label(QLatin1String(button)))
            caption->setText(QStringLiteral("Additional information:"));
}

QComboBox *frmRetire::ContribType() const { return ControlAs<QComboBox>(QStringLiteral("cmbContribType")); }

void frmRetire::AfterLoad()
{
    CClientData &clientData = ClientData();
    Retirement::FillDistributionGroup(clientData);
    // The payer details are asked for an electronically filed return, or
    // where the firm or the accountant's system wants them.
    const bool details = (clientData.ProcessingInfo && clientData.ProcessingInfo->FileFederalELF) ||
                         clientData.FirmShowDetail || clientData.KivBrandel;
    for (const char *button : {"cmdAddIRAInfo", "cmdAddPenInfo"})
        SetShown(QLatin1String(button), details);
}

void frmRetire::SetChecklist(int panel, bool state)
{
    const char *item = ChecklistItem(panel);
    CChecklist *checklist = Library().Checklist();
    if (item && checklist)
        checklist->SetState(QLatin1String(item), state && !ClientData().KivBrandel);
}

bool frmRetire::HasPrior(const QString &box) const
{
    const ControlSpec *spec = Spec().Control(box);
    return spec && !PriorYearText(*spec).isEmpty();
}

void frmRetire::ShowPriorPairWhen(int panel, bool shown)
{
    if (const PanelSpec *spec = Spec().Panel(panel))
        SetShown(spec->prior.label, shown);
}

void frmRetire::ItemAdded(RepeatedList &list) { m_addedPanel = list.Spec().panel; }

void frmRetire::ItemShown(RepeatedList &list)
{
    const int panel = list.Spec().panel;
    switch (panel) {
    case 2:
        ShowContributionItem();
        break;
    case 3:
        RolloverRule(false);
        break;
    case 4:
        ShowPriorPairWhen(4, HasPrior(QStringLiteral("sicrPensionAmtofDist")));
        break;
    case 5:
    case 6:
        SetChecklist(panel, true);
        break;
    default:
        break;
    }
    if (m_addedPanel == panel) {
        m_addedPanel = -1;
        FocusOwnerOrAmount(panel);
    }
}

void frmRetire::PanelShown(int panel)
{
    RepeatedList *list = List(QStringLiteral("rpt") + QString::number(panel));
    if (list && list->Count() == 1)
        FocusOwnerOrAmount(panel);
}

// Social Security and railroad items start at their owner on a joint
// return, else at the amount received.
void frmRetire::FocusOwnerOrAmount(int panel)
{
    const BenefitPanel *b = BenefitsOf(panel);
    if (!b)
        return;
    QWidget *focus = Control(QLatin1String(ClientData().IsMarried() ? b->owner : b->received));
    if (focus)
        Library().SafeFocusChange(focus);
}

void frmRetire::CheckBenefitsComplete(int panel)
{
    const BenefitPanel *b = BenefitsOf(panel);
    auto *received = ControlAs<CurrencyBox>(QLatin1String(b->received));
    auto *repaid = ControlAs<CurrencyBox>(QLatin1String(b->repaid));
    const bool given = !received->Value().isNull() || !repaid->Value().isNull();
    StoredControls::SetValue(Control(QLatin1String(b->complete)), Variant(given ? 1 : 0));
}

// An item shown: the types with a prior-year amount answer their maximum
// question No; the stored type, else the first type with a prior-year
// amount, is chosen.
void frmRetire::ShowContributionItem()
{
    int derived = -1;
    for (int t = 0; t < 3; ++t) {
        if (!HasPrior(QLatin1String(kPlanTypes[t].amount)))
            continue;
        ControlAs<YesNo>(QLatin1String(kPlanTypes[t].question))->SetValue(KivControls::No);
        if (derived < 0)
            derived = t;
    }
    Data *data = DataControl(QStringLiteral("dtaSEPKeogh"));
    const Variant stored = data->Recordset()->value(QStringLiteral("ContribType"));
    const QString text = stored.isNull() ? QString() : stored.toString().trimmed();
    int position = text.isEmpty() ? derived : text.toInt();
    if (position < -1 || position > 3)
        position = -1;
    ContribType()->setCurrentIndex(position);
    ContributionTypeRule(position);
}

void frmRetire::ChooseContributionType(int position) { ContributionTypeRule(position); }

// The chosen type shows its maximum question, and its amount while that is
// No; the other types' answers and amounts are cleared. The position is
// kept as text ("3" the empty entry, "-1" none).
void frmRetire::ContributionTypeRule(int position)
{
    for (int t = 0; t < 3; ++t) {
        const QString question = QLatin1String(kPlanTypes[t].question);
        const QString amount = QLatin1String(kPlanTypes[t].amount);
        auto *answer = ControlAs<YesNo>(question);
        if (t == position) {
            SetShown(question, true);
            SetShown(amount, answer->Value() == KivControls::No);
            continue;
        }
        if (answer->Value() != KivControls::Neither)
            answer->SetValue(KivControls::Neither);
        SetShown(question, false);
        SetShown(amount, false);
        if (!ControlAs<CurrencyBox>(amount)->Value().isNull())
            ClearValue(Control(amount));
    }
    Data *data = DataControl(QStringLiteral("dtaSEPKeogh"));
    if (!data->Recordset() || data->Recordset()->AbsolutePosition() < 0)
        return;
    Recordset &row = *data->Recordset();
    const QString code = QString::number(position);
    if (FieldText(row.value(QStringLiteral("ContribType"))) == code)
        return;
    if (row.EditMode() == dbEditNone)
        row.Edit();
    row.setValue(QStringLiteral("ContribType"), Variant(code));
    row.Update();
}

// A full rollover hides the taxable amount and the withholding (and, when
// the user answers, clears them); prior-year values keep them shown on an
// item shown.
void frmRetire::RolloverRule(bool byUser)
{
    const auto rollover = ControlAs<YesNo>(QStringLiteral("oppFullRollover"))->Value();
    const bool priorGross = HasPrior(QStringLiteral("sicrGross"));
    bool priorRest = false;
    for (const char *box : kRolledOver)
        priorRest = priorRest || HasPrior(QLatin1String(box));
    const bool shown = rollover == KivControls::No || (!byUser && priorRest);
    for (const char *box : kRolledOver) {
        SetShown(QLatin1String(box), shown);
        if (byUser && !shown && !ControlAs<CurrencyBox>(QLatin1String(box))->Value().isNull())
            ClearValue(Control(QLatin1String(box)));
    }
    ShowPriorPairWhen(3, priorGross || (shown && priorRest));
    SetShown(QStringLiteral("oppRothConv"), rollover == KivControls::Yes);
}

bool frmRetire::eventFilter(QObject *watched, QEvent *event)
{
    // Delete or Backspace empties the recipient of an IRA distribution.
    if (event->type() == QEvent::KeyPress && watched == Control(QStringLiteral("cmbTSJ"))) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            ClearValue(Control(QStringLiteral("cmbTSJ")));
            return true;
        }
    }
    return DeclaredCategoryForm::eventFilter(watched, event);
}
