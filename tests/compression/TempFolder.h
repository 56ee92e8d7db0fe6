/*
 * Gives a test a uniquely named folder that lives as long as the object, with helpers to write,
 * read and look for files.
 */
#pragma once

// A temporary folder for one test, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelrik01-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so the pattern holds the real
        // path afterwards.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~TempFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    std::string path(const std::string &name = {}) const { return name.empty() ? m_path.string() : (m_path / name).string(); }

    std::string write(const std::string &name, const std::vector<unsigned char> &bytes) const {
        // Folders in the name must exist already; the stream does not create them.
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }

    static std::vector<unsigned char> read(const std::string &file) {
        std::ifstream in(file, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The link itself is looked at, so a dangling link counts as existing.
    static bool exists(const std::string &file) { return std::filesystem::exists(std::filesystem::symlink_status(file)); }

private:
    std::filesystem::path m_path;
};
