#include "PLGlobal/interchange/TxfRecordApplier.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/FileValue.h"
#include "PLGlobal/interchange/TxfReport.h"
#include "PLGlobal/interchange/TxfStatePayments.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetErrors.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QRegularExpression>

#include <limits>

namespace Txf {

namespace {

const QChar kKeySeparator(0x1f);

// State estimated payments: date, amount and state, kept with the state's
// estimated payments rather than in a form table.
constexpr std::int16_t kStateEstimatedPayment = 522;

bool IsNumericType(int type)
{
    return type >= dbBoolean && type <= dbDouble;
}

// A number as a file writes it.
bool IsFileNumber(const QString &text)
{
    DecimalText number;
    return ParseFileNumber(text, number);
}

// A text written as a number of some form, if not as an amount: made of
// digits (hexadecimal ones too), signs, brackets, "$", "&", a point, commas
// and blanks, and holding a digit ("1234,56", "&HFFFF", "1e3"; not
// "twelve").
bool WrittenLikeANumber(const QString &text)
{
    static const QRegularExpression written(QStringLiteral("^[-+()$&.,0-9A-Fa-fHhOo \\t]*[0-9A-Fa-f][-+()$&.,0-9A-Fa-fHhOo \\t]*$"));
    return written.match(text).hasMatch();
}

// An amount line's amount without its sign, digit for digit as written
// (-12.50 is 12.5); none for an empty amount (a sale whose cost is not
// known). False when the text is written like a number but is no amount
// as a file writes one (a decimal comma: "1234,56"; a radix: "&H10");
// raises when it is no number at all.
bool AmountOfLine(const QString &text, std::optional<DecimalText> &amount)
{
    amount.reset();
    if (text.trimmed().isEmpty())
        return true;
    DecimalText number;
    if (!ParseAmountText(text, number)) {
        if (!WrittenLikeANumber(text))
            RaiseTypeMismatch();
        return false;
    }
    number.negative = false;
    amount = number;
    return true;
}

// A number added to what a numeric column holds: an amount (converted as
// the file wrote it) only when the sum is one the column keeps exactly
// (3349 otherwise); another number as the file wrote it too (FileValue).
Variant Sum(const Variant &stored, const Variant &converted, int type)
{
    if (type != dbCurrency)
        return stored + converted;
    try {
        const Currency sum = stored.toCurrency() + converted.toCurrency();
        if (sum.survivesDouble())
            return Variant(sum);
    } catch (const VbError &) {
    }
    raiseJetError(JetError::NumericOverflow);
}

// The description of an X line: characters 49 to 88. A window that starts
// inside a word (character 48 not blank) loses that word's tail, as when an
// action word sits at 44 to 49. A line that ends before the window holds
// the payee alone.
QString XDescription(const QString &line)
{
    if (line.size() < 49)
        return line.mid(1).trimmed();
    QString window = line.mid(48, 40);
    if (line.size() > 48 && !line.at(47).isSpace() && !line.at(48).isSpace()) {
        const qsizetype blank = window.indexOf(QLatin1Char(' '));
        window = blank < 0 ? QString() : window.mid(blank);
    }
    return window.trimmed();
}

// An error of the file's text: which line, and what is wrong with it.
[[noreturn]] void BadLine(const ExchangeTextReader &file, const QString &line, const QString &problem)
{
    const QString shown = line.size() > 40 ? line.left(40) + QStringLiteral("...") : line;
    throw VbError(0, QStringLiteral("Line ") + QString::number(file.LineNumber()) + QStringLiteral(" of the file, \"") +
                         shown + QStringLiteral("\", ") + problem + QLatin1Char('.'));
}

QString FormTable(int formNumber)
{
    return QStringLiteral("Form ") + QString::number(formNumber);
}

} // namespace

// A record ends at a line that begins with "^" ("^ " too), as
// ApplyTXFRecord ends one it reads: a record skipped never takes the next
// one with it.
void SkipTXFRecord(ExchangeTextReader &file)
{
    while (!file.AtEnd() && !file.ReadLine().startsWith(QLatin1Char('^'))) {
    }
}

// The working state of one record.
struct TxfRecordApplier::Record {
    QChar type;
    std::int16_t refNumber = 0;
    const TXFReferenceEntry *reference = nullptr;
    const FormInfoEntry *group = nullptr;
    GroupRows *rows = nullptr;
    std::int32_t entity = 0;
    bool newRow = false;
    QString description;
    std::array<QString, 7> values;  // 1 to 6: an amount as plain digits, a date mm/dd/yyyy, a text
    std::array<QString, 7> written; // the values as their lines wrote them
    std::array<bool, 7> fromP{};    // the slot's value came from a "P" line
    std::array<bool, 7> fromD{};    // the slot's value came from a "D" line, a date or none
    std::array<bool, 7> noAmount{}; // an amount line whose number is no amount as a file writes one
    int valueCount = 0;
    // A state estimated payment: its first date, amount and state lines.
    bool statePayment = false;
    std::optional<QString> date, amount, state;
};

TxfRecordApplier::TxfRecordApplier(Database &db, const TxfTables &tables, TxfReport *report,
                                   std::function<void()> marryClient)
    : m_db(db), m_tables(tables), m_report(report), m_marryClient(std::move(marryClient))
{
}

TxfRecordApplier::~TxfRecordApplier()
{
    for (GroupRows &rows : m_groups)
        if (rows.rs)
            rows.rs->Close();
}

void TxfRecordApplier::ApplyTXFRecord(ExchangeTextReader &file)
{
    // A file read to its end leaves no last detail to the next file.
    struct AtFileEnd {
        ExchangeTextReader &file;
        std::int16_t &lastDetail;
        ~AtFileEnd()
        {
            if (file.AtEnd())
                lastDetail = 0;
        }
    } atFileEnd{file, m_lastDetailRefNumber};
    Record record;
    bool kept = false;
    try {
        kept = ReadRecord(file, record);
    } catch (const VbError &) {
        // The rest of the bad record is read: going on starts at the next one.
        SkipTXFRecord(file);
        throw;
    }
    try {
        if (kept && record.statePayment)
            WriteStatePayment(record);
        else if (kept && record.rows)
            Write(record);
    } catch (const VbError &) {
        // A row left in editing would take the next record's values.
        if (record.rows && record.rows->rs->EditMode() != dbEditNone)
            record.rows->rs->CancelUpdate();
        throw;
    }
}

bool TxfRecordApplier::ReadRecord(ExchangeTextReader &file, Record &record)
{
    bool dropped = false;
    while (!dropped && !file.AtEnd()) {
        const QString line = file.ReadLine();
        const char16_t code = line.isEmpty() ? u'\0' : line.at(0).toUpper().unicode();
        if (code == u'^')
            break;
        switch (code) {
        case u'T': {
            const QString type = line.mid(1, 1).trimmed().toUpper();
            record.type = type.isEmpty() ? QChar() : type.at(0);
            break;
        }
        case u'N':
            try {
                record.refNumber = std::int16_t(FileWholeNumber(line.mid(1), -32768, 32767));
            } catch (const VbError &) {
                BadLine(file, line, QStringLiteral("is a reference line whose reference number is not a whole number"));
            }
            break;
        case u'X':
            record.description = XDescription(line);
            break;
        case u'C': {
            std::int32_t copyNumber = 0;
            try {
                copyNumber = std::int32_t(FileWholeNumber(line.mid(1), std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max()));
            } catch (const VbError &) {
                BadLine(file, line, QStringLiteral("is a copy line whose copy number is not a whole number"));
            }
            if (!Classify(record, copyNumber)) {
                SkipTXFRecord(file);
                dropped = true;
            }
            break;
        }
        case u'$':
        case u'P':
        case u'D': {
            if (!record.rows && !record.statePayment)
                BadLine(file, line,
                        QStringLiteral("is a value line before the record's copy line (the \"C\" line that names "
                                       "which copy of the item the record is)"));
            const QString text = line.mid(1).trimmed();
            QString value = code == u'D' ? StringUtilities::NormalizeDate(text, true) : text;
            bool isAmount = true;
            if (code == u'$') {
                std::optional<DecimalText> amount;
                try {
                    isAmount = AmountOfLine(text, amount);
                } catch (const VbError &) {
                    BadLine(file, line, QStringLiteral("is an amount line whose amount is not a number"));
                }
                // Its decimals as written, so that more than four are refused.
                if (amount)
                    value = PlainDecimalText(*amount, amount->decimals);
            }
            ++record.valueCount;
            if (record.statePayment) {
                std::optional<QString> &slot = code == u'$' ? record.amount : code == u'D' ? record.date : record.state;
                if (!slot)
                    slot = code == u'$' ? text : value;
            } else if (record.valueCount <= 6 && record.reference->FieldIndexes.contains(record.valueCount)) {
                record.values[size_t(record.valueCount)] = value;
                record.written[size_t(record.valueCount)] = text;
                record.fromP[size_t(record.valueCount)] = code == u'P';
                record.fromD[size_t(record.valueCount)] = code == u'D';
                if (code == u'D' && text.isEmpty())
                    record.written[size_t(record.valueCount)] = line.trimmed();
                record.noAmount[size_t(record.valueCount)] = !isAmount;
            }
            break;
        }
        default:
            break;
        }
    }
    return !dropped;
}

// Whether the record is imported, and into which entity and row.
bool TxfRecordApplier::Classify(Record &record, std::int32_t copyNumber)
{
    record.rows = nullptr;
    record.statePayment = false;
    if (record.refNumber == kStateEstimatedPayment) {
        // Each payment is a detail; their summary after them is dropped.
        if (record.type == u'D')
            m_lastDetailRefNumber = record.refNumber;
        else if (record.type == u'S' && m_lastDetailRefNumber == record.refNumber)
            return false;
        record.statePayment = true;
        return true;
    }
    record.reference = m_tables.Reference(record.refNumber);
    if (!record.reference) {
        if (m_report)
            m_report->AddRefNumber(record.refNumber, QStringLiteral("Unknown"));
        return false;
    }
    const TXFReferenceEntry &reference = *record.reference;

    // A reference with a description column takes details and drops their
    // summary; one without takes only summaries. Capital gains take their
    // details (one row per sale) as well: their summary would only add the
    // totals into the first sale.
    const bool takesDetails = reference.DescriptionFieldIndex != -1 || record.refNumber == 321 ||
                              record.refNumber == 323;
    bool drop;
    if (record.type == u'D') {
        drop = !takesDetails;
        m_lastDetailRefNumber = record.refNumber;
    } else if (record.type == u'S') {
        drop = takesDetails && m_lastDetailRefNumber == record.refNumber;
    } else {
        drop = !takesDetails && m_lastDetailRefNumber == record.refNumber;
    }
    if (drop)
        return false;

    record.group = m_tables.Group(reference.GroupID);
    if (!record.group) {
        if (m_report)
            m_report->AddRefNumber(record.refNumber, reference.Description);
        return false;
    }
    GroupRows *rows = Rows(*record.group);
    if (!rows)
        return false;

    const bool detail = record.type == u'D';
    if (reference.TaxClass.isEmpty()) {
        record.entity = copyNumber;
        record.newRow = detail;
    } else {
        TaxClass *taxClass = m_taxClasses.Find(reference.TaxClass);
        if (!taxClass)
            taxClass = &m_taxClasses.Add(reference.TaxClass);
        const TaxClass *sub = TaxClasses::FindSub(*taxClass, reference.SubTaxClass, copyNumber);
        record.newRow = detail;
        if (!sub) {
            sub = &TaxClasses::AddSub(*taxClass, reference.SubTaxClass, copyNumber);
            record.newRow = true;
        }
        record.entity = sub->Entity;
    }
    record.rows = rows;
    return true;
}

// The group's rows, opened on first use; null when its table cannot be read
// (told once).
TxfRecordApplier::GroupRows *TxfRecordApplier::Rows(const FormInfoEntry &group)
{
    const auto known = m_groups.find(group.GroupID);
    if (known != m_groups.end())
        return known->unreadable ? nullptr : &known.value();
    GroupRows &rows = m_groups[group.GroupID];
    try {
        rows.rs = m_db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [Group ID] = ?").arg(FormTable(group.FormNumber)),
                                     dbOpenDynaset, {Variant(group.GroupID)});
        if (rows.rs->FieldCount() < 3)
            throw VbError(3265, QStringLiteral("Item not found in this collection."));
        rows.hasEntity = rows.rs->fieldInfo(2).name.compare(QLatin1String("Entity"), Qt::CaseInsensitive) == 0;
        rows.firstDataColumn = rows.hasEntity ? 3 : 2;
        return &rows;
    } catch (const VbError &error) {
        PassStoreFailure(error);
        rows.rs.reset();
        rows.unreadable = true;
        MsgBox(QStringLiteral("Error opening table Form ") + QString::number(group.FormNumber) +
                   QStringLiteral(".\nGroup ID:  ") + QString::number(group.GroupID) + QLatin1Char('.'),
               vbExclamation);
        return nullptr;
    }
}

