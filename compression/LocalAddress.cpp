/*
 * Turns the machine's own host name into dotted IPv4 text by asking the resolver, so the answer is
 * what name resolution says, which may be a loopback address, and not a survey of network
 * interfaces.
 */
#include "compression/LocalAddress.h"

#include "compression/ByteStrings.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace compression {

ByteString localAddress() {
    char host[100];
    if (::gethostname(host, sizeof host) != 0)
        return {nullptr, 0};
    // A name that was cut to fit may come back without its terminator.
    host[sizeof host - 1] = '\0';
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return {nullptr, 0};
    ByteString result{nullptr, 0};
    for (addrinfo *entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr)
            continue;
        char text[INET_ADDRSTRLEN];
        const auto *address = reinterpret_cast<const sockaddr_in *>(entry->ai_addr);
        if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            result = makeByteString(text, std::strlen(text));
        // The first IPv4 entry settles the result, even if its conversion failed and left it null.
        break;
    }
    ::freeaddrinfo(found);
    return result;
}

}   // namespace compression
