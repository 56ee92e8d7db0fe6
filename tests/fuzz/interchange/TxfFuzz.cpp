// Arbitrary bytes as a TXF file, read as the import reads one (its header
// checked, its records in one transaction) into a small client database
// with details, summaries by payer, a tax class, a missing table and state
// estimated payments. A bad record's question is answered Yes (the next
// record read) or No (the reading ends there). A file whose first lines are
// no header reads nothing; else each record is watched against what is
// stored: a record that raised writes nothing; every amount a record stores
// or adds is exactly one of its lines' amounts as the line writes it (never
// rounded, a comma only between thousands, an amount line's sign dropped);
// a row it adds holds its amount when its line gave one; a record whose
// date line stands where its amount belongs writes no row; a payment it
// adds holds its amount line's amount as paid, and above zero; a count it
// adds is a whole number its lines write. A state left without a payment
// aborts too. The check reads the file's lines, header, records and numbers
// by its own small rules (records cut at "^" lines, a reference number in
// decimal digits as written), never the import's.

#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "tests/fuzz/interchange/TxfFuzzDatabase.h"
#include "tests/fuzz/FileLines.h"
#include "tests/fuzz/WrittenAmounts.h"

#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <memory>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Where each value of a reference goes, read here from the fixture's own
// [Txf Info] rows (never from the import's tables): per reference placed in
// a group, the data column index of each value slot (1 to 6) given one.
using Slots = QMap<int, int>;
using References = QHash<std::int16_t, Slots>;

References ReadReferences(Database &db)
{
    References references;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Txf Info] WHERE [Group ID] > 0"), dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        Slots places;
        for (int i = 1; i <= 6; ++i)
            if (const Variant index = rs->value(QStringLiteral("Value %1 Field Index").arg(i)); !index.isNull())
                places.insert(i, int(index.toLong()));
        references.insert(std::int16_t(rs->value(QStringLiteral("Ref Number")).toLong()), places);
    }
    rs->Close();
    return references;
}

struct Fixture : ClientFileFixture {
    Txf::TxfTables tables;
    References references;

    Fixture()
        : ClientFileFixture(QStringLiteral("input.txf"))
    {
        txf_fuzz::MakeTxfFuzzTables(*db);
        tables.Load(*db, true);
        references = ReadReferences(*db);
    }
};

void Require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "txf_fuzz: %s\n", what);
        std::abort();
    }
}

// A payment the import told and skipped leaves no state of its own behind:
// every listed state keeps at least one payment.
void CheckNoEmptyState(Database &db)
{
    auto empty = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [State Tax Info] WHERE [State Name] NOT IN "
                                                 "(SELECT [State Name] FROM [State Estimated Payments])"),
                                  dbOpenSnapshot);
    const long count = CLng(empty->value(0));
    empty->Close();
    Require(count == 0, "a state was left without a payment");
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

// a + b == sum, without overflowing.
bool AddsUpTo(qint64 a, qint64 b, qint64 sum)
{
    qint64 result = 0;
    return !__builtin_add_overflow(a, b, &result) && result == sum;
}

// What one record of the input wrote, against what it read.
class RecordWatch {
public:
    RecordWatch(Database &db, const References &references) : m_db(db), m_references(references)
    {
        for (const AmountColumn &column : kAmountColumns)
            m_before << Read(db, column.query);
        m_countsBefore = Counts(db);
    }

