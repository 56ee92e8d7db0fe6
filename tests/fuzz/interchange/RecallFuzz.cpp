// Arbitrary bytes as a recall file: its sections read and written into a
// small client database with a form of entities, a child form, the K-1
// and state payment tables and the tables of other data. Each entity is
// watched: every amount it stores is exactly one the file writes (read
// here from the file's lines, not from the reader's sections), a row it
// adds holds its amount when its box gave one, and a state whose payment
// the file gives as no storable amount gets no payment rows from it.

#include "tests/fuzz/interchange/ClientFileFuzz.h"
#include "tests/fuzz/interchange/StateTables.h"
#include "PLGlobal/clientdata/FormInfoTable.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/RecallEntityApplier.h"
#include "PLGlobal/interchange/RecallSectionReader.h"
#include "platform/dao/Recordset.h"
#include "tests/fuzz/WrittenAmounts.h"

#include <QSet>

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
        if (text.startsWith(QLatin1Char('<'))) {
            const qsizetype close = text.indexOf(QLatin1Char('>'));
            if (const std::optional<qint64> raw =
                    WrittenAmount(QLatin1Char('-') + (close < 0 ? text.mid(1) : text.mid(1, close - 1))))
                amounts << *raw;
        }
    };
    ExchangeTextReader reader;
    reader.Open(path);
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

QList<std::optional<qint64>> Column(Database &db, const char *query)
{
    QList<std::optional<qint64>> values;
    auto rs = db.OpenRecordset(QString::fromLatin1(query), dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const Variant value = rs->value(0);
        values << (value.isNull() ? std::nullopt : std::optional<qint64>(value.toCurrency().raw()));
    }
    rs->Close();
    return values;
}

long Count(Database &db, const QString &query)
{
    auto rs = db.OpenRecordset(query, dbOpenSnapshot);
    const long count = rs->value(0).toLong();
    rs->Close();
    return count;
}

// A value of the entity's box that gives its field an amount or is no
// amount at all: not blank, and not one the application drops (#N/A).
bool GivesAValue(const RecallEntity &entity, const QString &box)
{
    for (int i = 0; i < entity.Boxes.size(); ++i) {
        if (entity.Boxes[i] != box)
            continue;
        QString value = entity.Values.value(i);
        if (value.startsWith(QLatin1Char('\r')))
            value = value.mid(2); // a paragraph's leading line break
        if (!value.trimmed().isEmpty() && !value.startsWith(QLatin1Char('#')))
            return true;
    }
    return false;
}

// A payment box of the fixture's state forms with a value that is neither
// blank, dropped, nor an amount the client file can keep.
bool RefusedPayment(const RecallEntity &entity)
{
    if (entity.Form != 3601 && entity.Form != 3602)
        return false;
    for (int i = 0; i < entity.Boxes.size(); ++i) {
        if (!QStringList{"20", "21", "22", "23"}.contains(entity.Boxes[i]))
            continue;
        QString value = entity.Values.value(i);
        if (value.trimmed().isEmpty() || value.startsWith(QLatin1Char('#')))
            continue;
        if (value.startsWith(QLatin1Char('<'))) {
            const qsizetype close = value.indexOf(QLatin1Char('>'));
            value = QLatin1Char('-') + (close < 0 ? value.mid(1) : value.mid(1, close - 1));
        }
        if (!WrittenAmount(value))
            return true;
    }
    return false;
}

// What one entity wrote.
void ApplyWatched(Database &db, RecallEntityApplier &applier, const RecallEntity &entity, const QSet<qint64> &amounts)
{
    QList<QList<std::optional<qint64>>> before;
    for (const char *query : kAmountQueries)
        before << Column(db, query);
    // Rows of a group (a spouse's too) without an amount.
    const QString empty = QStringLiteral("SELECT Count(*) FROM [Form 171] WHERE [Amount] IS NULL AND "
                                         "([Group Name] = '%1' OR [Group Name] = 'S-%1')");
    const long incomeBefore = Count(db, empty.arg(QLatin1String("Income")));
    const long otherBefore = Count(db, empty.arg(QLatin1String("Other")));
    const QString payments = QStringLiteral("SELECT Count(*) FROM [State Estimated Payments]");
    const long paymentsBefore = Count(db, payments);

    applier.ApplyRecallEntity(entity);

    for (size_t c = 0; c < std::size(kAmountQueries); ++c) {
        const QList<std::optional<qint64>> after = Column(db, kAmountQueries[c]);
        const QList<std::optional<qint64>> &old = before.at(qsizetype(c));
        for (qsizetype r = 0; r < after.size(); ++r)
            if (after.at(r) && (r >= old.size() || after.at(r) != old.at(r)))
                Check(amounts.contains(*after.at(r)), "an amount stored is none the file writes");
    }
    // Form 171 (and 182 in its table): box 11 is the amount of an income
    // row, box 20 of an other row.
    if (entity.Form == 171 || entity.Form == 182) {
        Check(Count(db, empty.arg(QLatin1String("Income"))) == incomeBefore || !GivesAValue(entity, "11"),
              "an income row was added without its amount");
        Check(Count(db, empty.arg(QLatin1String("Other"))) == otherBefore || !GivesAValue(entity, "20"),
              "an other row was added without its amount");
    }
    Check(Count(db, payments) == paymentsBefore || !RefusedPayment(entity),
          "a state's payments were added without an amount it was given");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    return ReadRolledBack(f, data, size, [&] {
        ExchangeTextReader reader;
        reader.Open(f.text);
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
            ApplyWatched(*f.db, applier, entity, amounts);
    });
}
