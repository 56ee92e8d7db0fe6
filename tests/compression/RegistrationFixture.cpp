// A library with self-registration entries whose results the tests know.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t DllRegisterServer() { return 0; }
extern "C" __attribute__((visibility("default"))) std::int32_t DllUnregisterServer() { return 1; }
