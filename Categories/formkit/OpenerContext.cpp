#include "Categories/formkit/OpenerContext.h"

namespace FormKit {

QString OpenerContext::Fill(const QString &text) const
{
    QString filled = text;
    filled.replace(QStringLiteral("{Entity}"), QString::number(entity));
    filled.replace(QStringLiteral("{ParentForm}"), QString::number(settings.parentForm));
    filled.replace(QStringLiteral("{AttachmentCode}"), QString::number(settings.attachmentCode));
    return filled;
}

} // namespace FormKit
