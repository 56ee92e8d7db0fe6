// The boxes of one recall entity written into the client database.

#include "PLGlobal/interchange/RecallEntityApplier.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/interchange/FileValue.h"
#include "PLGlobal/interchange/ImageValueCodec.h"
#include "PLGlobal/interchange/RecallFormat.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/JetErrors.h"
#include "platform/dao/StoredValue.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <algorithm>

namespace {

// The engine's data type conversion error.
constexpr int kTypeConversion = 3421;

// The bound is tested first, so asking for a column past the end of a short table answers false
// instead of reading a field that is not there.
bool IsNamed(const Recordset &rs, int position, const char *name)
{
    return position < rs.FieldCount() &&
           rs.fieldInfo(position).name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The storage size of a field of this type, as the engine reports it.
int FieldSize(int type)
{
    // Only the error text of ReportError uses these sizes. A type not listed, such as a long text,
    // shows as 0.
    switch (type) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    case dbText: return 255;
    default: return 0;
    }
}

// <125> is an amount of -125; <125 likewise. None when anything but blanks
// follows the closing bracket (<5>9): that value is no amount.
std::optional<QString> BracketedNegative(const QString &value)
{
    if (!value.startsWith(QLatin1Char('<')))
        return std::nullopt;
    // For <125> the bracket closes at index 4, so the three characters between the brackets give
    // -125; for <125 everything after the opening bracket is taken. The result begins with a minus
    // sign, so a second call on it finds no bracket. That keeps the retry in Guarded from going
    // round more than once.
    const qsizetype close = value.indexOf(QLatin1Char('>'));
    if (close < 0)
        return QLatin1Char('-') + value.mid(1);
    if (!value.mid(close + 1).trimmed().isEmpty())
        return std::nullopt;
    return QLatin1Char('-') + value.mid(1, close - 1);
}

// #N/A and the like: a mark of no value, which holds no digit. A value
// such as #5 holds one and is no mark.
bool IsNoValueMark(const QString &value)
{
    // A lone # counts as a mark too, since it holds no digit.
    return value.startsWith(QLatin1Char('#')) &&
           std::none_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// The database and the form table are kept by reference and must outlive this object.
RecallEntityApplier::RecallEntityApplier(Database &database, const FormInfoTable &formInfo,
                                         std::function<bool()> isMarried)
    : m_database(database), m_formInfo(formInfo), m_isMarried(std::move(isMarried))
{
}

RecallEntityApplier::~RecallEntityApplier()
{
    // ApplyRecallEntity leaves its form tables open here for later entities, so this is where they
    // are closed.
    for (const std::shared_ptr<Recordset> &table : std::as_const(m_tables))
        table->Close();
}

int RecallEntityApplier::IndexInList(const QString &list, const QString &item)
{
    // Empty items keep their place in the split list: in "12,,14" box 14 is at 2. FieldPosition
    // turns that index into a column, so dropping empty items would shift every box after them
    // into the wrong field.
    return IndexInList(list.split(QLatin1Char(',')), item);
}

int RecallEntityApplier::IndexInList(const QStringList &items, const QString &item)
{
    // Case folding keeps the length: only items of the same length can match.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].size() == item.size() && items[i].compare(item, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The step must read value through its reference, because a retry runs the whole step again with
// the repaired text. A VbError ends here and the caller is not told, so callers look at what the
// step left behind, such as an unset optional or the recordset's edit mode. Other exception types
// pass through.
void RecallEntityApplier::Guarded(QString &value, const QString &box, const std::function<void()> &step)
{
    for (;;) {
        try {
            step();
            return;
        } catch (const VbError &error) {
            if (error.number() == kTypeConversion) {
                if (const std::optional<QString> negative = BracketedNegative(value)) {
                    // The repaired text stays in the caller's variable after the retry, so later
                    // steps with the same value see -125 and not <125>.
                    value = *negative;
                    continue;
                }
                if (IsNoValueMark(value))
                    return;
            }
            ReportError(error, box, value);
            return;
        }
    }
}

// Reads m_entity, so a guarded step may only run while an entity is being applied. Whether m_table
// is set picks the layout: with a table the field and its size are shown, without one the entity's
// header numbers.
void RecallEntityApplier::ReportError(const VbError &error, const QString &box, const QString &value)
{
    if (!LibraryState::DebugMode())
        return;
    const RecallEntity &e = *m_entity;
    const QString length = QString::number(value.size());
    QString text = QStringLiteral("Error occurred on: \t");
    if (m_table) {
        int size = 0;
        for (int i = 0; i < m_table->FieldCount(); ++i)
            if (m_table->fieldInfo(i).name == m_fieldName)
                size = FieldSize(m_table->fieldInfo(i).type);
        text += QStringLiteral("Form\t= ") + QString::number(e.Form) + QLatin1Char('\n') +
                QStringLiteral("\t\tField\t= ") + m_fieldName + QLatin1Char('\n') +
                QStringLiteral("\t\tFL\t= {") + QString::number(size) + QStringLiteral("}\n") +
                QStringLiteral("\t\tBox\t= ") + box + QLatin1Char('\n') +
                QStringLiteral("\t\tValue\t= {") + value + QStringLiteral("}\n") +
                QStringLiteral("\t\tVL\t= {") + length + QStringLiteral("}\n\n");
    } else {
        text += QStringLiteral("Other Data Form\t= ") + QString::number(e.Form) + QLatin1Char('\n') +
                QStringLiteral("\t\tSheet\t\t= ") + QString::number(e.Sheet) + QLatin1Char('\n') +
                QStringLiteral("\t\tEntity\t\t= ") + QString::number(e.Entity) + QLatin1Char('\n') +
                QStringLiteral("\t\tParent Form\t= ") + QString::number(e.ParentForm) + QLatin1Char('\n') +
                QStringLiteral("\t\tParent Entity\t= ") + QString::number(e.ParentEntity) + QLatin1Char('\n') +
                QStringLiteral("\t\tBox\t\t= ") + box + QLatin1Char('\n') +
                QStringLiteral("\t\tValue\t\t= {") + value + QStringLiteral("}\n") +
                QStringLiteral("\t\tVL\t\t= {") + length + QStringLiteral("}\n\n");
    }
    text += QStringLiteral("  ** Please report this error to the Pelory Group ** ");
    MsgBox(text, vbCritical | vbOKOnly,
           QStringLiteral("ERROR CREATING DATABASE (Error ") + QString::number(error.number()) + QLatin1Char(':') +
               error.description() + QLatin1Char(')'));
}

std::optional<Variant> RecallEntityApplier::Converted(const QString &box, QString &value, int fieldType,
                                                      std::optional<VbError> &refusal)
{
    // Guarded may turn <abc> into -abc before the value is finally refused. The text as written is
    // kept so that the message names what stands in the file.
    const QString written = value;
    std::optional<Variant> converted;
    Guarded(value, box, [&] {
        try {
            converted = FileValue(value, fieldType);
        } catch (const VbError &error) {
            // Repaired or dropped by Guarded; anything else is refused.
            if (error.number() != kTypeConversion || (!BracketedNegative(value) && !IsNoValueMark(value)))
                refusal = error;
            // Guarded has to see the error as well: it does the repair and the retry, or drops the
            // mark.
            throw;
        }
    });
    if (refusal)
        value = written;
    // A blank is no value: it leaves a number, date or amount as it was.
    if (converted && converted->isNull() && !StoredValue::isTextType(fieldType))
        return std::nullopt;
    return converted;
}

namespace {

// Why a file's value cannot be kept by a field of the type.
QString WhyRefused(const VbError &error, int fieldType)
{
    // An overflow on an amount field also covers too many decimals, so the wording names both
    // causes. A fieldType of 0, passed when the box has no column, gets the general wording.
    if (error.number() == JetError::NumericOverflow)
        return fieldType == dbCurrency ? QStringLiteral("has more than four decimals or is too large an amount")
                                       : QStringLiteral("is too large for its field");
    return fieldType == dbCurrency ? QStringLiteral("is no amount") : QStringLiteral("does not fit its field");
}

} // namespace

void RecallEntityApplier::NotImported(const QString &box, const QString &value, const QString &why,
                                      const QString &lostWithIt)
{
    const RecallEntity &e = *m_entity;
    // The four texts go into one arg call, which fills their places in a single pass. With chained
    // calls, a value holding %4 would itself be taken for a place to fill.
    m_notImported << QStringLiteral("Form %1, entity %2, box %3: '%4' %5; %6.")
                         .arg(e.Form)
                         .arg(e.Entity)
                         .arg(box, value, why, lostWithIt);
}

void RecallEntityApplier::NotImported(const QString &box, const QString &value, const VbError &error, int fieldType,
                                      const QString &lostWithIt)
{
    NotImported(box, value, WhyRefused(error, fieldType), lostWithIt);
}

bool RecallEntityApplier::WroteGroup(int form, const QString &groupName) const
{
    // m_tableForm holds the alias form where there is one, so ask with that number and not with
    // the one in the file. It is 0 for an entity that has no form table.
    if (form != m_tableForm)
        return false;
    // The names compared are those of the form table's rows, without the S- that WriteFormBox may
    // put before the stored group name.
    for (const int row : m_writtenRows)
        if (m_rows[row].GroupName.compare(groupName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

// What makes sections one entity: their form and entity, their parent.
QString EntityKey(const RecallEntity &entity)
{
    // The sheet is left out of the key, so sections of one entity on different sheets share it.
    // The slashes keep 1/23 apart from 12/3.
    return QStringLiteral("%1/%2/%3/%4").arg(entity.Form).arg(entity.Entity).arg(entity.ParentForm).arg(entity.ParentEntity);
}

} // namespace

void RecallEntityApplier::LeaveOutUnreadable(const QVector<RecallEntity> &entities)
{
    // This needs a pass of its own before anything is applied: the unreadable line may stand in a
    // later section, when earlier sections of the same entity would already be written.
    for (const RecallEntity &entity : entities)
        if (!entity.UnreadLines.isEmpty())
            m_unreadEntities.insert(EntityKey(entity));
}

// The boxes are taken in two passes. The first converts the boxes that belong to a form row and
// notes the refusals; the second writes, so a row with one refused value never gets a partial
// record. Boxes without a row go to the state payments or to [Other Data]. The payments are
// written last, once all their boxes have been read.
void RecallEntityApplier::ApplyRecallEntity(const RecallEntity &entity)
{
    // A section left out only because of another section's bad line has no lines of its own to
    // name, so it adds no message here.
    if (!entity.UnreadLines.isEmpty() || m_unreadEntities.contains(EntityKey(entity))) {
        for (const RecallEntity::UnreadLine &line : entity.UnreadLines)
            m_notImported << QStringLiteral("Form %1, entity %2, line %3: '%4' is no box line as the file writes "
                                            "one (a box, two blanks and its value); nothing of entity %2 of form "
                                            "%1 was imported.")
                                 .arg(entity.Form)
                                 .arg(entity.Entity)
                                 .arg(line.number)
                                 .arg(line.text);
        return;
    }
    // Points to the caller's entity for the length of this call only; both later exits clear it.
    m_entity = &entity;
    m_table.reset();
    m_tableForm = 0;
    m_writtenRows.clear();
    m_fieldName.clear();
    // The file numbers its sections in one run; the sheet-keeping form's
    // loose boxes belong on the entity's own sheets.
    m_otherDataSheet = entity.Sheet;
    if (entity.Form == RecallFormat::SheetKeepingForm) {
        const QString key =
            QStringLiteral("%1/%2/%3").arg(entity.Entity).arg(entity.ParentForm).arg(entity.ParentEntity);
        // A new key starts at 0, so an entity's first section takes sheet 1 and its second sheet
        // 2, whatever sheet numbers the file gives. The counts last as long as this object, so all
        // sections of a file must go through the same one.
        m_otherDataSheet = ++m_sectionsOfEntity[key];
    }
    std::int16_t alias = 0;
    m_formInfo.FindFormInfo(entity.Form, alias, m_rows, QString(), true);
    // One place for each row, empty until that row's record has been saved; WriteFormBox uses it
    // to find the record again.
    m_records = QVector<std::optional<RecordBookmark>>(m_rows.size());
    // The split lists are stored under the file's form number, not the alias, because the rows
    // were looked up by that number.
    auto boxes = m_rowBoxesOfForm.constFind(entity.Form);
    if (boxes == m_rowBoxesOfForm.constEnd()) {
        QVector<QStringList> split;
        for (const FormInfoEntry &row : std::as_const(m_rows))
            split << row.BoxNumbers.split(QLatin1Char(','));
        boxes = m_rowBoxesOfForm.insert(entity.Form, split);
    }
    m_rowBoxes = *boxes;
    const int form = alias != 0 ? alias : entity.Form;
    if (alias != 0 && entity.Form >= 180 && entity.Form <= 184)
        m_isFacsimile = true;

    QString none;
    // Row 0 is never matched to a box, so a single row or none means the form has no table of its
    // own. Such an entity is written whole as a K-1 if its facts can be read; otherwise m_table
    // stays empty and its boxes go on to the state payments or [Other Data].
    if (m_rows.size() <= 1) {
        std::optional<K1Facts> k1;
        Guarded(none, QString(), [&] { k1 = ReadK1Facts(); });
        if (k1) {
            WriteK1Entity(*k1);
            m_entity = nullptr;
            return;
        }
    } else {
        // Only records added here are written: the table is opened once,
        // without its rows.
        m_tableForm = form;
        m_table = m_tables.value(form);
        if (!m_table) {
            Guarded(none, QString(), [&] {
                m_table = m_database.OpenRecordset(QStringLiteral("SELECT * FROM [Form ") + QString::number(form) +
                                                       QStringLiteral("] WHERE 1 = 0"),
                                                   dbOpenDynaset);
                // Reached only when the opening succeeded. After a failure nothing is stored, and
                // the next entity of the form tries to open the table again.
                m_tables.insert(form, m_table);
            });
        }
        // The number of key columns before the first box column: group name and group ID, then the
        // entity, then the parent entity and parent form. With 5 keys, the third box of a row's
        // list (index 2) is column 7.
        m_keyCount = 2;
        if (m_table && IsNamed(*m_table, 3, "Parent Entity"))
            m_keyCount = 5;
        else if (m_table && IsNamed(*m_table, 2, "Entity"))
            m_keyCount = 3;
    }

    std::optional<StateFacts> state;
    if (entity.Form >= 3501 && entity.Form <= 8799)
        Guarded(none, QString(), [&] { state = ReadStateFacts(); });

    // The boxes of the form's rows are judged before any is written: a row
    // one of whose values cannot be stored is left out whole.
    const int count = int(entity.Boxes.size());
    // Cut or padded to one value for each box, so the index of a box is good for its value too. It
    // is a copy because judging and writing may change the texts.
    QStringList values = entity.Values.mid(0, count);
    while (values.size() < count)
        values << QString();
    QList<int> rowOf(count, 0);
    QList<std::optional<Variant>> stored(count);
    QList<std::pair<int, VbError>> refusals; // box index, why
    for (int i = 0; i < count; ++i) {
        rowOf[i] = FormRow(entity.Boxes[i]);
        if (rowOf[i] == 0)
            continue;
        std::optional<VbError> refusal;
        // An empty result without a refusal is a dropped value: the box is skipped but the rest of
        // its row is still written.
        stored[i] = JudgeFormBox(rowOf[i], entity.Boxes[i], values[i], refusal);
        if (refusal)
            refusals.append({i, *refusal});
    }
    QList<int> refusedRows;
    for (const auto &[i, error] : std::as_const(refusals)) {
        refusedRows << rowOf[i];
        NameRefusedRow(i, error, rowOf, values);
    }

    for (int i = 0; i < count; ++i) {
        const QString &box = entity.Boxes[i];
        // A form whose table cannot be opened keeps its boxes as other data.
        if (rowOf[i] != 0) {
            if (stored[i] && !refusedRows.contains(rowOf[i]))
                WriteFormBox(rowOf[i], box, *stored[i], values[i]);
            // A box that has a form row never falls through to [Other Data], not even when its
            // value was dropped or refused.
            continue;
        }
        if (state && TakeStateBox(*state, box, values[i]))
            continue;
        WriteOtherData(box, values[i]);
    }
    // The last row's record is still pending and needs m_table, so it must be saved before the
    // pointer is let go. The table itself stays open in m_tables.
    SaveRecord();
    m_table.reset();
    if (state && state->payments && !state->refused)
        NameUnpaid(*state);
    // Tested again because NameUnpaid can change the facts and rule the payments out.
    if (state && state->payments && !state->refused)
        WriteStatePayments(*state);
    m_entity = nullptr;
}

// Names the refused value of box i and the other boxes of its row.
void RecallEntityApplier::NameRefusedRow(int i, const VbError &error, const QList<int> &rowOf, const QStringList &values)
{
    // The other boxes are listed so the user can enter the whole row by hand. With boxes 12, 13
    // and 14 beside the refused one the text reads "its row, with boxes 12, 13 and 14, was not
    // imported"; with none it is "its row was not imported".
    const RecallEntity &e = *m_entity;
    QStringList others;
    for (int j = 0; j < rowOf.size(); ++j)
        if (j != i && rowOf[j] == rowOf[i])
            others << e.Boxes[j];
    QString with;
    if (!others.isEmpty()) {
        const QString last = others.takeLast();
        with = (others.isEmpty() ? QStringLiteral(", with box ") + last
                                 : QStringLiteral(", with boxes ") + others.join(QStringLiteral(", ")) +
                                       QStringLiteral(" and ") + last) +
               QLatin1Char(',');
    }
    const int position = FieldPosition(rowOf[i], e.Boxes[i]);
    NotImported(e.Boxes[i], values[i], error, position < m_table->FieldCount() ? m_table->fieldInfo(position).type : 0,
                QStringLiteral("its row") + with + QStringLiteral(" was not imported"));
}

int RecallEntityApplier::FormRow(const QString &box) const
{
    // With no open table no box has a row. Code that gets a row other than 0 may therefore use
    // m_table without a test.
    if (!m_table)
        return 0;
    // Starts at 1 because 0 is the answer for no row. A box listed in two rows goes to the first.
    for (int row = 1; row < m_rows.size(); ++row)
        if (IndexInList(m_rowBoxes[row], box) >= 0)
            return row;
    return 0;
}

int RecallEntityApplier::FieldPosition(int row, const QString &box) const
{
    // Valid only for a row that FormRow gave for this box. A box not in the list would yield -1
    // and so point at the last key column.
    return m_keyCount + IndexInList(m_rowBoxes[row], box);
}

std::optional<Variant> RecallEntityApplier::JudgeFormBox(int row, const QString &box, QString &value,
                                                         std::optional<VbError> &refusal)
{
    const Recordset &rs = *m_table;
    const int position = FieldPosition(row, box);
    // Set before the conversion so that an error report can name the field.
    m_fieldName = position < rs.FieldCount() ? rs.fieldInfo(position).name : QString();
    // A paragraph's text without the line break that opens it.
    if (value.startsWith(QLatin1Char('\r')))
        value = value.mid(2);
    // The column's name decides, not its type, so a text column with "date" anywhere in its name
    // is reformatted too: 1/5/2024 becomes 01/05/2024. Values shorter than six characters, such as
    // 1/5, go on to the conversion as written.
    if (m_fieldName.contains(QLatin1String("Date"), Qt::CaseInsensitive) && value.size() >= 6 &&
        IsDate(Variant(value)))
        value = Format(CDate(Variant(value)), QStringLiteral("mm/dd/yyyy"));
    return Converted(box, value, position < rs.FieldCount() ? rs.fieldInfo(position).type : 0, refusal);
}

// Boxes of one row that follow each other are written into its record
// before it is saved once.
void RecallEntityApplier::WriteFormBox(int row, const QString &box, const Variant &stored, QString &value)
{
    Recordset &rs = *m_table;
    const RecallEntity &e = *m_entity;
    const int position = FieldPosition(row, box);
    m_fieldName = position < rs.FieldCount() ? rs.fieldInfo(position).name : QString();
    if (m_editedRow != row) {
        // Moving to another row saves the previous row's record first, as the recordset can edit
        // only one at a time.
        SaveRecord();
        // Noted before the record is begun, so WroteGroup also counts a row whose write then
        // fails.
        if (!m_writtenRows.contains(row))
            m_writtenRows << row;
        Guarded(value, box, [&] {
            // Boxes may come back to an earlier row: for rows 1, 2, 1 the third box reopens the
            // first record instead of adding another. If the first save failed there is no
            // bookmark, and a new record is begun.
            if (m_records[row]) {
                rs.setBookmark(*m_records[row]);
                rs.Edit();
                return;
            }
            rs.AddNew();
            rs.setValue(QStringLiteral("Proformaed"), true);
        });
        // Neither Edit nor AddNew took effect. m_editedRow stays at -1, so this box is skipped and
        // the next box of the row tries again.
        if (rs.EditMode() == dbEditNone)
            return;
        m_editedRow = row;
        if (rs.EditMode() == dbEditAdd) {
            // Keys are set only on a new record, since a reopened one already has them. Each has
            // its own guard, so one that fails does not keep the others from being set.
            Guarded(value, box, [&] { rs.setValue(1, m_rows[row].GroupID); });
            Guarded(value, box, [&] { rs.setValue(0, m_rows[row].GroupName); });
            if (IsNamed(rs, 2, "Entity"))
                Guarded(value, box, [&] { rs.setValue(2, e.Entity); });
            if (m_keyCount == 5) {
                Guarded(value, box, [&] { rs.setValue(3, e.ParentEntity); });
                Guarded(value, box, [&] { rs.setValue(4, e.ParentForm); });
            }
        }
    }
    // The record is saved only after later boxes have been looked at, so the last box written is
    // remembered for SaveRecord's error report.
    m_editedBox = box;
    Guarded(value, box, [&] { rs.setValue(position, stored); });
    if (m_fieldName.compare(QLatin1String("FS"), Qt::CaseInsensitive) == 0) {
        Guarded(value, box, [&] {
            // The stored field is read back, and an S in it renames the record's group, for
            // example from Unemployment to S-Unemployment. The group name in column 0 must already
            // be set at this point.
            if (FieldText(rs.value(position)).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
                rs.setValue(0, QStringLiteral("S-") + FieldText(rs.value(0)));
        });
    }
}

void RecallEntityApplier::SaveRecord()
{
    if (m_editedRow < 0)
        return;
    // Cleared before the save, so a failed record is not taken for one still being written.
    const int row = std::exchange(m_editedRow, -1);
    Recordset &rs = *m_table;
    // Read now because Update ends the edit and the mode with it.
    const bool added = rs.EditMode() == dbEditAdd;
    QString none;
    Guarded(none, m_editedBox, [&] {
        try {
            rs.Update();
        } catch (...) {
            // Without this the recordset would stay in edit mode, and the check after the next
            // AddNew or Edit could mistake the failed record for a new one.
            rs.CancelUpdate();
            throw;
        }
        // Only an added record needs its bookmark taken; a reopened one was found through the
        // bookmark already held.
        if (added)
            m_records[row] = rs.LastModified();
    });
}

void RecallEntityApplier::WriteOtherData(const QString &box, QString value)
{
    const RecallEntity &e = *m_entity;
    // Both inserts share one guard: if the paragraph cannot be stored, no [Other Data] row is
    // written that would point to it.
    Guarded(value, box, [&] {
        if (value.startsWith(QLatin1Char('\r'))) {
            QString paragraph = value.mid(2);
            ImageValueCodec::EncodeImageValue(paragraph);
            m_database.Execute(QStringLiteral("INSERT INTO [Paragraphs] ([Form],[Entity],[Box],[Sheet],[Paragraph]) "
                                              "VALUES (?,?,?,?,?)"),
                               {Variant(int(e.Form)), Variant(e.Entity), Variant(box), Variant(int(m_otherDataSheet)),
                                Variant(paragraph)});
            // The [Other Data] row keeps this mark in place of the text, which stands in
            // [Paragraphs] under the same form, entity, box and sheet.
            value = QStringLiteral("p~");
        }
        m_database.Execute(QStringLiteral("INSERT INTO [Other Data] ([Form],[Sheet],[Entity],[Parent Form],"
                                          "[Parent Entity],[Box],[Value]) VALUES (?,?,?,?,?,?,?)"),
                           {Variant(int(e.Form)), Variant(int(m_otherDataSheet)), Variant(e.Entity),
                            Variant(e.ParentForm), Variant(e.ParentEntity), Variant(box), Variant(value)});
    });
}
