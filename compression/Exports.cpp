// The library's exported entry points.
#include "compression/pelrik01.h"

#include "compression/ByteStrings.h"
#include "compression/ImageFiles.h"
#include "compression/LibraryRegistration.h"
#include "compression/LocalAddress.h"
#include "compression/MultiFileArchive.h"

#include <cstdlib>

using namespace compression;

extern "C" {

// The null header leaves the 128-byte prefix out, so destination begins with the stream itself.
int32_t Compress(const char *source, const char *destination) {
    return implodeImage(source, destination, nullptr);
}

int32_t UnCompress(const char *source, const char *destination) {
    return explodeImage(source, destination, nullptr);
}

int32_t ImplodeImage(const char *source, const char *destination, const unsigned char *header) {
    return implodeImage(source, destination, header);
}

// Unless header is null, the first 128 bytes of source are read into it before expansion, so it
// needs room for them; with null, the stream is expected at the very start.
int32_t ExplodeImage(const char *source, const char *destination, unsigned char *header) {
    return explodeImage(source, destination, header);
}

ByteString ImplodeString(const void *data, int32_t length) {
    return implodeString(data, length);
}

ByteString ExplodeString(const void *data, int32_t length) {
    return explodeString(data, length);
}

int32_t ImplodeFiles(const char *const *files, int32_t count, const char *archive) {
    return MultiFileArchive::implodeFiles(files, count, archive);
}

int32_t ExplodeFiles(const char *archive, const char *folder, int32_t flag) {
    return MultiFileArchive::explodeFiles(archive, folder, flag);
}

int32_t RegisterDLL(const char *path) {
    return callRegistrationEntry(path, "DllRegisterServer");
}

int32_t UnRegisterDLL(const char *path) {
    return callRegistrationEntry(path, "DllUnregisterServer");
}

ByteString GetLocalIP(void) {
    return localAddress();
}

// Takes the struct by value, so the caller's own copy keeps the old pointer and must not be freed
// again. data has to come from the malloc family; null is allowed and does nothing.
void FreeByteString(ByteString s) {
    std::free(s.data);
}

}
