// Linked into every program of the sanitizer build.
//
// The runtime's __tls_get_addr interceptor guesses a dynamic TLS block's
// extent from an old loader's header whenever the block starts 16 bytes into
// a page, and reads the two words in front of it. This loader has no such
// header: a block malloc'd at that offset (libjpeg's, loaded with Qt's image
// plugins, now and then) hands the leak scan a garbage range, and its tracer
// dies at exit ("Tracer caught signal 11"). Without the interceptor the scan
// still reaches the loader's blocks (it treats them as live and scans them),
// so no leak goes unseen.
//
// Shadow of up to 4 MiB (memory of up to 32 MiB) is cleared with memset,
// not by handing its pages back to the system: a large block (the PDF
// writer takes two for each page it writes) is poisoned again when freed,
// and pages handed back were faulted in again each time. The shadow holds
// the same values either way; only the system's work is less.

extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0:clear_shadow_mmap_threshold=4194304";
}
