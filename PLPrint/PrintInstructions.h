#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What an item of the print definitions asks of the page layout besides
// drawing its text: its role, kept in the Enum column where a value token
// would stand, and the row it prints beside, kept in the Caption column of a
// data item. The definitions' builder writes them and the page layout reads
// them through this type alone.
struct PrintInstruction {
    enum class Role {
        None,
        Title,         // the page's title
        Heading,       // printed only where one of the items it heads printed
        ColumnHeading, // the same, above a column
        Caption,       // a group's caption, drawn on the lines that have a row
        FilledCaption, // a group's caption, drawn beside a row that fills its field
        RowHeading,    // a row's value over its block, drawn where another value of the row prints
    };
    enum class Beside {
        Always,
        FilledField, // a value printed only on rows that fill another field
        CaptionOf,   // the caption a row chooses for that field's value
    };
    // An item a heading heads: its group's Group ID and its field.
    struct Head {
        int group = 0;
        QString field;

        QString Key() const { return PrintInstruction::Key(QString::number(group), field); }
    };

    Role role = Role::None;
    // A value's token; a filled caption's: drawn only where its value prints by it.
    QString valueToken;
    // A filled caption's other fields (last year's twin, the person printed
    // in a dependent's place): drawn too where one of them is filled (and,
    // with a token in `alsoTokens`, prints by it).
    QStringList alsoFields, alsoTokens;
    // A heading's items; none: it heads what always prints.
    QList<Head> heads;
    // Items of which one must print too (this year's heading: last year's
    // column beside it); none: no further condition.
    QList<Head> besides;
    Beside beside = Beside::Always;
    QString field; // the field of a Beside other than Always

    PrintInstruction() = default;
    // An item printing its value by a token, or an item of that role.
    PrintInstruction(const QString &valueToken) : valueToken(valueToken) {}
    PrintInstruction(Role role, const QString &valueToken = QString()) : role(role), valueToken(valueToken) {}
    // A heading of those items.
    PrintInstruction(Role role, const QList<Head> &heads) : role(role), heads(heads) {}
    // A filled caption drawn where its field (by `valueToken`) or one of
    // `alsoFields` (by its token in `alsoTokens`, by place, which holds no
    // '|', '=' or ':'; none: any value) holds a value that prints.
    static PrintInstruction FilledAny(const QStringList &alsoFields, const QStringList &alsoTokens = {},
                                      const QString &valueToken = QString())
    {
        PrintInstruction filled(Role::FilledCaption, valueToken);
        filled.alsoFields = alsoFields;
        filled.alsoTokens = alsoTokens;
        return filled;
    }

    // An item a heading heads, by its group and field, as the page layout keeps those drawn.
    static QString Key(const QString &group, const QString &field)
    {
        return (group + QLatin1Char('/') + field).toLower();
    }

