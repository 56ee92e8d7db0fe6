// Arbitrary bytes as a TXF file: its header skipped and its records applied
// to a small client database with details, summaries by payer, a tax class,
// a missing table and state estimated payments. Each record is watched:
// every amount it stores or adds is exactly one of its lines' amounts as
// the line writes it (never rounded, a comma only between thousands), and
// a row it adds holds its amount when its line gave one. A
// state left without a payment, whether the records ran to the end or
// stopped at a bad line, aborts too.

#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "tests/fuzz/interchange/TxfFuzzDatabase.h"
#include "tests/fuzz/WrittenAmounts.h"

#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

#include <QSet>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

struct Fixture : ClientFileFixture {
    Txf::TxfTables tables;

    Fixture()
        : ClientFileFixture(QStringLiteral("input.txf"))
    {
        txf_fuzz::MakeTxfFuzzTables(*db);
        tables.Load(*db, true);
    }
};

// A payment the import told and skipped leaves no state of its own behind:
// every listed state keeps at least one payment.
void CheckNoEmptyState(Database &db)
{
    auto empty = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [State Tax Info] WHERE [State Name] NOT IN "
                                                 "(SELECT [State Name] FROM [State Estimated Payments])"),
                                  dbOpenSnapshot);
    const long count = CLng(empty->value(0));
    empty->Close();
    if (count != 0)
        std::abort();
}

// The amount columns the import writes, and which of their rows are the
// import's own (form tables: of a reference whose value goes there).
struct AmountColumn {
    const char *query;
    bool formTable;
};
const AmountColumn kAmountColumns[] = {
    {"SELECT [Amount] FROM [Form 900]", true},
    {"SELECT [Amount] FROM [Form 901]", true},
    {"SELECT [Amount - T] FROM [State Estimated Payments]", false},
};
// The data index of the amount in forms 900 and 901.
constexpr int kAmountIndex = 1;
// The reference of state estimated payments, which the import places itself.
constexpr std::int16_t kStatePaymentRef = 522;

using Amounts = QList<std::optional<qint64>>; // raw currency, none for Null

Amounts Read(Database &db, const char *query)
{
    Amounts amounts;
    auto rs = db.OpenRecordset(QString::fromLatin1(query), dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const Variant value = rs->value(0);
        amounts << (value.isNull() ? std::nullopt : std::optional<qint64>(value.toCurrency().raw()));
    }
    rs->Close();
    return amounts;
}

// The lines of the input as the import reads them, numbered from 1.
QStringList Lines(const QString &path)
{
    QStringList lines;
    ExchangeTextReader reader;
    reader.Open(path, txf_fuzz::TxfReading());
    while (!reader.AtEnd())
        lines << reader.ReadLine();
    return lines;
}

// What one record of the input wrote: each changed amount is one of the
// record's amounts (with either sign: a payment is stored as paid), added to
// what its row held; a row the record added to a form table holds an amount
// when the record's line for it was a number.
class RecordWatch {
public:
    RecordWatch(Database &db, const Txf::TxfTables &tables) : m_db(db), m_tables(tables)
    {
        for (const AmountColumn &column : kAmountColumns)
            m_before << Read(db, column.query);
    }

    void Check(const QStringList &record)
    {
        QSet<qint64> amounts;
        // As the import reads them: the value lines in their order, the texts
        // of those that went to a form table (a date's left empty), and the
        // first amount line after the record became a state payment.
        QStringList values;
        std::optional<QString> firstAmount;
        bool statePayment = false;
        std::int16_t refNumber = 0, classified = 0;
        const Txf::TXFReferenceEntry *reference = nullptr; // of the last copy line, a state payment's aside
        for (const QString &line : record) {
            const QChar code = line.isEmpty() ? QChar() : line.at(0).toUpper();
            try {
                if (code == u'N')
                    refNumber = CInt(Variant(Val(line.mid(1))));
            } catch (const VbError &) {
            }
            if (code == u'C') {
                classified = refNumber; // the reference the record is placed by
                statePayment = refNumber == kStatePaymentRef;
                if (!statePayment)
                    reference = m_tables.Reference(refNumber);
            }
            if (code != u'$' && code != u'P' && code != u'D')
                continue;
            const QString text = line.mid(1).trimmed();
            const bool slot = !statePayment && code != u'D' && reference &&
                              reference->FieldIndexes.contains(int(values.size()) + 1);
            values << (slot ? text : QString());
            if (code == u'$' && statePayment && !firstAmount)
                firstAmount = text;
            if (const std::optional<qint64> raw = WrittenAmount(text); raw && code != u'D') {
                amounts << *raw;
                amounts << -*raw;
            }
        }
        for (size_t c = 0; c < std::size(kAmountColumns); ++c) {
            const Amounts &before = m_before.at(qsizetype(c));
            const Amounts after = Read(m_db, kAmountColumns[c].query);
            if (after.size() < before.size())
                std::abort();
            for (qsizetype r = 0; r < after.size(); ++r) {
                const std::optional<qint64> old = r < before.size() ? before.at(r) : std::nullopt;
                if (after.at(r) != old && !amounts.contains(after.at(r).value_or(0) - old.value_or(0)))
                    std::abort(); // rounded, or not the record's amount
                if (r >= before.size() && !after.at(r) &&
                    HadAmount(kAmountColumns[c], classified, values, firstAmount.value_or(QString())))
                    std::abort(); // a row written without its amount
            }
        }
    }

private:
    // Whether the record gave the column an amount.
    bool HadAmount(const AmountColumn &column, std::int16_t refNumber, const QStringList &values,
                   const QString &firstAmount) const
    {
        if (!column.formTable)
            return !firstAmount.isEmpty();
        const Txf::TXFReferenceEntry *reference = m_tables.Reference(refNumber);
        if (!reference)
            return false;
        for (auto it = reference->FieldIndexes.cbegin(); it != reference->FieldIndexes.cend(); ++it)
            if (it.value() == kAmountIndex && it.key() >= 1 && it.key() <= values.size())
                return IsNumberText(values.at(it.key() - 1));
        return false;
    }

    Database &m_db;
    const Txf::TxfTables &m_tables;
    QList<Amounts> m_before;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    return ReadRolledBack(f, data, size, [&] {
        const QStringList lines = Lines(f.text);
        try {
            txf_fuzz::ApplyTxfFile(*f.db, f.tables, f.text, [&](const ExchangeTextReader &reader, const auto &apply) {
                const qint64 first = reader.LineNumber();
                RecordWatch watch(*f.db, f.tables);
                apply();
                watch.Check(lines.mid(first, reader.LineNumber() - first));
            });
        } catch (const VbError &) {
        }
        CheckNoEmptyState(*f.db);
    });
}
