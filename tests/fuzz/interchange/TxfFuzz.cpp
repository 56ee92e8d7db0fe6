// Arbitrary bytes as a TXF file: its header skipped and its records applied
// to a small client database with details, summaries by payer, a tax class,
// a missing table and state estimated payments, going on after a bad record
// as the import does when told Yes. Each record is watched against what is
// stored: a record that raised writes nothing; every amount a record stores
// or adds is exactly one of its lines' amounts as the line writes it (never
// rounded, a comma only between thousands); a row it adds holds its amount
// when its line gave one; a record whose date line stands where its amount
// belongs writes no row; a payment it adds holds its amount line's amount
// as paid. A state left without a payment aborts too.

#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "tests/fuzz/interchange/TxfFuzzDatabase.h"
#include "tests/fuzz/WrittenAmounts.h"

#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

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

// a + b == sum, without overflowing.
bool AddsUpTo(qint64 a, qint64 b, qint64 sum)
{
    qint64 result = 0;
    return !__builtin_add_overflow(a, b, &result) && result == sum;
}

// What one record of the input wrote, against what it read.
class RecordWatch {
public:
    RecordWatch(Database &db, const Txf::TxfTables &tables) : m_db(db), m_tables(tables)
    {
        for (const AmountColumn &column : kAmountColumns)
            m_before << Read(db, column.query);
    }

    void Check(const QStringList &record, bool raised)
    {
        // As the import reads them: each amount of the record (as written,
        // none for a line that is no amount), the code and text of each value
        // line that went to a form table's slot, and the first amount line
        // after the record became a state payment.
        QList<qint64> amounts;
        QList<std::pair<QChar, QString>> values;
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
            const bool slot = !statePayment && reference && reference->FieldIndexes.contains(int(values.size()) + 1);
            values << std::pair(slot ? code : QChar(), text);
            if (code == u'$' && statePayment && !firstAmount)
                firstAmount = text;
            if (const std::optional<qint64> raw = WrittenAmount(text); raw && code != u'D')
                amounts << *raw;
        }
        const std::optional<QChar> amountLine = AmountLine(classified, values);
        for (size_t c = 0; c < std::size(kAmountColumns); ++c) {
            const AmountColumn &column = kAmountColumns[c];
            const Amounts &before = m_before.at(qsizetype(c));
            const Amounts after = Read(m_db, column.query);
            if (after.size() < before.size())
                std::abort();
            if (raised && after != before)
                std::abort(); // a bad record wrote
            if (column.formTable && amountLine == u'D' && after != before)
                std::abort(); // a row written without the amount its date line stood for
            for (qsizetype r = 0; r < after.size(); ++r) {
                const std::optional<qint64> old = r < before.size() ? before.at(r) : std::nullopt;
                const bool added = r >= before.size();
                if (after.at(r) == old)
                    continue;
                if (!column.formTable && added) {
                    // A payment: its amount line's amount, as paid (the line's negated).
                    const std::optional<qint64> paid = WrittenAmount(firstAmount.value_or(QString()));
                    if (!paid ? after.at(r).has_value() : !after.at(r) || !AddsUpTo(*after.at(r), *paid, 0))
                        std::abort();
                    continue;
                }
                const qint64 from = old.value_or(0), to = after.at(r).value_or(0);
                const bool recordsAmount = std::any_of(amounts.cbegin(), amounts.cend(), [&](qint64 amount) {
                    return AddsUpTo(from, amount, to) || AddsUpTo(to, amount, from);
                });
                if (!recordsAmount)
                    std::abort(); // rounded, or not the record's amount
            }
            for (qsizetype r = before.size(); r < after.size(); ++r)
                if (!after.at(r) && HadAmount(column, classified, values, firstAmount.value_or(QString())))
                    std::abort(); // a row written without its amount
        }
    }

private:
    // The code of the line the record's amount slot holds: none when the
    // reference places no amount or the record has no line for it.
    std::optional<QChar> AmountLine(std::int16_t refNumber, const QList<std::pair<QChar, QString>> &values) const
    {
        const Txf::TXFReferenceEntry *reference = m_tables.Reference(refNumber);
        if (!reference)
            return std::nullopt;
        for (auto it = reference->FieldIndexes.cbegin(); it != reference->FieldIndexes.cend(); ++it)
            if (it.value() == kAmountIndex && it.key() >= 1 && it.key() <= values.size())
                return values.at(it.key() - 1).first;
        return std::nullopt;
    }

    // Whether the record gave the column an amount.
    bool HadAmount(const AmountColumn &column, std::int16_t refNumber, const QList<std::pair<QChar, QString>> &values,
                   const QString &firstAmount) const
    {
        if (!column.formTable)
            return !firstAmount.isEmpty();
        const Txf::TXFReferenceEntry *reference = m_tables.Reference(refNumber);
        if (!reference)
            return false;
        for (auto it = reference->FieldIndexes.cbegin(); it != reference->FieldIndexes.cend(); ++it)
            if (it.value() == kAmountIndex && it.key() >= 1 && it.key() <= values.size())
                return values.at(it.key() - 1).first != QChar() && values.at(it.key() - 1).first != u'D' &&
                       IsNumberText(values.at(it.key() - 1).second);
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
                bool raised = false;
                try {
                    apply();
                } catch (const VbError &) {
                    raised = true; // told; Yes goes on with the next record
                }
                watch.Check(lines.mid(first, reader.LineNumber() - first), raised);
            });
        } catch (const VbError &) {
        }
        CheckNoEmptyState(*f.db);
    });
}
