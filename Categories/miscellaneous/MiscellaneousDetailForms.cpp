/*
 * Adds behaviour to the declared detail forms: completion checks, a derived withholding code, the
 * choice of a person and the numbering of non-dependents. PersonListForm fills the list on
 * loading, selects the entry of the shown row through PersonOf and passes the user's choice to
 * PersonChosen; frmEduCred and frmAdoptExp supply the people and store the choice. An entry is
 * known by its number alone, so the meaning of the numbers must agree across these methods.
 * Choices are written to the row only after the data control has saved its pending input.
 */
#include "Categories/miscellaneous/MiscellaneousDetailForms.h"

#include "Categories/formkit/RepeatedList.h"
#include "Categories/miscellaneous/BoxValues.h"
#include "Categories/miscellaneous/MiscellaneousDataRules.h"
#include "Categories/miscellaneous/MiscellaneousSpecs.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/ui/EntryGate.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace FormKit;
using Miscellaneous::BoxValue;

namespace {

// These stand beside the dependents' numbers in the education credit list and must stay apart from
// them; they are never stored in [Dependent Number].
constexpr int TaxpayerItem = -2;
constexpr int SpouseItem = -3;
constexpr int NoPersonItem = -1;

// A negative position means there is no current row, which is reported as null like a missing data
// control. The recordset still belongs to the control.
Recordset *CurrentRow(Data *data)
{
    Recordset *rs = data ? data->Recordset().get() : nullptr;
    return rs && rs->AbsolutePosition() >= 0 ? rs : nullptr;
}

} // namespace

// --- frmExtension -----------------------------------------------------------

frmExtension::frmExtension(QWidget *parent) : DeclaredDetailForm(Miscellaneous::frmExtensionSpec(), parent) {}

// The two payments are told apart by their control index, and each amount is paired with the date
// of the same index.
bool frmExtension::ImComplete()
{
    return Miscellaneous::ExtensionComplete({{BoxValue(Control("sicrAmount(0)")), BoxValue(Control("sidtDate(0)"))},
                                             {BoxValue(Control("sicrAmount(1)")), BoxValue(Control("sidtDate(1)"))}});
}

// --- frmUnemploy ------------------------------------------------------------

// Leaving a withholding box sets the row's withholding code.
frmUnemploy::frmUnemploy(QWidget *parent) : DeclaredDetailForm(Miscellaneous::frmUnemploySpec(), parent)
{
    connect(&EntryGate::Instance(), &EntryGate::FocusMoved, this, [this](QWidget *old, QWidget *now) {
        for (const char *name : {"sicrFedWH", "sicrStateWH"}) {
            QWidget *box = Control(QLatin1String(name));
            // A box counts as left only when focus goes from it, or from a widget inside it, to
            // somewhere outside. Moving between its inner widgets changes nothing.
            if (box && old && (old == box || box->isAncestorOf(old)) && !(now && (now == box || box->isAncestorOf(now))))
                Guarded("sicrWH_LostFocus", [this] {
                    // The code depends on both amounts, so both are read again whichever box was
                    // left.
                    if (auto *code = ControlAs<QLineEdit>(QStringLiteral("hdntxtWithholdingCode")))
                        code->setText(Miscellaneous::WithholdingCode(BoxValue(Control("sicrFedWH")),
                                                                     BoxValue(Control("sicrStateWH"))));
                });
        }
    });
}

// --- PersonListForm ---------------------------------------------------------

// Only a choice the user makes writes the row.
PersonListForm::PersonListForm(const FormSpec &spec, QWidget *parent) : DeclaredDetailForm(spec, parent)
{
    // The activated signal is not sent when the program sets the index, so selecting the entry in
    // ItemShown does not write back to the row.
    if (auto *person = ControlAs<QComboBox>(QStringLiteral("cmbPerson")))
        connect(person, &QComboBox::activated, this, [this, person](int index) {
            Guarded("cmbPerson_Click", [&] {
                // The index is negative when nothing is selected, and without a current row there
                // is nothing to write to.
                if (index >= 0 && CurrentRow())
                    PersonChosen(person->itemData(index).toInt());
            });
        });
}

Recordset *PersonListForm::CurrentRow() const { return ::CurrentRow(DataControl(QStringLiteral("dta"))); }

