// The recall file of the open client database for the accountant's tax
// system: the data prepared for export, then every form, the form 279
// other data, the K-1s, the remaining other data and the notes.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/StopCheck.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/interchange/ImageValueCodec.h"
#include "PLGlobal/interchange/RecallFormat.h"
#include "PLGlobal/interchange/RecallOutput.h"
#include "PLGlobal/interchange/RecallWriter.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {

// One entity of a form to write.
struct WrittenEntity {
    std::int16_t form = 0;
    std::int32_t entity = 0;
    std::int32_t parentForm = 0;
    std::int32_t parentEntity = 0;
};

// A step whose failure is not a reason to stop: error 3034 (a transaction
// committed or rolled back without one) is passed over.
template <typename Step>
void Passing3034(Step &&step)
{
    // A 3034 ends the step where it was raised, so what follows inside that step is left undone
    // while the caller goes on. Other VbErrors are thrown on unchanged.
    try {
        step();
    } catch (const VbError &error) {
        if (error.number() != 3034)
            throw;
    }
}

std::int32_t LongOf(const Variant &value)
{
    return value.isNull() || value.isEmpty() ? 0 : CLng(Variant(Val(value)));
}

// The forms to write: form tables in catalogue order, then forms that have
// an alias table, then state forms without a table (as negative numbers).
QList<std::int16_t> FormList(Database &db)
{
    QList<std::int16_t> forms;
    static const QRegularExpression formTable(QStringLiteral("^Form (\\d+)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const TableDef &table : db.TableDefs()) {
        const QRegularExpressionMatch match = formTable.match(table.Name());
        if (match.hasMatch())
            forms << std::int16_t(match.captured(1).toInt());
    }
    auto append = [&](const QString &sql, int sign) {
        auto rs = db.OpenRecordset(sql, dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            const auto form = std::int16_t(LongOf(rs->value(0)));
            // Both signs are checked, so a form is listed once: with a table [Form 45] already in
            // as 45, a [State Form Info] row for 45 adds no -45.
            if (!forms.contains(form) && !forms.contains(std::int16_t(-form)))
                forms << std::int16_t(sign * form);
        }
        rs->Close();
    };
    append(QStringLiteral("SELECT DISTINCT [Form Number] FROM [Form Info] WHERE NOT ISNULL([Alias Form Number])"), 1);
    append(QStringLiteral("SELECT [Form Number] FROM [State Form Info]"), -1);
    return forms;
}

// The entities of form n's table, numbered first where the writer numbers
// them: unnumbered rows of forms 271 and 311, and the rows of a child table
// per parent.
QList<WrittenEntity> EntityList(CClientData &store, Database &db, std::int16_t form, const QString &tableName)
{
    const QString table = SqlQuoteName(tableName);
    const TableDef def = db.TableDefs(tableName);
    auto nameAt = [&](int p) { return p < def.FieldCount() ? def.Fields(p).Name() : QString(); };
    auto is = [](const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
    QList<WrittenEntity> list;

    // The position of the key columns decides the kind of table: [Parent Entity] as the fourth
    // column makes a child table, [Entity] as the third a table with its own entities, and with
    // neither the whole table is one entity. WriteFormEntity counts on the same layouts when it
    // skips 5, 3 or 2 key columns.
    if (!is(nameAt(3), "Parent Entity")) {
        if (!is(nameAt(2), "Entity")) {
            list << WrittenEntity{form, 0, 0, 0};
            return list;
        }
        // Rows without an entity get new ones, each its own (form 311's
        // all entity 1): written as entity 0 they would go out with every
        // row of the table, each value a box off (an asset's sale beside
        // form 192's casualty events).
        {
            // The number is fetched once and counted on here: with 4 as the next one, three blank
            // rows get 4, 5 and 6, while on form 311 all three get 1.
            std::int32_t next = form == 311 ? 1 : store.GetNextNumber(form, QStringLiteral("Entity"));
            auto rs = db.OpenRecordset(QStringLiteral("SELECT [Entity] FROM ") + table +
                                           QStringLiteral(" WHERE [Entity] Is Null OR VAL([Entity]) = 0"),
                                       dbOpenDynaset);
            for (; !rs->Eof(); rs->MoveNext()) {
                rs->Edit();
                rs->setValue(0, next);
                rs->Update();
                if (form != 311)
                    ++next;
            }
            rs->Close();
        }
        // The union brings in entities that have only [Other Data] boxes and drops repeats: 1 and
        // 2 in the table with 2 and 3 there give 1, 2 and 3. It runs after the numbering so that
        // the new entities are listed.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Entity] FROM ") + table +
                                       QStringLiteral(" UNION SELECT Entity FROM [Other Data] WHERE [Form] = ") +
                                       QString::number(form),
                                   dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            list << WrittenEntity{form, LongOf(rs->value(0)), 0, 0};
        rs->Close();
        return list;
    }

    // A child table: one entity per parent.
    const QString parents = QStringLiteral("SELECT DISTINCT [Parent Form],[Parent Entity],[Entity] FROM ") + table;
    // Sets the entity on all rows of one parent, numbered or not. The record must come from the
    // parents query, whose first two columns are the parent form and the parent entity.
    auto setEntity = [&](const Variant &entity, Recordset &parent) {
        db.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET [Entity] = ? WHERE [Parent Form] = ? AND "
                                                                      "[Parent Entity] = ?"),
                   {entity, parent.value(0), parent.value(1)});
    };
    // Parents that already have a number go first, so their rows without one take it over. A
    // parent with rows at 3 and 0 ends with 3 on both and no longer turns up in the second query.
    // If a parent has several numbers, the last one read stays.
    auto numbered = db.OpenRecordset(parents + QStringLiteral(" WHERE VAL([Entity]) > 0"), dbOpenSnapshot);
    for (; !numbered->Eof(); numbered->MoveNext())
        setEntity(numbered->value(2), *numbered);
    numbered->Close();
    // Read after the first pass, then counted up here for the parents that are still at 0.
    std::int32_t next = store.GetNextNumber(form, QStringLiteral("Entity"));
    auto unnumbered = db.OpenRecordset(parents + QStringLiteral(" WHERE VAL([Entity]) = 0"), dbOpenSnapshot);
    for (; !unnumbered->Eof(); unnumbered->MoveNext())
        setEntity(Variant(next++), *unnumbered);
    unnumbered->Close();
    // Only tables that keep asset numbers get new ones.
    bool hasAssets = false;
    for (int p = 0; p < def.FieldCount(); ++p)
        hasAssets = hasAssets || is(def.Fields(p).Name(), "Asset Number");
    if (hasAssets) {
        std::int32_t asset = store.GetNextNumber(form, QStringLiteral("Asset Number"));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Asset Number] FROM ") + table +
                                       QStringLiteral(" WHERE ISNULL([Asset Number])"),
                                   dbOpenDynaset);
        for (; !rs->Eof(); rs->MoveNext()) {
            rs->Edit();
            rs->setValue(0, asset++);
            rs->Update();
        }
        rs->Close();
    }
    // The parents are read again because the passes above changed the stored entities, and the
    // list has to carry the numbers now in the table. The columns come as parent form, parent
    // entity, entity, hence the indexes 2, 0, 1.
    auto rs = db.OpenRecordset(parents, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        list << WrittenEntity{form, LongOf(rs->value(2)), LongOf(rs->value(0)), LongOf(rs->value(1))};
    rs->Close();
    return list;
}

