#include "PLPrint/ItemValues.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/OwnerKinds.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLPrint/PageFrame.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintText.h"
#include "platform/dao/Database.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QDateTime>
#include <QRegularExpression>

#include <optional>

namespace {

QString TsjName(const PrintJobState &job, const QString &value)
{
    const QString code = value.toUpper();
    if (code == QLatin1String("T"))
        return job.TPFirstName;
    if (code == QLatin1String("S"))
        return job.SPFirstName;
    if (code == QLatin1String("J"))
        return QStringLiteral("Joint");
    if (code == QLatin1String("TJ"))
        return job.TPFirstName + QStringLiteral("/Joint");
    if (code == QLatin1String("TPNAME"))
        return job.TPFirstName + QLatin1Char(' ') + job.TPLastName;
    if (code == QLatin1String("SPNAME"))
        return job.SPFirstName + QLatin1Char(' ') + job.SPLastName;
    return QString();
}

} // namespace

std::optional<QString> NamedText(const PrintJobState &job, const QString &text)
{
    static const QRegularExpression person(QStringLiteral("\\{(TJ|T|S|J)(?:\\|([^}]*))?\\}"));
    if (!text.contains(person))
        return text;
    QString named;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : person.globalMatch(text)) {
        if (!job.Married && !m.hasCaptured(2))
            return std::nullopt;
        named += text.mid(from, m.capturedStart() - from) + (job.Married ? TsjName(job, m.captured(1)) : m.captured(2));
        from = m.capturedEnd();
    }
    return named + text.mid(from);
}

