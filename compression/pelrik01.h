#ifndef PELRIK01_H
#define PELRIK01_H

/*
 * The compression and system helper library: implode/explode of files, of
 * images behind a 128-byte caller header, of byte strings and of multi-file
 * archives; self-registration of a library; the local IPv4 address.
 *
 * File exports return 0 for success, otherwise a system error code as the
 * Windows codes number them (2 file not found, 3 path not found, 5 access
 * denied, 32 sharing violation, 112 disk full, ...) or a codec code:
 * explode 1 bad dictionary size, 2 bad literal mode, 3 stream of 4 bytes or
 * fewer, 4 damaged data. Paths are NUL-terminated byte strings. Files are
 * opened "without sharing": each open holds an exclusive flock, and a file
 * that another holder locks gives 32.
 */

#include <stdint.h>

#if defined(__GNUC__)
#define PELRIK01_API __attribute__((visibility("default")))
#else
#define PELRIK01_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A byte string owned by the caller, who frees it with FreeByteString.
 * data is NUL-terminated past length. Null is {NULL, 0}; an empty result
 * that is not null has a data pointer and length 0. */
typedef struct ByteString {
    char *data;
    int32_t length;
} ByteString;

/* The COM failure result. */
#define PELRIK01_E_FAIL ((int32_t)0x80004005u)

#define PELRIK01_HEADER_SIZE 128

/* source imploded (ASCII mode, 4096-byte dictionary) into destination. */
PELRIK01_API int32_t Compress(const char *source, const char *destination);
/* The implode stream in source expanded into destination. */
PELRIK01_API int32_t UnCompress(const char *source, const char *destination);

/* As Compress, with header's 128 bytes written first when header is not NULL. */
PELRIK01_API int32_t ImplodeImage(const char *source, const char *destination, const unsigned char *header);
/* As UnCompress, with the first 128 bytes of source read into header first
 * when header is not NULL. */
PELRIK01_API int32_t ExplodeImage(const char *source, const char *destination, unsigned char *header);

/* length bytes at data imploded / expanded; codec failures are not reported:
 * the result holds what was produced. */
PELRIK01_API ByteString ImplodeString(const void *data, int32_t length);
PELRIK01_API ByteString ExplodeString(const void *data, int32_t length);

/* Multi-file archive: entries of "VOKA", a 14-byte name and a little-endian
 * 32-bit length, each followed by its data. ImplodeFiles writes every file as
 * an implode stream; ExplodeFiles expands the entries whose name has a "~"
 * extension ("~tf", "~m2" and "~m3" come out as "rtf", "bm2", "bm3"), or
 * every entry when flag is not 0, and copies the others. Result -1 when the
 * archive cannot be created / opened or is damaged, or for an entry whose
 * name is not a plain file name. */
PELRIK01_API int32_t ImplodeFiles(const char *const *files, int32_t count, const char *archive);
PELRIK01_API int32_t ExplodeFiles(const char *archive, const char *folder, int32_t flag);

/* Loads the library at path and calls its DllRegisterServer /
 * DllUnregisterServer; PELRIK01_E_FAIL when either is missing. */
PELRIK01_API int32_t RegisterDLL(const char *path);
PELRIK01_API int32_t UnRegisterDLL(const char *path);

/* The first IPv4 address of the host name, as dotted text; null on failure. */
PELRIK01_API ByteString GetLocalIP(void);

PELRIK01_API void FreeByteString(ByteString s);

#ifdef __cplusplus
}
#endif

#endif