// The lines of one form 279 section: boxes 30, 36, 42 and 48 first.
QString Form279Lines(Recordset &rows)
{
    using namespace RecallFormat;
    // Differs from BoxLine in keeping a leading zero and in always writing the two blanks. Box 30
    // with value 5 gives ".30  5" and CR LF; a key that is not a number also gets the marker.
    auto line = [](Recordset &row) {
        const QString box = ImageValueCodec::ImageValueText(row.value(QStringLiteral("Box")));
        QString text = BoxLead + box + QStringLiteral("  ") + ImageValueCodec::ImageValueText(row.value(QStringLiteral("Value")));
        if (!IsNumberKey(box))
            text += TextBoxMarker;
        return text + CrLf;
    };
    static const QStringList first{QStringLiteral("30"), QStringLiteral("36"), QStringLiteral("42"),
                                   QStringLiteral("48")};
    QString lines;
    for (const QString &box : first) {
        rows.FindFirst(QStringLiteral("[Box] = ") + SqlQuoteText(box));
        if (!rows.NoMatch())
            lines += line(rows);
    }
    // The searches above moved the current record, so the second run has to start from the top
    // again. With no records there is no first one to move to, which DAO treats as an error.
    if (rows.RecordCount() > 0)
        rows.MoveFirst();
    for (; !rows.Eof(); rows.MoveNext()) {
        const double number = Val(ImageValueCodec::ImageValueText(rows.value(QStringLiteral("Box"))));
        if (number != 30 && number != 36 && number != 42 && number != 48)
            lines += line(rows);
    }
    return lines;
}

