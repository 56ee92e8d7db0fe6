// ExplodeFiles on an arbitrary archive: no crash, no hang, and nothing
// written anywhere but plain files inside the destination folder.
#include "compression/pelrik01.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The fuzzer's own folder, removed with everything in it when the run ends;
// in shared memory where there is one, so unpacking costs no disk writes.
class Scratch {
public:
    Scratch() {
        std::error_code ignored;
        const fs::path base = fs::is_directory("/dev/shm", ignored) && ::access("/dev/shm", W_OK) == 0
            ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "explode-files-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path &path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path &root() {
    static const Scratch scratch;
    return scratch.path();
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
