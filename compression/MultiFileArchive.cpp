/*
 * Packs files into one archive and unpacks them again, entry by entry. Packing runs each input
 * through the codec behind a blank header, which is filled in once the stream's length is known,
 * so the output has to support seeking. Unpacking reads a header, lets the stored name and the
 * flag choose between expanding and plain copying, and must leave the archive positioned just past
 * the entry's data, where the next header is read. Both directions stop at the first result that
 * is not 0.
 */
#include "compression/MultiFileArchive.h"

#include "compression/ImageFiles.h"
#include "compression/KitCodec.h"
#include "compression/OutputFile.h"
#include "compression/StreamContexts.h"
#include "compression/SystemFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>
#include <vector>

namespace compression {
namespace {

constexpr std::int32_t kArchiveFailed = -1;
constexpr char kMagic[4] = {'V', 'O', 'K', 'A'};

using Header = std::array<unsigned char, MultiFileArchive::kHeaderSize>;

// The zeroed array supplies the name's terminator and padding, since at most 13 of the 14 name
// bytes are copied. The length goes in lowest byte first: 0x00012345 is stored as 45 23 01 00.
Header makeHeader(const std::string &name, std::uint32_t length) {
    Header header{};
    std::memcpy(header.data(), kMagic, 4);
    std::memcpy(header.data() + 4, name.data(), std::min(name.size(), MultiFileArchive::kNameSize - 1));
    for (int i = 0; i < 4; ++i)
        header[18 + i] = static_cast<unsigned char>(length >> (8 * i));
    return header;
}

std::uint32_t headerLength(const Header &header) {
    std::uint32_t length = 0;
    // Each byte is widened to unsigned 32 bits before the shift; as a promoted int, a top byte of
    // 0x80 or more would be shifted into the sign bit.
    for (int i = 0; i < 4; ++i)
        length |= std::uint32_t{header[18 + i]} << (8 * i);
    return length;
}

std::string headerName(const Header &header) {
    const char *name = reinterpret_cast<const char *>(header.data() + 4);
    // The length is bounded because a stored name may fill all 14 bytes without a terminator.
    return std::string(name, ::strnlen(name, MultiFileArchive::kNameSize));
}

// Copies length bytes of the archive into output: 0, -1 when the archive
// ends first, or a system error code.
std::int32_t copyStored(SystemFile &archive, SystemFile &output, std::uint32_t length) {
    std::vector<char> block(MultiFileArchive::kCopyBlock);
    while (length > 0) {
        std::size_t size = std::min<std::size_t>(length, block.size());
        long n = archive.readFully(block.data(), size);
        if (n < 0)
            return systemErrorCode(errno);
        // A short block is written before the shortfall is reported, so the output holds every
        // byte the archive still had.
        if (int error = output.writeAll(block.data(), static_cast<std::size_t>(n)))
            return systemErrorCode(error);
        if (static_cast<std::size_t>(n) < size)
            return kArchiveFailed;
        length -= static_cast<std::uint32_t>(n);
    }
    return 0;
}

// Writes one file as an entry at the archive's end. A failing input drops
// the entry again; a failing archive write is reported in writeError.
std::int32_t appendEntry(SystemFile &archive, const char *path, int &writeError) {
    SystemFile input;
    if (std::int32_t rc = input.openForReading(path))
        return rc;
    // Marks where the finished header is written, and where the archive is cut back if the input
    // fails.
    off_t start = ::lseek(archive.handle(), 0, SEEK_CUR);
    Header placeholder{};
    if ((writeError = archive.writeAll(placeholder.data(), placeholder.size())))
        return systemErrorCode(writeError);
    FileStreamContext stream;
    stream.input = &input;
    stream.output = &archive;
    unsigned result = implode(ReadFileBlock, WriteFileBlock, &stream, Ascii, kImplodeDictionary);
    if ((writeError = stream.writeError))
        return systemErrorCode(writeError);
    // The header's length field has 32 bits, so a longer stream cannot be recorded and its entry
    // is dropped like one with a failed read.
    std::int32_t dropEntry = 0;
    if (stream.readError)
        dropEntry = systemErrorCode(stream.readError);
    else if (stream.written > std::numeric_limits<std::uint32_t>::max())
        dropEntry = systemErrorCode(EFBIG);
    if (dropEntry) {
        // Earlier entries stay whole; this one is taken back out.
        if (::ftruncate(archive.handle(), start) != 0 || ::lseek(archive.handle(), start, SEEK_SET) < 0)
            writeError = errno;
        return writeError ? systemErrorCode(writeError) : dropEntry;
    }
    Header header = makeHeader(MultiFileArchive::entryName(path), static_cast<std::uint32_t>(stream.written));
    // A short write does not set errno; clearing it first lets that case be told apart and
    // reported as EIO.
    errno = 0;
    // pwrite leaves the file offset alone, so it stays behind the stream, where the next entry
    // begins.
    if (::pwrite(archive.handle(), header.data(), header.size(), start) != static_cast<ssize_t>(header.size())) {
        writeError = errno ? errno : EIO;
        return systemErrorCode(writeError);
    }
    return static_cast<std::int32_t>(result);
}

// Unpacks the entry whose header was just read. 0 to go on.
std::int32_t unpackEntry(SystemFile &archive, const Header &header, const std::string &folder, bool expandAll) {
    std::string name = headerName(header);
    // The stored name becomes part of the output path, so it is checked before anything is
    // created.
    if (!MultiFileArchive::isPlainFileName(name))
        return kArchiveFailed;
    bool expand = expandAll || MultiFileArchive::hasTildeExtension(name);
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += MultiFileArchive::unpackedName(name);

    OutputFile output;
    if (std::int32_t rc = output.open(path.c_str(), OutputFile::Links::Refuse))
        return rc;
    std::uint32_t length = headerLength(header);
    std::int32_t result;
    bool failed;
    if (expand) {
        off_t dataStart = ::lseek(archive.handle(), 0, SEEK_CUR);
        FileStreamContext stream;
        // Caps the reads at this entry's data; the codec sees the end of its input there and
        // cannot run on into the next header.
        stream.remaining = length;
        stream.input = &archive;
        stream.output = &output.file();
        result = static_cast<std::int32_t>(explode(ReadFileBlock, WriteFileBlock, &stream));
        failed = stream.error() != 0;
        if (failed)
            result = systemErrorCode(stream.error());
        // The next header follows the entry's data, whatever the stream used of it.
        else if (::lseek(archive.handle(), dataStart + static_cast<off_t>(length), SEEK_SET) < 0)
            result = systemErrorCode(errno);
    } else {
        result = copyStored(archive, output.file(), length);
        // Only positive codes are read or write failures here. The -1 of an archive that ends
        // early is left to the branch that keeps partial output, as are the codec's own codes
        // above.
        failed = result > 0;
    }
    // A complete entry replaces a file of its name. A failed read or write
    // drops the entry's file; one that the archive cut short, or a damaged
    // stream, keeps what was unpacked where no file had the name.
    if (failed) {
        output.discard();
        return result;
    }
    if (result != 0) {
        output.keepIfAbsent();
        return result;
    }
    return output.commit();
}

}   // namespace

// Both slash kinds separate components. "docs/longdocument.rtf" gives "longdocument.", so a long
// name can lose its extension, and inputs that end in the same component get entries of the same
// name.
std::string MultiFileArchive::entryName(const std::string &path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > kNameSize - 1)
        name.resize(kNameSize - 1);
    return name;
}

