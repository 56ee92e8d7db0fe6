#pragma once

// The entries the entry gate judges, one of each kind, with the cases the
// tests of their ways out share: the boxes of a panel over [Form 900]
// (dates of both masks, an SSN, an EIN, a percent and an amount of 0 to
// 365), a grid's and a sheet's date cells, and for each kind a value typed
// and stored first, a refused entry and a second one typed over it.

#include "Categories/formkit/FormSpec.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PercentBox.h"
#include "platform/dao/TableDef.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vector>

namespace EntryCases {

enum DateKind { ShortBox, FullBox, GridDate, SheetMDY, SheetMD, SheetMY, SheetMDYFull, SsnBox, EinBox, ShareBox,
                DaysBox };

inline const char *KindName(DateKind kind)
{
    static const char *names[] = {"box mm/dd/yy", "box mm/dd/yyyy", "grid date cell", "sheet M/D/Y cell",
                                  "sheet M/D cell", "sheet M/Y cell", "sheet M/D/Y cell of four-digit years",
                                  "SSN box", "EIN box", "percent box", "amount box of 0 to 365"};
    return names[kind];
}

inline bool IsBox(DateKind kind)
{
    return kind == ShortBox || kind == FullBox || kind >= SsnBox;
}

// The data control of the boxes: [Form 900]'s one row, made as the form loads.
inline FormKit::DataControlSpec BoxData()
{
    return {.name = "dta", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Sample'", .checkRecord = true};
}

// A panel's boxes, one of each kind, and a text box (txtNote) between them,
// kept in data control "dta" over [Form 900].
inline std::vector<FormKit::ControlSpec> BoxControls()
{
    using FormKit::Kind;
    return {{.name = "sidtShort", .kind = Kind::Date, .data = "dta", .field = "Short", .tag = "I0",
             .caption = "Short:", .dateStyle = FormKit::DateStyle::Short},
            {.name = "sidtFull", .kind = Kind::Date, .data = "dta", .field = "Full", .tag = "I0", .caption = "Full:"},
            {.name = "txtNote", .kind = Kind::Text, .data = "dta", .field = "Note", .tag = "I0", .caption = "Note:"},
            {.name = "sinbSSN", .kind = Kind::Number, .data = "dta", .field = "SSN", .tag = "I0", .caption = "SSN:"},
            {.name = "sinbEIN", .kind = Kind::Number, .data = "dta", .field = "EIN", .tag = "I0", .caption = "EIN:",
             .numberStyle = 1},
            {.name = "sipcShare", .kind = Kind::Percent, .data = "dta", .field = "Share", .tag = "I0",
             .caption = "Share:"},
            {.name = "sicrDays", .kind = Kind::Currency, .data = "dta", .field = "Days", .tag = "I0",
             .caption = "Days:", .amount = {.limits = {.min = 0, .max = 365}}}};
}

// [Form 900]'s fields for those boxes.
inline QList<FieldSpec> BoxFields()
{
    return {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Short", dbDate}, {"Full", dbDate},
            {"Note", dbText},       {"SSN", dbText},         {"EIN", dbText},   {"Share", dbDouble},
            {"Days", dbCurrency}};
}

// The stored value of that kind's field, as text.
inline QString StoredSql(DateKind kind)
{
    static const char *sql[] = {
        "SELECT Format([Short], 'mm/dd/yyyy') FROM [Form 900]",
        "SELECT Format([Full], 'mm/dd/yyyy') FROM [Form 900]",
        "SELECT Format([Paid], 'mm/dd/yyyy') FROM [Form 902] ORDER BY [Group ID]",
        "SELECT Format([MDY], 'mm/dd/yyyy') FROM [Form 900]",
        "SELECT [MD] FROM [Form 900]",
        "SELECT [MY] FROM [Form 900]",
        "SELECT Format([MDY], 'mm/dd/yyyy') FROM [Form 900]",
        "SELECT [SSN] FROM [Form 900]",
        "SELECT [EIN] FROM [Form 900]",
        "SELECT [Share] & '' FROM [Form 900]",
        "SELECT [Days] & '' FROM [Form 900]",
    };
    return QString::fromLatin1(sql[kind]);
}

// The text box the keys of a box of that kind go to, on a window holding
// BoxControls().
inline TextBox *BoxText(const QWidget *window, DateKind kind)
{
    switch (kind) {
    case ShortBox:
    case FullBox:
        if (auto *box = window->findChild<DateBox *>(QLatin1String(kind == ShortBox ? "sidtShort" : "sidtFull")))
            return box->DateTextBox();
        return nullptr;
    case SsnBox:
    case EinBox:
        if (auto *box = window->findChild<NumberBox *>(QLatin1String(kind == SsnBox ? "sinbSSN" : "sinbEIN")))
            return box->NumberTextBox();
        return nullptr;
    case ShareBox:
        if (auto *box = window->findChild<PercentBox *>(QStringLiteral("sipcShare")))
            return box->EditTextBox();
        return nullptr;
    case DaysBox:
        if (auto *box = window->findChild<CurrencyBox *>(QStringLiteral("sicrDays")))
            return box->EditTextBox();
        return nullptr;
    default:
        return nullptr;
    }
}

// A click into a box, and the keys that clear what it holds before typing:
// a date's digits are typed over from its start, an amount's text is
// selected so the keys replace it, and a number's digits are deleted first.
inline void ClickToType(TextBox *text, DateKind kind)
{
    const bool selected = kind == ShareBox || kind == DaysBox;
    const bool deleted = kind == SsnBox || kind == EinBox;
    // An amount's edit box stands out of sight until the box is entered.
    QWidget *target = selected ? text->parentWidget() : text;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    // The keys go where the click put the focus (on an X display once the
    // window system has given the window the keyboard).
    (void)QTest::qWaitFor([text] { return QApplication::focusWidget() == text; }, 2000);
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    QTest::keyClick(focus, Qt::Key_Home);
    if (selected || deleted)
        QTest::keyClick(focus, Qt::Key_End, Qt::ShiftModifier);
    if (deleted)
        QTest::keyClick(focus, Qt::Key_Delete);
}

// Each kind with a value typed and stored first, a refused entry and a
// second one typed over it; a box also with a newer value it takes.
struct Refusal {
    DateKind kind;
    const char *before; // typed and stored first
    const char *shownBefore;
    const char *bad;
    const char *worse;  // typed over the refused entry
    const char *stored; // `before` as stored
    const char *newer = nullptr; // a box's: typed and taken, not saved
    const char *newerShown = nullptr;
};

inline const QList<Refusal> &Refusals()
{
    static const QList<Refusal> refusals{
        {ShortBox, "121501", "12/15/01", "13452001", "12012010", "12/15/2001", "030201", "03/02/01"},
        {FullBox, "12152001", "12/15/2001", "13452001", "12012010", "12/15/2001", "03022001", "03/02/2001"},
        {GridDate, "121501", "12/15/01", "13452001", "02302001", "12/15/2001"},
        {SheetMDY, "121501", "12/15/01", "13452001", "02302001", "12/15/2001"},
        {SheetMD, "1215", "12/15", "1345", "0230", "12/15"},
        {SheetMY, "1201", "12/01", "1301", "0001", "12/01"},
        {SsnBox, "123456789", "123-45-6789", "12345", "9", "123-45-6789", "987654321", "987-65-4321"},
        {EinBox, "123456789", "12-3456789", "1234", "9", "12-3456789", "987654321", "98-7654321"},
        {ShareBox, "25", "25", "150", "500", "0.25", "30", "30"},
        {DaysBox, "100", "100", "400", "999", "100", "200", "200"},
    };
    return refusals;
}

} // namespace EntryCases
