#pragma once

#include <QString>
#include <QUrl>

// The firm's internet address as a web page to open: a bare host gets
// "http://"; only http and https addresses with a host are accepted, any
// other comes back invalid.
QUrl FirmWebPage(const QString &address);