TxfRecordApplier::RowIndex &TxfRecordApplier::Index(GroupRows &rows, int column)
{
    const auto known = rows.indexes.find(column);
    if (known != rows.indexes.end())
        return known.value();
    RowIndex &index = rows.indexes[column];
    index.columns = {column};
    if (rows.hasEntity && column != 2)
        index.columns.append(2);
    Recordset &rs = *rows.rs;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            index.rows[KeyOf(index, rs)].insert(rs.Bookmark());
    return index;
}

QString TxfRecordApplier::KeyOf(const RowIndex &index, Recordset &rs)
{
    QString key = FieldText(rs.value(index.columns.first())).toCaseFolded();
    for (int i = 1; i < index.columns.size(); ++i)
        key += kKeySeparator + FieldText(rs.value(index.columns.at(i)));
    return key;
}

QHash<int, QString> TxfRecordApplier::KeysOf(GroupRows &rows)
{
    QHash<int, QString> keys;
    for (auto it = rows.indexes.cbegin(); it != rows.indexes.cend(); ++it)
        keys.insert(it.key(), KeyOf(it.value(), *rows.rs));
    return keys;
}

// Files a saved row under its new keys, out of the ones it had before.
void TxfRecordApplier::Reindex(GroupRows &rows, RecordBookmark bookmark, const QHash<int, QString> &oldKeys)
{
    if (rows.indexes.isEmpty())
        return;
    Recordset &rs = *rows.rs;
    rs.setBookmark(bookmark);
    for (auto it = rows.indexes.begin(); it != rows.indexes.end(); ++it) {
        const auto old = oldKeys.constFind(it.key());
        if (old != oldKeys.constEnd()) {
            auto held = it->rows.find(old.value());
            if (held != it->rows.end()) {
                held->erase(bookmark);
                if (held->empty())
                    it->rows.erase(held);
            }
        }
        it->rows[KeyOf(it.value(), rs)].insert(bookmark);
    }
}

