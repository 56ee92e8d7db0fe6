/*
 * Gives the W-2, state, household and child care detail forms the behavior that their
 * specifications cannot declare. The opener hands over an item as properties, and Load reads them
 * to reach the right data. The first family moves to one row of its recordset after the base load.
 * The child care lists set their query before it, then react to items being added or shown.
 */
#include "Categories/employment/EmploymentDetailForms.h"

#include "Categories/employment/EmploymentDataRules.h"
#include "Categories/employment/EmploymentSpecs.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace FormKit;

namespace {

using Employment::IsTrue;

// The value of a field as the prior-year caption shows it; empty when none.
QString PriorText(const Variant &value)
{
    // Null, zero and text without a leading number give an empty string, which ShowPrior takes as
    // the sign to hide the pair; 1234 gives "1,234".
    if (value.isNull() || Val(value.toString()) == 0)
        return QString();
    return Format(value, QStringLiteral("#,###"));
}

} // namespace

// --- Shared by the W-2, state and household forms --------------------------------

EmploymentDetailForm::EmploymentDetailForm(const FormSpec &spec, QWidget *parent) : DeclaredDetailForm(spec, parent) {}

void EmploymentDetailForm::Load()
{
    DeclaredDetailForm::Load();
    Data *data = DataControl(QStringLiteral("dta"));
    Recordset &rs = *data->Recordset();
    const int row = property("Row").toInt();
    if (rs.RecordCount() > 0) {
        // A DAO count covers the rows visited so far, so the move to the last row comes before the
        // range test. With 3 rows, Row 0 to 2 is used; another value leaves the last row current.
        rs.MoveLast();
        if (row >= 0 && row < rs.RecordCount())
            rs.setAbsolutePosition(row);
    }
    setWindowTitle(WithName(Spec().caption, property("ItemText").toString()));
    // The state and household specs declare no lblTSJ, hence the null test.
    if (QLabel *owner = Label(QStringLiteral("lblTSJ"))) {
        owner->setText(property("Owner").toString());
        owner->setVisible(ClientData().IsMarried());
    }
    // A form that writes its opener's button was handed no status: the button tells.
    if (OpenerButton)
        if (auto *box = ControlAs<QCheckBox>(Spec().completeBox))
            box->setChecked(int(StoredControls::Value(OpenerButton).toLong()) == DetailComplete);
}

// The state part of a W-2 works on the same row.
void EmploymentDetailForm::PrepareDetail(const ControlSpec &, DeclaredDetailForm &form)
{
    // Load of the opened form reads these names, so a property it newly needs must be added here
    // too.
    for (const char *name : {"ItemText", "Row", "ListIndex", "Entity", "Owner"})
        form.setProperty(name, property(name));
}

frmRegW2::frmRegW2(QWidget *parent)
    : EmploymentDetailForm(Employment::frmRegW2Spec(), parent)
{
}

frmELFW2::frmELFW2(QWidget *parent)
    : EmploymentDetailForm(Employment::frmELFW2Spec(), parent)
{
}

frmPlState::frmPlState(QWidget *parent)
    : EmploymentDetailForm(Employment::frmPlStateSpec(), parent)
{
}

// --- Household employee ----------------------------------------------------------

frmHouseEmp::frmHouseEmp(QWidget *parent)
    : EmploymentDetailForm(Employment::frmHouseEmpSpec(), parent)
{
    auto *paid = ControlAs<YesNo>(QStringLiteral("oppStatePaid"));
    connect(paid, &YesNo::Change, this, [this, paid] {
        // An answer other than Yes, unanswered included, resets both follow-up questions, which
        // apply to a Yes.
        if (paid->Value() == KivControls::Yes)
            return;
        for (const char *name : {"oppStateInfo(0)", "oppStateInfo(1)"})
            ControlAs<YesNo>(QLatin1String(name))->SetValue(KivControls::Neither);
    });
}

bool frmHouseEmp::RefuseDetailChange(const ControlSpec &button)
{
    // A Blank status means no refusal; with another status the user must empty the sheet first.
    if (ControlAs<PicCommand>(button.name)->DetailStatus() == KivControls::Blank)
        return false;
    MsgBox(QStringLiteral("Please go to the State Unemployment details form and delete all entries before removing this "
                          "occurrence."),
           vbExclamation);
    if (QLabel *value = Label(QStringLiteral("lblPriorYearAmount")))
        value->clear();
    return true;
}

// The state unemployment sheet: a prior-year employee's sheet shows last
// year's taxable wages too.
bool frmHouseEmp::DetailOpening(const ControlSpec &button)
{
    const SheetSpec *declared = Spec().Sheet(button.opens);
    CGenericSS *dialog = Library().GenericSS();
    if (!declared || !dialog)
        return true;
    if (QLabel *value = Label(QStringLiteral("lblPriorYearAmount")))
        value->clear();
    // Works on a copy, because the declared sheet is shared and the added column must not stay for
    // the next employee.
    SheetSpec sheet = *declared;
    Recordset &employee = *DataControl(QStringLiteral("dta"))->Recordset();
    if (employee.AbsolutePosition() >= 0 && IsTrue(employee.value(QStringLiteral("Proformaed"))))
        sheet.columns.push_back({"Amount", "Taxable Wage - Prior Year", "[Taxable Wages - P]", 14, true});
    sheet.headerHeight = 60;
    QList<Variant> values;
    const QString criteria = SheetCriteria(button, sheet, values);
    FormKit::OpenSheet(*dialog, sheet, {criteria, property("ItemText").toString(), {}, values}, Control(button.name));
    return false;
}

