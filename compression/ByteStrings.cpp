/*
 * Compresses and expands whole memory blocks into malloc'd strings. Both exports wrap their codec
 * call in a lambda for countThenFill, which runs it over a MemoryStreamContext, sizes the result
 * through makeByteString and runs it again into that buffer.
 */
#include "compression/ByteStrings.h"

#include "compression/ImageFiles.h"
#include "compression/KitCodec.h"
#include "compression/StreamContexts.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace compression {
namespace {

template <typename Codec>
ByteString countThenFill(const void *data, std::int32_t length, Codec run) {
    MemoryStreamContext stream;
    stream.input = static_cast<const unsigned char *>(data);
    // A null pointer or a length of zero or less becomes empty input; a negative length cast
    // straight to size_t would turn huge.
    stream.inputLength = data && length > 0 ? static_cast<std::size_t>(length) : 0;
    run(stream);
    ByteString result = makeByteString(nullptr, stream.written);
    if (!result.data)
        return result;
    // Without this rewind the second run would carry on from where the counting run ended.
    stream.position = 0;
    stream.written = 0;
    stream.output = reinterpret_cast<unsigned char *>(result.data);
    stream.outputCapacity = static_cast<std::size_t>(result.length);
    run(stream);
    return result;
}

}   // namespace

ByteString makeByteString(const char *data, std::size_t length) {
    if (length > static_cast<std::size_t>(INT32_MAX))
        return {nullptr, 0};
    // The extra byte holds the NUL, which the returned length leaves out: three data bytes take
    // four.
    auto *bytes = static_cast<char *>(std::malloc(length + 1));
    if (!bytes)
        return {nullptr, 0};
    if (data && length)
        std::memcpy(bytes, data, length);
    bytes[length] = '\0';
    return {bytes, static_cast<std::int32_t>(length)};
}

ByteString implodeString(const void *data, std::int32_t length) {
    return countThenFill(data, length, [](MemoryStreamContext &stream) {
        implode(ReadMemoryBlock, WriteMemoryBlock, &stream, Ascii, kImplodeDictionary);
    });
}

ByteString explodeString(const void *data, std::int32_t length) {
    return countThenFill(data, length,
                         [](MemoryStreamContext &stream) { explode(ReadMemoryBlock, WriteMemoryBlock, &stream); });
}

}   // namespace compression