    void Check(const QStringList &record, bool raised)
    {
        // As the import reads them: each amount of the record (as written,
        // none for a line that is no amount), the code and text of each value
        // line that went to a form table's slot, and the first amount line
        // after the record became a state payment, and its first state line.
        QList<qint64> amounts;
        QList<std::pair<QChar, QString>> values;
        std::optional<QString> firstAmount, firstState;
        bool statePayment = false;
        int copyLines = 0;
        QChar type;
        std::int16_t refNumber = 0, classified = 0;
        const Slots *reference = nullptr; // of the last copy line, a state payment's aside
        for (const QString &line : record) {
            const QChar code = line.isEmpty() ? QChar() : line.at(0).toUpper();
            if (code == u'T') {
                const QString written = line.mid(1, 1).trimmed().toUpper();
                type = written.isEmpty() ? QChar() : written.at(0);
            }
            // A reference number in decimal digits as written; the import
            // refuses any other (the record raises).
            if (code == u'N')
                refNumber = std::int16_t(WrittenWholeNumber(line.mid(1), -32768, 32767).value_or(refNumber));
            if (code == u'C') {
                ++copyLines;
                classified = refNumber; // the reference the record is placed by
                statePayment = refNumber == kStatePaymentRef;
                if (!statePayment) {
                    const auto found = m_references.constFind(refNumber);
                    reference = found == m_references.cend() ? nullptr : &found.value();
                }
            }
            if (code != u'$' && code != u'P' && code != u'D')
                continue;
            const QString text = line.mid(1).trimmed();
            const bool slot = !statePayment && reference && reference->contains(int(values.size()) + 1);
            values << std::pair(slot ? code : QChar(), text);
            if (code == u'$' && statePayment && !firstAmount)
                firstAmount = text;
            if (code == u'P' && statePayment && !firstState)
                firstState = text;
            // An amount line's amount is taken without its sign (-12.50 and
            // (12.50) are 12.5); a "P" line's as written.
            if (const std::optional<qint64> raw = WrittenAmount(text); raw && code != u'D')
                amounts << (code == u'$' && *raw < 0 && *raw != std::numeric_limits<qint64>::min() ? -*raw : *raw);
        }
        // A count is added as a whole number the record writes: a "P"
        // line's as written, an amount line's without its sign ("--1" and
        // "1-" are none, and 2.5 is never rounded into one).
        const QList<std::optional<qint64>> counts = Counts(m_db);
        for (qsizetype r = 0; r < counts.size(); ++r) {
            const std::optional<qint64> old = r < m_countsBefore.size() ? m_countsBefore.at(r) : std::nullopt;
            if (counts.at(r) == old || !counts.at(r))
                continue;
            const bool written = std::any_of(values.cbegin(), values.cend(), [&](const auto &value) {
                std::optional<qint64> number;
                if (value.first == u'P') {
                    number = WrittenWholeNumber(value.second, std::numeric_limits<qint32>::min(),
                                                std::numeric_limits<qint32>::max());
                } else if (const std::optional<qint64> raw = WrittenAmount(value.second);
                           value.first == u'$' && raw && *raw % 10000 == 0) {
                    number = (*raw < 0 ? -*raw : *raw) / 10000;
                }
                return number && AddsUpTo(old.value_or(0), *number, *counts.at(r));
            });
            Require(written, "a count stored is no whole number the record writes");
        }
        const std::optional<QChar> amountLine = AmountLine(classified, values);
        for (size_t c = 0; c < std::size(kAmountColumns); ++c) {
            const AmountColumn &column = kAmountColumns[c];
            const Amounts &before = m_before.at(qsizetype(c));
            const Amounts after = Read(m_db, column.query);
            Require(after.size() >= before.size(), "a record removed a row");
            Require(!raised || after == before, "a bad record wrote");
            Require(!column.formTable || amountLine != u'D' || after == before,
                  "a row was written without the amount its date line stood for");
            for (qsizetype r = 0; r < after.size(); ++r) {
                const std::optional<qint64> old = r < before.size() ? before.at(r) : std::nullopt;
                const bool added = r >= before.size();
                if (after.at(r) == old)
                    continue;
                if (!column.formTable && added) {
                    // A payment: its amount line's amount, as paid (the line's
                    // negated), and never below zero: money back is no payment.
                    const std::optional<qint64> paid = WrittenAmount(firstAmount.value_or(QString()));
                    Require(!paid ? !after.at(r).has_value() : after.at(r) && AddsUpTo(*after.at(r), *paid, 0),
                          "a payment holds another amount than its line gives");
                    Require(!after.at(r) || *after.at(r) >= 0, "a state's payment below zero was stored");
                    continue;
                }
                // Added to what the row held, as the record writes it.
                const qint64 from = old.value_or(0), to = after.at(r).value_or(0);
                const bool recordsAmount = std::any_of(amounts.cbegin(), amounts.cend(),
                                                       [&](qint64 amount) { return AddsUpTo(from, amount, to); });
                Require(recordsAmount, "an amount stored is none the record writes (rounded, another's, or signed)");
            }
            for (qsizetype r = before.size(); r < after.size(); ++r)
                Require(after.at(r) || !HadAmount(column, classified, values, firstAmount.value_or(QString())),
                      "a row was written without its amount");
            // A payment of the home state (no state, or OH) that its detail
            // record (of one copy line, which makes it a payment) pays, above
            // zero and one a client file surely keeps, adds its row.
            const std::optional<qint64> written = WrittenAmount(firstAmount.value_or(QString()));
            if (!column.formTable && !raised && type == u'D' && statePayment && copyLines == 1 && written &&
                *written < 0 &&
                SurelyKept(*written) &&
                (firstState.value_or(QString()).isEmpty() ||
                 firstState->compare(QLatin1String("OH"), Qt::CaseInsensitive) == 0) &&
                after.size() <= before.size())
                Require(false, "a payment of the home state was refused");
        }
    }

private:
    // The code of the line the record's amount slot holds: none when the
    // reference places no amount or the record has no line for it.
    std::optional<QChar> AmountLine(std::int16_t refNumber, const QList<std::pair<QChar, QString>> &values) const
    {
        const auto reference = m_references.constFind(refNumber);
        if (reference == m_references.cend())
            return std::nullopt;
        for (auto it = reference->cbegin(); it != reference->cend(); ++it)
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
        const auto reference = m_references.constFind(refNumber);
        if (reference == m_references.cend())
            return false;
        for (auto it = reference->cbegin(); it != reference->cend(); ++it)
            if (it.value() == kAmountIndex && it.key() >= 1 && it.key() <= values.size())
                return values.at(it.key() - 1).first != QChar() && values.at(it.key() - 1).first != u'D' &&
                       IsNumberText(values.at(it.key() - 1).second);
        return false;
    }

