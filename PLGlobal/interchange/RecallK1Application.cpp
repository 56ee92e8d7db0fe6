// Recall entities of the K-1 forms written into [K-1 Data] and [K-1 Data2]:
// forms 185, 120 and 140 for partnerships, S corporations and estates, and
// forms 271 to 273 for a K-1 of any kind, through the boxes that
// [K-1 Form Info] names for each field.

#include "PLGlobal/interchange/RecallEntityApplier.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"

namespace {

bool SameText(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A field of [K-1 Form Info] with its box and the box of its prior-year twin.
struct K1Field {
    QString name;
    QString box;
    QString twinBox;
};

} // namespace

std::optional<RecallEntityApplier::K1Facts> RecallEntityApplier::ReadK1Facts()
{
    const RecallEntity &e = *m_entity;
    switch (e.Form) {
    case 185: return K1Facts{QStringLiteral("1065"), QStringLiteral("P")};
    case 120: return K1Facts{QStringLiteral("1120S"), QStringLiteral("S")};
    case 140: return K1Facts{QStringLiteral("1041"), QStringLiteral("E")};
    case 271: {
        const int at = e.Boxes.indexOf(QStringLiteral("30"));
        return K1Facts{QStringLiteral("K-1"), at < 0 ? QString() : e.Values.value(at)};
    }
    case 272:
    case 273: {
        auto rs = m_database.OpenRecordset(QStringLiteral("SELECT [Code] FROM [K-1 Data] WHERE [Entity] = ?"),
                                           dbOpenForwardOnly, {Variant(e.Entity)});
        std::optional<K1Facts> facts;
        if (!rs->Eof())
            facts = K1Facts{QStringLiteral("K-1"), FieldText(rs->value(0))};
        rs->Close();
        return facts;
    }
    default: return std::nullopt;
    }
}

void RecallEntityApplier::WriteK1Entity(const K1Facts &facts)
{
    const RecallEntity &e = *m_entity;
    QString family = facts.formText;
    if (SameText(family, "K-1"))
        family += SameText(facts.code, "P")   ? QStringLiteral(" 1065")
                  : SameText(facts.code, "S") ? QStringLiteral(" 1120S")
                                              : QStringLiteral(" 1041");
    const QString boxColumn = QLatin1Char('[') + family + QStringLiteral(" Box]");
    const QString twinColumn = QLatin1Char('[') + family + QStringLiteral(" Box - P]");

    QString none;
    QList<K1Field> fields;
    Guarded(none, QString(), [&] {
        auto lookup = m_database.OpenRecordset(
            QStringLiteral("SELECT [Field Name],") + boxColumn + QLatin1Char(',') + twinColumn +
                QStringLiteral(" FROM [K-1 Form Info] WHERE [") + facts.formText +
                QStringLiteral(" Form] = ? AND (NOT ISNULL(") + boxColumn + QStringLiteral(") OR NOT ISNULL(") +
                twinColumn + QStringLiteral("))"),
            dbOpenSnapshot, {Variant(int(e.Form))});
        for (; !lookup->Eof(); lookup->MoveNext())
            fields << K1Field{FieldText(lookup->value(0)), FieldText(lookup->value(1)), FieldText(lookup->value(2))};
        lookup->Close();
    });

    auto asOtherData = [&] {
        for (int i = 0; i < e.Boxes.size(); ++i)
            WriteOtherData(e.Boxes[i], e.Values.value(i));
    };
    std::shared_ptr<Recordset> record;
    Guarded(none, QString(), [&] {
        record = m_database.OpenRecordset(
            QStringLiteral("SELECT [K-1 Data].*,[K-1 Data2].* FROM [K-1 Data] INNER JOIN [K-1 Data2] ON "
                           "[K-1 Data].Entity = [K-1 Data2].Entity WHERE [K-1 Data].[Entity] = ?"),
            dbOpenDynaset, {Variant(e.Entity)});
    });
    if (!record)
        return asOtherData();
    // A K-1 of another kind under this number: its boxes are kept as other
    // data. A section of this K-1 adds to it, whatever sheet it carries: the
    // pages of a K-1 come on sheets of their own.
    if (!record->Eof() &&
        FieldText(record->value(QStringLiteral("Form"))).compare(facts.formText, Qt::CaseInsensitive) != 0) {
        record->Close();
        return asOtherData();
    }

    // The field of each box, and its value for the field: judged before the
    // K-1 is taken up, so that a value it cannot keep leaves it as it was.
    const int count = int(e.Boxes.size());
    QStringList fieldOf, values;
    QList<int> typeOf;
    QList<std::optional<Variant>> stored;
    QList<std::pair<int, VbError>> refusals;
    for (int i = 0; i < count; ++i) {
        const QString &box = e.Boxes[i];
        QString field;
        if (!(e.Form == 271 && box == QLatin1String("30"))) {
            for (const K1Field &f : fields)
                if (f.twinBox.compare(box, Qt::CaseInsensitive) == 0) {
                    field = f.name + QStringLiteral(" - P");
                    break;
                }
            if (field.isEmpty())
                for (const K1Field &f : fields)
                    if (f.box.compare(box, Qt::CaseInsensitive) == 0) {
                        field = f.name;
                        break;
                    }
        }
        int type = 0;
        if (!field.isEmpty())
            Guarded(none, box, [&] { type = record->Fields(field).Type(); });
        fieldOf << field;
        typeOf << type;
        values << e.Values.value(i);
        std::optional<VbError> refusal;
        stored << (field.isEmpty() ? std::nullopt : Converted(box, values[i], type, refusal));
        if (refusal)
            refusals.append({i, *refusal});
    }
    if (!refusals.isEmpty()) {
        for (const auto &[i, error] : std::as_const(refusals))
            NotImported(e.Boxes[i], values[i], error, typeOf[i],
                        QStringLiteral("its K-1, with all its boxes, was not imported"));
        record->Close();
        return;
    }

    Guarded(none, QString(), [&] {
        if (!record->Eof()) {
            record->Edit();
            return;
        }
        record->AddNew();
        record->setValue(QStringLiteral("[K-1 Data].[Entity]"), e.Entity);
        record->setValue(QStringLiteral("[K-1 Data2].[Entity]"), e.Entity);
        record->setValue(QStringLiteral("Form"), facts.formText);
        record->setValue(QStringLiteral("Code"), facts.code);
        record->setValue(QStringLiteral("Sheet"), int(e.Sheet));
        record->setValue(QStringLiteral("Proformaed"), true);
        record->setValue(QStringLiteral("Check Mark"), 1);
    });
    if (record->EditMode() == dbEditNone) {
        record->Close();
        return asOtherData();
    }

    for (int i = 0; i < count; ++i) {
        const QString &box = e.Boxes[i];
        if (e.Form == 271 && box == QLatin1String("30"))
            continue;
        if (fieldOf[i].isEmpty())
            WriteOtherData(box, values[i]);
        else if (stored[i])
            Guarded(values[i], box, [&] { record->setValue(fieldOf[i], *stored[i]); });
    }
    Guarded(none, QString(), [&] {
        try {
            record->Update();
        } catch (...) {
            record->CancelUpdate();
            throw;
        }
    });
    record->Close();
}
