#pragma once

#include "tests/fuzz/FuzzScratch.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/DialogScript.h"
#include "platform/values/VbError.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

// A client database in a fuzz target's own folder, with no message box
// stopping the run, and the file each input is written to.
struct ClientFileFixture {
    FuzzScratch dir;
    std::shared_ptr<Database> db;
    QString text;

    explicit ClientFileFixture(const QString &inputName)
        : text(dir.filePath(inputName))
    {
        DialogScript::setFailureHandler([](const QString &) {});
        db = DBEngine::Default().Workspaces(0).CreateDatabase(dir.filePath(QStringLiteral("client.pl1")));
    }
};

// Writes one input to the fixture's file and lets `read` work on it. Every
// input starts from the same tables: its writes are rolled back. The error
// the code raises on bad input ends that input.
template <typename Read>
int ReadRolledBack(const ClientFileFixture &f, const std::uint8_t *data, std::size_t size, Read read)
{
    if (!WriteFuzzInput(f.text, data, size))
        return 0;
    Transaction transaction(DBEngine::Default().Workspaces(0));
    try {
        read();
    } catch (const VbError &) {
    }
    return 0;
}
