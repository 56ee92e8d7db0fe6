// Arbitrary bytes as a recall file: its sections read and written into a
// small client database with a form of entities, a child form, the K-1
// and state payment tables and the tables of other data. Each entity is
// watched: every amount it stores is exactly one the file writes (read
// here from the file's lines, not from the reader's sections); a row it
// adds holds the amount its box gives, and a row whose box gives one is
// added or named as not imported; a state's payments are stored as its
// boxes give them, and what of them is not stored is named.

#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "tests/fuzz/interchange/StateTables.h"
#include "PLGlobal/clientdata/FormInfoTable.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/RecallEntityApplier.h"
#include "PLGlobal/interchange/RecallSectionReader.h"
#include "platform/dao/Recordset.h"
#include "tests/fuzz/WrittenAmounts.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Fixture : ClientFileFixture {
    FormInfoTable formInfo;

    Fixture()
        : ClientFileFixture(QStringLiteral("input.r1i"))
    {
        db->CreateTable("Form Info", {{"Form Number", dbInteger}, {"Group Name", dbText}, {"Repeater Line #", dbInteger},
                                      {"Alias Form Number", dbInteger}, {"Group ID", dbLong}, {"Caption", dbText},
                                      {"Box #s", dbText}});
        db->CreateTable("Form 171", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                                     {"Proformaed", dbBoolean}, {"Amount", dbCurrency}, {"Description", dbText},
                                     {"Date Paid", dbDate}, {"FS", dbText}});
        db->CreateTable("Form 173", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                                     {"Parent Entity", dbInteger}, {"Parent Form", dbLong}, {"Proformaed", dbBoolean},
                                     {"Count", dbLong}});
        db->CreateTable("Other Data", {{"Form", dbInteger}, {"Sheet", dbInteger}, {"Entity", dbInteger},
                                       {"Parent Form", dbLong}, {"Parent Entity", dbInteger}, {"Box", dbText},
                                       {"Value", dbText}});
        db->CreateTable("Paragraphs", {{"Form", dbInteger}, {"Entity", dbLong}, {"Sheet", dbInteger},
                                       {"Box", dbText}, {"Paragraph", dbMemo}});
        db->CreateTable("K-1 Data", {{"Entity", dbLong}, {"Code", dbText}, {"Form", dbText},
                                     {"Name of Passthrough Entity", dbText}, {"Sheet", dbInteger},
                                     {"Proformaed", dbBoolean}, {"Check Mark", dbInteger}});
        db->CreateTable("K-1 Data2", {{"Entity", dbLong}, {"Line 1a", dbCurrency}, {"Line 1a - P", dbCurrency}});
        db->CreateTable("K-1 Form Info", {{"Field Name", dbText}, {"K-1 Form", dbInteger}, {"1065 Form", dbInteger},
                                          {"1120S Form", dbInteger}, {"1041 Form", dbInteger},
                                          {"K-1 1065 Box", dbText}, {"K-1 1065 Box - P", dbText},
                                          {"K-1 1120S Box", dbText}, {"K-1 1120S Box - P", dbText},
                                          {"K-1 1041 Box", dbText}, {"K-1 1041 Box - P", dbText},
                                          {"1065 Box", dbText}, {"1065 Box - P", dbText}, {"1120S Box", dbText},
                                          {"1120S Box - P", dbText}, {"1041 Box", dbText}, {"1041 Box - P", dbText}});
        db->CreateTable("State Form Info", {{"Form Number", dbInteger}, {"State Name", dbText}, {"TSJ Box", dbInteger},
                                            {"Pay Box", dbInteger}, {"Date Box", dbInteger}});
        MakeStateTables(*db);
        for (const char *sql : {
                 "INSERT INTO [Form Info] VALUES (171,'Income',Null,Null,1711,'Income','10,11,12,13,14')",
                 "INSERT INTO [Form Info] VALUES (171,'Other',Null,Null,1712,'Other',',20,21')",
                 "INSERT INTO [Form Info] VALUES (173,'Detail',Null,Null,1731,'Detail',',30')",
                 "INSERT INTO [Form Info] VALUES (182,'Facsimile',Null,171,1821,'Facsimile','10')",
                 "INSERT INTO [K-1 Form Info] ([Field Name],[K-1 Form],[1065 Form],[K-1 1065 Box],[1065 Box]) "
                 "VALUES ('Name of Passthrough Entity',271,185,'31','30')",
                 "INSERT INTO [K-1 Form Info] ([Field Name],[K-1 Form],[1065 Form],[K-1 1065 Box],[K-1 1065 Box - P],"
                 "[1065 Box],[1065 Box - P]) VALUES ('Line 1a',272,185,'40','41','50','51')",
                 "INSERT INTO [State Form Info] VALUES (3601,'Ohio',10,20,24)",
                 "INSERT INTO [State Form Info] VALUES (3602,'Pennsylvania',10,20,24)",
             })
            db->Execute(QString::fromLatin1(sql));
        formInfo.Load(*db);
    }
};

