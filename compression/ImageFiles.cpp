#include "compression/ImageFiles.h"

#include "compression/KitCodec.h"
#include "compression/OutputFile.h"
#include "compression/StreamContexts.h"
#include "compression/SystemFile.h"

#include <cerrno>

namespace compression {
namespace {

// Opens source and a new output for destination, then runs the codec step
// over them. The output takes the destination's place when the step
// succeeds. A failed read, write or close outranks the codec's result and
// drops the output, so a cut-short output never counts as done; an output
// the codec gave up on is kept only where no file had the name.
template <typename Step>
std::int32_t transfer(const char *source, const char *destination, Step step) {
    SystemFile input;
    OutputFile output;
    if (std::int32_t rc = input.openForReading(source))
        return rc;
    if (std::int32_t rc = output.open(destination, OutputFile::Links::Replace))
        return rc;
    FileStreamContext stream;
    stream.input = &input;
    stream.output = &output.file();
    unsigned result = step(stream);
    input.close();
    if (stream.error()) {
        output.discard();
        return systemErrorCode(stream.error());
    }
    if (result != 0) {
        output.keepIfAbsent();
        return static_cast<std::int32_t>(result);
    }
    return output.commit();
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