    static QList<std::optional<qint64>> Counts(Database &db)
    {
        QList<std::optional<qint64>> counts;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Count] FROM [Form 901]"), dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            counts << (rs->value(0).isNull() ? std::nullopt : std::optional<qint64>(rs->value(0).toLong()));
        rs->Close();
        return counts;
    }

    Database &m_db;
    const References &m_references;
    QList<Amounts> m_before;
    QList<std::optional<qint64>> m_countsBefore;
};

// The file's records as the TXF format writes them, read here: the header
// is its first three lines and the lines to the first line that begins
// with "^"; then each record runs to a line that begins with "^" (that line
// its last), the file's end closing the last one.
QList<QStringList> Records(const QStringList &lines)
{
    QList<QStringList> records;
    qsizetype at = std::min<qsizetype>(3, lines.size());
    while (at < lines.size() && !lines.at(at++).startsWith(QLatin1Char('^'))) {
    }
    QStringList record;
    for (; at < lines.size(); ++at) {
        record << lines.at(at);
        if (lines.at(at).startsWith(QLatin1Char('^'))) {
            records << record;
            record.clear();
        }
    }
    if (!record.isEmpty())
        records << record;
    return records;
}

// Whether the file's first three lines are a TXF header: "V", "A" and "D"
// lines, in either case.
bool IsTxfHeader(const QStringList &lines)
{
    static const char codes[] = {'V', 'A', 'D'};
    for (qsizetype i = 0; i < 3; ++i)
        if (i >= lines.size() || !lines.at(i).startsWith(QLatin1Char(codes[i]), Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    return ReadRolledBack(f, data, size, [&] {
        // The file's records, cut here by the format's own rule: the import
        // takes them in turn, a bad one whole.
        const QStringList lines = file_lines::Lines(f.text);
        const QList<QStringList> records = Records(lines);
        // A bad record's question ("Continue?"): answered No, as a run
        // without a person answers it, or Yes, as a person may, by the
        // input's size. No ends the reading after that record.
        const bool answerYes = size % 4 >= 2;
        qsizetype next = 0;
        bool raised = false, stoppedAt = false;
        auto watch = std::make_unique<RecordWatch>(*f.db, f.references);
        const Txf::TxfFileRead read = txf_fuzz::ApplyTxfFile(
            *f.db, f.tables, f.text,
            [&](const VbError &) {
                raised = true;
                return answerYes;
            },
            [&] {
                Require(next < records.size(), "the import read a record the file does not hold");
                Require(!stoppedAt, "the import went on after No");
                watch->Check(records.at(next++), raised);
                stoppedAt = raised && !answerYes;
                raised = false;
                watch = std::make_unique<RecordWatch>(*f.db, f.references);
            });
        Require((read == Txf::TxfFileRead::NotTxf) == !IsTxfHeader(lines), "a header was misjudged");
        Require(read != Txf::TxfFileRead::NotTxf || next == 0, "a file without its header was read");
        Require((read == Txf::TxfFileRead::Stopped) == stoppedAt, "a No did not stop the import");
        Require(read != Txf::TxfFileRead::Read || next == records.size(), "a record was left unread");
        CheckNoEmptyState(*f.db);
    });
}