void TxfRecordApplier::CouldNotAssign(const Record &record, const QString &field, const QString &value) const
{
    MsgBox(QStringLiteral("Could not assign value.\nForm:  ") + QString::number(record.group->FormNumber) +
               QStringLiteral("\nGroup ID:  ") + QString::number(record.group->GroupID) +
               QStringLiteral("\nField:  ") + field + QStringLiteral("\nValue:  ") + value,
           vbOKOnly);
}

void TxfRecordApplier::WriteStatePayment(const Record &record)
{
    if (!m_statePayments)
        m_statePayments = std::make_unique<TxfStatePayments>(m_db);
    try {
        if (m_statePayments->Add(record.state.value_or(QString()), record.date.value_or(QString()),
                                 record.amount.value_or(QString())))
            return;
    } catch (const VbError &error) {
        PassStoreFailure(error);
        // One bad payment is told and skipped; the records after it go on.
        MsgBox(QStringLiteral("Could not assign value.\nTable:  State Estimated Payments\nField:  Amount - T\nValue:  ") +
                   record.amount.value_or(QString()),
               vbOKOnly);
        return;
    }
    if (m_report) {
        const TXFReferenceEntry *reference = m_tables.Reference(record.refNumber);
        m_report->AddRefNumber(record.refNumber, reference ? reference->Description : QStringLiteral("Unknown"));
    }
}

