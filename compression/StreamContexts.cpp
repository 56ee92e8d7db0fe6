/*
 * Connects the codec's callbacks to files or memory. The context carries position, counts and
 * errors from one call to the next, and since the callbacks cannot return an error, the caller
 * must look at the file context after the codec returns.
 */
#include "compression/StreamContexts.h"

#include "compression/SystemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace compression {

unsigned ReadFileBlock(char *buffer, unsigned size, void *context) {
    auto *stream = static_cast<FileStreamContext *>(context);
    // Once a read has failed, the codec is given an end of input.
    if (stream->readError)
        return 0;
    if (stream->remaining >= 0)
        size = static_cast<unsigned>(std::min<std::int64_t>(size, stream->remaining));
    long n = stream->input->readFully(buffer, size);
    if (n < 0) {
        stream->readError = errno;
        return 0;
    }
    if (stream->remaining >= 0)
        stream->remaining -= n;
    return static_cast<unsigned>(n);
}

void WriteFileBlock(const char *buffer, unsigned size, void *context) {
    auto *stream = static_cast<FileStreamContext *>(context);
    if (stream->output && !stream->writeError)
        stream->writeError = stream->output->writeAll(buffer, size);
    // Counts bytes offered, including those skipped after a write error.
    stream->written += size;
}

unsigned ReadMemoryBlock(char *buffer, unsigned size, void *context) {
    auto *stream = static_cast<MemoryStreamContext *>(context);
    std::size_t count = std::min<std::size_t>(size, stream->inputLength - stream->position);
    if (count > 0)
        std::memcpy(buffer, stream->input + stream->position, count);
    stream->position += count;
    return static_cast<unsigned>(count);
}

void WriteMemoryBlock(const char *buffer, unsigned size, void *context) {
    auto *stream = static_cast<MemoryStreamContext *>(context);
    // Copies what fits but counts everything: with capacity 10 and 8 written, a block of 5 stores
    // 2 bytes and raises written to 13. The first test keeps the subtraction from wrapping.
    if (stream->output && stream->written < stream->outputCapacity)
        std::memcpy(stream->output + stream->written, buffer,
                    std::min<std::size_t>(size, stream->outputCapacity - stream->written));
    stream->written += size;
}

}   // namespace compression
