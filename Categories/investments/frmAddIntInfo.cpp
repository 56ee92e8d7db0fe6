#include "Categories/investments/frmAddIntInfo.h"

#include "Categories/formkit/ControlFactory.h"
#include "Categories/formkit/DeclaredForm.h"
#include "Categories/investments/InvestmentsDataRules.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/spread/CellSettings.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FormKit::DeclaredForm;

namespace {

// The special interest types in list order with their codes; the last,
// "(None)", has code 0.
const struct {
    const char *text;
    int code;
} SpecialTypes[] = {
    {"Seller-financed mortgage interest", 2}, {"Penalty for early withdrawal", 3},
    {"Qualified series EE bond interest", 1}, {"Nominee interest", 4},
    {"Original issue discount (OID)", 6},     {"Accrued interest", 5},
    {"Amortizable bond premium", 7},          {"(None)", 0},
};
constexpr int NoneType = 7;

QString AmountText(const CurrencyBox *box)
{
    const Variant value = box->Value();
    return value.isNull() || value.isEmpty() ? QString() : CStr(value);
}

QLineEdit *HiddenText(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->hide();
    return edit;
}

template <typename Box>
Box *Named(QWidget *parent, const char *name)
{
    auto *box = new Box(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

frmAddIntInfo::frmAddIntInfo(Spread &grid, int row, int intorDiv, QWidget *parent)
    : QDialog(parent), m_grid(grid), m_row(row), m_intorDiv(intorDiv)
{
    setObjectName(QStringLiteral("frmAddIntInfo"));
    setProperty("Tag", QStringLiteral("AddIntIn"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    fraFrgnTaxPd = new QGroupBox(QStringLiteral("Foreign Taxes Paid Information"), this);
    fraFrgnTaxPd->setObjectName(QStringLiteral("fraFrgnTaxPd"));
    auto *foreign = new QFormLayout(fraFrgnTaxPd);
    oppPaidInUSDollars = Named<YesNo>(fraFrgnTaxPd, "oppPaidInUSDollars");
    oppPaidInUSDollars->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // Yes and No side by side
    foreign->addRow(QStringLiteral("Was the foreign tax paid in U.S. dollars?"), oppPaidInUSDollars);
    sicrAmountofForTaxPdIntUSDollars = Named<CurrencyBox>(fraFrgnTaxPd, "sicrAmountofForTaxPdIntUSDollars");
    foreign->addRow(QStringLiteral("Amount of foreign tax paid:"), sicrAmountofForTaxPdIntUSDollars);
    sitxNameForgnCurrency = Named<QLineEdit>(fraFrgnTaxPd, "sitxNameForgnCurrency");
    foreign->addRow(QStringLiteral("What kind of currency was it paid in?"), sitxNameForgnCurrency);
    sicrAmountofForTaxPdIntForeignAmt = Named<CurrencyBox>(fraFrgnTaxPd, "sicrAmountofForTaxPdIntForeignAmt");
    foreign->addRow(QStringLiteral("Amount of foreign tax paid:"), sicrAmountofForTaxPdIntForeignAmt);
    sidtDateTaxPdorAccrued = Named<DateBox>(fraFrgnTaxPd, "sidtDateTaxPdorAccrued");
    sidtDateTaxPdorAccrued->SetAllowVarious(true);
    sidtDateTaxPdorAccrued->SetMaxDate(QDate(2100, 12, 31));
    foreign->addRow(QStringLiteral("Date tax was paid or accrued:"), sidtDateTaxPdorAccrued);
    txtNameofForCountry = Named<QLineEdit>(fraFrgnTaxPd, "txtNameofForCountry");
    foreign->addRow(QStringLiteral("Name of the foreign country imposing the tax:"), txtNameofForCountry);
    for (CurrencyBox *box : {sicrAmountofForTaxPdIntUSDollars, sicrAmountofForTaxPdIntForeignAmt}) {
        box->SetNumIntDigits(9);
        box->SetMinValue(Currency());
    }
    layout->addWidget(fraFrgnTaxPd);

    auto *special = new QGroupBox(intorDiv == 1 ? QStringLiteral("Special Interest Information")
                                                : QStringLiteral("Dividend Interest Information"),
                                  this);
    special->setObjectName(intorDiv == 1 ? QStringLiteral("fraSpecIntInfo") : QStringLiteral("fraDivIntInfo"));
    auto *specialRows = new QFormLayout(special);
    cmbSpecialInterestType = Named<QComboBox>(special, "cmbSpecialInterestType");
    for (const auto &type : SpecialTypes)
        cmbSpecialInterestType->addItem(QLatin1String(type.text), type.code);
    cmbSpecialInterestType->setCurrentIndex(-1);
    sicrSpecialInterest = Named<CurrencyBox>(special, "sicrSpecialInterest");
    sitxSSNofBuyer = Named<NumberBox>(special, "sitxSSNofBuyer");
    sicrBondInterestAmt = Named<CurrencyBox>(special, "sicrBondInterestAmt");
    sicrTaxExemptInterestAmt = Named<CurrencyBox>(special, "sicrTaxExemptInterestAmt");
    if (intorDiv == 1) {
        specialRows->addRow(QStringLiteral("Type of special interest:"), cmbSpecialInterestType);
        specialRows->addRow(QStringLiteral("Special interest amount:"), sicrSpecialInterest);
        specialRows->addRow(QStringLiteral("Social Security Number of payor:"), sitxSSNofBuyer);
        sicrBondInterestAmt->hide();
        sicrTaxExemptInterestAmt->hide();
    } else {
        specialRows->addRow(QStringLiteral("U.S. Bond interest from 1099-DIV:"), sicrBondInterestAmt);
        specialRows->addRow(QStringLiteral("Tax-Exempt interest from 1099-DIV:"), sicrTaxExemptInterestAmt);
        cmbSpecialInterestType->hide();
        sicrSpecialInterest->hide();
        sitxSSNofBuyer->hide();
    }
    layout->addWidget(special);

    auto *withholding = new QGroupBox(QStringLiteral("Federal && State Withholding Information"), this);
    withholding->setObjectName(QStringLiteral("Frame1"));
    auto *withholdingRows = new QFormLayout(withholding);
    sicrFedWH = Named<CurrencyBox>(withholding, "sicrFedWH");
    withholdingRows->addRow(QStringLiteral("Federal income tax withheld:"), sicrFedWH);
    sicrStateWH = Named<CurrencyBox>(withholding, "sicrStateWH");
    withholdingRows->addRow(QStringLiteral("State income tax withheld:"), sicrStateWH);
    cmbState = Named<QComboBox>(withholding, "cmbState");
    DeclaredForm::Library().LoadStateCodeNames(cmbState);
    FormKit::DropDownBelow(cmbState);
    withholdingRows->addRow(QStringLiteral("State in which income tax was withheld:"), cmbState);
    layout->addWidget(withholding);

    hdntxtSpecIntNo = HiddenText(this, "hdntxtSpecIntNo");
    hdntxtForIncomeCodeInt = HiddenText(this, "hdntxtForIncomeCodeInt");
    hdntxtproformaCode = HiddenText(this, "hdntxtproformaCode");
    hdntxtState = HiddenText(this, "hdntxtState");
    hdntxtDetailStatus = HiddenText(this, "hdntxtDetailStatus");
    hdntxtSpecialInterestType = HiddenText(this, "hdntxtSpecialInterestType");

    auto *buttons = new QHBoxLayout;
    chc1AddIntInfo = new QCheckBox(QStringLiteral(" Check if complete"), this);
    chc1AddIntInfo->setObjectName(QStringLiteral("chc1AddIntInfo"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(chc1AddIntInfo);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { DeclaredForm::Guarded("cmdOK_Click", [this] { Ok(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(oppPaidInUSDollars, &YesNo::Change, this, [this] { PaidInDollarsChanged(); });
    connect(cmbSpecialInterestType, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { DeclaredForm::Guarded("cmbSpecialInterestType_Click", [&] { SpecialTypeChosen(index); }); });
    connect(cmbState, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        hdntxtState->setText(DeclaredForm::Library().StateFromIndex(index, true));
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        for (CurrencyBox *box : {sicrAmountofForTaxPdIntUSDollars, sicrAmountofForTaxPdIntForeignAmt})
            if (old && (old == box || box->isAncestorOf(old)))
                ForeignTaxLeft(box);
    });
    DeclaredForm::Guarded("Form_Load", [this] { LoadRow(); });
}

// The boxes go before QObject drops the connection: a focus change while
// they are destroyed must not reach this half-destroyed form.
frmAddIntInfo::~frmAddIntInfo()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// A box shown or hidden with its caption.
void frmAddIntInfo::ShowRow(QWidget *box, bool shown)
{
    if (auto *rows = qobject_cast<QFormLayout *>(box->parentWidget()->layout()))
        rows->setRowVisible(box, shown);
    else
        box->setVisible(shown);
}

QString frmAddIntInfo::Cell(int col) const
{
    m_grid.SetRow(m_row);
    m_grid.SetCol(col);
    return m_grid.Text();
}

void frmAddIntInfo::LoadRow()
{
    const QString payer = Cell(1);
    setWindowTitle((m_intorDiv == 1 ? QStringLiteral("Additional Interest Information for - [")
                                    : QStringLiteral("Additional Dividend Information for - [")) +
                   payer + QLatin1Char(']'));
    // A row that came from the intangibles form has no foreign taxes here.
    const QString fromOther = Cell(25);
    fraFrgnTaxPd->setVisible(fromOther.isEmpty() || fromOther == QLatin1String("False") || fromOther == QLatin1String("0"));

    auto amount = [this](CurrencyBox *box, int col) {
        const QString text = Cell(col);
        box->SetValue(text.isEmpty() ? Variant() : Variant(text));
    };
    amount(sicrAmountofForTaxPdIntUSDollars, 5);
    amount(sicrAmountofForTaxPdIntForeignAmt, 6);
    if (!Cell(7).isEmpty())
        sidtDateTaxPdorAccrued->SetValue(Variant(Cell(7)));
    if (m_intorDiv == 1) {
        hdntxtSpecIntNo->setText(Cell(8));
        amount(sicrSpecialInterest, 9);
        if (!Cell(10).isEmpty())
            sitxSSNofBuyer->SetText(Cell(10));
    } else {
        amount(sicrBondInterestAmt, 8);
        amount(sicrTaxExemptInterestAmt, 9);
    }
    txtNameofForCountry->setText(Cell(11));
    sitxNameForgnCurrency->setText(Cell(12));
    hdntxtForIncomeCodeInt->setText(Cell(13));
    hdntxtproformaCode->setText(Cell(14));
    if (!Cell(15).isEmpty())
        chc1AddIntInfo->setChecked(int(Val(Variant(Cell(15)))) != 0);
    oppPaidInUSDollars->SetText(Variant(Cell(16)));
    amount(sicrFedWH, 17);
    amount(sicrStateWH, 18);
    hdntxtState->setText(Cell(19));
    hdntxtDetailStatus->setText(Cell(20));
    PaidInDollarsChanged();

    // A payor's number without a type is seller-financed mortgage interest.
    if (hdntxtSpecIntNo->text().isEmpty() && !sitxSSNofBuyer->Value().isNull() && !sitxSSNofBuyer->Value().isEmpty())
        hdntxtSpecIntNo->setText(QStringLiteral("2"));
    const int code = hdntxtSpecIntNo->text().toInt();
    int index = -1;
    for (int i = 0; i < NoneType; ++i)
        if (SpecialTypes[i].code == code)
            index = i;
    cmbSpecialInterestType->setCurrentIndex(index);
    if (index >= 0)
        hdntxtSpecialInterestType->setText(QString::number(index));
    if (m_intorDiv == 1) {
        ShowRow(sitxSSNofBuyer, index == 0);
        ShowRow(sicrSpecialInterest, index >= 0);
    }
    cmbState->setCurrentIndex(DeclaredForm::Library().IndexOfState(hdntxtState->text(), true));
    // A code that came with the prior year's data is kept.
    if (AmountText(sicrAmountofForTaxPdIntUSDollars).toDouble() == 0 &&
        AmountText(sicrAmountofForTaxPdIntForeignAmt).toDouble() == 0 && !hdntxtForIncomeCodeInt->text().isEmpty())
        hdntxtproformaCode->setText(QStringLiteral("Y"));
}

void frmAddIntInfo::PaidInDollarsChanged()
{
    const auto value = oppPaidInUSDollars->Value();
    const bool dollars = value == KivControls::Yes;
    const bool foreign = value == KivControls::No;
    // Only the amount the answer asks for shows, with its caption.
    ShowRow(sicrAmountofForTaxPdIntUSDollars, dollars);
    ShowRow(sicrAmountofForTaxPdIntForeignAmt, foreign);
    ShowRow(sitxNameForgnCurrency, foreign);
    ShowRow(sidtDateTaxPdorAccrued, dollars || foreign);
    if (!dollars)
        sicrAmountofForTaxPdIntUSDollars->SetValue(Variant());
    if (!foreign) {
        sicrAmountofForTaxPdIntForeignAmt->SetValue(Variant());
        sitxNameForgnCurrency->clear();
    }
    if (!dollars && !foreign)
        sidtDateTaxPdorAccrued->SetValue(Variant());
}

void frmAddIntInfo::SpecialTypeChosen(int index)
{
    if (index == NoneType && !sicrSpecialInterest->Value().isNull() && !AmountText(sicrSpecialInterest).isEmpty()) {
        if (MsgBox(QStringLiteral("The special interest amount of $ ") + AmountText(sicrSpecialInterest) +
                       QStringLiteral(" is going to be deleted, do you want to proceed?"),
                   vbYesNo | vbQuestion | vbDefaultButton2) == vbNo) {
            const QString kept = hdntxtSpecialInterestType->text();
            cmbSpecialInterestType->setCurrentIndex(kept.isEmpty() ? -1 : kept.toInt());
            return;
        }
    }
    const bool seller = index == 0;
    ShowRow(sitxSSNofBuyer, seller);
    if (!seller)
        sitxSSNofBuyer->SetValue(Variant());
    const bool none = index < 0 || index == NoneType;
    ShowRow(sicrSpecialInterest, !none);
    if (none)
        sicrSpecialInterest->SetValue(Variant());
    if (index < 0) {
        hdntxtSpecIntNo->clear();
        return;
    }
    hdntxtSpecIntNo->setText(QString::number(SpecialTypes[index].code));
    hdntxtSpecialInterestType->setText(QString::number(index));
}

void frmAddIntInfo::ForeignTaxLeft(CurrencyBox *taxBox)
{
    if (!hdntxtproformaCode->text().isEmpty())
        return;
    // The row's amount as a number (its text shows thousands separators).
    m_grid.SetRow(m_row);
    m_grid.SetCol(2);
    const Variant amount = m_grid.Value();
    const double special = m_intorDiv == 1 ? AmountText(sicrSpecialInterest).toDouble() : 0;
    const QString code = Investments::ForeignIncomeCode(amount.isEmpty() || amount.isNull() ? 0 : CDbl(amount), special,
                                                        AmountText(taxBox).toDouble());
    if (!code.isEmpty())
        hdntxtForIncomeCodeInt->setText(code);
}

void frmAddIntInfo::Ok()
{
    Utilities &library = DeclaredForm::Library();
    if (QWidget *box = DeclaredForm::ValidatedBox(QApplication::focusWidget(), this))
        if (library.ValidateDateField(box))
            return;
    if (cmbSpecialInterestType->currentIndex() == NoneType) {
        cmbSpecialInterestType->setCurrentIndex(-1);
        hdntxtSpecIntNo->clear();
    }
    const QString date = sidtDateTaxPdorAccrued->Text() == QLatin1String("__/__/__") ? QString()
                         : sidtDateTaxPdorAccrued->Value().isNull()                  ? QString()
                                                                                     : sidtDateTaxPdorAccrued->Text();
    // The row's status: complete when ticked, blank when the dialog holds
    // nothing, else partial.
    const QStringList entered{AmountText(sicrAmountofForTaxPdIntUSDollars), AmountText(sicrAmountofForTaxPdIntForeignAmt),
                              date, hdntxtSpecIntNo->text(), AmountText(sicrSpecialInterest),
                              AmountText(sicrBondInterestAmt), AmountText(sicrTaxExemptInterestAmt),
                              txtNameofForCountry->text(), sitxNameForgnCurrency->text(),
                              oppPaidInUSDollars->Value() == KivControls::Neither ? QString() : QStringLiteral("x"),
                              AmountText(sicrFedWH), AmountText(sicrStateWH), hdntxtState->text()};
    const bool blank = std::all_of(entered.begin(), entered.end(), [](const QString &v) { return v.trimmed().isEmpty(); });
    Resources::PictureId picture = Resources::DetailsPartial;
    if (chc1AddIntInfo->isChecked()) {
        hdntxtDetailStatus->setText(QStringLiteral("2"));
        picture = Resources::DetailsComplete;
    } else if (blank) {
        hdntxtDetailStatus->setText(QStringLiteral("0"));
        picture = Resources::DetailsBlank;
    } else {
        hdntxtDetailStatus->setText(QStringLiteral("1"));
    }
    const QString status = hdntxtDetailStatus->text() == QLatin1String("0") ? QString() : hdntxtDetailStatus->text();
    const QStringList tail{txtNameofForCountry->text(),
                           sitxNameForgnCurrency->text(),
                           hdntxtForIncomeCodeInt->text(),
                           hdntxtproformaCode->text(),
                           chc1AddIntInfo->isChecked() ? QStringLiteral("1") : QString(),
                           oppPaidInUSDollars->Text().isNull() ? QString() : oppPaidInUSDollars->Text().toString(),
                           AmountText(sicrFedWH),
                           AmountText(sicrStateWH),
                           hdntxtState->text(),
                           status};
    QStringList cells;
    int first = 5;
    if (m_intorDiv == 1) {
        cells = QStringList{AmountText(sicrAmountofForTaxPdIntUSDollars), AmountText(sicrAmountofForTaxPdIntForeignAmt),
                            date, hdntxtSpecIntNo->text(), AmountText(sicrSpecialInterest),
                            sitxSSNofBuyer->Value().isNull() ? QString() : sitxSSNofBuyer->Text()} +
                tail;
    } else {
        // Column 10 (nontaxable distributions) is the grid's own.
        const QStringList head{AmountText(sicrAmountofForTaxPdIntUSDollars), AmountText(sicrAmountofForTaxPdIntForeignAmt),
                               date, AmountText(sicrBondInterestAmt), AmountText(sicrTaxExemptInterestAmt)};
        for (int i = 0; i < head.size(); ++i) {
            m_grid.SetRow(m_row);
            m_grid.SetCol(5 + i);
            m_grid.SetText(head[i]);
        }
        cells = tail;
        first = 11;
    }
    for (int i = 0; i < cells.size(); ++i) {
        m_grid.SetRow(m_row);
        m_grid.SetCol(first + i);
        m_grid.SetText(cells[i]);
    }
    m_grid.SetRow(m_row);
    m_grid.SetCol(21);
    m_grid.SetTypeButtonPicture(Resources::Picture(picture));
    accept();
}

bool OpenAddIntInfo(Spread &grid, int row, int intorDiv, QWidget *parent)
{
    frmAddIntInfo detail(grid, row, intorDiv, parent);
    return detail.exec() == QDialog::Accepted;
}
