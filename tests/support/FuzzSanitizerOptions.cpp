// Linked into every fuzzer of the fuzz build: undefined behaviour stops the
// run like a crash, so that libFuzzer keeps the input that caused it.

extern "C" const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