// A record's values go into one row of its group: the values are converted
// for their columns, the row is found or made, the values stored (numbers
// added to what the row holds), the reference's fixed values assigned, and
// the row saved.
void TxfRecordApplier::Write(Record &record)
{
    std::array<std::optional<Variant>, 7> converted;
    if (!Convert(record, converted))
        return;
    NameByP(record);
    Placement row = Place(record);
    if (!Store(record, converted, row))
        return;
    if (!row.found)
        Assign(record);
    Save(record, row);
}

int TxfRecordApplier::ValueColumn(const Record &record, int slot) const
{
    return record.values[size_t(slot)].isEmpty() ? -1 : SlotColumn(record, slot);
}

int TxfRecordApplier::SlotColumn(const Record &record, int slot) const
{
    if (!record.reference->FieldIndexes.contains(slot))
        return -1;
    const int column = record.reference->FieldIndexes.value(slot) + record.rows->firstDataColumn;
    return column >= 0 && column < record.rows->rs->FieldCount() ? column : -1;
}

QString TxfRecordApplier::ColumnName(const Record &record, int column)
{
    const Recordset &rs = *record.rows->rs;
    return column >= 0 && column < rs.FieldCount() ? rs.fieldInfo(column).name : QStringLiteral("?");
}

bool TxfRecordApplier::IsNumber(const Record &record, int slot)
{
    // A "P" line's amount is written as an amount line's may be ("$.50000").
    DecimalText amount;
    return record.noAmount[size_t(slot)] || IsFileNumber(record.values[size_t(slot)]) ||
           ParseAmountText(record.values[size_t(slot)], amount);
}

