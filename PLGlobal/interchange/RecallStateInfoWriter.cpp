// The state tax facts and estimated payments of a state form, added to the
// sheets of its entity: per person (taxpayer, spouse, joint) a sheet, four
// payments a sheet.

#include "PLGlobal/interchange/RecallWriter.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/interchange/ImageValueCodec.h"
#include "PLGlobal/interchange/StatePaymentAmount.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"

#include <array>

namespace {

// Carries one state form's payments, facts and applied overpayments from the database onto the
// sheets of its entity, opening further sheets where needed. The form's [State Form Info] row says
// which box takes what, and its state name leads to the values. Existing sheets are first assigned
// to persons in sheetOf, where 0 means no sheet yet. Payments, facts and overpayments follow in
// that order, and since payments can move a person on to a newer sheet, the order decides where a
// later value lands.
const std::array<QString, 3> kPersons{QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("J")};
// The values index kPersons, sheetOf and groupStart, so their order must stay that of the codes T,
// S and J.
enum Person { Taxpayer = 0, Spouse = 1, Joint = 2 };

QString BoxText(const Variant &box)
{
    return Variant(CLng(box)).toString();
}

} // namespace

void RecallWriter::WriteRecallStateInfo(SheetList &sheets, int formNumber)
{
    auto form = m_database.OpenRecordset(
        QStringLiteral("SELECT * FROM [State Form Info] WHERE [Form Number] = ") + QString::number(formNumber),
        dbOpenSnapshot);
    if (form->Eof())
        return;
    const Variant stateName = form->value(QStringLiteral("State Name"));
    auto tax = m_database.OpenRecordset(QStringLiteral("SELECT * FROM [State Tax Info] WHERE [State Name] = ?"),
                                        dbOpenSnapshot, {stateName});
    // Without a tax row for the state nothing is written, not even payments that exist for it.
    if (tax->Eof())
        return;

    const Variant tsjBox = form->value(QStringLiteral("TSJ Box"));
    std::array<int, 3> sheetOf{0, 0, 0};
    std::array<int, 3> groupStart{0, 0, 0};
    auto newSheet = [&](Person person) {
        const int index = LastSheet(sheets) + 1;
        CSheet &sheet = SheetAt(sheets, index);
        if (!tsjBox.isNull())
            sheet.AddBoxValue(BoxText(tsjBox), kPersons[person], false);
        sheetOf[person] = index;
    };
    auto sheetFor = [&](Person person) -> CSheet & {
        if (sheetOf[person] == 0)
            newSheet(person);
        return SheetAt(sheets, sheetOf[person]);
    };

    // Whose sheet each existing sheet is.
    if (tsjBox.isNull() && LastSheet(sheets) >= 1) {
        sheetOf = {1, 1, 1};
    } else {
        // A null TSJ box gets here only when there are no sheets, so BoxText is not asked to
        // convert a null. When two sheets carry the same code, the later one becomes that
        // person's.
        for (int n = 1; n <= LastSheet(sheets); ++n) {
            if (!sheets[size_t(n)])
                continue;
            const QString code = sheets[size_t(n)]->BoxValue(BoxText(tsjBox));
            const int person = kPersons[Taxpayer].compare(code, Qt::CaseInsensitive) == 0 ? Taxpayer
                               : kPersons[Spouse].compare(code, Qt::CaseInsensitive) == 0 ? Spouse
                               : kPersons[Joint].compare(code, Qt::CaseInsensitive) == 0  ? Joint
                               : m_store.IsMarried()                                      ? Joint
                                                                                          : Taxpayer;
            sheetOf[person] = n;
        }
    }

    const Variant payBox = form->value(QStringLiteral("Pay Box"));
    if (!payBox.isNull()) {
        const Variant dateBox = form->value(QStringLiteral("Date Box"));
        auto payments = m_database.OpenRecordset(
            QStringLiteral("SELECT * FROM [State Estimated Payments] WHERE [State Name] = ?"), dbOpenSnapshot,
            {stateName});
        for (int p = 0; !payments->Eof(); payments->MoveNext(), ++p) {
            for (const Person person : {Taxpayer, Spouse, Joint}) {
                const Variant amount = payments->value(QStringLiteral("Amount - ") + kPersons[person]);
                // The payment box takes nothing below zero.
                if (amount.isNull() ||
                    StatePaymentAmount::Of(amount.toCurrency()) == StatePaymentAmount::Kind::BelowZero)
                    continue;
                if (sheetOf[person] == 0 || p - groupStart[person] >= 4) {
                    newSheet(person);
                    // Rounded down to a multiple of four, so that a sheet does not mix two groups
                    // of payments: a person's first payment at p = 6 gives 4, and p = 8 then opens
                    // the next sheet.
                    groupStart[person] = 4 * (p / 4);
                }
                CSheet &sheet = SheetAt(sheets, sheetOf[person]);
                // With a Pay Box of 20, p = 5 goes to box 21, the second payment box of its sheet.
                sheet.AddBoxValue(Variant(CLng(payBox) + p % 4).toString(), ImageValueCodec::ImageValueText(amount),
                                  false);
                const Variant date = payments->value(QStringLiteral("Date - ") + kPersons[person]);
                // A form without a date box writes the amounts alone.
                if (!date.isNull() && !dateBox.isNull())
                    sheet.AddBoxValue(Variant(CLng(dateBox) + p % 4).toString(),
                                      ImageValueCodec::ImageValueText(date), false);
            }
        }
        payments->Close();
    }

    // The state's facts and its extension payment, each box named after its column.
    if (!m_store.FieldsExist(*form, QStringLiteral("Op Box"), QStringLiteral("Extension Date-S Box")))
        return;
    // The columns between these two are taken by position, so a column placed among them must be
    // named after a [State Tax Info] column plus " Box".
    const int first = form->Fields(QStringLiteral("Overpay Code Box")).OrdinalPosition();
    const int last = form->Fields(QStringLiteral("Extension Date-S Box")).OrdinalPosition();
    for (int p = first; p <= last; ++p) {
        const Variant box = form->value(p);
        const QString name = form->Fields(p).Name();
        // Cutting the four characters of " Box" turns "Overpay Code Box" into "Overpay Code".
        const Variant value = tax->value(name.left(name.size() - 4));
        if (!box.isNull() && !value.isNull())
            SheetAt(sheets, 1).AddBoxValue(BoxText(box), ImageValueCodec::ImageValueText(value), false);
    }
    // On a form without a TSJ box, five taxpayer payments would have moved sheetOf on to sheet 2;
    // this brings the overpayment back to sheet 1, beside the facts.
    if (tsjBox.isNull() && LastSheet(sheets) >= 1)
        sheetOf[Taxpayer] = 1;

    const Variant opBox = form->value(QStringLiteral("Op Box"));
    const Variant opSpouseBox = form->value(QStringLiteral("Op-S Box"));
    auto applied = [&](Person person) { return tax->value(QStringLiteral("Overpayment Applied-") + kPersons[person]); };
    const Variant taxpayer = applied(Taxpayer), spouse = applied(Spouse), joint = applied(Joint);
    if (!taxpayer.isNull() && !opBox.isNull())
        sheetFor(Taxpayer).AddBoxValue(BoxText(opBox), ImageValueCodec::ImageValueText(taxpayer), false);
    // A form with an Op-S Box takes the spouse's amount on the taxpayer's sheet; otherwise it goes
    // into the Op Box of the sheet held for the spouse.
    if (!spouse.isNull()) {
        if (!opSpouseBox.isNull())
            sheetFor(Taxpayer).AddBoxValue(BoxText(opSpouseBox), ImageValueCodec::ImageValueText(spouse), false);
        else if (!opBox.isNull())
            sheetFor(Spouse).AddBoxValue(BoxText(opBox), ImageValueCodec::ImageValueText(spouse), false);
    }
    if (!joint.isNull() && !opBox.isNull())
        sheetFor(Joint).AddBoxValue(BoxText(opBox), ImageValueCodec::ImageValueText(joint), false);
    form->Close();
    tax->Close();
}