void PersonListForm::Load()
{
    if (auto *person = ControlAs<QComboBox>(QStringLiteral("cmbPerson"))) {
        // The list is built before the base class loads, so the numbers are in place when
        // ItemShown looks for them.
        QList<Person> people = Miscellaneous::Dependents(ClientData().CurrentDatabase());
        people << OtherPersons();
        person->clear();
        for (const Person &p : std::as_const(people))
            person->addItem(p.name, p.number);
        // Adding the first entry to an empty combo box selects it, so the selection is taken back
        // to avoid showing a person the row does not name.
        person->setCurrentIndex(-1);
    }
    DeclaredDetailForm::Load();
}

void PersonListForm::ItemShown(RepeatedList &)
{
    auto *person = ControlAs<QComboBox>(QStringLiteral("cmbPerson"));
    const Recordset *rs = CurrentRow();
    if (!person || !rs)
        return;
    // A Null number, or one that is not in the list, gives index -1 and leaves the box without a
    // selection.
    const Variant number = PersonOf(*rs);
    person->setCurrentIndex(number.isNull() ? -1 : person->findData(int(CLng(number))));
}

// --- frmEduCred -------------------------------------------------------------

frmEduCred::frmEduCred(QWidget *parent) : PersonListForm(Miscellaneous::frmEduCredSpec(), parent) {}

// The dependents entered on the Personal form are saved before the list is made.
void frmEduCred::Load()
{
    // Dependents reads its names from the database, so input still pending on the Personal form
    // would be missing. The checks skip the save when there are no categories or that form is not
    // loaded.
    Category &categories = Shell::gCategories();
    if (categories.Count() > 0)
        if (RegisteredForm *personal = categories.Form(0); personal && personal->Loaded())
            personal->Loaded()->UpdateData(false);
    PersonListForm::Load();
}

// After the dependents: the taxpayer, the spouse, none.
QList<PersonListForm::Person> frmEduCred::OtherPersons()
{
    QList<Person> people{{ClientData().TpFirst(), TaxpayerItem}};
    if (ClientData().IsMarried())
        people.append({ClientData().SpFirst(), SpouseItem});
    // The nameless entry gives the user a way to undo a choice.
    people.append({QString(), NoPersonItem});
    return people;
}

// A row without a dependent is the taxpayer's or the spouse's by its [TSJ].
Variant frmEduCred::PersonOf(const Recordset &row) const
{
    // The dependent number takes precedence over [TSJ]. Without one, "T" and "S" give the taxpayer
    // and the spouse, and other values the nameless entry.
    const Variant dependent = row.value(QStringLiteral("Dependent Number"));
    if (!dependent.isNull())
        return dependent;
    const QString tsj = FieldText(row.value(QStringLiteral("TSJ"))).trimmed().toUpper();
    return tsj == QLatin1String("T") ? TaxpayerItem : tsj == QLatin1String("S") ? SpouseItem : NoPersonItem;
}

void frmEduCred::PersonChosen(int number)
{
    Data *data = DataControl(QStringLiteral("dta"));
    // Pending input in the bound controls is saved first, before the row is edited separately
    // below.
    data->UpdateRecord();
    // A choice fills either the dependent number or the two TSJ fields and clears the other side.
    // PersonOf can then read the same person back: choosing the spouse stores a Null number and
    // "S", which gives SpouseItem again.
    if (number == TaxpayerItem || number == SpouseItem) {
        const QString tsj = number == TaxpayerItem ? QStringLiteral("T") : QStringLiteral("S");
        ClientData().EditDataRecord(data, {QStringLiteral("Dependent Number"), Variant::null(), QStringLiteral("TSJ"), tsj,
                                           QStringLiteral("Print TSJ"), tsj});
    } else {
        ClientData().EditDataRecord(data, {QStringLiteral("Dependent Number"),
                                           number == NoPersonItem ? Variant::null() : Variant(number), QStringLiteral("TSJ"),
                                           Variant::null(), QStringLiteral("Print TSJ"), Variant::null()});
    }
}

// --- frmAdoption ------------------------------------------------------------

frmAdoption::frmAdoption(QWidget *parent) : DeclaredDetailForm(Miscellaneous::frmAdoptionSpec(), parent) {}