// Each value converted once for its column. A number an amount column
// cannot keep as written (more than four decimals, too large, a comma that
// does not group thousands), or a date line where the amount belongs (the
// record's lines out of their order, its amount line then read for
// another place), is told, and the record skipped before it adds or
// changes a row; another value its column refuses (a text that is no
// number) is told and left out.
bool TxfRecordApplier::Convert(const Record &record, std::array<std::optional<Variant>, 7> &converted) const
{
    const Recordset &rs = *record.rows->rs;
    for (int i = 1; i <= 6; ++i) {
        if (!record.fromD[size_t(i)])
            continue;
        const int column = SlotColumn(record, i);
        if (column >= 0 && rs.fieldInfo(column).type == dbCurrency) {
            CouldNotAssign(record, ColumnName(record, column), record.written[size_t(i)]);
            return false;
        }
    }
    for (int i = 1; i <= 6; ++i) {
        const int column = ValueColumn(record, i);
        if (column < 0)
            continue;
        const int type = rs.fieldInfo(column).type;
        try {
            if (record.noAmount[size_t(i)])
                raiseJetError(JetError::TypeConversion);
            converted[size_t(i)] = FileValue(record.values[size_t(i)], type);
        } catch (const VbError &) {
            CouldNotAssign(record, ColumnName(record, column), record.written[size_t(i)]);
            if (type == dbCurrency && IsNumber(record, i))
                return false;
        }
    }
    return true;
}

// A summary without a description line that names its payer or item in a
// "P" line bound for the description column is that payer's: it adds to
// the row of that name, or makes a row of its own.
void TxfRecordApplier::NameByP(Record &record)
{
    const TXFReferenceEntry &reference = *record.reference;
    if (reference.DescriptionFieldIndex == -1 || record.type == u'D' || !record.description.isEmpty() ||
        !(record.rows->hasEntity || reference.TaxClass.isEmpty()))
        return;
    for (int i = 1; i <= 6; ++i) {
        if (record.fromP[size_t(i)] && !record.values[size_t(i)].isEmpty() &&
            reference.FieldIndexes.value(i, -1) == reference.DescriptionFieldIndex) {
            record.description = record.values[size_t(i)];
            record.newRow = true; // unless the search finds the payer's row
            return;
        }
    }
}

