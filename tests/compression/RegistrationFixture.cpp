// A library with self-registration entries whose results the tests choose:
// DllRegisterServer returns REGISTRATION_FIXTURE_RESULT (0 when unset),
// DllUnregisterServer returns 1.
#include <cstdint>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) std::int32_t DllRegisterServer() {
    const char *result = std::getenv("REGISTRATION_FIXTURE_RESULT");
    return result ? static_cast<std::int32_t>(std::strtol(result, nullptr, 10)) : 0;
}
extern "C" __attribute__((visibility("default"))) std::int32_t DllUnregisterServer() { return 1; }
