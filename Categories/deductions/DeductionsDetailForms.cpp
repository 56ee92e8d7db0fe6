#include "Categories/deductions/DeductionsDetailForms.h"

#include "Categories/deductions/DeductionsSpecs.h"
#include "KivControls/CurrencyBox.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <vector>

using namespace FormKit;

namespace {

const QString kMilesRows = QStringLiteral("SELECT * FROM [Form 133] WHERE [Group Name] = 'Charitable Miles'");
const QString kPeople[] = {QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("J")};

QString MilesBox(int column) { return QStringLiteral("sicrMiles(%1)").arg(column); }
QString PriorLabel(int column) { return QStringLiteral("lblPrior(%1)").arg(column); }

} // namespace

frmCharMile::frmCharMile(QWidget *parent) : DeclaredDetailForm(Deductions::frmCharMileSpec(), parent) {}

bool frmCharMile::ImComplete() const
{
    for (int column = 1; column <= 3; ++column)
        if (!MilesText(column).isEmpty())
            return true;
    return false;
}

QString frmCharMile::MilesText(int column) const
{
    const auto *box = ControlAs<CurrencyBox>(MilesBox(column));
    return box ? box->Text().trimmed() : QString();
}

QString frmCharMile::PriorText(int column) const
{
    const auto *label = ControlAs<QLabel>(PriorLabel(column));
    return label ? label->text() : QString();
}

// Each row fills the column of its person; a row without one is the joint
// column's on a joint return, else the taxpayer's.
void frmCharMile::Load()
{
    DeclaredDetailForm::Load();
    CClientData &store = ClientData();
    const bool married = store.IsMarried();
    Label(MilesBox(1))->setText(store.TpFirst());
    Label(MilesBox(2))->setText(store.SpFirst());
    auto rs = store.CurrentDatabase().OpenRecordset(kMilesRows, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString person = FieldText(rs->value(QStringLiteral("TSJ"))).trimmed().toUpper();
        const int column = person == QLatin1String("T")   ? 1
                           : person == QLatin1String("S") ? 2
                           : person == QLatin1String("J") ? 3
                           : married                      ? 3
                                                          : 1;
        ControlAs<CurrencyBox>(MilesBox(column))->SetValue(rs->value(QStringLiteral("Amount")));
        const Variant prior = rs->value(QStringLiteral("Prior"));
        const bool shown = !prior.isNull() && Val(FieldText(prior)) != 0;
        ControlAs<QLabel>(PriorLabel(column))->setText(shown ? Format(prior, QStringLiteral("#,###")) : QString());
    }
    rs->Close();
    const bool prior = !PriorText(1).isEmpty() || (married && (!PriorText(2).isEmpty() || !PriorText(3).isEmpty()));
    SetShown(QStringLiteral("lblPriorLbl"), prior);
    SetShown(PriorLabel(1), prior);
    SetShown(PriorLabel(2), prior && married);
    SetShown(PriorLabel(3), prior && married);
}

// One row per person with miles or prior-year miles; the row without a
// person becomes the default column's. A row left with neither goes.
bool frmCharMile::OkAllowed()
{
    CClientData &store = ClientData();
    const int defaultColumn = store.IsMarried() ? 3 : 1;
    auto rs = store.CurrentDatabase().OpenRecordset(kMilesRows, dbOpenDynaset);
    struct Row {
        RecordBookmark bookmark;
        QString person;
    };
    std::vector<Row> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows.push_back({rs->Bookmark(), FieldText(rs->value(QStringLiteral("TSJ"))).trimmed().toUpper()});
    for (int column = 1; column <= 3; ++column) {
        const QString &person = kPeople[column - 1];
        auto found = std::find_if(rows.begin(), rows.end(), [&](const Row &row) { return row.person == person; });
        if (found == rows.end() && column == defaultColumn)
            found = std::find_if(rows.begin(), rows.end(), [](const Row &row) { return row.person.isEmpty(); });
        const QString miles = MilesText(column);
        if (miles.isEmpty() && PriorText(column).isEmpty()) {
            if (found != rows.end()) {
                rs->setBookmark(found->bookmark);
                rs->Delete();
                rows.erase(found);
            }
            continue;
        }
        if (found != rows.end()) {
            found->person = person;
            rs->setBookmark(found->bookmark);
            rs->Edit();
        } else {
            rs->AddNew();
            rs->setValue(QStringLiteral("Group Name"), Variant(QStringLiteral("Charitable Miles")));
            rs->setValue(QStringLiteral("Group ID"), Variant(store.GetGroupID(133, QStringLiteral("Charitable Miles"))));
        }
        rs->setValue(QStringLiteral("TSJ"), Variant(person));
        rs->setValue(QStringLiteral("Amount"),
                     miles.isEmpty() ? Variant() : ControlAs<CurrencyBox>(MilesBox(column))->Value());
        rs->Update();
    }
    rs->Close();
    return true;
}

frmNCashOvr::frmNCashOvr(QWidget *parent) : DeclaredDetailForm(Deductions::frmNCashOvrSpec(), parent)
{
    connect(ControlAs<QComboBox>(QStringLiteral("cmbFMVCode")), &QComboBox::activated, this,
            [this] { Guarded("cmbFMVCode_Click", [&] { ShowOtherMethod(true); }); });
}

void frmNCashOvr::Load()
{
    DeclaredDetailForm::Load();
    ShowOtherMethod(false);
}

// "Other" is the fifth entry of the method list; another choice empties
// the description.
void frmNCashOvr::ShowOtherMethod(bool byUser)
{
    const bool other = ControlAs<QComboBox>(QStringLiteral("cmbFMVCode"))->currentIndex() == 4;
    auto *text = ControlAs<QLineEdit>(QStringLiteral("txtOtherFMVDesc"));
    if (!other && byUser && !text->text().isEmpty())
        text->setText(QString());
    SetShown(QStringLiteral("txtOtherFMVDesc"), other);
}

void frmNCashOvr::ItemShown(RepeatedList &)
{
    ShowOtherMethod(false);
    Library().SafeFocusChange(Control(QStringLiteral("txtDonatedPropDesc")));
}
