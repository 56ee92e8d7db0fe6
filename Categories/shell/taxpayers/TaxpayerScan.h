#pragma once

#include "Categories/shell/taxpayers/ClientFileInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Returns {

// One client of the data folder as the taxpayer list shows it.
struct TaxpayerRow {
    QString FileName; // the file that counts most, without folder
    QString Text;     // name part, TAB, date or "chk'd out"
    ClientFileFacts Facts;
    bool CheckedOut = false;
};

// The patterns of the files the list scans, in the order the filter holds them.
QStringList ScanPatterns(bool teamMode);

// Walks the data folder's client files grouped by base name, one row per
// client for its file of highest precedence. A status record standing alone
// is deleted; a client named by no status record gets one written.
QList<TaxpayerRow> ScanDataDirectory(const QString &dataFolder);

// The name part of a row text: last name, ", " when both are set, first name.
QString RowName(const ClientFileFacts &facts);

} // namespace Returns
