#include "compression/pelrik01.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>

namespace {

TEST(SystemHelpers, RegistrationCallsTheLibrarysEntries) {
    EXPECT_EQ(RegisterDLL(REGISTRATION_FIXTURE), 0);
    EXPECT_EQ(UnRegisterDLL(REGISTRATION_FIXTURE), 1);
    const char *failing[] = {"/nonexistent/library.so", PELRIK01_LIBRARY, "", nullptr};
    for (const char *path : failing) {
        SCOPED_TRACE(path ? path : "null");
        EXPECT_EQ(RegisterDLL(path), PELRIK01_E_FAIL);
        EXPECT_EQ(UnRegisterDLL(path), PELRIK01_E_FAIL);
    }
    EXPECT_EQ(PELRIK01_E_FAIL, static_cast<int32_t>(0x80004005u));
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