    // From an item's Enum and Caption.
    static PrintInstruction Read(const QString &token, const QString &caption)
    {
        PrintInstruction read;
        const auto is = [&](const char *name) { return token.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        const QString name = token.section(QLatin1Char(':'), 0, 0);
        const bool heading = name.compare(QLatin1String("Heading"), Qt::CaseInsensitive) == 0,
                   column = name.compare(QLatin1String("ColumnHeading"), Qt::CaseInsensitive) == 0;
        if (is("Title")) {
            read.role = Role::Title;
        } else if (heading || column) {
            read.role = heading ? Role::Heading : Role::ColumnHeading;
            // "ColumnHeading:heads" or "ColumnHeading:heads^besides", each key "group/field" and '|' between keys
            const QStringList lists = token.mid(name.size() + 1).toLower().split(QLatin1Char('^'));
            for (QList<Head> *heads : {&read.heads, &read.besides})
                for (const QString &key : lists.value(heads == &read.heads ? 0 : 1).split(QLatin1Char('|'), Qt::SkipEmptyParts))
                    *heads << Head{key.section(QLatin1Char('/'), 0, 0).toInt(), key.section(QLatin1Char('/'), 1)};
        } else if (is("Caption")) {
            read.role = Role::Caption;
        } else if (is("RowHeading")) {
            read.role = Role::RowHeading;
        } else if (token.startsWith(FilledCaptionOrPrefix(), Qt::CaseInsensitive)) {
            // "field=token|field:own token"
            read.role = Role::FilledCaption;
            const QString rest = token.mid(FilledCaptionOrPrefix().size());
            const qsizetype own = rest.indexOf(QLatin1Char(':'));
            if (own >= 0)
                read.valueToken = rest.mid(own + 1);
            for (const QString &also : rest.left(own).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                read.alsoFields << also.section(QLatin1Char('='), 0, 0);
                read.alsoTokens << also.section(QLatin1Char('='), 1);
            }
        } else if (is("FilledCaption") || token.startsWith(FilledCaptionPrefix(), Qt::CaseInsensitive)) {
            read.role = Role::FilledCaption;
            read.valueToken = token.mid(FilledCaptionPrefix().size());
        } else {
            read.valueToken = token;
        }
        if (caption.startsWith(BesidePrefix(), Qt::CaseInsensitive)) {
            read.beside = Beside::FilledField;
            read.field = caption.mid(BesidePrefix().size());
        } else if (caption.startsWith(CaptionOfPrefix(), Qt::CaseInsensitive)) {
            read.beside = Beside::CaptionOf;
            read.field = caption.mid(CaptionOfPrefix().size());
        }
        return read;
    }

    // The item's Enum.
    QString Enum() const
    {
        if (!heads.isEmpty()) {
            const auto keys = [](const QList<Head> &list) {
                QStringList keys;
                for (const Head &head : list)
                    keys << head.Key();
                return keys.join(QLatin1Char('|'));
            };
            return RoleName() + QLatin1Char(':') + keys(heads) + (besides.isEmpty() ? QString() : QLatin1Char('^') + keys(besides));
        }
        if (!alsoFields.isEmpty()) {
            QStringList also;
            for (qsizetype i = 0; i < alsoFields.size(); ++i)
                also << (alsoTokens.value(i).isEmpty() ? alsoFields[i] : alsoFields[i] + QLatin1Char('=') + alsoTokens[i]);
            return FilledCaptionOrPrefix() + also.join(QLatin1Char('|')) +
                   (valueToken.isEmpty() ? QString() : QLatin1Char(':') + valueToken);
        }
        if (role == Role::FilledCaption && !valueToken.isEmpty())
            return FilledCaptionPrefix() + valueToken;
        return role == Role::None ? valueToken : RoleName();
    }

    // The Caption of a data item printed beside `field` in that way.
    static QString Caption(Beside beside, const QString &field)
    {
        switch (beside) {
        case Beside::FilledField:
            return BesidePrefix() + field;
        case Beside::CaptionOf:
            return CaptionOfPrefix() + field;
        case Beside::Always:
            break;
        }
        return QString();
    }

private:
    QString RoleName() const
    {
        switch (role) {
        case Role::Title:
            return QStringLiteral("Title");
        case Role::Heading:
            return QStringLiteral("Heading");
        case Role::ColumnHeading:
            return QStringLiteral("ColumnHeading");
        case Role::Caption:
            return QStringLiteral("Caption");
        case Role::FilledCaption:
            return QStringLiteral("FilledCaption");
        case Role::RowHeading:
            return QStringLiteral("RowHeading");
        case Role::None:
            break;
        }
        return QString();
    }
    static QString FilledCaptionPrefix() { return QStringLiteral("FilledCaption:"); }
    static QString FilledCaptionOrPrefix() { return QStringLiteral("FilledCaptionOr:"); }
    static QString BesidePrefix() { return QStringLiteral("Beside:"); }
    static QString CaptionOfPrefix() { return QStringLiteral("Caption of:"); }
};
