#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace compression {

// A system error code as the Windows codes number them, from an errno value.
// path tells "file not found" (2) from "path not found" (3).
std::int32_t systemErrorCode(int error, const char *path = nullptr);

// A file opened "without sharing": the open holds an exclusive flock, so a
// file another holder has locked fails with the sharing violation (32).
class SystemFile {
public:
    enum class Mode {
        ReadExisting,    // read, the file must exist
        CreateReplace,   // write, created or emptied
        CreateInFolder,  // as CreateReplace, and a symbolic link is refused
    };

    SystemFile() = default;
    SystemFile(const SystemFile &) = delete;
    SystemFile &operator=(const SystemFile &) = delete;
    ~SystemFile();

    // 0 on success, else the system error code.
    std::int32_t open(const char *path, Mode mode);
    // Closes the file; 0, or the system error code of a failing close.
    std::int32_t close();
    // Closes the file and deletes it, when it is a regular file this object
    // created or emptied (never a device).
    void discard();

    int handle() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

    // Reads until size bytes or the end; the count, or -1 on an error (errno set).
    long readFully(void *buffer, std::size_t size);
    // 0, or the errno value of the failing write.
    int writeAll(const void *buffer, std::size_t size);

private:
    int m_fd = -1;
    bool m_replaced = false;
    std::string m_path;
};

}   // namespace compression
