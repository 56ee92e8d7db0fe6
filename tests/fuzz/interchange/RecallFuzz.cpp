// Arbitrary bytes as a recall file: its sections read and written into a
// small client database with a form of entities, a child form, the K-1
// and state payment tables and the tables of other data. The reader asks
// about every header line that is no whole number as the file writes one,
// and no other: answered No, as a run without a person answers, it stops
// and nothing is written; answered Yes, it skips the line. Each entity is
// watched against its section as the file's lines write it, read here by
// the format's own rules (its lines, header numbers, box lines and values,
// never by the reader): its numbers are the section's; every amount it
// stores is exactly one the file writes, every count a whole number and
// every date a date it writes; a row it adds holds the amount
// its box gives, and a row whose box gives one is added or named as not
// imported; a state's payments are stored as its boxes give them, never
// below zero, and what of them is not stored is named; an entity with a
// line that is no box line stores nothing and names the line.

#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "tests/fuzz/interchange/StateTables.h"
#include "PLGlobal/clientdata/FormInfoTable.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/RecallEntityApplier.h"
#include "PLGlobal/interchange/RecallSectionReader.h"
#include "platform/dao/Recordset.h"
#include "tests/fuzz/FileLines.h"
#include "tests/fuzz/WrittenAmounts.h"
#include "tests/fuzz/WrittenDates.h"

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

// Every text of the file's lines where a value may stand: from the start
// of a line or a word (after a blank) to the line's end, to a " \\" mark
// or to two blanks.
template <typename Take>
void ForEachValueText(const QStringList &lines, Take take)
{
    for (const QString &line : lines) {
        for (qsizetype start = 0; start < line.size(); ++start) {
            if (line.at(start) == QLatin1Char(' ') || (start > 0 && line.at(start - 1) != QLatin1Char(' ')))
                continue;
            take(line.mid(start));
            for (const QLatin1String end : {QLatin1String(" \\"), QLatin1String("  ")})
                if (const qsizetype at = line.indexOf(end, start); at >= 0)
                    take(line.mid(start, at - start));
        }
    }
}

// Every amount the file's lines write wherever a value may stand; also as
// the negative of an amount in angle brackets.
QSet<qint64> FileAmounts(const QStringList &lines)
{
    QSet<qint64> amounts;
    auto add = [&](const QString &text) {
        if (const std::optional<qint64> raw = WrittenAmount(text))
            amounts << *raw;
        if (const std::optional<QString> negative = Bracketed(text))
            if (const std::optional<qint64> raw = WrittenAmount(*negative))
                amounts << *raw;
    };
    ForEachValueText(lines, add);
    return amounts;
}

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "recall_fuzz: %s\n", what);
        std::abort();
    }
}

// Every whole number the file's lines write where a value may stand (as
// FileAmounts finds amounts): what a count may hold.
QSet<qint64> FileWholeNumbers(const QStringList &lines)
{
    QSet<qint64> numbers;
    auto add = [&](const QString &text) {
        if (const std::optional<qint64> number = WrittenWholeNumber(text, std::numeric_limits<qint32>::min(),
                                                                    std::numeric_limits<qint32>::max()))
            numbers << *number;
    };
    ForEachValueText(lines, add);
    return numbers;
}

// A section of the file as its lines write it, read here by the recall
// format's own rules (never by the reader): its form, entity and parents
// from its header lines, each box line split into its box and value, or
// left unread when it is none of the box lines the format writes.
struct FileSection {
    qint64 form = 0, entity = 0, parentForm = 0, parentEntity = 0;
    QList<std::pair<QString, QString>> boxes;
    int unread = 0; // box lines that are no box line
    QString Key() const { return QStringLiteral("%1/%2/%3/%4").arg(form).arg(entity).arg(parentForm).arg(parentEntity); }
};

// A box as a box line writes it: a word, with no blank, tab or other space.
bool IsWord(const QString &text)
{
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() || c.isNull(); });
}

