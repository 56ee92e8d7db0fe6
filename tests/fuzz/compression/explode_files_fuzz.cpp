// ExplodeFiles on an arbitrary archive: no crash, no hang, and nothing
// written anywhere but plain files inside the destination folder.
#include "compression/pelrik01.h"

#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The fuzzer's own folder inside the run's scratch folder, which goes with
// the process (also when it is interrupted).
const fs::path &root() {
    static const FuzzScratch scratch;
    static const fs::path path = QFile::encodeName(scratch.path()).toStdString();
    if (!scratch.isValid())
        std::abort();
    return path;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fs::path archive = root() / "archive";
    const fs::path out = root() / "out";
    fs::remove_all(out);
    fs::create_directory(out);
    {
        std::ofstream file(archive, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    ExplodeFiles(archive.c_str(), out.c_str(), static_cast<std::int32_t>(size % 2));

    int entries = 0;
    for (const auto &e : fs::directory_iterator(root())) {
        ++entries;
        if (e.path() != archive && e.path() != out)
            std::abort();
    }
    if (entries != 2)
        std::abort();
    for (const auto &e : fs::directory_iterator(out)) {
        if (!e.is_regular_file() || e.is_symlink())
            std::abort();
    }
    return 0;
}
