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
        Heading,       // printed only above something printed before the next heading
        ColumnHeading, // printed only above a value printed in its column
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
    Beside beside = Beside::Always;
    QString field; // the field of a Beside other than Always

    // From an item's Enum and Caption.
    static PrintInstruction Read(const QString &token, const QString &caption)
    {
        PrintInstruction read;
        const auto is = [&](const char *name) { return token.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        if (is("Title"))
            read.role = Role::Title;
        else if (is("Heading"))
            read.role = Role::Heading;
        else if (is("ColumnHeading"))
            read.role = Role::ColumnHeading;
        else if (is("Caption"))
            read.role = Role::Caption;
        else if (is("FilledCaption") || token.startsWith(FilledCaptionPrefix(), Qt::CaseInsensitive)) {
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
    static QString BesidePrefix() { return QStringLiteral("Beside:"); }
    static QString CaptionOfPrefix() { return QStringLiteral("Caption of:"); }
};
