/*
 * Edits the details of one payer row of a grid in a form of its own. The constructor binds the
 * controls, fills the state list, connects the handlers and loads the row, so the form is ready
 * before it is shown. While it is open, the paid-in-dollars answer and the special interest type
 * decide which boxes show, and a choice that hides a box also empties it. On OK, OkAllowed tidies
 * the special type, then Saved records the status and draws it on the row's button. OpenAddIntInfo
 * wraps all this and tells its caller whether the row was accepted.
 */
#include "Categories/investments/frmAddIntInfo.h"

#include "Categories/investments/InvestmentsDataRules.h"
#include "Categories/investments/InvestmentsSpecs.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/ui/EntryGate.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QPointer>
#include <QLineEdit>

namespace {

// The list's last type, "(None)" (code 0); the others carry their codes.
constexpr int NoneType = 7;

QString AmountText(const CurrencyBox *box)
{
    const Variant value = box->Value();
    return value.isNull() || value.isEmpty() ? QString() : CStr(value);
}

} // namespace

frmAddIntInfo::frmAddIntInfo(Spread &grid, int row, int intorDiv, QWidget *parent)
    : DeclaredDetailForm(Investments::frmAddIntInfoSpec(), parent), m_grid(grid), m_row(row), m_intorDiv(intorDiv)
{
    // The frame of the other kind of row takes no part; nor do the foreign
    // taxes of a row that came from the intangibles form.
    const bool interest = intorDiv == 1;
    Frame(QStringLiteral("fraSpecIntInfo"))->setVisible(interest);
    Frame(QStringLiteral("fraDivIntInfo"))->setVisible(!interest);
    SetGridRow(&grid, row);
    const QString fromOther = RowText(25);
    Frame(QStringLiteral("fraFrgnTaxPd"))
        ->setVisible(fromOther.isEmpty() || fromOther == QLatin1String("False") || fromOther == QLatin1String("0"));

    oppPaidInUSDollars = ControlAs<YesNo>(QStringLiteral("oppPaidInUSDollars"));
    sicrAmountofForTaxPdIntUSDollars = ControlAs<CurrencyBox>(QStringLiteral("sicrAmountofForTaxPdIntUSDollars"));
    sicrAmountofForTaxPdIntForeignAmt = ControlAs<CurrencyBox>(QStringLiteral("sicrAmountofForTaxPdIntForeignAmt"));
    sitxNameForgnCurrency = ControlAs<QLineEdit>(QStringLiteral("sitxNameForgnCurrency"));
    txtNameofForCountry = ControlAs<QLineEdit>(QStringLiteral("txtNameofForCountry"));
    // For a dividend row these four pointers stay null. Code that serves both kinds of row must
    // test them before use, as Load, ForeignTaxLeft and OkAllowed do.
    if (interest) {
        sicrSpecialInterest = ControlAs<CurrencyBox>(QStringLiteral("sicrSpecialInterest"));
        sitxSSNofBuyer = ControlAs<NumberBox>(QStringLiteral("sitxSSNofBuyer"));
        cmbSpecialInterestType = ControlAs<QComboBox>(QStringLiteral("cmbSpecialInterestType"));
        hdntxtSpecIntNo = ControlAs<QLineEdit>(QStringLiteral("hdntxtSpecIntNo"));
    }
    hdntxtSpecialInterestType = ControlAs<QLineEdit>(QStringLiteral("hdntxtSpecialInterestType"));
    hdntxtForIncomeCodeInt = ControlAs<QLineEdit>(QStringLiteral("hdntxtForIncomeCodeInt"));
    hdntxtproformaCode = ControlAs<QLineEdit>(QStringLiteral("hdntxtproformaCode"));
    hdntxtState = ControlAs<QLineEdit>(QStringLiteral("hdntxtState"));
    hdntxtDetailStatus = ControlAs<QLineEdit>(QStringLiteral("hdntxtDetailStatus"));
    sicrFedWH = ControlAs<CurrencyBox>(QStringLiteral("sicrFedWH"));
    cmbState = ControlAs<QComboBox>(QStringLiteral("cmbState"));
    fraFrgnTaxPd = Frame(QStringLiteral("fraFrgnTaxPd"));

    // The list has to be filled before Load runs, because Load picks the row's state from it by
    // index.
    Library().LoadStateCodeNames(cmbState);
    cmbState->setCurrentIndex(-1);
    // Interest notes are kept by row from 2, dividend notes from 10000.
    FormKit::OpenerContext opener;
    // Row 3 gives 5 for interest and 10003 for dividends, so the two ranges stay apart as long as
    // interest rows are below 9998.
    opener.settings.detailNumber = row + (interest ? 2 : 10000);
    opener.settings.helpId = interest ? 0 : 50220;
    SetOpener(opener);

    connect(oppPaidInUSDollars, &YesNo::Change, this, [this] { PaidInDollarsChanged(); });
    if (cmbSpecialInterestType) {
        // The activated signal comes from the user's choice and not from setCurrentIndex, so Load
        // can select an entry without SpecialTypeChosen emptying the values just read.
        connect(cmbSpecialInterestType, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            Guarded("cmbSpecialInterestType_Click", [&] { SpecialTypeChosen(index); });
        });
        EntryGate::JudgeChoices(cmbSpecialInterestType, [this](int position) { return SpecialTypeTaken(position); });
    }
    connect(cmbState, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { hdntxtState->setText(Library().StateFromIndex(index, true)); });
    // The focus may sit on a child widget inside the currency box, hence the ancestor test beside
    // the plain comparison. Passing this form as context ends the connection when the form is
    // destroyed, though the gate lives on.
    connect(&EntryGate::Instance(), &EntryGate::FocusMoved, this, [this](QWidget *old, QWidget *) {
        for (CurrencyBox *box : {sicrAmountofForTaxPdIntUSDollars, sicrAmountofForTaxPdIntForeignAmt})
            if (old && (old == box || box->isAncestorOf(old)))
                Guarded("sicrAmountofForTaxPd_LostFocus", [&] { ForeignTaxLeft(box); });
    });
    // Comes last, since Load relies on the pointers, the state list and the opener set above.
    Guarded("Form_Load", [this] { Load(); });
}