bool MultiFileArchive::isPlainFileName(const std::string &name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Compared as unsigned, bytes above 0x7F, as in UTF-8 names, pass; as negative chars they
        // would count as below 0x20.
        auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F;
    });
}

// Only the position counts and no dot is needed: "page.~tf" and "a~bc" both qualify.
bool MultiFileArchive::hasTildeExtension(const std::string &name) {
    return name.size() >= 3 && name[name.size() - 3] == '~';
}

// The tail is lowered only for the comparison and just the tilde is replaced, so "PAGE.~TF"
// becomes "PAGE.rTF". Other tilde names are returned unchanged, although their entries are still
// expanded.
std::string MultiFileArchive::unpackedName(const std::string &name) {
    if (!hasTildeExtension(name))
        return name;
    std::string tail = name.substr(name.size() - 3);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    std::string result = name;
    if (tail == "~tf")
        result[name.size() - 3] = 'r';
    else if (tail == "~m2" || tail == "~m3")
        result[name.size() - 3] = 'b';
    return result;
}

// A null files or a count of 0 or less skips the loop and commits an empty archive, which
// explodeFiles accepts as having no entries.
std::int32_t MultiFileArchive::implodeFiles(const char *const *files, std::int32_t count, const char *archive) {
    OutputFile output;
    if (output.open(archive, OutputFile::Links::Replace))
        return kArchiveFailed;
    std::int32_t result = 0;
    int writeError = 0;
    for (std::int32_t i = 0; i < count && files && result == 0; ++i)
        result = appendEntry(output.file(), files[i], writeError);
    // An archive that could not be written whole is of no use to a reader.
    if (writeError) {
        output.discard();
        return systemErrorCode(writeError);
    }
    // One whose input failed holds the entries before it, where no file had its name.
    if (result != 0) {
        output.keepIfAbsent();
        return result;
    }
    return output.commit();
}

std::int32_t MultiFileArchive::explodeFiles(const char *archive, const char *folder, std::int32_t flag) {
    SystemFile input;
    if (!folder || input.openForReading(archive))
        return kArchiveFailed;
    for (;;) {
        Header header;
        long n = input.readFully(header.data(), header.size());
        if (n < 0)
            return systemErrorCode(errno);
        // Ending exactly between entries is the normal finish; 1 to 21 bytes are a header cut
        // short and give -1 below.
        if (n == 0)
            return 0;
        if (static_cast<std::size_t>(n) < header.size() || std::memcmp(header.data(), kMagic, 4) != 0)
            return kArchiveFailed;
        // Entries unpacked before the failing one stay in the folder.
        if (std::int32_t rc = unpackEntry(input, header, folder, flag != 0))
            return rc;
    }
}

}   // namespace compression
