/*
 * Fills the placeholders in a declared text from the settings and data row of the form that opened
 * this one. Fill puts the values into the text itself, while Bind leaves marks and hands the
 * values back in a list. Both run through Replace, which finds each placeholder, looks its value
 * up and lets the caller's function decide what stands in its place.
 */
#include "Categories/formkit/OpenerContext.h"

#include "Categories/formkit/DeclaredForm.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Data.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlQuote.h"

#include <QRegularExpression>

namespace FormKit {

// No form, no data control, no current row and a field with empty text all come out as 0, so a
// criteria never has a gap where a value belongs.
Variant OpenerContext::RowValue(const QString &field) const
{
    Data *row = form ? form->DataControl(rowData) : nullptr;
    const std::shared_ptr<Recordset> rs = row ? row->Recordset() : nullptr;
    const Variant value = rs && rs->AbsolutePosition() >= 0 ? rs->value(field) : Variant();
    return FieldText(value).isEmpty() ? Variant(0) : value;
}

QString OpenerContext::Replace(const QString &text, const std::function<QString(const Variant &)> &put) const
{
    // Group 1 is the whole name and group 2 the field without its brackets: {[Sale Number]} gives
    // "Sale Number". Other text in braces does not match and stays as it is.
    static const QRegularExpression placeholder(QStringLiteral("\\{(Entity|ParentForm|AttachmentCode|\\[([^\\]]+)\\])\\}"));
    QString filled;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        const Variant value = name == QLatin1String("Entity")         ? Variant(entity)
                              : name == QLatin1String("ParentForm")   ? Variant(settings.parentForm)
                              : name == QLatin1String("AttachmentCode") ? Variant(settings.attachmentCode)
                                                                        : RowValue(m.captured(2));
        filled += text.mid(from, m.capturedStart() - from) + put(value);
        from = m.capturedEnd();
    }
    return filled + text.mid(from);
}

QString OpenerContext::Fill(const QString &text) const
{
    return Replace(text, [](const Variant &value) {
        const QString shown = FieldText(value);
        bool number = false;
        // Decides by the text, not the Variant's type: "12" goes in bare, "Home" goes in quoted.
        shown.toDouble(&number);
        return number ? shown : SqlQuoteText(shown);
    });
}

QString OpenerContext::Bind(const QString &text, QList<Variant> &values) const
{
    values.clear();
    return Replace(text, [&values](const Variant &value) {
        values.append(value);
        return QStringLiteral("?");
    });
}

} // namespace FormKit