// The file's sections, as the import takes them: a line beginning with
// "\\@" starts one (not the file's last line); its header lines ("\\:"
// entity, "\\&" sheet, "\\F" parent form, "\\O" parent entity) run to the
// first box line. Each header number is a whole number as the file writes
// it (decimal digits and a sign, no fraction), of 16 bits for a form or a
// sheet and 32 for the others: any other is a bad header line, which the
// import asks about (a section line so written is no section; another
// leaves its number as it was when the import goes on). Its
// box lines (beginning with ".") to the next line beginning with a
// backslash. A box line is "." box, two blanks, value, or as the file's
// first box line "." box, one blank, value (no two blanks in it), which
// makes one blank the separator of the whole file; or "." box " P " length,
// a paragraph whose value is its following lines, each after CR LF, until
// it holds the length and three more characters (taken when its box is a
// number or a box line came before). A value ends at " \\*" after a number
// box, at " \\M\\*" after any other.
class FileSections {
public:
    explicit FileSections(const QStringList &lines) : m_lines(lines) {}

    // The header lines that are no whole number as the file writes one.
    int BadHeaders() const { return m_badHeaders; }

    QList<FileSection> Read()
    {
        QList<FileSection> sections;
        QString line = Next();
        while (More()) {
            if (line.startsWith(QLatin1String("\\@")))
                ReadSection(line, sections);
            else
                line = Next();
        }
        return sections;
    }

private:
    bool More() const { return m_next < m_lines.size(); }
    QString Next() { return More() ? m_lines.at(m_next++) : QString(); }

    static QString Tag(const QString &line)
    {
        const QString value = line.mid(2);
        const qsizetype slash = value.indexOf(QLatin1Char('\\'));
        return slash < 0 ? value : value.left(slash);
    }
    static bool Tagged(const QString &line, const char *tag) { return line.startsWith(QLatin1String(tag), Qt::CaseInsensitive); }

    void ReadSection(QString &line, QList<FileSection> &sections)
    {
        FileSection section;
        const std::optional<qint64> form = WrittenWholeNumber(Tag(line), -32768, 32767);
        if (!form) {
            ++m_badHeaders;
            line = Next();
            return;
        }
        section.form = *form;
        constexpr qint64 kLongMin = std::numeric_limits<qint32>::min(), kLongMax = std::numeric_limits<qint32>::max();
        // A header number as written, else a bad header line and the number as it was.
        const auto number = [this](const QString &header, qint64 min, qint64 max, qint64 &into) {
            if (const std::optional<qint64> written = WrittenWholeNumber(Tag(header), min, max))
                into = *written;
            else
                ++m_badHeaders;
        };
        qint64 sheet = 0;
        QString current;
        bool boxes = false;
        while (More()) {
            current = Next();
            if (Tagged(current, "\\:"))
                number(current, kLongMin, kLongMax, section.entity);
            else if (Tagged(current, "\\&"))
                number(current, -32768, 32767, sheet);
            else if (Tagged(current, "\\F"))
                number(current, kLongMin, kLongMax, section.parentForm);
            else if (Tagged(current, "\\O"))
                number(current, kLongMin, kLongMax, section.parentEntity);
            else if (Tagged(current, "\\@")) {
                sections << section;
                line = current;
                return;
            } else if (current.startsWith(QLatin1Char('.'))) {
                boxes = true;
                break;
            }
        }
        while (boxes && !current.startsWith(QLatin1Char('\\'))) {
            if (current.startsWith(QLatin1Char('.')))
                ReadBox(current, section);
            if (!More())
                break;
            current = Next();
        }
        sections << section;
        line = current;
    }

