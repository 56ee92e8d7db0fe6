#include "tools/print-definitions/PageKey.h"

PageKey PageKey::Named(const QString &name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? PageKey(name, QString()) : PageKey(name.left(dot), name.mid(dot + 1));
}

PageKey PageKey::Details() const
{
    PageKey details = *this;
    details.m_details = true;
    return details;
}

PageKey PageKey::OfKind(int ownerKind) const
{
    PageKey kind = *this;
    kind.m_ownerKind = ownerKind;
    return kind;
}

PageKey PageKey::PrintedFor(const PageKey &opener) const
{
    PageKey printed = *this;
    printed.m_opener = std::make_shared<const PageKey>(opener);
    return printed;
}

QString PageKey::Text() const
{
    QString text = m_part.isEmpty() ? m_form : m_form + QLatin1Char('.') + m_part;
    if (m_details)
        text += QStringLiteral(".Details");
    if (m_ownerKind)
        text += QLatin1Char('#') + QString::number(m_ownerKind);
    if (m_opener)
        text += QLatin1Char('@') + m_opener->Text();
    return text;
}
