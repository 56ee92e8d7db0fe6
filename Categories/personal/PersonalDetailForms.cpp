/*
 * Adds to the declared detail forms the behaviour that their specs cannot express. The dependent
 * form translates the stored [EIC Code] into the disabled and student answers when it loads, and
 * back into a code when it is saved, together with the PrtYes fields. The disability form picks
 * the taxpayer's or the spouse's record before the base class loads. The mailing address form
 * works from its declaration alone. The opener must set the public members, or call SetTP_SP,
 * before loading, since Load reads them.
 */
#include "Categories/personal/PersonalDetailForms.h"

#include "Categories/personal/PersonalSpecs.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormKit;

namespace {

Variant AnswerOf(const YesNo *question) { return question->Text(); }

} // namespace

// --- frmDependentInfo -------------------------------------------------------

frmDependentInfo::frmDependentInfo(QWidget *parent) : DeclaredDetailForm(Personal::frmDependentInfoSpec(), parent) {}

// Only the birth year counts: for tax year 2001, births from 1978 (23) to 1982 (19) qualify,
// whatever the day. A missing date, or one that does not parse as MM/dd/yyyy, gives false, which
// hides the three age questions.
bool frmDependentInfo::AgeRule() const
{
    if (DateOfBirth.isNull() || DateOfBirth.toString().trimmed().isEmpty())
        return false;
    const QDate born = QDate::fromString(DateOfBirth.toString(), QStringLiteral("MM/dd/yyyy"));
    if (!born.isValid())
        return false;
    const int age = TaxYear - born.year();
    return age >= 19 && age <= 23;
}

// The dependent's row is the opener's (its data control follows the opener's).
void frmDependentInfo::Load()
{
    DeclaredDetailForm::Load();
    Recordset &rs = *DataControl(QStringLiteral("dtaDependents"))->Recordset();
    ShowName(DepFirstName);

    const bool ageRule = AgeRule();
    for (const char *name : {"oppDepEarnToMuch", "oppDepFullTime", "oppDepMFJ"})
        SetShown(QLatin1String(name), ageRule);
    SetShown(QStringLiteral("oppDepNotLivingWithYou"), MonthsInHome == 0);

    // Code 1 means disabled, 2 student and 3 both; another code leaves the two answers as the base
    // Load set them. A student code outside the age range turns the student answer to No. Without
    // a current record the code is taken as empty.
    const QString code = rs.AbsolutePosition() >= 0 ? FieldText(rs.value(QStringLiteral("EIC Code"))).trimmed() : QString();
    auto *disabled = ControlAs<YesNo>(QStringLiteral("oppDepDisabled"));
    auto *student = ControlAs<YesNo>(QStringLiteral("oppDepFullTime"));
    if (code == QLatin1String("1") || code == QLatin1String("3"))
        disabled->SetValue(KivControls::Yes);
    if (code == QLatin1String("2") || code == QLatin1String("3"))
        student->SetValue(ageRule ? KivControls::Yes : KivControls::No);
}

void frmDependentInfo::Saved(int)
{
    Recordset &rs = *DataControl(QStringLiteral("dtaDependents"))->Recordset();
    if (rs.AbsolutePosition() < 0)
        return;
    const auto student = ControlAs<YesNo>(QStringLiteral("oppDepFullTime"))->Value();
    auto *disabledQuestion = ControlAs<YesNo>(QStringLiteral("oppDepDisabled"));
    const auto disabled = disabledQuestion->Value();
    using KivControls::Neither, KivControls::Yes, KivControls::No;
    // Alternates field names and values, and goes to EditDataRecord in a single call at the end.
    // Each name must be followed directly by its value.
    QList<Variant> values;
    // A stored code of 4 is never replaced. Otherwise student No with disabled Yes gives 1, Yes
    // with No gives 2, and both Yes give 3. A disabled Yes with the student question unanswered
    // also gives 1; the remaining combinations store Null.
    if (FieldText(rs.value(QStringLiteral("EIC Code"))).trimmed() != QLatin1String("4")) {
        Variant code = Variant::null();
        if (student != Neither && disabled != Neither) {
            if (student == Yes || disabled == Yes)
                code = Variant(QString::number(student == No ? 1 : disabled == No ? 2 : 3));
        } else if (disabled == Yes) {
            code = Variant(QStringLiteral("1"));
        }
        values << Variant(QStringLiteral("EIC Code")) << code;
    }
    // Stored in a PrtYes field in place of an answer when the question does not apply, as with
    // PrtYes4 to PrtYes6 outside the age rule.
    const Variant absent(QStringLiteral("A"));
    auto *notLiving = ControlAs<YesNo>(QStringLiteral("oppDepNotLivingWithYou"));
    values << Variant(QStringLiteral("PrtYes1")) << AnswerOf(disabledQuestion);
    values << Variant(QStringLiteral("PrtYes7")) << AnswerOf(ControlAs<YesNo>(QStringLiteral("oppUnearnedIncome")));
    if (MonthsInHome <= 0) {
        values << Variant(QStringLiteral("PrtYes2")) << AnswerOf(notLiving);
        values << Variant(QStringLiteral("PrtYes3"))
               << (notLiving->Value() == No ? absent : AnswerOf(ControlAs<YesNo>(QStringLiteral("oppDepPre85Agreement"))));
    } else {
        values << Variant(QStringLiteral("PrtYes2")) << absent << Variant(QStringLiteral("PrtYes3")) << absent;
    }
    const bool ageRule = AgeRule();
    const struct {
        const char *field, *question;
    } ageFields[] = {{"PrtYes4", "oppDepEarnToMuch"}, {"PrtYes5", "oppDepFullTime"}, {"PrtYes6", "oppDepMFJ"}};
    for (const auto &f : ageFields)
        values << Variant(QLatin1String(f.field))
               << (ageRule ? AnswerOf(ControlAs<YesNo>(QLatin1String(f.question))) : absent);
    ClientData().EditDataRecord(rs, values);
}

// --- frmDisabled ------------------------------------------------------------

frmDisabled::frmDisabled(QWidget *parent) : DeclaredDetailForm(Personal::frmDisabledSpec(), parent) {}

// The source is replaced before the base Load so that the form opens on the chosen person's
// record; the declared source names only the taxpayer. The help number is then set on the form,
// its controls and both buttons, overriding the declared one.
void frmDisabled::Load()
{
    Data *data = DataControl(QStringLiteral("dta"));
    data->setRecordSource(QStringLiteral("SELECT * FROM [Form 320] WHERE [Group Name] = ?"));
    data->setParameters({Variant(m_taxpayer ? QStringLiteral("Taxpayer") : QStringLiteral("Spouse"))});
    DeclaredDetailForm::Load();
    CClientData &clientData = ClientData();
    ShowName(m_taxpayer ? clientData.TpFirst() : clientData.SpFirst());
    const int helpId = m_taxpayer ? 10010 : 10110;
    setProperty("HelpContextID", helpId);
    for (QWidget *control : Controls())
        control->setProperty("HelpContextID", helpId);
    OkButton()->setProperty("HelpContextID", helpId);
    CancelButton()->setProperty("HelpContextID", helpId);
    Library().CenterForm(this);
}

// --- frmDiffaddr ------------------------------------------------------------

frmDiffaddr::frmDiffaddr(QWidget *parent) : DeclaredDetailForm(Personal::frmDiffaddrSpec(), parent) {}