    void ReadBox(const QString &line, FileSection &section)
    {
        const qsizetype at = line.indexOf(m_separator);
        QString box = at < 0 ? line.mid(1) : line.mid(1, at - 1);
        QString rest = at < 0 ? QString() : line.mid(at + m_separator.size());
        if (!IsWord(box)) {
            const QString token = box;
            const qsizetype blank = token.indexOf(QLatin1Char(' '));
            const QString first = blank < 0 ? QString() : token.left(blank);
            const QString after = blank < 0 ? QString() : token.mid(blank + 1);
            // "P", blanks, the length to the next blank.
            static const QRegularExpression paragraph(QStringLiteral("^[Pp] +([^ ]+)(?: .*)?\\z"),
                                                      QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch m = paragraph.match(after);
            const bool shaped = m.hasMatch() && IsWord(m.captured(1));
            const std::optional<qint64> length =
                shaped ? WrittenWholeNumber(m.captured(1), 0, std::numeric_limits<qint32>::max()) : std::nullopt;
            if (IsWord(first) && length && (IsWrittenNumber(first) || m_boxRead)) {
                QString value;
                while (value.size() < *length + 3 && More())
                    value += QStringLiteral("\r\n") + Next();
                if (!IsWrittenNumber(first) && value.endsWith(QLatin1String(" \\M\\*")))
                    value.chop(5);
                section.boxes.append({first, value});
                m_boxRead = true;
                return;
            }
            if (m_boxRead || at >= 0 || !IsWord(first) || (shaped && IsWrittenNumber(first))) {
                ++section.unread;
                return;
            }
            m_separator = QStringLiteral(" ");
            box = first;
            rest = after;
        }
        const QLatin1String end = IsWrittenNumber(box) ? QLatin1String(" \\*") : QLatin1String(" \\M\\*");
        const qsizetype mark = rest.indexOf(end);
        section.boxes.append({box, mark < 0 ? rest : rest.left(mark)});
        m_boxRead = true;
    }

    const QStringList &m_lines;
    qsizetype m_next = 0;
    QString m_separator = QStringLiteral("  ");
    bool m_boxRead = false;
    int m_badHeaders = 0;
};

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

RowAmount AmountOfBox(const FileSection &section, const QString &box)
{
    RowAmount row;
    for (const auto &[written, given] : section.boxes) {
        if (written != box)
            continue;
        QString value = given;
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
void CheckGroupRow(Database &db, const FileSection &section, const QList<std::optional<qint64>> &before,
                   const QString &query, const QString &box, const QStringList &named)
{
    const QList<std::optional<qint64>> after = Column(db, query);
    const RowAmount row = AmountOfBox(section, box);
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
    // A payment's amount is past what a client file surely keeps: it may be
    // refused as one its real would not give back.
    bool mayBeRefused = false;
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

StateModel ModelState(const FileSection &section, bool married)
{
    StateModel state;
    const bool pennsylvania = section.form == 3602;
    state.name = pennsylvania ? QStringLiteral("Pennsylvania") : QStringLiteral("Ohio");
    state.payer = married && !pennsylvania ? QStringLiteral("J") : QStringLiteral("T");
    const auto tsj = std::find_if(section.boxes.begin(), section.boxes.end(),
                                  [](const auto &box) { return box.first == QLatin1String("10"); });
    if (tsj != section.boxes.end()) {
        const QString payer = tsj->second.trimmed().toUpper();
        state.payer = QStringList{"T", "S", "J"}.contains(payer) ? payer : QString();
    }
    if (pennsylvania && state.payer == QLatin1String("J"))
        state.payer = QStringLiteral("T");
    for (const auto &[box, value] : section.boxes) {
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
                state.mayBeRefused = state.mayBeRefused || !SurelyKept(judged.raw);
            }
        } else if (const int slot = SlotOf(box, 24)) {
            state.date[size_t(slot)] = value;
            state.dateBox[size_t(slot)] = box;
        }
    }
    return state;
}

// A query's first column, each row's value as text ("" for Null).
QStringList Rows(Database &db, const QString &query)
{
    QStringList rows;
    auto rs = db.OpenRecordset(query, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        rows << (rs->value(0).isNull() ? QString() : rs->value(0).toString());
    rs->Close();
    return rows;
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
    // An amount past what a client file surely keeps may be refused as one
    // its real would not give back: then the state's payments go with it.
    if (state.mayBeRefused && PaymentRows(db) == before && !named.isEmpty())
        return;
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

// The tables an entity may write.
QList<int> RowCounts(Database &db)
{
    QList<int> counts;
    for (const char *table : {"Form 171", "Form 173", "K-1 Data", "K-1 Data2", "State Tax Info",
                              "State Estimated Payments", "Other Data", "Paragraphs"}) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1]").arg(QLatin1String(table)),
                                   dbOpenSnapshot);
        counts << int(rs->value(0).toLong());
        rs->Close();
    }
    return counts;
}

// The dates of the tables an entity may date, per column ("table/position").
QHash<QString, QList<double>> Dates(Database &db)
{
    QHash<QString, QList<double>> dates;
    for (const char *table : {"Form 171", "State Estimated Payments"}) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(table)), dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            for (int i = 0; i < rs->FieldCount(); ++i)
                if (rs->fieldInfo(i).type == dbDate && !rs->value(i).isNull())
                    dates[QLatin1String(table) + QLatin1Char('/') + QString::number(i)] << rs->value(i).toDateSerial();
        rs->Close();
    }
    return dates;
}

