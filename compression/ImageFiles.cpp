#include "compression/ImageFiles.h"

#include "compression/KitCodec.h"
#include "compression/StreamContexts.h"
#include "compression/SystemFile.h"

#include <cerrno>

namespace compression {
namespace {

// Closes both files. A failed read, write or close outranks the codec's
// result and removes the destination, so a cut-short output never counts
// as done.
std::int32_t finish(SystemFile &source, SystemFile &destination, const FileStreamContext &stream, unsigned result) {
    std::int32_t closeError = destination.close();
    source.close();
    if (stream.error() || closeError) {
        destination.discard();
        return stream.error() ? systemErrorCode(stream.error()) : closeError;
    }
    return static_cast<std::int32_t>(result);
}

// Opens source and creates destination, then runs the codec step over them.
template <typename Step>
std::int32_t transfer(const char *source, const char *destination, Step step) {
    SystemFile input, output;
    if (std::int32_t rc = input.open(source, SystemFile::Mode::ReadExisting))
        return rc;
    if (std::int32_t rc = output.open(destination, SystemFile::Mode::CreateReplace))
        return rc;
    FileStreamContext stream;
    stream.input = &input;
    stream.output = &output;
    unsigned result = step(stream);
    return finish(input, output, stream, result);
}

}   // namespace

std::int32_t implodeImage(const char *source, const char *destination, const unsigned char *header) {
    return transfer(source, destination, [header](FileStreamContext &stream) -> unsigned {
        if (header && (stream.writeError = stream.output->writeAll(header, kImageHeaderSize)))
            return ImplodeOk;
        return implode(ReadFileBlock, WriteFileBlock, &stream, Ascii, kImplodeDictionary);
    });
}

std::int32_t explodeImage(const char *source, const char *destination, unsigned char *header) {
    return transfer(source, destination, [header](FileStreamContext &stream) -> unsigned {
        // A short header is not reported: the stream after it is then too short.
        if (header && stream.input->readFully(header, kImageHeaderSize) < 0) {
            stream.readError = errno;
            return ExplodeOk;
        }
        return explode(ReadFileBlock, WriteFileBlock, &stream);
    });
}

}   // namespace compression