void frmAddIntInfo::Load()
{
    if (m_loaded)
        return;
    // Set before the work starts, so a nested or later call returns at once, even if the load
    // below fails part way.
    m_loaded = true;
    DeclaredDetailForm::Load();
    setWindowTitle((m_intorDiv == 1 ? QStringLiteral("Additional Interest Information for - [")
                                    : QStringLiteral("Additional Dividend Information for - [")) +
                   RowText(1) + QLatin1Char(']'));
    // Applied to the loaded answer as well: an amount that does not fit it is emptied in its box
    // when the form opens, while the grid keeps its value until OK.
    PaidInDollarsChanged();

    if (cmbSpecialInterestType) {
        // A payor's number without a type is seller-financed mortgage interest.
        if (hdntxtSpecIntNo->text().isEmpty() && !sitxSSNofBuyer->Value().isNull() && !sitxSSNofBuyer->Value().isEmpty())
            hdntxtSpecIntNo->setText(QStringLiteral("2"));
        // Empty text becomes 0, which is also the code of "(None)". The loop stops short of that
        // entry, so a row without a type ends with index -1 and no selection. Code 3, for example,
        // is found at index 1.
        const int code = hdntxtSpecIntNo->text().toInt();
        int index = -1;
        for (int i = 0; i < NoneType; ++i)
            if (cmbSpecialInterestType->itemData(i).toInt() == code)
                index = i;
        cmbSpecialInterestType->setCurrentIndex(index);
        if (index >= 0)
            hdntxtSpecialInterestType->setText(QString::number(index));
        SetShown(QStringLiteral("sitxSSNofBuyer"), index == 0);
        SetShown(QStringLiteral("sicrSpecialInterest"), index >= 0);
    }
    cmbState->setCurrentIndex(Library().IndexOfState(hdntxtState->text(), true));
    // A code that came with the prior year's data is kept.
    if (AmountText(sicrAmountofForTaxPdIntUSDollars).toDouble() == 0 &&
        AmountText(sicrAmountofForTaxPdIntForeignAmt).toDouble() == 0 && !hdntxtForIncomeCodeInt->text().isEmpty())
        hdntxtproformaCode->setText(QStringLiteral("Y"));
}

// Only the amount the answer asks for shows, with its caption; the others lose their values.
void frmAddIntInfo::PaidInDollarsChanged()
{
    // With neither Yes nor No, both flags are false, and the amounts, the currency and the date
    // are all hidden and emptied. Switching between Yes and No keeps the date, which both answers
    // need.
    const auto value = oppPaidInUSDollars->Value();
    const bool dollars = value == KivControls::Yes;
    const bool foreign = value == KivControls::No;
    SetShown(QStringLiteral("sicrAmountofForTaxPdIntUSDollars"), dollars);
    SetShown(QStringLiteral("sicrAmountofForTaxPdIntForeignAmt"), foreign);
    SetShown(QStringLiteral("sitxNameForgnCurrency"), foreign);
    SetShown(QStringLiteral("sidtDateTaxPdorAccrued"), dollars || foreign);
    if (!dollars)
        sicrAmountofForTaxPdIntUSDollars->SetValue(Variant());
    if (!foreign) {
        sicrAmountofForTaxPdIntForeignAmt->SetValue(Variant());
        sitxNameForgnCurrency->clear();
    }
    if (!dollars && !foreign)
        ControlAs<DateBox>(QStringLiteral("sidtDateTaxPdorAccrued"))->SetValue(Variant());
}

