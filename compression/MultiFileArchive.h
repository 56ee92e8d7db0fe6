#pragma once

#include <cstdint>
#include <string>

namespace compression {

// The multi-file archive: entries stored back to back, each a 22-byte header
// ("VOKA", a 14-byte zero-terminated name, the data length as unsigned 32-bit
// little-endian) followed by the data, an implode stream or the file's bytes.
class MultiFileArchive {
public:
    static constexpr std::size_t kHeaderSize = 22;
    static constexpr std::size_t kNameSize = 14;
    static constexpr std::size_t kCopyBlock = 12596;

    // Writes every file as an implode stream. 0, -1 when the archive cannot be
    // created, a system error code, or the codec's code.
    static std::int32_t implodeFiles(const char *const *files, std::int32_t count, const char *archive);
    // Unpacks every entry into folder: expanded when its name has a "~"
    // extension or flag is not 0, copied otherwise.
    static std::int32_t explodeFiles(const char *archive, const char *folder, std::int32_t flag);

    // The name stored for a path: its last component, cut to 13 characters.
    static std::string entryName(const std::string &path);
    // True for a name that stays a file inside the destination folder.
    static bool isPlainFileName(const std::string &name);
    // True when the name's third character from the end is "~".
    static bool hasTildeExtension(const std::string &name);
    // "~tf", "~m2", "~m3" (any case) become "rtf", "bm2", "bm3".
    static std::string unpackedName(const std::string &name);
};

}   // namespace compression
