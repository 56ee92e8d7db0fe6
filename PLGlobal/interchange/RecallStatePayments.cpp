// Recall entities of state forms: the boxes of the four estimated payments
// and their dates go to [State Estimated Payments], for the taxpayer, the
// spouse or both as the form's TSJ box says.

#include "PLGlobal/interchange/RecallEntityApplier.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/interchange/FileValue.h"
#include "PLGlobal/interchange/StatePaymentAmount.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"

#include <algorithm>

namespace {

// Collects a state form's estimated payments from its boxes, then stores them. ReadStateFacts
// finds the state, the payer and the box numbers; TakeStateBox puts a payment or date box into its
// slot of facts.payments; NameUnpaid reports payments that will not be stored; WriteStatePayments
// writes the four rows. The last two dereference facts.payments, so at least one payment or date
// box must have been taken before them. In PA and KY, the states tested here, joint is not kept as
// the payer but becomes the taxpayer.
bool PaysOnOwnReturn(const QString &stateCode)
{
    return stateCode.compare(QLatin1String("PA"), Qt::CaseInsensitive) == 0 ||
           stateCode.compare(QLatin1String("KY"), Qt::CaseInsensitive) == 0;
}

// T, S or J: the taxpayer's, the spouse's or joint payments.
bool IsPayer(const QString &tsj)
{
    return tsj == QLatin1String("T") || tsj == QLatin1String("S") || tsj == QLatin1String("J");
}

// The whole number of a box field; none when it is empty.
std::optional<int> BoxNumber(const Variant &value)
{
    const QString text = FieldText(value);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return int(Val(text));
}

// Slot 1 to 4 when box is one of the four boxes from first on, compared as
// the text the file writes ("20", never "020" or "2E1"); 0 otherwise.
int SlotOf(const QString &box, const std::optional<int> &first)
{
    if (!first)
        return 0;
    // With first at 20, box "22" gives slot 3 and box "24" gives 0, which callers read as no
    // match.
    for (int slot = 1; slot <= 4; ++slot)
        if (box == QString::number(*first + slot - 1))
            return slot;
    return 0;
}

} // namespace

std::optional<RecallEntityApplier::StateFacts> RecallEntityApplier::ReadStateFacts()
{
    const RecallEntity &e = *m_entity;
    auto form = m_database.OpenRecordset(QStringLiteral("SELECT * FROM [State Form Info] WHERE [Form Number] = ?"),
                                         dbOpenSnapshot, {Variant(int(e.Form))});
    std::optional<StateFacts> facts;
    if (!form->Eof() && !FieldText(form->value(QStringLiteral("State Name"))).isEmpty()) {
        StateFacts f;
        f.name = FieldText(form->value(QStringLiteral("State Name")));
        // A name that begins with New Hampshire gets the code NH without the lookup; f.name keeps
        // the full name, since the state tables are searched by it.
        f.code = f.name.startsWith(QLatin1String("New Hampshire"), Qt::CaseInsensitive)
                     ? QStringLiteral("NH")
                     : Resources::ToggleStateCode(f.name);
        f.tsjBox = FieldText(form->value(QStringLiteral("TSJ Box")));
        f.payBox = BoxNumber(form->value(QStringLiteral("Pay Box")));
        f.dateBox = BoxNumber(form->value(QStringLiteral("Date Box")));
        if (f.tsjBox.isEmpty()) {
            f.tsj = QStringLiteral("T");
        } else {
            // The payer assumed when the entity has no TSJ box: joint for a married couple, but
            // the taxpayer in PA and KY or when not married.
            f.tsj = m_isMarried() && !PaysOnOwnReturn(f.code) ? QStringLiteral("J") : QStringLiteral("T");
            for (int i = 0; i < e.Boxes.size(); ++i)
                if (e.Boxes[i].compare(f.tsjBox, Qt::CaseInsensitive) == 0) {
                    const QString payer = e.Values.value(i).trimmed().toUpper();
                    // A known code is tidied, so " s " becomes "S"; anything else is kept as
                    // written for NameUnpaid to quote. The first matching box decides.
                    f.tsj = IsPayer(payer) ? payer : e.Values.value(i);
                    break;
                }
            if (PaysOnOwnReturn(f.code) && f.tsj.compare(QLatin1String("J"), Qt::CaseInsensitive) == 0)
                f.tsj = QStringLiteral("T");
        }
        facts = f;
    }
    form->Close();
    return facts;
}

// True means the box was taken as a payment or a date. False leaves it to the caller, and that
// includes the TSJ box, whose value is only rewritten for PA and KY so that a J there reads T.
bool RecallEntityApplier::TakeStateBox(StateFacts &facts, const QString &box, QString &value)
{
    if (!facts.tsjBox.isEmpty() && box.compare(facts.tsjBox, Qt::CaseInsensitive) == 0) {
        if (PaysOnOwnReturn(facts.code))
            value = facts.tsj;
        return false;
    }
    if (const int slot = SlotOf(box, facts.payBox)) {
        // Created at the first payment or date box, so payments without a value means that the
        // entity had neither.
        if (!facts.payments)
            facts.payments.emplace();
        // A payment whose amount cannot be stored leaves the state's payments out.
        const QString written = value;
        std::optional<VbError> refusal;
        if (const std::optional<Variant> amount = Converted(box, value, dbCurrency, refusal)) {
            StatePayment &payment = (*facts.payments)[size_t(slot)];
            payment.Amount = amount->toCurrency();
            payment.box = box;
            payment.written = written;
        }
        if (refusal) {
            facts.refused = true;
            NotImported(box, value, *refusal, dbCurrency,
                        QStringLiteral("the estimated payments of ") + facts.name + QStringLiteral(" were not imported"));
        }
        return true;
    }
    // With a Date Box of 24, box "25" is the date of payment 2. The text is kept unconverted,
    // because the type of its field is looked up only when the row is written.
    if (const int slot = SlotOf(box, facts.dateBox)) {
        if (!facts.payments)
            facts.payments.emplace();
        (*facts.payments)[size_t(slot)].Date = value;
        (*facts.payments)[size_t(slot)].dateBox = box;
        return true;
    }
    return false;
}