// What one entity wrote, against its section as the file writes it;
// leftOut when a line of it, or of another section of its form and
// entity, is no box line.
void ApplyWatched(Database &db, RecallEntityApplier &applier, const RecallEntity &entity, const FileSection &section,
                  bool leftOut, const QSet<qint64> &amounts, const QSet<qint64> &wholeNumbers, bool married,
                  const QStringList &lines)
{
    const QHash<QString, QList<double>> datesBefore = Dates(db);
    const QString counts = QStringLiteral("SELECT [Count] FROM [Form 173]");
    const QStringList countsBefore = Rows(db, counts);
    Check(entity.Form == section.form && entity.Entity == section.entity && entity.ParentForm == section.parentForm &&
              entity.ParentEntity == section.parentEntity,
          "a section's form, entity or parents are not the numbers its lines write");
    QList<QList<std::optional<qint64>>> before;
    for (const char *query : kAmountQueries)
        before << Column(db, QString::fromLatin1(query));
    // The rows of a group by its ID: a spouse's name theirs with "S-".
    const QString group = QStringLiteral("SELECT [Amount] FROM [Form 171] WHERE [Group ID] = %1");
    const QList<std::optional<qint64>> incomeBefore = Column(db, group.arg(1711));
    const QList<std::optional<qint64>> otherBefore = Column(db, group.arg(1712));
    const QStringList paymentsBefore = PaymentRows(db);
    const QList<int> rowCountsBefore = RowCounts(db);
    const qsizetype namedBefore = applier.NotImported().size();

    applier.ApplyRecallEntity(entity);
    const QStringList named = Named(applier, namedBefore);
    const bool namesALine = std::any_of(named.begin(), named.end(), [](const QString &line) {
        return line.contains(QLatin1String(", line ")) && line.contains(QLatin1String("' is no box line"));
    });

    for (size_t c = 0; c < std::size(kAmountQueries); ++c) {
        const QList<std::optional<qint64>> after = Column(db, QString::fromLatin1(kAmountQueries[c]));
        const QList<std::optional<qint64>> &old = before.at(qsizetype(c));
        for (qsizetype r = 0; r < after.size(); ++r) {
            if (after.at(r) && (r >= old.size() || after.at(r) != old.at(r)))
                Check(amounts.contains(*after.at(r)), "an amount stored is none the file writes");
            if (QByteArray(kAmountQueries[c]).contains("State Estimated Payments"))
                Check(!after.at(r) || *after.at(r) >= 0, "a state's payment below zero was stored");
        }
    }
    // A count is a whole number the file writes (never "--1" read as -1,
    // nor "1-" as -1, nor 2.5 rounded).
    const QStringList countsAfter = Rows(db, counts);
    for (qsizetype r = 0; r < countsAfter.size(); ++r)
        if (r >= countsBefore.size() || countsAfter.at(r) != countsBefore.at(r))
            Check(countsAfter.at(r).isEmpty() || wholeNumbers.contains(countsAfter.at(r).toLongLong()),
                  "a count stored is no whole number the file writes");
    // A date is one a line of the file writes (its day, month and year).
    const QHash<QString, QList<double>> datesAfter = Dates(db);
    for (auto it = datesAfter.cbegin(); it != datesAfter.cend(); ++it) {
        QList<double> old = datesBefore.value(it.key());
        for (const double serial : it.value())
            if (!old.removeOne(serial))
                Check(std::any_of(lines.cbegin(), lines.cend(),
                                  [serial](const QString &line) { return WritesDate(line, serial); }),
                      "a date stored is none the file writes");
    }
    if (leftOut) {
        Check(RowCounts(db) == rowCountsBefore, "an entity with a line that is no box line stored something");
        Check(section.unread == 0 || namesALine, "a line that is no box line was not named");
        return;
    }
    Check(!namesALine, "a box line as the file writes one was named as none");
    // Form 171: box 11 is the amount of an income row, box 20 of an other row.
    if (section.form == 171) {
        CheckGroupRow(db, section, incomeBefore, group.arg(1711), QStringLiteral("11"), named);
        CheckGroupRow(db, section, otherBefore, group.arg(1712), QStringLiteral("20"), named);
    }
    if (section.form == 3601 || section.form == 3602)
        CheckPayments(db, ModelState(section, married), paymentsBefore, named);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    return ReadRolledBack(f, data, size, [&] {
        // The import's question about a line it cannot read ("Continue
        // procedure?"): answered No, as a run without a person answers it,
        // or Yes, as a person may, by the input's size.
        const bool goOn = size % 4 >= 2;
        int asked = 0;
        ExchangeTextReader reader;
        reader.Open(f.text, ExchangeTextReader::BroughtIn());
        RecallSectionReader sections(reader);
        sections.onError = [&](const VbError &) {
            ++asked;
            return goOn;
        };
        bool stopped = false;
        try {
            QString line = reader.AtEnd() ? QString() : reader.ReadLine();
            while (!reader.AtEnd()) {
                if (line.startsWith(QLatin1String("\\@"), Qt::CaseInsensitive))
                    sections.ReadRecallSection(line);
                else
                    line = reader.ReadLine();
            }
        } catch (const RecallSectionReader::Stopped &) {
            stopped = true;
        }
        // The file as its lines write it, read here.
        const QStringList lines = file_lines::Lines(f.text);
        FileSections model(lines);
        const QList<FileSection> written = model.Read();
        // Asked about every header line that is no whole number as written,
        // and no other; told No, the import stops there: nothing imported.
        Check(asked == (goOn ? model.BadHeaders() : std::min(model.BadHeaders(), 1)),
              "a header number was taken that is no whole number as written, or one that is was refused");
        Check(stopped == (!goOn && asked > 0), "told No, the import went on");
        if (stopped)
            return;
        bool married = size % 2 == 1;
        RecallEntityApplier applier(*f.db, f.formInfo, [&] { return married; });
        applier.LeaveOutUnreadable(sections.Entities());
        Check(sections.Entities().size() == written.size(), "the sections read are not the file's sections");
        QSet<QString> leftOut;
        for (const FileSection &section : written)
            if (section.unread > 0)
                leftOut << section.Key();
        const QSet<qint64> amounts = FileAmounts(lines);
        const QSet<qint64> wholeNumbers = FileWholeNumbers(lines);
        for (qsizetype i = 0; i < written.size(); ++i)
            ApplyWatched(*f.db, applier, sections.Entities().at(i), written.at(i),
                         leftOut.contains(written.at(i).Key()), amounts, wholeNumbers, married, lines);
    });
}
