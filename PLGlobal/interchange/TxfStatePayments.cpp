#include "PLGlobal/interchange/TxfStatePayments.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/interchange/StatePaymentAmount.h"
#include "platform/dao/Database.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

namespace Txf {

namespace {

// A payment's date as the column holds every date: a date value, not its text.
Variant PaymentDate(const QString &text)
{
    const Variant date(text.trimmed());
    return text.trimmed().isEmpty() || !IsDate(date) ? Variant::null() : CDate(date);
}

} // namespace

QString TxfStatePayments::HomeState()
{
    if (!m_homeState) {
        auto taxpayer = m_db.OpenRecordset(QStringLiteral("SELECT [State] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"),
                                           dbOpenSnapshot);
        m_homeState = taxpayer->Eof() ? QString() : FieldText(taxpayer->value(0)).trimmed();
        taxpayer->Close();
    }
    return *m_homeState;
}

// The state's name and code; a state the client lists under that code keeps
// the client's name for it (New Hampshire has two).
std::optional<TxfStatePayments::State> TxfStatePayments::Resolve(const QString &text)
{
    const QString given = text.trimmed().isEmpty() ? HomeState() : text.trimmed();
    if (given.isEmpty())
        return std::nullopt;
    const bool isCode = given.size() == 2;
    const int index = Resources::IndexOfState(given, isCode);
    if (index < 0)
        return std::nullopt;
    State state{Resources::StateFromIndex(index, false), Resources::StateFromIndex(index, true)};
    if (state.code.compare(QLatin1String("NH"), Qt::CaseInsensitive) == 0)
        state.name = QStringLiteral("New Hampshire (Interest and Dividends)");
    auto listed = m_db.OpenRecordset(QStringLiteral("SELECT [State Name] FROM [State Tax Info] WHERE [State Code] = ?"),
                                     dbOpenSnapshot, {Variant(state.code)});
    if (!listed->Eof())
        state.name = FieldText(listed->value(0));
    listed->Close();
    return state;
}

bool TxfStatePayments::Add(const QString &stateText, const QString &date, const QString &amount)
{
    const std::optional<State> state = Resolve(stateText);
    if (!state)
        return false;
    if (amount.trimmed().isEmpty() && date.isEmpty())
        return true;
    // An amount the store cannot keep as written raises before anything is
    // written; money back (no payment) the column's own rule refuses as it
    // is written (3317); a payment of zero is none.
    Variant paid = Variant::null();
    if (!amount.trimmed().isEmpty()) {
        paid = Variant(-ExactAmount(amount));
        if (StatePaymentAmount::Of(paid.toCurrency()) == StatePaymentAmount::Kind::NotPaid)
            return true;
    }
    // The state and its payment go in together: a failed insert of the
    // payment takes the state back.
    Transaction transaction(DBEngine::Default().Workspaces(0));
    const Variant name(state->name);
    auto listed = m_db.OpenRecordset(QStringLiteral("SELECT [State Name] FROM [State Tax Info] WHERE [State Name] = ?"),
                                     dbOpenSnapshot, {name});
    const bool known = !listed->Eof();
    listed->Close();
    if (!known)
        m_db.Execute(QStringLiteral("INSERT INTO [State Tax Info] ([State Name],[State Code]) VALUES (?,?)"),
                     {name, Variant(state->code)});
    auto count = m_db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [State Estimated Payments] WHERE [State Name] = ?"),
                                    dbOpenSnapshot, {name});
    const int payment = int(CLng(count->value(0))) + 1;
    count->Close();
    m_db.Execute(QStringLiteral("INSERT INTO [State Estimated Payments] ([State Name],[State Code],[Payment #],"
                                "[Amount - T],[Date - T]) VALUES (?,?,?,?,?)"),
                 {name, Variant(state->code), Variant(payment), paid, PaymentDate(date)});
    transaction.Commit();
    return true;
}

} // namespace Txf
