#include "Categories/formkit/OpenerContext.h"

#include "Categories/formkit/DeclaredForm.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Data.h"

#include <QRegularExpression>

namespace FormKit {

QString OpenerContext::RowValue(const QString &field) const
{
    Data *row = form ? form->DataControl(rowData) : nullptr;
    const std::shared_ptr<Recordset> rs = row ? row->Recordset() : nullptr;
    const QString text = rs && rs->AbsolutePosition() >= 0 ? FieldText(rs->value(field)) : QString();
    if (text.isEmpty())
        return QStringLiteral("0");
    bool number = false;
    text.toDouble(&number);
    return number ? text : QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString OpenerContext::Fill(const QString &text) const
{
    QString filled = text;
    filled.replace(QStringLiteral("{Entity}"), QString::number(entity));
    filled.replace(QStringLiteral("{ParentForm}"), QString::number(settings.parentForm));
    filled.replace(QStringLiteral("{AttachmentCode}"), QString::number(settings.attachmentCode));
    static const QRegularExpression rowField(QStringLiteral("\\{\\[([^\\]]+)\\]\\}"));
    for (QRegularExpressionMatch m = rowField.match(filled); m.hasMatch(); m = rowField.match(filled, m.capturedStart()))
        filled.replace(m.capturedStart(), m.capturedLength(), RowValue(m.captured(1)));
    return filled;
}

} // namespace FormKit
