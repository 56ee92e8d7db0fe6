#include "compression/pelrik01.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

TEST(SystemHelpers, RegistrationCallsTheLibrarysEntries) {
    EXPECT_EQ(RegisterDLL(REGISTRATION_FIXTURE), 0);
    EXPECT_EQ(UnRegisterDLL(REGISTRATION_FIXTURE), 1);
    // An entry's own failure code comes back as it is, not as the library's E_FAIL.
    ::setenv("REGISTRATION_FIXTURE_RESULT", "-2147024891", 1); // 0x80070005, access denied
    EXPECT_EQ(RegisterDLL(REGISTRATION_FIXTURE), -2147024891);
    ::unsetenv("REGISTRATION_FIXTURE_RESULT");
}

TEST(SystemHelpers, RegistrationFailsWithTheComFailureCode) {
    // This library loads but has no registration entries.
    void *loaded = ::dlopen(PELRIK01_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(loaded, nullptr);
    ::dlclose(loaded);
    const char *failing[] = {"/nonexistent/library.so", PELRIK01_LIBRARY, "", nullptr};
    for (const char *path : failing) {
        SCOPED_TRACE(path ? path : "null");
        // E_FAIL (0x80004005) as the accountant's system reads a signed 32-bit result.
        EXPECT_EQ(RegisterDLL(path), -2147467259);
        EXPECT_EQ(UnRegisterDLL(path), -2147467259);
    }
}

TEST(SystemHelpers, LocalAddressIsDottedIPv4OrNull) {
    ByteString ip = GetLocalIP();
    if (ip.data) {
        EXPECT_EQ(std::strlen(ip.data), static_cast<std::size_t>(ip.length));
        in_addr address;
        EXPECT_EQ(inet_pton(AF_INET, ip.data, &address), 1) << ip.data;
    } else {
        EXPECT_EQ(ip.length, 0);
    }
    FreeByteString(ip);
}

}   // namespace