void RecallEntityApplier::NameUnpaid(StateFacts &facts)
{
    // Five elements let the slot numbers 1 to 4 serve as indexes; TakeStateBox leaves element 0
    // alone.
    const std::array<StatePayment, 5> &payments = *facts.payments;
    const bool paid = std::any_of(payments.begin(), payments.end(),
                                  [](const StatePayment &p) {
                                      return StatePaymentAmount::Of(p.Amount) == StatePaymentAmount::Kind::Paid;
                                  });
    // facts.tsj becomes part of a column name such as "Amount - T", so an unknown payer has no
    // column to go to. It is reported only when some payment is Paid, and the return then spares
    // the reports on single slots.
    if (paid && !IsPayer(facts.tsj)) {
        facts.refused = true;
        NotImported(facts.tsjBox, facts.tsj, QStringLiteral("names no payer (T, S or J)"),
                    QStringLiteral("the estimated payments of ") + facts.name + QStringLiteral(" were not imported"));
        return;
    }
    for (int p = 1; p <= 4; ++p) {
        const StatePayment &payment = payments[size_t(p)];
        // Zero is a slot not paid: left blank without a word.
        if (payment.box.isEmpty() || StatePaymentAmount::Of(payment.Amount) != StatePaymentAmount::Kind::BelowZero)
            continue;
        const QString date = payment.Date.trimmed();
        NotImported(payment.box, payment.written, QStringLiteral("is not above zero"),
                    QStringLiteral("estimated payment ") + QString::number(p) + QStringLiteral(" of ") + facts.name +
                        (date.isEmpty() ? QString() : QStringLiteral(", dated ") + date) +
                        QStringLiteral(", was not imported"));
    }
}

// facts.refused is not looked at here, so whether to write at all has to be decided before the
// call.
void RecallEntityApplier::WriteStatePayments(const StateFacts &facts)
{
    QString none;
    Guarded(none, QString(), [&] {
        auto tax = m_database.OpenRecordset(QStringLiteral("SELECT * FROM [State Tax Info] WHERE [State Name] = ?"),
                                            dbOpenDynaset, {Variant(facts.name)});
        // The state needs its row here as well as its payments: RecallWriter::WriteRecallStateInfo
        // returns before reading any payment when [State Tax Info] has no row for the state.
        if (tax->Eof()) {
            tax->AddNew();
            tax->setValue(QStringLiteral("State Name"), facts.name);
            tax->setValue(QStringLiteral("State Code"), facts.code);
            tax->setValue(QStringLiteral("Proformaed"), true);
            tax->Update();
        }
        tax->Close();
    });

    std::shared_ptr<Recordset> rows;
    Guarded(none, QString(), [&] {
        rows = m_database.OpenRecordset(
            QStringLiteral("SELECT * FROM [State Estimated Payments] WHERE [State Name] = ?"), dbOpenDynaset,
            {Variant(facts.name)});
    });
    if (!rows)
        return;
    // A missing row is added for a slot whether it was paid or not. In a row that exists, only
    // this payer's amount and date are set, so what other payers have in it stays.
    for (int p = 1; p <= 4; ++p) {
        const StatePayment &slot = (*facts.payments)[size_t(p)];
        Guarded(none, QString(), [&] {
            rows->FindFirst(QStringLiteral("[Payment #] = ") + QString::number(p));
            if (!rows->NoMatch()) {
                rows->Edit();
                return;
            }
            rows->AddNew();
            rows->setValue(QStringLiteral("State Name"), facts.name);
            rows->setValue(QStringLiteral("State Code"), facts.code);
            rows->setValue(QStringLiteral("Proformaed"), true);
            rows->setValue(QStringLiteral("Payment #"), p);
        });
        // No edit is open when finding or adding the row failed, and the values below would have
        // no row to go to.
        if (rows->EditMode() == dbEditNone)
            continue;
        if (StatePaymentAmount::Of(slot.Amount) == StatePaymentAmount::Kind::Paid) {
            Guarded(none, QString(), [&] { rows->setValue(QStringLiteral("Amount - ") + facts.tsj, slot.Amount); });
            // A date its field cannot keep is named; the payment keeps its amount.
            const QString dateField = QStringLiteral("Date - ") + facts.tsj;
            int dateType = 0;
            Guarded(none, QString(), [&] { dateType = rows->Fields(dateField).Type(); });
            std::optional<Variant> date;
            try {
                date = FileValue(slot.Date, dateType);
            } catch (const VbError &) {
                NotImported(slot.dateBox, slot.Date, QStringLiteral("is no date"),
                            QStringLiteral("estimated payment ") + QString::number(p) + QStringLiteral(" of ") +
                                facts.name + QStringLiteral(" was imported without it"));
            }
            if (date)
                Guarded(none, QString(), [&] { rows->setValue(dateField, *date); });
        }
        Guarded(none, QString(), [&] {
            try {
                rows->Update();
            } catch (...) {
                // Ends the open edit so that the next slot starts without one; the rethrow then
                // hands the error on to Guarded.
                rows->CancelUpdate();
                throw;
            }
        });
    }
    rows->Close();
}