// The additional information loses its surrounding blanks and line breaks.
bool frmAdoption::OkAllowed()
{
    if (auto *text = ControlAs<QLineEdit>(QStringLiteral("txtAddInfo"))) {
        QString info = text->text().trimmed();
        while (info.endsWith(QLatin1Char('\n')) || info.endsWith(QLatin1Char('\r')))
            info.chop(1);
        info = info.trimmed();
        // The box is written only if trimming changed something. The method always allows OK; it
        // only tidies the text first.
        if (info != text->text())
            text->setText(info);
    }
    return true;
}

// Enter in the information box does not close the form.
void frmAdoption::keyPressEvent(QKeyEvent *event)
{
    // Return and the keypad's Enter are separate keys in Qt. Accepting the event here, without
    // calling the base class, keeps it from going further.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == Control("txtAddInfo")) {
        event->accept();
        return;
    }
    DeclaredDetailForm::keyPressEvent(event);
}

// --- frmAdoptExp ------------------------------------------------------------

frmAdoptExp::frmAdoptExp(QWidget *parent) : PersonListForm(Miscellaneous::frmAdoptExpSpec(), parent) {}

// After the dependents: the non-dependents, then none (0).
QList<PersonListForm::Person> frmAdoptExp::OtherPersons()
{
    // The sign tells the kinds of person apart: NextNdNumber hands out numbers from -1 downwards,
    // so 0 is free for the nameless entry.
    QList<Person> people = Miscellaneous::NonDependents(ClientData().CurrentDatabase());
    people.append({QString(), 0});
    return people;
}

// The dependent's number is read first, then the non-dependent's.
Variant frmAdoptExp::PersonOf(const Recordset &row) const
{
    const Variant dependent = row.value(QStringLiteral("Dependent Number"));
    // When both numbers are Null the result is Null, and ItemShown then selects nothing.
    return dependent.isNull() ? row.value(QStringLiteral("ND Number")) : dependent;
}

void frmAdoptExp::PersonChosen(int number)
{
    Data *data = DataControl(QStringLiteral("dta"));
    data->UpdateRecord();
    // The personal fields start as Null, so choosing a dependent removes the name, birth date and
    // SSN copied from an earlier non-dependent.
    QList<Variant> values{QStringLiteral("First Name"), Variant::null(), QStringLiteral("Last Name"), Variant::null(),
                          QStringLiteral("DOB"),        Variant::null(), QStringLiteral("SSN"),       Variant::null()};
    if (number > 0) {
        values << QStringLiteral("Dependent Number") << Variant(number);
    } else if (number < 0) {
        const QList<Variant> details = Miscellaneous::NonDependentDetails(ClientData().CurrentDatabase(), number);
        // Values sit behind their field names at odd positions: detail 2, the birth date, goes to
        // index 5, after "DOB". The pairs above must keep the order of NonDependentDetails.
        for (int i = 0; i < 4; ++i)
            values[2 * i + 1] = details[i];
        values << QStringLiteral("Dependent Number") << Variant::null() << QStringLiteral("ND Number") << Variant(number);
    } else {
        values << QStringLiteral("Dependent Number") << Variant::null();
    }
    ClientData().EditDataRecord(data, values);
}

// --- frmAdoptPer ------------------------------------------------------------

frmAdoptPer::frmAdoptPer(QWidget *parent) : DeclaredDetailForm(Miscellaneous::frmAdoptPerSpec(), parent) {}

// The first person, made as the form opens, is numbered too.
void frmAdoptPer::Load()
{
    // The base class loads first, because only then is there a row to look at.
    DeclaredDetailForm::Load();
    Data *data = DataControl(QStringLiteral("dta"));
    // Only a row without a number gets one. Adoption expense rows refer to people by this number,
    // so an existing one must not change.
    if (Recordset *rs = CurrentRow(data); rs && rs->value(QStringLiteral("ND Number")).isNull())
        ClientData().EditDataRecord(data, {QStringLiteral("ND Number"), Miscellaneous::NextNdNumber(ClientData().CurrentDatabase())});
}

void frmAdoptPer::ItemAdded(RepeatedList &list)
{
    // The value is set directly, without Edit or Update here, so the new row must still be open
    // for editing when this is called.
    list.DataControl()->Recordset()->setValue(QStringLiteral("ND Number"),
                                              Miscellaneous::NextNdNumber(ClientData().CurrentDatabase()));
}