// A recall file writes a negative amount in angle brackets, the closing
// one left out at times: "<125>" and "<125" are -125; after the bracket
// only blanks ("<5>9" is no amount).
std::optional<QString> Bracketed(const QString &text)
{
    static const QRegularExpression bracketed(QStringLiteral("^<(?<inside>[^>]*)(?:>\\s*)?\\z"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = bracketed.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return QLatin1Char('-') + m.captured(QStringLiteral("inside"));
}

// What a value gives a field of amounts: nothing when blank; an amount as
// written, plain or in brackets; nothing for a mark of no value ("#N/A",
// a "#" and no digit of any script); anything else is refused.
struct Judged {
    enum Kind { Blank, Mark, Amount, Refused } kind;
    qint64 raw = 0; // of an amount
};

Judged JudgeAmount(const QString &value)
{
    static const QRegularExpression mark(QStringLiteral("^#\\D*\\z"), QRegularExpression::UseUnicodePropertiesOption);
    if (value.trimmed().isEmpty())
        return {Judged::Blank};
    const std::optional<QString> negative = Bracketed(value);
    const std::optional<qint64> raw = WrittenAmount(negative ? *negative : value);
    if (raw)
        return {Judged::Amount, *raw};
    return {mark.match(value).hasMatch() ? Judged::Mark : Judged::Refused};
}

// Every amount the file's lines write, wherever a value may stand: from
// the start of a line or a word (after a blank) to the line's end, to a
// " \\" mark or to two blanks; also as the negative of an amount in angle
// brackets.
QSet<qint64> FileAmounts(const QString &path)
{
    QSet<qint64> amounts;
    auto add = [&](const QString &text) {
        if (const std::optional<qint64> raw = WrittenAmount(text))
            amounts << *raw;
        if (const std::optional<QString> negative = Bracketed(text))
            if (const std::optional<qint64> raw = WrittenAmount(*negative))
                amounts << *raw;
    };
    ExchangeTextReader reader;
    reader.Open(path, ExchangeTextReader::BroughtIn());
    while (!reader.AtEnd()) {
        const QString line = reader.ReadLine();
        for (qsizetype start = 0; start < line.size(); ++start) {
            if (line.at(start) == QLatin1Char(' ') || (start > 0 && line.at(start - 1) != QLatin1Char(' ')))
                continue;
            add(line.mid(start));
            for (const QLatin1String end : {QLatin1String(" \\"), QLatin1String("  ")})
                if (const qsizetype at = line.indexOf(end, start); at >= 0)
                    add(line.mid(start, at - start));
        }
    }
    return amounts;
}

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "recall_fuzz: %s\n", what);
        std::abort();
    }
}

// The amount columns the application writes.
const char *const kAmountQueries[] = {
    "SELECT [Amount] FROM [Form 171]",
    "SELECT [Line 1a] FROM [K-1 Data2]",
    "SELECT [Line 1a - P] FROM [K-1 Data2]",
    "SELECT [Amount - T] FROM [State Estimated Payments]",
    "SELECT [Amount - S] FROM [State Estimated Payments]",
    "SELECT [Amount - J] FROM [State Estimated Payments]",
};

QList<std::optional<qint64>> Column(Database &db, const QString &query)
{
    QList<std::optional<qint64>> values;
    auto rs = db.OpenRecordset(query, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const Variant value = rs->value(0);
        values << (value.isNull() ? std::nullopt : std::optional<qint64>(value.toCurrency().raw()));
    }
    rs->Close();
    return values;
}

// The lines NotImported gained since `from`.
QStringList Named(const RecallEntityApplier &applier, qsizetype from)
{
    return applier.NotImported().mid(from);
}

bool NamesBox(const QStringList &lines, const QString &box)
{
    const QString named = QStringLiteral(", box ") + box + QStringLiteral(": '");
    return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.contains(named); });
}

