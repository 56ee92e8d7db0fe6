// Linked into every fuzzer of the fuzz build. Undefined behaviour stops the
// run like a crash, so that libFuzzer keeps the input that caused it. A
// smaller quarantine of freed memory than the default 256 MB: the inputs are
// small, and fresh pages for every allocation cost the database-backed
// targets a third of their speed. No __tls_get_addr interceptor: see
// cmake/SanitizerOptions.cpp.

extern "C" const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:intercept_tls_get_addr=0";
}
