// The state lists, the taxpayer/spouse/joint combos and the combos whose
// item data hold a code.

#include "PLGlobal/utilities/Utilities.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/ui/ComboTypeAhead.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>

namespace {

// Item data of the person combos.
constexpr int NoPerson = ComboTypeAhead::NoPerson;
constexpr int TaxpayerItem = ComboTypeAhead::Taxpayer;
constexpr int SpouseItem = ComboTypeAhead::Spouse;
constexpr int JointItem = ComboTypeAhead::Joint;

using LibraryState::Store;

// Turns a null pointer into the object-not-set error before anything is dereferenced.
QComboBox &Combo(QComboBox *combo)
{
    if (!combo)
        RaiseObjectNotSet();
    return *combo;
}

// The first item whose data equals the value; -1 when none.
int IndexOfData(const QComboBox &combo, qint32 data)
{
    // Item data that do not convert to a number read as 0, so a search for 0 also finds an item
    // without data.
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemData(i).toInt() == data)
            return i;
    return -1;
}

} // namespace

// No GuardedSteps here: a null combo raises straight to the caller.
void Utilities::LoadStateCodes(QComboBox *objCombo) { Resources::LoadStateCodes(&Combo(objCombo)); }
void Utilities::LoadStateCodeNames(QComboBox *objCombo) { Resources::LoadStateCodeNames(&Combo(objCombo)); }
QString Utilities::StateNames() const { return Resources::StateNames(); }
QString Utilities::StateCodeNames() const { return Resources::StateCodeNames(); }

QString Utilities::StateFromIndex(int stateIndex, bool abbreviated) const
{
    return Resources::StateFromIndex(stateIndex, abbreviated);
}

int Utilities::IndexOfState(const QString &stateName, bool abbreviated) const
{
    return Resources::IndexOfState(stateName, abbreviated);
}

QString Utilities::ToggleStateCode(const QString &stateCodeName) const
{
    return Resources::ToggleStateCode(stateCodeName);
}

int Utilities::GetFormSeries(const QString &stateCode) const { return Resources::GetFormSeries(stateCode); }

// Fills the combo in the order taxpayer, spouse, joint, blank; the spouse and joint items need a
// married client, whatever loadJ says. Each step is a lambda of its own, so the early return in
// step 3 leaves only that step and the blank item of step 4 is still added.
void Utilities::LoadTSJBCombo(QComboBox *objCombo, bool loadJ, bool loadB)
{
    GuardedSteps guard(QStringLiteral("LoadTSJBCombo"));
    guard(1, [&] {
        // Clearing first keeps a second load from doubling the items.
        Combo(objCombo).clear();
        ComboTypeAhead::MarkPersons(objCombo);
    });
    guard(2, [&] { objCombo->addItem(Store().TpFirst(), TaxpayerItem); });
    guard(3, [&] {
        if (!Store().IsMarried())
            return;
        objCombo->addItem(Store().SpFirst(), SpouseItem);
        if (loadJ)
            objCombo->addItem(QStringLiteral("Joint"), JointItem);
    });
    guard(4, [&] {
        if (loadB)
            Combo(objCombo).addItem(QString(), NoPerson);
    });
}

void Utilities::LoadTSBCombo(QComboBox *objCombo) { LoadTSJBCombo(objCombo, false, true); }

void Utilities::LoadTSCombo(QComboBox *objCombo) { LoadTSJBCombo(objCombo, false, false); }

// Selects by item data, not by position, because the items loaded differ from combo to combo. The
// code's case does not matter. A code other than T, S or J looks for the blank item, and an item
// that was not loaded, such as J after LoadTSCombo, gives index -1 and clears the selection.
void Utilities::SetTSJComboCode(QComboBox *objCombo, const QString &tsjCode)
{
    GuardedSteps guard(QStringLiteral("SetTSJComboCode"));
    guard(1, [&] {
        // Without a spouse the selection stays as it stands.
        if (!Store().IsMarried())
            return;
        const QString code = tsjCode.toUpper();
        const int data = code == QLatin1String("T") ? TaxpayerItem
                         : code == QLatin1String("S") ? SpouseItem
                         : code == QLatin1String("J") ? JointItem
                                                      : NoPerson;
        QComboBox &combo = Combo(objCombo);
        combo.setCurrentIndex(IndexOfData(combo, data));
    });
}

// Gives back the letter that SetTSJComboCode takes; no selection, the blank item or other item
// data give an empty string.
QString Utilities::GetTSJComboCode(QComboBox *objCombo)
{
    QString code;
    GuardedSteps guard(QStringLiteral("GetTSJComboCode"));
    guard(1, [&] {
        QComboBox &combo = Combo(objCombo);
        if (combo.currentIndex() < 0)
            return;
        switch (combo.itemData(combo.currentIndex()).toInt()) {
        case TaxpayerItem:
            code = QStringLiteral("T");
            break;
        case SpouseItem:
            // A spouse item that is still selected once the client is not married counts as the
            // taxpayer.
            code = Store().IsMarried() ? QStringLiteral("S") : QStringLiteral("T");
            break;
        case JointItem:
            code = QStringLiteral("J");
            break;
        default:
            break;
        }
    });
    return code;
}

void Utilities::LoadComboDataString(QComboBox *objCombo, const QString &text, const QString &data)
{
    GuardedSteps guard(QStringLiteral("LoadComboDataString"));
    guard(1, [&] {
        // The item data hold a number, so the text code is encoded into one; GetComboValue decodes
        // it when treatAsChar is set.
        const qint32 code = StringUtilities::EncodeComboData(data);
        Combo(objCombo).addItem(text, code);
    });
}

// Null or empty text clears the selection, and so does a value no item holds. Without treatAsChar
// the text is read as a number: "12" looks for data 12, and a single space gives 0, which finds
// the item GetComboValue reports as a space.
void Utilities::SetComboIndex(QComboBox *objCombo, const Variant &value, bool treatAsChar)
{
    GuardedSteps guard(QStringLiteral("SetComboIndex"));
    guard(1, [&] {
        QComboBox &combo = Combo(objCombo);
        const QString text = value.isNull() ? QString() : CStr(value);
        if (text.isEmpty()) {
            combo.setCurrentIndex(-1);
            return;
        }
        const qint32 code = treatAsChar ? StringUtilities::EncodeComboData(text) : CLng(Variant(Val(text)));
        combo.setCurrentIndex(IndexOfData(combo, code));
    });
}

Variant Utilities::GetComboValue(QComboBox *objCombo, bool treatAsChar)
{
    Variant result;
    GuardedSteps guard(QStringLiteral("GetComboValue"));
    guard(1, [&] {
        QComboBox &combo = Combo(objCombo);
        // -1 stands both for no selection and for an item whose data are -1; either comes back as
        // Null, while 0 comes back as one space.
        const qint32 data = combo.currentIndex() < 0 ? -1 : combo.itemData(combo.currentIndex()).toInt();
        if (data == -1)
            result = Variant::null();
        else if (data == 0)
            result = Variant(QStringLiteral(" "));
        else
            result = treatAsChar ? Variant(StringUtilities::DecodeComboData(data)) : Variant(QString::number(data));
    });
    return result;
}