// A detail whose description a row of the group (and entity) holds adds
// to that row: the row is put into editing. None when no row holds it.
std::optional<RecordBookmark> TxfRecordApplier::FindDescribed(const Record &record, QHash<int, QString> &oldKeys)
{
    GroupRows &rows = *record.rows;
    Recordset &rs = *rows.rs;
    const TXFReferenceEntry &reference = *record.reference;
    const int descriptionColumn = reference.DescriptionFieldIndex + rows.firstDataColumn;
    if (descriptionColumn < 0 || descriptionColumn >= rs.FieldCount())
        throw VbError(3265, QStringLiteral("Item not found in this collection."));
    const RowIndex &index = Index(rows, descriptionColumn);
    QString key = record.description.toCaseFolded();
    if (rows.hasEntity)
        key += kKeySeparator + QString::number(record.entity);
    const auto hit = index.rows.constFind(key);
    if (hit == index.rows.constEnd())
        return std::nullopt;
    // Without an Entity column a tax class's entity is the row it added:
    // another entity's row of the same name (the same payer's pension and
    // IRA) is not this record's.
    std::optional<RecordBookmark> row = *hit->begin();
    if (!rows.hasEntity && !reference.TaxClass.isEmpty()) {
        const auto own = rows.addedForEntity.constFind(ClassEntity(record));
        row.reset();
        if (own != rows.addedForEntity.constEnd() && hit->count(*own))
            row = *own;
    }
    if (row) {
        rs.setBookmark(*row);
        oldKeys = KeysOf(rows);
        rs.Edit();
    }
    return row;
}

QString TxfRecordApplier::ClassEntity(const Record &record)
{
    return record.reference->TaxClass.toCaseFolded() + kKeySeparator + QString::number(record.entity);
}

// The row the record writes, put into editing: the row its description
// finds, else the one TakeRow takes, given the record's description.
TxfRecordApplier::Placement TxfRecordApplier::Place(Record &record)
{
    Recordset &rs = *record.rows->rs;
    const bool described = record.reference->DescriptionFieldIndex != -1 && !record.description.isEmpty();
    const int descriptionColumn = record.reference->DescriptionFieldIndex + record.rows->firstDataColumn;
    Placement row;
    row.searched = described && rs.RecordCount() > 0;
    if (row.searched) {
        try {
            row.found = FindDescribed(record, row.oldKeys);
        } catch (const VbError &error) {
            PassStoreFailure(error);
            row.found.reset();
            CouldNotAssign(record, ColumnName(record, descriptionColumn), QStringLiteral("Find:  ") + record.description);
        }
    }
    if (row.found)
        return row;
    TakeRow(record, row);
    if (described) {
        try {
            if (descriptionColumn < 0 || descriptionColumn >= rs.FieldCount())
                throw VbError(3265, QStringLiteral("Item not found in this collection."));
            rs.setValue(descriptionColumn, Variant(record.description));
        } catch (const VbError &) {
            CouldNotAssign(record, ColumnName(record, descriptionColumn), record.description);
        }
    }
    return row;
}

// A row no description found: a new row (a detail, a new entity, an empty
// group), the group's first row (a summary without a tax class) or its
// entity's row. A failure after a search is told with the search; one
// without a search ends the import, but for an entity's row, whose values
// tell what could not be stored.
void TxfRecordApplier::TakeRow(Record &record, Placement &row)
{
    GroupRows &rows = *record.rows;
    Recordset &rs = *rows.rs;
    const FormInfoEntry &group = *record.group;
    auto reportedWhenSearched = [&](const auto &step) {
        try {
            step();
        } catch (const VbError &error) {
            PassStoreFailure(error);
            if (!row.searched)
                throw;
            CouldNotAssign(record,
                           ColumnName(record, record.reference->DescriptionFieldIndex + rows.firstDataColumn),
                           QStringLiteral("Find:  ") + record.description);
        }
    };
    if (rs.RecordCount() == 0 || record.newRow) {
        if (m_report)
            m_report->AddTableNGroup(FormTable(group.FormNumber), group.GroupName, record.entity);
        reportedWhenSearched([&] { AddRow(record, row); });
        return;
    }
    if (record.reference->TaxClass.isEmpty()) {
        reportedWhenSearched([&] {
            rs.MoveFirst();
            EditRow(record, row, rs.Bookmark());
        });
        return;
    }
    std::optional<RecordBookmark> entityRow;
    if (rows.hasEntity) {
        const RowIndex &index = Index(rows, 2);
        const auto hit = index.rows.constFind(QString::number(record.entity));
        if (hit != index.rows.constEnd())
            entityRow = *hit->begin();
    } else if (rows.addedForEntity.contains(ClassEntity(record))) {
        entityRow = rows.addedForEntity.value(ClassEntity(record));
    }
    try {
        if (entityRow)
            EditRow(record, row, *entityRow);
        else
            AddRow(record, row);
    } catch (const VbError &error) {
        PassStoreFailure(error);
    }
}

