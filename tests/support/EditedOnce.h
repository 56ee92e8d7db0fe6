#pragma once

#include "tests/support/FileBytes.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QString>

#include <functional>

#include <gtest/gtest.h>

// A file's edits made once per test program: `edit` runs the edits named
// `edits` on the file the first time the file holds these bytes; each later
// time the file is given the bytes that run left, with no edit run. The
// edits must leave the same bytes whenever they start from the same bytes.
// False when the file could not be read or written.
inline bool EditOnce(const QString &path, const QString &edits, const std::function<void()> &edit)
{
    static QHash<QByteArray, QByteArray> made; // edits and bytes before -> bytes after
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(edits.toUtf8());
    hash.addData(QByteArray(1, '\0'));
    hash.addData(file.readAll());
    file.close();
    const QByteArray before = hash.result();
    const auto found = made.constFind(before);
    if (found == made.cend()) {
        edit();
        if (!::testing::Test::HasFailure())
            made.insert(before, Bytes(path));
        return true;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(*found) == found->size();
}