namespace {

// Pairs of code and text, with an optional default at the end; "|" in a
// text prints as a comma. A text naming the client's people serves a
// married client; another client's search goes on to the next pair of the
// code, or to the default.
QString CodeListText(const PrintJobState &job, QString list, const QString &value)
{
    while (true) {
        const QString code = StringUtilities::SplitAtDelimiter(list, QStringLiteral(","));
        if (list.isEmpty())
            return NamedText(job, code).value_or(QString());
        const QString text = StringUtilities::SplitAtDelimiter(list, QStringLiteral(",")).replace(QLatin1Char('|'), QLatin1Char(','));
        if (value.compare(code, Qt::CaseInsensitive) == 0)
            if (const std::optional<QString> named = NamedText(job, text))
                return *named;
    }
}

QString EnumTableText(PrintJobState &job, const QString &spec, const QString &value)
{
    if (value.isEmpty())
        return QString();
    // The client data store's database is the job's client database.
    if (!job.ClientData)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    QString rest = spec;
    const QString state = StringUtilities::SplitAtDelimiter(rest, QStringLiteral("/"));
    auto rs = job.clientDB().OpenRecordset(
        QStringLiteral("SELECT * FROM [Enum Tables]  WHERE [State Code] = ? AND [Table Name] = ? AND [Enum Code] = ?"),
        dbOpenForwardOnly, {Variant(state), Variant(rest), Variant(value)});
    QString text;
    if (!rs->Eof())
        text = rs->value(QStringLiteral("Enum Text")).toString(); // Null raises 94
    rs->Close();
    return text;
}

using OwnerKinds::OwnerKind;

// "Business: " and the owner's name, by the owner's entity.
QString OwnerText(Database &client, const OwnerKind &owner, const Variant &entity)
{
    QString name;
    if (!entity.isNull()) {
        auto rs = client.OpenRecordset(
            QStringLiteral("SELECT [%1] FROM %2 AND [Entity] = ?").arg(QLatin1String(owner.name), QLatin1String(owner.source)),
            dbOpenForwardOnly, {Variant(CLng(entity))});
        if (!rs->Eof() && !rs->value(0).isNull())
            name = CStr(rs->value(0));
        rs->Close();
    }
    return QLatin1String(owner.kind) + QStringLiteral(": ") + name;
}

// The owner of a vehicle list (the [Form 138] 'Allocation' row of that
// entity): its kind and the name its opener's list shows it by.
QString ListOwner(PrintJobState &job, const QString &value)
{
    if (value.trimmed().isEmpty() || !job.ClientData)
        return QString();
    Database &client = job.clientDB();
    auto allocation = client.OpenRecordset(
        QStringLiteral("SELECT [Attachment Code],[Attachment Entity],[Entity] FROM [Form 138] "
                       "WHERE [Group Name] = 'Allocation' AND [Entity] = ?"),
        dbOpenForwardOnly, {Variant(int(Val(value)))});
    if (allocation->Eof()) {
        allocation->Close();
        return QString();
    }
    const int code = allocation->value(0).isNull() ? 0 : CLng(allocation->value(0));
    const Variant attachmentEntity = allocation->value(1);
    const Variant listEntity = allocation->value(2);
    allocation->Close();
    const OwnerKind *owner = OwnerKinds::ByCode(code);
    return owner ? OwnerText(client, *owner, owner->ownEntity ? listEntity : attachmentEntity) : QString();
}

// An item of a list kept for owners of several kinds, each by a field of
// its own (a home of a business, farm or occupation): its owner and the
// text its owner's list shows it by, the list's item text and its place
// there. The token's parts: table / group / item text / field=kind code / ...
QString ItemOwner(PrintJobState &job, const QString &token, const QString &value)
{
    const QStringList parts = token.split(QLatin1Char('/'));
    if (parts.size() < 4 || value.trimmed().isEmpty() || !job.ClientData)
        return QString();
    Database &client = job.clientDB();
    const Variant entity(CLng(Variant(Val(value))));
    for (const QString &kept : parts.mid(3)) {
        const QString field = kept.section(QLatin1Char('='), 0, 0);
        const OwnerKind *owner = OwnerKinds::ByCode(kept.section(QLatin1Char('='), 1).toInt());
        if (!owner)
            continue;
        // The owner's items in table order, as its list shows them.
        auto items = client.OpenRecordset(
            QStringLiteral("SELECT [Entity],[%1] FROM [%2] WHERE [Group Name] = ? AND [%1] = "
                           "(SELECT [%1] FROM [%2] WHERE [Group Name] = ? AND [Entity] = ?)")
                .arg(field, parts[0]),
            dbOpenSnapshot, {Variant(parts[1]), Variant(parts[1]), entity});
        for (int place = 1; !items->Eof(); items->MoveNext(), ++place) {
            if (items->value(0).isNull() || CLng(items->value(0)) != CLng(entity))
                continue;
            const Variant ownerEntity = items->value(1);
            items->Close();
            return OwnerText(client, *owner, ownerEntity) + QStringLiteral(" - ") + parts[2] + QLatin1Char(' ') +
                   QString::number(place);
        }
        items->Close();
    }
    return QString();
}

// A kept fraction as a percentage: as its box shows it ("50", "12.5"), or
// of the complement (1 less the fraction) formatted "##0.00", or written
// as its box shows what was typed.
enum class PercentOf { Value, ComplementFormatted, ComplementAsTyped };

QString PercentText(const QString &value, PercentOf of)
{
    if (!IsNumeric(Variant(value)))
        return QString();
    const double percent = Val(value) * 100;
    if (of == PercentOf::ComplementFormatted)
        return Format(Variant(100 - percent), QStringLiteral("##0.00"));
    return CStr(Variant(of == PercentOf::Value ? percent : 100 - percent));
}

QString Evaluate(PrintJobState &job, const QString &token, const QString &value)
{
    if (token.isEmpty())
        return value;
    if (IsNamed(token, "TSJCode"))
        return TsjName(job, value);
    if (token.contains(QLatin1Char(',')))
        return CodeListText(job, token, value);
    if (IsNamed(token, "StateCode"))
        return Resources::StateFromIndex(Resources::IndexOfState(value, true), false);
    if (IsNamed(token, "2 Digit Year")) {
        if (value.isEmpty())
            return QString();
        return (Val(value) < 5 ? QStringLiteral("20") : QStringLiteral("19")) + value;
    }
    if (IsNamed(token, "DepCode")) {
        if (!job.ClientData)
            return value;
        if (value.trimmed().isEmpty())
            return QString(); // no dependent: a row of a person who is none
        return job.ClientData->DepNameFromNumber(CInt(Variant(Val(value))));
    }
    static const QString substitute = QStringLiteral("[Substitute]");
    if (const qsizetype at = token.indexOf(substitute, 0, Qt::CaseInsensitive); at >= 0)
        return QString(token).replace(at, substitute.size(), value);
    if (token.startsWith(QLatin1String("Format"), Qt::CaseInsensitive))
        return Format(Variant(value), token.mid(6));
    // The complement (1 less the number) formatted: a kept 0.25 of a box
    // where 75 % was typed prints with "-Format0.00%" as 75.00%.
    if (token.startsWith(QLatin1String("-Format"), Qt::CaseInsensitive))
        return IsNumeric(Variant(value)) ? Format(Variant(1 - Val(value)), token.mid(7)) : QString();
    if (IsNamed(token, "Date"))
        return Format(Variant(QDateTime::currentDateTime()), QStringLiteral("mm/dd/yyyy"));
    if (IsNamed(token, "Time"))
        return Format(Variant(QDateTime::currentDateTime()), QStringLiteral("h:nn AM/PM"));
    if (IsNamed(token, "Percent"))
        return PercentText(value, PercentOf::Value);
    if (IsNamed(token, "-Percent"))
        return PercentText(value, PercentOf::ComplementFormatted);
    // A box keeping the complement of what is typed prints what was typed:
    // a kept 0.25 where 75 was typed prints 75.
    if (IsNamed(token, "PercentComplement"))
        return PercentText(value, PercentOf::ComplementAsTyped);
    if (IsNamed(token, "ListOwner"))
        return ListOwner(job, value);
    if (token.startsWith(QLatin1String("ItemOwner:"), Qt::CaseInsensitive))
        return ItemOwner(job, token.mid(10), value);
    if (token.startsWith(QLatin1String("EnumTable:"), Qt::CaseInsensitive))
        return EnumTableText(job, token.mid(10), value);
    if (IsNamed(token, "StreetApt"))
        return job.StreetLine;
    if (IsNamed(token, "CityStateZip"))
        return job.CityLine;
    if (IsNamed(token, "BothNames"))
        return job.BothNames;
    for (int line = 1; line <= 5; ++line)
        if (IsNamed(token, QStringLiteral("FirmLine%1").arg(line).toLatin1().constData()))
            return job.FirmLines[line - 1];
    if (IsNamed(token, "ProgramName"))
        return job.BrandelMode ? QStringLiteral("Quorrel Organizer") : QStringLiteral("2001 Pelory");
    if (IsNamed(token, "ProgramName1"))
        return QString();
    if (IsNamed(token, "FolvaneTM"))
        return job.BrandelMode ? QString() : QStringLiteral("TM");
    if (IsNamed(token, "BrandelTM"))
        return job.BrandelMode ? QStringLiteral("TM") : QString();
    return value;
}

} // namespace

QString GetEnumValue(PrintJobState &job, const QString &token, const QString &value)
{
    job.PushContext(QStringLiteral("GetEnumValue"));
    const QString text = Evaluate(job, token, value);
    job.PopContext();
    return text;
}
