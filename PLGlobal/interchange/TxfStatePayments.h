#pragma once

#include <QString>

#include <optional>

class Database;

namespace Txf {

// State estimated payments of a TXF file (date, amount and state): each one
// a row of its state's [State Estimated Payments], the state added to the
// client's states when it is not listed yet.
class TxfStatePayments {
public:
    explicit TxfStatePayments(Database &db) : m_db(db) {}

    // state: a two-letter code or a name; empty for the home state. amount:
    // as the line has it, an expense, so a payment is negative. False when
    // no state of the list is named and the client has no home state. An
    // amount the store cannot keep as written (ExactAmount), or one that is
    // no payment (money back), raises and writes nothing; a payment of zero
    // writes nothing.
    bool Add(const QString &state, const QString &date, const QString &amount);

private:
    struct State {
        QString name;
        QString code;
    };
    std::optional<State> Resolve(const QString &state);
    QString HomeState();

    Database &m_db;
    std::optional<QString> m_homeState;
};

} // namespace Txf