// No type with a special interest amount typed drops the amount: the list
// takes it only once the client says so, asked once the key's handler has
// returned; No leaves the list as it was.
bool frmAddIntInfo::SpecialTypeTaken(int position)
{
    // True lets the choice through at once. A box holding 0 still leads to the question, because
    // its text is "0" and not empty.
    if (position != NoneType || AmountText(sicrSpecialInterest).isEmpty())
        return true;
    // The form may be destroyed before this runs or while the message box is open, so the guarded
    // pointer is tested before the question and again after it.
    TellLater([form = QPointer<frmAddIntInfo>(this), position] {
        if (!form || !form->isVisible() ||
            MsgBox(QStringLiteral("The special interest amount of $ ") + AmountText(form->sicrSpecialInterest) +
                       QStringLiteral(" is going to be deleted, do you want to proceed?"),
                   vbYesNo | vbQuestion | vbDefaultButton2) != vbYes || !form)
            return;
        Guarded("cmbSpecialInterestType_Click", [&] {
            // Setting the index in code does not emit activated, so the handler has to be called
            // by hand on the next line.
            form->cmbSpecialInterestType->setCurrentIndex(position);
            form->SpecialTypeChosen(position);
        });
    });
    return false;
}

// Brings the boxes and the hidden codes in line with the chosen entry. Index 3, nominee interest,
// hides and empties the payor's number, shows the amount, and stores code 4 and index 3.
void frmAddIntInfo::SpecialTypeChosen(int index)
{
    const bool seller = index == 0;
    SetShown(QStringLiteral("sitxSSNofBuyer"), seller);
    if (!seller)
        sitxSSNofBuyer->SetValue(Variant());
    const bool none = index < 0 || index == NoneType;
    SetShown(QStringLiteral("sicrSpecialInterest"), !none);
    if (none)
        sicrSpecialInterest->SetValue(Variant());
    if (index < 0) {
        hdntxtSpecIntNo->clear();
        return;
    }
    // For "(None)" this writes "0", which OkAllowed later clears.
    hdntxtSpecIntNo->setText(QString::number(cmbSpecialInterestType->itemData(index).toInt()));
    hdntxtSpecialInterestType->setText(QString::number(index));
}

// Passes the row's amount, the special interest and the tax from the box just left to the code
// rule; the other tax box is not consulted.
void frmAddIntInfo::ForeignTaxLeft(CurrencyBox *taxBox)
{
    // Any mark, such as the "Y" Load sets for a row with a code but no tax amounts, freezes the
    // present code.
    if (!hdntxtproformaCode->text().isEmpty())
        return;
    // The row's amount as a number (its text shows thousands separators).
    m_grid.SetRow(m_row);
    m_grid.SetCol(2);
    const Variant amount = m_grid.Value();
    const double special = sicrSpecialInterest ? AmountText(sicrSpecialInterest).toDouble() : 0;
    const QString code = Investments::ForeignIncomeCode(amount.isEmpty() || amount.isNull() ? 0 : CDbl(amount), special,
                                                        AmountText(taxBox).toDouble());
    // An empty result leaves the existing code in place.
    if (!code.isEmpty())
        hdntxtForIncomeCodeInt->setText(code);
}

void frmAddIntInfo::Ok() { OkButton()->click(); }

// "(None)" keeps no type.
bool frmAddIntInfo::OkAllowed()
{
    // The list pointer is null for a dividend row. Clearing the code makes the row read like one
    // that had no type chosen; OK itself is not refused here.
    if (cmbSpecialInterestType && cmbSpecialInterestType->currentIndex() == NoneType) {
        cmbSpecialInterestType->setCurrentIndex(-1);
        hdntxtSpecIntNo->clear();
    }
    return true;
}

// The row keeps its status ("2" complete, "1" partial, nothing blank) and
// its button shows it.
void frmAddIntInfo::Saved(int status)
{
    hdntxtDetailStatus->setText(status == DetailBlank ? QString() : QString::number(status));
    const Resources::PictureId picture = status == DetailComplete ? Resources::DetailsComplete
                                         : status == DetailBlank  ? Resources::DetailsBlank
                                                                  : Resources::DetailsPartial;
    // The button is in column 21, right after the status that the hidden box keeps in column 20.
    m_grid.SetRow(m_row);
    m_grid.SetCol(21);
    m_grid.SetTypeButtonPicture(Resources::Picture(picture));
    m_accepted = true;
}

// The form lives on this function's stack and holds a reference to the grid, so the grid must
// outlive the call. Closing without OK leaves the accepted flag at false.
bool OpenAddIntInfo(Spread &grid, int row, int intorDiv, QWidget *parent)
{
    frmAddIntInfo form(grid, row, intorDiv, parent);
    form.Display();
    return form.Accepted();
}
