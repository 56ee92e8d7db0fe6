#pragma once

#include "compression/SystemFile.h"
#include "platform/files/ReplacingFile.h"

#include <cstdint>
#include <string>

namespace compression {

// An output file written under a temporary name in its destination's folder
// and put in the destination's place only when it is complete, so a file of
// that name stays as it was, byte for byte, whatever goes wrong. A
// destination that is a device is written directly; a link at the
// destination is replaced (or refused), never followed.
class OutputFile {
public:
    enum class Links { Replace, Refuse };

    OutputFile() = default;
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;
    ~OutputFile() { discard(); }

    // 0, or the system error code: 32 when another holds the destination, 5
    // for a folder (and for a symbolic link when links are refused), 3 when
    // the folder is missing.
    std::int32_t open(const char *destination, Links links);
    SystemFile &file() { return m_file; }

    // Puts the complete output in the destination's place: 0, or the system
    // error code (the destination then stays as it was).
    std::int32_t commit();
    // An output cut short: it takes the destination's name only when no file
    // has that name; otherwise it goes.
    void keepIfAbsent();
    // Drops the output; the destination stays as it was.
    void discard();

private:
    std::int32_t closeFile();

    SystemFile m_file;
    std::string m_destination;
    platform::files::ReplacingFile m_output; // closed when the destination is written directly
};

}   // namespace compression
