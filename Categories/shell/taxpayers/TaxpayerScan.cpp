/*
 * Turns the client files of a folder into rows for the taxpayer list. The names are filtered,
 * sorted and cut into groups of equal lower-case base name, and each group yields at most one row.
 * Names and date come from the group's status record where it has them, otherwise from the client
 * file, whose facts are then written to a status file for later scans. The scan thus changes the
 * folder as well as reading it, and uses the shell's shared modes and client data.
 */
#include "Categories/shell/taxpayers/TaxpayerScan.h"

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/taxpayers/ClientCheckOut.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ClientFileKinds.h"
#include "PLGlobal/clientdata/FileUtilities.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

bool IsStatusRecord(const QString &fileName)
{
    return ClientFileKinds::Precedence(fileName) == ClientFileKinds::StatusRecord;
}

} // namespace

namespace Returns {

QStringList ScanPatterns(bool teamMode)
{
    QStringList patterns{QStringLiteral("*.sta"), QStringLiteral("*.c1i"), QStringLiteral("*.pl1")};
    if (teamMode)
        patterns << QStringLiteral("*.r1i") << QStringLiteral("*.d1i");
    return patterns;
}

QString RowName(const ClientFileFacts &facts)
{
    // "Smith" and "John" give "Smith, John"; with one of them empty the other stands alone without
    // a comma.
    QString name = facts.LastName;
    if (!facts.LastName.isEmpty() && !facts.FirstName.isEmpty())
        name += QStringLiteral(", ");
    return name + facts.FirstName;
}

QList<TaxpayerRow> ScanDataDirectory(const QString &dataFolder)
{
    const Shell::Modes &modes = Shell::gModes();
    CClientData *cd = Shell::gClientData();
    // With this flag set, names that ListsShow would reject are listed too.
    const bool anyLength = cd && cd->KivBrandel;
    const QDir folder(dataFolder);
    QStringList names;
    for (const QString &name : folder.entryList(ScanPatterns(modes.TeamMode), QDir::Files,
                                                QDir::Name | QDir::IgnoreCase))
        if (anyLength || ClientFileKinds::ListsShow(name))
            names << name;
    // A client's files side by side, also where another client's name runs
    // on past a dot (smith.pl1, smith.q.pl1, smith.sta).
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // The grouping below joins neighbours only, so it must compare by the same key as this
        // sort. The stable sort keeps name order within a group.
        return ShellUtility::LowerBaseName(a) < ShellUtility::LowerBaseName(b);
    });

    QList<TaxpayerRow> rows;
    for (qsizetype first = 0; first < names.size();) {
        qsizetype end = first + 1;
        while (end < names.size() && ShellUtility::LowerBaseName(names.at(end)) == ShellUtility::LowerBaseName(names.at(first)))
            ++end;
        // The try block covers one group, so a failure costs that client's row and not the whole
        // list.
        try {
            QString chosen;
            QString statusRecord;
            for (qsizetype i = first; i < end; ++i) {
                const QString &name = names.at(i);
                if (IsStatusRecord(name))
                    statusRecord = name;
                // The lower number wins; on a tie the earlier name stays.
                if (chosen.isEmpty() || ClientFileKinds::Precedence(name) < ClientFileKinds::Precedence(chosen))
                    chosen = name;
            }
            TaxpayerRow row;
            row.FileName = chosen;
            if (!statusRecord.isEmpty())
                GetClientFileInfo(folder.filePath(statusRecord), row.Facts);
            // A status record can be chosen only when nothing in its group ranks before it, so no
            // client file is left to list.
            if (IsStatusRecord(chosen)) {
                FileUtilities::DeleteFile(folder.filePath(chosen));
                // The continue skips the step at the loop's end, so the group must be passed here
                // or the loop would repeat it forever.
                first = end;
                continue;
            }
            const QString path = folder.filePath(chosen);
            // A status record with either name spares opening the client file.
            if (row.Facts.LastName.isEmpty() && row.Facts.FirstName.isEmpty()) {
                if (!ScanClientFileInfo(path, row.Facts)) {
                    first = end;
                    continue;
                }
                if (cd) {
                    if (row.Facts.FileDate.isEmpty())
                        cd->WriteStatusFile(path, row.Facts.LastName, row.Facts.FirstName, row.Facts.SSN,
                                            row.Facts.ClientId);
                    else
                        cd->WriteStatusFile(path, row.Facts.LastName, row.Facts.FirstName, row.Facts.SSN,
                                            row.Facts.ClientId, Variant(row.Facts.FileDate));
                }
                // The date shown falls back to the file's modification date. This comes after the
                // status file is written, so the fallback is not passed on to it.
                if (row.Facts.FileDate.isEmpty())
                    row.Facts.FileDate = QFileInfo(path).lastModified().toString(QStringLiteral("MM/dd/yy"));
            }
            if (ClientCheckOut *library = ClientCheckOut::Current()) {
                QByteArray file = chosen.toLatin1();
                // The terminating zero is appended as part of the array, so it counts in the size
                // handed over.
                file.append('\0');
                QByteArray id = row.Facts.ClientId.toLatin1();
                id.append('\0');
                row.CheckedOut = library->PlClientChkOut(file, id, modes.QXEdition) == 1;
            }
            row.Text = RowName(row.Facts) + QLatin1Char('\t') +
                       (row.CheckedOut ? QStringLiteral("chk'd out") : row.Facts.FileDate);
            rows.append(row);
        } catch (...) {
            // a group that cannot be read is left out
        }
        // Reached after a caught exception too, so a failing group is passed and not tried again.
        first = end;
    }
    return rows;
}

} // namespace Returns
