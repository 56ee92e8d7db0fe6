#pragma once

#include <cstddef>
#include <cstdint>

namespace compression {

class SystemFile;

// Shared by the two file callbacks during one codec call.
struct FileStreamContext {
    std::int64_t remaining = -1;   // input bytes still allowed; -1 reads to the end of the file
    std::uint64_t written = 0;     // output bytes passed to the write callback
    SystemFile *input = nullptr;
    SystemFile *output = nullptr;  // none: output is only counted
    int readError = 0;             // errno of a failing read; reading stops
    int writeError = 0;            // errno of the first failing write; later writes are skipped

    int error() const { return writeError ? writeError : readError; }
};

unsigned ReadFileBlock(char *buffer, unsigned size, void *context);
void WriteFileBlock(const char *buffer, unsigned size, void *context);

// Shared by the two memory callbacks.
struct MemoryStreamContext {
    const unsigned char *input = nullptr;
    std::size_t inputLength = 0;
    std::size_t position = 0;          // bytes already delivered
    unsigned char *output = nullptr;   // none: output is only counted
    std::size_t outputCapacity = 0;
    std::size_t written = 0;
};

unsigned ReadMemoryBlock(char *buffer, unsigned size, void *context);
void WriteMemoryBlock(const char *buffer, unsigned size, void *context);

}   // namespace compression
