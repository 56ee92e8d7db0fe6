// Arbitrary bytes as a multi-file archive in the folder the install window
// scans: every client it lists is an entry of that archive, and scanning the
// folder lists the same clients.

#include "tests/fuzz/FuzzScratch.h"

#include "Categories/shell/install/InstallSource.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "archive_list_fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static FuzzScratch dir;
    static const QString folder = dir.filePath(QStringLiteral("source"));
    static const bool made = QDir().mkpath(folder);
    const QString archive = folder + QStringLiteral("/clients.g1i");
    if (!made || !WriteFuzzInput(archive, data, size))
        return 0;

    const QList<InstallSource::Entry> entries = InstallSource::ArchiveEntries(archive);
    for (const InstallSource::Entry &entry : entries)
        Check(entry.IsArchiveEntry() && entry.FileName == QLatin1String("clients.g1i"), "not an entry of the archive");

    const InstallSource::Scan scan = InstallSource::ScanFolder(folder);
    Check(!scan.Customization, "an archive of clients counted as customization");
    Check(scan.Entries.size() == entries.size(), "the folder scan lists other clients");
    for (qsizetype i = 0; i < entries.size(); ++i)
        Check(scan.Entries.at(i).EntryName == entries.at(i).EntryName && scan.Entries.at(i).Text == entries.at(i).Text,
              "the folder scan lists other clients");
    return 0;
}