// --- Child care lists --------------------------------------------------------------

ChildCareListForm::ChildCareListForm(const FormSpec &spec, QWidget *parent) : DeclaredDetailForm(spec, parent) {}

QString ChildCareListForm::RecordSource(QList<Variant> &) const { return Spec().data.front().source; }

QString ChildCareListForm::UnderChildCareRow(QList<Variant> &values) const
{
    // The declared source must already end in a WHERE condition, since the test is added with AND.
    // The bound value fills its one question mark.
    values = {Variant(qint32(property("ChildCareEntity").toLongLong()))};
    return Spec().data.front().source + QStringLiteral(" AND [Entity] = ?");
}

void ChildCareListForm::Load()
{
    QList<Variant> values;
    Data *data = DataControl(QStringLiteral("dta"));
    // RecordSource is virtual, so persons and providers narrow their rows here, before the base
    // load works with them.
    data->setRecordSource(RecordSource(values));
    data->setParameters(values);
    DeclaredDetailForm::Load();
    Library().CenterForm(this);
}

void ChildCareListForm::ItemAdded(RepeatedList &list)
{
    // Without this value a new person or provider would fail the Entity test of UnderChildCareRow
    // at the next load.
    list.DataControl()->Recordset()->setValue(QStringLiteral("Entity"), Variant(property("ChildCareEntity").toLongLong()));
}

void ChildCareListForm::ShowPrior(const QString &caption, const QString &value)
{
    Recordset &rs = *DataControl(QStringLiteral("dta"))->Recordset();
    // With no current row the text is empty too, so the amount of the item shown before does not
    // remain.
    const QString text = rs.AbsolutePosition() >= 0 ? PriorText(rs.value(QStringLiteral("Prior Year"))) : QString();
    if (QLabel *label = Label(value))
        label->setText(text);
    SetShown(caption, !text.isEmpty());
    SetShown(value, !text.isEmpty());
}

frmKids::frmKids(QWidget *parent) : ChildCareListForm(Employment::frmKidsSpec(), parent) {}

void frmKids::ItemAdded(RepeatedList &list)
{
    // Matches the 'CC' test in the form's source. The base version is not called, so Entity is not
    // set here.
    list.DataControl()->Recordset()->setValue(QStringLiteral("Dep Code"), Variant(QStringLiteral("CC")));
}

frmPersons::frmPersons(QWidget *parent) : ChildCareListForm(Employment::frmPersonsSpec(), parent)
{
    auto *person = ControlAs<QComboBox>(QStringLiteral("cmbPerson"));
    // Qt sends activated for a user's choice but not for setCurrentIndex, so ItemShown does not
    // write back.
    connect(person, &QComboBox::activated, this, [this, person](int index) {
        Guarded("cmbPerson_Click", [&] {
            Data *data = DataControl(QStringLiteral("dta"));
            if (!data->Recordset() || data->Recordset()->AbsolutePosition() < 0)
                return;
            ClientData().EditDataRecord(data, {Variant(QStringLiteral("[Dependent Number]")),
                                               Variant(person->itemData(index).toInt())});
        });
    });
}

QString frmPersons::RecordSource(QList<Variant> &values) const { return UnderChildCareRow(values); }

void frmPersons::Load()
{
    // The names must be in the box before rows are shown, because ItemShown looks the person up in
    // it.
    ClientData().LoadChildNames(ControlAs<QComboBox>(QStringLiteral("cmbPerson")));
    ChildCareListForm::Load();
}

void frmPersons::ItemShown(RepeatedList &list)
{
    Recordset &rs = *list.DataControl()->Recordset();
    auto *person = ControlAs<QComboBox>(QStringLiteral("cmbPerson"));
    // A null number is looked up as 0. A number without an entry gives index -1, which leaves the
    // box with no selection.
    person->setCurrentIndex(person->findData(int(CLng(Nz(rs.value(QStringLiteral("Dependent Number")))))));
    person->setEnabled(!IsTrue(rs.value(QStringLiteral("Proformaed"))));
    ShowPrior(QStringLiteral("lblPriorLbl"), QStringLiteral("lblPrior"));
}

frmProvider::frmProvider(QWidget *parent) : ChildCareListForm(Employment::frmProviderSpec(), parent) {}

QString frmProvider::RecordSource(QList<Variant> &values) const { return UnderChildCareRow(values); }

void frmProvider::ItemShown(RepeatedList &)
{
    ShowPrior(QStringLiteral("lblPriorProvider"), QStringLiteral("lblPriorProviderAmt"));
}