void TxfRecordApplier::AddRow(const Record &record, Placement &row)
{
    Recordset &rs = *record.rows->rs;
    rs.AddNew();
    row.added = true;
    rs.setValue(QStringLiteral("Group ID"), Variant(record.group->GroupID));
    rs.setValue(QStringLiteral("Group Name"), Variant(record.group->GroupName));
    if (record.rows->hasEntity)
        rs.setValue(QStringLiteral("Entity"), Variant(record.entity));
}

void TxfRecordApplier::EditRow(const Record &record, Placement &row, RecordBookmark bookmark)
{
    Recordset &rs = *record.rows->rs;
    rs.setBookmark(bookmark);
    row.oldKeys = KeysOf(*record.rows);
    rs.Edit();
}

// Numbers add to what the row holds; texts replace it. A sum the store
// cannot keep leaves the row as it was: the record is told and skipped
// (false).
bool TxfRecordApplier::Store(const Record &record, const std::array<std::optional<Variant>, 7> &converted,
                             const Placement &row)
{
    Recordset &rs = *record.rows->rs;
    const int descriptionColumn = record.reference->DescriptionFieldIndex + record.rows->firstDataColumn;
    for (int i = 1; i <= 6; ++i) {
        const int column = ValueColumn(record, i);
        if (column < 0 || !converted[size_t(i)])
            continue;
        const QString &slot = record.values[size_t(i)];
        const Variant &value = *converted[size_t(i)];
        const int type = rs.fieldInfo(column).type;
        try {
            const Variant stored = rs.value(column);
            // The row found by its name keeps the spelling it was first given.
            if (row.found && column == descriptionColumn && slot.compare(FieldText(stored), Qt::CaseInsensitive) == 0)
                continue;
            // An amount adds in any form an amount is written ("1,000", "$5",
            // "(5)"), as it was converted; another number as a file writes one.
            if (!stored.isNull() && IsNumericType(type) && (type == dbCurrency || IsFileNumber(slot)))
                rs.setValue(column, Sum(stored, value, type));
            else
                rs.setValue(column, value);
        } catch (const VbError &error) {
            CouldNotAssign(record, ColumnName(record, column), record.written[size_t(i)]);
            if (type == dbCurrency && error.number() == JetError::NumericOverflow) {
                if (rs.EditMode() != dbEditNone)
                    rs.CancelUpdate();
                return false;
            }
        }
    }
    return true;
}

// The reference's fixed values; an "S" whose column says whose item it is
// makes the client married.
void TxfRecordApplier::Assign(const Record &record)
{
    if (!record.reference->Assignments)
        return;
    Recordset &rs = *record.rows->rs;
    for (const Assignment &assignment : *record.reference->Assignments) {
        const int column = assignment.FieldIndex + record.rows->firstDataColumn;
        if (column < 0 || column >= rs.FieldCount())
            continue;
        const QString name = rs.fieldInfo(column).name;
        try {
            rs.setValue(column, Variant(assignment.Value));
        } catch (const VbError &) {
            CouldNotAssign(record, name, assignment.Value);
            continue;
        }
        if ((name.compare(QLatin1String("TSJ"), Qt::CaseInsensitive) == 0 ||
             name.compare(QLatin1String("TS"), Qt::CaseInsensitive) == 0) &&
            assignment.Value.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            m_marryClient();
    }
}

void TxfRecordApplier::Save(const Record &record, const Placement &row)
{
    GroupRows &rows = *record.rows;
    Recordset &rs = *rows.rs;
    try {
        rs.Update();
    } catch (const VbError &error) {
        PassStoreFailure(error);
        CouldNotAssign(record, QStringLiteral("?"), QStringLiteral("?"));
        if (rs.EditMode() != dbEditNone)
            rs.CancelUpdate();
        return;
    }
    const RecordBookmark saved = row.added ? rs.LastModified() : rs.Bookmark();
    Reindex(rows, saved, row.oldKeys);
    if (row.added && !rows.hasEntity && !record.reference->TaxClass.isEmpty())
        rows.addedForEntity.insert(ClassEntity(record), saved);
}

} // namespace Txf
