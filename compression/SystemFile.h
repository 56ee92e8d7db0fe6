#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace compression {

// System error codes this library returns by name.
inline constexpr std::int32_t kPathNotFound = 3;
inline constexpr std::int32_t kAccessDenied = 5;
inline constexpr std::int32_t kSharingViolation = 32;

// A system error code as the Windows codes number them, from an errno value.
// path tells "file not found" (2) from "path not found" (3).
std::int32_t systemErrorCode(int error, const char *path = nullptr);

// True when a process, or another open of this one, holds a record lock on
// the file (as the database engine and this library take them) that a lock
// of the given kind (F_RDLCK or F_WRLCK) over the whole file would meet.
bool heldByAnother(const char *path, short lockType);

// An open file. Opened for reading, it holds a shared record lock (an open
// file description lock) over the whole file while it is open, so a file
// another holder has locked for writing fails with the sharing violation (32).
class SystemFile {
public:
    SystemFile() = default;
    SystemFile(const SystemFile &) = delete;
    SystemFile &operator=(const SystemFile &) = delete;
    ~SystemFile();

    // Opens an existing file for reading. 0 on success, else the system error code.
    std::int32_t openForReading(const char *path);
    // Takes over an open descriptor.
    void adopt(int fd) { m_fd = fd; }
    // Closes the file; 0, or the system error code of a failing close.
    std::int32_t close();

    int handle() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

    // Reads until size bytes or the end; the count, or -1 on an error (errno set).
    long readFully(void *buffer, std::size_t size);
    // 0, or the errno value of the failing write.
    int writeAll(const void *buffer, std::size_t size);

private:
    int m_fd = -1;
};

}   // namespace compression
