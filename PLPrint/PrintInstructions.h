#pragma once

#include <QString>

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
    };
    enum class Beside {
        Always,
        FilledField, // a value printed only on rows that fill another field
        CaptionOf,   // the caption a row chooses for that field's value
    };

    Role role = Role::None;
    // A filled caption's value token: drawn only where its value prints by it.
    QString valueToken;
    // A filled caption's other fields (last year's twin, the person printed
    // in a dependent's place): drawn too where one of them is filled (and,
    // with a token in `alsoTokens`, prints by it).
    QStringList alsoFields, alsoTokens;
    // A heading's items, each by its group and field (Key); none: it heads
    // what always prints.
    QStringList heads;
    Beside beside = Beside::Always;
    QString field; // the field of a Beside other than Always

    // An item a heading heads: its group's Group ID and its field.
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
            const QString heads = token.mid(name.size() + 1);
            read.heads = heads.toLower().split(QLatin1Char('|'), Qt::SkipEmptyParts);
        } else if (is("Caption")) {
            read.role = Role::Caption;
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

    // The Enum of a heading of the items of those keys.
    static QString HeadingToken(Role role, const QStringList &heads)
    {
        return Token(role) + (heads.isEmpty() ? QString() : QLatin1Char(':') + heads.join(QLatin1Char('|')));
    }

    // The Enum of an item of that role (a value token where it has none).
    static QString Token(Role role, const QString &valueToken = QString())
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
            return valueToken.isEmpty() ? QStringLiteral("FilledCaption") : FilledCaptionPrefix() + valueToken;
        case Role::None:
            break;
        }
        return valueToken;
    }

    // The Enum of a filled caption drawn where its field or one of `alsoFields` is filled
    // and prints by its token (`valueToken` its own; `alsoTokens`, by place, theirs, which
    // hold no '|', '=' or ':').
    static QString FilledAny(const QStringList &alsoFields, const QStringList &alsoTokens = {},
                             const QString &valueToken = QString())
    {
        QStringList also;
        for (qsizetype i = 0; i < alsoFields.size(); ++i)
            also << (alsoTokens.value(i).isEmpty() ? alsoFields[i] : alsoFields[i] + QLatin1Char('=') + alsoTokens[i]);
        return FilledCaptionOrPrefix() + also.join(QLatin1Char('|')) +
               (valueToken.isEmpty() ? QString() : QLatin1Char(':') + valueToken);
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
    static QString FilledCaptionPrefix() { return QStringLiteral("FilledCaption:"); }
    static QString FilledCaptionOrPrefix() { return QStringLiteral("FilledCaptionOr:"); }
    static QString BesidePrefix() { return QStringLiteral("Beside:"); }
    static QString CaptionOfPrefix() { return QStringLiteral("Caption of:"); }
};
