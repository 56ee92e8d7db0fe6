/*
 * Trims an address, completes it and parses it strictly, giving an empty QUrl as soon as a check
 * fails.
 */
#include "Categories/shell/modules/WebAddress.h"

QUrl FirmWebPage(const QString &address)
{
    QString target = address.trimmed();
    if (target.isEmpty())
        return {};
    if (!target.contains(QLatin1String("://")))
        target.prepend(QStringLiteral("http://"));
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}