// What the entity's values of an amount box give its row: refused when any
// value is, else the last amount given; `given` when a value is an amount
// or refused.
struct RowAmount {
    bool given = false;
    bool refused = false;
    std::optional<qint64> amount;
};

RowAmount AmountOfBox(const RecallEntity &entity, const QString &box)
{
    RowAmount row;
    for (int i = 0; i < entity.Boxes.size(); ++i) {
        if (entity.Boxes[i] != box)
            continue;
        QString value = entity.Values.value(i);
        if (value.startsWith(QLatin1Char('\r')))
            value = value.mid(2); // a paragraph's leading line break
        const Judged judged = JudgeAmount(value);
        if (judged.kind == Judged::Refused)
            row.refused = row.given = true;
        else if (judged.kind == Judged::Amount) {
            row.amount = judged.raw;
            row.given = true;
        }
    }
    return row;
}

// Form 171's rows of a group hold the amount their box gives, or are named
// as not imported.
void CheckGroupRow(Database &db, const RecallEntity &entity, const QList<std::optional<qint64>> &before,
                   const QString &query, const QString &box, const QStringList &named)
{
    const QList<std::optional<qint64>> after = Column(db, query);
    const RowAmount row = AmountOfBox(entity, box);
    if (after.size() > before.size()) {
        Check(after.size() == before.size() + 1, "an entity added two rows of one group");
        Check(!row.refused, "a row was added though its amount was refused");
        Check(after.last() == row.amount, "a row added holds another amount than its box gives");
    } else if (row.given) {
        Check(!named.isEmpty(), "a row whose box gives an amount was left out without a word");
    }
}

// The fixture's state forms: Ohio and Pennsylvania, TSJ box 10, payments
// in boxes 20 to 23 and their dates in 24 to 27.
struct StateModel {
    QString name;
    QString payer; // T, S or J; empty when the file names none of them
    bool refused = false; // a payment's amount is refused
    std::array<RowAmount, 5> payments;
    std::array<QString, 5> amountBox, dateBox, date;
};

// Slot 1 to 4 of a box among the four from first on: a box is the text
// the file writes (".20", never ".020" or ".2E1").
int SlotOf(const QString &box, int first)
{
    const QStringList boxes{QString::number(first), QString::number(first + 1), QString::number(first + 2),
                            QString::number(first + 3)};
    return int(boxes.indexOf(box)) + 1;
}

StateModel ModelState(const RecallEntity &entity, bool married)
{
    StateModel state;
    const bool pennsylvania = entity.Form == 3602;
    state.name = pennsylvania ? QStringLiteral("Pennsylvania") : QStringLiteral("Ohio");
    state.payer = married && !pennsylvania ? QStringLiteral("J") : QStringLiteral("T");
    const qsizetype tsj = entity.Boxes.indexOf(QStringLiteral("10"));
    if (tsj >= 0) {
        const QString payer = entity.Values.value(tsj).trimmed().toUpper();
        state.payer = QStringList{"T", "S", "J"}.contains(payer) ? payer : QString();
    }
    if (pennsylvania && state.payer == QLatin1String("J"))
        state.payer = QStringLiteral("T");
    for (int i = 0; i < entity.Boxes.size(); ++i) {
        const QString &box = entity.Boxes[i];
        const QString value = entity.Values.value(i);
        if (box == QLatin1String("10"))
            continue;
        if (const int slot = SlotOf(box, 20)) {
            const Judged judged = JudgeAmount(value);
            RowAmount &payment = state.payments[size_t(slot)];
            if (judged.kind == Judged::Refused)
                state.refused = true;
            if (judged.kind == Judged::Amount) {
                payment.given = true;
                payment.amount = judged.raw;
                state.amountBox[size_t(slot)] = box;
            }
        } else if (const int slot = SlotOf(box, 24)) {
            state.date[size_t(slot)] = value;
            state.dateBox[size_t(slot)] = box;
        }
    }
    return state;
}

QStringList PaymentRows(Database &db)
{
    QStringList rows;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [State Estimated Payments]"), dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList fields;
        for (int f = 0; f < rs->FieldCount(); ++f)
            fields << (rs->value(f).isNull() ? QStringLiteral("Null") : rs->value(f).toString());
        rows << fields.join(QLatin1Char('|'));
    }
    rs->Close();
    return rows;
}