// A run told to stop ends the file between two of its sections, which
// goes unwritten.
struct Stopped {};

void StopIfAsked()
{
    // Stopped is not a VbError, so neither Passing3034 nor the error report takes it: it goes up
    // to WriteRecallFile, which returns false without a message.
    if (StopCheck::Asked())
        throw Stopped{};
}

void ReportWriteFailure(const QString &target, int line, const VbError &error)
{
    Utility::BusyCursor(3);
    ReportProcedureError(QStringLiteral("An error occurred attempting to write file ") + target +
                             QStringLiteral(".\nLine #:  ") + QString::number(line),
                         QStringLiteral("WriteRecallFile"), error);
    Utility::BusyCursor(2);
}

} // namespace

// Prepares the data in the database itself, then writes the sections in a fixed order with one
// sheet number running through them. The result is true only when the output was committed; a
// failed split pass, a stop or an error gives false. The step marks in the variable line tell the
// error report how far the run had come.
bool CClientData::WriteRecallFile(const QString &destination, const QString &extension, bool updateProgressPerForm)
{
    Utility::BusyCursor(1);
    const QString name = StringUtilities::FileNameFromPath(m_fileName);
    const QString type = extension.isEmpty() ? QStringLiteral("t1i") : extension;
    QString target;
    if (!destination.isEmpty()) {
        target = destination.endsWith(QLatin1Char('/')) ? destination : destination + QLatin1Char('/');
        target += StringUtilities::ChangeExtension(name, type);
    } else {
        target = StringUtilities::ChangeExtension(m_fileName, type);
    }
    const QString shown = updateProgressPerForm ? name.toUpper() : QStringLiteral("...");
    auto progress = [this](int percent) {
        emit ProgressChanged(percent);
        QCoreApplication::processEvents();
    };
    // Each return below is preceded by this, which resets the progress and the status text; a new
    // early return needs it too.
    auto finish = [this] {
        emit ProgressChanged(0);
        emit StatusChanged(QString());
        Utility::BusyCursor(0);
    };

    emit StatusChanged(QStringLiteral("Preparing file ") + shown);
    int line = 5;
    try {
        Database &db = CurrentDatabase();
        m_formInfo.Invalidate();
        Passing3034([&] { LoadFormInfo(); });
        emit PreExportProcessingNeeded(this);
        // A pass that fails has said so and undone itself; the file is not
        // written from half-prepared data.
        if (!SplitSocSec()) {
            finish();
            return false;
        }
        Passing3034([&] { RenumberSocSecGroups(); });
        if (!SplitInterest() || !SplitDividend()) {
            finish();
            return false;
        }

        line = 6;
        progress(7);
        StopIfAsked();
        // The output is opened only now, after the preparation, so a failed pass ends the run
        // without having opened it.
        RecallOutput output(target);
        output.Open();
        emit StatusChanged(QStringLiteral("Writing file ") + shown);
        RecallWriter writer(*this, db, output);
        // Counts sections over the whole file, not per form: a form that puts out three sheets
        // from 1 leaves 4 for the next.
        std::int16_t sheet = 1;
        std::int16_t lastShown = 1;
        QList<std::int16_t> written;
        auto showSheet = [&](int form) {
            if (updateProgressPerForm && sheet != lastShown) {
                emit StatusChanged(QStringLiteral("Processing ") + name.toUpper() + QStringLiteral(", Form ") +
                                   QString::number(form) + QStringLiteral(", Sheet ") + QString::number(sheet));
                lastShown = sheet;
            }
        };

        line = 8;
        QList<std::int16_t> forms;
        Passing3034([&] { forms = FormList(db); });
        line = 9;
        for (int i = 0; i < forms.size(); ++i) {
            StopIfAsked();
            // Runs from above 7 to 89: with four forms the second gives 2 / 4 * 82 + 7 = 48 and
            // the last 89, just below the 90 set after the loop.
            progress(int(std::nearbyint(double(i + 1) / forms.size() * 82 + 7)));
            const std::int16_t entry = forms[i];
            // Wrapped form by form, so a 3034 costs the rest of that form and the next one still
            // gets its turn.
            Passing3034([&] {
                QVector<FormInfoEntry> info{FormInfoEntry{}};
                if (entry < 0) {
                    const auto form = std::int16_t(-entry);
                    std::int32_t entity = 0, parentForm = 0, parentEntity = 0;
                    // Without a table name no rows are read, and the parent stays 0, so the header
                    // has no parent lines; entity 0 goes out as 1.
                    writer.WriteFormEntity(QString(), form, info, sheet, entity, parentForm, parentEntity);
                    written << form;
                    showSheet(form);
                    return;
                }
                std::int16_t alias = 0;
                FindFormInfo(entry, alias, info, QString(), true);
                // An alias changes only where the rows are read. If form 45 has alias 40, its rows
                // come from [Form 40], but the sections carry 45, since EntityList is given entry.
                const std::int16_t tableForm = alias != 0 ? alias : entry;
                const QString tableName = QStringLiteral("Form ") + QString::number(tableForm);
                written << tableForm;
                for (WrittenEntity &e : EntityList(*this, db, entry, tableName)) {
                    StopIfAsked();
                    writer.WriteFormEntity(tableName, e.form, info, sheet, e.entity, e.parentForm, e.parentEntity);
                    showSheet(entry);
                }
            });
        }

        line = 10;
        progress(90);
        line = 11;
        Passing3034([&] {
            // The stored [Sheet] only separates the groups; the header gets the running number
            // instead, which is counted up here because WriteRecallEntityHeader does not do it.
            auto groups = db.OpenRecordset(QStringLiteral("SELECT DISTINCT [Form], [Sheet], [Entity], [Parent Form], "
                                                          "[Parent Entity] FROM [Other Data] WHERE [Form] = 279"),
                                           dbOpenSnapshot);
            for (; !groups->Eof(); groups->MoveNext()) {
                StopIfAsked();
                writer.WriteRecallEntityHeader(int(LongOf(groups->value(0))), LongOf(groups->value(2)), sheet,
                                               LongOf(groups->value(3)), LongOf(groups->value(4)));
                auto rows = db.OpenRecordset(QStringLiteral("SELECT * FROM [Other Data] WHERE [Form] = ? AND "
                                                            "[Sheet] = ? AND [Entity] = ?"),
                                             dbOpenSnapshot, {groups->value(0), groups->value(1), groups->value(2)});
                output.Write(Form279Lines(*rows));
                rows->Close();
                ++sheet;
            }
            groups->Close();
        });

        line = 12;
        StopIfAsked();
        Passing3034([&] { writer.WriteK1(sheet); });
        // Entered so that the pass over the remaining other data leaves these forms out; the notes
        // have their own step after it.
        written << 271 << 272 << 273 << 185 << 120 << 140 << std::int16_t(RecallFormat::NotesForm);

        line = 13;
        Passing3034([&] {
            auto rest = db.OpenRecordset(QStringLiteral("SELECT DISTINCT [Form], [Entity], [Parent Form], "
                                                        "[Parent Entity] FROM [Other Data] WHERE [Form] <> 279"),
                                         dbOpenSnapshot);
            const int count = rest->RecordCount();
            for (int i = 1; !rest->Eof(); rest->MoveNext(), ++i) {
                StopIfAsked();
                progress(int(std::nearbyint(double(i) / count * 9 + 91)));
                const auto form = std::int16_t(LongOf(rest->value(0)));
                // The form is not added to written here, because its next entity is a further
                // record and would then be dropped.
                if (!written.contains(form)) {
                    QVector<FormInfoEntry> info{FormInfoEntry{}};
                    std::int32_t entity = LongOf(rest->value(1)), parentForm = 0, parentEntity = 0;
                    writer.WriteFormEntity(QString(), form, info, sheet, entity, parentForm, parentEntity);
                }
                showSheet(form);
            }
            rest->Close();
        });

        line = 14;
        StopIfAsked();
        Passing3034([&] { writer.WriteRecallNotes(); });
        line = 15;
        StopIfAsked();
        // The end line goes out last and Commit follows it, so a stop or an error before this
        // point returns without committing.
        output.Write(RecallFormat::EndLine + RecallFormat::CrLf);
        output.Commit();
    } catch (const Stopped &) {
        finish();
        return false;
    } catch (const RecallOutput::Failed &failure) {
        ReportWriteFailure(target, line, failure.error);
        finish();
        return false;
    } catch (const VbError &error) {
        ReportWriteFailure(target, line, error);
        finish();
        return false;
    }
    finish();
    return true;
}