// A state's payments as its boxes give them: each amount above zero in its
// payer's column with its date, and every other amount, payer or date that
// is not stored named; a state with a refused amount, or whose payments
// name no payer, gets none.
void CheckPayments(Database &db, const StateModel &state, const QStringList &before, const QStringList &named)
{
    const bool paid = std::any_of(state.payments.begin(), state.payments.end(), [](const RowAmount &p) {
        return p.amount && *p.amount > 0;
    });
    if (state.refused || (paid && state.payer.isEmpty())) {
        Check(PaymentRows(db) == before, "a state's payments were stored though one was refused");
        Check(!named.isEmpty(), "a state's payments were left out without a word");
        Check(state.refused || NamesBox(named, QStringLiteral("10")), "a state's payer was not named");
        return;
    }
    for (int p = 1; p <= 4; ++p) {
        const RowAmount &payment = state.payments[size_t(p)];
        if (!payment.given)
            continue;
        if (*payment.amount == 0)
            continue; // a slot not paid
        if (*payment.amount < 0) {
            Check(NamesBox(named, state.amountBox[size_t(p)]), "a payment below zero was dropped without a word");
            continue;
        }
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Amount - %1],[Date - %1] FROM [State Estimated Payments] "
                                                  "WHERE [State Name] = ? AND [Payment #] = ?")
                                       .arg(state.payer),
                                   dbOpenSnapshot, {Variant(state.name), Variant(p)});
        Check(!rs->Eof(), "a payment has no row");
        Check(!rs->value(0).isNull() && rs->value(0).toCurrency().raw() == *payment.amount,
              "a payment holds another amount than its box gives");
        Check(state.date[size_t(p)].trimmed().isEmpty() || !rs->value(1).isNull() ||
                  NamesBox(named, state.dateBox[size_t(p)]),
              "a payment's date was dropped without a word");
        rs->Close();
    }
}

// What one entity wrote.
void ApplyWatched(Database &db, RecallEntityApplier &applier, const RecallEntity &entity, const QSet<qint64> &amounts,
                  bool married)
{
    QList<QList<std::optional<qint64>>> before;
    for (const char *query : kAmountQueries)
        before << Column(db, QString::fromLatin1(query));
    // The rows of a group by its ID: a spouse's name theirs with "S-".
    const QString group = QStringLiteral("SELECT [Amount] FROM [Form 171] WHERE [Group ID] = %1");
    const QList<std::optional<qint64>> incomeBefore = Column(db, group.arg(1711));
    const QList<std::optional<qint64>> otherBefore = Column(db, group.arg(1712));
    const QStringList paymentsBefore = PaymentRows(db);
    const qsizetype namedBefore = applier.NotImported().size();

    applier.ApplyRecallEntity(entity);
    const QStringList named = Named(applier, namedBefore);

    for (size_t c = 0; c < std::size(kAmountQueries); ++c) {
        const QList<std::optional<qint64>> after = Column(db, QString::fromLatin1(kAmountQueries[c]));
        const QList<std::optional<qint64>> &old = before.at(qsizetype(c));
        for (qsizetype r = 0; r < after.size(); ++r)
            if (after.at(r) && (r >= old.size() || after.at(r) != old.at(r)))
                Check(amounts.contains(*after.at(r)), "an amount stored is none the file writes");
    }
    // Form 171: box 11 is the amount of an income row, box 20 of an other row.
    if (entity.Form == 171) {
        CheckGroupRow(db, entity, incomeBefore, group.arg(1711), QStringLiteral("11"), named);
        CheckGroupRow(db, entity, otherBefore, group.arg(1712), QStringLiteral("20"), named);
    }
    if (entity.Form == 3601 || entity.Form == 3602)
        CheckPayments(db, ModelState(entity, married), paymentsBefore, named);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    return ReadRolledBack(f, data, size, [&] {
        ExchangeTextReader reader;
        reader.Open(f.text, ExchangeTextReader::BroughtIn());
        RecallSectionReader sections(reader);
        QString line = reader.AtEnd() ? QString() : reader.ReadLine();
        while (!reader.AtEnd()) {
            if (line.startsWith(QLatin1String("\\@"), Qt::CaseInsensitive))
                sections.ReadRecallSection(line);
            else
                line = reader.ReadLine();
        }
        bool married = size % 2 == 1;
        RecallEntityApplier applier(*f.db, f.formInfo, [&] { return married; });
        const QSet<qint64> amounts = FileAmounts(f.text);
        for (const RecallEntity &entity : sections.Entities())
            ApplyWatched(*f.db, applier, entity, amounts, married);
    });
}
